// The HTML copy of a document: the page's markup read back, and the page rendered by a real browser
// (headless chromium) to a PNG whose pixels are checked where the format puts the texts.
#include "support/carpeta_corta.h"
#include "factura_prueba.h"
#include "printing/html.h"
#include "printing/formato.h"
#include "platform/settings/settings.h"
#include "services/globales.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>

#include <unistd.h>

using namespace servicios;
using namespace impresion;
using namespace prueba_impresion;

namespace {

const QString Nombre = QStringLiteral("<script>alert(1)</script> & Cía");

// The items of each band numbered from 1, as the designer stores them.
FormatoImpresion numera(FormatoImpresion f)
{
    for (auto *banda : {&f.cabecera, &f.detalle_items, &f.pie})
        for (size_t i = 0; i < banda->size(); ++i)
            (*banda)[i].linea = qint32(i + 1);
    return f;
}

// An A4 invoice: a framed header with the customer, three detail rows, and the totals.
FormatoImpresion formato_a4()
{
    FormatoImpresion f;
    f.codigo = 20;
    f.descripcion = "Factura web";
    f.fichero = "Facturas de Venta";
    f.ancho = 21;
    f.alto = 29.7f;
    f.alto_cabecera = 6;
    f.alto_pie = 5;
    ElementoFormato titulo = item("Texto Fijo", 12, 1, 24, false, "FACTURA");
    titulo.negrita = true;
    titulo.color = "Azul";
    f.cabecera = {titulo, item("Nombre Empresa", 2, 1), item("Numero", 12, 2.5f, 12), item("Razon Social Cliente", 2, 3),
                  item("Codigo Postal Cliente", 2, 3.6f)};
    ElementoFormato caja = item("Cuadro", 1, 0.5f);
    caja.fin_horizontal = 20;
    caja.fin_vertical = 4.5f;
    f.cabecera.push_back(caja);
    f.detalle_items = {item("Descripcion", 2, 0, 12), item("Cantidad", 12, 0, 12, true), item("Importe", 19, 0, 12, true)};
    ElementoFormato raya = item("Línea", 1, 0.5f);
    raya.fin_horizontal = 20;
    raya.fin_vertical = 0.5f;
    f.pie = {raya,
             item("Texto Fijo", 12, 1, 12, false, "Total:"),
             item("Total", 19, 1, 12, true),
             item("IVA 1", 2, 2),
             item("IVA 3", 4, 2),
             item("Texto Fijo", 6, 2, 10, false, "0,00")};
    return numera(f);
}

class PaginaWeb : public EmpresaPrueba {
protected:
    void SetUp() override
    {
        EmpresaPrueba::SetUp();
        escribe_factura(*this);
        bd->execute("UPDATE \"Clientes\" SET \"Razon Social\" = ? WHERE \"Codigo\" = 4", {Nombre});
        guarda_formato(*bd, formato_a4());
        salida = carpeta.filePath("web");
        QDir().mkpath(salida);
    }
    QString salida;

