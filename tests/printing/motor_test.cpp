// The print engine on a three-line invoice: a page format printed to PDF and read back, and a
// ticket format's exact bytes on a parallel and a serial port.
#include "support/carpeta_corta.h"
#include "factura_prueba.h"
#include "printing/html.h"
#include "printing/ventanas/impresora.h"
#include "printing/maqueta.h"
#include "printing/motor.h"
#include "printing/ticket.h"
#include "platform/settings/settings.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "support/par_pty.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

using namespace servicios;

using namespace impresion;
using namespace prueba_impresion;

namespace {

constexpr double Milimetro = 0.1;

// A 10 x 8 cm invoice: header to 4 cm, footer zone of 3.4 cm, so two lines fill a page.
FormatoImpresion formato_pagina()
{
    FormatoImpresion f;
    f.codigo = 10;
    f.descripcion = "Factura pequeña";
    f.fichero = "Facturas de Venta";
    f.ancho = 10;
    f.alto = 8;
    f.alto_cabecera = 4;
    f.alto_pie = 3.4f;
    f.cabecera = {item("Nombre Empresa", 1, 1), item("Numero Pagina", 9, 1, 10, true), item("Numero", 1, 2),
                  item("Razon Social Cliente", 1, 3), item("Codigo Postal Cliente", 7, 3)};
    ElementoFormato caja = item("Cuadro", 0.5, 0.5);
    caja.fin_horizontal = 9.5f;
    caja.fin_vertical = 3.8f;
    f.cabecera.push_back(caja);
    f.detalle_items = {item("Descripcion", 1, 0), item("Cantidad", 6, 0, 10, true), item("Importe", 9, 0, 10, true)};
    f.pie = {item("Base Imponible 1", 1, 1), item("IVA 1", 4, 1), item("Importe IVA 1", 9, 1, 10, true),
             item("Base Imponible 2", 1, 1.5), item("IVA 2", 4, 1.5), item("Importe IVA 2", 9, 1.5, 10, true),
             item("Base Imponible 3", 1, 2), item("Total", 9, 2.5, 10, true)};
    for (auto *banda : {&f.cabecera, &f.detalle_items, &f.pie})
        for (size_t i = 0; i < banda->size(); ++i)
            (*banda)[i].linea = qint32(i + 1);
    return f;
}

class Impresion : public EmpresaPrueba {
protected:
    void SetUp() override
    {
        EmpresaPrueba::SetUp();
        escribe_factura(*this);
    }
    // Document numero printed with the page's format under codigo, without detail and with this
    // footer: its words, or none when it does not print.
    std::vector<Palabra> imprime_pie(qint32 codigo, qint32 numero, std::vector<ElementoFormato> pie)
    {
        FormatoImpresion f = formato_pagina();
        f.codigo = codigo;
        f.detalle_items.clear();
        f.pie = std::move(pie);
        for (size_t i = 0; i < f.pie.size(); ++i)
            f.pie[i].linea = qint32(i + 1);
        guarda_formato(*bd, f);
        const QString pdf = carpeta.filePath(QStringLiteral("pie%1.pdf").arg(codigo));
        if (!imprime_documento_pdf(codigo, numero, pdf))
            return {};
        return palabras_pdf(pdf);
    }
};

// Where a right-aligned text of the item's font starts when it ends on h.
double inicio_derecha(const QString &texto, double h)
{
    return h - 1.1 * ancho_texto_cm(texto, fuente_elemento("DejaVu Sans", 10, false, false, false));
}

} // namespace

