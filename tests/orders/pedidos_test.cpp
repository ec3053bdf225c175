// Receiving and serving orders: pending quantities, partial and full runs with their stock,
// payments and collections, the order's mark, and a failure that leaves the company as it was.
#include "support/empresa_prueba.h"
#include "support/otro_proceso.h"

#include "calculations/totales.h"
#include "documents/doc_cobros.h"
#include "orders/pedidos.h"
#include "services/numeracion.h"
#include "platform/db/records.h"
#include "platform/settings/settings.h"
#include "services/globales.h"

#include <QFile>
#include <unistd.h>

using namespace servicios;
using pedidos::Clase;
using pedidos::Peticion;
using pedidos::Resultado;

namespace {

// Runs orders through pedidos::ejecuta and checks what the company's database holds afterwards.
// The usual path is to seed an order, load it with carga_pedido, alter the proposed quantities,
// execute, and then read back the document, stock, payments and the order's mark. The fixture
// shares supplier order 7 among the receipt tests, and later runs in a test build on the stock and
// pending quantities left by earlier ones. Fixed dates keep due dates and descriptions
// predictable.
const QDate Hoy(2026, 3, 10);

// Seeds the parties, articles, payment terms and order 7, and offers short readers over the
// database. The readers query afresh on each call, so they show the state after the latest run.
class Pedidos : public EmpresaPrueba {
protected:
    void SetUp() override
    {
        EmpresaPrueba::SetUp();
        G.CajaRecibos = 3;
        // This number is expected later in the Caja field of the payments that an invoice writes.
        G.CajaPagos = 4;
        G.EstadoRecibos = QStringLiteral("Pendiente");
        inserta("Datos Empresa", {{"Razon Social", "Taller"}, {"Poblacion", "Teruel"}});
        articulo("A1", "Tornillo", {{"Stock", 10.0}, {"Ultimo Precio Compra", 7.0f}});
        articulo("K1", "Kit", {{"Stock", 5.0}, {"Compuesto", true}});
        articulo("C1", "Pieza", {{"Stock", 20.0}});
        // One K1 holds two C1, so moving a kit also moves its parts: receiving 2 kits adds 4 to
        // the stock of C1.
        inserta("Articulos Compuestos", {{"Articulo", "K1"}, {"Linea", 1}, {"Referencia", "C1"}, {"Cantidad", 2.0f}});
        // The three shares add up to 99.99, not 100, which leaves a cent for the last instalment
        // of a 100 total: 33.33, 33.33 and 33.34.
        forma_pago(1, "Tres plazos", {{30, 33.33}, {60, 33.33}, {90, 33.33}});
        inserta("Proveedores", {{"Codigo", 2}, {"Razon Social", "Proveedor Dos"}, {"Banco", "Banco Sur"}});
        cliente(1, "Cliente Uno");
        // A supplier order of three lines, 0 % VAT so that its total is the sum of its amounts.
        cabecera("Pedidos a Proveedores", 7, 2,
                 {{"Proveedor", 2}, {"Forma de Pago", 1}, {"Su Pedido", "SP-9"}, {"Transportista", "Ruta"}});
        // The 4 is the line's cost, kept apart from its price of 10. It and the machine M7 are
        // checked after loading.
        linea("Pedidos a Proveedores", 7, 1, "A1", 5, 10, 0, 0, 0, 4, {{"Maquina", "M7"}});
        linea("Pedidos a Proveedores", 7, 2, "K1", 2, 20);
        // A text line with no article and no quantity. It never has anything pending, yet it is
        // copied into the document like the others.
        linea("Pedidos a Proveedores", 7, 3, "", 0, 0, 0, 0, 0, 0, {{"Descripcion", "Comentario"}});
    }

