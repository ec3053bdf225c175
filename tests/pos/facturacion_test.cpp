// Invoicing tickets: the closing's cash and card invoices at two VAT rates with their receipts,
// links and marks, a second closing that finds nothing left, one ticket invoiced on its own, and
// the closing window's invoicing button with its messages, and the single-ticket window.
#include "calculations/totales.h"
#include "documents/doc_cobros.h"
#include "documents/doc_modelo.h"
#include "documents/doc_terceros.h"
#include "masters/maestros_fixture.h"
#include "platform/settings/settings.h"
#include "pos/cierre.h"
#include "pos/facturacion_tickets.h"
#include "pos/frmCierreCaja.h"
#include "pos/frmFacturarTicket.h"
#include "printing/formato.h"
#include "printing/ventanas/impresora.h"
#include "services/formatos.h"
#include "support/formato_pdf_prueba.h"
#include "support/otro_proceso.h"

#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

#include <cmath>
#include <random>

using namespace servicios;
using namespace tpv;

namespace {

class Facturacion : public Maestros {
protected:
    QTemporaryDir ajustes;
    QDate hoy = QDate::currentDate();
    void SetUp() override
    {
        Maestros::SetUp();
        qputenv("VANTORESCA_SETTINGS_DIR", ajustes.path().toLocal8Bit());
        settings::setApplicationTitle(QStringLiteral("PruebaFacturacion"));
        G.ClienteTickets = 7;
        G.ClienteTarjeta = 9;
        bd->execute(QStringLiteral("DELETE FROM \"Datos Empresa\""));
        inserta(QStringLiteral("Datos Empresa"), {{"Codigo", 1}, {"Nombre", QStringLiteral("Prueba")}, {"Poblacion", QStringLiteral("Girona")}});
        maestro(QStringLiteral("Cajas"), 1, QStringLiteral("Mostrador"));
        maestro(QStringLiteral("Representantes"), 3, QStringLiteral("Joan"), {{"Comision", 2.5f}});
        cliente(5, QStringLiteral("Ana Pons"), {{"Domicilio", QStringLiteral("Rambla 4")}, {"Codigo Postal", QStringLiteral("17001")}});
        cliente(7, QStringLiteral("Clientes de Contado"), {{"Representante", 3}});
        cliente(9, QStringLiteral("Clientes de Tarjeta"));
        articulo(QStringLiteral("A"), QStringLiteral("Tornillo"));
        articulo(QStringLiteral("B"), QStringLiteral("Tuerca"));
        // Cash: 21 % and 10 % lines, a deferred ticket with nothing handed over; card at both
        // rates; an invoiced ticket and one of another register left out.
        ticket(1, hoy, 1, QStringLiteral("Efectivo"), 30, {{QStringLiteral("A"), 2, 12.10, 0, 21}, {QStringLiteral("B"), 1, 5.50, 0, 10}});
        ticket(2, hoy.addDays(-1), 1, QStringLiteral("Efectivo"), 11, {{QStringLiteral("B"), 1, 11, 0, 10}});
        ticket(3, hoy, 1, QStringLiteral("Tarjeta"), 24.20, {{QStringLiteral("A"), 1, 24.20, 0, 21}});
        ticket(4, hoy, 1, QStringLiteral("Tarjeta"), 11, {{QStringLiteral("B"), 2, 5.50, 0, 10}});
        ticket(5, hoy, 1, QStringLiteral("Efectivo"), 9, {{QStringLiteral("A"), 1, 9, 0, 21}},
               {{"Facturado", true}, {"Documento", QStringLiteral("En Factura nº 88")}});
        ticket(6, hoy, 2, QStringLiteral("Efectivo"), 7, {{QStringLiteral("A"), 1, 7, 0, 21}});
        ticket(7, hoy, 1, QStringLiteral("Efectivo"), 0, {{QStringLiteral("B"), 1, 5.50, 0, 10}}, {{"Aplazado", true}});
        // Line costs: 2 x 4 and 1 x 3 on ticket 1.
        bd->execute(QStringLiteral("UPDATE \"Lineas Tickets de Venta\" SET \"Coste\" = 4 WHERE \"Articulo\" = 'A'"));
        bd->execute(QStringLiteral("UPDATE \"Lineas Tickets de Venta\" SET \"Coste\" = 3 WHERE \"Articulo\" = 'B'"));
    }
    double total_factura(qint32 n)
    {
        return a_doble(calculos::componente_total_documento(n, QStringLiteral("Facturas de Venta"), QString(), QStringLiteral("Total")));
    }
    QVariant valor(const QString &sql, const QVariantList &p = {}) { return bd->scalar(sql, p); }
    std::vector<qint32> enlaces(qint32 factura)
    {
        std::vector<qint32> r;
        db::Query q(bd, QStringLiteral("SELECT \"Numero Ticket\" FROM \"Tickets en Facturas de Venta\" WHERE \"Numero Factura\" = ? "
                                       "ORDER BY \"Numero Ticket\""),
                    {factura});
        while (q.next())
            r.push_back(q.value(0).toInt());
        return r;
    }
    // The lines as "description|quantity|price|VAT|RE|cost", one a line.
    std::string lineas(qint32 factura)
    {
        QStringList r;
        db::Query q(bd, QStringLiteral("SELECT \"Descripcion\", \"Cantidad\", \"Precio\", \"IVA\", \"RE\", \"Coste\" FROM "
                                       "\"Lineas Facturas de Venta\" WHERE \"Numero\" = ? ORDER BY \"Linea\""),
                    {factura});
        while (q.next())
            r << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(q.value(0).toString(), formatea(q.value(1)), formatea(q.value(2), 2), formatea(q.value(3)),
                          formatea(q.value(4)), formatea(q.value(5), 2));
        return r.join(QLatin1Char('\n')).toStdString();
    }
};

} // namespace

