// The delivery notes and tickets an invoice or sales note includes: read, unfold, fold and mark.
#include "documents/doc_albaranes.h"

#include "calculations/totales.h"
#include "calculations/totales_lote.h"
#include "platform/db/cursor.h"
#include "platform/db/records.h"
#include "schema/tipos_documento.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <set>

using namespace servicios;
using namespace calculos;

namespace documentos {

namespace {

// A note's sum in the main currency, rounded to its decimals: in single precision below the limit.
double a_principal(double v, int moneda, const ReglasTotales &r)
{
    // Conversion comes before rounding, so the result has the decimals of the main currency
    // whatever the note's own currency is.
    const auto en_principal = [&](double x) {
        return convierte_moneda(x, moneda, r.moneda_principal, double(r.relacion_monedas));
    };
    const int dec = r.decimales(r.moneda_principal);
    return en_su_precision(dec, [&](const auto &p) { return servicios::redondea(p.en(en_principal(double(p(v)))), dec); });
}

// "Albarán nº 26/00001 del 01-03-2026": the number written with seven digits, its series apart.
QString titulo_albaran(qint32 numero, const QString &fecha)
{
    static const QString inicio = QStringLiteral("Albarán nº "), del = QStringLiteral(" del ");
    // The buffer below has room for exactly seven digits and no sign, so any other number takes
    // this slower path through a formatted string.
    if (numero < 0 || numero > 9999999) {
        const QString n = QStringLiteral("%1").arg(numero, 7, 10, QLatin1Char('0'));
        return inicio + n.left(2) + QStringLiteral("/") + n.right(5) + del + fecha;
    }
    char16_t cifras[8];
    // Fills the buffer from the right, one decimal digit per step; position 2 takes the slash
    // without using up a digit. For 2600001 the positions 7 to 3 receive 1, 0, 0, 0, 0 and the
    // positions 1 and 0 receive 6 and 2, which reads 26/00001. A short number is padded: 1 gives
    // 00/00001.
    for (int i = 7; i >= 0; --i) {
        if (i == 2) {
            cifras[i] = u'/';
            continue;
        }
        cifras[i] = char16_t(u'0' + numero % 10);
        numero /= 10;
    }
    QString r;
    r.reserve(inicio.size() + 8 + del.size() + fecha.size());
    r += inicio;
    r += QStringView(cifras, 8);
    r += del;
    r += fecha;
    return r;
}

} // namespace

// Reads a stored date straight from its bytes, without building a string for the usual form.
// "2026-03-01" gives year 2026, month 3 and day 1; anything after the tenth character, such as a
// time, is ignored.
QDate fecha_guardada(QUtf8StringView v)
{
    // Returns -1 at the first character that is not a digit, a value no run of digits can give.
    // The caller must have checked the length, since the bytes are read without a test.
    const auto cifras = [&](qsizetype desde, qsizetype n) {
        int r = 0;
        for (qsizetype i = desde; i < desde + n; ++i) {
            const char ch = v.data()[i];
            if (ch < '0' || ch > '9')
                return -1;
            r = r * 10 + (ch - '0');
        }
        return r;
    };
    // A text that is too short or has no hyphens in the expected places goes to Qt's ISO parser,
    // which gives an invalid date if it cannot read it either.
    if (v.size() < 10 || v.data()[4] != '-' || v.data()[7] != '-')
        return QDate::fromString(QString::fromUtf8(v.data(), v.size()).left(10), Qt::ISODate);
    const int y = cifras(0, 4), m = cifras(5, 2), d = cifras(8, 2);
    // Digits that form no real date, such as month 13, also end as an invalid QDate, so callers
    // test isValid and need no other error path.
    return y < 0 || m < 0 || d < 0 ? QDate() : QDate(y, m, d);
}

// The wording is stored in the note's "Documento" column, and marca_albaranes compares it byte for
// byte to know its own marks, so changing it affects more than what is displayed.
QString texto_incluido_en(const TipoDocumento &tipo, qint32 numero)
{
    return QStringLiteral("En ") + tipo.nombre + QStringLiteral(" nº ") + QString::number(numero);
}

// Reads the headers first, then the lines of all the notes in one query, and last works out the
// discount figures. A number without a header is simply absent from the map. With con_lineas false
// the lines still feed the totals but are not kept as document lines.
std::map<qint32, AlbaranIncluido> lee_albaranes(db::Database &bd, const TipoDocumento &tipo, const std::vector<qint32> &numeros,
                                                bool con_lineas)
{
    std::map<qint32, AlbaranIncluido> r;
    if (numeros.empty())
        return r;
    // All the numbers travel as one JSON parameter, so the SQL text stays the same however many
    // there are.
    const QString lista = lista_json(numeros);
    const TipoDocumento &incluido = tipo_incluido(tipo);
    {
        db::Cursor c(bd, QStringLiteral("SELECT \"Numero\", \"Fecha\", \"Moneda\", \"Descuento PP\" FROM %1 "
                                        "WHERE \"Numero\" IN (SELECT value FROM json_each(?))")
                             .arg(db::quoted(incluido.tabla_cabecera())),
                     {lista});
        while (c.next()) {
            // The 2 is the position of "Moneda" in this SELECT; incluido_de expects "Descuento PP"
            // right after it.
            AlbaranIncluido a = incluido_de(c, 2);
            r.emplace(a.numero, std::move(a));
        }
    }
    // The lines need their note to be in the map already; those whose header was not found are
    // skipped.
    db::Cursor c(bd, consulta_lineas_incluidas(bd, incluido), {lista});
    while (c.next())
        if (auto it = r.find(qint32(c.integer(0))); it != r.end())
            anade_linea_incluida(it->second, c, con_lineas);
    // Has to wait until every line is in, because the totals are calculated from the complete
    // list.
    completa_incluidos(r);
    return r;
}

// Builds a note from a row whose first two columns are the number and the date; moneda gives the
// position of the currency, and the early payment discount must follow it. This lets queries with
// different columns in between share the function.
AlbaranIncluido incluido_de(const db::Cursor &c, int moneda)
{
    AlbaranIncluido a;
    a.numero = qint32(c.integer(0));
    a.fecha = fecha_guardada(c.utf8(1));
    // Any stored value other than 1, including 0, is taken as currency 2, so later code sees just
    // those two.
    a.moneda = c.integer(moneda) == 1 ? 1 : 2;
    a.descuento_pp = c.single(moneda + 1);
    // The currency and the discount are repeated inside totales because calcula_totales receives
    // that part alone.
    a.totales.moneda = qint16(a.moneda);
    a.totales.descuento_pp = a.descuento_pp;
    return a;
}

// The order of the columns is a contract with anade_linea_incluida, which reads them by position:
// the article's text from 1, the figures from 4 and the work flag at 9. The query text is kept per
// table name, so each kind of included note has its own entry.
QString consulta_lineas_incluidas(db::Database &bd, const TipoDocumento &incluido)
{
    const QString tabla = incluido.tabla_lineas();
    return *db::schemaMemo<QString>(bd, QStringLiteral("lineas_incluidas\n") + tabla, [&] { return QStringLiteral("SELECT L.\"Numero\", L.\"Articulo\", L.\"Descripcion\", L.\"Coste\", L.\"Cantidad\", L.\"Precio\", "
                          "L.\"Descuento\", L.\"IVA\", L.\"RE\", NOT (A.\"Tipo Articulo\" = 'Material' COLLATE BINARY) "
                          "FROM %1 AS L LEFT JOIN \"Articulos\" AS A ON A.\"Referencia\" = L.\"Articulo\" "
                          "WHERE L.\"Numero\" IN (SELECT value FROM json_each(?)) ORDER BY L.\"Numero\", L.\"Linea\"")
            .arg(db::quoted(tabla)); });
}

void anade_linea_incluida(AlbaranIncluido &a, const db::Cursor &c, bool con_lineas)
{
    LineaTotales t;
    lee_cifras(t, c, 4);
    // Column 9 is 0 just for an article of type 'Material', in that exact case. A line whose
    // article does not exist gets a null from the LEFT JOIN and counts as work, like any other
    // type.
    t.trabajo = c.isNull(9) || c.integer(9) != 0;
    a.totales.lineas.push_back(t);
    // The totals line above is stored in either case; callers that need just the sums save the
    // cost of the full lines.
    if (!con_lineas)
        return;
    LineaDocumento l;
    lee_linea(l, c, 1);
    l.trabajo = t.trabajo;
    a.lineas.push_back(std::move(l));
}

void completa_incluidos(std::map<qint32, AlbaranIncluido> &albaranes)
{
    const ReglasTotales reglas = reglas_de_la_empresa();
    for (auto &[n, a] : albaranes) {
        // The two sums serve only the discount row of despliega_albaranes, which is not written
        // for a zero discount, so calculating them would be wasted work.
        if (a.descuento_pp == 0)
            continue;
        const TotalesDocumento t = calcula_totales(a.totales, reglas);
        a.suma_bruto = a_principal(t.suma_bruto, a.moneda, reglas);
        a.importe_dto_pp = a_principal(t.importe_dto_pp, a.moneda, reglas);
    }
}

// Gives the notes that the reference lines point to, in order of first appearance and without
// repeats: references to 5, 3 and 5 give 5, 3. The set only detects repeats; the vector keeps the
// order.
std::vector<qint32> albaranes_de(const std::vector<LineaDocumento> &lineas)
{
    std::vector<qint32> r;
    std::set<qint32> vistos;
    for (const LineaDocumento &l : lineas)
        if (es_linea_albaran(l.articulo))
            if (const qint32 n = numero_albaran_linea(l.articulo); vistos.insert(n).second)
                r.push_back(n);
    return r;
}

// Replaces each reference line by a title row, the note's lines and, if it has one, a discount
// row; the document's own lines pass through unchanged. Every added row carries the note's number
// and its kind in fila_albaran, which is what pliega_albaranes needs to undo the work.
std::vector<LineaDocumento> despliega_albaranes(const std::vector<LineaDocumento> &lineas,
                                                const std::map<qint32, AlbaranIncluido> &albaranes, bool solo_titulos)
{
    std::vector<LineaDocumento> r;
    r.reserve(lineas.size());
    // Notes of one day share the date's text.
    bool con_fecha = false;
    QDate ultima_fecha;
    QString texto_fecha;
    for (const LineaDocumento &l : lineas) {
        if (!es_linea_albaran(l.articulo)) {
            r.push_back(l);
            continue;
        }
        LineaDocumento titulo;
        titulo.albaran = numero_albaran_linea(l.articulo);
        titulo.fila_albaran = FilaTituloAlbaran;
        // The reference line has no cost of its own, so its coste field stores a flag: 1 means
        // that empty lines of the note are left out. pliega_albaranes writes it back in the same
        // way.
        titulo.sin_vacias = l.coste == 1;
        titulo.trabajo = true;
        // With titles alone the map is not consulted, so it may be empty.
        if (solo_titulos) {
            r.push_back(std::move(titulo));
            continue;
        }
        const auto it = albaranes.find(titulo.albaran);
        // A note that could not be read keeps its title row without a description, so folding the
        // rows again does not lose the reference.
        if (it == albaranes.end()) {
            r.push_back(titulo);
            continue;
        }
        const AlbaranIncluido &a = it->second;
        // The title gets its text only when the note has lines loaded; notes read with con_lineas
        // false leave it blank.
        if (!a.lineas.empty()) {
            if (!con_fecha || a.fecha != ultima_fecha) {
                con_fecha = true;
                ultima_fecha = a.fecha;
                texto_fecha = a.fecha.isValid() ? formatea(QVariant(a.fecha)) : QString();
            }
            titulo.descripcion = titulo_albaran(a.numero, texto_fecha);
        }
        r.push_back(titulo);
        for (const LineaDocumento &x : a.lineas) {
            // A line is empty only when both figures are zero: quantity 0 at price 5 is still
            // shown.
            if (titulo.sin_vacias && x.cantidad == 0 && x.precio == 0)
                continue;
            LineaDocumento f = x;
            f.albaran = a.numero;
            f.fila_albaran = FilaLineaAlbaran;
            r.push_back(std::move(f));
        }
        // The discount becomes an ordinary row so that it takes part in the sums. Its quantity is
        // -1 and its price the discount amount: 2 % on 500 gives a price of 10 and a row worth
        // -10. Both amounts are already in the main currency, through completa_incluidos.
        if (a.descuento_pp != 0) {
            LineaDocumento d;
            d.albaran = a.numero;
            d.fila_albaran = FilaDtoAlbaran;
            d.descripcion = QStringLiteral("Dto. PP: ") + formatea(QVariant(double(a.descuento_pp)), int(FormatoDescuento)) +
                            QStringLiteral("% s/ ") + formatea(QVariant(double(a.suma_bruto)), int(G.MonedaPrincipal));
            d.cantidad = -1;
            d.precio = a.importe_dto_pp;
            d.trabajo = true;
            r.push_back(std::move(d));
        }
    }
    return r;
}

// The reverse of despliega_albaranes: each title becomes one reference line again, while the
// note's lines and its discount row are dropped because they can be rebuilt from the note. Changes
// made to those dropped rows are therefore not kept.
std::vector<LineaDocumento> pliega_albaranes(const std::vector<LineaDocumento> &filas)
{
    std::vector<LineaDocumento> r;
    r.reserve(filas.size());
    for (const LineaDocumento &f : filas) {
        // A row marked as part of a note but with number 0 has nothing to refer to, so it is kept
        // as one of the document's own lines with its marks cleared.
        if (f.fila_albaran == FilaPropia || f.albaran == 0) {
            LineaDocumento l = f;
            l.albaran = 0;
            l.fila_albaran = FilaPropia;
            r.push_back(std::move(l));
        } else if (f.fila_albaran == FilaTituloAlbaran) {
            LineaDocumento l;
            // For note 2600001 the article becomes "ALBARA2600001", and the coste carries the flag
            // for empty lines.
            l.articulo = QStringLiteral("ALBARA") + QString::number(f.albaran);
            l.coste = f.sin_vacias ? 1 : 0;
            r.push_back(std::move(l));
        }
    }
    // Callers get at least one line, a blank one if nothing was left.
    if (r.empty())
        r.emplace_back();
    return r;
}

// Looks for a reference line to the note in each type of document that can include it, and stops
// at the first one found. Both spellings of the prefix are tested with an exact comparison, so
// "ALBARA1" does not match "ALBARA10".
bool albaran_incluido(db::Database &bd, const TipoDocumento &tipo, qint32 numero)
{
    const QString a = QStringLiteral("ALBARA") + QString::number(numero), b = QStringLiteral("Albara") + QString::number(numero);
    for (const QString &t : tipos_que_incluyen(tipo.nombre))
        if (!bd.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE \"Articulo\" COLLATE BINARY IN (?, ?) LIMIT 1")
                           .arg(db::quoted(tipo_documento(t).tabla_lineas())),
                       {a, b})
                 .isNull())
            return true;
    return false;
}