    QStringList lineas(const QString &ruta)
    {
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
        const QByteArray datos = f.readAll();
        EXPECT_EQ(std::count_if(datos.begin(), datos.end(), [](char c) { return static_cast<unsigned char>(c) > 127; }), 0)
            << "ASCII only";
        EXPECT_TRUE(datos.endsWith("\r\n"));
        return QString::fromLatin1(datos).split(QStringLiteral("\r\n"));
    }
};

// Runs headless chromium on a page; the extra arguments say what it writes.
QByteArray chromium(const QString &pagina, const QStringList &extra)
{
    QTemporaryDir perfil;
    QStringList args{"--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--user-data-dir=" + perfil.path()};
    if (geteuid() == 0)
        args << "--no-sandbox";
    args << extra << QUrl::fromLocalFile(pagina).toString();
    QProcess p;
    p.setProcessEnvironment(prueba::entorno_carpeta_corta());
    p.start("chromium", args);
    EXPECT_TRUE(p.waitForFinished(120000)) << "chromium did not finish";
    return p.readAllStandardOutput();
}

// The share of dark pixels in a rectangle given in centimetres (96 pixels to the inch).
double tinta(const QImage &png, double x1, double y1, double x2, double y2)
{
    const double px = 96 / 2.54;
    int oscuros = 0, total = 0;
    for (int y = int(y1 * px); y < int(y2 * px); ++y)
        for (int x = int(x1 * px); x < int(x2 * px); ++x, ++total)
            if (qGray(png.pixel(x, y)) < 160)
                ++oscuros;
    return total ? double(oscuros) / total : 0;
}

// The page's elements in file order: left and top as written, and the text (still escaped).
struct Elemento {
    QString izquierda, arriba, texto;
};
std::vector<Elemento> elementos(const QString &ruta)
{
    QFile f(ruta);
    f.open(QIODevice::ReadOnly);
    const QString t = QString::fromLatin1(f.readAll());
    static const QRegularExpression marca(
        "<div style='LEFT: ([^c]*)cm; POSITION: absolute; TOP: ([^c]*)cm; [^']*'>\\r\\n(?:<b>)?([^\\r]*?)</div>");
    std::vector<Elemento> r;
    for (auto it = marca.globalMatch(t); it.hasNext();) {
        const auto m = it.next();
        r.push_back({m.captured(1), m.captured(2), m.captured(3)});
    }
    return r;
}

QStringList textos(const std::vector<Elemento> &e)
{
    QStringList r;
    for (const Elemento &x : e)
        r << x.texto;
    return r;
}

} // namespace

TEST_F(PaginaWeb, the_page_holds_every_item_at_the_formats_centimetres_with_database_texts_escaped)
{
    QString fichero;
    ASSERT_TRUE(documento_html(20, NumeroFactura, salida, &fichero));
    EXPECT_EQ(fichero, QDir(salida).filePath("factura100007.htm"));
    const QStringList l = lineas(fichero);
    ASSERT_GE(l.size(), 8);
    EXPECT_EQ(l.mid(0, 5), (QStringList{"<html>", "<head>", "<title>factura100007.htm</title>", "</head>", "<body>"}));
    EXPECT_EQ(l.mid(l.size() - 3), (QStringList{"</body>", "</html>", ""}));
    const QString texto = l.join('\n');

    const char *const partes[] = {
        // Header items at their own centimetres; the customer's name arrives as text, not markup.
        "<font face='DejaVu Sans'><b><div style='LEFT: 12cm; POSITION: absolute; TOP: 1cm; "
        "font-size: 24pt; color:#000080'>\nFACTURA</div></b></font>",
        "TOP: 2.5cm; font-size: 12pt; color:#000000'>\n01/00007</div></font>",
        "<div style='LEFT: 2cm; POSITION: absolute; TOP: 3cm; font-size: 10pt; color:#000000'>\n"
        "&lt;script&gt;alert(1)&lt;/script&gt; &amp; C&#237;a</div></font>",
        "TOP: 3.6cm; font-size: 10pt; color:#000000'>\n04005</div>",
        // The box as a one-cell table 19 x 4 cm at 15 twips a pixel.
        "<table border=1 style='border-collapse:collapse;mso-border-alt:solid windowtext .5pt'>"
        "<tr><td width=718.2 height=151.2 style='border:solid windowtext .5pt'></td></tr></table>",
        // Rows from "Alto Cabecera" 6 cm, 12 x 28 / 567 cm apart.
        "LEFT: 2cm; POSITION: absolute; TOP: 6cm; font-size: 12pt; color:#000000'>\nTornillo</div>",
        "LEFT: 2cm; POSITION: absolute; TOP: 6.59259259259259cm; font-size: 12pt; "
        "color:#000000'>\nTuerca</div>",
        "TOP: 7.18518518518519cm; font-size: 12pt; color:#000000'>\nArandela</div>",
        // The footer from 29.7 - 5 cm: a zero figure and an empty slot are written empty, "Total:" stays.
        "LEFT: 12cm; POSITION: absolute; TOP: 25.7cm; font-size: 12pt; color:#000000'>\nTotal:</div>",
        "LEFT: 2cm; POSITION: absolute; TOP: 26.7cm; font-size: 10pt; color:#000000'>\n21</div>",
        "LEFT: 4cm; POSITION: absolute; TOP: 26.7cm; font-size: 10pt; color:#000000'>\n</div>",
        "LEFT: 6cm; POSITION: absolute; TOP: 26.7cm; font-size: 10pt; color:#000000'>\n</div>",
        "<td width=718.2 style='border:none;border-top:solid windowtext .5pt'>",
        // 2 x 10 + 4 x 2,50 at 21 % and 9 at 10 %: 36,30 + 9,90.
        ">\n46,20</div>",
    };
    for (const char *parte : partes)
        EXPECT_TRUE(texto.contains(QString::fromUtf8(parte))) << parte;
    EXPECT_FALSE(texto.contains("<script>"));
}

