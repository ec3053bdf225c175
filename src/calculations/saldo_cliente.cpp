// A customer's balance from one grouped query: each kind's headers with their lines, each
// document's lines together, and the paid collections grouped by currency and amount.
#include "calculations/saldo_cliente.h"

#include "calculations/totales.h"
#include "platform/db/cursor.h"
#include "schema/tipos_documento.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <map>
#include <vector>

using namespace servicios;

namespace calculos {

namespace {

// One kind of document: its headers with their lines, each document's lines together.
QString rama(int clase, schema::Tipo tipo, bool ticket)
{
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
    const ReglasTotales r = reglas_de_la_empresa();
    // The paid collections summed by amount and currency, each amount converted as one record is.
    const QString cobros = QStringLiteral("SELECT %2, 0, \"Moneda\", \"Importe\", COUNT(*), 0, 0, 0, 0, 0, 0, 0 FROM %1 "
                                          "WHERE \"Cliente\" = ?1 AND \"Estado\" = 'Pagado' GROUP BY \"Moneda\", \"Importe\"");
    using schema::Tipo;
    const Tipo tipos[] = {Tipo::Tickets, Tipo::FacturasVenta, Tipo::NotasVenta};
    const QString sql = rama(0, tipos[0], true) + QStringLiteral(" UNION ALL ") + rama(1, tipos[1], false) +
                        QStringLiteral(" UNION ALL ") + rama(2, tipos[2], false) + QStringLiteral(" UNION ALL ") +
                        cobros.arg(db::quoted(schema::tipo_documento(tipos[1]).tabla_cobros), QStringLiteral("3")) + QStringLiteral(" UNION ALL ") +
                        cobros.arg(db::quoted(schema::tipo_documento(tipos[2]).tabla_cobros), QStringLiteral("4"));
    db::Cursor c(bd, sql, {cliente});
    // The six terms of the balance, each summed on its own: tickets, handed over on them, invoices,
    // their collections, notes, theirs.
    double termino[6] = {};
    std::map<int, std::vector<qint32>> con_albaranes;   // by kind: left to the core

    // The document being read, totalled by the core when its last line is read.
    struct Actual {
        int clase = -1;
        qint32 numero = 0;
        double entrega = 0;
        DocumentoTotales doc;
        bool albaran = false;
    } d;
    const auto cierra = [&] {
        if (d.clase < 0)
            return;
        if (d.albaran) {
            con_albaranes[d.clase].push_back(d.numero);
            return;
        }
        d.doc.ticket = d.clase == 0;
        const TotalesDocumento t = calcula_totales(d.doc, r);
        // What was handed over is what the ticket collected.
        if (d.clase == 0)
            termino[1] += importe_principal(d.entrega, d.doc.moneda, FormatoTotal);
        termino[2 * d.clase] += importe_principal(t.total, d.doc.moneda, FormatoTotal);
    };
    while (c.next()) {
        const int clase = int(c.integer(0));
        if (clase >= 3) {
            termino[clase == 3 ? 3 : 5] += double(c.integer(4)) * importe_registro(c.real(3), int(c.integer(2)));
            continue;
        }
        const qint32 numero = qint32(c.integer(1));
        if (clase != d.clase || numero != d.numero) {
            cierra();
            d = Actual();
            d.clase = clase;
            d.numero = numero;
            // Read as the totals core reads a header.
            d.doc.moneda = qint16(c.integer(2));
            d.doc.descuento_pp = c.single(3);
            if (clase == 0) {
                d.entrega = c.real(4);
            } else {
                d.doc.gastos = c.real(4);
                d.doc.portes = c.real(5);
            }
        }
        if (c.isNull(6))
            continue;   // a document without lines
        if (c.integer(11) != 0)
            d.albaran = true;
        LineaTotales l;
        l.precio = c.real(6);
        l.cantidad = c.single(7);
        l.descuento = c.single(8);
        l.iva = c.single(9);
        l.re = c.single(10);
        d.doc.lineas.push_back(l);
    }
    cierra();
    for (const auto &[clase, numeros] : con_albaranes)
        for (const TotalesDocumento &t : totales_documentos(schema::tipo_documento(tipos[clase]), numeros))
            termino[2 * clase] += importe_principal(t.total, t.moneda, FormatoTotal);
    return termino[0] - termino[1] + termino[2] - termino[3] + termino[4] - termino[5];
}

} // namespace calculos