    // Receives with today's fixed date and leaves serie and visto at their defaults. Tests that
    // need either one build their own Peticion.
    Resultado recibe(const QString &destino, const std::vector<documentos::LineaDocumento> &lineas, qint32 pedido = 7)
    {
        Peticion p;
        p.pedido = pedido;
        p.destino = destino;
        p.lineas = lineas;
        p.fecha = Hoy;
        return pedidos::ejecuta(*bd, Clase::Recepcion, p);
    }
    // The order's lines as loaded, with their pending quantities.
    std::vector<documentos::LineaDocumento> propuestas(Clase clase = Clase::Recepcion, qint32 pedido = 7)
    {
        // The order is loaded again on each call, so after a partial run the quantities are what
        // is left, not what was first ordered.
        std::vector<documentos::LineaDocumento> r;
        for (const auto &l : pedidos::carga_pedido(*bd, clase, pedido).lineas)
            r.push_back(l.linea);
        return r;
    }
    // Pending quantities in the order's line sequence, the text line included, so an expected list
    // needs an entry for every line.
    std::vector<float> pendientes(Clase clase = Clase::Recepcion, qint32 pedido = 7)
    {
        std::vector<float> r;
        for (const auto &l : pedidos::carga_pedido(*bd, clase, pedido).lineas)
            r.push_back(l.pendiente);
        return r;
    }
    QVariant campo(const QString &tabla, const QString &clave, const QVariant &valor, const QString &nombre)
    {
        return db::readRecord(*bd, tabla, {{clave, valor}}).value(nombre);
    }
    double stock(const QString &ref) { return campo("Articulos", "Referencia", ref, "Stock").toDouble(); }
    // The amounts of a document's payments or collections, as the schedule writer reads them.
    std::vector<float> importes(const QString &tipo, qint32 numero)
    {
        // Amounts come in the order lee_cobros gives them, so a test can tell the last instalment,
        // which takes the rounding, from the others.
        std::vector<float> r;
        for (const documentos::Recibo &c : documentos::lee_cobros(*bd, documentos::tipo_documento(tipo), numero))
            r.push_back(c.importe);
        return r;
    }
};

TEST_F(Pedidos, PendingQuantitiesCountThisOrdersNotesAndInvoicesByArticle)
{
    EXPECT_EQ(pendientes(), (std::vector<float>{5, 2, 0}));
    cabecera("Albaranes de Compra", 1, 2, {{"Pedido Recibido", 7}});
    linea("Albaranes de Compra", 1, 1, "A1", 1.004, 10);   // 1.00 as shown
    cabecera("Facturas de Compra", 1, 2, {{"Pedido Recibido", 7}});
    linea("Facturas de Compra", 1, 1, "A1", 2, 10);
    // Three kits against two ordered would leave -1. The pending quantity stops at 0.
    linea("Facturas de Compra", 1, 2, "K1", 3, 20);         // more than ordered
    cabecera("Albaranes de Compra", 2, 2, {{"Pedido Recibido", 8}});
    linea("Albaranes de Compra", 2, 1, "A1", 1, 10);        // another order's
    const pedidos::PedidoCargado p = pedidos::carga_pedido(*bd, Clase::Recepcion, 7);
    ASSERT_TRUE(p.existe);
    // The note's 1.004 counts as 1.00 and the invoice adds 2, so 3 are served and 5 - 3 = 2 stay
    // pending. The note for order 8 is left out.
    EXPECT_FLOAT_EQ(p.lineas[0].servida, 3);
    EXPECT_EQ(pendientes(), (std::vector<float>{2, 0, 0}));   // received beyond the order: nothing pending
    EXPECT_EQ(p.lineas[0].linea.maquina, "M7");
    EXPECT_FLOAT_EQ(p.lineas[0].linea.coste, 4);
    EXPECT_FALSE(pedidos::carga_pedido(*bd, Clase::Recepcion, 99).existe);
}

TEST_F(Pedidos, APartialReceiptLeavesTheRestPendingAndTheLastOneClosesTheOrder)
{
    cabecera("Albaranes de Compra", 2600005, 2);   // the new number follows the whole table
    std::vector<documentos::LineaDocumento> l = propuestas();
    // Two of the five screws are received now, while both kits go in whole; the order stays open
    // for the other three screws.
    l[0].cantidad = 2;
    const Resultado r = recibe("Albaran de Compra", l);
    ASSERT_TRUE(r.ok) << r.mensaje.toStdString();
    EXPECT_EQ(r.numero, 2600006);
    EXPECT_FALSE(r.cerrado);
    EXPECT_EQ(r.mensaje, "Proceso terminado con éxito.\nSe ha generado el Albarán de Compra con número 2600006.\n"
                         "¿Desea comprobarlo ahora?");
    const db::FieldValues c = db::readRecord(*bd, "Cabecera Albaranes de Compra", {{"Numero", 2600006}});
    EXPECT_EQ(c.value("Proveedor").toInt(), 2);
    EXPECT_EQ(c.value("Su Albaran").toString(), "SP-9");
    EXPECT_EQ(c.value("Transportista").toString(), "Ruta");
    EXPECT_EQ(c.value("Pedido Recibido").toInt(), 7);
    EXPECT_EQ(c.value("Fecha").toDate(), Hoy);
    EXPECT_EQ(db::readRecord(*bd, "Lineas Albaranes de Compra", {{"Numero", 2600006}, {"Linea", 1}}).value("Maquina"), "M7");
    // All three lines are there, the text line too.
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Lineas Albaranes de Compra\" WHERE \"Numero\" = 2600006").toInt(), 3);
    // Stock after the receipt: A1 10 + 2 = 12, K1 5 + 2 = 7, and C1 20 + 2 x 2 = 24 through the
    // kits.
    EXPECT_DOUBLE_EQ(stock("A1"), 12);
    EXPECT_DOUBLE_EQ(stock("K1"), 7);
    EXPECT_DOUBLE_EQ(stock("C1"), 24);
    // Buying gives the articles their cost, as the note's window does: the last purchase price,
    // and an average cost that was 0 takes it.
    EXPECT_FLOAT_EQ(campo("Articulos", "Referencia", "A1", "Ultimo Precio Compra").toDouble(), 10);
    EXPECT_FLOAT_EQ(campo("Articulos", "Referencia", "A1", "Precio Medio Compra").toDouble(), 10);
    EXPECT_FLOAT_EQ(campo("Articulos", "Referencia", "K1", "Ultimo Precio Compra").toDouble(), 20);
    // A delivery note writes no payments; those come with an invoice.
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Pagos a Proveedores\"").toInt(), 0);
    EXPECT_FALSE(campo("Cabecera Pedidos a Proveedores", "Numero", 7, "Facturado").toBool());
    // The mark names the latest document even while the order is open. Facturado, checked just
    // above, is what tells whether it is closed.
    EXPECT_EQ(campo("Cabecera Pedidos a Proveedores", "Numero", 7, "Documento"), "En Albaran de Compra nº 2600006");
    EXPECT_EQ(pendientes(), (std::vector<float>{3, 0, 0}));

    // The rest at 12, with "NoActualizarPreciosCompra": the last price stays, the cost moves to
    // (12 x 10 + 3 x 12) / 15.
    settings::write("Opciones", "NoActualizarPreciosCompra", "Si");
    l = propuestas();
    l[0].precio = 12;
    const Resultado r2 = recibe("Albaran de Compra", l);
    // The option is cleared before the assertion, because a failed ASSERT leaves the test at once
    // and would otherwise leave the option set.
    settings::write("Opciones", "NoActualizarPreciosCompra", "");
    ASSERT_TRUE(r2.ok) << r2.mensaje.toStdString();
    EXPECT_TRUE(r2.cerrado);
    EXPECT_FLOAT_EQ(campo("Articulos", "Referencia", "A1", "Ultimo Precio Compra").toDouble(), 10);
    EXPECT_FLOAT_EQ(campo("Articulos", "Referencia", "A1", "Precio Medio Compra").toDouble(), 10.4f);
    EXPECT_DOUBLE_EQ(stock("A1"), 15);
    // The kit line was proposed with 0 in this run, so its stock does not move again.
    EXPECT_DOUBLE_EQ(stock("K1"), 7);
    EXPECT_TRUE(campo("Cabecera Pedidos a Proveedores", "Numero", 7, "Facturado").toBool());
    EXPECT_EQ(campo("Cabecera Pedidos a Proveedores", "Numero", 7, "Documento"), "En Albaran de Compra nº 2600007");
    EXPECT_EQ(pendientes(), (std::vector<float>{0, 0, 0}));
}