TEST_F(PaginaWeb, a_real_browser_renders_the_page_with_the_texts_where_the_format_puts_them)
{
    QString fichero;
    ASSERT_TRUE(documento_html(20, NumeroFactura, salida, &fichero));

    // The DOM as chromium parsed it: the name is a text node, and the page holds no script.
    const QString dom = QString::fromUtf8(chromium(fichero, {"--dump-dom"}));
    ASSERT_TRUE(dom.contains("</body></html>")) << dom.toStdString();
    EXPECT_TRUE(dom.contains("&lt;script&gt;alert(1)&lt;/script&gt; &amp; Cía"));
    EXPECT_FALSE(dom.contains("<script"));

    const QString png = carpeta.filePath("pagina.png");
    chromium(fichero, {"--window-size=794,1123", "--force-device-scale-factor=1", "--hide-scrollbars",
                       "--screenshot=" + png});
    if (qEnvironmentVariableIsSet("VANTORESCA_COPIA_PNG"))   // to look at the page by eye
        QFile::copy(png, qEnvironmentVariable("VANTORESCA_COPIA_PNG"));
    const QImage imagen(png);
    ASSERT_FALSE(imagen.isNull());
    EXPECT_EQ(imagen.size(), QSize(794, 1123));   // A4 at 96 pixels to the inch

    // Ink where the items stand (more than the share given), none where nothing stands (0).
    struct Zona {
        double x1, y1, x2, y2, tinta;
        const char *que;
    };
    const Zona zonas[] = {
        {12, 1.1, 16, 1.9, 0.1, "FACTURA"},
        {8, 1.1, 11.8, 1.9, 0, "left of FACTURA"},
        {2, 3.05, 5, 3.45, 0.05, "the customer"},
        {2, 3.5, 5, 3.58, 0, "between customer and postcode"},
        {2, 6.05, 3.5, 6.5, 0.05, "Tornillo"},
        {2, 7.2, 3.5, 7.7, 0.05, "Arandela"},
        {2, 7.9, 10, 25, 0, "below the rows, above the footer"},
        {12, 25.75, 13.2, 26.2, 0.05, "Total:"},
        {0.98, 1.5, 1.06, 4, 0.3, "the box's left border, a pixel within three"},
        {3, 0.48, 18, 0.56, 0.3, "the box's top border"},
        {17.5, 25.75, 19.2, 26.2, 0.02, "the right-aligned total, ending near 19 cm"},
        {19.6, 25.75, 20.5, 26.2, 0, "right of the total"},
    };
    for (const Zona &z : zonas) {
        const double t = tinta(imagen, z.x1, z.y1, z.x2, z.y2);
        if (z.tinta == 0)
            EXPECT_EQ(t, 0) << z.que;
        else
            EXPECT_GT(t, z.tinta) << z.que;
    }
}

