// One writer for every document: purchase documents saved by the document model with their stock
// and purchase prices, purchase invoices that include purchase delivery notes, generated documents
// saved as the model saves them, and the one schedule writer of collections and payments.
#include "documents/doc_albaranes.h"
#include "documents/doc_cobros.h"
#include "documents/doc_modelo.h"
#include "documents/generacion.h"
#include "empresa_prueba.h"
#include "platform/db/records.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <random>

using namespace documentos;
using namespace servicios;

namespace {

const QString AC = QStringLiteral("Albaranes de Compra");
const QString FC = QStringLiteral("Facturas de Compra");

class UnEscritor : public EmpresaPrueba {
protected:
    void SetUp() override
    {
        EmpresaPrueba::SetUp();
        G.CajaPagos = 4;
        G.EstadoRecibos = QStringLiteral("Pendiente");
        articulo("A1", "Tornillo", {{"Stock", 10.0}, {"Beneficio PVP 2", 50.0f}});
        articulo("K1", "Kit", {{"Stock", 5.0}, {"Compuesto", true}});
        articulo("C1", "Pieza", {{"Stock", 20.0}});
        inserta("Articulos Compuestos", {{"Articulo", "K1"}, {"Linea", 1}, {"Referencia", "C1"}, {"Cantidad", 2.0f}});
        inserta("Proveedores", {{"Codigo", 2}, {"Razon Social", "Proveedor Dos"}, {"Dia Pago 1", 15}, {"Banco", "Banco Norte"},
                                {"IBAN", "ES99"}});
        forma_pago(1, "Dos plazos", {{30, 50}, {60, 50}});
    }

    double stock(const QString &ref)
    {
        return bd->scalar("SELECT \"Stock\" FROM \"Articulos\" WHERE \"Referencia\" = ?", {ref}).toDouble();
    }
    float medio(const QString &ref)
    {
        return float(bd->scalar("SELECT \"Precio Medio Compra\" FROM \"Articulos\" WHERE \"Referencia\" = ?", {ref}).toDouble());
    }
    // A new note of supplier 2 with these lines, saved.
    void guarda_nuevo(Documento &d, const std::vector<LineaDocumento> &lineas)
    {
        d.nuevo_documento(*bd, 26);
        d.pon_valor("Proveedor", 2);
        d.pon_valor("Fecha", QDate(2026, 3, 10));
        d.pon_lineas(lineas);
        ASSERT_FALSE(d.guarda(*bd));
    }
    LineaDocumento linea_de(const QString &art, float q, float p)
    {
        LineaDocumento l;
        l.articulo = art;
        l.cantidad = q;
        l.precio = p;
        return l;
    }
};

TEST_F(UnEscritor, APurchaseDeliveryNoteTakesGoodsInByDifferenceAndSetsTheLastPurchasePrice)
{
    G.ActualizarPVP = true;
    Documento d(tipo_documento(AC));
    d.nuevo_documento(*bd, 24);
    d.pon_valor("Proveedor", 2);
    d.pon_valor("Fecha", QDate(2026, 3, 10));
    d.pon_lineas({linea_de("A1", 3, 7), linea_de("K1", 1, 20)});
    ASSERT_FALSE(d.guarda(*bd));
    EXPECT_DOUBLE_EQ(stock("A1"), 13);
    EXPECT_DOUBLE_EQ(stock("K1"), 6);
    EXPECT_DOUBLE_EQ(stock("C1"), 22);
    EXPECT_FLOAT_EQ(bd->scalar("SELECT \"Ultimo Precio Compra\" FROM \"Articulos\" WHERE \"Referencia\" = 'A1'").toDouble(), 7);
    EXPECT_FLOAT_EQ(bd->scalar("SELECT \"PVP 2\" FROM \"Articulos\" WHERE \"Referencia\" = 'A1'").toDouble(), 10.5f);

    d.pon_linea(0, linea_de("A1", 1, 8));
    ASSERT_FALSE(d.guarda(*bd));
    EXPECT_DOUBLE_EQ(stock("A1"), 11);
    EXPECT_FLOAT_EQ(bd->scalar("SELECT \"Ultimo Precio Compra\" FROM \"Articulos\" WHERE \"Referencia\" = 'A1'").toDouble(), 8);
    d.elimina(*bd);
    EXPECT_DOUBLE_EQ(stock("A1"), 10);
    EXPECT_DOUBLE_EQ(stock("C1"), 20);
}

TEST_F(UnEscritor, APurchaseInvoiceIncludesPurchaseDeliveryNotesAsASalesInvoiceDoes)
{
    cabecera(AC, 2400003, 2, {{"Proveedor", 2}, {"Forma de Pago", 1}, {"Fecha", QDate(2026, 3, 1)}});
    linea(AC, 2400003, 1, "A1", 2, 10, 0, 21);
    PeticionGeneracion p;
    p.tipo_origen = &tipo_documento(AC);
    p.numero_origen = 2400003;
    p.tipo_destino = &tipo_documento(FC);
    p.serie_destino = "24";
    p.fecha = QDate(2026, 3, 10);
    const ResultadoGeneracion r = genera_documento(*bd, p);
    ASSERT_TRUE(r.ok) << r.mensaje.toStdString();

    // The invoice unfolds the note's rows and totals it; the note is marked as registered.
    Documento f(tipo_documento(FC));
    ASSERT_TRUE(f.carga(*bd, r.numero));
    ASSERT_EQ(f.cuenta_lineas(), 2);
    EXPECT_EQ(f.linea(0).fila_albaran, FilaTituloAlbaran);
    EXPECT_EQ(f.linea(0).descripcion, "Albarán nº 24/00003 del 01-03-2026");
    EXPECT_EQ(f.linea(1).articulo, "A1");
    EXPECT_TRUE(albaran_incluido(*bd, tipo_documento(AC), 2400003));
    EXPECT_TRUE(db::readRecord(*bd, "Cabecera " + AC, {{"Numero", 2400003}}).value("Facturado").toBool());

    // Its payments: the supplier's payment day and bank, the register of payments.
    const std::vector<Recibo> pagos = f.cobros();
    ASSERT_EQ(pagos.size(), 2u);
    EXPECT_FLOAT_EQ(pagos[0].importe, 12.1f);
    EXPECT_EQ(pagos[0].vencimiento, QDate(2026, 4, 15));
    EXPECT_EQ(pagos[1].vencimiento, QDate(2026, 5, 15));
    EXPECT_EQ(pagos[0].banco, "Banco Norte");
    EXPECT_EQ(pagos[0].iban, "ES99");

    // A second invoice of the same note is refused with the purchase wording, and nothing changes.
    const QStringList antes = volcado();
    Documento otra(tipo_documento(FC));
    otra.nuevo_documento(*bd, 24);
    otra.pon_valor("Proveedor", 2);
    otra.pon_lineas({linea_de("ALBARA2400003", 0, 0)});
    const Rechazo rechazo = otra.guarda(*bd);
    EXPECT_TRUE(rechazo);
    EXPECT_TRUE(rechazo.mensaje.startsWith("Imposible registrar un albarán de compra ya registrado.")) << rechazo.mensaje.toStdString();
    EXPECT_EQ(volcado(), antes);
}

TEST_F(UnEscritor, DuplicatingAnInvoiceOfDeliveryNotesIsRefusedWhileTheNoteStaysInItsInvoice)
{
    cabecera("Albaranes de Venta", 2400005, 2, {{"Cliente", 1}, {"Fecha", QDate(2026, 3, 1)}});
    cliente(1, "Cliente Uno");
    linea("Albaranes de Venta", 2400005, 1, "A1", 1, 10);
    PeticionGeneracion p;
    p.tipo_origen = &tipo_documento("Albaranes de Venta");
    p.numero_origen = 2400005;
    p.tipo_destino = &tipo_documento("Facturas de Venta");
    p.serie_destino = "24";
    ResultadoGeneracion r = genera_documento(*bd, p);
    ASSERT_TRUE(r.ok) << r.mensaje.toStdString();
    const QStringList antes = volcado();
    p.tipo_origen = &tipo_documento("Facturas de Venta");
    p.numero_origen = r.numero;
    r = genera_documento(*bd, p);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensaje, "Imposible facturar un albarán ya facturado.\nAlbarán nº 2400005");
    EXPECT_EQ(volcado(), antes);
}