TEST_F(Pedidos, AnInvoicesPaymentsSplitItsOwnTotalAndTheRunsLastOneTakesTheRounding)
{
    // A payment of another invoice takes number 57. The new ones must run from 58 to 60 and leave
    // its 12.50 alone.
    tesoreria("Pagos a Proveedores", "Numero Pago", 57, "Proveedor", 2, 12.5, "Pendiente", {{"Factura", 3}});
    std::vector<documentos::LineaDocumento> l = propuestas();
    l[0].cantidad = 6;   // 60 + 40 = 100
    documentos::LineaDocumento nueva;
    nueva.articulo = "C1";
    // An added article with quantity 0 has no line in the order. It neither changes the total of
    // 100 nor keeps the order from closing.
    nueva.cantidad = 0;
    l.push_back(nueva);
    const Resultado r = recibe("Factura de Compra", l);
    ASSERT_TRUE(r.ok) << r.mensaje.toStdString();
    EXPECT_EQ(r.numero, 1);
    EXPECT_TRUE(r.cerrado);   // more received than ordered
    EXPECT_TRUE(r.mensaje.contains("Se ha generado la Factura de Compra con número 1."));
    // The first two take 33.33% of 100 each, and the last takes the rest: 100 - 66.66 = 33.34.
    EXPECT_EQ(importes("Facturas de Compra", 1), (std::vector<float>{33.33f, 33.33f, 33.34f}));
    EXPECT_FLOAT_EQ(campo("Pagos a Proveedores", "Numero Pago", 57, "Importe").toDouble(), 12.5);
    const db::FieldValues pago = db::readRecord(*bd, "Pagos a Proveedores", {{"Numero Pago", 58}});
    EXPECT_EQ(pago.value("Factura").toInt(), 1);
    EXPECT_EQ(pago.value("Orden").toInt(), 1);
    EXPECT_EQ(pago.value("Caja").toInt(), 4);
    EXPECT_EQ(pago.value("Descripcion").toString(), "Pago F.Compra nº 1 del 10-03-2026");
    // The first term is 30 days counted from the document's date.
    EXPECT_EQ(pago.value("Vencimiento").toDate(), Hoy.addDays(30));
    EXPECT_EQ(pago.value("Banco").toString(), "Banco Sur");
    EXPECT_EQ(campo("Pagos a Proveedores", "Numero Pago", 60, "Orden").toInt(), 3);
    EXPECT_EQ(campo("Cabecera Pedidos a Proveedores", "Numero", 7, "Documento"), "En Factura de Compra nº 1");
}