TEST_F(PaginaWeb, a_memo_wraps_into_rows_and_a_word_longer_than_the_line_is_broken)
{
    settings::write("Opciones", "ImprimirCaracteresLinea", "10");
    bd->execute("UPDATE \"Cabecera Facturas de Venta\" SET \"Observaciones\" = ? WHERE \"Numero\" = ?",
                {"abcd efgh ijkl mnop ABCDEFGHIJKLMNOPQRSTUVWXY", NumeroFactura});
    FormatoImpresion f = formato_a4();
    f.cabecera = {item("Observaciones", 3, 10)};
    f.pie = {item("Observaciones", 3, 1)};
    guarda_formato(*bd, f);
    QString fichero;
    ASSERT_TRUE(documento_html(20, NumeroFactura, salida, &fichero));
    settings::write("Opciones", "ImprimirCaracteresLinea", "");
    const QString texto = lineas(fichero).join('\n');
    // Header rows from 10 cm, footer rows from 25.7 cm, 280/567 cm apart.
    for (const auto &[arriba, pieza] :
         {std::pair{"10cm", "abcd efgh "}, std::pair{"10.4938271604938cm", "ijkl mnop "},
          std::pair{"10.9876543209877cm", "ABCDEFGHIJ"}, std::pair{"11.4814814814815cm", "KLMNOPQRST"},
          std::pair{"11.9753086419753cm", "UVWXY"}, std::pair{"25.7cm", "abcd efgh "}})
        EXPECT_TRUE(texto.contains(QStringLiteral("TOP: %1; font-size: 10pt; color:#000000'>\n%2</div>").arg(arriba, pieza)))
            << arriba << " " << pieza;
    EXPECT_EQ(texto.count(">\nUVWXY</div>"), 2);   // the footer's last piece too
}

TEST_F(PaginaWeb, a_page_that_cannot_be_written_leaves_the_older_file_and_says_so)
{
    QString fichero;
    ASSERT_TRUE(documento_html(20, NumeroFactura, salida, &fichero));
    QFile::remove(fichero);
    // A folder of the page's name stands where the page goes: nothing can replace it.
    ASSERT_TRUE(QDir().mkpath(fichero));
    EXPECT_FALSE(documento_html(20, NumeroFactura, salida, &fichero));
    EXPECT_TRUE(QFileInfo(fichero).isDir());
    // A folder that does not exist.
    EXPECT_FALSE(documento_html(20, NumeroFactura, carpeta.filePath("no-existe"), &fichero));
    EXPECT_FALSE(QFileInfo::exists(carpeta.filePath("no-existe")));
    // A format that does not exist: no name, and an earlier page of the same record stays as it was.
    QDir().rmdir(QDir(salida).filePath("factura100007.htm"));
    ASSERT_TRUE(documento_html(20, NumeroFactura, salida, &fichero));
    const QFileInfo antes(fichero);
    EXPECT_FALSE(documento_html(99, NumeroFactura, salida, &fichero));
    EXPECT_TRUE(fichero.isEmpty());
    EXPECT_EQ(QFileInfo(antes.filePath()).size(), antes.size());
}