TEST_F(Facturacion, CierreEscribeLaFacturaDeEfectivoYLaDeTarjetaConSusRecibosYEnlaces)
{
    const std::vector<FacturaCierre> f = factura_cierre(1, hoy);
    ASSERT_EQ(f.size(), 2u);
    const QString dia = hoy.toString(QStringLiteral("dd-MM-yyyy"));

    // Cash: tickets 1, 2 and 7 (29,70 + 11,00 + 5,50), one line per rate at its base.
    EXPECT_EQ(f[0].numero, 1);
    EXPECT_EQ(f[0].tickets, (std::vector<qint32>{1, 2, 7}));
    EXPECT_EQ(lineas(1), (QStringList{"Tickets en Efectivo " + dia + "|1|20,00|10|0|9,00",
                                      "Tickets en Efectivo " + dia + "|1|20,00|21|0|8,00"}).join(QLatin1Char('\n')).toStdString());
    EXPECT_DOUBLE_EQ(total_factura(1), 46.20);
    EXPECT_EQ(valor("SELECT \"Cliente\" FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" = 1").toInt(), 7);
    EXPECT_EQ(valor("SELECT \"Razon Social\" FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" = 1").toString(),
              QStringLiteral("Clientes de Contado"));
    EXPECT_EQ(valor("SELECT \"Representante\" FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" = 1").toInt(), 3);
    EXPECT_FLOAT_EQ(valor("SELECT \"Comision\" FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" = 1").toFloat(), 2.5f);
    EXPECT_EQ(valor("SELECT \"Cierre Caja\" FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" = 1").toBool(), true);
    EXPECT_EQ(valor("SELECT \"Fecha\" FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" = 1").toDate(), hoy);
    EXPECT_EQ(enlaces(1), (std::vector<qint32>{1, 2, 7}));

    // Card: tickets 3 and 4 (24,20 + 11,00).
    EXPECT_EQ(f[1].numero, 2);
    EXPECT_EQ(lineas(2), (QStringList{"Tickets de Tarjeta " + dia + "|1|10,00|10|0|6,00",
                                      "Tickets de Tarjeta " + dia + "|1|20,00|21|0|4,00"}).join(QLatin1Char('\n')).toStdString());
    EXPECT_DOUBLE_EQ(total_factura(2), 35.20);
    EXPECT_EQ(valor("SELECT \"Cliente\" FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" = 2").toInt(), 9);
    EXPECT_EQ(enlaces(2), (std::vector<qint32>{3, 4}));

    // Paid receipts of what was handed over: the deferred ticket's 5,50 is invoiced, not collected.
    db::Query r(bd, QStringLiteral("SELECT \"Numero Recibo\", \"Factura\", \"Importe\", \"Estado\", \"Cliente\", \"Caja\", "
                                   "\"Vencimiento\", \"Descripcion\", \"Lugar Libramiento\", \"Orden\" FROM \"Recibos de Clientes\" "
                                   "ORDER BY 1"));
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value(1).toInt(), 1);
    EXPECT_FLOAT_EQ(r.value(2).toDouble(), 40.70f);
    EXPECT_EQ(r.value(3).toString(), QStringLiteral("Pagado"));
    EXPECT_EQ(r.value(4).toInt(), 7);
    EXPECT_EQ(r.value(5).toInt(), 1);
    EXPECT_EQ(r.value(6).toDate(), hoy);
    EXPECT_EQ(r.value(7).toString(), "Tickets en Efectivo " + dia);
    EXPECT_EQ(r.value(8).toString(), QStringLiteral("Girona"));
    EXPECT_EQ(r.value(9).toInt(), 1);
    // What the tickets did not collect stays pending on the invoice: 40,70 + 5,50 is its 46,20.
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value(1).toInt(), 1);
    EXPECT_FLOAT_EQ(r.value(2).toDouble(), 5.50f);
    EXPECT_EQ(r.value(3).toString(), QStringLiteral("Pendiente"));
    EXPECT_EQ(r.value(4).toInt(), 7);
    EXPECT_EQ(r.value(9).toInt(), 2);
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value(1).toInt(), 2);
    EXPECT_FLOAT_EQ(r.value(2).toDouble(), 35.20f);
    EXPECT_EQ(r.value(4).toInt(), 9);
    EXPECT_FALSE(r.next());

    // The tickets are invoiced; the left-out ones are as they were.
    for (const auto &[n, doc] : std::vector<std::pair<int, const char *>>{
             {1, "En Factura nº 1"}, {2, "En Factura nº 1"}, {7, "En Factura nº 1"}, {3, "En Factura nº 2"},
             {4, "En Factura nº 2"}, {5, "En Factura nº 88"}, {6, ""}}) {
        EXPECT_EQ(valor("SELECT \"Documento\" FROM \"Cabecera Tickets de Venta\" WHERE \"Numero\" = ?", {n}).toString(),
                  QString::fromUtf8(doc))
            << n;
        EXPECT_EQ(valor("SELECT \"Facturado\" FROM \"Cabecera Tickets de Venta\" WHERE \"Numero\" = ?", {n}).toBool(), n != 6)
            << n;
    }
    // No stock moved.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM \"Articulos\" WHERE \"Stock\" <> 0").toInt(), 0);
    EXPECT_EQ(mensaje_factura_cierre(f[1]),
              QStringLiteral("Se ha generado correctamente la factura nº 2\ncomo cierre de caja de los Tickets de Tarjeta."));
}

// An invoice's receipts add up to its total, and its lines to what the tickets came to: a ticket
// not fully paid leaves the rest pending; 23,92 sold and 15,13 refunded at 21 % is an invoice of 8,79.
TEST_F(Facturacion, LosRecibosDeLaFacturaSumanSuTotal)
{
    auto recibos = [&](qint32 factura, const char *estado) {
        return valor("SELECT TOTAL(\"Importe\") FROM \"Recibos de Clientes\" WHERE \"Factura\" = ? AND \"Estado\" = ?",
                     {factura, QString::fromUtf8(estado)})
            .toDouble();
    };
    maestro(QStringLiteral("Cajas"), 3, QStringLiteral("Taller"));
    maestro(QStringLiteral("Cajas"), 4, QStringLiteral("Almacén"));
    ticket(30, hoy, 3, QStringLiteral("Efectivo"), 20, {{QStringLiteral("A"), 2, 21, 0, 21}});
    ticket(31, hoy, 3, QStringLiteral("Efectivo"), 23.92, {{QStringLiteral("A"), 1, 23.92, 0, 21}});
    ticket(32, hoy, 4, QStringLiteral("Efectivo"), 23.92, {{QStringLiteral("A"), 1, 23.92, 0, 21}});
    ticket(33, hoy, 4, QStringLiteral("Efectivo"), -15.13, {{QStringLiteral("A"), -1, 15.13, 0, 21}});

    std::vector<FacturaCierre> f = factura_cierre(3, hoy);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_NEAR(total_factura(f[0].numero), 65.92, 1e-9);
    EXPECT_NEAR(recibos(f[0].numero, "Pagado"), 43.92, 1e-4);
    EXPECT_NEAR(recibos(f[0].numero, "Pendiente"), 22.00, 1e-4);

    f = factura_cierre(4, hoy);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_NEAR(total_factura(f[0].numero), 8.79, 1e-9);
    EXPECT_NEAR(recibos(f[0].numero, "Pagado"), 8.79, 1e-4);
    EXPECT_EQ(recibos(f[0].numero, "Pendiente"), 0.0);

    // One ticket: 3 x 0,35 at 50 % and 42,00 less 7,5 %, 20,00 handed over.
    ticket(34, hoy, 1, QStringLiteral("Efectivo"), 20, {{QStringLiteral("A"), 3, 0.35, 50, 21}, {QStringLiteral("B"), 1, 42, 7.5, 10}});
    const FacturaTicket r = factura_ticket(QStringLiteral("34"), 5, QDateTime(hoy, QTime(12, 0)));
    ASSERT_TRUE(r.rechazo.isEmpty()) << r.rechazo.toStdString();
    const double del_ticket = a_doble(calculos::componente_total_documento(34, QStringLiteral("Tickets de Venta"), QString(),
                                                                             QStringLiteral("Total")));
    EXPECT_NEAR(total_factura(r.factura), del_ticket, 1e-9);
    EXPECT_NEAR(recibos(r.factura, "Pagado"), 20.0, 1e-4);
    EXPECT_NEAR(recibos(r.factura, "Pendiente"), del_ticket - 20.0, 1e-4);
}

// On random tickets with line discounts, the invoice of each charges the ticket's total.
TEST_F(Facturacion, LaFacturaDeUnTicketCobraSuTotal)
{
    std::mt19937 azar(17);
    const double dtos[] = {0, 0, 5, 12.5, 33, 50};
    const double tipos[] = {0, 4, 10, 21};
    int distintos = 0;
    for (qint32 n = 100; n < 160; ++n) {
        std::vector<prueba::Linea> l;
        for (int i = 0, k = 1 + int(azar() % 4); i < k; ++i)
            l.push_back({i % 2 ? QStringLiteral("A") : QStringLiteral("B"), double(1 + azar() % 3), double(5 + azar() % 9000) / 100.0,
                         dtos[azar() % 6], tipos[azar() % 4]});
        ticket(n, hoy, 1, QStringLiteral("Tarjeta"), 1000, l);
    }
    // The reversing tickets take the numbers after them.
    for (qint32 n = 100; n < 160; ++n) {
        const FacturaTicket r = factura_ticket(QString::number(n), 5, QDateTime(hoy, QTime(12, 0)));
        const double del_ticket = a_doble(calculos::componente_total_documento(n, QStringLiteral("Tickets de Venta"), QString(),
                                                                                 QStringLiteral("Total")));
        distintos += std::fabs(total_factura(r.factura) - del_ticket) > 1e-9;
        distintos += std::fabs(valor("SELECT \"Importe\" FROM \"Recibos de Clientes\" WHERE \"Factura\" = ?", {r.factura}).toDouble()
                               - del_ticket) > 1e-4;
    }
    EXPECT_EQ(distintos, 0);
}

TEST_F(Facturacion, UnSegundoCierreNoVuelveAFacturarLosTickets)
{
    ASSERT_EQ(factura_cierre(1, hoy).size(), 2u);
    EXPECT_TRUE(factura_cierre(1, hoy).empty());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\"").toInt(), 2);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM \"Recibos de Clientes\"").toInt(), 3);   // with the deferred ticket's pending one
    EXPECT_EQ(valor("SELECT COUNT(*) FROM \"Tickets en Facturas de Venta\"").toInt(), 5);
    // Tickets made after the first closing are the only ones the next closing takes; one kept in
    // pesetas enters in euros (2.013 pts are 12,10 EUR).
    ticket(8, hoy, 1, QStringLiteral("Efectivo"), 12.10, {{QStringLiteral("A"), 1, 12.10, 0, 21}});
    cabecera(QStringLiteral("Tickets de Venta"), 9, 1,
             {{"Fecha", hoy}, {"Caja", 1}, {"Forma de Pago", QStringLiteral("Efectivo")}, {"Entrega", 2013.0f}, {"Facturado", false}});
    linea(QStringLiteral("Tickets de Venta"), 9, 1, QStringLiteral("A"), 1, 2013, 0, 21);
    const std::vector<FacturaCierre> f = factura_cierre(1, hoy);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].numero, 3);
    EXPECT_EQ(f[0].tickets, (std::vector<qint32>{8, 9}));
    EXPECT_EQ(lineas(3), "Tickets en Efectivo " + hoy.toString(QStringLiteral("dd-MM-yyyy")).toStdString() + "|1|20,00|21|0|0,00");
    EXPECT_DOUBLE_EQ(total_factura(3), 24.20);
    EXPECT_FLOAT_EQ(valor("SELECT \"Importe\" FROM \"Recibos de Clientes\" WHERE \"Factura\" = 3").toDouble(), 24.20f);
}

TEST_F(Facturacion, DosPuestosQueCierranALaVezFacturanCadaTicketUnaVez)
{
    const QString fichero = db::sharedFile();
    OtroProceso otro([&](const auto &envia) {
        db::closeShared();
        db::setSharedFile(fichero);
        envia("listo");
        const size_t n = factura_cierre(1, hoy).size();
        db::closeShared();
        return int(n);
    });
    ASSERT_EQ(otro.linea(), QByteArray("listo"));
    const size_t aqui = factura_cierre(1, hoy).size();
    const int alli = otro.espera();
    EXPECT_EQ(aqui + size_t(alli), 2u);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\"").toInt(), 2);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM \"Recibos de Clientes\"").toInt(), 3);   // with the deferred ticket's pending one
    EXPECT_EQ(valor("SELECT COUNT(*) FROM \"Tickets en Facturas de Venta\"").toInt(), 5);
    EXPECT_EQ(valor("SELECT COUNT(DISTINCT \"Numero Ticket\") FROM \"Tickets en Facturas de Venta\"").toInt(), 5);
}

