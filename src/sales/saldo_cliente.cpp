// A customer's balance from one grouped query.
#include "sales/saldo_cliente.h"

#include "documents/figuras.h"
#include "documents/totales.h"
#include "platform/db/cursor.h"
#include "schema/tipos_documento.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <map>

using namespace servicios;

namespace ventas {

namespace {

// One kind of document: its headers with their lines, each document's lines together.
QString rama(int clase, schema::Tipo tipo, bool ticket)
{
    // Every branch of the union must yield these twelve columns in this order, since the reader
    // fetches them by position. The LEFT JOIN keeps a document without lines as one row with null
    // line columns. The last column flags an article starting with exactly 'ALBARA' or 'Albara',
    // case included.
    return QStringLiteral("SELECT %1, C.\"Numero\", C.\"Moneda\", C.\"Descuento PP\", %2, L.\"Precio\", L.\"Cantidad\", "
                          "L.\"Descuento\", L.\"IVA\", L.\"RE\", substr(L.\"Articulo\", 1, 6) COLLATE BINARY IN ('ALBARA', 'Albara') "
                          "FROM %3 AS C LEFT JOIN %4 AS L ON L.\"Numero\" = C.\"Numero\" "
                          "WHERE C.\"Cliente\" = ?1")
        .arg(QString::number(clase),
             ticket ? QStringLiteral("C.\"Entrega\", C.\"Cuenta\"") : QStringLiteral("C.\"Gastos\", C.\"Portes\""),
             db::quoted(schema::cabecera_de(tipo)), db::quoted(schema::lineas_de(tipo)));
}

} // namespace

double saldo_cliente(db::Database &bd, qint32 cliente)
{
    const documentos::ReglasTotales r = documentos::reglas_de_la_empresa();
    // The paid collections summed by amount and currency, each amount converted as one record is.
    const QString cobros = QStringLiteral("SELECT 3, 0, \"Moneda\", \"Importe\", COUNT(*), 0, 0, 0, 0, 0, 0, 0 FROM %1 "
                                          "WHERE \"Cliente\" = ?1 AND \"Estado\" = 'Pagado' GROUP BY \"Moneda\", \"Importe\"");
    using schema::Tipo;
    // The positions are the kind numbers given to rama and later used to index this array again,
    // so the order matters: 0 takes the ticket arithmetic, 1 and 2 that of invoices and notes.
    // Kind 3 is kept for collections.
    const Tipo tipos[] = {Tipo::Tickets, Tipo::FacturasVenta, Tipo::NotasVenta};
    // UNION ALL is needed because two identical lines of one document must both count; a plain
    // UNION would merge them. The five branches share the parameter ?1, so the customer is bound
    // once.
    const QString sql = rama(0, tipos[0], true) + QStringLiteral(" UNION ALL ") + rama(1, tipos[1], false) +
                        QStringLiteral(" UNION ALL ") + rama(2, tipos[2], false) + QStringLiteral(" UNION ALL ") +
                        cobros.arg(db::quoted(schema::tipo_documento(tipos[1]).tabla_cobros)) + QStringLiteral(" UNION ALL ") +
                        cobros.arg(db::quoted(schema::tipo_documento(tipos[2]).tabla_cobros));
    db::Cursor c(bd, sql, {cliente});
    double saldo = 0;
    std::map<int, std::vector<qint32>> con_albaranes;   // by kind: left to the core

    // The document being read: its header and its lines' sums as the core works them.
    struct Actual {
        // Kind -1 means no document is open, so closing before the first one, or after an empty
        // result, adds nothing.
        int clase = -1;
        qint32 numero = 0;
        int moneda = 2;
        float pp = 0, h1 = 0, h2 = 0, neto = 0, iva = 0, re = 0;
        bool albaran = false;
    } d;
    const auto cierra = [&] {
        if (d.clase < 0)
            return;
        // The sums gathered from the lines are dropped here and only the number is kept, so the
        // document is not counted again when the core totals it after the loop.
        if (d.albaran) {
            con_albaranes[d.clase].push_back(d.numero);
            return;
        }
        const int dm = r.decimales(d.moneda);
        const float pct = redondea(d.pp, r.decimales_descuento);
        const float pp = redondea(d.neto * pct / 100.0f, dm);
        float total;
        if (d.clase == 0) {
            // A ticket adds no tax on top: a net of 50 with 10% discount totals 45, and with 20
            // handed over it raises the balance by 25.
            total = redondea(d.neto - pp, dm);
            // What was handed over is what the ticket collected.
            saldo -= documentos::importe_principal(d.h1, d.moneda, FormatoTotal);
        } else {
            // With a net of 200, 5% discount, charges of 6 and 4 and tax of 42, the base is 200 -
            // 10 + 6 + 4 = 200, the tax 42 * 0.95 = 39.90 and the total 239.90.
            const float base = d.neto - pp + redondea(d.h1, dm) + redondea(d.h2, dm);
            const float iva = d.iva * (1 - pct / 100.0f), re = d.re * (1 - pct / 100.0f);
            // Each part is rounded before adding: at two decimals 10.004 and 2.104 give 12.10,
            // where rounding their sum would give 12.11.
            total = redondea(base, dm) + redondea(iva, dm) + redondea(re, dm);
        }
        saldo += documentos::importe_principal(total, d.moneda, FormatoTotal);
    };
    while (c.next()) {
        const int clase = int(c.integer(0));
        if (clase == 3) {
            const int moneda = int(c.integer(2));
            // The amount is rounded and converted before being multiplied by the row count, so
            // three equal collections of 10 take off 30 exactly as three separate records would.
            saldo -= double(c.integer(4)) *
                     documentos::importe_principal(redondea_tipo(float(c.real(3)), moneda), moneda, G.MonedaPrincipal);
            continue;
        }
        const qint32 numero = qint32(c.integer(1));
        // The kind is compared too, because ticket 7 and invoice 7 are different documents. This
        // relies on a document's rows arriving together.
        if (clase != d.clase || numero != d.numero) {
            cierra();
            d = Actual();
            d.clase = clase;
            d.numero = numero;
            d.moneda = c.integer(2) == 1 ? 1 : 2;
            d.pp = c.single(3);
            d.h1 = c.single(4);
            d.h2 = c.single(5);
        }
        // The header was already taken, so an invoice without lines still totals its charges, and
        // a ticket still deducts what was handed over.
        if (c.isNull(6))
            continue;   // a document without lines
        if (c.integer(11) != 0)
            d.albaran = true;
        // Each line as the core works it: price and quantity rounded, less the rounded discount.
        const float importe = redondea(c.single(6), r.decimales(d.moneda)) * redondea(c.single(7), r.decimales_cantidades);
        // Price 10, quantity 3 and discount 10 give 30 - 3 = 27, and 21% tax on it adds 5.67.
        // Neither is rounded here; that waits until the document closes.
        const float neto = importe - importe * redondea(c.single(8), r.decimales_descuento) / 100.0f;
        d.neto += neto;
        d.iva += neto * c.single(9) / 100.0f;
        d.re += neto * c.single(10) / 100.0f;
    }
    // No further row follows the last document to close it, so it is closed here.
    cierra();
    // One call per kind passes all its queued numbers together, and the kind leads back to the
    // type name through the array above.
    for (const auto &[clase, numeros] : con_albaranes)
        for (const documentos::TotalesDocumento &t : documentos::totales_documentos(schema::nombre_tipo(tipos[clase]), numeros))
            saldo += documentos::importe_principal(t.total, t.moneda, FormatoTotal);
    return saldo;
}

} // namespace ventas