TEST_F(UnEscritor, InstalmentsAreRoundedAsTheAmountIsShown)
{
    // 4.492,985 in one instalment is 4.492,99, as formatea shows it.
    forma_pago(5, "Contado", {{0, 100}});
    const std::vector<Recibo> uno = calcula_cobros(*bd, tipo_documento("Facturas de Venta"), 5, QDate(2026, 3, 10), 0, 4492.985f);
    ASSERT_EQ(uno.size(), 1u);
    EXPECT_EQ(formatea(uno[0].importe, 2), "4.492,99");
    EXPECT_FLOAT_EQ(uno[0].importe, 4492.99f);
    // Any amount rounds as its text.
    std::mt19937 azar(7);
    std::uniform_int_distribution<int> milesimas(-10000000, 10000000);
    for (int i = 0; i < 5000; ++i) {
        const float v = float(milesimas(azar)) / 1000.0f;
        ASSERT_EQ(importe_cobro(v), a_simple(formatea(v, 2))) << v;
    }
}

TEST_F(UnEscritor, InstalmentsAddUpToTheTotalToTheCent)
{
    // 103.801,91 in thirds: the last one is what the others leave, 34.607,55 (the single-precision
    // rest gave 34.607,54, a cent short).
    forma_pago(3, "Tercios", {{30, 33.33}, {60, 33.33}, {90, 33.34}});
    const TipoDocumento t = tipo_documento("Facturas de Venta");
    const std::vector<Recibo> r = calcula_cobros(*bd, t, 3, QDate(2026, 3, 10), 0, 103801.91f);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(formatea(r[0].importe, 2), "34.597,18");
    EXPECT_EQ(formatea(r[1].importe, 2), "34.597,18");
    EXPECT_EQ(formatea(r[2].importe, 2), "34.607,55");
    EXPECT_EQ(suma_cobros(r), 103801.91);
    // Any total up to 100.000 in any number of equal or uneven shares: the shown rows add up to it.
    forma_pago(4, "Cuatro", {{0, 12.5}, {30, 40}, {60, 17.77}, {90, 29.73}});
    forma_pago(6, "Seis", {{0, 16.67}, {30, 16.67}, {60, 16.67}, {90, 16.67}, {120, 16.67}, {150, 16.65}});
    std::mt19937 azar(56);
    std::uniform_int_distribution<int> centimos_total(1, 10000000);
    int mal = 0;
    for (int i = 0; i < 3000; ++i) {
        const double total = double(centimos_total(azar)) / 100.0;
        double suma = 0;
        for (const Recibo &c : calcula_cobros(*bd, t, i % 2 ? 4 : 6, QDate(2026, 3, 10), 0, float(total)))
            suma += a_doble(formatea(c.importe, 2));
        mal += formatea(suma, 2) != formatea(total, 2);
    }
    EXPECT_EQ(mal, 0);
}

} // namespace