// The footer names only the HTML page knows show their own figures, and the collection schedule
// shows the document's collections in order.
TEST_F(PaginaWeb, the_footer_shows_the_totals_the_withholding_and_the_collection_schedule)
{
    bd->execute("UPDATE \"Cabecera Facturas de Venta\" SET \"Descuento PP\" = 5, \"Portes\" = 7.41, "
                "\"Tipo Portes\" = 'P', \"Representante\" = 3 WHERE \"Numero\" = ?",
                {NumeroFactura});
    maestro("Representantes", 3, "Ana Ruiz");
    tesoreria("Recibos de Clientes", "Numero Recibo", 31, "Cliente", 4, 20.5, "Pendiente",
              {{"Factura", NumeroFactura}, {"Vencimiento", QDate(2026, 4, 1)}});
    tesoreria("Recibos de Clientes", "Numero Recibo", 32, "Cliente", 4, 15, "Pendiente",
              {{"Factura", NumeroFactura}, {"Vencimiento", QDate(2026, 5, 1)}});
    FormatoImpresion f = formato_a4();
    f.cabecera.clear();
    f.detalle_items.clear();
    f.pie.clear();
    const char *const nombres[] = {"Bruto menos Dto.Lin.", "Dto. PP. Calculado", "% IRPF", "Importe IRPF",
                                   "Numero 1º Recibo", "Importe 1º Recibo", "Vencimiento 1º Recibo",
                                   "Importe Letra 1º Recibo", "Numero 2º Recibo", "Vencimiento 2º Recibo",
                                   "Importe 3º Recibo", "Tipo Portes", "Nombre Representante", "Numero",
                                   "Numero 7º Recibo"};
    for (const char *n : nombres)
        f.pie.push_back(item(QString::fromUtf8(n), 1, float(f.pie.size())));
    guarda_formato(*bd, numera(f));
    QString fichero;
    ASSERT_TRUE(documento_html(20, NumeroFactura, salida, &fichero));
    const QStringList t = textos(elementos(fichero));
    ASSERT_EQ(t.size(), qsizetype(std::size(nombres)));
    // Gross 40 less line discounts 1; the taxable base 39 less 5 % is 37,05, of which 7,41 is 20 %.
    // No withholding is stored: its rate and amount are empty, not the carriage.
    const QStringList esperados{"39,00", "5,00", "", "", "31", "20,50", "01-04-2026",
                                "VEINTE EUROS CINCUENTA CENTIMOS", "32", "01-05-2026", "", "PAGADOS", "Ana Ruiz",
                                "100007", ""};
    for (int i = 0; i < t.size(); ++i)
        EXPECT_EQ(t[i].toStdString(), escapa_html(esperados[i]).toStdString()) << nombres[i];
}

// A treasury record is its header band alone, named after its table; an assistance report writes
// its labour and then its material lines under their headings; an embedded delivery note is one
// summary row with its title and total.
TEST_F(PaginaWeb, a_receipt_is_its_header_alone_and_reports_and_notes_take_their_rows)
{
    tesoreria("Recibos de Clientes", "Numero Recibo", 31, "Cliente", 4, 20.5, "Pendiente", {{"Factura", NumeroFactura}});
    FormatoImpresion r = formato_a4();
    r.codigo = 21;
    r.fichero = "Recibos de Clientes";
    r.cabecera = {item("Importe", 2, 1), item("Razon Social Cliente", 2, 2)};
    guarda_formato(*bd, numera(r));
    QString fichero;
    ASSERT_TRUE(documento_html(21, 31, salida, &fichero));
    EXPECT_EQ(QFileInfo(fichero).fileName(), "recibo31.htm");
    EXPECT_EQ(textos(elementos(fichero)), (QStringList{"20,50", escapa_html(Nombre)}));

    cabecera("Partes de Asistencia", 300001, 2, {{"Cliente", 4}});
    linea("Partes de Asistencia", 300001, 1, "", 2.5, 30, 10, 21, 0, 0, {{"Tipo", "Trabajo"}, {"Descripcion", "Revision"}});
    linea("Partes de Asistencia", 300001, 1, "A1", 1, 4, 0, 21, 0, 0, {{"Tipo", "Material"}, {"Descripcion", "Filtro"}});
    FormatoImpresion p = formato_a4();
    p.codigo = 22;
    p.fichero = "Partes de Asistencia";
    p.cabecera.clear();
    p.pie.clear();
    p.detalle_items = {item("Descripcion", 2, 0), item("Importe", 19, 0)};
    guarda_formato(*bd, numera(p));
    ASSERT_TRUE(documento_html(22, 300001, salida, &fichero));
    const auto e = elementos(fichero);
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(textos(e), (QStringList{"TRABAJOS", "Revision", "67,50", "MATERIALES", "Filtro", "4,00"}));
    EXPECT_EQ(e[0].izquierda, "7");   // a third of the page
    EXPECT_EQ(e[0].arriba, "6");
    EXPECT_EQ(e[3].arriba, "6.98765432098765");   // row 3, 280/567 cm a row
    EXPECT_EQ(e[4].arriba, "7.48148148148148");

    cabecera("Albaranes de Venta", 2400015, 2, {{"Fecha", QDate(2024, 3, 5)}, {"Cliente", 4}});
    linea("Albaranes de Venta", 2400015, 1, "A1", 3, 10, 0, 21);
    linea("Facturas de Venta", NumeroFactura, 4, "ALBARA2400015", 0, 0);
    linea("Facturas de Venta", NumeroFactura, 5, "ALBARA9999999", 0, 0);   // no such note: no row
    FormatoImpresion n = formato_a4();
    n.cabecera.clear();
    n.pie.clear();
    n.detalle_items = {item("Descripcion", 2, 0), item("Cantidad", 12, 0), item("Importe", 19, 0)};
    guarda_formato(*bd, numera(n));
    ASSERT_TRUE(documento_html(20, NumeroFactura, salida, &fichero));
    const QStringList t = textos(elementos(fichero));
    ASSERT_EQ(t.size(), 12);
    EXPECT_EQ(t.mid(9), (QStringList{escapa_html("Albarán nº 24/00015 del 05-03-2024"), "", "36,30"}));
}

