// The ticket's logic without a screen: scale barcodes, the barcode table, line pricing with VAT
// (tariff, offer, exempt customer, discount table), the totals with their VAT bases, the change,
// the invoiced-ticket guard, the register entry and the immediate printing rows.
#include "pos/tickets.h"

#include "documents/doc_precios.h"
#include "calculations/campos_calculados.h"
#include "calculations/totales_nucleo.h"

#include "platform/db/transaction.h"
#include "platform/settings/settings.h"
#include "printing/formato.h"
#include "services/busquedas.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "support/empresa_prueba.h"

#include <cmath>
#include <random>

using namespace servicios;
using namespace tpv;

namespace {

// Positions count from 1. In 2300000012507 characters 1 and 2 give the reference "23", characters
// 8 to 12 give "01250", which two decimals turn into 12,50, and character 13 falls outside both
// fields. The scale tests start from these settings and change one or two fields, so a different
// value here moves the figures they expect.
AjustesBascula bascula_por_defecto()
{
    AjustesBascula a;
    a.activa = true;
    a.longitud = 13;
    a.inicio_referencia = 1;
    a.longitud_referencia = 2;
    a.inicio_precio = 8;
    a.longitud_precio = 5;
    a.decimales = 2;
    a.identificadores = {QStringLiteral("23"), QStringLiteral("24")};
    return a;
}

// Takes singles, so an amount whose cents a single can't hold has to be assigned to the line's
// precio afterwards. The article is a fixed "X", which the totals don't look at; tests that price
// by article overwrite it.
documentos::LineaDocumento linea(float cantidad, float precio, float dto, float iva)
{
    documentos::LineaDocumento l;
    l.articulo = QStringLiteral("X");
    l.cantidad = cantidad;
    l.precio = precio;
    l.descuento = dto;
    l.iva = iva;
    return l;
}

// A ticket of those lines with a ticket discount, as the totals read it.
calculos::DocumentoTotales ticket_de(const std::vector<documentos::LineaDocumento> &lineas, float dto = 0)
{
    // Only quantity, price, discount and rate are copied into each line; whatever else a totals
    // line holds keeps its default. Prices go in as typed at the till, VAT included: one line of
    // 121,00 at 21 % has a base of 100,00.
    calculos::DocumentoTotales d;
    d.ticket = true;
    d.moneda = 2;
    d.descuento_pp = dto;
    for (const documentos::LineaDocumento &l : lineas)
        d.lineas.push_back({l.cantidad, l.precio, l.descuento, l.iva});
    return d;
}

// Tests that need the database share these articles, offers and barcodes. Several are set to
// collide on purpose, so changing one row can empty a check of its meaning in a test that never
// names it.
class Tickets : public EmpresaPrueba {
protected:
    void SetUp() override
    {
        EmpresaPrueba::SetUp();
        inserta("Tipos de Impuestos", {{"Codigo", 1}, {"Nombre", "General"}, {"IVA", 21.0f}});
        inserta("Tipos de Impuestos", {{"Codigo", 2}, {"Nombre", "Reducido"}, {"IVA", 10.0f}});
        // Tariffs 1 and 5 differ so that a test can tell which one was read: 10 with 21 % is 12,10
        // and 20 with 21 % is 24,20. Discount table 4 picks the second digit of the "C04" and
        // "C34" columns filled further down.
        articulo("A", "Tornillo largo", {{"Descripcion Corta", "Tornillo"}, {"PVP 1", 10.0f}, {"PVP 5", 20.0f},
                                         {"Tipo Impuesto", 1}, {"Tabla Descuento", 4}, {"Precio Medio Compra", 4.0f}});
        // Tax type 9 is not among the two types inserted above, which is what makes this article
        // fall back to the 16 % rate.
        articulo("SIN", "Sin tipo", {{"PVP 1", 10.0f}, {"Tipo Impuesto", 9}});
        articulo("OF", "En oferta", {{"PVP 1", 10.0f}, {"Tipo Impuesto", 1}, {"Oferta", 7}});
        // The reference equals one of the scale identifiers, so a 13-character code starting with
        // 23 resolves to this article. It also carries offer 7, to show that a price read from the
        // scale is left alone by it.
        articulo("23", "Fruta a granel", {{"PVP 1", 3.0f}, {"Tipo Impuesto", 2}, {"Oferta", 7}});
        articulo("00012", "Pescado", {{"PVP 1", 3.0f}, {"Tipo Impuesto", 2}, {"Articulo Bascula", true}});
        // Three for two: from 3 units on, each unit costs 2/3 of its price. It has no validity
        // dates, so it applies whatever day the tests run.
        inserta("Ofertas", {{"Codigo", 7}, {"Cantidad 1", 3.0f}, {"Cantidad 2", 2.0f}});
        // The UPDATE that follows has no row to change in an empty table, and the discounts
        // expected by the pricing test would then be missing.
        if (bd->scalar("SELECT COUNT(*) FROM \"Tabla Descuentos\"").toInt() == 0)
            inserta("Tabla Descuentos", {});
        // The first digit is the customer's row and the second the article's table: a customer in
        // row 0 gets 5 % on table 4, one in row 3 gets 12 %.
        bd->execute("UPDATE \"Tabla Descuentos\" SET \"C04\" = 5, \"C34\" = 12");
        // The same barcode is listed for two articles, with OF stored first, so that finding A
        // shows the choice goes by reference and not by the order of insertion.
        inserta("Articulos por Codigos de Barras", {{"Articulo", "OF"}, {"Codigo Barras", "8400000000017"}});
        inserta("Articulos por Codigos de Barras", {{"Articulo", "A"}, {"Codigo Barras", "8400000000017"}});
        // A barcode spelt like the reference of another article: reading "A" must give article A
        // and not OF.
        inserta("Articulos por Codigos de Barras", {{"Articulo", "OF"}, {"Codigo Barras", "A"}});
    }
};

} // namespace

