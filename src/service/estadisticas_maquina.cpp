// The machine's statistics rows from the party figures engine.
#include "service/estadisticas_maquina.h"

#include "calculations/campos_internos.h"
#include "schema/tablas_tesoreria.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/importe_letra.h"

using namespace calculos;
using namespace servicios;

namespace servicio {

namespace {

// Positions of the machine's types in parte_maquinas().
enum {
    // These names index f.tipos, so their order has to stay that of the types the engine lists:
    // Albaranes is 0, Partes 4 and PagosNotas 14. A name put in the middle shifts those after it,
    // and rows would then show another type's figures under their captions.
    Albaranes, Facturas, Compras, AlbaranesCompra, Partes, Recibos, Ingresos, PagosProveedores, PagosRepresentantes,
    PagosEmpleados, Gastos, Notas, NotasCompra, CobrosNotas, PagosNotas
};

const calculos::Parte &maquinas()
{
    static const calculos::Parte p = calculos::parte_maquinas();
    return p;
}

} // namespace

calculos::FilasTexto estadisticas_maquina(const QString &codigo, const calculos::Rango &rango,
                                            const QStringList &clausulas)
{
    const bool serie_b = G.SerieBActiva;
    const bool vacias = clausulas.isEmpty();
    // With no clauses the engine isn't run, but f still needs its full set of types and its Parte:
    // de() reads f.tipos[t] and the balances are computed before importe() sees that the value is
    // to be left blank. With clauses, a single code is asked for and the first result is its own.
    calculos::FigurasParte f;
    if (!vacias)
        f = calculos::figuras_parte(maquinas(), calculos::claves_texto({codigo}), rango, clausulas, serie_b).at(0);
    else
        f.tipos.resize(maquinas().tipos.size()), f.parte = &maquinas();
    auto cuenta = [&](int t) { return vacias ? QString() : formatea(QVariant(f.tipos[size_t(t)].numero)); };
    auto importe = [&](double v) { return vacias ? QString() : texto_importe_dual(v); };
    auto de = [&](int t) { return importe(f.tipos[size_t(t)].importe); };
    calculos::FilasTexto r;
    r.emplace_back(QStringLiteral("Saldo Actual"), importe(f.saldo()));
    r.emplace_back(QStringLiteral("Saldo Tesoreria"), importe(f.saldo_tesoreria()));
    // These two rows go by whether a last invoice was found, not by the clauses; without one both
    // are blank.
    r.emplace_back(QStringLiteral("Fecha Ultima Factura"), f.ultimo.hay ? formatea(QVariant(f.ultimo.fecha)) : QString());
    r.emplace_back(QStringLiteral("Importe Ultima Factura"), f.ultimo.hay ? texto_importe_dual(f.ultimo.importe) : QString());
    r.emplace_back(QStringLiteral("Nº Total Albaranes Venta"), cuenta(Albaranes));
    r.emplace_back(QStringLiteral("Importe Total Albaranes Venta"), de(Albaranes));
    r.emplace_back(QStringLiteral("Nº Total Facturas Venta"), cuenta(Facturas));
    r.emplace_back(QStringLiteral("Importe Total Facturas Venta"), de(Facturas));
    // Purchases are one figure made of two types, invoices and delivery notes: 300 and 50 give
    // 350.
    r.emplace_back(QStringLiteral("Importe Total Facturas Compra"),
                   importe(f.tipos[Compras].importe + f.tipos[AlbaranesCompra].importe));
    r.emplace_back(QStringLiteral("Nº Total Partes Asistencia"), cuenta(Partes));
    r.emplace_back(QStringLiteral("Total Horas Partes Asistencia"),
                   vacias ? QString() : formatea(QVariant(f.tipos[Partes].cantidad)));
    r.emplace_back(QStringLiteral("Importe Total Partes Asistencia"), de(Partes));
    // Each treasury table under its own name, the customers' receipts as "Recibos".
    using schema::Tesoreria;
    // The array gives the display order, and the number in each pair picks the figures while the
    // text completes both captions.
    const std::pair<int, QString> tesoreria[] = {
        {Recibos, QStringLiteral("Recibos")},
        {Ingresos, schema::nombre_tesoreria(Tesoreria::Ingresos)},
        {PagosProveedores, schema::nombre_tesoreria(Tesoreria::PagosProveedores)},
        {PagosRepresentantes, schema::nombre_tesoreria(Tesoreria::PagosRepresentantes)},
        {PagosEmpleados, schema::nombre_tesoreria(Tesoreria::PagosEmpleados)},
        {Gastos, schema::nombre_tesoreria(Tesoreria::Gastos)}};
    for (const auto &[t, palabra] : tesoreria) {
        r.emplace_back(QStringLiteral("Nº Total ") + palabra, cuenta(t));
        r.emplace_back(QStringLiteral("Importe Total ") + palabra, de(t));
    }
    // The flag is the one passed to the engine, so these rows appear just when it was asked for
    // series B. The list has 24 rows without them and 31 with them.
    if (serie_b) {
        r.emplace_back(QStringLiteral("Nº Total Notas Venta"), cuenta(Notas));
        r.emplace_back(QStringLiteral("Importe Total Notas Venta"), de(Notas));
        r.emplace_back(QStringLiteral("Importe Total Notas Compra"), de(NotasCompra));
        r.emplace_back(QStringLiteral("Nº Total Cobros Notas Venta"), cuenta(CobrosNotas));
        r.emplace_back(QStringLiteral("Importe Total Cobros Notas Venta"), de(CobrosNotas));
        r.emplace_back(QStringLiteral("Nº Total Pagos Notas Compra"), cuenta(PagosNotas));
        r.emplace_back(QStringLiteral("Importe Total Pagos Notas Compra"), de(PagosNotas));
    }
    return r;
}

} // namespace servicio
