// The cash closing computation.
#include "pos/cierre.h"

#include "calculations/figuras.h"
#include "calculations/totales.h"
#include "calculations/valores.h"
#include "platform/db/database.h"
#include "schema/tablas_tesoreria.h"
#include "schema/tipos_documento.h"
#include "platform/settings/settings.h"
#include "services/busquedas.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/importe_letra.h"

#include <QHash>
#include <QTime>

#include <algorithm>

using namespace servicios;
using namespace calculos;

namespace tpv {

namespace {

// The position is the slot number shared by campo (the label) and nombre (the figure beside it).
// Moving a text here means changing the fixed indexes in inicializa_cierre and muestra_cierre and
// the etiqueta of the sections.
const char *const Disenyo[16] = {"Caja:", "Fecha:", "Suma Tickets Efectivo:", "Suma Tickets Tarjeta:",
                                 "Suma Recibos Clientes:", "Suma Ingresos:", "Suma Pagos Proveed.:", "Suma Pagos Repre.:",
                                 "Suma Pagos Emplead.:", "Suma Gastos:", "Saldo Inicial Caja:", "Total Disponible:",
                                 "Cobros N. Venta:", "Pagos N. Compra:", "Coste Efectivo:", "Coste Tarjeta:"};

QString importe(double v, bool dual) { return dual ? texto_importe_dual(v) : formatea(QVariant(v), int(G.MonedaPrincipal)); }

// What the closing shows of a treasury table: its slot in the layout, the words after its count,
// the prefix of a row's party, and whether the card-ticket customer's receipts stay out of its sum.
struct Seccion {
    schema::Tesoreria tabla;
    // Index into both campo and nombre. It follows Disenyo, not the order of the sections:
    // CobrosNotas is listed third but fills slot 12.
    int etiqueta;
    const char *palabras;
    const char *prefijo;
    // Also makes muestra_cierre look up the payment forms of invoiced tickets, so that card
    // receipts can be told from cash ones.
    bool sin_cliente_tarjeta = false;
};

// The row's description: its party's name, or its "Causante".
QString descripcion(const schema::TablaTesoreria &t, const char *prefijo, const db::Query &q)
{
    // These tables name the cause in the row itself, so no party is looked up and prefijo is not
    // used.
    if (t.causante())
        return QStringLiteral("Causante: ") + formatea(q.value(QStringLiteral("Causante")));
    return QString::fromUtf8(prefijo) + busca_campo(t.tabla_tercero, q.value(t.campo_tercero), t.nombre_tercero, true, true);
}

// The payment form of the ticket that a receipt's invoice made out to a customer (not a closing's).
// The form of payment of each invoice's first ticket, for the invoices of tickets made on their own
// (not by a closing) with receipts in the closing's day and register: one query for all of them.
QHash<qint64, QString> formas_tickets_facturados(const Cierre &c, const schema::TablaTesoreria &t, schema::Tesoreria tabla)
{
    const QString fecha = db::quoted(t.campo_fecha);
    db::Query q(db::shared(),
                QStringLiteral("SELECT E.\"Numero Factura\", T.\"Forma de Pago\" FROM %1 AS E JOIN %2 AS F ON F.\"Numero\" = "
                               "E.\"Numero Factura\" JOIN %3 AS T ON T.\"Numero\" = E.\"Numero Ticket\" WHERE F.\"Cierre Caja\" = 0 "
                               "AND E.\"Numero Factura\" IN (SELECT \"Factura\" FROM %4 WHERE %5 >= ? AND %5 < ? AND \"Caja\" = ?) "
                               "ORDER BY E.\"Numero Factura\", E.\"Numero Ticket\"")
                    .arg(db::quoted(schema::tipo_documento(schema::Tipo::FacturasVenta).tabla_tickets),
                         db::quoted(schema::cabecera_de(schema::Tipo::FacturasVenta)),
                         db::quoted(schema::cabecera_de(schema::Tipo::Tickets)), schema::sql_tesoreria(tabla), fecha),
                {c.fecha, c.fecha.addDays(1), c.caja});
    // The rows come ordered by invoice and then ticket, so keeping the first one seen gives the
    // lowest-numbered ticket's form: an invoice with tickets 12 (Efectivo) and 15 (another form)
    // is held as Efectivo.
    QHash<qint64, QString> formas;
    while (q.next())
        if (const qint64 f = q.value(0).toLongLong(); !formas.contains(f))
            formas.insert(f, q.value(1).toString());
    return formas;
}

} // namespace

// Starts the labels with the fixed texts. muestra_cierre later puts counts into slots 2 to 9, 12
// and 13; the other labels stay as set here.
Cierre::Cierre()
{
    for (int i = 0; i < 16; ++i)
        campo[size_t(i)] = QString::fromUtf8(Disenyo[i]);
}

// Sets the register and day that muestra_cierre reads, so it has to run first. The result is a
// notice for the caller, empty when no closing invoice exists for that date; the closing is
// prepared either way.
QString inicializa_cierre(Cierre &c, qint32 caja, const QDate &fecha)
{
    c.caja = caja;
    c.fecha = fecha;
    c.columnas.clear();
    c.filas.clear();
    c.nombre[0] = busca_campo(QStringLiteral("Cajas"), caja, QStringLiteral("Nombre"), true, true);
    c.nombre[1] = formatea(QVariant(fecha));
    QString aviso;
    db::Query q(db::shared(),
                QStringLiteral("SELECT \"Numero\" FROM ") + db::quoted(schema::cabecera_de(schema::Tipo::FacturasVenta))
                    + QStringLiteral(" WHERE \"Fecha\" >= ? AND \"Fecha\" < ? AND \"Cierre Caja\" = -1 ORDER BY \"Numero\""),
                {fecha, fecha.addDays(1)});
    // Each row overwrites the notice, so with several closing invoices the highest number is the
    // one named.
    while (q.next())
        aviso = QStringLiteral("Ya existe un cierre de caja con fecha ") + c.nombre[1] + QLatin1Char('\n')
                + QStringLiteral("en la factura de venta nº ") + formatea(q.value(0));
    return aviso;
}

// Fills the rows, labels and figures for the register and day already in c. The total available is
// the cash tickets, plus each treasury table's sum with its sign, plus the opening balance; card
// money is summed apart and never enters it.
void muestra_cierre(Cierre &c, bool dual, bool *sin_tickets)
{
    // Emptied on entry, so showing the same closing again, for instance with another value of
    // dual, does not repeat rows or ticket numbers.
    c.filas.clear();
    c.tickets_efectivo.clear();
    c.tickets_tarjeta.clear();
    c.columnas = {QStringLiteral("Documento"), QStringLiteral("Forma de Pago"), QStringLiteral("Numero"),
                  QStringLiteral("Fecha"),     QStringLiteral("Importe"),       QStringLiteral("Descripción")};
    if (G.SerieBActiva)
        c.columnas << QString(10, QLatin1Char(' ')) << QString(11, QLatin1Char(' '));
    const int n_columnas = int(c.columnas.size());
    // Rows are built with six cells and padded to the number of columns, which is eight when
    // series B is active.
    auto fila = [&](QStringList celdas) {
        while (celdas.size() < n_columnas)
            celdas << QString();
        c.filas.push_back(celdas);
    };
    double total = 0;

    // Pending tickets, whatever their date.
    double suma_e = 0, suma_t = 0, coste_e = 0, coste_t = 0;
    qint64 n_e = 0, n_t = 0;
    {
        struct Pendiente {
            QVariant numero, fecha, hora, entrega, moneda;
            QString forma;
            bool cuenta, aplazado;
            double coste;
        };
        std::vector<Pendiente> pendientes;
        std::vector<qint32> numeros;
        // Each ticket's time as shown and its cost (its lines', in the main currency) come with it;
        // the totals of all of them with a fixed number of queries, whatever their number.
        db::Query q(db::shared(),
                    QStringLiteral("SELECT C.\"Numero\", C.\"Fecha\", strftime('%H:%M:%S', C.\"Hora\"), C.\"Forma de Pago\", C.\"Entrega\", C.\"Moneda\", "
                                   "C.\"Cuenta\", C.\"Aplazado\", (SELECT SUM(L.\"Cantidad\" * L.\"Coste\") FROM ")
                        + db::quoted(schema::lineas_de(schema::Tipo::Tickets))
                        + QStringLiteral(" AS L WHERE L.\"Numero\" = C.\"Numero\") FROM ")
                        + db::quoted(schema::cabecera_de(schema::Tipo::Tickets))
                        + QStringLiteral(" AS C WHERE C.\"Facturado\" = 0 AND C.\"Caja\" = ? ORDER BY C.\"Numero\""),
                    {c.caja});
        while (q.next()) {
            // The cost is converted from the ticket's currency and rounded ticket by ticket,
            // before it is summed. With two decimals, two costs of 1.234 add up to 2.46, not 2.47.
            const double coste = redondea(a_moneda_principal(valor_consulta(q.value(8)), int(entero_de(q.value(5)))),
                                          decimales_tipo(int(G.MonedaPrincipal)));
            // The values follow the order of Pendiente's members, not of the SELECT: column 3, the
            // payment form, comes after columns 4 and 5.
            pendientes.push_back({q.value(0), q.value(1), q.value(2), q.value(4), q.value(5), q.value(3).toString(),
                                  q.value(6).toInt() != 0, q.value(7).toInt() != 0, coste});
            numeros.push_back(q.value(0).toInt());
        }
        // pendientes, numeros and totales are read with one index below, so position i must mean
        // the same ticket in all three.
        const std::vector<TotalesDocumento> totales = totales_documentos(schema::tipo_documento(schema::Tipo::Tickets), numeros);
        for (size_t i = 0; i < pendientes.size(); ++i) {
            const Pendiente &p = pendientes[i];
            const qint32 numero = numeros[i];
            const double coste = p.coste;
            double cantidad = importe_principal(totales[i].total, totales[i].moneda, int(FormatoTotal));
            // What was handed over, in the main currency like the total it is compared with.
            const double entrega = importe_registro(p.entrega.toDouble(), p.moneda.toInt());
            // Counts what stayed in the till: for a total of 20, 50 handed over counts 20 and 5
            // handed over counts 5. With cuenta set, the amount handed over counts whatever the
            // total.
            if (entrega < cantidad || p.cuenta)
                cantidad = entrega;
            // Any form other than exactly "Efectivo", an empty one included, goes to the card
            // side.
            if (p.forma == QLatin1String("Efectivo")) {
                suma_e += cantidad, ++n_e, coste_e += coste;
                c.tickets_efectivo.push_back(numero);
            } else {
                suma_t += cantidad, ++n_t, coste_t += coste;
                c.tickets_tarjeta.push_back(numero);
            }
            QString desc = QStringLiteral("Hora: ") + p.hora.toString();
            if (p.aplazado)
                desc = QStringLiteral("APLAZADO. ") + desc;
            // volcado_tickets recognises ticket rows by this first text and reads the number back
            // from its cell, so the text and the cell order must agree with it.
            fila({QStringLiteral("Ticket de Venta"), p.forma, formatea(p.numero), formatea(p.fecha), importe(cantidad, dual), desc});
        }
    }
    // Only pending tickets decide this; treasury rows of the day do not. The pointer may be null
    // when the caller has no use for the answer.
    if (sin_tickets)
        *sin_tickets = n_e + n_t == 0;
    total += suma_e;
    c.suma_efectivo = suma_e;
    c.nombre[2] = importe(suma_e, dual);
    c.campo[2] = formatea(n_e) + QStringLiteral(" Tickets Efectivo:");
    c.campo[3] = formatea(n_t) + QStringLiteral(" Tickets Tarjeta:");
    c.nombre[14] = formatea(QVariant(coste_e), int(G.MonedaPrincipal));
    c.nombre[15] = formatea(QVariant(coste_t), int(G.MonedaPrincipal));

    using schema::Tesoreria;
    const Seccion secciones[] = {
        {Tesoreria::Recibos, 4, " Recibos Clientes:", "Cliente: ", true},
        {Tesoreria::Ingresos, 5, " Ingresos:", ""},
        {Tesoreria::CobrosNotas, 12, " Cobros Notas:", "Cliente: "},
        {Tesoreria::PagosProveedores, 6, " Pagos Prov.:", "Prov.: "},
        {Tesoreria::PagosRepresentantes, 7, " Pagos Repr.:", "Repr.: "},
        {Tesoreria::PagosEmpleados, 8, " Pagos Dep.:", "Cam.: "},
        {Tesoreria::Gastos, 9, " Gastos:", ""},
        {Tesoreria::PagosNotas, 13, " Pagos Notas:", "Prov.: "},
    };
    for (const Seccion &s : secciones) {
        const schema::TablaTesoreria &t = schema::tabla_tesoreria(s.tabla);
        // A skipped table adds no rows and no money, and its slot keeps the texts it already had.
        if (t.serie_b && !G.SerieBActiva)
            continue;
        double suma = 0;
        qint64 cuenta = 0;
        const QString fecha = db::quoted(t.campo_fecha);
        // A receipt of a card ticket invoiced on its own is card money.
        const QHash<qint64, QString> formas =
            s.sin_cliente_tarjeta ? formas_tickets_facturados(c, t, s.tabla) : QHash<qint64, QString>();
        // The range is half open, so a row with a time late in the day still belongs to it and one
        // at the next midnight does not.
        QString sql = QStringLiteral("SELECT R.* FROM ") + schema::sql_tesoreria(s.tabla) + QStringLiteral(" AS R WHERE ") + fecha + QStringLiteral(" >= ? AND ")
                      + fecha + QStringLiteral(" < ? AND \"Caja\" = ?");
        if (t.estado)
            sql += QStringLiteral(" AND \"Estado\" = 'Pagado'");
        sql += QStringLiteral(" ORDER BY ") + db::quoted(t.clave);
        db::Query q(db::shared(), sql, {c.fecha, c.fecha.addDays(1), c.caja});
        while (q.next()) {
            const double v = importe_registro(q.value(QStringLiteral("Importe")).toDouble(),
                                              q.value(QStringLiteral("Moneda")).toInt());
            const QString forma_ticket =
                formas.isEmpty() ? QString() : formas.value(q.value(QStringLiteral("Factura")).toLongLong());
            // An empty form means that the receipt's invoice is not among those looked up, so it
            // is not card money. For pending tickets an empty form does count as card.
            const bool tarjeta = !forma_ticket.isEmpty() && forma_ticket != QLatin1String("Efectivo");
            // Of three receipts of 10, one for a card ticket, one of the card customer and one
            // ordinary, suma_t gains 10, suma gains 10 and the card customer's enters neither.
            if (tarjeta)
                suma_t += v;
            else if (!s.sin_cliente_tarjeta || a_largo(formatea(q.value(QStringLiteral("Cliente")))) != G.ClienteTarjeta)
                suma += v;
            // Counts every listed row, including those whose money is not in suma, so the label
            // agrees with the rows shown.
            ++cuenta;
            fila({t.singular, tarjeta ? forma_ticket : QString(), formatea(q.value(t.clave)), formatea(q.value(t.campo_fecha)), importe(v, dual),
                  descripcion(t, s.prefijo, q)});
        }
        // The sign affects only the total; the section's own figure is shown without it.
        total += t.signo * suma;
        c.nombre[size_t(s.etiqueta)] = importe(suma, dual);
        c.campo[size_t(s.etiqueta)] = formatea(cuenta) + QString::fromUtf8(s.palabras);
    }

    // Set only after the sections, because receipts of card tickets may still have raised suma_t
    // there.
    c.suma_tarjeta = suma_t;
    c.nombre[3] = importe(suma_t, dual);

    // The opening balance enters rounded as shown.
    const double saldo = importe_tecleado(busca_campo(QStringLiteral("Cajas"), c.caja, QStringLiteral("Saldo Inicial")));
    c.nombre[10] = formatea(como_importe(saldo), int(G.MonedaPrincipal));
    total += redondea_importe(saldo, int(G.MonedaPrincipal));
    c.nombre[11] = importe(total, dual);
}

// Picks the print format for the tickets: the one in the settings if it is still a format of
// tickets, otherwise the lowest code, or 0 when there are none.
qint32 formato_volcado()
{
    std::vector<qint32> formatos;
    db::Query q(db::shared(), QStringLiteral("SELECT \"Codigo\" FROM \"Formatos Impresion Documentos\" WHERE \"Fichero\" = ? "
                                             "ORDER BY \"Codigo\""),
                {schema::nombre_tipo(schema::Tipo::Tickets)});
    while (q.next())
        formatos.push_back(q.value(0).toInt());
    if (formatos.empty())
        return 0;
    const QString elegido = settings::read(QStringLiteral("OpcionesTPV"), QStringLiteral("FormatoImpresora1"));
    if (!elegido.isEmpty()) {
        const qint32 codigo = codigo_antes_guion(elegido);
        // A setting can outlive its format. With formats 3 and 7, a configured 7 gives 7, while a
        // configured 9 gives 3.
        if (std::find(formatos.begin(), formatos.end(), codigo) != formatos.end())
            return codigo;
    }
    return formatos.front();
}

// Turns the rows of a shown closing back into the list of tickets to print, in the same order,
// passing over the treasury rows.
std::vector<ImpresionVolcado> volcado_tickets(const std::vector<QStringList> &filas)
{
    std::vector<ImpresionVolcado> r;
    // The size is tested before the cells are read, so a short row is passed over. The third value
    // is false for the first ticket and true for those after it.
    for (const QStringList &f : filas)
        if (f.size() > ColNumero && f[ColDocumento] == QLatin1String("Ticket de Venta"))
            r.push_back({a_largo(f[ColNumero]), true, !r.empty()});
    // The last ticket has sin_corte cleared once the list is complete, since only then is it known
    // which one is last; an empty list has no back().
    if (!r.empty())
        r.back().sin_corte = false;
    return r;
}

} // namespace tpv