TEST_F(Facturacion, UnFalloNoDejaNadaEscrito)
{
    // The link of the card invoice's first ticket fails: the cash invoice already written goes too.
    bd->execute(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON \"Tickets en Facturas de Venta\" "
                               "WHEN NEW.\"Numero Ticket\" = 3 BEGIN SELECT RAISE(ABORT, 'prueba'); END"));
    EXPECT_THROW(factura_cierre(1, hoy), std::exception);
    bd->execute(QStringLiteral("DROP TRIGGER falla"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\"").toBool(), false);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM \"Lineas Facturas de Venta\"").toInt(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM \"Recibos de Clientes\"").toInt(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM \"Tickets en Facturas de Venta\"").toInt(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM \"Cabecera Tickets de Venta\" WHERE \"Facturado\" <> 0").toInt(), 1);
}

TEST_F(Facturacion, UnTicketSeFacturaAUnClienteUnaVezYSuAnulacionSaleDelCierre)
{
    const QDateTime ahora(hoy, QTime(17, 30, 5));
    const FacturaTicket r = factura_ticket(QStringLiteral("1"), 5, ahora);
    ASSERT_TRUE(r.rechazo.isEmpty()) << r.rechazo.toStdString();
    EXPECT_EQ(r.factura, 1);
    EXPECT_EQ(r.ticket_inverso, 8);
    EXPECT_EQ(r.recibo, 1);
    // The invoice: the ticket's lines at prices without VAT, for the customer typed.
    EXPECT_EQ(lineas(1), (QStringList{"|2|10,00|21|0|4,00", "|1|5,00|10|0|3,00"}).join(QLatin1Char('\n')).toStdString());
    EXPECT_DOUBLE_EQ(total_factura(1), 29.70);
    EXPECT_EQ(valor("SELECT \"Razon Social\" || '/' || \"Domicilio\" || '/' || \"Codigo Postal\" FROM \"Cabecera Facturas de Venta\"")
                  .toString(),
              QStringLiteral("Ana Pons/Rambla 4/17001"));
    EXPECT_EQ(valor("SELECT \"Cierre Caja\" FROM \"Cabecera Facturas de Venta\"").toBool(), false);
    // The reversing ticket: every quantity negated, minus the total handed back.
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(\"Cantidad\", ' ') FROM (SELECT \"Cantidad\" FROM \"Lineas Tickets de Venta\" "
                    "WHERE \"Numero\" = 8 ORDER BY \"Linea\")")
                  .toString(),
              QStringLiteral("-2.0 -1.0"));
    EXPECT_FLOAT_EQ(valor("SELECT \"Entrega\" FROM \"Cabecera Tickets de Venta\" WHERE \"Numero\" = 8").toDouble(), -29.70f);
    EXPECT_EQ(valor("SELECT \"Caja\" || ' ' || \"Forma de Pago\" FROM \"Cabecera Tickets de Venta\" WHERE \"Numero\" = 8").toString(),
              QStringLiteral("1 Efectivo"));
    EXPECT_EQ(valor("SELECT \"Hora\" FROM \"Cabecera Tickets de Venta\" WHERE \"Numero\" = 8").toDateTime(),
              QDateTime(QDate(1899, 12, 30), QTime(17, 30, 5)));
    // One paid receipt of the invoice's total on the ticket's register.
    EXPECT_EQ(valor("SELECT \"Factura\" || ' ' || \"Cliente\" || ' ' || \"Caja\" || ' ' || \"Estado\" || ' ' || \"Descripcion\" "
                    "FROM \"Recibos de Clientes\"")
                  .toString(),
              "1 5 1 Pagado Cobro Factura nº 1 del " + hoy.toString(QStringLiteral("dd-MM-yyyy")));
    EXPECT_FLOAT_EQ(valor("SELECT \"Importe\" FROM \"Recibos de Clientes\"").toDouble(), 29.70f);
    // The ticket stays as it was and its reversal is pending: the closing takes both, and they
    // cancel out. The invoice names the ticket, which is not invoiced to a customer twice.
    EXPECT_EQ(enlaces(1), std::vector<qint32>{1});
    for (int n : {1, 8})
        EXPECT_EQ(valor("SELECT \"Facturado\" || '/' || \"Documento\" FROM \"Cabecera Tickets de Venta\" WHERE \"Numero\" = ?", {n})
                      .toString(),
                  QStringLiteral("0/"));
    const QStringList antes = volcado();
    EXPECT_EQ(factura_ticket(QStringLiteral("1"), 5, ahora).rechazo,
              QStringLiteral("El ticket num. 1 ya está facturado (En Factura nº 1)."));
    EXPECT_EQ(factura_ticket(QStringLiteral("77"), 5, ahora).rechazo, QStringLiteral("No se han encontrado el ticket num. 77"));
    EXPECT_EQ(volcado(), antes);

    // A ticket the closing invoiced already is taken like any other; its reversing ticket takes
    // the 9,00 out of the next closing, and the ticket keeps the closing's mark.
    const FacturaTicket cerrado = factura_ticket(QStringLiteral("5"), 5, ahora);
    ASSERT_TRUE(cerrado.rechazo.isEmpty()) << cerrado.rechazo.toStdString();
    EXPECT_DOUBLE_EQ(total_factura(cerrado.factura), 9.00);
    EXPECT_EQ(valor("SELECT \"Documento\" FROM \"Cabecera Tickets de Venta\" WHERE \"Numero\" = 5").toString(),
              QStringLiteral("En Factura nº 88"));

    // A ticket without lines: an invoice with its header alone, and a receipt of nothing.
    cabecera(QStringLiteral("Tickets de Venta"), 20, 2, {{"Fecha", hoy}, {"Caja", 1}, {"Forma de Pago", QStringLiteral("Tarjeta")}});
    const FacturaTicket vacio = factura_ticket(QStringLiteral("20"), 5, ahora);
    ASSERT_TRUE(vacio.rechazo.isEmpty());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM \"Lineas Facturas de Venta\" WHERE \"Numero\" = ?", {vacio.factura}).toInt(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM \"Lineas Tickets de Venta\" WHERE \"Numero\" = ?", {vacio.ticket_inverso}).toInt(), 0);
    EXPECT_FLOAT_EQ(valor("SELECT \"Importe\" FROM \"Recibos de Clientes\" WHERE \"Factura\" = ?", {vacio.factura}).toDouble(), 0);
    // The closing: cash 1 and its reversal 8 cancel out, 2 and 7 are 16,50, the reversal of 5 takes
    // 9,00 out. No stock moved.
    const std::vector<FacturaCierre> f = factura_cierre(1, hoy);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].tickets, (std::vector<qint32>{1, 2, 7, 8, cerrado.ticket_inverso}));
    EXPECT_DOUBLE_EQ(total_factura(f[0].numero), 7.50);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM \"Articulos\" WHERE \"Stock\" <> 0").toInt(), 0);
    // The customer's invoice of ticket 1 stays the only one: the closing's mark does not open it again.
    EXPECT_EQ(factura_ticket(QStringLiteral("1"), 5, ahora).rechazo,
              QStringLiteral("El ticket num. 1 ya está facturado (En Factura nº 1)."));

    // Deleted in its window, that invoice gives no stock back and leaves the closing's marks; the
    // ticket can then be invoiced to a customer again.
    documentos::Documento propia(documentos::tipo_documento(QStringLiteral("Facturas de Venta")));
    ASSERT_TRUE(propia.carga(*bd, 1));
    propia.elimina(*bd);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM \"Articulos\" WHERE \"Stock\" <> 0").toInt(), 0);
    EXPECT_EQ(valor("SELECT \"Documento\" FROM \"Cabecera Tickets de Venta\" WHERE \"Numero\" = 1").toString(),
              QStringLiteral("En Factura nº ") + QString::number(f[0].numero));
    EXPECT_TRUE(factura_ticket(QStringLiteral("1"), 5, ahora).rechazo.isEmpty());
}

