// The HTML copy of an invoice of 500 lines through an A4 format (a header with the customer, the
// demo's six detail items, four of them right-aligned, and the totals), beside plain SQLite reading the same
// rows and writing the same page.
#include "empresa_bench.h"
#include "par_bench.h"
#include "printing/formato.h"
#include "printing/html.h"
#include "printing/maqueta.h"
#include "services/globales.h"

#include <QApplication>
#include <QSaveFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstring>
#include <vector>

using namespace impresion;

namespace {

// The same constant drives the rows that prepara inserts, so both sides of the measurement draw
// 500 detail lines of six items each.
constexpr int kLineas = 500;
constexpr qint32 kNumero = 100007;
constexpr qint32 kFormato = 20;

// Positions are in centimetres and the size in points, the units in which elemento_suelo writes
// them. For a right-aligned item the horizontal value is the right edge, not the left.
ElementoFormato item(const QString &campo, double h, double v, int tamano = 10, bool derecha = false,
                     const QString &texto = {})
{
    ElementoFormato e;
    e.campo = campo;
    e.texto = texto;
    e.horizontal = float(h);
    e.vertical = float(v);
    e.tamano = tamano;
    e.fuente = QStringLiteral("DejaVu Sans");
    e.alineacion = derecha ? QStringLiteral("Derecha") : QStringLiteral("Izquierda");
    return e;
}

// Used twice: prepara saves it in the company for the program to read, and suelo takes it
// directly, so a change here moves both pages together.
FormatoImpresion formato_a4()
{
    FormatoImpresion f;
    f.codigo = kFormato;
    f.descripcion = QStringLiteral("Factura web");
    f.fichero = QStringLiteral("Facturas de Venta");
    f.ancho = 21;
    f.alto = 29.7f;
    f.alto_cabecera = 6;
    f.alto_pie = 5;
    f.cabecera = {item(QStringLiteral("Texto Fijo"), 12, 1, 24, false, QStringLiteral("FACTURA")),
                  item(QStringLiteral("Nombre Empresa"), 2, 1), item(QStringLiteral("Numero"), 12, 2.5f, 12),
                  item(QStringLiteral("Razon Social Cliente"), 2, 3), item(QStringLiteral("Codigo Postal Cliente"), 2, 3.6f)};
    f.detalle_items = {item(QStringLiteral("Articulo"), 1, 0, 8),         item(QStringLiteral("Descripcion"), 3, 0, 8),
                       item(QStringLiteral("Cantidad"), 13, 0, 8, true),  item(QStringLiteral("Precio"), 15.5f, 0, 8, true),
                       item(QStringLiteral("Descuento"), 17, 0, 8, true), item(QStringLiteral("Importe"), 20, 0, 8, true)};
    f.pie = {item(QStringLiteral("Texto Fijo"), 12, 1, 12, false, QStringLiteral("Total:")),
             item(QStringLiteral("Total"), 19, 1, 12, true), item(QStringLiteral("IVA 1"), 2, 2)};
    // The bands are listed by address because the loop changes them in place. Numbering starts
    // again at 1 in each band.
    for (auto *banda : {&f.cabecera, &f.detalle_items, &f.pie})
        for (size_t i = 0; i < banda->size(); ++i)
            (*banda)[i].linea = qint32(i + 1);
    return f;
}

// The folder of the run. It holds both output pages and must be set before BM_CopiaHtml builds a
// path from it.
QTemporaryDir *g_salida = nullptr;

// Google Benchmark can call the measured function more than once, so the inserts hang on the
// result of primera_empresa_bench; a repeat would add invoice 100007 again.
void prepara()
{
    if (!primera_empresa_bench(g_salida))
        return;
    auto d = db::shared();
    d->begin();
    d->execute(QStringLiteral("INSERT INTO \"Datos Empresa\" (\"Codigo\", \"Nombre\") VALUES (1, 'Vantoresca Servicios')"));
    d->execute(QStringLiteral("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\", \"Codigo Postal\") VALUES (4, 'Talleres Norte SL', 4005)"));
    d->execute(QStringLiteral("INSERT INTO \"Cabecera Facturas de Venta\" (\"Numero\", \"Fecha\", \"Cliente\", \"Razon Social\", \"Moneda\") "
                              "VALUES (?, '2026-03-02 00:00:00', 4, 'Talleres Norte SL', 2)"),
               {kNumero});
    for (int i = 1; i <= kLineas; ++i)
        d->execute(QStringLiteral("INSERT INTO \"Lineas Facturas de Venta\" (\"Numero\", \"Linea\", \"Articulo\", \"Descripcion\", "
                                  "\"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", \"RE\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                   {kNumero, i, QStringLiteral("A%1").arg(i), QStringLiteral("Artículo número %1").arg(i), 1 + i % 7,
                    1 + (i * 37 % 9999) / 100.0, (i % 4) * 5, i % 3 == 0 ? 10 : 21});
    d->commit();
    // Saved after the commit, so it is not part of the transaction above.
    guarda_formato(*d, formato_a4());
}

// ---- the floor: the same rows read with plain SQLite and the same page written ----

sqlite3 *g_plano = nullptr;

// Every column of every row as text, as the program reads a record.
std::vector<QStringList> filas(const char *sql, qint32 clave)
{
    // The SQL must have exactly one parameter, an integer key. The rows are copied out before the
    // statement is finalized, so the result outlives it.
    sqlite3_stmt *s = prepara_plano(g_plano, sql);
    sqlite3_bind_int(s, 1, clave);
    std::vector<QStringList> r;
    while (sqlite3_step(s) == SQLITE_ROW) {
        QStringList f;
        for (int c = 0; c < sqlite3_column_count(s); ++c)
            f << texto_plano(s, c);
        r.push_back(f);
    }
    sqlite3_finalize(s);
    return r;
}

// QString::number ignores the locale and writes a dot, hence the replacement: 1234.5 with two
// decimals gives "1234,50", with no thousands separator.
QString coma(double v, int decimales) { return QString::number(v, 'f', decimales).replace(QLatin1Char('.'), QLatin1Char(',')); }
// CSS needs the dot. Seven significant digits also hide the noise of a float widened to double:
// 3.6f prints as "3.6" and not as 3.5999999.
QString punto(double v) { return QString::number(v, 'g', 7); }

// One item: the font around a div at its left edge and top, with its text.
void elemento_suelo(QStringList &lineas, const ElementoFormato &e, const QFontMetricsF *fm, const QString &texto, double arriba)
{
    // A null fm means left-aligned. With metrics, the left edge is the right edge less 1.1 times
    // the text's width: a text 2 cm wide ending at 20 starts at 17.8.
    const double izq = fm ? e.horizontal - ancho_texto_cm(texto, *fm) * 1.1 : e.horizontal;
    // Each item adds two entries to the list, so the final join puts a line break between the
    // opening tags and the text.
    lineas << QStringLiteral("<font face='") + escapa_html(e.fuente) + QStringLiteral("'><div style='LEFT: ") + punto(izq) +
                  QStringLiteral("cm; POSITION: absolute; TOP: ") + punto(arriba) + QStringLiteral("cm; font-size: ") +
                  punto(e.tamano) + QStringLiteral("pt; color:#000000'>")
           << escapa_html(texto) + QStringLiteral("</div></font>");
}

// Reads, lays out and writes the whole page on each call; only the format is kept from one call to
// the next.
void suelo(const QString &ruta)
{
    // The results of these two reads are dropped. They are here for their cost, since the layout
    // comes from formato_a4 below.
    filas("SELECT * FROM \"Formatos Impresion Documentos\" WHERE \"Codigo\" = ?", kFormato);
    filas("SELECT * FROM \"Campos Impresion Documentos\" WHERE \"Codigo\" = ? ORDER BY \"Linea\"", kFormato);
    const auto cab = filas("SELECT * FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" = ?", kNumero);
    const auto cli = filas("SELECT * FROM \"Clientes\" WHERE \"Codigo\" = ?", 4);
    const auto emp = filas("SELECT * FROM \"Datos Empresa\" WHERE \"Codigo\" = ?", 1);
    static const FormatoImpresion f = formato_a4();
    // One set of metrics per detail item, in the same order, so fm[i] belongs to detalle_items[i].
    // The vector is complete before any pointer into it is taken.
    std::vector<QFontMetricsF> fm;
    for (const ElementoFormato &e : f.detalle_items)
        fm.push_back(metricas_medida(fuente_elemento(e.fuente, e.tamano, e.negrita, e.cursiva, e.subrayado)));
    QStringList lineas{QStringLiteral("<html>"), QStringLiteral("<head>"), QStringLiteral("<title>factura100007.htm</title>"),
                       QStringLiteral("</head>"), QStringLiteral("<body>")};
    // front() needs a row in each of the three results, which prepara inserts. The columns are
    // taken by position in SELECT *, so they depend on the column order of the tables.
    for (const ElementoFormato &e : f.cabecera)
        elemento_suelo(lineas, e, nullptr, e.texto + emp.front().value(1) + cli.front().value(1) + cab.front().value(0), e.vertical);
    sqlite3_stmt *s = prepara_plano(g_plano, "SELECT * FROM \"Lineas Facturas de Venta\" WHERE \"Numero\" = ? ORDER BY \"Linea\"");
    sqlite3_bind_int(s, 1, kNumero);
    // Column names are known once the statement is prepared, so the positions are looked up once,
    // before the first step, and not again for each row.
    auto col = [&](const char *nombre) {
        for (int c = 0; c < sqlite3_column_count(s); ++c)
            if (std::strcmp(sqlite3_column_name(s, c), nombre) == 0)
                return c;
        return 0;
    };
    const int c_art = col("Articulo"), c_desc = col("Descripcion"), c_can = col("Cantidad"), c_pre = col("Precio"),
              c_dto = col("Descuento"), c_iva = col("IVA");
    double base = 0, cuota = 0;
    int fila = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        QStringList l;
        for (int c = 0; c < sqlite3_column_count(s); ++c)
            l << texto_plano(s, c);
        const double cantidad = l.value(c_can).toDouble(), precio = l.value(c_pre).toDouble(),
                     dto = l.value(c_dto).toDouble(), iva = l.value(c_iva).toDouble();
        const double importe = cantidad * precio * (1 - dto / 100);
        base += importe;
        cuota += importe * iva / 100;
        // The order must match detalle_items, since the loop below pairs both by index. Line
        // breaks are taken out of the description so that it stays on one line of the file.
        const QString textos[] = {l.value(c_art), l.value(c_desc).remove(QLatin1Char('\n')), coma(cantidad, 2), coma(precio, 2),
                                  coma(dto, 2), coma(importe, 2)};
        for (size_t i = 0; i < f.detalle_items.size(); ++i) {
            const ElementoFormato &e = f.detalle_items[i];
            // Each row goes down by its size × 28 / 567 cm, about 0.395 cm at 8 points. Row 0 is
            // at 6 cm and row 499 at about 203 cm: the detail runs on as one long page with no
            // breaks.
            elemento_suelo(lineas, e, e.derecha() ? &fm[i] : nullptr, textos[i], f.alto_cabecera + fila * e.tamano * 28 / 567.0);
        }
        ++fila;
    }
    sqlite3_finalize(s);
    // Paired by index with f.pie. The tax figure is the sum over both rates, 10 and 21.
    const QString pie[] = {QStringLiteral("Total:"), coma(base + cuota, 2), coma(cuota, 2)};
    // Footer positions count from the top of the band, which starts at 29.7 - 5 = 24.7 cm; an item
    // at 1 cm lands at 25.7.
    for (size_t i = 0; i < f.pie.size(); ++i)
        elemento_suelo(lineas, f.pie[i], nullptr, pie[i], f.alto - f.alto_pie + f.pie[i].vertical);
    lineas << QStringLiteral("</body>") << QStringLiteral("</html>");
    // QSaveFile writes to a temporary file and puts it in place on commit, so without the commit
    // the page would not appear under its name.
    QSaveFile fichero(ruta);
    fichero.open(QIODevice::WriteOnly);
    // Latin-1 stores the accented letter of each description in one byte. The join leaves no line
    // break after the last line, so one is added.
    fichero.write((lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    fichero.commit();
}

void BM_CopiaHtml(benchmark::State &state)
{
    prepara();
    // Opened once, after prepara has committed the rows, and kept for later calls. It is a second,
    // read-only connection to the file the program uses.
    if (!g_plano)
        sqlite3_open_v2(db::shared()->path().toUtf8().constData(), &g_plano, SQLITE_OPEN_READONLY, nullptr);
    const QString ruta_suelo = g_salida->filePath(QStringLiteral("suelo.htm"));
    mide_par(
        state,
        [&](long long) {
            QString fichero;
            // A page that fails marks the benchmark as an error, so its time is not reported as a
            // result.
            if (!documento_html(kFormato, kNumero, g_salida->path(), &fichero))
                state.SkipWithError("sin página");
        },
        [&](long long) { suelo(ruta_suelo); });
}
BENCHMARK(BM_CopiaHtml)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return corre_pares_app<QApplication>(argc, argv); }