// The detail names of the HTML page on the worked line: 3 units at 10,00 less 10 %, VAT 21 and
// surcharge 5,2; the boxes of 24 units at 12 a box; the times of a labour line; a quoted font face.
TEST_F(PaginaWeb, a_line_shows_its_prices_and_amounts_with_vat_its_boxes_and_its_times)
{
    articulo("CAJ", "Caja de tornillos", {{"Unidades Bulto", 12}});
    cabecera("Albaranes de Venta", 100003, 2, {{"Cliente", 4}});
    linea("Albaranes de Venta", 100003, 1, "CAJ", 3, 10, 10, 21, 5.2);
    linea("Albaranes de Venta", 100003, 2, "CAJ", 24, 1, 0, 21, 0);
    cabecera("Partes de Asistencia", 300001, 2, {{"Cliente", 4}});
    linea("Partes de Asistencia", 300001, 1, "", 1, 30, 0, 21, 0, 0,
          {{"Tipo", "Trabajo"}, {"Hora Inicio", QDateTime(QDate(2026, 3, 2), QTime(9, 5))}});
    FormatoImpresion f = formato_a4();
    f.codigo = 23;
    f.fichero = "Albaranes de Venta";
    f.cabecera = {item("Importe en Euros", 1, 1), item("Numero Pagina", 3, 1)};
    f.cabecera.back().fuente = "O'Neil";
    f.pie.clear();
    const char *const nombres[] = {"Cantidad", "Precio", "Precio con IVA", "Descuento", "Importe", "Importe con IVA",
                                   "Cantidad Cajas", "Precio Base"};
    f.detalle_items.clear();
    for (const char *n : nombres)
        f.detalle_items.push_back(item(n, 2 * float(f.detalle_items.size()) + 1, 0));
    guarda_formato(*bd, numera(f));
    QString fichero;
    ASSERT_TRUE(documento_html(23, 100003, salida, &fichero));
    // A delivery note holds no amount: its euros are a zero in the other currency (pesetas, none).
    EXPECT_EQ(textos(elementos(fichero)),
              (QStringList{"0", "1", "3,00", "10,00", "12,10", "10,00", "27,00", "34,07", "0,25", "10,00", "24,00",
                           "1,00", "1,21", "", "24,00", "29,04", "2,00", "1,00"}));
    QFile leida(fichero);
    ASSERT_TRUE(leida.open(QIODevice::ReadOnly));
    EXPECT_TRUE(leida.readAll().contains("<font face='O&#39;Neil'><div style='LEFT: 3cm;"));

    f.codigo = 24;
    f.fichero = "Partes de Asistencia";
    f.cabecera.clear();
    f.detalle_items = {item("Hora Inicio", 2, 0), item("Hora Fin", 5, 0)};
    guarda_formato(*bd, numera(f));
    ASSERT_TRUE(documento_html(24, 300001, salida, &fichero));
    EXPECT_EQ(textos(elementos(fichero)), (QStringList{"TRABAJOS", "09:05", ""}));
}