TEST_F(Pedidos, AFailureMidRunOrAnUnknownOrderLeavesTheCompanyAsItWas)
{
    // Makes the first payment insert fail, so the run breaks off while writing the invoice. Equal
    // dumps before and after show that nothing of it stays.
    bd->execute("CREATE TRIGGER falla BEFORE INSERT ON \"Pagos a Proveedores\" "
                "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    const QStringList antes = volcado();
    const Resultado r = recibe("Factura de Compra", propuestas());
    // encontrado with ok false means the order exists but the run failed, and a message says why.
    // For the unknown order 99 below both are false and the message is empty.
    EXPECT_TRUE(r.encontrado);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensaje.startsWith("Se ha producido el error nº ")) << r.mensaje.toStdString();
    EXPECT_FALSE(r.mensaje.contains("éxito"));
    EXPECT_EQ(volcado(), antes);
    // The failed run must also end its transaction, or the next run would start inside it.
    EXPECT_FALSE(bd->inTransaction());

    const Resultado otro = recibe("Albaran de Compra", propuestas(), 99);
    EXPECT_FALSE(otro.encontrado);
    EXPECT_FALSE(otro.ok);
    EXPECT_TRUE(otro.mensaje.isEmpty());
    EXPECT_EQ(volcado(), antes);
}

// Receiving after note 26/99999 never writes 27/00000: the run is refused with the full series,
// plainly, and writes nothing; given another series, it numbers there.
TEST_F(Pedidos, AFullSeriesIsRefusedAndAnotherSeriesTakesTheDocument)
{
    // Numbers hold the series in front and five digits behind, so 2699999 is the last of series 26
    // and adding one would spill into 27.
    cabecera("Albaranes de Compra", 2699999, 2, {{"Proveedor", 2}});
    EXPECT_EQ(pedidos::cabecera_destino(Clase::Recepcion, "Albaran de Compra"), "Cabecera Albaranes de Compra");
    const QStringList antes = volcado();
    const Resultado r = recibe("Albaran de Compra", propuestas());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensaje, servicios::texto_serie_completa(26));
    EXPECT_EQ(volcado(), antes);
    Peticion p;
    p.pedido = 7;
    p.destino = "Albaran de Compra";
    // The refused run wrote nothing, so the proposal is the same full order as before.
    p.lineas = propuestas();
    p.fecha = Hoy;
    p.serie = 27;
    const Resultado otra = pedidos::ejecuta(*bd, Clase::Recepcion, p);
    ASSERT_TRUE(otra.ok) << otra.mensaje.toStdString();
    // Series 27 has no notes yet, so its numbering starts at 00001.
    EXPECT_EQ(otra.numero, 2700001);
}