TEST(CodigoBascula, EjemploDelPrecioYSusDecimales)
{
    AjustesBascula a = bascula_por_defecto();
    auto b = lee_codigo_bascula(QStringLiteral("2300000012507"), a);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->referencia, QStringLiteral("23"));
    EXPECT_FLOAT_EQ(b->precio, 12.5f);
    // Only the decimals change how the same five characters are read: "01234" is 1,234 with three
    // decimals and 1234 with none. The last character, 7, never enters the price.
    a.decimales = 3;
    a.longitud_precio = 5;
    b = lee_codigo_bascula(QStringLiteral("2300000012347"), a);
    ASSERT_TRUE(b);
    EXPECT_FLOAT_EQ(b->precio, 1.234f);
    a.decimales = 0;
    EXPECT_FLOAT_EQ(lee_codigo_bascula(QStringLiteral("2300000012347"), a)->precio, 1234.0f);
}

TEST(CodigoBascula, LaReferenciaCortadaEnSuPosicionDecide)
{
    AjustesBascula a = bascula_por_defecto();
    // The reference field after the prefix: "00012" is not an identifier and no article is asked.
    a.inicio_referencia = 3;
    // Characters 3 to 7 of 2400012012507 are "00012". The leading 24 is a listed identifier but
    // lies outside the reference field, so it doesn't count.
    a.longitud_referencia = 5;
    EXPECT_FALSE(lee_codigo_bascula(QStringLiteral("2400012012507"), a));
    // An article flagged for the scale makes its codes scale codes by itself.
    const auto flagged = [](const QString &ref) { return ref == QLatin1String("00012"); };
    // The prefix 84 plays no part: the predicate is asked about the reference cut from the code,
    // "00012", and its yes stands in for a listed identifier.
    auto b = lee_codigo_bascula(QStringLiteral("8400012012507"), a, flagged);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->referencia, QStringLiteral("00012"));
    EXPECT_FALSE(lee_codigo_bascula(QStringLiteral("240001201250"), a, flagged));   // not the scale length
    // Reference from position 1, length 3, identifier "2": "243" is not "2".
    a = bascula_por_defecto();
    // The whole cut reference must equal an identifier; starting with one is not enough.
    a.longitud_referencia = 3;
    a.identificadores = {QStringLiteral("2")};
    EXPECT_FALSE(lee_codigo_bascula(QStringLiteral("2434763941771"), a));
    a.activa = false;
    EXPECT_FALSE(lee_codigo_bascula(QStringLiteral("2300000012507"), a));
    a = bascula_por_defecto();
    // A length of zero turns scale reading off even with the scale active; it doesn't mean that
    // any length will do.
    a.longitud = 0;
    EXPECT_FALSE(lee_codigo_bascula(QStringLiteral("2300000012507"), a));
}

TEST_F(Tickets, UnArticuloDeBasculaHaceSusCodigosDeBasculaSalvoUnCodigoListado)
{
    // Default settings; article "25" flagged "Articulo Bascula".
    articulo("25", "Queso al corte", {{"PVP 1", 3.0f}, {"Tipo Impuesto", 2}, {"Articulo Bascula", true}});
    // The identifiers are 23 and 24 only, so the flag on article 25 is the sole reason its code is
    // read as a scale code.
    const AjustesBascula a = bascula_por_defecto();
    CodigoLeido r = lee_codigo(*bd, QStringLiteral("2537312537059"), a);
    EXPECT_EQ(r.referencia, QStringLiteral("25"));
    ASSERT_TRUE(r.precio_bascula);
    EXPECT_FLOAT_EQ(*r.precio_bascula, 537.05f);   // characters 8 to 12, "53705"
    // A code listed as another article's barcode is that article.
    inserta("Articulos por Codigos de Barras", {{"Articulo", "A"}, {"Codigo Barras", "2537312537059"}});
    // Same code and same settings as before: only the barcode row added in between changes the
    // answer, so the listed barcodes are consulted ahead of the scale. No scale price comes back,
    // and the article is then priced from its own tariff.
    r = lee_codigo(*bd, QStringLiteral("2537312537059"), a);
    EXPECT_EQ(r.referencia, QStringLiteral("A"));
    EXPECT_FALSE(r.precio_bascula);
}