// Returns notes to pending and clears the text that names their document. It does not look at who
// holds them, so pass only notes that the document itself included.
void libera_albaranes(db::Database &bd, const TipoDocumento &tipo, const std::vector<qint32> &numeros)
{
    if (numeros.empty())
        return;
    bd.execute(QStringLiteral("UPDATE %1 SET \"Facturado\" = 0, \"Documento\" = '' "
                              "WHERE \"Numero\" IN (SELECT value FROM json_each(?))")
                   .arg(db::quoted(tipo_incluido(tipo).tabla_cabecera())),
               {lista_json(numeros)});
}

// With facturado false the "Facturado" column is left as it was, not reset; the "Documento" text
// is written in both cases.
void marca_documento(db::Database &bd, const TipoDocumento &tipo, qint32 numero, bool facturado, const QString &documento)
{
    db::FieldValues marca;
    if (facturado)
        marca.insert(QStringLiteral("Facturado"), true);
    marca.insert(QStringLiteral("Documento"), documento);
    db::updateRecords(bd, tipo.tabla_cabecera(), {{QStringLiteral("Numero"), numero}}, marca);
}

// Compares the notes included before and after a change, frees those removed and claims the new
// ones. From 1, 2, 3 to 2, 3, 4 it frees 1, claims 4 and does not touch 2 and 3. An empty text
// means success; any other is the reason for refusal, returned after the updates have run, so
// undoing them is left to the caller.
QString marca_albaranes(db::Database &bd, const TipoDocumento &tipo, qint32 numero, const std::vector<qint32> &antes,
                        const std::vector<qint32> &despues, const QString &marca)
{
    // Sets also remove repeats, on which the later count depends: a note listed twice is one row
    // in the table and would make the number of marked rows look too small.
    const std::set<qint32> a(antes.begin(), antes.end()), d(despues.begin(), despues.end());
    std::vector<qint32> quitados, nuevos;
    for (qint32 n : a)
        if (!d.count(n))
            quitados.push_back(n);
    for (qint32 n : d)
        if (!a.count(n))
            nuevos.push_back(n);
    libera_albaranes(bd, tipo, quitados);
    if (nuevos.empty())
        return {};
    // Marked in one statement, each note only while no other document includes it; one left
    // unmarked was invoiced elsewhere or does not exist.
    const QString cabecera = db::quoted(tipo_incluido(tipo).tabla_cabecera());
    const QString lista = lista_json(nuevos);
    const QString documento = marca.isEmpty() ? texto_incluido_en(tipo, numero) : marca;
    const qint64 marcados =
        bd.execute(QStringLiteral("UPDATE %1 SET \"Facturado\" = -1, \"Documento\" = ? "
                                  "WHERE \"Numero\" IN (SELECT value FROM json_each(?)) AND NOT COALESCE(\"Facturado\", 0)")
                       .arg(cabecera),
                   {documento, lista});
    // The WHERE clause skips notes already taken, so a number of changed rows equal to the number
    // requested proves that each one was free and is now marked.
    if (marcados == qint64(nuevos.size()))
        return {};
    // Which one: a note another document includes stays with it (those just marked carry this
    // document's new mark, which no other document can have given).
    db::Cursor c(bd, QStringLiteral("SELECT \"Numero\", \"Documento\" FROM %1 WHERE \"Numero\" IN (SELECT value FROM json_each(?))")
                         .arg(cabecera),
                 {lista});
    std::set<qint32> existen;
    while (c.next()) {
        const qint32 n = qint32(c.integer(0));
        // Any other text in "Documento" means that this note was not the one just marked, so its
        // number goes into the refusal.
        if (!QAnyStringView::equal(c.utf8(1), documento))
            return tipo.rechazo_incluido + QStringLiteral("\nAlbarán nº ") + QString::number(n);
        existen.insert(n);
    }
    for (qint32 n : nuevos)
        if (!existen.count(n))
            return QStringLiteral("No existe el albarán nº ") + QString::number(n) + QLatin1Char('.');
    // Reached when every note exists and carries this same text although the count fell short; no
    // single number can be named, so the general refusal is given.
    return tipo.rechazo_incluido;
}