// The commercial register in each of its three spellings, and a receipt kept in pesetas shows its
// euros once, converted from its own currency.
TEST_F(PaginaWeb, the_register_in_every_spelling_and_a_peseta_receipt_in_euros)
{
    if (bd->scalar("SELECT count(*) FROM \"Datos Empresa\"").toInt() == 0)
        bd->execute("INSERT INTO \"Datos Empresa\" (\"Codigo\", \"Nombre\") VALUES (1, 'Tienda')");
    bd->execute("UPDATE \"Datos Empresa\" SET \"Registro Mercantil\" = 'Tomo 1, Folio 2'");
    tesoreria("Recibos de Clientes", "Numero Recibo", 31, "Cliente", 4, 16639, "Pendiente", {{"Moneda", 1}});
    tesoreria("Recibos de Clientes", "Numero Recibo", 32, "Cliente", 4, 100, "Pendiente", {{"Moneda", 2}});
    FormatoImpresion r = formato_a4();
    r.codigo = 21;
    r.fichero = "Recibos de Clientes";
    r.cabecera = {item("Registro Mercantil Empresa", 2, 1), item("Reg. Mercantil Empresa", 2, 2),
                  item("Registro Mercantil Empres", 2, 3), item("Importe en Euros", 2, 4)};
    r.pie.clear();
    guarda_formato(*bd, numera(r));
    QString fichero;
    ASSERT_TRUE(documento_html(21, 31, salida, &fichero));
    EXPECT_EQ(textos(elementos(fichero)), (QStringList{"Tomo 1, Folio 2", "Tomo 1, Folio 2", "Tomo 1, Folio 2", "100,00"}));
    // A receipt in the company's euros shows its pesetas, as before.
    ASSERT_TRUE(documento_html(21, 32, salida, &fichero));
    EXPECT_EQ(textos(elementos(fichero)).value(3).toStdString(), "16.639");
}

// The logo stands first, at its place and its own size, only when its file is a picture; a band
// without items writes nothing else.
TEST_F(PaginaWeb, the_logo_is_written_only_from_an_existing_picture)
{
    const QTemporaryDir corta(prueba::CarpetaCorta);   // the stored path fits its field
    const QString logo = corta.filePath("logo 1.png");
    QImage(40, 20, QImage::Format_RGB32).save(logo);
    FormatoImpresion f = formato_a4();
    f.archivo_imagen = logo;
    f.horizontal_imagen = 1.5f;
    f.vertical_imagen = 0.5f;
    f.cabecera.clear();
    f.detalle_items.clear();
    f.pie.clear();
    guarda_formato(*bd, numera(f));
    QString fichero;
    ASSERT_TRUE(documento_html(20, NumeroFactura, salida, &fichero));
    // The picture travels inside the page, and the page names no folder of this computer.
    QFile png(logo);
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    EXPECT_EQ(lineas(fichero).mid(5, 2),
              (QStringList{"<div style='LEFT: 1.5cm; POSITION: absolute; TOP: 0.5cm'><img src='data:image/png;base64," +
                               QString::fromLatin1(png.readAll().toBase64()) + "' alt='logo 1'></div>",
                           "</body>"}));
    EXPECT_FALSE(lineas(fichero).join('\n').contains(carpeta.path()));
    // The browser shows it from the page alone, the picture's file gone.
    ASSERT_TRUE(QFile::remove(logo));
    const QString dom = QString::fromUtf8(chromium(fichero, {"--dump-dom"}));
    EXPECT_TRUE(dom.contains("src=\"data:image/png;base64,")) << dom.left(400).toStdString();
    for (const QString &otro : {carpeta.filePath("falta.png"), carpeta.filePath("web")}) {
        f.archivo_imagen = otro;
        guarda_formato(*bd, numera(f));
        ASSERT_TRUE(documento_html(20, NumeroFactura, salida, &fichero));
        EXPECT_EQ(lineas(fichero).at(5), "</body>") << otro.toStdString();
    }
}