TEST_F(Tickets, CodigoLeidoPorReferenciaBarrasYBascula)
{
    const AjustesBascula a = bascula_por_defecto();
    CodigoLeido r = lee_codigo(*bd, QStringLiteral("A"), a);
    EXPECT_TRUE(r.existe);
    EXPECT_EQ(r.referencia, QStringLiteral("A"));   // a reference wins over a listed barcode
    r = lee_codigo(*bd, QStringLiteral("8400000000017"), a);
    EXPECT_EQ(r.referencia, QStringLiteral("A"));   // the lowest of the articles listed
    EXPECT_FALSE(r.precio_bascula);
    r = lee_codigo(*bd, QStringLiteral("2300000012507"), a);
    EXPECT_EQ(r.referencia, QStringLiteral("23"));
    ASSERT_TRUE(r.precio_bascula);
    EXPECT_FLOAT_EQ(*r.precio_bascula, 12.5f);
    // An unknown code comes back unchanged as the reference with existe false, so the caller still
    // has the typed text at hand.
    r = lee_codigo(*bd, QStringLiteral("NADA"), a);
    EXPECT_FALSE(r.existe);
    EXPECT_EQ(r.referencia, QStringLiteral("NADA"));
}

// The customer's prompt-payment discount shows in the ticket's box as it did when the window read
// the field as text itself: figures of two decimals up to 100, every one of three up to 3 (the
// half cents round as before) and a missing customer.
TEST_F(Tickets, DescuentoPPDelClienteComoLoMostrabaLaVentana)
{
    cliente(7, QStringLiteral("Talleres Siete"));
    // The reference reading: the field is looked up, narrowed to a single and only then formatted.
    // Narrowing first matters at half cents, where the single may lie on the other side of the
    // half from the double.
    const auto antes = [&](qint32 codigo) {
        return formatea(QVariant(a_simple(clave_tabla::busca_campo(*bd, QStringLiteral("Clientes"), codigo,
                                                                   QStringLiteral("Descuento PP")))),
                        int(FormatoDescuento));
    };
    std::vector<double> figuras;
    // Steps of 3 give 3.334 figures from 0,00 to 99,99, a third of the two-decimal range, which
    // keeps the number of updates down.
    for (int i = 0; i <= 10000; i += 3)
        figuras.push_back(i / 100.0);
    // Thousandths include the half cents, such as 1,005, where rounding is most delicate. The last
    // figure written is 3,000, and the later check for "3,00" relies on that order.
    for (int i = 0; i <= 3000; ++i)
        figuras.push_back(i / 1000.0);
    int distintos = 0;
    // Groups the 6.335 updates in one transaction; both readings are taken inside it, right after
    // each update.
    db::inTransaction(*bd, [&] {
        for (double f : figuras) {
            bd->execute(QStringLiteral("UPDATE \"Clientes\" SET \"Descuento PP\" = ? WHERE \"Codigo\" = 7"), {f});
            if (descuento_pp_cliente(*bd, 7) != antes(7))
                ++distintos;
        }
    });
    EXPECT_EQ(distintos, 0);
    EXPECT_EQ(descuento_pp_cliente(*bd, 7), QStringLiteral("3,00"));
    EXPECT_EQ(descuento_pp_cliente(*bd, 99), antes(99));
    EXPECT_EQ(descuento_pp_cliente(*bd, 99), QStringLiteral("0,00"));
}

// Offers read as stored (singles, taken whole into doubles) price exactly as when they were read
// as singles: the old reading and steps side by side on realistic figures.
TEST_F(Tickets, OfertaLeidaComoSeGuardaNoCambiaNingunPrecio)
{
    // The order of the steps counts: the offer's amount replaces the price, then the quantity rule
    // applies, then the discount, with each result narrowed to a single. With amount 9,95, three
    // for two and 5 %, three units go 9,95 to 6,6333 to 6,3017, while two units skip the quantity
    // rule and give 9,4525.
    struct Antigua {
        float importe, descuento, cantidad1, cantidad2;
        float aplica(float precio, float q) const
        {
            float p = precio;
            if (importe != 0)
                p = importe;
            if (cantidad1 != 0 && cantidad2 != 0 && q >= cantidad1)
                p = float(cantidad2 * p / cantidad1);
            if (descuento != 0)
                p = float(p - descuento * p / 100.0f);
            return p;
        }
    };
    const float importes[] = {0, 0.5f, 1.99f, 9.95f, 12.1f, 99.99f};
    const float descuentos[] = {0, 5, 12.5f, 33.33f};
    // The pair of zeros is an offer without a quantity rule, since the rule needs both figures
    // other than zero.
    const std::pair<float, float> cantidades[] = {{0, 0}, {3, 2}, {5, 4}, {2, 1.5f}};
    const float precios[] = {1.1f, 9.99f, 12.1f, 100.01f, 0.07f};
    // Chosen around the thresholds 2, 3 and 5 above: below, exactly on and beyond them, because
    // the rule starts at the threshold itself.
    const float unidades[] = {1, 2, 3, 5, 6};
    qint32 codigo = 100;
    int comparados = 0, distintos = 0;
    // Makes the offer work in singles, like the struct above, so that results can be compared
    // exactly instead of within a tolerance.
    const servicios::Precision<float> simple(2);
    for (float importe : importes)
        for (float descuento : descuentos)
            for (auto [c1, c2] : cantidades) {
                // Codes run from 101 to 196, one for each combination, clear of offer 7 from the
                // set-up.
                inserta("Ofertas", {{"Codigo", ++codigo}, {"Importe", importe}, {"Descuento", descuento},
                                    {"Cantidad 1", c1}, {"Cantidad 2", c2}});
                const auto o = documentos::lee_oferta(*bd, codigo);
                ASSERT_TRUE(o);
                const Antigua a{importe, descuento, c1, c2};
                for (float precio : precios)
                    for (float q : unidades) {
                        ++comparados;
                        if (o->aplica(simple, precio, q) != a.aplica(precio, q))
                            ++distintos;
                        // por_cantidad is checked apart from aplica: it must be empty when the
                        // quantity rule doesn't apply, and otherwise work on the price passed in,
                        // ignoring the offer's own amount and discount.
                        const bool por_cantidad = c1 != 0 && c2 != 0 && q >= c1;
                        const std::optional<float> ahora = o->por_cantidad(simple, precio, q);
                        if (ahora.has_value() != por_cantidad || (por_cantidad && *ahora != float(c2 * precio / c1)))
                            ++distintos;
                    }
            }
    // Guards against loops that compare nothing: 96 offers by 5 prices by 5 quantities is 2.400.
    EXPECT_EQ(comparados, 6 * 4 * 4 * 5 * 5);
    EXPECT_EQ(distintos, 0);
}

