// The till's invoices over the demo company: "Facturar un Ticket" on every ticket and then the
// closing of every register charge what the tickets came to, to the cent, and no exempt base is negative.
#include "support/empresa_prueba.h"

#include "calculations/totales.h"
#include "generador.h"
#include "platform/settings/settings.h"
#include "pos/facturacion_tickets.h"
#include "services/globales.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <cmath>
#include <map>
#include <vector>

using namespace tpv;
using servicios::G;

namespace {

class FacturacionDemo : public ::testing::Test, public prueba::Empresa {
protected:
    QTemporaryDir ajustes;
    void SetUp() override
    {
        abre_empresa();
        qputenv("VANTORESCA_SETTINGS_DIR", ajustes.path().toLocal8Bit());
        settings::setApplicationTitle(QStringLiteral("PruebaFacturacionDemo"));
        generador::genera_empresa(*bd, generador::Tamano::demo(), 1);
        G.ClienteTickets = G.ClienteTarjeta = 0;
    }
    void TearDown() override { cierra_empresa(); }
    void centimo_exento(double factor, bool exacto);

    std::vector<qint32> numeros(const QString &sql, const QVariantList &p = {})
    {
        std::vector<qint32> r;
        db::Query q(bd, sql, p);
        while (q.next())
            r.push_back(q.value(0).toInt());
        return r;
    }
};

qint64 centimos(double v)
{
    return std::llround(v * 100);
}

// What a till invoice shows that the checks read: its total less the surcharge (what the tickets
// came to) and its exempt base, in cents.
struct Figuras {
    qint64 sin_recargo = 0, exenta = 0;
    bool suma = false;   // the bases, VAT and surcharge add up to the total
};

Figuras figuras(qint32 factura)
{
    const calculos::TotalesDocumento t = calculos::calcula_totales_documento(factura, QStringLiteral("Facturas de Venta"));
    Figuras f{centimos(t.total) - centimos(t.importe_re), 0,
              centimos(t.base_imponible) + centimos(t.importe_iva) + centimos(t.importe_re) == centimos(t.total)};
    if (t.ranuras.exenta)
        f.exenta = centimos(t.ranuras.BasesImponibles[t.ranuras.filas_iva() - 1]);
    return f;
}

} // namespace

TEST_F(FacturacionDemo, CadaFacturaDeCajaEsSusTicketsYNingunaBaseExentaEsNegativa)
{
    const std::vector<qint32> tickets = numeros(QStringLiteral("SELECT \"Numero\" FROM \"Cabecera Tickets de Venta\" ORDER BY 1"));
    ASSERT_GT(tickets.size(), 200u);
    int facturas = 0, distintas = 0, negativas = 0, otras = 0;
    const auto comprueba = [&](qint32 factura, qint64 esperado, const std::string &que) {
        const Figuras f = figuras(factura);
        ++facturas;
        if (f.sin_recargo != esperado)
            ++distintas, ADD_FAILURE() << que << ": " << f.sin_recargo << " / " << esperado;
        // The demo's tickets have no exempt lines: an exempt base is at most the cent no base reaches.
        EXPECT_TRUE(f.suma) << que;
        negativas += f.exenta < 0;
        otras += f.exenta > 1;
    };

    // Every ticket invoiced on its own to its customer, or to one of the demo's.
    const QDate hoy = QDate::currentDate();
    const QDateTime ahora(hoy, QTime(12, 0));
    for (qint32 n : tickets) {
        qint32 cliente = bd->scalar(QStringLiteral("SELECT \"Cliente\" FROM \"Cabecera Tickets de Venta\" WHERE \"Numero\" = ?"), {n}).toInt();
        if (cliente == 0)
            cliente = 1 + n % 40;
        const FacturaTicket r = factura_ticket(QString::number(n), cliente, ahora);
        ASSERT_TRUE(r.rechazo.isEmpty()) << n << " " << r.rechazo.toStdString();
        comprueba(r.factura,
                  centimos(calculos::importe_componente_documento(n, QStringLiteral("Tickets de Venta"), QString(), QStringLiteral("Total"))),
                  "ticket " + std::to_string(n));
    }
    // Then the closing of every register: its invoices charge the pending tickets of their payment
    // form, the reversing ones.
    for (qint32 caja : numeros(QStringLiteral("SELECT DISTINCT \"Caja\" FROM \"Cabecera Tickets de Venta\" ORDER BY 1"))) {
        std::map<QString, qint64> pendiente;
        for (const QString &forma : {QStringLiteral("Efectivo"), QStringLiteral("Tarjeta")})
            pendiente[forma] = centimos(tickets_pendientes(caja, forma).total);
        for (const FacturaCierre &f : factura_cierre(caja, hoy))
            comprueba(f.numero, pendiente[f.forma_pago], "cierre de la caja " + std::to_string(caja) + " " + f.forma_pago.toStdString());
    }
    EXPECT_GT(facturas, int(tickets.size()));   // the closings' among them
    EXPECT_EQ(distintas, 0);
    EXPECT_EQ(negativas, 0);
    EXPECT_EQ(otras, 0);
}