// Gives the tickets linked to an invoice in ascending number, so an unchanged invoice yields the
// same list each time, which suits the comparison at the start of escribe_tickets.
std::vector<qint32> lee_tickets(db::Database &bd, const TipoDocumento &tipo, qint32 factura)
{
    std::vector<qint32> r;
    db::Cursor c(bd, QStringLiteral("SELECT \"Numero Ticket\" FROM ") + db::quoted(tipo.tabla_tickets)
                         + QStringLiteral(" WHERE \"Numero Factura\" = ? ORDER BY \"Numero Ticket\""),
                 {factura});
    while (c.next())
        r.push_back(qint32(c.integer(0)));
    return r;
}

// Updates the ticket headers when marca is true, then rewrites the invoice's links to its tickets.
// With marca false just the links change. Like marca_albaranes it returns an empty text on success
// and the reason otherwise.
QString escribe_tickets(db::Database &bd, const TipoDocumento &tipo, qint32 factura, const std::vector<qint32> &antes,
                        const std::vector<qint32> &despues, bool marca)
{
    // The order counts in this comparison: the same tickets in another order still go through the
    // rewrite, which is harmless but not free.
    if (antes == despues)
        return {};
    const QString cabecera = db::quoted(schema::cabecera_de(schema::Tipo::Tickets));
    const std::set<qint32> a(antes.begin(), antes.end()), d(despues.begin(), despues.end());
    std::vector<qint32> quitados, nuevos;
    for (qint32 n : antes)
        if (!d.count(n))
            quitados.push_back(n);
    for (qint32 n : despues)
        if (!a.count(n))
            nuevos.push_back(n);
    if (marca && !quitados.empty())
        bd.execute(QStringLiteral("UPDATE ") + cabecera
                       + QStringLiteral(" SET \"Facturado\" = 0, \"Documento\" = '' WHERE \"Numero\" IN (SELECT value FROM json_each(?))"),
                   {lista_json(quitados)});
    if (marca && !nuevos.empty()) {
        // Taken only while pending: one invoiced meanwhile stays in the invoice that took it.
        const QVariant facturado =
            bd.scalar(QStringLiteral("SELECT MIN(\"Numero\") FROM ") + cabecera
                          + QStringLiteral(" WHERE \"Facturado\" <> 0 AND \"Numero\" IN (SELECT value FROM json_each(?))"),
                      {lista_json(nuevos)});
        // The lowest ticket already invoiced names the refusal. It comes before any new mark or
        // link is written, but the removed tickets have been freed by then.
        if (!facturado.isNull())
            return QStringLiteral("El ticket nº %1 ya estaba facturado.").arg(facturado.toLongLong());
        bd.execute(QStringLiteral("UPDATE ") + cabecera
                       + QStringLiteral(" SET \"Facturado\" = -1, \"Documento\" = ? WHERE \"Numero\" IN (SELECT value FROM json_each(?))"),
                   {QStringLiteral("En Factura nº ") + QString::number(factura), lista_json(nuevos)});
    }
    const QString enlaces = db::quoted(tipo.tabla_tickets);
    // The links are deleted and written again as a whole instead of one difference at a time, so
    // after this step the table holds exactly the tickets in despues.
    bd.execute(QStringLiteral("DELETE FROM ") + enlaces + QStringLiteral(" WHERE \"Numero Factura\" = ?"), {factura});
    db::Cursor ins(bd, QStringLiteral("INSERT INTO ") + enlaces + QStringLiteral(" (\"Numero Factura\", \"Numero Ticket\") VALUES (?, ?)"));
    for (qint32 n : despues) {
        // One prepared INSERT is reused for all the tickets, with fresh parameters for each row.
        ins.reset({factura, n});
        ins.run();
    }
    return {};
}

} // namespace documentos