TEST_F(Tickets, PrecioConIvaTarifaOfertaYTablaDeDescuentos)
{
    const QDate hoy = QDate::currentDate();
    // A quantity of 0 yields a line of one unit, and a default customer is priced with tariff 1,
    // discount row 0 and VAT charged.
    LineaTicket l = precia_linea_ticket(*bd, QStringLiteral("A"), 0, {}, hoy);
    ASSERT_TRUE(l.existe);
    EXPECT_EQ(l.linea.descripcion, QStringLiteral("Tornillo"));
    EXPECT_FLOAT_EQ(l.linea.cantidad, 1.0f);
    EXPECT_FLOAT_EQ(l.linea.precio, 12.1f);
    EXPECT_FLOAT_EQ(l.linea.iva, 21.0f);
    EXPECT_FLOAT_EQ(l.linea.descuento, 5.0f);   // row 0, column 4: "C04"
    EXPECT_FLOAT_EQ(l.linea.coste, 4.0f);
    // The customer's three values are the tariff, the row of the discount table and the VAT
    // regime: tariff 5 gives 20, with 21 % 24,20, and row 3 with table 4 reads "C34".
    l = precia_linea_ticket(*bd, QStringLiteral("A"), 0, {5, 3, QStringLiteral("I")}, hoy);
    EXPECT_FLOAT_EQ(l.linea.precio, 24.2f);
    EXPECT_FLOAT_EQ(l.linea.descuento, 12.0f);
    // No tax type: 16 %; an exempt customer pays no VAT.
    EXPECT_FLOAT_EQ(precia_linea_ticket(*bd, QStringLiteral("SIN"), 0, {}, hoy).linea.precio, 11.6f);
    l = precia_linea_ticket(*bd, QStringLiteral("A"), 0, {1, 0, QStringLiteral("E")}, hoy);
    EXPECT_FLOAT_EQ(l.linea.iva, 0.0f);
    EXPECT_FLOAT_EQ(l.linea.precio, 10.0f);
    // Three for two from three units on.
    EXPECT_FLOAT_EQ(precia_linea_ticket(*bd, QStringLiteral("OF"), 1, {}, hoy).linea.precio, 12.1f);
    // 10 by 2/3 is 6,6667, and VAT on top makes 8,0667, rounded to 8,07. Rounding to 6,67 first
    // would give the same here, so this figure doesn't tell the two orders apart.
    EXPECT_FLOAT_EQ(precia_linea_ticket(*bd, QStringLiteral("OF"), 3, {}, hoy).linea.precio, 8.07f);
    // A scale price is the price, VAT included, whatever the offer.
    l = precia_linea_ticket(*bd, QStringLiteral("23"), 3, {}, hoy, 12.5f);
    EXPECT_FLOAT_EQ(l.linea.precio, 12.5f);
    EXPECT_FLOAT_EQ(l.linea.iva, 10.0f);
}

TEST_F(Tickets, ComprobacionDeCantidadConOfertaYMinimo)
{
    articulo("MIN", "Mínimo", {{"PVP 1", 10.0f}, {"Minimo Vender", 2.0f}, {"Stock", 5.0}, {"Stock Minimo", 3.0f}});
    const QDate hoy = QDate::currentDate();
    // One unit is asked for and the article's minimum of 2 is returned; the stock check then uses
    // the raised quantity.
    ComprobacionTicket c = comprueba_cantidad_ticket(*bd, QStringLiteral("MIN"), 1, 1, 21, hoy);
    EXPECT_FLOAT_EQ(c.cantidad, 2.0f);
    EXPECT_FALSE(c.aviso_stock);                      // 5 - 2 = 3 is not below 3
    // Three units leave 5 - 3 = 2, below the minimum stock of 3.
    EXPECT_TRUE(comprueba_cantidad_ticket(*bd, QStringLiteral("MIN"), 3, 1, 21, hoy).aviso_stock);
    c = comprueba_cantidad_ticket(*bd, QStringLiteral("OF"), 3, 1, 21, hoy);
    ASSERT_TRUE(c.precio);
    EXPECT_FLOAT_EQ(*c.precio, 8.07f);                // 2/3 of 10, then 21 %
    // Below the offer's threshold no price is returned, which leaves the caller to keep the one it
    // has.
    EXPECT_FALSE(comprueba_cantidad_ticket(*bd, QStringLiteral("OF"), 2, 1, 21, hoy).precio);
}

