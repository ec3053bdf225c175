// Figures of the activity tabs of the master windows (statistics, monthly totals, documents,
// related records), worked out without widgets. Totals of many documents come from grouped
// queries (a fixed number per table and company file), never one query per document.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

// An optional date range, both days included.
struct RangoFechas {
    bool activo = false;
    QDate desde, hasta;
};

// The company clauses of one computation: {""} for the open company alone, or " IN NN.MDB " for
// every company file of the program folder. A company with a password of its own is included only
// once its password has been given in this run (asked here once; a wrong answer leaves it out).
QStringList clausulas_empresas(bool otras_empresas, const QString &titulo);
// Forgets the other companies' passwords given in this run (tests).
void olvida_contraseñas_empresas();

using FilasEstadisticas = std::vector<std::pair<QString, QString>>;

// Statistics of a customer: its rows in display order, values as shown.
FilasEstadisticas estadisticas_cliente(qint32 cliente, const RangoFechas &rango, const QStringList &clausulas);
// Statistics of a tax type (quantities and net amounts of its articles' lines).
FilasEstadisticas estadisticas_tipo_impuesto(qint32 tipo, const RangoFechas &rango, const QStringList &clausulas);

// A monthly series: its combo entry, its two columns and their widths in twips.
struct SerieMensual {
    QString entrada, titulo_cantidad, titulo_importe;
    int ancho_cantidad = 1100, ancho_importe = 2300;
};
struct MesCalculado {
    int mes = 1, anio = 2000;
    std::vector<double> cantidades, importes;   // one per series
};
std::vector<SerieMensual> series_cliente();
std::vector<SerieMensual> series_tipo_impuesto();
// Months from the first document's month to hoy's month, with the sums of each series.
std::vector<MesCalculado> acumulados_cliente(qint32 cliente, const QStringList &clausulas, const QDate &hoy);
std::vector<MesCalculado> acumulados_tipo_impuesto(qint32 tipo, const QStringList &clausulas, const QDate &hoy);
// "enero 2024": the month's full name and the year.
QString etiqueta_mes(int mes, int anio);

// One document type of a documents tab.
struct TipoDocumentoLista {
    QString tipo;          // "Facturas de Venta", "Recibos de Clientes", ...
    QString tabla;         // the table read
    QString campo_numero, campo_fecha;
    bool coleccion = false;   // amount: the record's "Importe" rather than the document total
    int clase = 0;            // with every type listed: +1 raises the balance, -1 lowers it, 0 neither
};
std::vector<TipoDocumentoLista> tipos_documentos_cliente();
struct FilaDocumento {
    QString tipo;
    qint32 numero = 0;
    QDate fecha;
    double importe = 0;
    std::optional<double> entrega;   // tickets: the amount delivered, as stored
};
// The customer's documents of one type in one company file, highest number first.
std::vector<FilaDocumento> documentos_de(const TipoDocumentoLista &tipo, const QString &campo_parte, qint32 codigo,
                                         const RangoFechas &rango, const QString &clausula);

// Articles whose field (a tax type or a family) holds the code: reference and description.
std::vector<std::pair<QString, QString>> articulos_de(const QString &campo, qint32 codigo);