TEST_F(Impresion, a_page_format_prints_the_header_lines_and_vat_breakdown_at_their_positions_and_breaks_the_page)
{
    guarda_formato(*bd, formato_pagina());
    const QString pdf = carpeta.filePath("factura.pdf");
    ASSERT_TRUE(imprime_documento_pdf(10, NumeroFactura, pdf));
    if (qEnvironmentVariableIsSet("VANTORESCA_COPIA_PDF"))   // to look at the page by eye
        QFile::copy(pdf, qEnvironmentVariable("VANTORESCA_COPIA_PDF"));
    const auto p = palabras_pdf(pdf);
    ASSERT_FALSE(p.empty());
    // The file says what it is and what made it.
    QProcess info;
    info.start("pdfinfo", {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString campos = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(campos.contains(QRegularExpression("^Title: +factura$", QRegularExpression::MultilineOption))) << campos.toStdString();
    EXPECT_TRUE(campos.contains(QRegularExpression("^Creator: +Tarvelis Vantoresca$", QRegularExpression::MultilineOption)))
        << campos.toStdString();

    // The header on both pages, with the page number raised on the second.
    const auto numero = busca(p, "01/00007");
    ASSERT_EQ(numero.size(), 2u);
    EXPECT_EQ(numero[0].pagina, 1);
    EXPECT_EQ(numero[1].pagina, 2);
    for (const Palabra &w : numero) {
        EXPECT_NEAR(w.x, 1, Milimetro);
        EXPECT_NEAR(w.y, 2, Milimetro);
    }
    EXPECT_EQ(busca(p, "Vantoresca").size(), 2u);
    EXPECT_EQ(busca(p, "04005").size(), 2u);
    const auto pagina1 = busca(p, "1"), pagina2 = busca(p, "2");
    ASSERT_FALSE(pagina1.empty());
    EXPECT_EQ(pagina1.front().pagina, 1);
    EXPECT_NEAR(pagina1.front().x, inicio_derecha("1", 9), Milimetro);
    EXPECT_NEAR(pagina1.front().y, 1, Milimetro);
    ASSERT_FALSE(pagina2.empty());
    EXPECT_EQ(pagina2.front().pagina, 2);

    // Rows 1 and 2 on the first page, 28/567 cm per point apart; the third line starts page 2.
    const double paso = 10 * 28.0 / 567.0;
    const auto tornillo = busca(p, "Tornillo"), tuerca = busca(p, "Tuerca"), arandela = busca(p, "Arandela");
    ASSERT_EQ(tornillo.size(), 1u);
    ASSERT_EQ(tuerca.size(), 1u);
    ASSERT_EQ(arandela.size(), 1u);
    EXPECT_EQ(tornillo[0].pagina, 1);
    EXPECT_NEAR(tornillo[0].x, 1, Milimetro);
    EXPECT_NEAR(tornillo[0].y, 4, Milimetro);
    EXPECT_EQ(tuerca[0].pagina, 1);
    EXPECT_NEAR(tuerca[0].y, 4 + paso, Milimetro);
    EXPECT_EQ(arandela[0].pagina, 2);
    EXPECT_NEAR(arandela[0].y, 4, Milimetro);
    const auto veinte = busca(p, "20,00");
    ASSERT_EQ(veinte.size(), 1u);
    EXPECT_NEAR(veinte[0].x, inicio_derecha("20,00", 9), Milimetro);
    EXPECT_NEAR(veinte[0].y, 4, Milimetro);
    auto nueve = busca(p, "9,00");   // 10 x 1 less 10 %, and the 10 % base at x 1
    ASSERT_EQ(nueve.size(), 2u);
    std::sort(nueve.begin(), nueve.end(), [](const Palabra &a, const Palabra &b) { return a.y < b.y; });
    EXPECT_EQ(nueve[0].pagina, 2);
    EXPECT_NEAR(nueve[0].x, inicio_derecha("9,00", 9), Milimetro);
    EXPECT_NEAR(nueve[0].y, 4, Milimetro);
    EXPECT_NEAR(nueve[1].x, 1, Milimetro);

    // The continuation text on the first page only, 8 cm left of the right edge.
    const auto continua = busca(p, "Continua");
    ASSERT_EQ(continua.size(), 1u);
    EXPECT_EQ(continua[0].pagina, 1);
    EXPECT_NEAR(continua[0].x, 2, Milimetro);

    // The footer once, on the last page: 30,00 at 21 % is 6,30; 9,00 at 10 % is 0,90; total 46,20.
    auto en_pie = [&](const QString &t, double x, double y) {
        const auto w = busca(p, t);
        ASSERT_FALSE(w.empty()) << t.toStdString();
        EXPECT_EQ(w.back().pagina, 2) << t.toStdString();
        EXPECT_NEAR(w.back().x, x, Milimetro) << t.toStdString();
        EXPECT_NEAR(w.back().y, 8 - 3.4 + y, Milimetro) << t.toStdString();
    };
    en_pie("30,00", 1, 1);
    en_pie("21", 4, 1);
    en_pie("6,30", inicio_derecha("6,30", 9), 1);
    en_pie("10", 4, 1.5);
    en_pie("0,90", inicio_derecha("0,90", 9), 1.5);
    en_pie("46,20", inicio_derecha("46,20", 9), 2.5);
    EXPECT_EQ(busca(p, "46,20").size(), 1u);
    EXPECT_TRUE(busca(p, "0").empty());   // an empty third slot prints nothing

    // The paper is the format's.
    const Composicion c = compone_documento(10, NumeroFactura);
    EXPECT_EQ(c.maqueta.paginas.size(), 2u);
    EXPECT_FALSE(c.maqueta.pagina_predeterminada);
}

TEST_F(Impresion, the_printed_sums_and_total_add_the_rows_as_printed)
{
    // Surcharges of 2,29476 and 1,04482 print as 2,29 and 1,04, their sum as 3,33 and the total as
    // 118,76 + 16,73 + 3,33 = 138,82 (23.098 pesetas).
    G.MonedaDual = true;
    const qint32 n = NumeroFactura + 1;
    cabecera("Facturas de Venta", n, 2, {{"Fecha", QDate(2026, 3, 2)}, {"Cliente", 4}});
    linea("Facturas de Venta", n, 1, "B1", 1, 44.13, 0, 21, 5.2);
    linea("Facturas de Venta", n, 2, "B2", 1, 74.63, 0, 10, 1.4);
    const auto p = imprime_pie(11, n, {item("Importe RE 1", 1, 0.5), item("Importe RE 2", 3, 0.5), item("Total RE", 5, 0.5),
                                       item("Total IVA", 1, 1.5), item("Total", 5, 1.5), item("Total Euros", 1, 2.5)});
    ASSERT_FALSE(p.empty());
    for (const char *t : {"2,29", "1,04", "3,33", "16,73", "138,82", "23.098"})
        EXPECT_EQ(busca(p, t).size(), 1u) << t;
}

TEST_F(Impresion, an_exempt_invoice_prints_its_base_in_the_first_slot_and_in_the_sum_of_bases)
{
    // 2 x 59,50 and 1 x 119 at 0 %: one row at rate 0 with its base, the sum of bases and the total
    // 238,00, no tax.
    const qint32 n = NumeroFactura + 2;
    cabecera("Facturas de Venta", n, 2, {{"Fecha", QDate(2026, 3, 2)}, {"Cliente", 4}});
    linea("Facturas de Venta", n, 1, "C1", 2, 59.5, 0, 0);
    linea("Facturas de Venta", n, 2, "C2", 1, 119, 0, 0);
    const auto p = imprime_pie(12, n, {item("Base Imponible 1", 1, 0.5), item("Importe IVA 1", 4, 0.5),
                                       item("Base Imponible 2", 7, 0.5), item("Total Base Imponible", 1, 1.5),
                                       item("Total IVA", 4, 1.5), item("Total", 7, 1.5)});
    const auto base = busca(p, "238,00");
    ASSERT_EQ(base.size(), 3u);   // the row, the sum of bases, the total
    std::vector<double> x;
    for (const Palabra &w : base)
        x.push_back(w.x);
    std::sort(x.begin(), x.end());
    EXPECT_NEAR(x[0], 1, Milimetro);
    EXPECT_NEAR(x[1], 1, Milimetro);
    EXPECT_NEAR(x[2], 7, Milimetro);
}

TEST_F(Impresion, a_memo_wraps_at_the_last_space_and_breaks_a_word_longer_than_the_line)
{
    EXPECT_EQ(parte_memo("uno dos tres", 7), (QStringList{"uno ", "dos ", "tres"}));
    EXPECT_EQ(parte_memo("abcdefghij", 4), (QStringList{"abcd", "efgh", "ij"}));
    EXPECT_EQ(parte_memo("abc", 0), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(parte_memo("", 70), QStringList{""});
    const QString setenta = QString(59, 'a') + " " + QString(10, 'b');
    EXPECT_EQ(parte_memo(setenta, 70).size(), 1);
    EXPECT_EQ(parte_memo(setenta + "c", 70), (QStringList{QString(59, 'a') + " ", QString(11, QChar('b')).replace(10, 1, "c")}));

    // The document's own memo field prints wrapped, one line under the other.
    bd->execute("UPDATE \"Cabecera Facturas de Venta\" SET \"Observaciones\" = ?", {"Entregar por la mañana sin falta"});
    settings::write("Opciones", "ImprimirCaracteresLinea", "12");
    FormatoImpresion f = formato_pagina();
    f.cabecera = {item("Observaciones", 1, 1)};
    f.cabecera[0].linea = 1;
    guarda_formato(*bd, f);
    const Composicion c = compone_documento(10, NumeroFactura);
    QStringList lineas;
    for (const ElementoMaqueta &e : c.maqueta.paginas.front().elementos)
        if (e.clase == ElementoMaqueta::Texto && e.y < 3)
            lineas << e.texto;
    EXPECT_EQ(lineas, (QStringList{"Entregar ", "por la ", "mañana sin ", "falta"}));
    settings::remove("Opciones", "ImprimirCaracteresLinea");
}

TEST_F(Impresion, the_logo_is_drawn_only_from_an_image_file)
{
    FormatoImpresion f = formato_pagina();
    QImage logo(96, 48, QImage::Format_RGB32);
    logo.fill(Qt::red);
    logo.setDotsPerMeterX(3780);
    logo.setDotsPerMeterY(3780);
    const QTemporaryDir corta(prueba::CarpetaCorta);   // the stored path fits its field
    f.archivo_imagen = corta.filePath("logo.png");
    ASSERT_TRUE(logo.save(f.archivo_imagen));
    f.horizontal_imagen = 1;
    f.vertical_imagen = 0.5f;
    guarda_formato(*bd, f);
    auto imagenes = [&] {
        int n = 0;
        const Composicion c = compone_documento(10, NumeroFactura);
        for (const ElementoMaqueta &e : c.maqueta.paginas.front().elementos)
            if (e.clase == ElementoMaqueta::Imagen) {
                ++n;
                EXPECT_NEAR(e.x2 - e.x, 2.54, 0.01);   // 96 pixels at 96 dpi
            }
        return n;
    };
    EXPECT_EQ(imagenes(), 1);
    // A stored path that names something else (a script) is never opened or drawn.
    QFile guion(carpeta.filePath("logo.sh"));
    ASSERT_TRUE(guion.open(QIODevice::WriteOnly));
    guion.write("#!/bin/sh\necho hola\n");
    guion.close();
    f.archivo_imagen = guion.fileName();
    guarda_formato(*bd, f);
    EXPECT_EQ(imagenes(), 0);
}

// ---- ticket printer ----

TEST(FilaTicket, items_are_laid_at_their_columns_and_never_overwrite_the_row)
{
    struct Caso {
        QString fila;
        double h;
        bool derecha;
        QString texto, esperado;
    };
    const Caso casos[] = {
        {"", 1, false, "TORNILLO", "TORNILLO"},
        {"TORNILLO", 25, true, "2", "TORNILLO" + QString(16, ' ') + "2"},
        {"TORNILLO" + QString(16, ' ') + "2", 32, true, "3,50", "TORNILLO" + QString(16, ' ') + "2   3,50"},
        {"", 5, false, "AB", "    AB"},
        {"123456789012", 10, false, "X", "123456789012"},
        {"123456789012", 15, true, "ABCDEF", "123456789012"},
        {"123456789012", 15, true, "1.234,56", "123456789012 ##"},
        {"", 4, true, "1.234,56", "####"},
        {"123456789012", 13, true, "1.234,56", "123456789012"},
        {"", 8, false, "", QString(7, ' ')},
        {"", 8, true, "", QString(8, ' ')},
        {"", 0, false, "X", ""},
        // A figure stands a blank apart from its neighbour; one that would touch it is marked as cut.
        {"2,00 649,50", 19, true, "1.299,00", "2,00 649,50 #######"},
        {"1,00", 12, true, "1.000,00", "1,00 #######"},
        {"TOTAL", 13, true, "1.299,00", "TOTAL #######"},
        {"1,00", 5, false, "Kg", "1,00"},
        {"2,00 ######", 19, true, "1.299,00", "2,00 ###### #######"},
        {"2,00 649,50", 20, true, "1.299,00", "2,00 649,50 1.299,00"},
    };
    for (const Caso &c : casos) {
        ElementoFormato e;
        e.horizontal = float(c.h);
        e.alineacion = c.derecha ? "Derecha" : "Izquierda";
        QString fila = c.fila;
        coloca_en_fila(fila, e, c.texto);
        EXPECT_EQ(fila, c.esperado) << c.texto.toStdString() << " at " << c.h;
    }
    FilaTicket f;
    ElementoFormato grande, pequeno;
    grande.tamano = 12;
    grande.negrita = true;
    pequeno.tamano = 8;
    marca_fila(f, grande);
    marca_fila(f, pequeno);
    EXPECT_EQ(f.tamano, 8);
    EXPECT_TRUE(f.negrita);
    EXPECT_FALSE(f.color);
}

// A detail line of a user's format whose columns leave no room for a figure beside the text before
// it: that figure and the items after it go on the next row, at their columns, whole.
TEST(FilaTicket, a_detail_lines_figure_with_no_room_left_goes_on_the_next_row)
{
    const auto item = [](const char *campo, double h, bool derecha) {
        ElementoFormato e;
        e.campo = QString::fromLatin1(campo);
        e.horizontal = float(h);
        e.alineacion = derecha ? "Derecha" : "Izquierda";
        return e;
    };
    const std::vector<ElementoFormato> items{item("Descripcion", 1, false), item("Cantidad", 25, true),
                                             item("Precio", 32, true), item("Importe", 40, true)};
    struct Caso {
        QStringList valores, filas;
    };
    const QString d = QStringLiteral("TORNILLO M6 INOX");
    const Caso casos[] = {
        {{d, "2,00", "649,50", "1.299,00"}, {d + QString(5, ' ') + "2,00 649,50", QString(32, ' ') + "1.299,00"}},
        {{d, "1,00", "1.000,00", "1.000,00"},
         {d + QString(5, ' ') + "1,00", QString(24, ' ') + "1.000,00", QString(32, ' ') + "1.000,00"}},
        {{d, "1,00", "1,20", "1,20"}, {d + QString(5, ' ') + "1,00   1,20    1,20"}},
        {{"", "1,00", "100.000.000,00", ""}, {QString(21, ' ') + "1,00", QString(18, ' ') + "100.000.000,00" + QString(8, ' ')}},
    };
    for (const Caso &c : casos) {
        size_t i = 0;
        const QStringList filas = filas_detalle(items, [&](const ElementoFormato &) { return c.valores.at(qsizetype(i++)); });
        EXPECT_EQ(filas, c.filas) << c.valores.join(' ').toStdString();
    }
    // A column narrower than its figure: marked as cut on a row of its own.
    EXPECT_EQ(filas_detalle({items[0], item("Importe", 6, true)},
                            [](const ElementoFormato &e) { return e.campo == "Importe" ? "10.000,00" : "TORNILLO"; }),
              QStringList({"TORNILLO", "######"}));
}

namespace {

// The ticket format of the invoice: company in large print, number, one row per line, the total and
// the VAT slot underlined.
FormatoImpresion formato_ticket()
{
    FormatoImpresion f;
    f.codigo = 11;
    f.descripcion = "Ticket";
    f.fichero = "Facturas de Venta";
    f.ticket = true;
    f.longitud_descripcion = 6;
    f.cabecera = {item("Nombre Empresa", 1, 1, 12), item("Texto Fijo", 1, 2, 8, false, "Factura"),
                  item("Numero", 20, 2, 8, true)};
    f.detalle_items = {item("Descripcion", 1, 0, 8), item("Cantidad", 14, 0, 8, true), item("Importe", 22, 0, 8, true)};
    ElementoFormato iva = item("Importe IVA 1", 22, 3, 8, true);
    iva.subrayado = true;
    f.pie = {item("Texto Fijo", 1, 1, 8, false, "TOTAL"), item("Total", 22, 1, 8, true),
             item("IVA 1", 6, 3, 8, true), iva};
    for (auto *banda : {&f.cabecera, &f.detalle_items, &f.pie})
        for (size_t i = 0; i < banda->size(); ++i)
            (*banda)[i].linea = qint32(i + 1);
    return f;
}

class Ticket : public Impresion {
protected:
    // The ticket printer is a pseudo-terminal that the "Puertos" settings map LPT1 and COM 2 to.
    prueba::ParPty pty;
    int aperturas = 0;

    void SetUp() override
    {
        Impresion::SetUp();
        ASSERT_TRUE(pty.listo());
        guarda_formato(*bd, formato_ticket());
        for (const auto &[clave, valor] :
             std::initializer_list<std::pair<const char *, const char *>>{{"TicketModelo", "Epson TM"},
                                                                          {"TicketPuerto", "LPT1"},
                                                                          {"TicketActivaGrande", "27,33,16"},
                                                                          {"TicketQuitaGrande", "27,33,0"},
                                                                          {"TicketActivaSubrayado", "27,45,1"},
                                                                          {"TicketQuitaSubrayado", "27,45,0"},
                                                                          {"TicketCortePapel", "29,86,,66"},
                                                                          {"TicketInicioDatos", "27,64"},
                                                                          {"TicketFinDatos", "12"}})
            settings::write("OpcionesTPV", clave, valor);
        for (const char *p : {"LPT1", "COM 2"})
            settings::write("Puertos", p, pty.puerto());
        settings::write("Puertos", "COM 1", carpeta.filePath("no-existe-ttyX"));
        // Each send opens the port, writes and closes it: counted on the way to the device layer.
        establece_abridor_ticket([this](const DispositivoTicket &d) {
            ++aperturas;
            return dispositivos::Puerto::abre(d.puerto, d.parametros);
        });
    }
    void TearDown() override
    {
        establece_abridor_ticket(nullptr);
        for (const char *k : {"TicketModelo", "TicketPuerto", "TicketActivaGrande", "TicketQuitaGrande",
                              "TicketActivaSubrayado", "TicketQuitaSubrayado", "TicketCortePapel",
                              "TicketInicioDatos", "TicketFinDatos"})
            settings::remove("OpcionesTPV", k);
        for (const char *p : {"LPT1", "COM 1", "COM 2"})
            settings::remove("Puertos", p);
        Impresion::TearDown();
    }

    static QByteArray b(const char *texto) { return QByteArray(texto); }
    static QByteArray codigos(std::initializer_list<int> c)
    {
        QByteArray r;
        for (int x : c)
            r.append(char(x));
        return r;
    }
};

} // namespace

TEST_F(Ticket, the_invoice_goes_to_a_parallel_port_as_rows_wrapped_in_the_control_codes)
{
    imprime_documento(11, NumeroFactura);
    const QByteArray crlf("\r\n");
    QByteArray esperado;
    // Header: one send; the company's row is large.
    esperado += codigos({27, 33, 16}) + b("Vantoresca Servicios") + codigos({27, 33, 0}) + crlf;
    esperado += b("Factura") + QByteArray(5, ' ') + b("01/00007") + crlf;
    // One send per line, its description cut to six characters.
    esperado += b("Tornil") + QByteArray(4, ' ') + b("2,00") + QByteArray(3, ' ') + b("20,00") + crlf;
    esperado += b("Tuerca") + QByteArray(4, ' ') + b("4,00") + QByteArray(3, ' ') + b("10,00") + crlf;
    esperado += b("Arande") + QByteArray(3, ' ') + b("10,00") + QByteArray(4, ' ') + b("9,00") + crlf;
    // Footer: the total, an empty row 2, the VAT row underlined, then the paper cut.
    esperado += b("TOTAL") + QByteArray(12, ' ') + b("46,20") + crlf;
    esperado += crlf;
    esperado += codigos({27, 45, 1}) + b("    21") + QByteArray(12, ' ') + b("6,30") + codigos({27, 45, 0}) + crlf;
    esperado += codigos({29, 86, 0, 66}) + crlf;
    EXPECT_EQ(pty.lee(), esperado);
    EXPECT_EQ(aperturas, 1 + 3 + 1);   // the header, three lines, the footer
}

TEST_F(Ticket, on_a_serial_port_each_send_is_framed_by_the_start_and_end_codes_and_a_strip_has_no_cut)
{
    settings::write("OpcionesTPV", "TicketPuerto", "COM 2");
    EXPECT_EQ(dispositivo_ticket().numero_serie, 2);
    EXPECT_EQ(dispositivo_ticket().parametros, "9600,N,8,1");
    imprime_documento(11, NumeroFactura, false, true, true);
    const QByteArray lfcr("\n\r"), inicio = codigos({27, 64}), fin = codigos({12});
    QByteArray esperado;
    // A continued ticket's header is the number-and-date block.
    esperado += inicio + lfcr + b("Numero: 100007  Fecha: 02-03-2026") + lfcr + lfcr + fin;
    esperado += inicio + b("Tornil") + QByteArray(4, ' ') + b("2,00") + QByteArray(3, ' ') + b("20,00") + lfcr + fin;
    esperado += inicio + b("Tuerca") + QByteArray(4, ' ') + b("4,00") + QByteArray(3, ' ') + b("10,00") + lfcr + fin;
    esperado += inicio + b("Arande") + QByteArray(3, ' ') + b("10,00") + QByteArray(4, ' ') + b("9,00") + lfcr + fin;
    esperado += inicio + b("TOTAL") + QByteArray(12, ' ') + b("46,20") + lfcr + lfcr + codigos({27, 45, 1}) +
                b("    21") + QByteArray(12, ' ') + b("6,30") + codigos({27, 45, 0}) + lfcr + fin;
    EXPECT_EQ(pty.lee(), esperado);
}

TEST_F(Ticket, a_port_that_fails_is_reported_and_the_ticket_is_not_lost_silently)
{
    mensajes_prueba::limpia();
    // The port check fails first (LPT1 leads to a folder): nothing is printed and the user is told.
    settings::write("Puertos", "LPT1", carpeta.path());
    imprime_documento(11, NumeroFactura);
    ASSERT_GE(mensajes_prueba::registro().size(), 2);
    EXPECT_EQ(mensajes_prueba::registro().at(0).texto, "LPT1. Error de apertura del puerto -1");
    EXPECT_EQ(mensajes_prueba::registro().at(0).titulo, "Impresora de tickets");
    EXPECT_EQ(mensajes_prueba::ultima().texto, "Impresora de tickets no conectada o fuera de línea.");
    EXPECT_EQ(aperturas, 0);
    // A serial port is not checked beforehand: the failed send itself is reported.
    mensajes_prueba::limpia();
    settings::write("OpcionesTPV", "TicketPuerto", "COM 1");
    imprime_documento(11, NumeroFactura);
    ASSERT_EQ(mensajes_prueba::registro().size(), 1);
    EXPECT_TRUE(mensajes_prueba::ultima().texto.startsWith("No se ha podido imprimir el ticket"));
    EXPECT_EQ(aperturas, 1);   // the header's send; nothing after the loss
    EXPECT_TRUE(pty.lee().isEmpty());
}

// A stored item far beyond the ticket (a hostile row) is named, at once, and nothing is sent.
TEST_F(Ticket, a_stored_item_beyond_the_ticket_is_named_and_nothing_is_laid_out)
{
    for (const auto &[linea, columna, que] : {std::tuple{1e9f, 1.0f, "Linea"}, std::tuple{1.0f, 1e9f, "Columna"}}) {
        FormatoImpresion f = formato_ticket();
        f.cabecera[1].vertical = linea;
        f.cabecera[1].horizontal = columna;
        guarda_formato(*bd, f);
        mensajes_prueba::limpia();
        QElapsedTimer reloj;
        reloj.start();
        imprime_documento(11, NumeroFactura);
        EXPECT_LT(reloj.elapsed(), 5000);
        ASSERT_EQ(mensajes_prueba::registro().size(), 1);
        EXPECT_EQ(mensajes_prueba::ultima().texto, QStringLiteral("El formato 11 no se puede imprimir. Cabecera, línea 2 "
                                                                  "(Texto Fijo): %1 fuera del ticket (de 0 a 255).")
                                                       .arg(que));
        EXPECT_TRUE(pty.lee(100).isEmpty());
        EXPECT_EQ(aperturas, 0);
    }
    // A page format's item beyond its paper prints no PDF.
    FormatoImpresion p = formato_pagina();
    p.pie[0].vertical = 1e9f;
    guarda_formato(*bd, p);
    EXPECT_FALSE(imprime_documento_pdf(10, NumeroFactura, carpeta.filePath("fuera.pdf")));
    EXPECT_EQ(compone_documento(10, NumeroFactura).fuera,
              "El formato 10 no se puede imprimir. Pie, línea 1 (Base Imponible 1): Vertical fuera del papel (de 0 a 8).");
}

// A stored size of 10,5: a header or footer row takes it to the nearest whole point, half to the
// even one (10: no large print); a detail line and a page item keep it as stored.
TEST_F(Ticket, a_stored_size_of_ten_and_a_half_is_ten_on_a_ticket_row_and_kept_elsewhere)
{
    bd->execute("UPDATE \"Campos Impresion Documentos\" SET \"Tamaño\" = 10.5 WHERE \"Codigo\" = 11");
    ASSERT_DOUBLE_EQ(bd->scalar("SELECT \"Tamaño\" FROM \"Campos Impresion Documentos\" WHERE \"Codigo\" = 11 "
                                "AND \"Ubicacion\" = 'Pie' AND \"Linea\" = 1").toDouble(), 10.5);
    imprime_documento(11, NumeroFactura);
    const QByteArray bytes = pty.lee();
    const QByteArray grande = codigos({27, 33, 16});
    EXPECT_TRUE(bytes.startsWith(b("Vantoresca Servicios\r\n"))) << bytes.left(40).toStdString();   // header row: 10
    EXPECT_TRUE(bytes.contains(b("\r\nTOTAL"))) << bytes.toStdString();                            // footer row: 10
    EXPECT_TRUE(bytes.contains(grande + b("Tornil")));                                            // detail: 10,5 > 10
    EXPECT_EQ(bytes.count(grande), 3);
    const Composicion c = compone_documento(11, NumeroFactura);
    ASSERT_FALSE(c.envios.empty());
    EXPECT_DOUBLE_EQ(c.envios.front().filas.front().tamano, 10);
    EXPECT_DOUBLE_EQ(c.envios.at(1).filas.front().tamano, 10.5);
    // A page format prints its header and footer items at 10,5.
    guarda_formato(*bd, formato_pagina());
    bd->execute("UPDATE \"Campos Impresion Documentos\" SET \"Tamaño\" = 10.5 WHERE \"Codigo\" = 10");
    const Composicion p = compone_documento(10, NumeroFactura);
    ASSERT_FALSE(p.maqueta.paginas.empty());
    for (const ElementoMaqueta &e : p.maqueta.paginas.front().elementos)
        if (e.clase == ElementoMaqueta::Texto && e.texto == "01/00007") {
            EXPECT_DOUBLE_EQ(e.tamano, 10.5);
        }
}

// The check reads the printer's fault flags and tells each, in the order of the flags.
TEST(PuertoTicket, each_fault_flag_of_the_port_state_gives_its_message)
{
    using namespace dispositivos;
    struct Caso {
        EstadoPuerto estado;
        QStringList avisos;
    };
    const Caso casos[] = {
        {{true, 3, true, 0}, {}},
        {{false, -1, false, 0}, {"LPT1. Error de apertura del puerto -1"}},
        {{true, 3, false, 0}, {"LPT1. Error en ClearCommError"}},
        {{true, 3, true, CE_DNS | CE_OOP}, {"LPT1. Dispositivo no seleccionado", "LPT1. Sin papel"}},
        {{true, 3, true, CE_BREAK | CE_PTO | CE_IOE},
         {"LPT1. Error genérico", "LPT1. Timeout de impresora", "LPT1. Error de entrada/salida"}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(avisos_estado("LPT1", c.estado), c.avisos) << c.avisos.join('|').toStdString();
    // No port chosen: the text does not start with a stray ". " nor shows a handle.
    for (const char *ninguno : {"", "  "})
        EXPECT_EQ(avisos_estado(ninguno, {false, -1, false, 0}),
                  QStringList{"Error de apertura del puerto: no se ha elegido el puerto de la impresora de tickets."});
}

// The ticket printer's check with no port chosen in the settings says so in Spanish.
TEST(PuertoTicket, the_check_without_a_port_chosen_says_so)
{
    settings::remove("OpcionesTPV", "TicketPuerto");
    const RechazoImpresora r = comprueba_impresora_tickets();
    ASSERT_EQ(r.avisos.size(), 1);
    EXPECT_FALSE(r.avisos.first().startsWith('.')) << r.avisos.first().toStdString();
    EXPECT_FALSE(r.avisos.first().contains("-1")) << r.avisos.first().toStdString();
}

TEST(PuertoTicket, a_port_setting_that_names_a_plain_file_is_refused_and_the_file_left_alone)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("datos.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("importante");
    f.close();
    DispositivoTicket d;
    d.puerto = f.fileName();
    QString error;
    EXPECT_FALSE(envia_bytes(d, "x", &error));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("importante"));
}

namespace {

// The texts of a layout's page, with their tops.
std::vector<std::pair<QString, double>> textos(const Composicion &c, size_t pagina = 0)
{
    std::vector<std::pair<QString, double>> r;
    for (const ElementoMaqueta &e : c.maqueta.paginas.at(pagina).elementos)
        if (e.clase == ElementoMaqueta::Texto)
            r.push_back({e.texto, e.y});
    return r;
}

bool contiene(const std::vector<std::pair<QString, double>> &t, const QString &texto)
{
    return std::any_of(t.begin(), t.end(), [&](const auto &p) { return p.first == texto; });
}

} // namespace

TEST_F(Impresion, an_embedded_delivery_note_prints_as_one_summary_row_or_line_by_line)
{
    cabecera("Albaranes de Venta", 1500023, 2, {{"Fecha", QDate(2015, 2, 3)}, {"Cliente", 4}});
    linea("Albaranes de Venta", 1500023, 1, "B1", 3, 5, 0, 21, 0, 0, {{"Descripcion", "Brida"}});
    linea("Facturas de Venta", NumeroFactura, 4, "ALBARA1500023", 0, 0, 0, 0, 0, 0, {{"Descripcion", "Albaran"}});
    linea("Facturas de Venta", NumeroFactura, 5, "ALBARA99", 0, 0, 0, 0, 0, 0);   // a note that does not exist
    FormatoImpresion f = formato_pagina();
    f.alto = 29.7f;
    f.alto_pie = 6;
    guarda_formato(*bd, f);
    Composicion c = compone_documento(10, NumeroFactura);
    auto t = textos(c);
    EXPECT_TRUE(contiene(t, "Albarán nº 15/00023 del 03-02-2015"));
    EXPECT_TRUE(contiene(t, "18,15"));   // the note's total: 15 plus 21 % VAT
    EXPECT_FALSE(contiene(t, "Brida"));
    EXPECT_FALSE(contiene(t, "Continua en la siguiente pagina ...."));

    f.detalle = true;
    guarda_formato(*bd, f);
    c = compone_documento(10, NumeroFactura);
    t = textos(c);
    const double paso = 10 * 28.0 / 567.0;
    auto y = [&](const QString &s) {
        for (const auto &p : t)
            if (p.first == s)
                return p.second;
        return -1.0;
    };
    EXPECT_NEAR(y("Albarán nº 15/00023 del 03-02-2015"), 4 + 3 * paso, 1e-6);   // row 4, after three lines
    EXPECT_NEAR(y("Brida"), 4 + 4 * paso, 1e-6);
    EXPECT_TRUE(contiene(t, "15,00"));
    for (const ElementoMaqueta &e : c.maqueta.paginas.front().elementos)
        if (e.texto.startsWith("Albarán")) {
            EXPECT_TRUE(e.negrita);
        }
}

TEST_F(Impresion, an_assistance_report_prints_its_labour_then_its_materials_under_their_titles)
{
    cabecera("Partes de Asistencia", 300001, 2, {{"Cliente", 4}});
    linea("Partes de Asistencia", 300001, 1, "", 2.5, 30, 10, 21, 0, 0,
          {{"Tipo", "Trabajo"}, {"Descripcion", "Revision"}});
    linea("Partes de Asistencia", 300001, 1, "A1", 1, 4, 0, 21, 0, 0, {{"Tipo", "Material"}, {"Descripcion", "Filtro"}});
    FormatoImpresion f = formato_pagina();
    f.codigo = 12;
    f.fichero = "Partes de Asistencia";
    f.alto = 29.7f;
    f.alto_pie = 6;
    guarda_formato(*bd, f);
    const auto t = textos(compone_documento(12, 300001));
    const double paso = 10 * 28.0 / 567.0;
    std::vector<QString> orden;
    for (const auto &p : t)
        if (p.second >= 4)
            orden.push_back(p.first);
    ASSERT_GE(orden.size(), 6u);
    EXPECT_EQ(orden[0], "TRABAJOS");
    EXPECT_EQ(orden[1], "Revision");
    EXPECT_EQ(orden[2], "2,50");
    EXPECT_EQ(orden[3], "67,50");   // 2,5 hours at 30 less 10 %
    EXPECT_EQ(orden[4], "MATERIALES");
    EXPECT_EQ(orden[5], "Filtro");
    for (const auto &p : t)
        if (p.first == "MATERIALES") {
            EXPECT_NEAR(p.second, 4 + 2 * paso, 1e-6);
        }
}

TEST_F(Impresion, printing_on_the_current_printer_pointed_at_a_file_writes_the_document_there)
{
    guarda_formato(*bd, formato_pagina());
    const QString pdf = carpeta.filePath("impresora.pdf");
    impresora_actual().setOutputFormat(QPrinter::PdfFormat);
    impresora_actual().setOutputFileName(pdf);
    const QPageLayout antes = impresora_actual().pageLayout();
    imprime_documento(10, NumeroFactura);
    EXPECT_EQ(busca(palabras_pdf(pdf), "01/00007").size(), 2u);
    // The printer's own paper is given back after the job.
    EXPECT_TRUE(impresora_actual().pageLayout().pageSize().isEquivalentTo(antes.pageSize()));
    impresora_actual().setOutputFileName(QString());
    // A format that does not exist prints nothing and says nothing.
    mensajes_prueba::limpia();
    imprime_documento(99, NumeroFactura);
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());
}

// A format whose "Fichero" names no type (a letter short, the header table's name, a master
// table) is refused with a sentence that names it, and no file is written.
TEST_F(Impresion, a_format_whose_file_names_no_type_is_refused_and_nothing_is_written)
{
    for (const char *fichero : {"Facturas de Vent", "Cabecera Facturas de Venta", "Clientes", ""}) {
        FormatoImpresion f = formato_pagina();
        f.fichero = QString::fromUtf8(fichero);
        guarda_formato(*bd, f);
        const QString texto = QStringLiteral("El formato 10 no se puede imprimir. «%1» no es un tipo de documento ni "
                                             "una tabla de tesorería.").arg(f.fichero);
        const QString pdf = carpeta.filePath("desconocido.pdf");
        impresora_actual().setOutputFormat(QPrinter::PdfFormat);
        impresora_actual().setOutputFileName(pdf);
        mensajes_prueba::limpia();
        imprime_documento(10, NumeroFactura);
        impresora_actual().setOutputFileName(QString());
        ASSERT_EQ(mensajes_prueba::registro().size(), 1) << fichero;
        EXPECT_EQ(mensajes_prueba::ultima().texto, texto);
        EXPECT_EQ(compone_documento(10, NumeroFactura).fuera, texto);
        EXPECT_FALSE(imprime_documento_pdf(10, NumeroFactura, pdf));
        QString htm;
        EXPECT_FALSE(documento_html(10, NumeroFactura, carpeta.path(), &htm));
        EXPECT_FALSE(QFile::exists(pdf)) << fichero;
        EXPECT_TRUE(htm.isEmpty() || !QFile::exists(htm)) << fichero;
    }
}

TEST_F(Ticket, a_ticket_printer_of_the_systems_list_prints_the_rows_in_their_fonts_without_control_codes)
{
    settings::write("OpcionesTPV", "TicketModelo", "[Windows]. Ticketera en USB001");
    const QString pdf = carpeta.filePath("ticket.pdf");
    impresora_actual().setOutputFormat(QPrinter::PdfFormat);
    impresora_actual().setOutputFileName(pdf);
    imprime_documento(11, NumeroFactura);
    impresora_actual().setOutputFileName(QString());
    EXPECT_TRUE(pty.lee(100).isEmpty());   // nothing goes to a port
    EXPECT_EQ(aperturas, 0);
    const auto p = palabras_pdf(pdf);
    ASSERT_EQ(busca(p, "Vantoresca").size(), 1u);
    ASSERT_EQ(busca(p, "Tornil").size(), 1u);
    ASSERT_EQ(busca(p, "46,20").size(), 1u);
    // One row under the other: the company (large), the number, the lines, then the footer.
    EXPECT_LT(busca(p, "Vantoresca")[0].y, busca(p, "01/00007")[0].y);
    EXPECT_LT(busca(p, "01/00007")[0].y, busca(p, "Tornil")[0].y);
    EXPECT_LT(busca(p, "Tornil")[0].y, busca(p, "46,20")[0].y);
    EXPECT_GT(busca(p, "Vantoresca")[0].y2 - busca(p, "Vantoresca")[0].y, busca(p, "Tornil")[0].y2 - busca(p, "Tornil")[0].y);
}