namespace {

TEST_F(UnEscritor, EveryTypeOfTheCatalogueNamesTablesAndFieldsOfTheCompanyFile)
{
    ASSERT_EQ(schema::tipos_documento().size(), 12u);
    for (const TipoDocumento &t : schema::tipos_documento()) {
        SCOPED_TRACE(t.nombre.toStdString());
        EXPECT_TRUE(bd->hasField(t.tabla_cabecera(), t.campo_tercero));
        EXPECT_TRUE(bd->hasField(t.tabla_lineas(), "Articulo"));
        EXPECT_EQ(bd->hasField(t.tabla_lineas(), "Tipo"), !t.tipo_lineas.isEmpty());
        EXPECT_EQ(bd->hasField(t.tabla_lineas(), "Maquina"), t.lineas_con_maquina);
        EXPECT_TRUE(bd->hasField(t.tabla_tercero, "Dia Pago 1"));
        if (!t.tabla_cobros.isEmpty()) {
            EXPECT_TRUE(bd->hasField(t.tabla_cobros, t.clave_cobros));
            EXPECT_TRUE(bd->hasField(t.tabla_cobros, t.campo_tercero));
        }
        EXPECT_EQ(t.tipo_incluido() != nullptr, t.con_albaranes);
        if (t.con_albaranes) {
            EXPECT_EQ(t.tipo_incluido()->compra, t.compra);
            EXPECT_TRUE(tipos_que_incluyen(t.tipo_incluido()->nombre).contains(t.nombre));
        } else {
            try {
                (void)tipo_incluido(t);
                ADD_FAILURE() << t.nombre.toStdString();
            } catch (const db::Error &e) {
                EXPECT_EQ(e.text(), QStringLiteral("Los %1 no incluyen albaranes.").arg(t.nombre));
            }
        }
        for (schema::Tipo d : t.destinos)
            EXPECT_EQ(schema::tipo_documento(d).compra, t.compra);
        EXPECT_TRUE(schema::tipos_de_ventana(t.ventana).contains(t.nombre));
    }
}

TEST_F(UnEscritor, ARegisteredPurchaseDeliveryNoteIsLockedWithThePurchaseWording)
{
    cabecera(AC, 2400004, 2, {{"Proveedor", 2}, {"Facturado", true}});
    linea(AC, 2400004, 1, "A1", 1, 5);
    Documento d(tipo_documento(AC));
    ASSERT_TRUE(d.carga(*bd, 2400004));
    EXPECT_EQ(d.comprueba_guardar().mensaje, "Imposible modificar un albarán de compra ya registrado.");
    EXPECT_EQ(d.comprueba_eliminar().mensaje, "Imposible eliminar un albarán de compra ya registrado.");
    // Registered as an invoice, or, with the second series on, as a purchase note.
    EXPECT_EQ(documentos::destinos_conversion(AC, false), QStringList{FC});
    EXPECT_EQ(documentos::destinos_conversion(AC, true), (QStringList{FC, "Notas de Compra"}));
    EXPECT_EQ(documentos::destinos_conversion("Albaranes de Venta", false), QStringList{"Facturas de Venta"});
}

} // namespace

namespace {

TEST_F(UnEscritor, APurchaseNoteTakesGoodsInAndSchedulesItsPaymentsApartWhileItsDuplicateIsAPlainCopy)
{
    Documento d(tipo_documento("Notas de Compra"));
    d.nuevo_documento(*bd, 24);
    d.pon_valor("Proveedor", 2);
    d.pon_valor("Forma de Pago", 1);
    d.pon_valor("Fecha", QDate(2026, 3, 10));
    d.pon_lineas({linea_de("A1", 2, 10)});
    ASSERT_FALSE(d.guarda(*bd));
    EXPECT_DOUBLE_EQ(stock("A1"), 12);
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Pagos de Notas de Compra\" WHERE \"Factura\" = ?", {d.numero()}).toInt(), 2);
    EXPECT_EQ(bd->scalar("SELECT \"Descripcion\" FROM \"Pagos de Notas de Compra\" ORDER BY 1 LIMIT 1").toString(),
              "Pago Nota nº 2400001 del 10-03-2026");

    PeticionGeneracion p;
    p.tipo_origen = p.tipo_destino = &tipo_documento("Notas de Compra");
    p.numero_origen = d.numero();
    p.serie_destino = "24";
    ASSERT_TRUE(genera_documento(*bd, p).ok);
    EXPECT_DOUBLE_EQ(stock("A1"), 12);
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Pagos de Notas de Compra\"").toInt(), 2);

    // A purchase delivery note becomes a purchase note that includes it, as on the sales side;
    // its goods came in with the note.
    cabecera(AC, 2400006, 2, {{"Proveedor", 2}, {"Fecha", QDate(2026, 3, 1)}});
    linea(AC, 2400006, 1, "A1", 2, 10);
    p.tipo_origen = &tipo_documento(AC);
    p.numero_origen = 2400006;
    const ResultadoGeneracion r = genera_documento(*bd, p);
    ASSERT_TRUE(r.ok) << r.mensaje.toStdString();
    EXPECT_EQ(bd->scalar("SELECT \"Articulo\" FROM \"Lineas Notas de Compra\" WHERE \"Numero\" = ?", {r.numero}).toString(),
              "ALBARA2400006");
    EXPECT_TRUE(albaran_incluido(*bd, tipo_documento(AC), 2400006));
    EXPECT_DOUBLE_EQ(stock("A1"), 12);
}

} // namespace

