// Figures of an article, a family and a zone for their statistics and monthly-totals tabs, as
// plain structs: one grouped query per document type and company file, never one per document.
// Amounts are taken to the main currency from each document's own currency before they are added;
// quantities are added with their decimals, each query's sum rounded to the quantity decimals.
// The company clauses come from the caller: {""} for the open company alone, or one " IN NN.MDB "
// per company file whose figures may be read.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace articulos {

// An optional range of document dates, both days included.
struct Rango {
    bool activo = false;
    QDate desde, hasta;
};

// Label and value rows of a statistics list, values as shown.
using Filas = std::vector<std::pair<QString, QString>>;

struct SumaLineas {
    double cantidad = 0;   // units, with their decimals
    double importe = 0;    // net of the line discount, without VAT, in the main currency
};

// ---- article ----

struct UltimaLinea {
    QDate fecha;
    double precio = 0;     // the unit price as stored, without VAT, in the main currency
};

struct EstadisticasArticulo {
    int empresas = 0;      // company files read
    SumaLineas ventas;     // invoices, delivery notes and tickets
    SumaLineas compras;    // purchase invoices and purchase delivery notes
    SumaLineas notas_venta, notas_compra;   // only with the second series
    std::optional<UltimaLinea> ultima_venta, ultima_compra;
    double beneficio() const { return ventas.importe + notas_venta.importe - compras.importe - notas_compra.importe; }
};

// The lines whose article is this reference, in each company file that holds the article.
EstadisticasArticulo estadisticas_articulo(const QString &referencia, const Rango &rango, const QStringList &clausulas);
// "Beneficio Actual", "Stock Vendido", ... in the tab's order; the note rows with the second series.
// No company read: labels without values.
Filas filas_estadisticas_articulo(const EstadisticasArticulo &e, bool serie_b);

// ---- family ----

struct EstadisticasFamilia {
    int empresas = 0;
    SumaLineas ventas, compras, notas_venta, notas_compra;
    std::optional<QDate> ultima_venta, ultima_compra;
    double saldo() const { return ventas.importe + notas_venta.importe - compras.importe - notas_compra.importe; }
};

// The lines whose article belongs to the family, in each company file that holds the family.
EstadisticasFamilia estadisticas_familia(qint32 familia, const Rango &rango, const QStringList &clausulas);
Filas filas_estadisticas_familia(const EstadisticasFamilia &e, bool serie_b);

// ---- zone ----

struct NumeroImporte {
    qint64 numero = 0;
    double importe = 0;    // in the main currency
};
struct FacturaExtremo {
    QDate fecha;
    double importe = 0;    // the invoice's total in the main currency
};

struct EstadisticasZona {
    int empresas = 0;
    NumeroImporte facturas, recibos;          // sales invoices; paid customer receipts
    NumeroImporte notas, cobros_notas;        // only with the second series
    std::optional<FacturaExtremo> ultima_factura, primera_factura;
    double saldo() const { return facturas.importe + notas.importe - recibos.importe - cobros_notas.importe; }
};

// Documents of the customers whose "Zona" is the zone, in each company file that holds the zone.
// Invoices and notes are taken by "Fecha", receipts and note collections by "Vencimiento".
EstadisticasZona estadisticas_zona(qint32 zona, const Rango &rango, const QStringList &clausulas);
Filas filas_estadisticas_zona(const EstadisticasZona &e, bool serie_b);

// ---- monthly totals ----

// A series of a monthly-totals tab: its chart entry and its two columns with their widths in twips.
struct SerieAcumulados {
    QString entrada, titulo_cantidad, titulo_importe;
    int ancho_cantidad = 1100, ancho_importe = 2300;
};
struct MesAcumulado {
    int mes = 1, anio = 2000;
    std::vector<double> cantidades, importes;   // one per series
};

// Zone: invoices, paid receipts and, with the second series, notes and paid note collections;
// the quantities are counts.
std::vector<SerieAcumulados> series_zona(bool serie_b);
// Months from that of the zone's first invoice or note (or hoy's) to hoy's month.
std::vector<MesAcumulado> acumulados_zona(qint32 zona, const QStringList &clausulas, const QDate &hoy);

// Family: sales, purchases and, with the second series, sales notes and purchase notes; the
// quantities are units.
std::vector<SerieAcumulados> series_familia(bool serie_b);
// Months from that of the family's first sales invoice or note (or hoy's) to hoy's month.
std::vector<MesAcumulado> acumulados_familia(qint32 familia, const QStringList &clausulas, const QDate &hoy);

// "enero 2024".
QString etiqueta_mes(int mes, int anio);

// The rows of a monthly-totals list: one per month, then "Suma" and "Media Mensual" (the totals
// over the number of months). Cells alternate quantity and amount per series; quantities of
// units through the quantity format, counts as plain numbers; amounts through the dual form.
struct FilaAcumulados {
    QString etiqueta;
    QStringList celdas;
    std::vector<double> importes;   // the amounts in the main currency, for the chart
};
std::vector<FilaAcumulados> filas_acumulados(const std::vector<MesAcumulado> &meses, bool cantidades_son_unidades);

} // namespace articulos
