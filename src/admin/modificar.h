// Bulk modification of one numeric field over a selection of master records, in one transaction.
#pragma once

#include "platform/db/database.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace admin {

// Modes of the window: free, article tariffs, compound articles from their components, by margin.
inline constexpr long ModoLibre = 0;
inline constexpr long ModoTarifas = 9001;
inline constexpr long ModoCompuestos = 9002;
inline constexpr long ModoBeneficio = 9005;

enum class NuevoValor { AumentaPorcentaje, AumentaFijo, DisminuyePorcentaje, DisminuyeFijo, EstableceFijo, Funcion };
enum class Seleccion { Todos, Rangos, Busqueda };
enum class ModoBusqueda { Empieza, Contiene, Termina };

struct Rango {
    QString campo, desde, hasta;
};

struct Modificacion {
    QString tabla;
    long modelo = ModoLibre;
    QString campo;                 // the field to modify
    NuevoValor opcion = NuevoValor::EstableceFijo;
    QString valor;                 // text of the chosen option's box
    QString campo_funcion;         // "Función:" operand field
    QString operador = QStringLiteral("+");
    bool redondear = true;
    Seleccion seleccion = Seleccion::Todos;
    std::vector<Rango> rangos;     // the ticked range rows
    QString campo_busqueda, texto_busqueda;
    ModoBusqueda busqueda = ModoBusqueda::Contiene;
};

// One changed record as the list shows it.
struct FilaModificada {
    QString primero, segundo, antes, despues;
};

// The tables the window works on.
const QStringList &tablas_modificables();
// Fields offered for modification (and as "Función:" operand): Integer, Long, Single and Double,
// the key excepted; in the tariff modes only those named "PVP...".
QStringList campos_modificables(db::Database &d, const QString &tabla, long modelo);
// Every field of the table, the key first (range and search rows).
QStringList campos_tabla(db::Database &d, const QString &tabla);

// One run. Each selected record gets its new value, checked against the field's type before it is
// written; all in one transaction that any failure rolls back (the failure is then thrown, and
// filas keeps the rows listed before it). Field and table names come only from the schema.
void procesa_modificacion(db::Database &d, const Modificacion &m, std::vector<FilaModificada> &filas,
                          const std::function<void(int hechos, int total)> &progreso = {});

} // namespace admin
