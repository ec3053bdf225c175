// The sales and purchase analysis: every stored line of the sales (or purchase) documents of a
// range of articles or families, by article, with subtotals and sums, over the open company or
// every company file. One grouped query per document kind and company, never one per article.
#pragma once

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

struct FilaAnalisis {
    QStringList celdas;
    bool subtotal = false;
};

struct ResultadoAnalisis {
    std::vector<FilaAnalisis> filas;
    // Sums in the main currency: each line converted from its document's currency first.
    double cantidad = 0, importe = 0, coste = 0, beneficio = 0;
    int subtotales = 0;
    bool con_empresa = false;        // the rows carry the "Empresa" column
};

// The columns of the list: titles, widths in twips and right alignment.
struct ColumnaAnalisis {
    QString titulo;
    int ancho;
    bool derecha;
};
std::vector<ColumnaAnalisis> columnas_analisis(bool ventas);

// The run. A bound that is not a number or a date, or a company file that cannot be read, is a
// db::Error.
ResultadoAnalisis selecciona_ventas(const SeleccionAnalisis &s);

} // namespace informes
