// Listings of any table: what a table offers (its fields, calculated columns and document
// components), the kinds of the column names, and the run that turns a definition into columns,
// rows, sums and a count. Calculated columns and components are worked out for all rows at once
// with grouped queries, never one query per row and column.
#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <vector>

namespace db { class Database; }

namespace informes {

// Names written as UTF-8 literals, as a list.
QStringList nombres(std::initializer_list<const char *> l);

// "importe", "cantidad", "fecha" or "" for a column name (exact, case-sensitive).
QString tipo_columna(const QString &nombre);
// One of the nineteen document-total components.
bool es_componente(const QString &nombre);

// The fields a table offers to a listing, in definition order ("Gastos", "Portes" and "Linea"
// are left out but in "Clientes" and "Proveedores").
QStringList campos_ofrecidos(db::Database &base, const QString &tabla);
// The calculated names of the table, then those of the document type (tabla2), in their order;
// the second-series names only while that series is in use.
QStringList calculados_ofrecidos(const QString &tabla, const QString &tabla2);

struct RangoListado {
    QString campo, desde, hasta;
};

struct DefinicionListado {
    QString tabla, tabla2;
    long modelo = 0;
    QStringList elegidos;                      // chosen entries, in the list's order
    std::vector<RangoListado> rangos;          // ticked rows 0 to 2
    std::optional<RangoListado> calculado;     // the "Calculados:" row, when ticked
    QString orden;
    bool asociados = true, dual = false, sumas = false;
};

struct ColumnaListado {
    QString titulo;
    bool derecha = false;
    bool suma = false;
};

struct ResultadoListado {
    std::vector<ColumnaListado> columnas;
    std::vector<QStringList> filas;
    std::vector<double> sumas;                  // per column, 0 for a column that is not summed
    int columna_orden = -1;                     // the column sorted or marked as the order
    bool descendente = false;                   // the ranking reports sort descending
    bool ordenar = false;                       // the rows are to be sorted by that column's text
    bool icono_orden = true;
    QStringList guiones, textos_sumas;          // the two rows of the sums list
};

// The run: one query on the table with the ranges as bound values, then each calculated column
// and component for all the rows in one batch. A bad range, field or order is a db::Error.
ResultadoListado ejecuta_listado(const DefinicionListado &d);

// The count label: the listed name, " listados: " and the number of rows.
QString texto_cuenta(const QString &tabla, const QString &tabla2, qint64 filas);

} // namespace informes