namespace {

// One sales invoice saved through each named form that writes invoices: the header and lines as
// its window writes them; the stock and the schedule as each form says.
TEST_F(UnEscritor, EachNamedFormWritesTheSalesInvoiceItsWindowWritesWithItsOwnStockAndSchedule)
{
    const QString FV = QStringLiteral("Facturas de Venta");
    cliente(1, "Cliente Uno");
    bd->execute("UPDATE \"Clientes\" SET \"Forma de Pago\" = 1 WHERE \"Codigo\" = 1");
    G.CajaRecibos = 2;
    auto filas = [&](const QString &tabla) {
        QStringList r;
        db::Query q(bd, QStringLiteral("SELECT * FROM %1").arg(db::quoted(tabla)));
        while (q.next())
            for (int c = 0; c < q.columnCount(); ++c)
                r << q.columnName(c) + '=' + q.value(c).toString();
        return r;
    };
    struct Caso {
        const char *nombre;
        FormaGuardado forma;
        double stock;
        QStringList recibos;   // amount, state, register and description of each
    };
    const QString de = QStringLiteral(" Cobro Factura nº 2600001 del 10-03-2026");
    const Caso casos[] = {
        {"ventana", FormaGuardado::ventana(), 7.65, {"23.5 Pendiente 2" + de, "23.5 Pendiente 2" + de}},
        {"facturacion", FormaGuardado::facturacion(), 7.65, {"23.5 Pendiente 2" + de, "23.5 Pendiente 2" + de}},
        {"por_articulo", FormaGuardado::por_articulo(), 10, {"23.5 Pendiente 2" + de, "23.5 Pendiente 2" + de}},
        // A till's: what it was handed, paid, and the rest pending, on its register.
        {"factura_caja", FormaGuardado::factura_caja({.entregado = 20, .hasta_total = true, .caja = 4, .descripcion = {}}), 10,
         {"20 Pagado 4" + de, "27 Pendiente 4" + de}},
    };
    QStringList de_la_ventana;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        bd->execute("UPDATE \"Articulos\" SET \"Stock\" = 10 WHERE \"Referencia\" = 'A1'");
        Documento d(tipo_documento(FV));
        d.nuevo_documento(2600001);
        d.pon_valor("Cliente", 1);
        d.pon_valor("Forma de Pago", 1);
        d.pon_valor("Fecha", QDate(2026, 3, 10));
        d.pon_lineas({linea_de("A1", 2.345f, 20), LineaDocumento()});
        d.pon_forma_guardado(c.forma);
        ASSERT_FALSE(d.guarda(*bd));
        const QStringList escritas = filas("Cabecera " + FV) + filas("Lineas " + FV);
        if (de_la_ventana.isEmpty())
            de_la_ventana = escritas;
        EXPECT_EQ(escritas, de_la_ventana);
        EXPECT_NEAR(stock("A1"), c.stock, 1e-9);   // 2,345 moves 2,35, and totals 47,00
        QStringList recibos;
        db::Query q(bd, "SELECT \"Importe\", \"Estado\", \"Caja\", \"Descripcion\" FROM \"Recibos de Clientes\" "
                        "WHERE \"Factura\" = 2600001 ORDER BY \"Orden\"");
        while (q.next())
            recibos << QStringLiteral("%1 %2 %3 %4").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                        q.value(3).toString());
        EXPECT_EQ(recibos, c.recibos);
        for (const QString &tabla : {"Cabecera " + FV, "Lineas " + FV, QStringLiteral("Recibos de Clientes")})
            bd->execute(QStringLiteral("DELETE FROM %1").arg(db::quoted(tabla)));
    }
}