TEST_F(Pedidos, ACustomerOrderServedInTwoRunsTakesStockWritesCollectionsAndClosesAtTheEnd)
{
    cabecera("Pedidos de Clientes", 4, 2, {{"Cliente", 1}, {"Forma de Pago", 1}, {"Razon Social", "Cliente Uno"}});
    linea("Pedidos de Clientes", 4, 1, "A1", 4, 10);
    linea("Pedidos de Clientes", 4, 2, "K1", 1, 30);
    linea("Pedidos de Clientes", 4, 3, "C1", 2, 15);
    std::vector<documentos::LineaDocumento> l = propuestas(Clase::Servicio, 4);
    // One of the four A1 is served now, which leaves 3 pending and keeps the order open.
    l[0].cantidad = 1;
    Peticion p;
    p.pedido = 4;
    p.destino = "Albaran de Venta";
    p.lineas = l;
    p.fecha = Hoy;
    const Resultado r = pedidos::ejecuta(*bd, Clase::Servicio, p);
    ASSERT_TRUE(r.ok) << r.mensaje.toStdString();
    EXPECT_FALSE(r.cerrado);
    EXPECT_EQ(pendientes(Clase::Servicio, 4), (std::vector<float>{3, 0, 0}));
    EXPECT_DOUBLE_EQ(stock("A1"), 9);
    EXPECT_DOUBLE_EQ(stock("K1"), 4);
    EXPECT_DOUBLE_EQ(stock("C1"), 16);   // 2 sold, 2 in the kit
    const db::FieldValues c = db::readRecord(*bd, "Cabecera Albaranes de Venta", {{"Numero", r.numero}});
    EXPECT_EQ(c.value("Cliente").toInt(), 1);
    EXPECT_EQ(c.value("Razon Social").toString(), "Cliente Uno");
    EXPECT_EQ(c.value("Pedido Servido").toInt(), 4);
    EXPECT_FALSE(campo("Cabecera Pedidos de Clientes", "Numero", 4, "Facturado").toBool());

    // The same request is used again with a new destination and freshly loaded lines. Keeping the
    // old lines would serve the kit and the pieces twice.
    p.destino = "Factura de Venta";
    p.lineas = propuestas(Clase::Servicio, 4);
    const Resultado r2 = pedidos::ejecuta(*bd, Clase::Servicio, p);
    ASSERT_TRUE(r2.ok) << r2.mensaje.toStdString();
    EXPECT_TRUE(r2.cerrado);
    EXPECT_DOUBLE_EQ(stock("A1"), 6);
    // What remains is 3 x 10 = 30; 33.33% of it is 9.999, which rounds to 10, and the last
    // collection takes the other 10.
    EXPECT_EQ(importes("Facturas de Venta", r2.numero), (std::vector<float>{10, 10, 10}));
    // Collection number 1 belongs to the invoice, because the delivery note of the first run wrote
    // none.
    EXPECT_EQ(campo("Recibos de Clientes", "Numero Recibo", 1, "Descripcion").toString(),
              QString("Cobro Factura nº %1 del 10-03-2026").arg(r2.numero));
    EXPECT_TRUE(campo("Cabecera Pedidos de Clientes", "Numero", 4, "Facturado").toBool());
    EXPECT_EQ(campo("Cabecera Pedidos de Clientes", "Numero", 4, "Documento"),
              QString("En Factura de Venta nº %1").arg(r2.numero));
    EXPECT_EQ(pendientes(Clase::Servicio, 4), (std::vector<float>{0, 0, 0}));
}

