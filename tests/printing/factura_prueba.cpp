/*
 * Stores an invoice with known figures in a test company, and turns a printed PDF back into words
 * with positions, so that a test can compare paper and data. pdftotext writes the layout to a
 * temporary file, palabras_pdf parses it into centimetres, and busca filters the result.
 */
#include "factura_prueba.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocumentFragment>


namespace prueba_impresion {

void escribe_factura(prueba::Empresa &e)
{
    // Zero rows updated means the table is still empty, so the company row is inserted instead.
    if (e.bd->execute("UPDATE \"Datos Empresa\" SET \"Nombre\" = ?, \"Codigo Postal\" = ?", {"Vantoresca Servicios", 8001}) == 0)
        e.inserta("Datos Empresa", {{"Codigo", 1}, {"Nombre", "Vantoresca Servicios"}, {"Codigo Postal", 8001}});
    e.cliente(4, "Talleres Norte SL", {{"Codigo Postal", 4005}});
    e.cabecera("Facturas de Venta", NumeroFactura, 2,
               {{"Fecha", QDate(2026, 3, 2)}, {"Cliente", 4}, {"Razon Social", "Talleres Norte SL"}});
    e.linea("Facturas de Venta", NumeroFactura, 1, "A1", 2, 10, 0, 21, 0, 0, {{"Descripcion", "Tornillo"}});
    e.linea("Facturas de Venta", NumeroFactura, 2, "A2", 4, 2.5, 0, 21, 0, 0, {{"Descripcion", "Tuerca"}});
    e.linea("Facturas de Venta", NumeroFactura, 3, "A3", 10, 1, 10, 10, 0, 0, {{"Descripcion", "Arandela"}});
}

impresion::ElementoFormato item(const QString &campo, double h, double v, int tamano, bool derecha, const QString &texto)
{
    impresion::ElementoFormato e;
    e.campo = campo;
    e.texto = texto;
    e.horizontal = float(h);
    e.vertical = float(v);
    e.tamano = tamano;
    e.fuente = "DejaVu Sans";
    e.alineacion = derecha ? "Derecha" : "Izquierda";
    return e;
}

std::vector<Palabra> palabras_pdf(const QString &ruta)
{
    QTemporaryDir dir;
    const QString html = dir.filePath("p.html");
    // If this writes no file, the open below fails and the caller gets an empty list.
    QProcess::execute("pdftotext", {"-bbox-layout", ruta, html});
    QFile f(html);
    std::vector<Palabra> r;
    if (!f.open(QIODevice::ReadOnly))
        return r;
    const QString texto = QString::fromUtf8(f.readAll());
    // PDF points per centimetre, about 28.35: an xMin of 56.7 becomes 2 cm.
    const double cm = 72.0 / 2.54;
    int pagina = 0;
    static const QRegularExpression marca(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (auto it = marca.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith("<page")) {
            ++pagina;
            continue;
        }
        // The markup escapes characters such as &amp;, so the text is decoded before anyone
        // compares it.
        r.push_back({pagina, QTextDocumentFragment::fromHtml(m.captured(5)).toPlainText(), m.captured(1).toDouble() / cm,
                     m.captured(2).toDouble() / cm, m.captured(3).toDouble() / cm, m.captured(4).toDouble() / cm});
    }
    return r;
}

std::vector<Palabra> busca(const std::vector<Palabra> &p, const QString &texto)
{
    std::vector<Palabra> r;
    for (const Palabra &w : p)
        if (w.texto == texto)
            r.push_back(w);
    return r;
}

} // namespace prueba_impresion