// Invoicing a ticket to a customer leaves the closing's cash and card figures as the drawer and
// the slips hold them, whether the ticket is pending or a closing invoiced it already; the customer
// owes what the ticket left unpaid, once.
TEST_F(Facturacion, FacturarUnTicketDejaElCierreComoElCajon)
{
    struct Caso {
        const char *nombre;
        const char *forma;
        double entrega;
        bool cuenta, cerrado;
        const char *disponible, *tarjeta;
        double debe;
    };
    const Caso casos[] = {
        {"efectivo a cuenta", "Efectivo", 10, true, false, "110,00", "0,00", 14.20},
        {"efectivo con cambio", "Efectivo", 50, false, false, "124,20", "0,00", 0},
        {"efectivo a cuenta ya cerrado", "Efectivo", 10, true, true, "110,00", "0,00", 14.20},
        {"tarjeta", "Tarjeta", 24.20, false, false, "100,00", "24,20", 0},
        {"tarjeta ya cerrada", "Tarjeta", 24.20, false, true, "100,00", "0,00", 0},
    };
    maestro(QStringLiteral("Cajas"), 3, QStringLiteral("Barra"), {{"Saldo Inicial", 100.0f}});
    const documentos::TipoDocumento &facturas = documentos::tipo_documento(QStringLiteral("Facturas de Venta"));
    const auto panel = [] {
        Cierre c;
        inicializa_cierre(c, 3, QDate::currentDate());
        muestra_cierre(c, false);
        return std::make_pair(c.nombre[11].toStdString(), c.nombre[3].toStdString());
    };
    const auto pendiente = [&] {
        return valor("SELECT TOTAL(\"Importe\") FROM \"Recibos de Clientes\" WHERE \"Estado\" = 'Pendiente' AND \"Caja\" = 3")
            .toDouble();
    };
    qint32 n = 30;
    for (const Caso &k : casos) {
        bd->execute(QStringLiteral("DELETE FROM \"Recibos de Clientes\""));
        ticket(n, hoy, 3, QString::fromLatin1(k.forma), k.entrega, {{QStringLiteral("A"), 2, 12.10, 0, 21}},
               {{"Cuenta", k.cuenta}, {"Cliente", 5}});
        if (k.cerrado) {
            ASSERT_EQ(factura_cierre(3, hoy).size(), 1u) << k.nombre;
        }
        const auto antes = panel();
        EXPECT_EQ(antes, std::make_pair(std::string(k.disponible), std::string(k.tarjeta))) << k.nombre;
        const float saldo = documentos::saldo_tercero(*bd, facturas, 5);
        const FacturaTicket r = factura_ticket(QString::number(n), 5, QDateTime(hoy, QTime(12, 0)));
        ASSERT_TRUE(r.rechazo.isEmpty()) << k.nombre;
        EXPECT_EQ(panel(), antes) << k.nombre;
        EXPECT_NEAR(documentos::saldo_tercero(*bd, facturas, 5), saldo, 1e-4) << k.nombre;
        EXPECT_NEAR(valor("SELECT TOTAL(\"Importe\") FROM \"Recibos de Clientes\" WHERE \"Factura\" = ? AND \"Estado\" = 'Pendiente'",
                          {r.factura}).toDouble(), k.debe, 1e-4) << k.nombre;
        // Invoicing the closing then takes the reversing ticket in: what stays owed is the unpaid part, once.
        factura_cierre(3, hoy);
        EXPECT_NEAR(pendiente(), k.debe, 1e-4) << k.nombre;
        n = r.ticket_inverso + 1;
    }
}