// "Facturar un Ticket" of every demo ticket with its prices times factor: the invoice charges the
// ticket, every "Redondeo" price is stored as the cents it is, and (exacto) a "Redondeo" line at 0 %
// stands only where no whole-cent base at the ticket's one rate reaches the ticket's total with
// its VAT worked exactly. (At tens of thousands the single run of the totals works base times rate
// past what a single holds to the cent, and its VAT of such a base may be a cent off.)
void FacturacionDemo::centimo_exento(double factor, bool exacto)
{
    bd->execute(QStringLiteral("UPDATE \"Lineas Tickets de Venta\" SET \"Precio\" = ROUND(\"Precio\" * ?, 2)"), {factor});
    const QDateTime ahora(QDate::currentDate(), QTime(12, 0));
    int exentas = 0, todas = 0;
    for (qint32 n : numeros(QStringLiteral("SELECT DISTINCT \"Numero\" FROM \"Lineas Tickets de Venta\" ORDER BY 1"))) {
        const std::vector<qint32> tipos =
            numeros(QStringLiteral("SELECT DISTINCT \"IVA\" FROM \"Lineas Tickets de Venta\" WHERE \"Numero\" = ?"), {n});
        const FacturaTicket r = factura_ticket(QString::number(n), 1 + n % 40, ahora);
        ASSERT_TRUE(r.rechazo.isEmpty()) << n << " " << r.rechazo.toStdString();
        ++todas;
        EXPECT_EQ(figuras(r.factura).sin_recargo, centimos(calculos::importe_componente_documento(n, QStringLiteral("Tickets de Venta"), QString(),
                                                                                     QStringLiteral("Total"))))
            << "ticket " << n;
        db::Query q(bd, QStringLiteral("SELECT \"IVA\", \"Precio\" FROM \"Lineas Facturas de Venta\" WHERE \"Numero\" = ? AND "
                                       "\"Descripcion\" = 'Redondeo'"),
                    {r.factura});
        bool exento = false;
        while (q.next()) {
            const double precio = q.value(1).toDouble();
            EXPECT_EQ(precio, double(std::llround(precio * 100)) / 100) << "ticket " << n;
            exento = exento || q.value(0).toDouble() == 0;
        }
        if (!exento || tipos.size() != 1)
            continue;
        ++exentas;
        if (!exacto)
            continue;
        // The ticket's total and the invoice's base at its rate (the exempt cent out), in cents: no
        // base a few cents either side reaches the total with its VAT.
        const qint64 total =
            centimos(calculos::importe_componente_documento(n, QStringLiteral("Tickets de Venta"), QString(), QStringLiteral("Total")));
        const qint64 base =
            centimos(calculos::calcula_totales_documento(r.factura, QStringLiteral("Facturas de Venta")).base_imponible) - 1;
        for (qint64 b = base - 3; b <= base + 3; ++b)
            EXPECT_NE(b + std::llround(double(b) * tipos[0] / 100), total)
                << "ticket " << n << ": " << b << " at " << tipos[0] << " % reaches " << total;
    }
    EXPECT_GT(todas, 200);
    std::printf("x%g: %d con el centimo exento de %d\n", factor, exentas, todas);
}

TEST_F(FacturacionDemo, ElCentimoExentoSoloDondeNingunaBaseLlegaAlTotal)
{
    centimo_exento(1.0, true);
}

TEST_F(FacturacionDemo, EnTicketsDeDecenasDeMilesElRedondeoEsSuCentimoYLaFacturaElTicket)
{
    centimo_exento(1000.7, false);
}