// An article typed again: its minimum sale quantity (1 when none) added to the line, the line's
// own price to two thirds only when the sum is exactly three, nothing of an offer out of date.
TEST_F(Tickets, ArticuloRepetidoSumaSuMinimoYLaOfertaExacta)
{
    const QDate hoy = QDate::currentDate();
    // Both ends are counted from today, so the offer stays expired whenever the test runs. Its
    // message is set so that an expired offer showing its text would be noticed.
    inserta("Ofertas", {{"Codigo", 8}, {"Cantidad 1", 3.0f}, {"Cantidad 2", 2.0f}, {"Validez", true}, {"Desde", hoy.addDays(-9)},
                        {"Hasta", hoy.addDays(-1)}, {"Mensaje Oferta", true}, {"Texto Mensaje", "Pasada"}});
    inserta("Ofertas", {{"Codigo", 9}, {"Cantidad 1", 4.0f}, {"Cantidad 2", 3.0f}, {"Mensaje Oferta", true},
                        {"Texto Mensaje", "Cuatro por tres"}});
    articulo("VIEJA", "Oferta pasada", {{"PVP 1", 10.0f}, {"Oferta", 8}});
    articulo("MIN", "De dos en dos", {{"PVP 1", 10.0f}, {"Minimo Vender", 2.0f}, {"Oferta", 9}});
    struct Caso {
        const char *ref;
        float cantidad, precio;
        float cantidad_nueva, precio_nuevo;
        const char *mensaje;
    };
    // The figures are quantity and price before, then after. OF going from 3 to 4 keeps its price
    // although 4 exceeds the threshold, and MIN goes from 2 to 4 because its minimum is 2: 12,10
    // by 3/4 is 9,075, written 9,08. At 6 units the price stays, yet the message still shows.
    const Caso casos[] = {
        {"OF", 1, 15, 2, 15, ""},    {"OF", 2, 15, 3, 10, ""},       {"OF", 2, 12.1f, 3, 8.07f, ""},
        {"OF", 3, 10, 4, 10, ""},    {"OF", -1, 15, 0, 15, ""},      {"VIEJA", 2, 12.1f, 3, 12.1f, ""},
        {"MIN", 2, 12.1f, 4, 9.08f, "Cuatro por tres"},             {"MIN", 4, 9.08f, 6, 9.08f, "Cuatro por tres"},
        {"NADA", 1, 5, 2, 5, ""},
    };
    for (const Caso &c : casos) {
        // The :: is needed: inside a fixture test, plain linea finds the inherited member that
        // writes a line to the database.
        documentos::LineaDocumento l = ::linea(c.cantidad, c.precio, 0, 21);
        l.articulo = QString::fromLatin1(c.ref);
        const LineaTicket r = acumula_linea_ticket(*bd, l, hoy);
        EXPECT_EQ(r.existe, c.ref != std::string("NADA")) << c.ref << " " << c.cantidad;
        EXPECT_FLOAT_EQ(r.linea.cantidad, c.cantidad_nueva) << c.ref << " " << c.cantidad;
        EXPECT_FLOAT_EQ(r.linea.precio, c.precio_nuevo) << c.ref << " " << c.cantidad;
        EXPECT_EQ(r.mensaje_oferta, QString::fromLatin1(c.mensaje)) << c.ref << " " << c.cantidad;
        EXPECT_EQ(r.linea.articulo, l.articulo);
        // The rate comes from the line itself; VIEJA and MIN are created here without a tax type,
        // and NADA is no article at all.
        EXPECT_FLOAT_EQ(r.linea.iva, 21.0f);
    }
}

// A till line of an article of 131.072 or more with an offer keeps its cents: priced, its quantity
// typed, the article typed again.
TEST_F(Tickets, UnaOfertaDesdeElLimiteGuardaLosCentimos)
{
    // From 131.072 (2 to the 17th) neighbouring singles lie 1/64 apart, about 0,0156, wider than a
    // cent. Amounts are therefore given as doubles and compared as whole cents, where a tolerance
    // would hide a lost one.
    const QDate hoy = QDate::currentDate();
    inserta("Ofertas", {{"Codigo", 20}, {"Descuento", 10.0f}});
    articulo("GD", "Prensa", {{"PVP 1", 250000.01}, {"Tipo Impuesto", 1}, {"Oferta", 20}});
    articulo("GQ", "Torno", {{"PVP 1", 300000.01}, {"Tipo Impuesto", 1}, {"Oferta", 7}});
    // 225.000,009 with 21 %: 272.250,01; its single gave 272.250,02.
    EXPECT_EQ(centimos(precia_linea_ticket(*bd, QStringLiteral("GD"), 0, {}, hoy).linea.precio, 2), 27225001);
    // Three for two: 200.000,0067 with 21 %: 242.000,01; its single gave 242.000,00.
    const ComprobacionTicket c = comprueba_cantidad_ticket(*bd, QStringLiteral("GQ"), 3, 1, 21, hoy);
    ASSERT_TRUE(c.precio);
    EXPECT_EQ(centimos(*c.precio, 2), 24200001);
    // The line's own price with VAT, to two thirds at three units: 200.000,04; single 200.000,05.
    documentos::LineaDocumento l = ::linea(2, 0, 0, 21);
    l.articulo = QStringLiteral("GQ");
    // Assigned directly because linea takes a single, and 300.000,06 would arrive as 300.000,0625.
    l.precio = 300000.06;
    EXPECT_EQ(centimos(acumula_linea_ticket(*bd, l, hoy).linea.precio, 2), 20000004);
}