// The invoice of one ticket adds up on paper: its lines' amounts are its bases, its bases and VAT
// its TOTAL, and the TOTAL what the ticket came to; the cent that net prices lose goes on a line
// "Redondeo" at the ticket's rate.
TEST_F(Facturacion, LaFacturaDeUnTicketSumaEnElPapel)
{
    // Tagged rows: "L" a line (its amount last), "B" a VAT row (base, rate, VAT), "TOTAL".
    impresion::FormatoImpresion formato;
    formato.codigo = 6;
    formato.descripcion = QStringLiteral("Factura");
    formato.fichero = QStringLiteral("Facturas de Venta");
    formato.ancho = 21;
    formato.alto = 29.7f;
    formato.alto_cabecera = 3;
    formato.alto_pie = 5;
    prueba::ElementosFormato item;
    formato.cabecera = {item(QStringLiteral("Numero"), 1, 1)};
    formato.detalle_items = {item(impresion::TextoFijo, 0.5f, 0, QStringLiteral("L")), item(QStringLiteral("Descripcion"), 1.5f, 0),
                             item(QStringLiteral("Cantidad"), 6, 0), item(QStringLiteral("Precio"), 9, 0),
                             item(QStringLiteral("Importe"), 13, 0)};
    for (int n = 1; n <= 3; ++n) {
        const float v = 0.5f * float(n);
        formato.pie.push_back(item(impresion::TextoFijo, 0.5f, v, QStringLiteral("B")));
        formato.pie.push_back(item(QStringLiteral("Base Imponible %1").arg(n), 3, v));
        formato.pie.push_back(item(QStringLiteral("IVA %1").arg(n), 7, v));
        formato.pie.push_back(item(QStringLiteral("Importe IVA %1").arg(n), 10, v));
    }
    formato.pie.push_back(item(impresion::TextoFijo, 0.5f, 2.5f, QStringLiteral("TOTAL")));
    formato.pie.push_back(item(QStringLiteral("Total"), 3, 2.5f));
    impresion::guarda_formato(*bd, formato);

    const std::vector<prueba::Linea> casos[] = {
        {{QStringLiteral("A"), 3, 0.10, 0, 21}},
        {{QStringLiteral("A"), 3, 0.35, 0, 21}, {QStringLiteral("B"), 1, 42, 0, 10}},
        {{QStringLiteral("A"), 7, 0.15, 0, 10}, {QStringLiteral("B"), 2, 1.99, 0, 21}, {QStringLiteral("A"), 1, 3.33, 0, 4}},
        {{QStringLiteral("A"), -1, 15.13, 0, 21}},
        {{QStringLiteral("A"), 1, 10.05, 0, 21}},
        {{QStringLiteral("A"), 1, 10.06, 0, 10}},
        {{QStringLiteral("A"), 1, 0.72, 0, 21}, {QStringLiteral("B"), 1, 3, 0, 0}},
        {{QStringLiteral("A"), 1, 113969.70, 0, 21}},
        {{QStringLiteral("A"), 1, 160000.01, 0, 21}},
        {{QStringLiteral("A"), 3, 50000.67, 0, 21}, {QStringLiteral("B"), 1, 0.35, 0, 10}},
    };
    const auto centimos = [](const QString &t) {
        return std::llround(QString(t).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() * 100);
    };
    QTemporaryDir dir;
    QPrinter &impresora = impresion::impresora_actual();
    impresora.setOutputFormat(QPrinter::PdfFormat);
    qint32 n = 40;
    for (const std::vector<prueba::Linea> &k : casos) {
        // Paid in full: what was handed over beyond the total is change.
        ticket(n, hoy, 1, QStringLiteral("Efectivo"), 200000, k);
        const QString del_ticket = calculos::componente_total_documento(n, QStringLiteral("Tickets de Venta"), QString(),
                                                                        QStringLiteral("Total"));
        const FacturaTicket r = factura_ticket(QString::number(n), 5, QDateTime(hoy, QTime(12, 0)));
        ASSERT_TRUE(r.rechazo.isEmpty()) << n;
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(n));
        impresora.setOutputFileName(pdf);
        impresion::imprime_documento(formato.codigo, r.factura);
        impresora.setOutputFileName(QString());
        const std::optional<QString> leido = prueba::texto_pdf(pdf);
        ASSERT_TRUE(leido);
        const QString &texto = *leido;
        qint64 lineas = 0, bases = 0, cuotas = 0, total = 0;
        int filas = 0;
        for (const QString &fila : texto.split(QLatin1Char('\n'))) {
            const QStringList t = fila.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (t.size() >= 4 && t[0] == QLatin1String("L"))
                lineas += centimos(t.last()), ++filas;
            else if (t.size() == 4 && t[0] == QLatin1String("B"))
                bases += centimos(t[1]), cuotas += centimos(t[3]);
            else if (t.size() == 2 && t[0] == QLatin1String("B"))
                bases += centimos(t[1]);   // the exempt row: its rate and VAT print blank
            else if (t.size() == 2 && t[0] == QLatin1String("TOTAL"))
                total = centimos(t[1]);
        }
        EXPECT_EQ(filas, valor("SELECT COUNT(*) FROM \"Lineas Facturas de Venta\" WHERE \"Numero\" = ?", {r.factura}).toInt())
            << texto.toStdString();
        EXPECT_EQ(lineas, bases) << texto.toStdString();
        EXPECT_EQ(bases + cuotas, total) << texto.toStdString();
        EXPECT_EQ(total, centimos(del_ticket)) << texto.toStdString();
        EXPECT_EQ(std::llround(valor("SELECT TOTAL(\"Importe\") FROM \"Recibos de Clientes\" WHERE \"Factura\" = ? AND "
                                     "\"Estado\" = 'Pagado'", {r.factura}).toDouble() * 100),
                  centimos(del_ticket));
        n = r.ticket_inverso + 1;
    }
    // The first: 3 x 0,08 at 21 % and a cent of rounding at its rate, one VAT row of 0,25 and 0,05.
    EXPECT_EQ(lineas(1), (QStringList{"|3|0,08|21|0|0,00", "Redondeo|1|0,01|21|0|0,00"}).join(QLatin1Char('\n')).toStdString());
}