// Every path that writes a document stores each line's quantity as it is shown (rounded to the
// quantity decimals) and moves the stock by that quantity.
TEST_F(UnEscritor, EveryPathStoresTheQuantityAsShownAndMovesTheStockByIt)
{
    cliente(1, "Cliente Uno");
    const QString AV = QStringLiteral("Albaranes de Venta"), FV = QStringLiteral("Facturas de Venta"),
                  TV = QStringLiteral("Tickets de Venta"), PA = QStringLiteral("Partes de Asistencia");
    struct Caso {
        const char *camino;
        QString tipo;
        FormaGuardado forma;
        int decimales;
        float tecleada, guardada;
        double movido;
    };
    const Caso casos[] = {
        {"purchase window", AC, FormaGuardado::ventana(), 2, 2.345f, 2.35f, 2.35},
        {"purchase window, whole quantities", AC, FormaGuardado::ventana(), 0, 2.3456f, 2, 2},
        {"purchase invoice window", FC, FormaGuardado::ventana(), 2, -1.005f, -1.01f, -1.01},
        {"sales window", AV, FormaGuardado::ventana(), 2, 2.345f, 2.35f, -2.35},
        {"till", TV, FormaGuardado::ventana(), 0, 2.5f, 3, -3},
        {"generation", AC, FormaGuardado::generacion(tipo_documento(AC)), 0, 2.3456f, 2, 2},
        {"generated report", PA, FormaGuardado::generacion(tipo_documento(PA)), 0, 2.3456f, 2, -2},
        {"receiving an order", AC, FormaGuardado::pedido("F.Compra"), 2, 2.345f, 2.35f, 2.35},
        {"serving an order", AV, FormaGuardado::pedido({}), 1, 2.345f, 2.3f, -2.3},
        {"invoicing run", FV, FormaGuardado::facturacion(), 2, 2.345f, 2.35f, -2.35},
        {"invoicing by article", FV, FormaGuardado::por_articulo(), 0, 2.3456f, 2, 0},
        {"till's invoice", FV, FormaGuardado::factura_caja({.entregado = 1, .hasta_total = true, .caja = 4, .descripcion = {}}),
         2, 2.345f, 2.35f, 0},
        {"reversing ticket", TV, FormaGuardado::anulacion_ticket(), 2, -2.345f, -2.35f, 0},
    };
    const int decimales = G.DecimalesCantidades;
    qint32 numero = 2600001;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.camino);
        G.DecimalesCantidades = c.decimales;
        bd->execute("UPDATE \"Articulos\" SET \"Stock\" = 10 WHERE \"Referencia\" = 'A1'");
        const TipoDocumento tipo = tipo_documento(c.tipo);
        Documento d(tipo);
        d.nuevo_documento(++numero);
        if (!tipo.campo_tercero.isEmpty())
            d.pon_valor(tipo.campo_tercero, tipo.compra ? 2 : 1);
        d.pon_valor("Fecha", QDate(2026, 3, 10));
        d.pon_lineas({linea_de("A1", c.tecleada, 20)});
        d.pon_forma_guardado(c.forma);
        ASSERT_FALSE(d.guarda(*bd));
        EXPECT_EQ(bd->scalar(QStringLiteral("SELECT \"Cantidad\" FROM %1 WHERE \"Numero\" = ?").arg(db::quoted(tipo.tabla_lineas())),
                             {numero})
                      .toFloat(),
                  c.guardada);
        EXPECT_NEAR(stock("A1") - 10, c.movido, 1e-9);
        // Read and saved again unchanged, it moves nothing more.
        Documento otra(tipo);
        ASSERT_TRUE(otra.carga(*bd, numero));
        otra.pon_valor("Observaciones", QStringLiteral("Revisado"));
        ASSERT_FALSE(otra.guarda(*bd));
        EXPECT_NEAR(stock("A1") - 10, c.movido, 1e-9);
    }
    G.DecimalesCantidades = decimales;
}

// A delivery note whose article stands on two lines, deleted or saved again with other lines:
// the stored lines are taken back the last first, each at the stock as it stood after it,
// ((S after) x P - value) / (S before), and the new lines enter as a first save enters them:
// the cost a user gets by removing the lines one by one.
TEST_F(UnEscritor, ADeletedOrChangedNoteTakesItsLinesBackLastFirst)
{
    struct Caso {
        const char *caso;
        float stock0, medio0;
        std::vector<LineaDocumento> antes, despues;   // despues none: the note is deleted
        float medio;
        double stock;
    };
    // R1: stock 10 at 4; 10 at 5 gives 4,5 (S 20), 10 at 7 gives (20 x 4,5 + 70) / 30 = 5,3333.
    // Taken back: (30 x 5,3333 - 70) / 20 = 4,5, then (20 x 4,5 - 50) / 10 = 4.
    const std::vector<LineaDocumento> r1 = {linea_de("R1", 10, 5), linea_de("R1", 10, 7)};
    // M1: stock 5 at 0; 7 at 22 takes 22 (S 12), 8 at 20 gives (12 x 22 + 160) / 20 = 21,2 (S 20);
    // taken back: (20 x 21,2 - 160) / 12 = 22, then (12 x 22 - 154) / 5 = 22 (a cost of 0 took the net).
    const std::vector<LineaDocumento> m1 = {linea_de("R1", 7, 22), linea_de("R1", 8, 20)};
    const Caso casos[] = {
        {"deleted", 10, 4, r1, {}, 4, 10},
        {"second line removed", 10, 4, r1, {linea_de("R1", 10, 5)}, 4.5f, 20},
        // Both out (4), then 10 at 7: (10 x 4 + 70) / 20.
        {"first line removed", 10, 4, r1, {linea_de("R1", 10, 7)}, 5.5f, 20},
        // The second out (4,5), then 10 at 9: (20 x 4,5 + 90) / 30.
        {"second line changed", 10, 4, r1, {linea_de("R1", 10, 5), linea_de("R1", 10, 9)}, 6, 30},
        // Both out, then 7 first: 5,5, and 5: (20 x 5,5 + 50) / 30.
        {"lines swapped", 10, 4, r1, {linea_de("R1", 10, 7), linea_de("R1", 10, 5)}, 160.0f / 30, 30},
        {"a third line added", 10, 4, r1, {linea_de("R1", 10, 5), linea_de("R1", 10, 7), linea_de("R1", 10, 1)},
         (30 * 16.0f / 3 + 10) / 40, 40},
        {"saved again unchanged", 10, 4, r1, r1, 16.0f / 3, 30},
        {"deleted, from a cost of 0", 5, 0, m1, {}, 22, 5},
        // Both out (22), then 7 at 16: (5 x 22 + 112) / 12 = 18,5; 8 at 20: (12 x 18,5 + 160) / 20.
        {"first line changed, from a cost of 0", 5, 0, m1, {linea_de("R1", 7, 16), linea_de("R1", 8, 20)}, 19.1f, 20},
        {"second line changed, from a cost of 0", 5, 0, m1, {linea_de("R1", 7, 22), linea_de("R1", 8, 25)}, 23.2f, 20},
        // Both out (22), then 8 at 20: (5 x 22 + 160) / 13.
        {"first line removed, from a cost of 0", 5, 0, m1, {linea_de("R1", 8, 20)}, 270.0f / 13, 13},
    };
    for (const QString &tipo : {AC, FC})
        for (const Caso &c : casos) {
            SCOPED_TRACE(tipo.toStdString() + ": " + c.caso);
            bd->execute("DELETE FROM \"Articulos\" WHERE \"Referencia\" = 'R1'");
            articulo("R1", "Racor", {{"Stock", double(c.stock0)}, {"Precio Medio Compra", c.medio0}});
            Documento d(tipo_documento(tipo));
            guarda_nuevo(d, c.antes);
            if (c.despues.empty()) {
                d.elimina(*bd);
            } else {
                d.pon_lineas(c.despues);
                ASSERT_FALSE(d.guarda(*bd));
            }
            EXPECT_NEAR(medio("R1"), c.medio, 1e-4);
            EXPECT_NEAR(stock("R1"), c.stock, 1e-9);
            // Removing the lines one by one, the last first, leaves what deleting leaves.
            if (c.despues.empty()) {
                guarda_nuevo(d, c.antes);
                for (size_t n = c.antes.size(); n-- > 0;) {
                    d.pon_lineas(n ? std::vector<LineaDocumento>(c.antes.begin(), c.antes.begin() + long(n))
                                   : std::vector<LineaDocumento>{LineaDocumento()});
                    ASSERT_FALSE(d.guarda(*bd));
                }
                EXPECT_FLOAT_EQ(medio("R1"), c.medio);
                EXPECT_NEAR(stock("R1"), c.stock, 1e-9);
                d.elimina(*bd);
            }
            bd->execute(QStringLiteral("DELETE FROM %1").arg(db::quoted(tipo_documento(tipo).tabla_cabecera())));
            bd->execute(QStringLiteral("DELETE FROM %1").arg(db::quoted(tipo_documento(tipo).tabla_lineas())));
            bd->execute("DELETE FROM \"Pagos a Proveedores\"");
        }
}

