// The cash closing of a register's day of 2,000 pending tickets (five lines each, two VAT rates,
// cash and card, account and deferred ones) with the day's receipts, payments, income and
// expenses, built as the closing window builds it; beside it plain SQLite reading the same rows
// with statements prepared once and working out the same figures and row texts.
#include "empresa_bench.h"
#include "par_bench.h"
#include "calculations/figuras.h"
#include "services/dinero.h"
#include "calculations/totales.h"
#include "calculations/totales_nucleo.h"
#include "platform/db/database.h"
#include "pos/cierre.h"
#include "services/formatos.h"

#include <QCoreApplication>

#include <sqlite3.h>

#include <unordered_map>

using namespace servicios;

namespace {

// prepara() writes twice this many tickets and the first half, numbers 1 to 2000, is what the
// closing picks up. The rest are there to be filtered out.
constexpr int kTickets = 2000;
constexpr int kLineas = 5;
// prepara() inserts numbers 1 to 80 in each table, all dated g_dia. The 20 multiples of 4 go to
// register 2, which leaves 60 for register 1, and where there is a state 48 of those are paid.
constexpr int kTesoreria = 40;   // rows of each treasury table on the day

// Doubles as the mark that the data is ready: prepara() returns at once when it is set.
std::shared_ptr<db::Database> g_bd;
// The floor's own connection. Suelo compiles its statements on it, so prepara() has to run before
// a Suelo is built.
sqlite3 *g_plano = nullptr;
// Fixed, so that each run reads the same rows. The same date goes into the inserts, the floor's
// date range and the closing itself.
const QDate g_dia(2026, 12, 17);

void exec(sqlite3 *s, const char *sql) { sqlite3_exec(s, sql, nullptr, nullptr, nullptr); }

void prepara()
{
    if (g_bd)
        return;
    const QString fichero = empresa_bench();
    // Receipts of this customer are listed but not added to the sum. Numbers 18, 38, 58 and 78
    // give customer 1 + n % 10 = 9 and are paid in register 1, so the rule is exercised on both
    // sides.
    G.ClienteTarjeta = 9;
    g_bd = db::shared();

    sqlite3 *s = nullptr;
    sqlite3_open_v2(fichero.toUtf8().constData(), &s, SQLITE_OPEN_READWRITE, nullptr);
    // One transaction around all the inserts, so that SQLite does not commit each of the thousands
    // of rows by itself.
    exec(s, "BEGIN");
    // The opening balance of 150 is the last amount that Suelo::cierre adds to the money
    // available.
    exec(s, "INSERT INTO \"Cajas\" (\"Codigo\", \"Nombre\", \"Saldo Inicial\") VALUES (1, 'Mostrador', 150)");
    // Codes 1 to 20 cover the parties used below, which run from 1 to 10, so each name lookup of
    // the floor finds its row.
    for (int i = 1; i <= 20; ++i) {
        const QByteArray n = QByteArray::number(i);
        exec(s, "INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\") VALUES (" + n + ", 'Cliente " + n + "')");
        exec(s, "INSERT INTO \"Proveedores\" (\"Codigo\", \"Razon Social\") VALUES (" + n + ", 'Proveedor " + n + "')");
        exec(s, "INSERT INTO \"Representantes\" (\"Codigo\", \"Nombre\") VALUES (" + n + ", 'Repr " + n + "')");
        exec(s, "INSERT INTO \"Empleados\" (\"Codigo\", \"Nombre\") VALUES (" + n + ", 'Empleado " + n + "')");
    }
    sqlite3_stmt *cab = nullptr, *lin = nullptr;
    // The currency is a literal 2 among the placeholders, so parameters 7, 8 and 9 are "Cuenta",
    // "Aplazado" and "Facturado", one less than their place in the column list.
    sqlite3_prepare_v2(s,
                       "INSERT INTO \"Cabecera Tickets de Venta\" (\"Numero\", \"Fecha\", \"Hora\", \"Caja\", \"Forma de Pago\", "
                       "\"Entrega\", \"Moneda\", \"Cuenta\", \"Aplazado\", \"Facturado\") VALUES (?, ?, ?, ?, ?, ?, 2, ?, ?, ?)",
                       -1, &cab, nullptr);
    sqlite3_prepare_v2(s,
                       "INSERT INTO \"Lineas Tickets de Venta\" (\"Numero\", \"Linea\", \"Articulo\", \"Descripcion\", "
                       "\"Coste\", \"Cantidad\", \"Precio\", \"Descuento\", \"IVA\") VALUES (?, ?, ?, 'Articulo', ?, ?, ?, ?, ?)",
                       -1, &lin, nullptr);
    const QByteArray fecha = g_dia.toString(Qt::ISODate).toUtf8();
    // The day's tickets of register 1, then as many of other registers or invoiced, left out.
    for (int n = 1; n <= 2 * kTickets; ++n) {
        const bool nuestro = n <= kTickets;
        // A time is stored behind a fixed date of ten characters and a space. Ticket 25 gets
        // "1899-12-30 09:25:55", and the floor cuts the time out again from position 11.
        const QByteArray hora = QStringLiteral("1899-12-30 %1:%2:%3")
                                    .arg(8 + n % 12, 2, 10, QLatin1Char('0'))
                                    .arg(n % 60, 2, 10, QLatin1Char('0'))
                                    .arg(n * 7 % 60, 2, 10, QLatin1Char('0'))
                                    .toUtf8();
        sqlite3_bind_int(cab, 1, n);
        sqlite3_bind_text(cab, 2, fecha.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(cab, 3, hora.constData(), -1, SQLITE_TRANSIENT);
        // The condition groups as (nuestro || n % 2). Ticket 2001 goes to register 2 and ticket
        // 2002 to register 1; the latter is kept out only by its "Facturado" mark, so both filters
        // of the query have rows to reject.
        sqlite3_bind_int(cab, 4, nuestro || n % 2 ? 1 + int(!nuestro) : 1);
        sqlite3_bind_text(cab, 5, n % 3 ? "Efectivo" : "Tarjeta", -1, SQLITE_STATIC);
        // Every fifth ticket hands over 5, less than its lines are worth: they hold at least nine
        // units at 1.15 or more. The others hand over 50 to 66. This feeds both outcomes of the
        // comparison of delivery and total in Suelo::cierre.
        sqlite3_bind_double(cab, 6, double(float(n % 5 ? 50 + n % 17 : 5)));
        // True is written as -1 in these flags, so readers test for a value other than 0, not for
        // 1.
        sqlite3_bind_int(cab, 7, n % 11 == 0 ? -1 : 0);
        sqlite3_bind_int(cab, 8, n % 13 == 0 ? -1 : 0);
        sqlite3_bind_int(cab, 9, nuestro ? 0 : -1);
        sqlite3_step(cab);
        // Reset lets the statement run again but keeps its bindings, so each parameter has to be
        // bound anew on every turn.
        sqlite3_reset(cab);
        for (int l = 1; l <= kLineas; ++l) {
            sqlite3_bind_int(lin, 1, n);
            sqlite3_bind_int(lin, 2, l);
            const QByteArray ref = "R" + QByteArray::number((n * 31 + l) % 5000);
            sqlite3_bind_text(lin, 3, ref.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(lin, 4, double(float(0.5 + (n + l) % 7)));
            sqlite3_bind_double(lin, 5, double(1 + (n + l) % 3));
            sqlite3_bind_double(lin, 6, double(float(1.15 + (n * l) % 23 * 0.37)));
            sqlite3_bind_double(lin, 7, double(l == 2 ? 5 : 0));
            // Odd lines take 21 and even ones 10, so every ticket has both rates to total.
            sqlite3_bind_double(lin, 8, l % 2 ? 21 : 10);
            sqlite3_step(lin);
            sqlite3_reset(lin);
        }
    }
    sqlite3_finalize(cab);
    sqlite3_finalize(lin);
    const struct {
        const char *tabla, *numero, *fecha, *parte;
        bool estado;
    } tablas[] = {
        {"Recibos de Clientes", "Numero Recibo", "Vencimiento", "Cliente", true},
        {"Ingresos", "Numero Ingreso", "Fecha", "Causante", false},
        {"Pagos a Proveedores", "Numero Pago", "Vencimiento", "Proveedor", true},
        {"Pagos a Representantes", "Numero Pago", "Vencimiento", "Representante", true},
        {"Pagos a Empleados", "Numero Pago", "Vencimiento", "Empleado", true},
        {"Gastos", "Numero Gasto", "Fecha", "Causante", false},
    };
    for (const auto &t : tablas) {
        sqlite3_stmt *st = nullptr;
        // The column names differ from table to table, so the statement is put together from the
        // entry. Tables with a state get one column and a sixth placeholder more, bound only when
        // t.estado is set.
        const QByteArray sql = QByteArray("INSERT INTO \"") + t.tabla + "\" (\"" + t.numero + "\", \"" + t.fecha + "\", \"" +
                               t.parte + "\", \"Importe\", \"Moneda\", \"Caja\"" + (t.estado ? ", \"Estado\"" : "") +
                               ") VALUES (?, ?, ?, ?, 2, ?" + (t.estado ? ", ?" : "") + ")";
        sqlite3_prepare_v2(s, sql.constData(), -1, &st, nullptr);
        for (int n = 1; n <= 2 * kTesoreria; ++n) {
            sqlite3_bind_int(st, 1, n);
            sqlite3_bind_text(st, 2, fecha.constData(), -1, SQLITE_TRANSIENT);
            // "Causante" holds free text, while the other party columns hold a code from 1 to 10.
            if (QByteArray(t.parte) == "Causante")
                sqlite3_bind_text(st, 3, "Varios", -1, SQLITE_STATIC);
            else
                sqlite3_bind_int(st, 3, 1 + n % 10);
            sqlite3_bind_double(st, 4, double(float(10 + n * 1.25)));
            sqlite3_bind_int(st, 5, n % 4 ? 1 : 2);
            if (t.estado)
                sqlite3_bind_text(st, 6, n % 5 ? "Pagado" : "Pendiente", -1, SQLITE_STATIC);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
    }
    exec(s, "COMMIT");
    // Gathers the table statistics for SQLite's query planner. It runs before g_plano is opened,
    // so the floor's statements are planned with them.
    exec(s, "ANALYZE");
    sqlite3_close(s);
    sqlite3_open_v2(fichero.toUtf8().constData(), &g_plano, SQLITE_OPEN_READWRITE, nullptr);
}

// ---- the floor: the same rows, statements prepared once, the same figures and texts ----

QString texto(sqlite3_stmt *s, int c)
{
    // The text is copied into the QString, so it outlives the next step or reset of the statement.
    // A NULL column gives a null string.
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
}

// Only the first ten characters are parsed, so a value with a time behind the date is read too.
// Text that is no ISO date gives an invalid QDate.
QVariant fecha(sqlite3_stmt *s, int c) { return QVariant(QDate::fromString(texto(s, c).left(10), Qt::ISODate)); }

// Compiles the statements in the constructor, outside the timed part, and finalizes them in the
// destructor. It owns them through raw pointers, so an instance must not be copied, and g_plano
// has to stay open for as long as it lives.
struct Suelo {
    sqlite3_stmt *tickets = nullptr, *lineas = nullptr, *saldo = nullptr, *formas = nullptr;
    sqlite3_stmt *nombres[4] = {};   // customers, suppliers, representatives, employees
    struct Seccion {
        sqlite3_stmt *st = nullptr;
        int nombre = -1;   // which of nombres names the row's party; -1 the "Causante" text
        // Applied to the sum of the section when it joins the total. The row itself shows the
        // amount without this sign.
        int signo = 1;
        // Set for customer receipts only. It adds "Factura" to the query as column 5 and turns on
        // the two rules that keep card money out of the sum.
        bool sin_cliente_tarjeta = false;
    };
    // The order here is the order in which the rows are listed.
    std::vector<Seccion> secciones;
    calculos::ReglasTotales reglas = calculos::reglas_de_la_empresa();

    Suelo()
    {
        // There is no condition on the date: a ticket still pending in the register counts
        // whatever its day. cierre() reads the columns by position, so their order here must match
        // its indexes.
        prepara_(&tickets, "SELECT \"Numero\", \"Fecha\", \"Hora\", \"Forma de Pago\", \"Entrega\", \"Moneda\", \"Cuenta\", "
                           "\"Aplazado\" FROM \"Cabecera Tickets de Venta\" WHERE \"Facturado\" = 0 AND \"Caja\" = ? "
                           "ORDER BY \"Numero\"");
        // The pending tickets' lines in one pass: what their totals and costs need.
        prepara_(&lineas, "SELECT L.\"Numero\", +L.\"Cantidad\", +L.\"Precio\", +L.\"Descuento\", +L.\"IVA\", +L.\"RE\", "
                          "+L.\"Coste\" FROM \"Lineas Tickets de Venta\" AS L WHERE L.\"Numero\" IN (SELECT \"Numero\" FROM "
                          "\"Cabecera Tickets de Venta\" WHERE \"Facturado\" = 0 AND \"Caja\" = ?) "
                          "ORDER BY L.\"Numero\", L.\"Linea\"");
        prepara_(&saldo, "SELECT \"Nombre\", \"Saldo Inicial\" FROM \"Cajas\" WHERE \"Codigo\" = ?");
        // The order must agree with the indexes 0 to 3 in the nombre field of the table below and
        // with partes.
        const char *tablas[4][2] = {{"Clientes", "Razon Social"}, {"Proveedores", "Razon Social"},
                                    {"Representantes", "Nombre"}, {"Empleados", "Nombre"}};
        for (int i = 0; i < 4; ++i)
            prepara_(&nombres[i], QByteArray("SELECT \"") + tablas[i][1] + "\" FROM \"" + tablas[i][0] + "\" WHERE \"Codigo\" = ?");
        const struct {
            const char *tabla, *numero, *fecha;
            bool estado;
            int nombre, signo;
            bool serie_b;
        } s[] = {
            {"Recibos de Clientes", "Numero Recibo", "Vencimiento", true, 0, 1, false},
            {"Ingresos", "Numero Ingreso", "Fecha", false, -1, 1, false},
            {"Cobros de Notas de Venta", "Numero Cobro", "Vencimiento", true, 0, 1, true},
            {"Pagos a Proveedores", "Numero Pago", "Vencimiento", true, 1, -1, false},
            {"Pagos a Representantes", "Numero Pago", "Vencimiento", true, 2, -1, false},
            {"Pagos a Empleados", "Numero Pago", "Vencimiento", true, 3, -1, false},
            {"Gastos", "Numero Gasto", "Fecha", false, -1, -1, false},
            {"Pagos de Notas de Compra", "Numero Pago", "Vencimiento", true, 1, -1, true},
        };
        const char *partes[] = {"Cliente", "Proveedor", "Representante", "Empleado"};
        for (const auto &x : s) {
            // Without Serie B its two tables are left out, and secciones holds six entries instead
            // of eight.
            if (x.serie_b && !G.SerieBActiva)
                continue;
            Seccion sec;
            sec.nombre = x.nombre;
            sec.signo = x.signo;
            sec.sin_cliente_tarjeta = x.nombre == 0 && !x.serie_b;
            const QByteArray parte = x.nombre < 0 ? QByteArray("Causante") : QByteArray(partes[x.nombre]);
            // Parameters 1 and 2 are the day and the day after, 3 the register. The upper bound is
            // exclusive, so a value of the day that also carries a time still falls inside.
            prepara_(&sec.st, QByteArray("SELECT \"") + x.numero + "\", \"" + x.fecha + "\", \"Importe\", \"Moneda\", \"" +
                                  parte + "\"" + (sec.sin_cliente_tarjeta ? ", \"Factura\"" : "") + " FROM \"" + x.tabla + "\" WHERE \"" + x.fecha + "\" >= ? AND \"" + x.fecha +
                                  "\" < ? AND \"Caja\" = ?" + (x.estado ? " AND \"Estado\" = 'Pagado'" : "") +
                                  " ORDER BY \"" + x.numero + "\"");
            secciones.push_back(sec);
        }
        // The first ticket's form of each invoice of tickets made on its own with receipts of the day.
        prepara_(&formas, "SELECT E.\"Numero Factura\", T.\"Forma de Pago\" FROM \"Tickets en Facturas de Venta\" AS E "
                          "JOIN \"Cabecera Facturas de Venta\" AS F ON F.\"Numero\" = E.\"Numero Factura\" "
                          "JOIN \"Cabecera Tickets de Venta\" AS T ON T.\"Numero\" = E.\"Numero Ticket\" WHERE F.\"Cierre Caja\" = 0 "
                          "AND E.\"Numero Factura\" IN (SELECT \"Factura\" FROM \"Recibos de Clientes\" WHERE \"Vencimiento\" >= ? "
                          "AND \"Vencimiento\" < ? AND \"Caja\" = ?) ORDER BY E.\"Numero Factura\", E.\"Numero Ticket\"");
    }
    // Finalizing a null pointer does nothing, so statements that were never compiled need no
    // check.
    ~Suelo()
    {
        for (sqlite3_stmt *s : {tickets, lineas, saldo, formas})
            sqlite3_finalize(s);
        for (sqlite3_stmt *s : nombres)
            sqlite3_finalize(s);
        for (const Seccion &s : secciones)
            sqlite3_finalize(s.st);
    }
    static void prepara_(sqlite3_stmt **st, const QByteArray &sql) { sqlite3_prepare_v2(g_plano, sql.constData(), -1, st, nullptr); }

    // Code 3 of table 0 gives "3 - Cliente 3". A code without a row keeps its number and gets the
    // not found text instead of a name.
    QString nombre(int tabla, int codigo)
    {
        sqlite3_stmt *s = nombres[tabla];
        sqlite3_bind_int(s, 1, codigo);
        const QString r = QString::number(codigo) + QStringLiteral(" - ") +
                          (sqlite3_step(s) == SQLITE_ROW ? texto(s, 0) : QStringLiteral(" ¡¡ NO EXISTE !!"));
        // Comes after the name has been copied into r, since the column's text is no longer valid
        // once the statement is reset.
        sqlite3_reset(s);
        return r;
    }

    // An amount in its currency's decimals, then in the main currency.
    double principal(double guardado, int moneda) const
    {
        // Rounds in the amount's own currency before converting. The other order could give a
        // different last decimal.
        const float r = float(servicios::redondea_a_doble(float(guardado), servicios::decimales_tipo(moneda)));
        return servicios::importe_principal(r, moneda, G.MonedaPrincipal);
    }

    // The closing: the list's rows and the panel's sums, counts and costs; the money available.
    double cierre(std::vector<QStringList> &filas)
    {
        filas.clear();
        // Rows are built with six cells, and fila() pads them with empty ones to eight when Serie
        // B is active.
        const int columnas = G.SerieBActiva ? 8 : 6;
        auto fila = [&](QStringList celdas) {
            while (celdas.size() < columnas)
                celdas << QString();
            filas.push_back(std::move(celdas));
        };
        const int caja = 1;
        struct Ticket {
            calculos::DocumentoTotales doc;
            double coste = 0;
        };
        // Filled completely by the pass over the lines before the headers are read, so each header
        // finds its lines by ticket number without a query of its own.
        std::unordered_map<qint32, Ticket> tickets_;
        sqlite3_bind_int(lineas, 1, caja);
        while (sqlite3_step(lineas) == SQLITE_ROW) {
            Ticket &t = tickets_[sqlite3_column_int(lineas, 0)];
            calculos::LineaTotales l;
            // Quantities, prices and rates are narrowed to float for the totals, whereas the cost
            // below is added up in double.
            l.cantidad = float(sqlite3_column_double(lineas, 1));
            l.precio = float(sqlite3_column_double(lineas, 2));
            l.descuento = float(sqlite3_column_double(lineas, 3));
            l.iva = float(sqlite3_column_double(lineas, 4));
            l.re = float(sqlite3_column_double(lineas, 5));
            l.trabajo = true;
            t.doc.lineas.push_back(l);
            // Kept unrounded and in the ticket's currency. Conversion and rounding happen once per
            // ticket, in the header loop.
            t.coste += sqlite3_column_double(lineas, 1) * sqlite3_column_double(lineas, 6);
        }
        sqlite3_reset(lineas);

        double suma_e = 0, suma_t = 0, coste_e = 0, coste_t = 0, total = 0;
        int n_e = 0, n_t = 0;
        sqlite3_bind_int(tickets, 1, caja);
        while (sqlite3_step(tickets) == SQLITE_ROW) {
            const qint32 numero = sqlite3_column_int(tickets, 0);
            const int moneda = sqlite3_column_int(tickets, 5);
            // A ticket without lines is created here as an empty document, so it still gets its
            // row.
            Ticket &t = tickets_[numero];
            // The document is complete only once the header has supplied these two fields, so the
            // total cannot be worked out in the loop over the lines.
            t.doc.ticket = true;
            t.doc.moneda = qint16(moneda);
            const float total_ticket = calculos::calcula_totales(t.doc, reglas).total;
            double cantidad = servicios::redondea_a_doble(float(servicios::importe_principal(total_ticket, moneda, G.MonedaPrincipal)), reglas.decimales_total);
            const double coste = servicios::redondea_a_doble(float(servicios::importe_principal(t.coste, moneda, G.MonedaPrincipal)), servicios::decimales_tipo(G.MonedaPrincipal));
            const double entrega = principal(sqlite3_column_double(tickets, 4), moneda);
            // What was handed over counts when it is less than the total, or whenever the ticket
            // is on account. Ticket 5 counts as 5. Ticket 11 is on account and counts as its 61
            // even if its lines come to less.
            if (entrega < cantidad || sqlite3_column_int(tickets, 6) != 0)
                cantidad = entrega;
            const QString forma = texto(tickets, 3);
            // Any form of payment other than "Efectivo" falls into the second group, not just the
            // card.
            if (forma == QLatin1String("Efectivo"))
                suma_e += cantidad, ++n_e, coste_e += coste;
            else
                suma_t += cantidad, ++n_t, coste_t += coste;
            // Ticket 13 is deferred and reads "APLAZADO. Hora: 09:13:31".
            QString desc = QStringLiteral("Hora: ") + texto(tickets, 2).mid(11, 8);
            if (sqlite3_column_int(tickets, 7) != 0)
                desc = QStringLiteral("APLAZADO. ") + desc;
            fila({QStringLiteral("Ticket de Venta"), forma, formatea(QVariant(numero)), formatea(fecha(tickets, 1)),
                             formatea(QVariant(cantidad), int(G.MonedaPrincipal)), desc});
        }
        sqlite3_reset(tickets);
        total += suma_e;
        // These figures do not enter the result. Without this the compiler could drop the work of
        // computing them, and the floor would look cheaper than it is.
        benchmark::DoNotOptimize(suma_t + coste_e + coste_t + n_e + n_t);

        // Both texts are bound as SQLITE_STATIC, so SQLite keeps only pointers to them. They live
        // until this call ends, and each call binds its own before stepping.
        const QByteArray desde = g_dia.toString(Qt::ISODate).toUtf8(), hasta = g_dia.addDays(1).toString(Qt::ISODate).toUtf8();
        for (const Seccion &s : secciones) {
            double suma = 0;
            // Invoice number to the form of payment of its first ticket. It stays empty for every
            // section but customer receipts.
            std::unordered_map<qint64, QString> de_factura;
            if (s.sin_cliente_tarjeta) {
                sqlite3_bind_text(formas, 1, desde.constData(), -1, SQLITE_STATIC);
                sqlite3_bind_text(formas, 2, hasta.constData(), -1, SQLITE_STATIC);
                sqlite3_bind_int(formas, 3, caja);
                // The query sorts by ticket number within the invoice and try_emplace keeps an
                // existing entry, so the lowest ticket number decides the form.
                while (sqlite3_step(formas) == SQLITE_ROW)
                    de_factura.try_emplace(sqlite3_column_int64(formas, 0), texto(formas, 1));
                sqlite3_reset(formas);
            }
            sqlite3_bind_text(s.st, 1, desde.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(s.st, 2, hasta.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_int(s.st, 3, caja);
            while (sqlite3_step(s.st) == SQLITE_ROW) {
                const double v = principal(sqlite3_column_double(s.st, 2), sqlite3_column_int(s.st, 3));
                // A "Causante" text gives no usable code here; those sections take the text itself
                // for the description.
                const int parte = sqlite3_column_int(s.st, 4);
                // Column 5 exists only in the receipts query. The test for an empty map keeps the
                // other sections from reading it.
                const auto f = de_factura.empty() ? de_factura.end() : de_factura.find(sqlite3_column_int64(s.st, 5));
                // A receipt whose invoice began with a ticket not paid in cash is left out of the
                // sum, and so is one of the card customer. Both still get their row below, so the
                // list can show more than the sum holds.
                if (f != de_factura.end() && !f->second.isEmpty() && f->second != QLatin1String("Efectivo"))
                    benchmark::DoNotOptimize(v);
                else if (!s.sin_cliente_tarjeta || parte != G.ClienteTarjeta)
                    suma += v;
                const QString desc = s.nombre < 0 ? texto(s.st, 4) : nombre(s.nombre, parte);
                fila({QString(), QString(), formatea(QVariant(sqlite3_column_int(s.st, 0))), formatea(fecha(s.st, 1)),
                                 formatea(QVariant(v), int(G.MonedaPrincipal)), desc});
            }
            sqlite3_reset(s.st);
            // Receipts and income raise the total, payments and expenses lower it.
            total += s.signo * suma;
        }
        sqlite3_bind_int(saldo, 1, caja);
        // A register without a row in "Cajas" adds no opening balance.
        if (sqlite3_step(saldo) == SQLITE_ROW)
            total += servicios::redondea_a_doble(float(sqlite3_column_double(saldo, 1)), servicios::decimales_tipo(G.MonedaPrincipal));
        sqlite3_reset(saldo);
        return total;
    }
};

// Times the closing beside the floor on the same register and day, then checks that both give the
// same number of rows and amounts within 0.005, so that the ratio compares equal work.
void BM_cierre_de_caja(benchmark::State &state)
{
    prepara();
    // Built after prepara(), which opens the connection and sets up the data, and before the
    // timing, so compiling the statements is not measured.
    Suelo suelo;
    std::vector<QStringList> filas;
    tpv::Cierre c;
    // Register 1 has to be the same as caja in Suelo::cierre, or the two sides would read
    // different rows.
    tpv::inicializa_cierre(c, 1, g_dia);
    mide_par(
        state,
        [&](long long) {
            tpv::muestra_cierre(c, false);
            benchmark::DoNotOptimize(c.nombre[11]);
        },
        [&](long long) { benchmark::DoNotOptimize(suelo.cierre(filas)); });
    // Both list the same rows and come to the same money.
    if (c.filas.size() != filas.size() || a_doble(c.nombre[11]) - suelo.cierre(filas) > 0.005
        || suelo.cierre(filas) - a_doble(c.nombre[11]) > 0.005)
        state.SkipWithError("the floor and the closing differ");
}
BENCHMARK(BM_cierre_de_caja)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Created before the benchmarks start and alive until they have all finished.
    QCoreApplication app(argc, argv);
    corre_pares(argc, argv);
    return 0;
}