TEST_F(Facturacion, ElBotonFacturaElCierreAvisaDeCadaFacturaYCierraLaVentana)
{
    QPointer<frmCierreCaja> w = new frmCierreCaja;
    w->CajaActual = 1;
    w->show();
    QApplication::processEvents();
    QTest::keyClick(w->lvListados, Qt::Key_F5);
    m::limpia();
    ASSERT_TRUE(w->btnCierre[1]->isEnabled());
    QTest::mouseClick(w->btnCierre[1], Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(m::registro().size(), 2u);
    EXPECT_EQ(m::registro()[0].texto,
              QStringLiteral("Se ha generado correctamente la factura nº 1\ncomo cierre de caja de los Tickets en Efectivo."));
    EXPECT_EQ(m::registro()[0].titulo, QStringLiteral("Cierre de Caja"));
    EXPECT_EQ(m::registro()[1].texto,
              QStringLiteral("Se ha generado correctamente la factura nº 2\ncomo cierre de caja de los Tickets de Tarjeta."));
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM \"Tickets en Facturas de Venta\"").toInt(), 5);
    delete w.data();
}

TEST_F(Facturacion, LaVentanaFacturaUnTicketYLoImprimeLasCopiasDelCliente)
{
    inserta(QStringLiteral("Formatos Impresion Documentos"),
            {{"Codigo", 4}, {"Descripcion", QStringLiteral("Factura")}, {"Fichero", QStringLiteral("Facturas de Venta")}});
    bd->execute(QStringLiteral("UPDATE \"Clientes\" SET \"Copias\" = 2 WHERE \"Codigo\" = 5"));
    std::vector<std::pair<qint32, qint32>> impresos;
    impresion::observa_impresiones([&](qint32 formato, qint32 numero) {
        impresos.emplace_back(formato, numero);
        return true;
    });
    auto *w = abre<frmFacturarTicket>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Facturar un Ticket"));
    EXPECT_EQ(w->comOpcionesImpresion->currentText(), QStringLiteral("Preguntar"));
    EXPECT_EQ(w->comOpcionesImpresion->count(), 3);
    EXPECT_EQ(w->comFormatoImpresion->currentText(), QStringLiteral("4 - Factura"));

    // The ticket's summary on leaving its box.
    w->bdCampo1->setFocus();
    QTest::keyClicks(w->bdCampo1, "1");
    QTest::keyClick(w->bdCampo1, Qt::Key_Return);
    const QStringList resumen = w->etiNombre1->text().split(QLatin1Char('\n'));
    ASSERT_EQ(resumen.size(), 4) << w->etiNombre1->text().toStdString();
    EXPECT_TRUE(resumen[0].startsWith("Fecha: " + hoy.toString(QStringLiteral("dd-MM-yyyy")) + "  Hora: "));
    EXPECT_EQ(resumen[1], QStringLiteral("Caja: 1 - Mostrador"));
    EXPECT_EQ(resumen[3], QStringLiteral("Importe: 29,70"));

    // No customer: told, nothing written.
    m::limpia();
    QTest::mouseClick(w->btnAceptar, Qt::LeftButton);
    EXPECT_EQ(m::ultima().texto, QStringLiteral("Cliente:. Campo a rellenar obligatorio."));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\"").toInt(), 0);

    QTest::keyClicks(w->bdCampo5, "5");
    QTest::keyClick(w->bdCampo5, Qt::Key_Return);
    EXPECT_EQ(w->etiNombre5->text(), QStringLiteral("Ana Pons"));
    m::limpia();
    m::responde(Si);
    QTest::mouseClick(w->btnAceptar, Qt::LeftButton);
    ASSERT_EQ(m::registro().size(), 1u);
    EXPECT_EQ(m::ultima().texto, QStringLiteral("Factura nº 1 creada correctamente.\n¿Desea imprimirla ahora?"));
    EXPECT_EQ(m::ultima().titulo, QStringLiteral("Facturar un Ticket"));
    EXPECT_EQ(impresos, (std::vector<std::pair<qint32, qint32>>{{4, 1}, {4, 1}}));
    EXPECT_TRUE(w->bdCampo1->text().isEmpty());
    EXPECT_TRUE(w->bdCampo5->text().isEmpty());
    EXPECT_TRUE(w->etiNombre1->text().isEmpty());
    EXPECT_DOUBLE_EQ(total_factura(1), 29.70);

    // The same ticket again is refused; "No" tells and prints nothing.
    impresos.clear();
    w->comOpcionesImpresion->setCurrentText(QStringLiteral("No"));
    w->bdCampo1->setText(QStringLiteral("1"));
    w->bdCampo5->setText(QStringLiteral("5"));
    m::limpia();
    QTest::mouseClick(w->btnAceptar, Qt::LeftButton);
    EXPECT_EQ(m::ultima().texto, QStringLiteral("El ticket num. 1 ya está facturado (En Factura nº 1)."));
    w->bdCampo1->setText(QStringLiteral("2"));
    w->bdCampo5->setText(QStringLiteral("5"));
    QTest::mouseClick(w->btnAceptar, Qt::LeftButton);
    EXPECT_EQ(m::ultima().texto, QStringLiteral("Factura nº 2 creada correctamente."));
    EXPECT_TRUE(impresos.empty());
    impresion::observa_impresiones({});
    delete w;
}

// With invoice 26/99999 on file the till never numbers 27/00000: the run is refused with the full
// series, and the window asks once for another series, in which the invoice and its reversing
// ticket are made; the closing's invoices likewise.
TEST_F(Facturacion, UnaSerieCompletaSePideOtraAntesDeFacturar)
{
    cabecera(QStringLiteral("Facturas de Venta"), 2699999, 5, {{"Fecha", hoy}});
    EXPECT_EQ(tablas_caja(true), (QStringList{"Cabecera Facturas de Venta", "Cabecera Tickets de Venta"}));
    const QStringList antes = volcado();
    EXPECT_THROW(factura_ticket(QStringLiteral("1"), 5, QDateTime(hoy, QTime(12, 0))), SerieCompleta);
    EXPECT_THROW(factura_cierre(1, hoy), SerieCompleta);
    EXPECT_EQ(volcado(), antes);

    auto *w = abre<frmFacturarTicket>();
    w->comOpcionesImpresion->setCurrentText(QStringLiteral("No"));
    w->bdCampo1->setText(QStringLiteral("1"));
    w->bdCampo5->setText(QStringLiteral("5"));
    // Cancelled: nothing written.
    m::limpia();
    m::responde_texto(QString(), false);
    QTest::mouseClick(w->btnAceptar, Qt::LeftButton);
    EXPECT_EQ(volcado(), antes);
    m::limpia();
    m::responde_texto(QStringLiteral("27"));
    QTest::mouseClick(w->btnAceptar, Qt::LeftButton);
    ASSERT_EQ(m::registro().size(), 2u);
    EXPECT_TRUE(m::registro()[0].entrada);
    EXPECT_EQ(m::registro()[0].texto, texto_serie_completa(26) + QStringLiteral("\nSerie:"));
    EXPECT_EQ(m::ultima().texto, QStringLiteral("Factura nº 2700001 creada correctamente."));
    EXPECT_EQ(valor("SELECT MAX(\"Numero\") FROM \"Cabecera Tickets de Venta\"").toInt(), 2700001);
    delete w;

    const std::vector<FacturaCierre> f = factura_cierre(1, hoy, 27);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].numero, 2700002);
    EXPECT_EQ(f[1].numero, 2700003);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" >= 2700000 AND \"Numero\" % 100000 = 0")
                  .toInt(),
              0);
}