TEST(TotalesTicket, BasesSacadasDeLosImportesConIva)
{
    // 1 x 100,00 at 21 % with a ticket discount of 10 %.
    TotalesTicket t = calcula_totales_ticket(ticket_de({linea(1, 100, 0, 21)}, 10), {});
    EXPECT_FLOAT_EQ(t.bruto, 100.0f);
    EXPECT_FLOAT_EQ(t.importe_dto, 10.0f);
    EXPECT_FLOAT_EQ(t.neto, 90.0f);
    ASSERT_EQ(t.bases.size(), 1u);
    // 90,00 / 1,21 is 74,3802, rounded to 74,38, and the VAT is what remains of the 90,00. That is
    // what makes base and VAT add up to the total.
    EXPECT_FLOAT_EQ(t.bases[0].base, 74.38f);
    EXPECT_FLOAT_EQ(t.bases[0].iva, 15.62f);
    EXPECT_FLOAT_EQ(t.total, 90.0f);
    // Rates in order of appearance; the empty entry line is a 0 % row of nothing.
    documentos::LineaDocumento vacia;
    // The two lines at 21 % share one row: 24,20 less 12,10 returned leaves 12,10, whose base is
    // 10,00.
    t = calcula_totales_ticket(ticket_de({linea(1, 11, 0, 10), linea(2, 12.1f, 0, 21), linea(-1, 12.1f, 0, 21), vacia}), {});
    ASSERT_EQ(t.bases.size(), 3u);
    EXPECT_FLOAT_EQ(t.bases[0].tipo, 10.0f);
    EXPECT_FLOAT_EQ(t.bases[1].tipo, 21.0f);
    EXPECT_FLOAT_EQ(t.bases[1].base, 10.0f);
    EXPECT_FLOAT_EQ(t.bases[2].base, 0.0f);
    EXPECT_FLOAT_EQ(t.total, 23.1f);
}

// The ticket's total is the totals core's, written as formatea writes it: 3 x 0,35 at 50 % is
// 0,525, and 0,53 as the single the core rounds.
TEST(TotalesTicket, ElTotalEsElDelNucleoComoLoEscribeFormatea)
{
    // The dto is the ticket's discount, on top of those of its lines. In the last case the lines
    // come to 0,525 + 0,99 + 2,30 = 3,815, and 2,5 % off leaves 3,7196, written 3,72.
    struct Case { std::vector<documentos::LineaDocumento> lineas; float dto; const char *total, *base, *iva; };
    const Case cases[] = {
        {{linea(3, 0.35f, 50, 0)}, 0, "0,53", "0,53", "0,00"},
        {{linea(1, 23, 0, 21), linea(1, 46.5f, 0, 21), linea(1, 25, 0, 21)}, 0, "94,50", "78,10", "16,40"},
        {{linea(1, 100, 0, 21)}, 10, "90,00", "74,38", "15,62"},
        {{linea(3, 0.35f, 50, 21), linea(1, 0.99f, 0, 10), linea(2, 1.15f, 0, 0)}, 2.5f, "3,72", "3,54", "0,18"},
    };
    for (const auto &c : cases) {
        const TotalesTicket t = calcula_totales_ticket(ticket_de(c.lineas, c.dto), {});
        EXPECT_EQ(formatea(QVariant(t.total), 5), QString::fromUtf8(c.total)) << c.total;
        EXPECT_EQ(formatea(QVariant(t.base), 2), QString::fromUtf8(c.base)) << c.total;
        EXPECT_EQ(formatea(QVariant(t.iva), 2), QString::fromUtf8(c.iva)) << c.total;
    }
}

