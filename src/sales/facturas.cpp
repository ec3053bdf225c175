// The invoice window's description and the rows of its collections and tickets lists.
#include "sales/facturas.h"

#include "calculations/totales.h"
#include "calculations/totales_lote.h"
#include "platform/db/cursor.h"
#include "sales/ventas.h"
#include "schema/tipos_documento.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <algorithm>
#include <map>

using namespace servicios;

namespace ventas {

using documentos::CajaDocumento;
using documentos::ClaseCaja;

// Adapts the general sales window description to invoices and sales notes, and builds the rows of
// the tickets list. The description starts as a copy from descripcion_venta and is then altered in
// place: pages replaced, boxes removed, added and retitled. The ticket rows join stored headers
// with calculated totals by ticket number. Neither function keeps any state between calls.
documentos::DescripcionDocumento descripcion_factura(const documentos::TipoDocumento &tipo)
{
    // The sales documents' header and grid, without the invoiced mark and its link, which other
    // parts of the program set on invoices, and with the closing-invoice box on invoices.
    documentos::DescripcionDocumento d = descripcion_venta(tipo);
    d.sufijo_anchos = QStringLiteral("FacVentas");
    d.pestanas = {QStringLiteral("&1. Datos Envío"), QStringLiteral("&2. Datos Comerciales"), QStringLiteral("&3. Varios"),
                  QStringLiteral("&4. ") + tipo.nombre_cobros, QStringLiteral("&5. C&ierre Caja")};
    std::erase_if(d.cajas, [](const CajaDocumento &c) { return c.indice == 101 || c.indice == 27; });
    // Only types that work with tickets get the closing box, so code looking for CajaCierreCaja
    // must allow for its absence.
    if (tipo.con_tickets) {
        CajaDocumento cierre;
        cierre.indice = CajaCierreCaja;
        cierre.titulo = QStringLiteral("Cierre de Caja");
        cierre.campo = QStringLiteral("Cierre Caja");
        cierre.clase = ClaseCaja::Marca;
        cierre.lugar = 4;
        d.cajas.push_back(cierre);
    }
    for (CajaDocumento &c : d.cajas)
        if (c.indice == documentos::CajaSerie || c.indice == documentos::CajaNumero)
            c.titulo = QStringLiteral("Número:");
    return d;
}

std::vector<QStringList> filas_tickets(db::Database &bd, const std::vector<qint32> &tickets)
{
    std::vector<QStringList> r;
    if (tickets.empty())
        return r;
    struct Cabecera {
        QString fecha;
        bool cuenta = false;
        double entrega = 0;
    };
    std::map<qint32, Cabecera> cab;
    // The rows may arrive in any order, so they are stored by number and picked up later in the
    // caller's order.
    db::Cursor c(bd, QStringLiteral("SELECT \"Numero\", \"Fecha\", \"Cuenta\", \"Entrega\" FROM ")
                         + db::quoted(schema::cabecera_de(schema::Tipo::Tickets))
                         + QStringLiteral(" WHERE \"Numero\" IN (SELECT value FROM json_each(?))"),
                 {calculos::lista_json(tickets)});
    while (c.next()) {
        // The first ten characters hold the date and drop any time after it; a value that does not
        // parse is shown as blank.
        const QDate f = QDate::fromString(c.text(1).left(10), Qt::ISODate);
        cab[qint32(c.integer(0))] = {f.isValid() ? f.toString(QStringLiteral("dd-MM-yyyy")) : QString(), c.integer(2) != 0,
                                     c.real(3)};
    }
    // Read by position below: t[i] must be the total of tickets[i], so both must keep the same
    // order and length.
    const std::vector<calculos::TotalesDocumento> t = calculos::totales_documentos(schema::tipo_documento(schema::Tipo::Tickets), tickets);
    for (size_t i = 0; i < tickets.size(); ++i) {
        // find() leaves the map alone, so a ticket without a header is recognised and still gets
        // its row, keeping one row per ticket asked for.
        const auto it = cab.find(tickets[i]);
        if (it == cab.end()) {
            r.push_back({QString::number(tickets[i]), QString(), QString()});
            continue;
        }
        // For a total of 50 with 20 handed over, a ticket on account shows 20 and an ordinary one
        // 50.
        const QString importe = it->second.cuenta
                                    ? formatea(QVariant(it->second.entrega), moneda_principal())
                                    : formatea(QVariant(calculos::importe_componente(t[i], QStringLiteral("Total"))),
                                               moneda_principal());
        r.push_back({QString::number(tickets[i]), it->second.fecha, importe});
    }
    return r;
}

} // namespace ventas
