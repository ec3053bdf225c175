// The closing reports and their output frame.
#include "pos/informes_cierre.h"

#include "platform/db/database.h"
#include "platform/devices/puertos.h"
#include "pos/dispositivos_tpv.h"
#include "pos/impresora_texto.h"
#include "schema/tipos_documento.h"
#include "services/busquedas.h"
#include "services/errores.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <QCoreApplication>
#include <QThread>

#include <cmath>

using namespace servicios;

namespace tpv {

namespace {

// Writes the closing reports as fixed-width text. Each report fills a RechazoImpresora through
// informe, opens an InformeTickets with abre, writes its lines and ends with cierra; when abre
// returns nullptr the report stops and the refusal goes back to the caller. InformeTickets hides
// whether the lines go to an ImpresoraTexto or a SalidaTicket. The closing and the cash journal
// take their figures from the Cierre they are given, while the two sales summaries query the
// ticket lines and share the layout of resumen_ventas.
void eventos() { QCoreApplication::processEvents(); }

const QString Rayas(40, QLatin1Char('-'));
const QString Estrellas(40, QLatin1Char('*'));

// Only the main-currency amount of a dual text.
QString principal(const QString &t) { return quita_parentesis(t); }

// The first 18 characters and one blank, then the quantity right-aligned to column 25.
QString columna_cantidad(const QString &nombre, qint64 cantidad)
{
    // The thousands separators go first and then all from the decimal separator on, leaving only
    // the digits of the whole number, whose length decides the layout below.
    const QString n = formatea(QVariant(double(cantidad)), 3).remove(separador_miles());
    const QString q = n.contains(separador_decimal()) ? n.left(n.indexOf(separador_decimal())) : n;
    // Up to six digits the widths are 18 + 1 + 6 = 25, so 12 is printed after four filling blanks
    // and the separating one.
    if (q.size() <= 6)
        return nombre.left(18).leftJustified(18, QLatin1Char(' ')) + QLatin1Char(' ') + QString(6 - q.size(), QLatin1Char(' ')) + q;
    // A longer quantity takes its room from the name: with 7 digits the name keeps at most 24 - 7
    // = 17 characters. The lower limit of 0 matters because left with a negative count returns the
    // whole string.
    return nombre.left(qMax(0, 24 - int(q.size()))) + QLatin1Char(' ') + q;
}

// A quantity as the reports make it whole: shown with the quantity decimals, then to the nearest
// whole number, halves to the even one.
qint64 cantidad_entera(double suma)
{
    // Rounding to the quantity decimals first removes the noise of a floating sum before the half
    // is judged. In the default rounding mode nearbyint then turns 2.5 into 2 and 3.5 into 4.
    const double v = redondea_tipo(suma, 3);
    return qint64(std::nearbyint(v));
}

QString texto_importe(double v) { return formatea(QVariant(v), int(G.MonedaPrincipal)); }

QString linea_articulo(const QString &nombre, qint64 cantidad, double importe)
{
    // The quantity ends at column 25 and the amount takes 9 more, which gives the 34 columns that
    // resumen_ventas uses for its total line. A wide amount keeps one blank before it.
    return columna_cantidad(nombre, cantidad) + a_derecha(texto_importe(importe), 9, 1);
}

// The amount of a line in the main currency: times the factor of its ticket's currency (1
// pesetas, any other euros), ?1 or ?2 of parametros_moneda.
QString importe_linea_sql()
{
    // Three units at 10 with a discount of 20 give 3 * 10 * 0.8 = 24 before the currency factor.
    // Nothing is rounded here; the callers round the sum of each article.
    return QStringLiteral("L.\"Cantidad\" * L.\"Precio\" * (1 - L.\"Descuento\" / 100.0) * "
                          "(CASE WHEN C.\"Moneda\" = 1 THEN ?1 ELSE ?2 END)");
}

// One unit of pesetas and one of euros in the main currency.
QVariantList parametros_moneda()
{
    // The position in the list is the parameter number in importe_linea_sql: pesetas first for ?1,
    // the other factor second for ?2. Swapping them would convert each line with the wrong factor.
    return {convierte_moneda(1.0, 1, int(G.MonedaPrincipal)), convierte_moneda(1.0, 2, int(G.MonedaPrincipal))};
}

// The unbilled tickets' lines with their articles: the column asked for, the quantity and the amount
// in the main currency, grouped and ordered as the report says.
db::Query suma_lineas_tickets(const QString &columna, const QString &agrupa)
{
    // columna and agrupa go into the statement as they are, so they must be fixed SQL pieces such
    // as the callers' literals, and agrupa must bring the GROUP BY that the sums need. The joins
    // are inner ones: a line counts only if its ticket header and its article both exist.
    return db::Query(db::shared(),
                     QStringLiteral("SELECT ") + columna + QStringLiteral(", SUM(L.\"Cantidad\"), SUM(") + importe_linea_sql()
                         + QStringLiteral(") FROM ") + db::quoted(schema::lineas_de(schema::Tipo::Tickets)) + QStringLiteral(" AS L JOIN ")
                         + db::quoted(schema::cabecera_de(schema::Tipo::Tickets)) + QStringLiteral(" AS C "
                                          "ON C.\"Numero\" = L.\"Numero\" JOIN \"Articulos\" AS A ON A.\"Referencia\" = L.\"Articulo\" "
                                          "WHERE C.\"Facturado\" = 0 ") + agrupa,
                     parametros_moneda());
}

// Gives the report bodies one way out: a body can return at any point, and what it left in no is
// the answer. An untouched no means there was no refusal.
impresion::RechazoImpresora informe(const std::function<void(impresion::RechazoImpresora &no)> &f)
{
    impresion::RechazoImpresora no;
    f(no);
    return no;
}

} // namespace

// With ancho 9, a text of 5 characters gets 4 blanks before it. One of 10 characters with minimo 1
// gets a single blank, and the result is 11 wide.
QString a_derecha(const QString &texto, int ancho, int minimo)
{
    const int blancos = ancho - int(texto.size());
    return QString(qMax(minimo, blancos), QLatin1Char(' ')) + texto;
}

// "Total Tickets:" has 14 characters; with a value of 5 and ancho 33 there are 33 - 14 - 5 = 14
// blanks between them. When both together fill ancho or more, one blank still parts them.
QString linea_total(const QString &etiqueta, const QString &valor, int ancho)
{
    const int blancos = ancho - int(etiqueta.size()) - int(valor.size());
    return etiqueta + QString(qMax(1, blancos), QLatin1Char(' ')) + valor;
}

// ---- the output frame ----

InformeTickets::~InformeTickets() = default;

// Picks the output by the TicketModelo option, then prints the company block, the title and the
// first two fields of the closing. The frame comes back open, and the caller has to end it with
// cierra.
std::unique_ptr<InformeTickets> InformeTickets::abre(const Cierre &c, const QString &titulo, int blancos,
                                                     impresion::RechazoImpresora &no)
{
    std::unique_ptr<InformeTickets> r(new InformeTickets);
    const bool windows = dispositivos::es_impresora_windows(opcion(QStringLiteral("TicketModelo")));
    if (windows) {
        // Tested before ImpresoraTexto is made, whose constructor throws when the printer cannot
        // begin a document.
        if (!hay_impresora_sistema()) {
            no.rechazo = rechazo_sin_impresora();
            return nullptr;
        }
        r->m_dispositivo = Dispositivo::Windows;
        r->m_impresora = std::make_unique<ImpresoraTexto>();
    } else {
        // The check comes before the wait cursor and the opening of the port, so a refusal leaves
        // neither behind.
        no = comprueba_impresora_tickets();
        if (no)
            return nullptr;
        r->m_espera.emplace();
        r->m_salida = SalidaTicket::abre();
        r->m_dispositivo = r->m_salida->serie() ? Dispositivo::Serie : Dispositivo::Fichero;
        // The opening codes go to a serial device alone; cierra sends the closing codes under the
        // same condition.
        if (r->m_salida->serie())
            r->m_salida->bytes(lee_codigos_tpv(QStringLiteral("TicketInicioDatos")));
    }
    db::Query e(db::shared(), QStringLiteral("SELECT \"Razon Social\", \"Domicilio\", \"Codigo Postal\", \"Poblacion\", "
                                             "\"Provincia\" FROM \"Datos Empresa\" LIMIT 1"));
    const bool hay = e.next();
    // Without a company row each field is blank but its line is still printed, so the header keeps
    // its height.
    auto campo = [&](int i) { return hay ? formatea(e.value(i)) : QString(); };
    r->linea(Estrellas);
    r->linea(campo(0));
    r->linea(campo(1));
    r->linea((hay ? formatea(e.value(2), 99) : QString()) + QStringLiteral("  ") + campo(3));
    r->linea(campo(4));
    r->linea(Estrellas);
    const QString sangria(blancos, QLatin1Char(' '));
    // The title stands out in bold on a system printer and underlined on a ticket printer. The
    // font goes back to normal at once, because fuente holds for all lines after it.
    if (r->m_impresora) {
        r->m_impresora->fuente(10, true);
        r->m_impresora->linea(sangria + titulo);
        r->m_impresora->fuente(10, false);
    } else {
        // The title goes out as bytes so that the underline codes can enclose it without covering
        // the indentation; the empty linea after it ends the row.
        r->m_salida->bytes(bytes_texto(sangria) + lee_codigos_tpv(QStringLiteral("TicketActivaSubrayado")) + bytes_texto(titulo)
                           + lee_codigos_tpv(QStringLiteral("TicketQuitaSubrayado")));
        r->m_salida->linea(QString());
    }
    r->linea(c.campo[0] + QLatin1Char(' ') + c.nombre[0]);
    r->linea(c.campo[1] + QLatin1Char(' ') + c.nombre[1]);
    r->linea(QString());
    return r;
}

void InformeTickets::linea(const QString &texto)
{
    // abre sets exactly one of m_impresora and m_salida before it returns a frame, so the other
    // branch needs no null test.
    if (m_impresora)
        m_impresora->linea(texto);
    else
        m_salida->linea(texto);
}

// Ends the document after vacias blank lines, which are part of the printed text. It must be the
// last call on the frame, since the output is closed here.
void InformeTickets::cierra(int vacias)
{
    for (int i = 0; i < vacias; ++i)
        linea(QString());
    if (m_impresora) {
        m_impresora->termina();
        eventos();
    } else {
        if (m_salida->serie()) {
            // These codes have to leave before m_salida is closed.
            m_salida->bytes(lee_codigos_tpv(QStringLiteral("TicketFinDatos")));
            eventos();
        }
        m_salida->cierra();
        eventos();
    }
    // Takes the wait cursor away once the output is closed. On a system printer none was set, and
    // resetting an empty optional does nothing.
    m_espera.reset();
}

// ---- the reports ----

impresion::RechazoImpresora imprime_cierre(const Cierre &c, bool resumen)
{
    return informe([&](impresion::RechazoImpresora &no) {
        auto r = InformeTickets::abre(c, QStringLiteral("Cierre de Caja"), 13, no);
        if (!r)
            return;
        if (!resumen) {
            r->linea(QStringLiteral("Documento      Numero     Importe"));
            r->linea(Rayas);
        }
        // True for both the serial and the file device; only the system printer is left out.
        const bool puerto = r->dispositivo() != InformeTickets::Dispositivo::Windows;
        if (!c.filas.empty()) {
            // Each label is padded to 12 characters. With 9 for the number, one blank and 11 for
            // the amount the row is 33 wide, the same as the heading and the total lines, so a new
            // label must also have 12.
            static const std::pair<const char *, const char *> abreviaturas[] = {
                {"Ticket de Venta", "Ticket Efec."}, {"Recibo de Cliente", "Recibo      "}, {"Ingreso", "Ingreso     "},
                {"Pago a Proveedor", "Pago Prov.  "}, {"Pago a Representante", "Pago Repr.  "},
                {"Pago a Empleado", "Pago Emp.   "}, {"Gasto", "Gasto       "},   {"Cobro Nota de Venta", "Cobro Nota  "},
                {"Pago Nota de Compra", "Pago Nota   "}};
            if (!resumen)
                for (const QStringList &f : c.filas) {
                    // Paces the rows sent to a port. The pause comes before the card test, so
                    // skipped rows count too: 50 rows take at least 5 seconds.
                    if (puerto)
                        QThread::msleep(100);
                    // Only the payment form is looked at, so a row paid by card is left out
                    // whatever its document is.
                    if (f.value(ColFormaPago) == QLatin1String("Tarjeta"))
                        continue;
                    QString abreviatura;
                    for (const auto &[doc, abr] : abreviaturas)
                        if (f.value(ColDocumento) == QLatin1String(doc))
                            abreviatura = QString::fromLatin1(abr);
                    r->linea(abreviatura + a_derecha(f.value(ColNumero), 9) + QLatin1Char(' ')
                             + a_derecha(principal(f.value(ColImporte)), 11));
                }
            r->linea(Rayas);
            r->linea(QStringLiteral("Totales:"));
            // The numbers are positions shared by c.campo, which holds the labels, and c.nombre,
            // which holds the values. 10 and 11 are added last so that 12 and 13, when printed,
            // come before them.
            QList<int> totales{2, 4, 5, 6, 7, 8, 9};
            if (!puerto && G.SerieBActiva)
                totales << 12 << 13;
            totales << 10 << 11;
            for (int k : totales)
                r->linea(linea_total(c.campo[size_t(k)], principal(c.nombre[size_t(k)]), 33));
            r->linea(Rayas);
        }
        // A serial device gets one blank line more than the others.
        r->cierra(r->dispositivo() == InformeTickets::Dispositivo::Serie ? 7 : 6);
    });
}

impresion::RechazoImpresora imprime_diario_caja(const Cierre &c, bool resumen, bool completo)
{
    return informe([&](impresion::RechazoImpresora &no) {
        // The complete summary needs both flags; completo without resumen prints the ordinary
        // journal with its rows.
        const bool largo = resumen && completo;
        auto r = largo ? InformeTickets::abre(c, QStringLiteral("Resumen Completo"), 11, no)
                       : InformeTickets::abre(c, QStringLiteral("Diario de Caja"), 13, no);
        if (!r)
            return;
        if (!resumen) {
            r->linea(QStringLiteral("Documento      Numero     Importe"));
            r->linea(Rayas);
        }
        if (!c.filas.empty()) {
            if (!resumen)
                for (const QStringList &f : c.filas) {
                    if (f.value(ColDocumento) != QLatin1String("Ticket de Venta"))
                        continue;
                    // Any payment form other than "Efectivo" is labelled as a card ticket. Both
                    // labels have 12 characters, which keeps the 33-column row.
                    const QString clase = f.value(ColFormaPago) == QLatin1String("Efectivo") ? QStringLiteral("Ticket Efec.")
                                                                                             : QStringLiteral("Ticket Tarj.");
                    r->linea(clase + a_derecha(f.value(ColNumero), 9) + QLatin1Char(' ')
                             + a_derecha(principal(f.value(ColImporte)), 11));
                }
            r->linea(Rayas);
            r->linea(QStringLiteral("Totales:"));
            auto total = [&](int k) { r->linea(linea_total(c.campo[size_t(k)], principal(c.nombre[size_t(k)]), 33)); };
            total(2);
            total(3);
            // The sum of the two figures as the panel shows them, in exact units.
            const int moneda = int(G.MonedaPrincipal);
            // The additions are made on whole units of the currency's last decimal. With two
            // decimals, 0.10 and 0.20 become 10 + 20 = 30 and then 0.30, where adding the doubles
            // would give 0.30000000000000004.
            const int dec = decimales_tipo(moneda);
            const double tickets = de_centimos(centimos_importe(c.suma_efectivo, dec) + centimos_importe(c.suma_tarjeta, dec), dec);
            r->linea(linea_total(QStringLiteral("Total Tickets:"), formatea(QVariant(tickets), moneda), 33));
            if (largo) {
                // The same order as in the closing report: 4 to 9, then 12 and 13 on a system
                // printer with SerieBActiva, then 10 and 11.
                for (int k : {4, 5, 6, 7, 8, 9})
                    total(k);
                if (r->dispositivo() == InformeTickets::Dispositivo::Windows && G.SerieBActiva) {
                    total(12);
                    total(13);
                }
                total(10);
                total(11);
            }
            r->linea(Rayas);
        }
        r->cierra(6);
    });
}

namespace {

// A summary of quantities and amounts: the column heading over a rule, the rows `filas` writes, and
// the total it returns.
impresion::RechazoImpresora resumen_ventas(const Cierre &c, const QString &titulo, int blancos, const QString &columnas,
                                           const std::function<double(InformeTickets &)> &filas)
{
    // filas runs with the frame already open and the heading printed. It writes its own rows and
    // returns only the total, so the closing lines are alike in both summaries.
    return informe([&](impresion::RechazoImpresora &no) {
        auto r = InformeTickets::abre(c, titulo, blancos, no);
        if (!r)
            return;
        r->linea(columnas);
        r->linea(Rayas);
        const double total = filas(*r);
        r->linea(linea_total(QStringLiteral("Total:"), texto_importe(total), 34));
        r->linea(Rayas);
        r->cierra(6);
    });
}

} // namespace

impresion::RechazoImpresora imprime_diario_ventas(const Cierre &c, const std::function<void(int)> &progreso)
{
    return resumen_ventas(c, QStringLiteral("Diario de Ventas"), 12, QStringLiteral("Articulo            Cant.   Importe"), [&](InformeTickets &r) {
        struct Articulo {
            QString descripcion;
            double cantidad, importe;
        };
        std::vector<Articulo> articulos;
        {
            // The rows are read into memory first. The query is gone before printing starts and
            // events are processed, and the number of articles is known for the percentage.
            db::Query q = suma_lineas_tickets(QStringLiteral("A.\"Descripcion Corta\""),
                                              QStringLiteral("GROUP BY L.\"Articulo\" ORDER BY L.\"Articulo\""));
            while (q.next())
                articulos.push_back({formatea(q.value(0)), q.value(1).toDouble(), q.value(2).toDouble()});
        }
        double total = 0;
        for (size_t i = 0; i < articulos.size(); ++i) {
            // Counting from i + 1 makes the last article give 100: with three articles the calls
            // are 33, 66 and 100.
            if (progreso)
                progreso(int(100 * (i + 1) / articulos.size()));
            const Articulo &a = articulos[i];
            const qint64 cantidad = cantidad_entera(a.cantidad);
            // Each article is rounded before it is added, so the total is a sum of rounded amounts
            // and not the rounded sum of the lines.
            const double importe = redondea_general(a.importe);
            total += importe;
            eventos();
            // An article whose quantity rounds to zero or is negative, as when returns outweigh
            // sales, gets no row, but its amount is already in the total.
            if (cantidad > 0)
                r.linea(linea_articulo(a.descripcion, cantidad, importe));
        }
        return total;
    });
}

impresion::RechazoImpresora imprime_ventas_familias(const Cierre &c, const std::function<void(int)> &progreso)
{
    return resumen_ventas(c, QStringLiteral("Ventas por Familias"), 10, QStringLiteral("Familia             Cant.   Importe"), [&](InformeTickets &r) {
        // Per family, its articles' whole quantities and amounts.
        struct Suma {
            qint64 cantidad = 0;
            double importe = 0;
        };
        std::map<qint32, Suma> sumas;
        {
            // Grouping by article within the family lets each article be rounded by itself, as in
            // the sales by article. Two articles with 1.5 units each count 2 + 2 = 4, not 3, when
            // quantities keep a decimal.
            db::Query q = suma_lineas_tickets(QStringLiteral("A.\"Familia\""), QStringLiteral("GROUP BY A.\"Familia\", L.\"Articulo\""));
            while (q.next()) {
                // The map creates a zero Suma the first time a family appears; an article with a
                // null family is gathered under 0.
                Suma &s = sumas[q.value(0).toInt()];
                s.cantidad += cantidad_entera(q.value(1).toDouble());
                s.importe += redondea_general(q.value(2).toDouble());
            }
        }
        // The printed rows follow this table and not the sums, so a family without sales appears
        // with zeros, and only families listed here enter the total.
        std::vector<std::pair<qint32, QString>> familias;
        {
            db::Query q(db::shared(), QStringLiteral("SELECT \"Codigo\", \"Nombre\" FROM \"Familias\" ORDER BY \"Codigo\""));
            while (q.next())
                familias.emplace_back(q.value(0).toInt(), formatea(q.value(1)));
        }
        double total = 0;
        for (size_t i = 0; i < familias.size(); ++i) {
            if (progreso)
                progreso(int(100 * (i + 1) / familias.size()));
            // The count test keeps operator[] from adding an empty entry to the map for a family
            // without sales.
            const Suma s = sumas.count(familias[i].first) ? sumas[familias[i].first] : Suma{};
            total += s.importe;
            r.linea(linea_articulo(familias[i].second, s.cantidad, s.importe));
            eventos();
        }
        return total;
    });
}

} // namespace tpv
