// The activity tabs' figures for the master windows, taken from the party figures engine: the
// parties of the built windows, the company clauses of one computation, and the related records.
#pragma once

#include "calculations/figuras.h"
#include "services/rechazo.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace maestros {

using RangoFechas = calculos::Rango;
using FilasEstadisticas = calculos::FilasTexto;
using SerieMensual = calculos::SerieMensualParte;
using MesCalculado = calculos::Mes;
using TipoDocumentoLista = calculos::TipoParte;
using FilaDocumento = calculos::FilaParte;

// Statistics with one column of values per key (the machines): the rows, each its caption and a
// cell per column.
using FilasColumnas = std::vector<QStringList>;

// What the company clauses ask of the user: another company's password (its question given; the
// empty text when cancelled), and the word about a company left out.
struct PreguntasEmpresas {
    std::function<QString(const QString &pregunta)> contraseña;
    std::function<void(const servicios::Rechazo &)> aviso;
};

// The company clauses of one computation: {""} for the open company alone, or " IN NN.MDB " for
// every company file of the program folder. A company with a password of its own is included only
// once its password has been given in this run (asked once; a wrong answer leaves it out, with
// its word); a file whose company record cannot be read is left out, with its word. The windows
// ask through actividad_cajas.h.
QStringList clausulas_empresas(bool otras_empresas, const PreguntasEmpresas &preguntas);
// Forgets the other companies' passwords given in this run (tests).
void olvida_contraseñas_empresas();

// Statistics rows of a party, values as shown; no clause gives the captions with empty values.
FilasEstadisticas estadisticas_parte(const calculos::Parte &p, qint32 codigo, const RangoFechas &rango,
                                     const QStringList &clausulas);
// The key is a number or, for a party of text keys (articles), a text.
FilasEstadisticas estadisticas_lineas(const calculos::ParteLineas &p, const QVariant &codigo, const RangoFechas &rango,
                                      const QStringList &clausulas);

// The built windows' parties.
FilasEstadisticas estadisticas_cliente(qint32 cliente, const RangoFechas &rango, const QStringList &clausulas);
FilasEstadisticas estadisticas_tipo_impuesto(qint32 tipo, const RangoFechas &rango, const QStringList &clausulas);
std::vector<SerieMensual> series_cliente();
std::vector<SerieMensual> series_tipo_impuesto();
// Months from the first document's month to hoy's month, with the sums of each series.
std::vector<MesCalculado> acumulados_cliente(qint32 cliente, const QStringList &clausulas, const QDate &hoy);
std::vector<MesCalculado> acumulados_tipo_impuesto(qint32 tipo, const QStringList &clausulas, const QDate &hoy);
std::vector<TipoDocumentoLista> tipos_documentos_cliente();

// "enero 2024": the month's full name and the year.
QString etiqueta_mes(int mes, int anio);

// Articles whose field (a tax type or a family) holds the code: reference and description.
std::vector<std::pair<QString, QString>> articulos_de(const QString &campo, qint32 codigo);
// Rows of a table whose field holds the code, in the order of its first column: those columns as shown.
std::vector<QStringList> registros_de(const QString &tabla, const QString &campo, qint32 codigo, const QStringList &columnas);

} // namespace maestros