// One article on two discounted lines of a note with a prompt-payment discount, saved again with
// the first line's quantity changed: its stored lines are taken back whole and the new ones enter,
// so the cost is what the note's lines now bring over the stock before it (the prompt-payment
// discount enters no cost): 10 at 5, 7 x 44,65125 and 2,35 x 2,9997 give 369,6080 / 19,35 = 19,10.
// (Taking both back at the stock left once both are out, as a deletion is described, would give
// 18,65, and would leave the deleted note of the cases above at 4,33 instead of 4.)
TEST_F(UnEscritor, ANoteWithDiscountsChangedTakesItsLinesBackAndTheNewOnesIn)
{
    const auto con_dto = [&](float q, float p, float dto) {
        LineaDocumento l = linea_de("R1", q, p);
        l.descuento = dto;
        return l;
    };
    for (const QString &tipo : {AC, FC}) {
        SCOPED_TRACE(tipo.toStdString());
        bd->execute("DELETE FROM \"Articulos\" WHERE \"Referencia\" = 'R1'");
        articulo("R1", "Racor", {{"Stock", 10.0}, {"Precio Medio Compra", 5.0f}});
        Documento d(tipo_documento(tipo));
        d.pon_valor("Descuento PP", 2.0f);
        guarda_nuevo(d, {con_dto(1, 47.25f, 5.5f), con_dto(2.35f, 3.333f, 10)});
        EXPECT_NEAR(medio("R1"), (50 + 44.65125 + 2.35 * 2.9997) / 13.35, 1e-4);
        d.pon_lineas({con_dto(7, 47.25f, 5.5f), con_dto(2.35f, 3.333f, 10)});
        ASSERT_FALSE(d.guarda(*bd));
        EXPECT_NEAR(stock("R1"), 19.35, 1e-9);
        EXPECT_NEAR(medio("R1"), (50 + 7 * 44.65125 + 2.35 * 2.9997) / 19.35, 1e-3);
        EXPECT_EQ(servicios::formatea(QVariant(double(medio("R1"))), 2), QStringLiteral("19,10"));
        d.elimina(*bd);
        EXPECT_NEAR(medio("R1"), 5, 1e-4);
        EXPECT_NEAR(stock("R1"), 10, 1e-9);
        bd->execute(QStringLiteral("DELETE FROM %1").arg(db::quoted(tipo_documento(tipo).tabla_cabecera())));
        bd->execute(QStringLiteral("DELETE FROM %1").arg(db::quoted(tipo_documento(tipo).tabla_lineas())));
        bd->execute("DELETE FROM \"Pagos a Proveedores\"");
    }
}