// On many random tickets with line and ticket discounts: the TOTAL is the core's total as formatea
// writes it, the rows add up to it, and each row's VAT is its base's within the rounding of its lines.
TEST(TotalesTicket, TicketsAlAzarSumanSuTotal)
{
    std::mt19937 azar(31);
    const float tipos[] = {0, 4, 10, 21};
    // Zero is listed twice, here and in the ticket discounts, to make undiscounted lines and
    // tickets more frequent.
    const float dtos[] = {0, 0, 5, 10, 12.5f, 33, 50};
    const float dtos_ticket[] = {0, 0, 2.5f, 5, 10, 15};
    const calculos::ReglasTotales reglas;
    int distintos = 0;
    for (int n = 0; n < 5000; ++n) {
        std::vector<documentos::LineaDocumento> lineas;
        const int k = 1 + int(azar() % 6);
        // One to four units, about one line in five a return, at prices from 0,05 to 200,04.
        for (int i = 0; i < k; ++i)
            lineas.push_back(linea(float(1 + azar() % 4) * (azar() % 5 == 0 ? -1.0f : 1.0f), float(5 + azar() % 20000) / 100.0f,
                                   dtos[azar() % 7], tipos[azar() % 4]));
        const calculos::DocumentoTotales d = ticket_de(lineas, dtos_ticket[azar() % 6]);
        const TotalesTicket t = calcula_totales_ticket(d, reglas);
        const QString total = formatea(QVariant(calculos::calcula_totales(d, reglas).total), 5);
        distintos += formatea(QVariant(t.total), 5) != total;
        // Goes through the written text, so the sums are checked on the figures a person would add
        // up from the ticket; llround then removes the binary remainder of multiplying by 100.
        const auto centimos = [](float v) { return std::llround(a_doble(formatea(QVariant(v), 2)) * 100); };
        distintos += centimos(t.base) + centimos(t.iva) != centimos(t.total);
        qint64 filas = 0;
        for (const BaseTicket &b : t.bases) {
            filas += centimos(b.base) + centimos(b.iva);
            // The margin is half a cent for each line and each row, plus one cent and a little
            // slack for singles: six lines in three rows allow 0,005 x 9 + 0,011 = 0,056.
            distintos += std::fabs(b.iva - b.base * b.tipo / 100.0f) > 0.005f * float(k + t.bases.size()) + 0.011f;
        }
        distintos += filas != centimos(t.total);
    }
    EXPECT_EQ(distintos, 0);
}

TEST(TotalesTicket, Cambio)
{
    EXPECT_EQ(texto_cambio(10, 9, false), QStringLiteral("0"));
    // An exact payment goes through the formatter, unlike the fixed "0" given for a short one or
    // for a ticket on account.
    EXPECT_EQ(texto_cambio(10, 10, false), formatea(QVariant(0.0), 5));
    EXPECT_EQ(texto_cambio(12.1f, 20, false), formatea(QVariant(7.9), 5));
    EXPECT_EQ(texto_cambio(12.1f, 20, true), QStringLiteral("0"));
}

// The ticket listing's "Beneficio" (its base less its cost, here none) is the till's base, on the
// ticket of 114.321,06 + 13.155,95 at 0 % and on many large ones with line and ticket discounts.
TEST_F(Tickets, ElListadoTomaLaBaseDeLaCaja)
{
    const QString TV = QStringLiteral("Tickets de Venta");
    std::mt19937 azar(92);
    const float tipos[] = {0, 4, 10, 21};
    const float dtos[] = {0, 0, 3, 12.5f};
    const float dtos_ticket[] = {0, 0, 2.5f, 10};
    // The first ticket must stay first: its listing text is checked literally at index 0, so that
    // both calculations drifting together would still be caught there.
    std::vector<std::pair<std::vector<documentos::LineaDocumento>, float>> tickets{
        {{::linea(1, 114321.06f, 0, 0), ::linea(1, 13155.95f, 0, 0)}, 0}};
    while (tickets.size() < 600) {
        std::vector<documentos::LineaDocumento> lineas;
        for (int i = 0, k = 1 + int(azar() % 5); i < k; ++i)
            lineas.push_back(::linea(float(1 + azar() % 3), float(azar() % 30000000) / 100.0f, dtos[azar() % 4],
                                   tipos[azar() % 4]));
        tickets.push_back({lineas, dtos_ticket[azar() % 4]});
    }
    {
        db::Transaction tx(*bd);
        for (size_t n = 0; n < tickets.size(); ++n) {
            // Numbers are the index plus one; the comparison loop rebuilds them in the same way to
            // pair each stored ticket with its lines in memory.
            const qint32 numero = qint32(n + 1);
            cabecera(TV, numero, 2, {{"Descuento PP", tickets[n].second}});
            qint32 j = 0;
            // Here linea is the fixture's member, which stores the line; the same values later go
            // through ticket_de, so both sides start from equal figures.
            for (const documentos::LineaDocumento &l : tickets[n].first)
                linea(TV, numero, ++j, QStringLiteral("X"), l.cantidad, l.precio, l.descuento, l.iva);
        }
        // Committed before the listing is calculated, because calcula_campo gets just a table, a
        // number and a field name and has to find the stored ticket by itself.
        tx.commit();
    }
    int distintos = 0;
    for (size_t n = 0; n < tickets.size(); ++n) {
        const TotalesTicket caja = calcula_totales_ticket(ticket_de(tickets[n].first, tickets[n].second), {});
        const QString listado =
            calculos::calcula_campo(QStringLiteral("Cabecera Tickets de Venta"), qint32(n + 1), QStringLiteral("Beneficio"));
        distintos += listado != formatea(QVariant(caja.base), 2);
        if (n == 0) {
            EXPECT_EQ(listado.toStdString(), "127.477,01");
        }
    }
    EXPECT_EQ(distintos, 0);
}