// An article on two lines of one order (lines 2 and 4): serving or receiving every line but 4
// leaves line 4 pending and the order open; a second run of what is pending closes it.
TEST_F(Pedidos, EachLineOfAnOrderKeepsItsOwnPendingQuantity)
{
    struct Caso {
        Clase clase;
        const char *pedido, *parte, *destino, *destino_final, *cabecera_final;
    };
    const Caso casos[] = {
        {Clase::Servicio, "Pedidos de Clientes", "Cliente", "Albaran de Venta", "Factura de Venta", "Cabecera Facturas de Venta"},
        {Clase::Recepcion, "Pedidos a Proveedores", "Proveedor", "Albaran de Compra", "Factura de Compra",
         "Cabecera Facturas de Compra"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pedido);
        // Customer 1 or supplier 2, depending on the class. Both orders can be number 9 because
        // they are stored in different tables.
        cabecera(c.pedido, 9, 2, {{c.parte, c.clase == Clase::Servicio ? 1 : 2}});
        linea(c.pedido, 9, 1, "C1", 2, 15);
        linea(c.pedido, 9, 2, "A1", 5, 10);
        linea(c.pedido, 9, 3, "K1", 1, 30);
        linea(c.pedido, 9, 4, "A1", 3, 12);
        std::vector<documentos::LineaDocumento> l = propuestas(c.clase, 9);
        ASSERT_EQ(l.size(), 4u);
        l.erase(l.begin() + 3);   // all but line 4
        Peticion p;
        p.pedido = 9;
        p.destino = c.destino;
        p.lineas = l;
        p.fecha = Hoy;
        const Resultado r = pedidos::ejecuta(*bd, c.clase, p);
        ASSERT_TRUE(r.ok) << r.mensaje.toStdString();
        EXPECT_FALSE(r.cerrado);
        EXPECT_FALSE(campo(QString("Cabecera ") + c.pedido, "Numero", 9, "Facturado").toBool());
        const pedidos::PedidoCargado cargado = pedidos::carga_pedido(*bd, c.clase, 9);
        std::vector<float> servidas;
        for (const auto &x : cargado.lineas)
            servidas.push_back(x.servida);
        EXPECT_EQ(servidas, (std::vector<float>{2, 5, 1, 0}));
        EXPECT_EQ(pendientes(c.clase, 9), (std::vector<float>{0, 0, 0, 3}));
        EXPECT_FLOAT_EQ(pedidos::servido(cargado).at("A1"), 5);

        // More than a line asks for goes to the article's last line.
        p.lineas = propuestas(c.clase, 9);
        p.lineas[1].cantidad = 1;
        p.destino = c.destino_final;
        const Resultado r2 = pedidos::ejecuta(*bd, c.clase, p);
        ASSERT_TRUE(r2.ok) << r2.mensaje.toStdString();
        EXPECT_TRUE(r2.cerrado);
        EXPECT_TRUE(campo(QString("Cabecera ") + c.pedido, "Numero", 9, "Facturado").toBool());
        EXPECT_EQ(pendientes(c.clase, 9), (std::vector<float>{0, 0, 0, 0}));
        EXPECT_FLOAT_EQ(pedidos::carga_pedido(*bd, c.clase, 9).lineas[3].servida, 4);
        // A table name cannot be bound as a parameter, so it goes through db::quoted. The scalar
        // is null when the invoice has no header row.
        EXPECT_TRUE(!bd->scalar(QString("SELECT 1 FROM %1 WHERE \"Numero\" = ?").arg(db::quoted(c.cabecera_final)), {r2.numero}).isNull());
    }
}

TEST_F(Pedidos, AnAddedLineIsPricedForTheOrdersParty)
{
    // The three possible prices differ: 7 is the last purchase price, 12 the first tariff and 11
    // the second. Each result therefore shows which terms were applied.
    bd->execute("UPDATE \"Articulos\" SET \"PVP 1\" = 12, \"PVP 2\" = 11 WHERE \"Referencia\" = 'A1'");
    bd->execute("UPDATE \"Clientes\" SET \"Tarifa\" = 2 WHERE \"Codigo\" = 1");
    cabecera("Pedidos de Clientes", 4, 2, {{"Cliente", 1}});
    struct Case { Clase clase; qint32 pedido; float precio; };
    const Case cases[] = {
        {Clase::Recepcion, 7, 7},    // the supplier's purchase price, not a sale tariff
        {Clase::Servicio, 4, 11},    // the customer's tariff
        {Clase::Servicio, 99, 12},   // no order: the default terms
    };
    for (const Case &c : cases) {
        const documentos::LineaPreciada l = pedidos::precia_linea(*bd, c.clase, c.pedido, "A1", Hoy);
        EXPECT_TRUE(l.existe);
        EXPECT_FLOAT_EQ(l.precio, c.precio) << c.pedido;
    }
}

TEST_F(Pedidos, WhatWasReceivedBeyondTheOrderIsProposedAsNothingAndMoreIsAskedAndMovesStockUp)
{
    cabecera("Albaranes de Compra", 1, 2, {{"Pedido Recibido", 7}});
    linea("Albaranes de Compra", 1, 1, "K1", 3, 20);   // 3 of the 2 ordered
    std::vector<documentos::LineaDocumento> l = propuestas();
    ASSERT_EQ(l.size(), 3u);
    // With 3 received of 2 ordered the proposal is 0, not -1, so accepting it as it stands moves
    // no kits.
    EXPECT_FLOAT_EQ(l[1].cantidad, 0);
    const pedidos::PedidoCargado cargado = pedidos::carga_pedido(*bd, Clase::Recepcion, 7);
    // The proposal itself never asks for more than is pending, so nothing is listed until a
    // quantity is raised.
    EXPECT_TRUE(pedidos::mas_de_lo_pendiente(cargado, l).isEmpty());
    l[0].cantidad = 6;   // one more than the 5 ordered
    l[1].cantidad = 1;
    EXPECT_EQ(pedidos::mas_de_lo_pendiente(cargado, l), (QStringList{"A1", "K1"}));
    l[0].cantidad = 5;
    // Exactly what is pending is not more: 5 of 5 screws drops A1 from the list, while 1 kit
    // against 0 pending stays.
    EXPECT_EQ(pedidos::mas_de_lo_pendiente(cargado, l), QStringList{"K1"});

    const Resultado r = recibe("Albaran de Compra", l);
    ASSERT_TRUE(r.ok) << r.mensaje.toStdString();
    EXPECT_DOUBLE_EQ(stock("A1"), 15);
    // Only this run moved stock, 5 + 1 = 6; the seeded note wrote its line without touching the
    // article. ejecuta accepts the extra kit, since mas_de_lo_pendiente only reports it.
    EXPECT_DOUBLE_EQ(stock("K1"), 6);
    EXPECT_EQ(pendientes(), (std::vector<float>{0, 0, 0}));
}