// A kit and one of its components on one note: the kit's line moves the component's stock where
// it stands among the lines, so the component's line is worked at the stock as it stands after
// it; deleting the note, or removing the lines by hand, gives the cost back.
TEST_F(UnEscritor, AKitAndItsComponentOnOneNoteTakeTheCostInTheOrderOfTheLines)
{
    // C1: stock 20 at 4; K1 holds 2 of C1.
    struct Caso {
        const char *caso;
        std::vector<LineaDocumento> lineas;
        float medio;
    };
    const Caso casos[] = {
        // 10 at 7 at S 30: (20 x 4 + 70) / 30 = 5; then the kits bring 10 more at that cost.
        {"component first", {linea_de("C1", 10, 7), linea_de("K1", 5, 20)}, 5},
        // The kits first (S 30 at 4), then 10 at 7 at S 40: (30 x 4 + 70) / 40.
        {"kit first", {linea_de("K1", 5, 20), linea_de("C1", 10, 7)}, 4.75f},
    };
    for (const Caso &c : casos)
        for (bool a_mano : {false, true}) {
            SCOPED_TRACE(std::string(c.caso) + (a_mano ? ", removed by hand" : ", deleted"));
            bd->execute("UPDATE \"Articulos\" SET \"Stock\" = 20, \"Precio Medio Compra\" = 4 WHERE \"Referencia\" = 'C1'");
            Documento d(tipo_documento(AC));
            guarda_nuevo(d, c.lineas);
            EXPECT_NEAR(medio("C1"), c.medio, 1e-5);
            EXPECT_DOUBLE_EQ(stock("C1"), 40);
            if (a_mano) {
                d.pon_lineas({c.lineas[0]});
                ASSERT_FALSE(d.guarda(*bd));
                d.pon_lineas({LineaDocumento()});
                ASSERT_FALSE(d.guarda(*bd));
            }
            d.elimina(*bd);
            EXPECT_NEAR(medio("C1"), 4, 1e-5);
            EXPECT_DOUBLE_EQ(stock("C1"), 20);
        }
}

// A note made by generation is taken back by its window as the window takes back its own: its
// cost entered at the net the line came in at.
TEST_F(UnEscritor, AGeneratedNoteDeletedOrChangedGivesTheCostBack)
{
    articulo("R1", "Racor", {{"Stock", 10.0}, {"Precio Medio Compra", 4.0f}});
    cabecera("Pedidos a Proveedores", 2400001, 2, {{"Proveedor", 2}});
    linea("Pedidos a Proveedores", 2400001, 1, "R1", 10, 5);
    linea("Pedidos a Proveedores", 2400001, 2, "R1", 10, 8, 12.5);   // a net of 7
    for (const QString &tipo : {AC, FC})
        for (bool borrado : {true, false}) {
            SCOPED_TRACE(tipo.toStdString() + (borrado ? ", deleted" : ", second line removed"));
            PeticionGeneracion p;
            p.tipo_origen = schema::tipo_documento_de("Pedidos a Proveedores");
            p.numero_origen = 2400001;
            p.tipo_destino = schema::tipo_documento_de(tipo);
            p.serie_destino = "24";
            p.fecha = QDate(2026, 3, 10);
            const ResultadoGeneracion r = genera_documento(*bd, p);
            ASSERT_TRUE(r.ok) << r.mensaje.toStdString();
            EXPECT_NEAR(medio("R1"), 16.0f / 3, 1e-5);
            Documento d(tipo_documento(tipo));
            ASSERT_TRUE(d.carga(*bd, r.numero));
            if (borrado) {
                d.elimina(*bd, true);
                EXPECT_NEAR(medio("R1"), 4, 1e-5);
            } else {
                std::vector<LineaDocumento> v = d.lineas();
                v.pop_back();
                d.pon_lineas(v);
                ASSERT_FALSE(d.guarda(*bd));
                EXPECT_NEAR(medio("R1"), 4.5f, 1e-5);
                d.elimina(*bd, true);
            }
            EXPECT_DOUBLE_EQ(stock("R1"), 10);
            bd->execute("UPDATE \"Articulos\" SET \"Precio Medio Compra\" = 4 WHERE \"Referencia\" = 'R1'");
        }
}

// A reversing ticket keeps its ticket's currency and moves no stock.
TEST_F(UnEscritor, AReversingTicketKeepsItsCurrencyAndMovesNoStock)
{
    Documento t(tipo_documento("Tickets de Venta"));
    t.nuevo_documento(5);
    t.pon_valor("Moneda", 1);
    t.pon_valor("Fecha", QDate(2026, 3, 10));
    t.pon_lineas({linea_de("A1", -2, 1000)});
    t.pon_forma_guardado(FormaGuardado::anulacion_ticket());
    ASSERT_FALSE(t.guarda(*bd));
    EXPECT_EQ(bd->scalar("SELECT \"Moneda\" FROM \"Cabecera Tickets de Venta\" WHERE \"Numero\" = 5").toInt(), 1);
    EXPECT_DOUBLE_EQ(stock("A1"), 10);
}

} // namespace