TEST_F(Tickets, TicketIncluidoEnUnaFactura)
{
    EXPECT_TRUE(ticket_en_factura(*bd, 2600001).isEmpty());
    // The date is deliberately one where day and month differ, so that swapping them in the
    // message would show.
    cabecera(QStringLiteral("Facturas de Venta"), 2600007, 2, {{"Fecha", QDate(2026, 3, 4)}});
    inserta("Tickets en Facturas de Venta", {{"Numero Factura", 2600007}, {"Numero Ticket", 2600001}});
    EXPECT_EQ(ticket_en_factura(*bd, 2600001),
              QStringLiteral("Este ticket está incluído en la factura de venta nº 2600007\ncorrespondiente a un cierre de caja "
                             "del día 04-03-2026.\nPara poder eliminar este ticket ha de eliminar primero dicha factura."));
}

TEST_F(Tickets, EntradaDeCajaPropuestaYGuardada)
{
    // The register used last is remembered in the settings and takes precedence over the register
    // table, so a leftover value would spoil the first proposals. It is removed again at the end
    // for the same reason.
    settings::remove(QStringLiteral("Tickets"), QStringLiteral("UltimaCaja"));
    EXPECT_EQ(caja_propuesta(*bd), QString());
    maestro(QStringLiteral("Cajas"), 1, QStringLiteral("Uno"));
    maestro(QStringLiteral("Cajas"), 5, QStringLiteral("Cinco"));
    // With nothing remembered, the proposal comes from the registers on file: 5 rather than 1.
    EXPECT_EQ(caja_propuesta(*bd), QStringLiteral("5"));
    guarda_entrada_caja(*bd, QStringLiteral("1"), 150.5f);
    // The register just saved now wins over 5, and its opening balance is written to its row as
    // well.
    EXPECT_EQ(caja_propuesta(*bd), QStringLiteral("1"));
    EXPECT_FLOAT_EQ(bd->scalar("SELECT \"Saldo Inicial\" FROM \"Cajas\" WHERE \"Codigo\" = 1").toDouble(), 150.5f);
    guarda_entrada_caja(*bd, QStringLiteral("9"), 3);   // no such register: the code is kept, no balance
    EXPECT_EQ(caja_propuesta(*bd), QStringLiteral("9"));
    settings::remove(QStringLiteral("Tickets"), QStringLiteral("UltimaCaja"));
}

TEST_F(Tickets, FilasDeLaImpresionInmediata)
{
    impresion::FormatoImpresion f;
    f.codigo = 3;
    f.descripcion = QStringLiteral("Ticket");
    f.fichero = QStringLiteral("Tickets de Venta");
    f.ticket = true;
    // Horizontal is a character column and vertical a text row, both counted from 1. With right
    // alignment the column is where the text ends.
    auto item = [](qint32 n, const char *campo, float h, float v, const char *al = "Izquierda", const char *texto = "") {
        impresion::ElementoFormato e;
        e.linea = n;
        e.campo = QString::fromUtf8(campo);
        e.texto = QString::fromUtf8(texto);
        e.horizontal = h;
        e.vertical = v;
        e.alineacion = QString::fromUtf8(al);
        e.fuente = QStringLiteral("Courier New");
        e.tamano = 8;
        return e;
    };
    f.cabecera = {item(1, "Texto Fijo", 1, 1, "Izquierda", "TALLER"), item(2, "Numero", 15, 1), item(3, "Nombre Empleado", 1, 3)};
    f.detalle_items = {item(1, "Cantidad", 5, 1, "Derecha"), item(2, "Descripcion", 7, 1), item(3, "Importe", 32, 1, "Derecha")};
    // Must be stored first: the row functions receive only the format's code and load the layout
    // from the database.
    impresion::guarda_formato(*bd, f);
    maestro(QStringLiteral("Empleados"), 4, QStringLiteral("Ana"));
    const auto filas = filas_cabecera_ticket(*bd, 3, QStringLiteral("00012"), 0, 4);
    ASSERT_EQ(filas.size(), 3u);
    // TALLER fills columns 1 to 6 and the number starts at 15, hence eight spaces. No item sits on
    // row 2, yet it comes out as an empty row, so the employee's name keeps its place on row 3.
    EXPECT_EQ(filas[0].texto, QStringLiteral("TALLER") + QString(8, QLatin1Char(' ')) + QStringLiteral("00012"));
    EXPECT_EQ(filas[1].texto, QString());
    EXPECT_EQ(filas[2].texto, QStringLiteral("Ana"));
    const auto l = filas_linea_ticket(*bd, 3, QStringLiteral("A"), QStringLiteral("Tornillo"), QStringLiteral("2,00"),
                                      QStringLiteral("12,10"), QStringLiteral("0,00"), QStringLiteral("24,20"));
    ASSERT_EQ(l.size(), 1u);
    // "2,00" ends at column 5, the description runs from 7 to 14 and "24,20" ends at 32, so it
    // starts at 28 and thirteen spaces fill the gap. The price and discount passed in don't appear
    // because the layout has no items for them.
    EXPECT_EQ(l[0].texto, QStringLiteral(" 2,00 Tornillo") + QString(13, QLatin1Char(' ')) + QStringLiteral("24,20"));
    // A format code that isn't stored gives no rows at all, not a blank one.
    EXPECT_TRUE(filas_linea_ticket(*bd, 99, {}, {}, {}, {}, {}, {}).empty());
}