namespace {

// An invoice as the VAT book and the export take it, in cents: its bases, VAT, surcharge, total and
// the exempt row (0 when it has none).
struct Libro {
    qint64 base = 0, iva = 0, re = 0, total = 0, exenta = 0;
    bool con_exenta = false;
};

Libro libro(qint32 factura)
{
    const calculos::TotalesDocumento t = calculos::calcula_totales_documento(factura, QStringLiteral("Facturas de Venta"));
    const auto c = [](double v) { return std::llround(v * 100); };
    Libro l{c(t.base_imponible), c(t.importe_iva), c(t.importe_re), c(t.total), 0, t.ranuras.exenta};
    if (l.con_exenta)
        l.exenta = c(t.ranuras.BasesImponibles[t.ranuras.filas_iva() - 1]);
    return l;
}

qint64 total_ticket(qint32 n)
{
    return std::llround(calculos::importe_componente_documento(n, QStringLiteral("Tickets de Venta"), QString(),
                                                               QStringLiteral("Total")) * 100);
}

} // namespace

// The invoice of a ticket charges the ticket to the cent at any size: where the net prices' bases
// and their VAT miss it, the "Redondeo" line goes at the rate of the base it mends, never as a
// negative base of 0 %. Where no base at the ticket's rate reaches its total (8,30 and its 21 % are
// 10,04, 8,31 are 10,06) the base stays a cent short and that cent is exempt.
TEST_F(Facturacion, LaFacturaDeUnTicketEsElTicketAlCentimo)
{
    struct Caso {
        const char *nombre;
        std::vector<prueba::Linea> lineas;
        qint64 exenta;   // the invoice's exempt base, in cents; -1: none or the cent (or the few that single precision needs)
    };
    const Caso casos[] = {
        {"113.969,70 a una línea", {{QStringLiteral("A"), 1, 113969.70, 0, 21}}, -1},
        {"113.969,70 a diez", {{QStringLiteral("A"), 10, 11396.97, 0, 21}}, -1},
        {"113.969,70 a dos tipos", {{QStringLiteral("A"), 1, 113869.33, 0, 21}, {QStringLiteral("B"), 1, 100.37, 0, 10}}, 0},
        {"10,05 al 21 %", {{QStringLiteral("A"), 1, 10.05, 0, 21}}, 1},
        {"10,06 al 10 %", {{QStringLiteral("A"), 1, 10.06, 0, 10}}, 1},
        {"3 x 0,35 al 4 %", {{QStringLiteral("A"), 3, 0.35, 0, 4}}, 0},
        {"10,01 al 4 %", {{QStringLiteral("A"), 1, 10.01, 0, 4}}, 1},
        {"3 x 0,10 y 7 x 0,15 a dos tipos", {{QStringLiteral("A"), 3, 0.10, 0, 21}, {QStringLiteral("B"), 7, 0.15, 0, 10}}, 0},
        {"0,72 al 21 % y 3,00 exentos", {{QStringLiteral("A"), 1, 0.72, 0, 21}, {QStringLiteral("B"), 1, 3, 0, 0}}, 301},
        {"exento con descuento", {{QStringLiteral("B"), 3, 3.33, 12.5, 0}}, 874},
        {"devolución de 10,05", {{QStringLiteral("A"), -1, 10.05, 0, 21}}, 1},
        {"160.000,01 al 21 %", {{QStringLiteral("A"), 1, 160000.01, 0, 21}}, 0},
        {"3 x 50.000,67 y 0,35 a dos tipos", {{QStringLiteral("A"), 3, 50000.67, 0, 21}, {QStringLiteral("B"), 1, 0.35, 0, 10}}, -1},
    };
    qint32 n = 40;
    for (const Caso &k : casos) {
        ticket(n, hoy, 1, QStringLiteral("Efectivo"), 200000, k.lineas);
        const FacturaTicket r = factura_ticket(QString::number(n), 5, QDateTime(hoy, QTime(12, 0)));
        ASSERT_TRUE(r.rechazo.isEmpty()) << k.nombre;
        const std::string como = std::string(k.nombre) + "\n" + lineas(r.factura);
        const Libro l = libro(r.factura);
        EXPECT_EQ(l.total, total_ticket(n)) << como;
        if (k.exenta >= 0) {
            EXPECT_EQ(l.con_exenta, k.exenta != 0) << como;
            EXPECT_EQ(l.exenta, k.exenta) << como;
        } else {
            EXPECT_TRUE(l.exenta >= 0 && l.exenta <= 3) << como;
        }
        // The rounding at the ticket's rates, or the exempt cent.
        EXPECT_EQ(valor("SELECT COUNT(*) FROM \"Lineas Facturas de Venta\" WHERE \"Numero\" = ? AND NOT (\"IVA\" = 0 AND "
                        "\"Precio\" > 0 AND \"Descripcion\" = 'Redondeo') AND \"IVA\" NOT IN "
                        "(SELECT \"IVA\" FROM \"Lineas Tickets de Venta\" WHERE \"Numero\" = ?)",
                        {r.factura, n}).toInt(), 0) << como;
        // Paid what the ticket took, nothing left owing.
        EXPECT_EQ(std::llround(valor("SELECT TOTAL(\"Importe\") FROM \"Recibos de Clientes\" WHERE \"Factura\" = ? AND "
                                     "\"Estado\" = 'Pagado'", {r.factura}).toDouble() * 100),
                  total_ticket(n)) << como;
        EXPECT_EQ(valor("SELECT COUNT(*) FROM \"Recibos de Clientes\" WHERE \"Factura\" = ? AND \"Estado\" <> 'Pagado'",
                        {r.factura}).toInt(), 0) << como;
        n = r.ticket_inverso + 1;
    }
}