// A purchase above the limit gives its article exact costs: the last purchase price, the average
// cost (from 0, and over a stock at a cost) and the tariffs from their margins, read back from the
// article's row.
TEST_F(UnEscritor, APurchaseAboveTheLimitStoresTheArticlesCostsExactly)
{
    G.ActualizarPVP = true;
    const auto campo = [&](const char *ref, const char *nombre) {
        return bd->scalar(QStringLiteral("SELECT %1 FROM \"Articulos\" WHERE \"Referencia\" = ?").arg(db::quoted(nombre)),
                          {QString::fromLatin1(ref)})
            .toDouble();
    };
    articulo("G1", "Grua", {{"Stock", 0.0}, {"Beneficio PVP 2", 50.0f}});
    articulo("G2", "Grua grande", {{"Stock", 10.0}, {"Precio Medio Compra", 131072.0}});
    articulo("G3", "Grua con descuento", {{"Stock", 0.0}});
    LineaDocumento descontada = linea_de("G3", 1, 0);
    descontada.precio = 1000000.00;
    descontada.descuento = 12.5f;
    std::vector<LineaDocumento> lineas = {linea_de("G1", 1, 0), linea_de("G2", 1, 0), descontada};
    lineas[0].precio = lineas[1].precio = 987654.32;
    Documento d(tipo_documento(AC));
    guarda_nuevo(d, lineas);
    for (const char *ref : {"G1", "G2"})
        EXPECT_EQ(campo(ref, "Ultimo Precio Compra"), 987654.32) << ref;
    EXPECT_EQ(campo("G1", "Precio Medio Compra"), 987654.32);
    EXPECT_EQ(formatea(QVariant(campo("G1", "PVP 2")), 2), "1.481.481,48");
    // (10 x 131.072 + 987.654,32) / 11.
    EXPECT_EQ(formatea(QVariant(campo("G2", "Precio Medio Compra")), 2), "208.943,12");
    EXPECT_EQ(campo("G3", "Ultimo Precio Compra"), 875000.00);
    EXPECT_EQ(campo("G3", "Precio Medio Compra"), 875000.00);
    // Saved again unchanged: no cost moves.
    ASSERT_FALSE(d.guarda(*bd));
    EXPECT_EQ(formatea(QVariant(campo("G2", "Precio Medio Compra")), 2), "208.943,12");
    EXPECT_EQ(campo("G1", "Precio Medio Compra"), 987654.32);
}

// A tariff or average cost of 131.072 or more worked from a net price below the limit is the exact
// decimal figure of the digits shown, to the cent: a purchase through the document model beside
// integer arithmetic on those digits, over a seeded set of articles (a 50 % margin on 1,25 units
// bought at 119.890,41 gives 179.835,62, not 179.835,61).
TEST_F(UnEscritor, ATariffOrCostFromTheLimitOnIsTheExactFigureOfTheDigitsShown)
{
    G.ActualizarPVP = true;
    struct Caso {
        qint64 stock, cantidad;   // hundredths
        qint64 medio, precio;     // cents
        qint64 margen;            // hundredths of a percent
    };
    for (const unsigned semilla : {1u, 2u}) {
        SCOPED_TRACE(semilla);
        std::mt19937_64 azar(semilla);
        const auto entre = [&](qint64 a, qint64 b) { return std::uniform_int_distribution<qint64>(a, b)(azar); };
        std::vector<Caso> casos = {{500, 125, 10000000, 11989041, 5000}};
        while (casos.size() < 300)
            casos.push_back({entre(1, 20) * 100, entre(1, 12) * 25, entre(5000000, 26000000), entre(6553600, 13107199),
                             entre(0, 3) == 0 ? entre(0, 200) * 100 : entre(0, 800) * 25});
        std::vector<LineaDocumento> lineas;
        for (size_t i = 0; i < casos.size(); ++i) {
            const Caso &c = casos[i];
            const QString ref = QStringLiteral("E%1-%2").arg(semilla).arg(i);
            articulo(ref, "Grua", {{"Stock", double(c.stock) / 100}, {"Precio Medio Compra", double(c.medio) / 100},
                                   {"Beneficio PVP 1", float(double(c.margen) / 100)}});
            // Typed as the line grid reads a figure below the limit: its single's digits.
            lineas.push_back(linea_de(ref, float(double(c.cantidad) / 100), 0));
            lineas.back().precio = doble_de_simple(float(double(c.precio) / 100));
        }
        Documento d(tipo_documento(AC));
        guarda_nuevo(d, lineas);
        // n / m to the nearest whole, halves away from zero (both positive).
        const auto cociente = [](qint64 n, qint64 m) { return (2 * n + m) / (2 * m); };
        int tarifas = 0, costes = 0;
        for (size_t i = 0; i < casos.size(); ++i) {
            const Caso &c = casos[i];
            const QString ref = QStringLiteral("E%1-%2").arg(semilla).arg(i);
            const auto campo = [&](const char *nombre) {
                return bd->scalar(QStringLiteral("SELECT %1 FROM \"Articulos\" WHERE \"Referencia\" = ?").arg(db::quoted(nombre)),
                                  {ref})
                    .toDouble();
            };
            const qint64 tarifa = cociente(c.precio * (10000 + c.margen), 10000);
            if (tarifa >= 13107200) {
                ++tarifas;
                EXPECT_EQ(centimos(campo("PVP 1"), 2), tarifa) << ref.toStdString() << " " << c.precio << " " << c.margen;
            }
            const qint64 medio = cociente(c.stock * c.medio + c.precio * c.cantidad, c.stock + c.cantidad);
            if (medio >= 13107200) {
                ++costes;
                EXPECT_EQ(centimos(campo("Precio Medio Compra"), 2), medio)
                    << ref.toStdString() << " " << c.stock << " " << c.medio << " " << c.precio << " " << c.cantidad;
            }
        }
        EXPECT_GT(tarifas, 100);
        EXPECT_GT(costes, 50);
    }
    EXPECT_EQ(formatea(QVariant(bd->scalar("SELECT \"PVP 1\" FROM \"Articulos\" WHERE \"Referencia\" = 'E1-0'")), 2),
              "179.835,62");
}