// Two workstations load the same order and press the button at the same moment: one writes its
// document, the other is told what was taken meanwhile and writes nothing.
TEST_F(Pedidos, TwoWorkstationsThatLoadedOneOrderReceiveOrServeItOnce)
{
    cabecera("Pedidos de Clientes", 4, 2, {{"Cliente", 1}, {"Forma de Pago", 1}});
    linea("Pedidos de Clientes", 4, 1, "A1", 4, 10);
    linea("Pedidos de Clientes", 4, 2, "C1", 2, 15);
    // antes is the stock of A1 when its case starts, so the cases depend on their order: the
    // receipt takes 10 to 15, and the sale then starts from 15.
    struct Caso { Clase clase; qint32 pedido; const char *destino, *albaranes, *articulo, *verbo; double antes, cambio; };
    const Caso casos[] = {
        {Clase::Recepcion, 7, "Albaran de Compra", "Cabecera Albaranes de Compra", "A1", "recibido", 10, 5},
        {Clase::Servicio, 4, "Factura de Venta", "Cabecera Facturas de Venta", "A1", "servido", 15, -4},
    };
    const QString ruta = carpeta.filePath(G.FicheroEmpresa);
    for (const Caso &c : casos) {
        Peticion p;
        p.pedido = c.pedido;
        p.destino = c.destino;
        p.fecha = Hoy;
        const pedidos::PedidoCargado cargado = pedidos::carga_pedido(*bd, c.clase, c.pedido);
        for (const auto &l : cargado.lineas)
            p.lineas.push_back(l.linea);
        // visto records what was already served when the order was loaded. Both processes send the
        // same snapshot, so whichever runs second finds more served than it had seen and is
        // refused.
        p.visto = pedidos::servido(cargado);
        const QString salida = carpeta.filePath(QStringLiteral("salida-%1").arg(c.pedido));
        // An SQLite connection must not be carried into another process. It is closed here before
        // the second one starts, and each side then opens its own.
        bd.reset();
        db::closeShared();
        OtroProceso otro([&](const auto &envia) {
            db::setSharedFile(ruta);
            envia("listo");
            // The other process has its connection open by now and polls for this file, which acts
            // as the starting signal.
            while (!QFile::exists(salida))
                ::usleep(100);
            const Resultado r = pedidos::ejecuta(*db::shared(), c.clase, p);
            envia(r.ok ? "ok" : r.mensaje.toUtf8());
            db::closeShared();
            return 0;
        });
        ASSERT_EQ(otro.linea(), QByteArray("listo"));
        db::setSharedFile(ruta);
        bd = db::shared();
        // Creating the file releases the other process, and this one executes at once, so the two
        // runs overlap as closely as possible.
        QFile(salida).open(QIODevice::WriteOnly);
        const Resultado mio = pedidos::ejecuta(*bd, c.clase, p);
        const QByteArray suyo = otro.linea(60000);
        EXPECT_EQ(otro.espera(), 0);
        // Exactly one side may succeed. Both succeeding or both failing makes the two values equal
        // and fails the test.
        ASSERT_NE(mio.ok, suyo == "ok") << mio.mensaje.toStdString() << " / " << suyo.constData();
        const QString negativa = mio.ok ? QString::fromUtf8(suyo) : mio.mensaje;
        // The refusal lists the amounts by article that the winner took: 5 of A1 and 2 of K1 for
        // the receipt, 4 of A1 and 2 of C1 for the sale.
        EXPECT_EQ(negativa, QStringLiteral("El pedido %1 ya se ha %2 en parte desde otro puesto: %3,00 de A1, 2,00 de %4.")
                                .arg(c.pedido)
                                .arg(c.verbo)
                                .arg(c.clase == Clase::Recepcion ? 5 : 4)
                                .arg(c.clase == Clase::Recepcion ? "K1" : "C1"));
        EXPECT_EQ(mio.otro_puesto, !mio.ok);
        // A single header in the destination table shows that the refused side left no document
        // behind.
        EXPECT_EQ(bd->scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(c.albaranes)).toInt(), 1);
        EXPECT_DOUBLE_EQ(stock(c.articulo), c.antes + c.cambio);
        EXPECT_EQ(pendientes(c.clase, c.pedido), (std::vector<float>(cargado.lineas.size(), 0.0f)));
    }
}

} // namespace

