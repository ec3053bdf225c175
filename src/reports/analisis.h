// The sales and purchase analysis: every stored line of the sales (or purchase) documents of a
// range of articles or families, by article, with subtotals and sums, over the open company or
// every company file. One grouped query per document kind and company, never one per article.
#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace informes {

using RangoTexto = std::optional<std::pair<QString, QString>>;

struct SeleccionAnalisis {
    bool ventas = true;              // "Ventas"; otherwise purchases
    bool familia = false;            // the article range is a range of family codes
    RangoTexto parte, articulo, fecha, maquina;   // ticked ranges, as typed
    bool solo_subtotales = false;
    QStringList clausulas{QString()};   // the company clauses of the passes ("" the open company)
};

// A row of the list, kept as numbers until it is shown: a document line, or the subtotal of an
// article.
struct FilaAnalisis {
    bool subtotal = false;
    bool con_parte = false;          // the line's header names a party
    qint8 clase = 0;                 // the document kind, in ResultadoAnalisis::clases
    qint8 moneda = 0;                // the format kind of the row's amounts
    qint32 numero = 0;
    qint64 parte = 0;
    int articulo = 0;                // in ResultadoAnalisis::articulos
    int empresa = -1;                // in ResultadoAnalisis::empresas; -1 without the column
    qint32 dia = 0;                  // the date as a Julian day; 0: none
    int maquina = 0;                 // in ResultadoAnalisis::maquinas; 0 is none
    double precio = 0;
    // As shown: each rounded to the decimals the list displays; a subtotal's sums are in
    // ResultadoAnalisis::sumas.
    float cantidad = 0, importe = 0, pr_coste = 0;

    QDate fecha() const { return dia ? QDate::fromJulianDay(dia) : QDate(); }
    // The line cost and the profit, as shown.
    float coste() const;
    float beneficio() const;
};

// The subtotal of an article: its quantity, amount, line cost and profit in the main currency.
struct SumasArticulo {
    double cantidad = 0, importe = 0, coste = 0, beneficio = 0;
};

struct ResultadoAnalisis {
    std::vector<FilaAnalisis> filas;
    // Sums in the main currency: each line converted from its document's currency first.
    double cantidad = 0, importe = 0, coste = 0, beneficio = 0;
    int subtotales = 0;
    bool con_empresa = false;        // the rows carry the "Empresa" column
    bool ventas = true;

    QStringList clases;              // the row text of each document kind
    QStringList articulos;           // "code - name" of each article listed
    std::vector<SumasArticulo> sumas;   // the subtotal of each article listed, by its place
    QStringList empresas;            // the company text of each pass
    QStringList maquinas{QString()}; // each machine text met once, shared by its rows
    QStringList ficheros;            // the company file of each pass (the open one's for its own)
    QHash<qint64, QString> partes;   // the names of the parties met, from the open company

    int columnas = 0;                // of every row, "Empresa" among them
    // The text of a cell as the list shows it, formatted when asked.
    QString texto(const FilaAnalisis &f, int columna) const;
    QStringList celdas(const FilaAnalisis &f) const;
};

// The columns of the list: titles, widths in twips and right alignment.
struct ColumnaAnalisis {
    QString titulo;
    int ancho;
    bool derecha;
};
std::vector<ColumnaAnalisis> columnas_analisis(bool ventas);

// Items put in the order of their groups, stable: the items of group g, in their own order, are
// orden[inicio[g]] to orden[inicio[g + 1] - 1]. One pass, whatever the number of groups.
struct OrdenGrupos {
    std::vector<int> inicio, orden;
};
OrdenGrupos ordena_por_grupos(const std::vector<int> &grupo_de, int grupos);

// The run. A bound that is not a number or a date, or a company file that cannot be read, is a
// db::Error.
ResultadoAnalisis selecciona_ventas(const SeleccionAnalisis &s);

} // namespace informes