// The closing's invoice charges what its tickets came to, its rounding at their rate (or the
// exempt cent where no base at their one rate reaches it).
TEST_F(Facturacion, LaFacturaDelCierreEsSusTicketsAlCentimo)
{
    struct Caso {
        std::vector<std::vector<prueba::Linea>> tickets;
        qint64 exenta;
    };
    const Caso casos[] = {
        {{{{QStringLiteral("A"), 1, 10.05, 0, 21}}}, 1},
        {{{{QStringLiteral("A"), 1, 6.03, 0, 21}}, {{QStringLiteral("B"), 1, 4.02, 0, 21}}}, 1},
        {{{{QStringLiteral("A"), 1, 10.06, 0, 10}}, {{QStringLiteral("B"), 1, 0.72, 0, 21}}}, 0},
        {{{{QStringLiteral("A"), 10, 11396.97, 0, 21}}, {{QStringLiteral("B"), 3, 0.35, 0, 4}, {QStringLiteral("A"), 1, 0.72, 0, 21}}}, 0},
        {{{{QStringLiteral("A"), 1, 160000.01, 0, 21}}}, 0},
    };
    qint32 caja = 10, n = 1000;
    for (const Caso &k : casos) {
        maestro(QStringLiteral("Cajas"), caja, QStringLiteral("Caja"));
        qint64 tickets = 0;
        for (const std::vector<prueba::Linea> &t : k.tickets) {
            ticket(++n, hoy, caja, QStringLiteral("Tarjeta"), 0, t);
            tickets += total_ticket(n);
        }
        const std::vector<FacturaCierre> f = factura_cierre(caja, hoy);
        ASSERT_EQ(f.size(), 1u) << caja;
        const std::string como = std::to_string(caja) + "\n" + lineas(f[0].numero);
        const Libro l = libro(f[0].numero);
        EXPECT_EQ(l.total, tickets) << como;
        EXPECT_EQ(l.exenta, k.exenta) << como;
        EXPECT_EQ(valor("SELECT COUNT(*) FROM \"Lineas Facturas de Venta\" WHERE \"Numero\" = ? AND \"IVA\" = 0 AND \"Precio\" <= 0",
                        {f[0].numero}).toInt(), 0)
            << como;
        ++caja;
    }
}

// What a ticket left unpaid is owed on a receipt that carries the customer's bank, as an invoice's
// receipts do, so that the direct debit collects it; what the till took is paid there.
TEST_F(Facturacion, LoQueElTicketDejaADeberSeCobraPorElBancoDelCliente)
{
    forma_pago(2, QStringLiteral("Recibo domiciliado"), {{30, 100}});
    bd->execute(QStringLiteral("UPDATE \"Clientes\" SET \"Forma de Pago\" = 2, \"Banco\" = 'Caixa', \"Domicilio Banco\" = 'Gran Via 1', "
                               "\"Entidad\" = '2100', \"Sucursal\" = '0418', \"DC\" = '45', \"Cuenta\" = '0200051332', "
                               "\"IBAN\" = 'ES79' WHERE \"Codigo\" = 5"));
    ticket(50, hoy, 1, QStringLiteral("Efectivo"), 5, {{QStringLiteral("A"), 1, 11.25, 0, 21}});
    const FacturaTicket r = factura_ticket(QStringLiteral("50"), 5, QDateTime(hoy, QTime(12, 0)));
    ASSERT_TRUE(r.rechazo.isEmpty()) << r.rechazo.toStdString();
    const std::vector<documentos::Recibo> c = documentos::lee_cobros(*bd, documentos::tipo_documento(QStringLiteral("Facturas de Venta")),
                                                                     r.factura);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].estado, QStringLiteral("Pagado"));
    EXPECT_FLOAT_EQ(c[0].importe, 5.0f);
    EXPECT_EQ(c[1].estado, QStringLiteral("Pendiente"));
    EXPECT_FLOAT_EQ(c[1].importe, 6.25f);
    EXPECT_EQ(c[1].cliente, 5);
    EXPECT_EQ((QStringList{c[1].banco, c[1].domicilio_banco, c[1].entidad, c[1].sucursal, c[1].dc, c[1].cuenta, c[1].iban}),
              (QStringList{"Caixa", "Gran Via 1", "2100", "0418", "45", "0200051332", "ES79"}));
}

// A customer in the equivalence-surcharge regime is invoiced its surcharge on each base, beside the
// ticket it paid: the invoice is the ticket plus the surcharge, paid what the ticket took and owing
// the surcharge.
TEST_F(Facturacion, UnClienteConRecargoPagaSuRecargo)
{
    for (const auto &[codigo, iva, re] : {std::tuple{1, 21.0f, 5.2f}, {2, 10.0f, 1.4f}, {3, 4.0f, 0.5f}})
        inserta(QStringLiteral("Tipos de Impuestos"), {{"Codigo", codigo}, {"Nombre", QStringLiteral("Tipo")}, {"IVA", iva}, {"Recargo", re}});
    bd->execute(QStringLiteral("UPDATE \"Clientes\" SET \"Impuestos\" = 'R' WHERE \"Codigo\" = 5"));
    struct Caso {
        std::vector<prueba::Linea> lineas;
        const char *factura;
        qint64 base, iva, re;
    };
    const Caso casos[] = {
        {{{QStringLiteral("A"), 2, 12.10, 0, 21}, {QStringLiteral("B"), 1, 5.50, 0, 10}},
         "|2|10,00|21|5,2|0,00\n|1|5,00|10|1,4|0,00", 2500, 470, 111},
        {{{QStringLiteral("A"), 1, 10.05, 0, 21}, {QStringLiteral("B"), 1, 3, 0, 0}}, nullptr, 0, 0, 0},
    };
    qint32 n = 60;
    for (const Caso &k : casos) {
        ticket(n, hoy, 1, QStringLiteral("Efectivo"), 50, k.lineas);
        const FacturaTicket r = factura_ticket(QString::number(n), 5, QDateTime(hoy, QTime(12, 0)));
        ASSERT_TRUE(r.rechazo.isEmpty()) << n;
        const Libro l = libro(r.factura);
        if (k.factura) {
            EXPECT_EQ(lineas(r.factura), k.factura);
            EXPECT_EQ(l.base, k.base);
            EXPECT_EQ(l.iva, k.iva);
            EXPECT_EQ(l.re, k.re);
        }
        EXPECT_EQ(l.total - l.re, total_ticket(n)) << lineas(r.factura);
        EXPECT_GT(l.re, 0) << lineas(r.factura);
        // Every line carries its rate's surcharge, the rounding included; none at 0 %.
        EXPECT_EQ(valor("SELECT COUNT(*) FROM \"Lineas Facturas de Venta\" WHERE \"Numero\" = ? AND \"RE\" <> "
                        "CASE \"IVA\" WHEN 21 THEN 5.2 WHEN 10 THEN 1.4 WHEN 4 THEN 0.5 ELSE 0 END + 0.0 "
                        "AND ABS(\"RE\" - CASE \"IVA\" WHEN 21 THEN 5.2 WHEN 10 THEN 1.4 WHEN 4 THEN 0.5 ELSE 0 END) > 1e-5",
                        {r.factura}).toInt(), 0) << lineas(r.factura);
        const auto recibos = [&](const char *estado) {
            return std::llround(valor("SELECT TOTAL(\"Importe\") FROM \"Recibos de Clientes\" WHERE \"Factura\" = ? AND \"Estado\" = ?",
                                      {r.factura, QString::fromLatin1(estado)}).toDouble() * 100);
        };
        EXPECT_EQ(recibos("Pagado"), total_ticket(n));
        EXPECT_EQ(recibos("Pendiente"), l.re);
        n = r.ticket_inverso + 1;
    }
}