// Serving or receiving an order copies each line's price and cost as stored, at any size, into
// the document it makes, whose TOTAL is then the order's.
TEST_F(Pedidos, ServingOrReceivingCopiesEachPriceAndCostExactly)
{
    struct Linea {
        double cantidad, precio, coste;
    };
    struct Caso {
        Clase clase;
        const char *pedido, *destino, *documento;
        std::vector<Linea> lineas;
        const char *total;
    };
    // These amounts do not survive a 32-bit float. From 131072 upward it steps by 1/64, so
    // 131072.01 would turn into 131072.015625, and from 8388608 upward it holds no decimals at
    // all.
    const Caso casos[] = {
        {Clase::Servicio, "Pedidos de Clientes", "Albaran de Venta", "Albaranes de Venta", {{1, 300000.01, 250000.03}}, "300.000,01"},
        {Clase::Servicio, "Pedidos de Clientes", "Factura de Venta", "Facturas de Venta", {{1, 131072.01, 131072.01}}, "131.072,01"},
        {Clase::Servicio, "Pedidos de Clientes", "Albaran de Venta", "Albaranes de Venta",
         {{3, 10805345.66, 9999999.99}, {1, 12.36, 7.5}}, "32.416.049,34"},
        {Clase::Recepcion, "Pedidos a Proveedores", "Albaran de Compra", "Albaranes de Compra",
         {{1, 987654.32, 987654.32}, {2, 131072.01, 0}}, "1.249.798,34"},
    };
    qint32 pedido = 20;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.total);
        // Numbers run from 21 upward, clear of the fixture's order 7 and different for each case,
        // since the cases share one database.
        ++pedido;
        cabecera(c.pedido, pedido, 2, {{c.clase == Clase::Servicio ? "Cliente" : "Proveedor", c.clase == Clase::Servicio ? 1 : 2}});
        for (qint32 n = 1; const Linea &l : c.lineas) {
            // VAT and discounts are 0, so the total is the plain sum of quantity x price:
            // 987654.32 + 2 x 131072.01 = 1249798.34.
            linea(c.pedido, pedido, n, n == 1 ? "A1" : "C1", l.cantidad, l.precio, 0, 0, 0, l.coste);
            ++n;
        }
        Peticion p;
        p.pedido = pedido;
        p.destino = c.destino;
        p.lineas = propuestas(c.clase, pedido);
        p.fecha = Hoy;
        const Resultado r = pedidos::ejecuta(*bd, c.clase, p);
        ASSERT_TRUE(r.ok) << r.mensaje.toStdString();
        // Each line as the order stores it.
        const auto lineas = [&](const QString &tipo, qint32 numero) {
            std::vector<std::pair<double, double>> v;
            // Sorted by line number, so that the pairs of the order and of the document can be
            // compared position by position.
            db::Query q(bd, "SELECT \"Precio\", \"Coste\" FROM " + db::quoted("Lineas " + tipo) +
                                " WHERE \"Numero\" = ? ORDER BY \"Linea\"",
                        {numero});
            while (q.next())
                v.emplace_back(q.value(0).toDouble(), q.value(1).toDouble());
            return v;
        };
        const auto copiadas = lineas(c.documento, r.numero);
        // Compared as doubles without tolerance, because the copy must be exact and not merely
        // close.
        EXPECT_EQ(copiadas, lineas(c.pedido, pedido));
        // Checked against the literals too: a loss while storing the order would be the same on
        // both sides of the comparison above and go unseen there.
        EXPECT_EQ(copiadas.front().first, c.lineas.front().precio);
        EXPECT_EQ(copiadas.front().second, c.lineas.front().coste);
        EXPECT_EQ(calculos::componente_total_documento(r.numero, QString(c.documento), {}, "Total").toStdString(), c.total);
    }
}
