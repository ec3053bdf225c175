// The figures engine: the grouped queries every figure of a party comes from, its statistics,
// calculated columns and monthly totals.
#include "calculations/figuras.h"

#include "calculations/figuras_internas.h"
#include "calculations/totales_lote.h"
#include "calculations/valores.h"
#include "platform/db/database.h"
#include "schema/tipos_documento.h"
#include "services/busquedas.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/importe_letra.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace servicios;
using schema::nombre_tipo;
using schema::Tipo;

namespace calculos {

// ---- rows ----

namespace {

// FROM and WHERE of a type's rows for the keys; the key is the query's first column.
struct Consulta {
    // clave is an SQL expression, not a bare column name, so it can go straight after SELECT or
    // GROUP BY. desde runs from FROM through WHERE; later conditions are appended to it as " AND
    // ...", so it must already hold a WHERE by then. parametros follows the order of the question
    // marks in desde: whoever appends a condition must append its values at the same moment.
    QString clave, desde;
    QVariantList parametros;
};

// The simple case: the party's code on the type's own rows.
bool clave_directa(const Parte &p, const TipoParte &t)
{
    // These conditions mirror the branch of consulta_tipo that ends up with the party's field on
    // M. The two must change together: consulta_tipo uses this to decide where the index may be
    // set aside, and recorre_en_orden to decide whether walking by number can be considered.
    return !t.por_lineas && t.tabla_lineas.isEmpty() && !t.parte_en_lineas && !p.todas && p.via_tabla.isEmpty();
}

// The order of the branches is the precedence: a type read by lines wins over one with a lines
// table, then the party held on the lines, then all parties, then the direct field, then the
// linking table. M is the type's own table in each branch, which lets the conditions at the end,
// and the callers' columns, name M without knowing which branch ran.
Consulta consulta_tipo(const Parte &p, const TipoParte &t, const Claves &k, const Rango &r, const Origen &o,
                       bool solo_pagados, bool en_orden = false)
{
    Consulta c;
    c.desde = QStringLiteral(" FROM ") + o.tabla(t.tabla) + QStringLiteral(" AS M");
    QString filtro;   // the keys' condition when it is not on c.clave
    if (t.por_lineas) {
        // Every line of the key, with its header when there is one.
        c.desde = QStringLiteral(" FROM ") + o.tabla(entrada_tipo(t.tipo).tabla_lineas()) + QStringLiteral(" AS L LEFT JOIN ")
                  + o.tabla(t.tabla) + QStringLiteral(" AS M ON M.\"Numero\" = L.\"Numero\"");
        c.clave = QStringLiteral("L.") + q(p.campo_parte);
    } else if (!t.tabla_lineas.isEmpty()) {
        // Each document once, when one of its lines holds the key.
        const QString campo = q(p.campo_parte);
        // Without DISTINCT a document with three lines of the same key would join three times and
        // be counted and added up three times. The key filter sits inside the subquery so that
        // only matching lines reach the join.
        c.desde += QStringLiteral(" JOIN (SELECT DISTINCT \"Numero\", ") + campo + QStringLiteral(" AS clave FROM ")
                   + o.tabla(t.tabla_lineas) + QStringLiteral(" WHERE ") + en_claves(campo)
                   + QStringLiteral(") AS L ON L.\"Numero\" = M.\"Numero\"");
        // Bound here because its question mark stands in the FROM part, ahead of those for the
        // machine and the dates.
        c.parametros << k.json;
        // The keys are already filtered in the join; the constant condition is there so that the
        // later AND pieces have a WHERE to follow.
        c.desde += QStringLiteral(" WHERE 1");
        c.clave = QStringLiteral("L.clave");
    } else if (t.parte_en_lineas) {
        // Each document once for each party that has lines on it.
        c.desde += QStringLiteral(" JOIN (SELECT DISTINCT ") + q(t.campo_numero) + QStringLiteral(" AS N, ") + q(p.campo_parte)
                   + QStringLiteral(" AS P FROM ") + o.tabla(t.lineas_cantidad) + QStringLiteral(") AS L ON L.N = M.")
                   + q(t.campo_numero);
        // The subquery lists the pairs of document and party, so a document with lines of two
        // parties gives two rows, one under each key. The key filter is added further down, on
        // L.P.
        c.clave = QStringLiteral("L.P");
    } else if (p.todas) {
        // With all parties together there is no key to filter by: the constant fills the key
        // column and no key list is bound.
        c.clave = QStringLiteral("0");
    } else if (p.via_tabla.isEmpty()) {
        c.clave = QStringLiteral("M.") + q(p.campo_parte);
    } else if (k.size() == 1) {
        // One party: the codes of its linking records, then the rows by their own index.
        const QString campo = QStringLiteral("V.") + q(p.via_campo);
        // The extra join is there to drop linking records whose party code has no record in the
        // party's own table; the form for several keys below drops them with the same join.
        QString enlaces = QStringLiteral("SELECT V.\"Codigo\" FROM ") + o.tabla(p.via_tabla) + QStringLiteral(" AS V");
        if (p.via_en_tabla)
            enlaces += QStringLiteral(" JOIN ") + o.tabla(p.tabla) + QStringLiteral(" AS P ON P.\"Codigo\" = ") + campo;
        filtro = QStringLiteral("M.") + q(p.via_enlace) + QStringLiteral(" IN (") + enlaces + QStringLiteral(" WHERE ")
                 + en_claves(campo) + QLatin1Char(')');
        // With one key the readers of this query credit the rows to position 0 without looking at
        // the key column, so a constant is enough and the linking table need not be joined.
        // Grouping by it gives a single group.
        c.clave = QStringLiteral("NULL");
    } else {
        c.desde += QStringLiteral(" JOIN ") + o.tabla(p.via_tabla) + QStringLiteral(" AS V ON V.\"Codigo\" = M.")
                   + q(p.via_enlace);
        c.clave = QStringLiteral("V.") + q(p.via_campo);
        // When the party's table is joined, the key is taken from there, so a link to a code that
        // does not exist yields no row.
        if (p.via_en_tabla) {
            c.desde += QStringLiteral(" JOIN ") + o.tabla(p.tabla) + QStringLiteral(" AS P ON P.\"Codigo\" = ") + c.clave;
            c.clave = QStringLiteral("P.\"Codigo\"");
        }
    }
    // The key condition is added here for the branches that have not filtered yet. In SQLite a
    // unary plus before a column turns it into an expression, which keeps the planner from using
    // that column's index for the condition; the rows can then be walked by number and the walk
    // stopped at the limit, with no sort.
    if (p.todas) {
        c.desde += QStringLiteral(" WHERE 1");
    } else if (t.tabla_lineas.isEmpty() || t.por_lineas) {
        // In number order the key's index is left aside.
        c.desde += QStringLiteral(" WHERE ")
                   + (!filtro.isEmpty() ? filtro : en_claves(en_orden && clave_directa(p, t) ? QStringLiteral("+") + c.clave : c.clave));
        c.parametros << k.json;
    }
    // Types without a state ignore solo_pagados, so callers can pass true for any type.
    if (solo_pagados && t.estado)
        c.desde += QStringLiteral(" AND M.\"Estado\" = 'Pagado'");
    // For types read by lines the header comes through a LEFT JOIN, so this condition and the date
    // one also drop lines that have no header: a comparison with NULL is not true.
    if (r.maquina) {
        c.desde += QStringLiteral(" AND M.\"Maquina\" = ?");
        c.parametros << *r.maquina;
    }
    // The upper bound is exclusive and one day later. A range ending on 31 March binds 1 April, so
    // a row stamped 18:00 on the 31st is included, while a plain comparison with the 31st would
    // lose it.
    if (r.activo) {
        // Dates may carry a time: the last day counts whole.
        c.desde += QStringLiteral(" AND M.") + q(t.campo_fecha) + QStringLiteral(" >= ? AND M.") + q(t.campo_fecha)
                   + QStringLiteral(" < ?");
        c.parametros << r.desde << r.hasta.addDays(1);
    }
    return c;
}

// The stretch's place and size: after its last row in the order "number from the highest down",
// a document's lines in their table's order.
void pon_tramo(Consulta &c, const TipoParte &t, const Tramo &tramo, QString &orden)
{
    // Works on a query already finished by consulta_tipo, since it adds AND conditions and their
    // values at the end. The ordering goes to a separate text, because filas_parte also uses desde
    // on its own for the totals when there is no limit.
    const QString numero = t.por_lineas ? QStringLiteral("L.\"Numero\"") : QStringLiteral("M.") + q(t.campo_numero);
    orden = QStringLiteral(" ORDER BY ") + numero + QStringLiteral(" DESC");
    if (t.por_lineas)
        orden += QStringLiteral(", L.rowid");
    if (tramo.numero) {
        if (t.por_lineas) {
            // Numbers go down while row ids go up within a document, so the resume condition has
            // two halves. After row 7 of document 120 it accepts the rows of 120 with an id above
            // 7 and every line of the documents below 120. That is why the number is bound twice.
            c.desde += QStringLiteral(" AND (L.\"Numero\" < ? OR (L.\"Numero\" = ? AND L.rowid > ?))");
            c.parametros << *tramo.numero << *tramo.numero << tramo.fila;
        } else {
            c.desde += QStringLiteral(" AND ") + numero + QStringLiteral(" < ?");
            c.parametros << *tramo.numero;
        }
    }
    // A limit of zero or less means the whole list.
    if (tramo.limite > 0)
        orden += QStringLiteral(" LIMIT ") + QString::number(tramo.limite);
}

// "yyyy-mm-dd" as stored.
QDate dia_de(const QVariant &v)
{
    // Text in the expected shape is read digit by digit, which spares a general date parse for
    // each row; other text goes to fecha_de. From "2024-03-05 18:00" the pieces are 2024, 3 and 5,
    // and the time is ignored. A month or day out of range gives an invalid QDate, which is how
    // callers recognise a row without a usable date.
    const QString t = v.toString();
    if (t.size() < 10 || t.at(4) != QLatin1Char('-') || t.at(7) != QLatin1Char('-'))
        return fecha_de(v).value_or(QDate());
    auto n = [&](int desde, int largo) {
        int r = 0;
        for (int i = desde; i < desde + largo; ++i)
            r = r * 10 + (t.at(i).unicode() - '0');
        return r;
    };
    return QDate(n(0, 4), n(5, 2), n(8, 2));
}

// Returns a reference, either into the map or to one shared default object, so nothing is copied
// per row. It stays valid while the map is not changed or destroyed. A document missing from the
// totals counts with the default values instead of raising an error.
const TotalesDocumento &totales_o_nada(const std::unordered_map<qint32, TotalesDocumento> &m, qint32 n)
{
    static const TotalesDocumento ninguno;
    const auto it = m.find(n);
    return it == m.end() ? ninguno : it->second;
}

// The document type a party's row totals: its entry, else the type its name says (refused when none).
const schema::TipoDocumento &documento_de(const TipoParte &t)
{
    return t.documento ? *t.documento : entrada_tipo(t.tipo);
}

// The comision flag decides what the "amount" of a document is for the code that adds up figures:
// its commission or its total. columna_parte relies on this and clears the flag on a copy of the
// Parte when it wants the total of a commission type.
double importe_documento(const TipoParte &t, const TotalesDocumento &d)
{
    return t.comision ? importe_principal(d.comision, d.moneda, G.MonedaPrincipal)
                      : importe_principal(d.total, d.moneda, FormatoTotal);
}

// The rows' parties as "code - name", looked up in the open company with one query per table; a
// party field without a table is shown as stored.
void nombra_terceros(const TipoParte &t, std::vector<FilaParte> &filas)
{
    // On entry tercero holds the code as text, on exit the label. The text is replaced in place,
    // so this must run once per list, after the last row has been added.
    if (t.campo_tercero.isEmpty() || t.tabla_tercero.isEmpty() || filas.empty())
        return;
    std::vector<qint32> codigos;
    // Repeated codes are kept on purpose: codigos[i] has to stay the code of filas[i], because the
    // loop at the end pairs the two by position.
    for (const FilaParte &f : filas)
        codigos.push_back(qint32(a_largo(f.tercero)));
    QHash<qint32, QString> nombres;
    db::Query c(origen_empresa(QString()).bd,
                QStringLiteral("SELECT \"Codigo\", ") + q(t.nombre_tercero) + QStringLiteral(" FROM ") + q(t.tabla_tercero)
                    + QStringLiteral(" WHERE \"Codigo\" IN (SELECT value FROM json_each(?))"),
                {lista_json(codigos)});
    while (c.next())
        nombres.insert(qint32(entero_de(c.value(0))), formatea(c.value(1)));
    // A code without a record is still shown, with MarcaNoExiste in the place of the name, so the
    // row does not disappear from the list.
    for (size_t i = 0; i < filas.size(); ++i) {
        const auto it = nombres.constFind(codigos[i]);
        filas[i].tercero = formatea(qint64(codigos[i])) + QStringLiteral(" - ") + (it == nombres.constEnd() ? MarcaNoExiste : *it);
    }
}

// The lines of one type naming the key, highest document number first: quantity rounded to the
// quantity decimals, price as stored (tickets without their VAT), the header's date and party.
std::vector<FilaParte> filas_lineas(const TipoParte &t, const Consulta &c, const QString &orden, const Claves &k,
                                    const Origen &o, bool con_terceros)
{
    const bool ticket = t.tipo == nombre_tipo(Tipo::Tickets);
    // The columns are read by position below. A type that is not a ticket selects a literal 0 in
    // the VAT place so that the party and the row id keep positions 6 and 7.
    QString columnas = c.clave + QStringLiteral(", L.\"Numero\", substr(M.") + q(t.campo_fecha)
                       + QStringLiteral(", 1, 10), L.\"Cantidad\", L.\"Precio\", ")
                       + (ticket ? QStringLiteral("L.\"IVA\"") : QStringLiteral("0")) + QStringLiteral(", M.") + q(t.campo_tercero)
                       + QStringLiteral(", L.rowid");
    db::Query f(o.bd, QStringLiteral("SELECT ") + columnas + c.desde + orden, c.parametros);
    std::vector<FilaParte> filas;
    while (f.next()) {
        FilaParte fila;
        fila.tipo = &t;
        fila.numero = qint32(entero_de(f.value(1)));
        // A line without a header has no date, because the header is joined with LEFT JOIN; fecha
        // is then left as it was.
        if (!f.value(2).isNull())
            fila.fecha = dia_de(f.value(2));
        fila.cantidad = redondea(doble_de(f.value(3)), G.DecimalesCantidades);
        // The line's price as stored; below the limit the single the Parts work with.
        const double precio = doble_de(f.value(4));
        fila.precio = segun_limite(precio, decimales_tipo(int(G.MonedaPrincipal)),
                                   [](auto v) { return como_doble(v, FormaSimple::Valor); });
        if (ticket) {
            // The ticket price includes VAT, so it is divided by one plus the rate: 12.10 at 21 %
            // gives 12.10 / 1.21 = 10. A rate of -100 would make the divisor zero, and the price
            // is then set to 0.
            const double d = 1.0 + double(simple_de(f.value(5))) / 100.0;
            fila.precio = d == 0 ? 0.0 : fila.precio / d;
        }
        fila.tercero = texto_de(f.value(6));
        // Together with the number, the row id marks where a stretch ended: they correspond to the
        // fila and numero that pon_tramo resumes after.
        fila.fila = entero_de(f.value(7));
        // A line is stored once for each position its key has among the keys, so a key found at
        // two positions gets its own copy in both. A single key takes position 0 without reading
        // the column.
        for (int posicion : k.size() == 1 ? QList<int>{0} : k.de(f.value(0))) {
            fila.clave = posicion;
            filas.push_back(fila);
        }
    }
    if (con_terceros)
        nombra_terceros(t, filas);
    return filas;
}

} // namespace

// Reads the rows in two steps. First the totals of the documents are worked out by number, then
// the headers are read and each takes its total from that map. sin_importes skips the first step
// for callers that want dates, counts or handed-over amounts. Types read by their lines leave
// early through filas_lineas. The rows come out with the highest number first; without keys no
// query is run.
std::vector<FilaParte> filas_parte(const Parte &p, const TipoParte &t, const Claves &k, const Rango &r,
                                   const Origen &o, bool solo_pagados, bool sin_importes, const Tramo &tramo)
{
    std::vector<FilaParte> filas;
    if (k.size() == 0)
        return filas;
    Consulta c = consulta_tipo(p, t, k, r, o, solo_pagados, tramo.en_orden);
    QString orden;
    pon_tramo(c, t, tramo, orden);
    if (t.por_lineas)
        return filas_lineas(t, c, orden, k, o, !tramo.solo_importes);
    // The totals are asked for with the same FROM, WHERE and parameters as the rows, so both steps
    // speak of the same documents. The ordering is added when there is a limit, because then it
    // decides which documents are in the stretch.
    std::unordered_map<qint32, TotalesDocumento> totales;
    // A stretch totals its own documents alone.
    if (!t.coleccion && !sin_importes)
        totales = totales_por_consulta(o, documento_de(t),
                                       QStringLiteral("SELECT M.") + q(t.campo_numero) + c.desde
                                           + (tramo.limite > 0 ? orden : QString()),
                                       c.parametros);
    // The date as its stored text: read back without the local time zone.
    QString columnas = c.clave + QStringLiteral(", M.") + q(t.campo_numero) + QStringLiteral(", substr(M.") + q(t.campo_fecha)
                       + QStringLiteral(", 1, 10)");
    // Positions 3 onward hold one of three sets: amount and currency for a treasury type,
    // handed-over amount, currency and on-account mark for entrega or cobrado, or the commission
    // rate alone. con_comision excludes the other two cases so that position 3 has a single
    // meaning for a given type.
    if (t.coleccion)
        columnas += QStringLiteral(", M.\"Importe\", M.\"Moneda\"");
    else if (t.entrega || t.cobrado)
        columnas += QStringLiteral(", M.\"Entrega\", M.\"Moneda\", M.\"Cuenta\"");
    const bool con_comision = t.comision && !t.coleccion && !t.entrega && !t.cobrado;
    if (con_comision)
        columnas += QStringLiteral(", M.\"Comision\"");
    // The optional columns after the fixed ones, in this order.
    int siguiente = 3 + (t.coleccion ? 2 : 0) + (t.entrega || t.cobrado ? 3 : 0) + (con_comision ? 1 : 0);
    // The party and the machine come after a varying number of columns, so their places are
    // counted. For a type with entrega, siguiente starts at 3 + 3 = 6: the party is column 6 and
    // the machine 7. Without a party field the machine moves to 6. A new optional column must be
    // added to the SELECT and to this count in the same order.
    const int tercero = siguiente;
    if (!t.campo_tercero.isEmpty()) {
        columnas += QStringLiteral(", M.") + q(t.campo_tercero);
        ++siguiente;
    }
    const int columna_maquina = siguiente;
    if (p.con_maquina)
        columnas += QStringLiteral(", M.\"Maquina\"");
    db::Query f(o.bd, QStringLiteral("SELECT ") + columnas + c.desde + orden, c.parametros);
    const bool una = k.size() == 1;
    while (f.next()) {
        FilaParte fila;
        fila.tipo = &t;
        fila.numero = qint32(entero_de(f.value(1)));
        fila.fecha = dia_de(f.value(2));
        if (p.con_maquina)
            fila.maquina = f.value(columna_maquina).toString();
        if (t.coleccion) {
            if (!sin_importes)
                fila.importe = importe_registro(doble_de(f.value(3)), int(entero_de(f.value(4))));
        } else {
            if (!sin_importes)
                fila.importe = importe_documento(t, totales_o_nada(totales, fila.numero));
            if (t.cobrado && !sin_importes) {
                // The change given back is not collected; an on-account ticket collects what was handed over.
                const TotalesDocumento &d = totales_o_nada(totales, fila.numero);
                const int moneda = int(entero_de(f.value(4)));
                // The handed-over amount is rounded in the document's currency before it is
                // compared with the total; conversion to the main currency comes last, once the
                // smaller figure has been chosen.
                const double e = redondea_importe(doble_de(f.value(3)), moneda);
                const bool cuenta = entero_de(f.value(5)) != 0;
                // For a total of 42.30, handing over 50 collects 42.30 and handing over 20
                // collects 20. With the on-account mark set, the same 50 counts whole.
                const double cobrado = (!cuenta && e > d.total) ? d.total : e;
                fila.importe = importe_principal(cobrado, moneda, G.MonedaPrincipal);
            }
            if (con_comision) {
                // For these types importe already holds the commission, so the document's total
                // travels apart in total. The rate is filled in even without amounts;
                // acumulados_parte looks at it to tell which of the two layouts a row has.
                fila.porcentaje_comision = simple_de(f.value(3));
                if (!sin_importes) {
                    const TotalesDocumento &d = totales_o_nada(totales, fila.numero);
                    fila.total = importe_principal(d.total, d.moneda, FormatoTotal);
                }
            }
            if (t.entrega) {
                // Two versions are kept: the amount as stored, in the document's own currency, and
                // the one in the main currency, which is the one the figures add up.
                const double e = doble_de(f.value(3));
                fila.entrega = e;
                fila.entrega_principal = importe_principal(e, int(entero_de(f.value(4))), FormatoTotal);
            }
        }
        if (!t.campo_tercero.isEmpty())
            fila.tercero = texto_de(f.value(tercero));
        if (una) {
            filas.push_back(fila);
            continue;
        }
        for (int posicion : k.de(f.value(0))) {
            fila.clave = posicion;
            filas.push_back(fila);
        }
    }
    if (!tramo.solo_importes)
        nombra_terceros(t, filas);
    return filas;
}

// Compares two costs. Walking by number reads about limite * filas / suyas rows before it has met
// enough of the party's; using the index reads and sorts suyas rows. Walking wins when suyas
// squared exceeds limite * filas. Other ways of reaching the party answer false, because the unary
// plus in consulta_tipo applies to the direct key alone.
bool recorre_en_orden(const Parte &p, const TipoParte &t, const Claves &k, const Origen &o, int limite)
{
    if (!clave_directa(p, t) || k.size() == 0)
        return false;
    // Walking meets limite rows after about limite * filas / suyas; the index finds and sorts suyas.
    const QString tabla = o.tabla(t.tabla);
    // The highest row id stands for the number of rows: it is found at the end of the table
    // without counting, and gaps left by deleted rows make it an upper estimate. An empty table
    // gives NULL, read as 0, and the answer is then false.
    const double filas = double(o.bd->scalar(QStringLiteral("SELECT MAX(rowid) FROM ") + tabla).toLongLong());
    // The party's rows counted only up to the first number that decides (the least whose square
    // passes limite * filas), so a party of a million rows is not counted whole.
    const qint64 tope = qint64(std::floor(std::sqrt(double(limite) * filas))) + 1;
    // With a limit of 100 and 1,000,000 rows the product is 100,000,000 and its root 10,000, so
    // tope is 10,001. Reaching it already settles the comparison, since 10,001 squared is above
    // the product, and the count stops there.
    const double suyas = double(o.bd->scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM ") + tabla
                                                 + QStringLiteral(" AS M WHERE ") + en_claves(QStringLiteral("M.") + q(p.campo_parte))
                                                 + QStringLiteral(" LIMIT ?)"),
                                             {k.json, tope})
                                    .toLongLong());
    return suyas * suyas > double(limite) * filas;
}

// ---- statistics and columns ----

double FigurasParte::saldo() const
{
    // Each type adds its amount times its sign, less what was handed over on its documents. With
    // class 1, amount 1000 and handed over 300, plus a type of class -1 with amount 500, the
    // balance is 1000 - 300 - 500 = 200. tipos runs parallel to parte->tipos, so the two lists
    // must keep the same order and length.
    double s = 0;
    for (size_t i = 0; i < tipos.size(); ++i) {
        const TipoParte &t = parte->tipos[i];
        s += t.clase * tipos[i].importe;
        if (t.entrega)
            s -= tipos[i].entrega;
    }
    return s;
}

double FigurasParte::saldo_tesoreria() const
{
    // Same walk with the treasury sign instead; the handed-over amounts play no part here.
    double s = 0;
    for (size_t i = 0; i < tipos.size(); ++i)
        s += parte->tipos[i].clase_tesoreria * tipos[i].importe;
    return s;
}

namespace {

// How much work a type is worth. Nada leaves its figures at zero unless it also gives the
// extremes, Cuenta reads the rows without working out document totals, and Importes works them
// out. Handed-over amounts are available from Cuenta on, because they are read from the header.
enum class Necesita { Nada, Cuenta, Importes };

// The position of a row's key among the keys; a single key takes every row.
QList<int> posiciones(const Claves &k, const QVariant &clave)
{
    if (k.size() == 1)
        return {0};
    return k.de(clave);
}

// The sum of purchase lines as stored: quantity, price, discount, VAT, surcharge and the header's
// prompt-payment discount.
QString suma_compra()
{
    // The expression needs the lines under the alias L and the headers under M. Nothing is rounded
    // on the way: 10 units at 5 with 10 % discount, 21 % VAT, no surcharge and 2 % prompt payment
    // give 50 * 0.9 * 1.21 * 0.98 = 53.361. The result is in the document's currency, so callers
    // must group by currency.
    return QStringLiteral("SUM(L.\"Cantidad\" * L.\"Precio\" * (1 - L.\"Descuento\" / 100.0) * (1 + L.\"IVA\" / 100.0)"
                          " * (1 + L.\"RE\" / 100.0) * (1 - M.\"Descuento PP\" / 100.0))");
}

// Types whose figures come from document lines: the purchase lines' sum, or the count and quantity
// of the lines of the party's documents. One grouped query per file.
void figuras_de_lineas(const Parte &p, const TipoParte &t, size_t i, const Claves &k, const Rango &r, const Origen &o,
                       std::vector<FigurasParte> &figuras)
{
    const bool compra = !t.tabla_lineas.isEmpty();
    // The party's code is on the line for purchases and for types with the party on their lines;
    // otherwise it is the header that names it.
    const QString clave = (compra || t.parte_en_lineas ? QStringLiteral("L.") : QStringLiteral("M.")) + q(p.campo_parte);
    // Each variant fills the same four places: key, sum, count and currency. The reading loop
    // depends on those positions, hence the fillers 0 and NULL.
    QString sql = QStringLiteral("SELECT ") + clave + QStringLiteral(", ");
    if (compra)
        sql += suma_compra() + QStringLiteral(", 0, M.\"Moneda\"");
    else if (t.parte_en_lineas)
        // Every line of the party adds its hours; a line counts when its document exists.
        sql += QStringLiteral("SUM(L.\"Cantidad\"), COUNT(M.") + q(t.campo_numero) + QStringLiteral("), NULL");
    else
        sql += QStringLiteral("SUM(L.\"Cantidad\"), COUNT(*), NULL");
    // With the party on the lines, the LEFT JOIN keeps lines whose document is gone: their
    // quantity is added, while COUNT over the header's number passes over the NULL. Once a machine
    // or a date range is asked for, those lines drop out, having no header to compare.
    sql += QStringLiteral(" FROM ") + o.tabla(compra ? t.tabla_lineas : t.lineas_cantidad)
           + (t.parte_en_lineas ? QStringLiteral(" AS L LEFT JOIN ") : QStringLiteral(" AS L JOIN ")) + o.tabla(t.tabla)
           + QStringLiteral(" AS M ON M.") + q(t.campo_numero) + QStringLiteral(" = L.") + q(t.campo_numero)
           + QStringLiteral(" WHERE ") + en_claves(clave);
    QVariantList parametros{k.json};
    if (r.maquina) {
        sql += QStringLiteral(" AND M.\"Maquina\" = ?");
        parametros << *r.maquina;
    }
    if (r.activo) {
        sql += QStringLiteral(" AND M.") + q(t.campo_fecha) + QStringLiteral(" >= ? AND M.") + q(t.campo_fecha)
               + QStringLiteral(" < ?");
        parametros << r.desde << r.hasta.addDays(1);
    }
    // Sums in different currencies cannot be added together, so purchases come back as one row per
    // key and currency. Each is converted on its own and then added, which is why the loop
    // accumulates instead of assigning.
    sql += QStringLiteral(" GROUP BY ") + clave + (compra ? QStringLiteral(", M.\"Moneda\"") : QString());
    db::Query f(o.bd, sql, parametros);
    while (f.next())
        for (int c : posiciones(k, f.value(0))) {
            FigurasParte::Tipo &x = figuras[size_t(c)].tipos[i];
            if (compra) {
                x.importe += a_moneda_principal(f.value(1).toDouble(), moneda_de(f.value(3)));
            } else {
                x.cantidad += f.value(1).toDouble();
                x.numero += f.value(2).toLongLong();
            }
        }
}

// A document type whose figures are its documents' totals alone (no handed-over amount, no
// commission, no lines of its own).
bool de_totales(const TipoParte &t)
{
    // Lets calcula_figuras take the amounts straight from the totals without building rows. A new
    // flag that makes filas_parte work out importe in another way has to be excluded here too, or
    // one key and several keys would give different figures for the same party.
    return !t.coleccion && !t.entrega && !t.cobrado && !t.comision && !t.por_lineas && t.tabla_lineas.isEmpty()
           && t.lineas_cantidad.isEmpty();
}

// Whether a type's count is the number of its rows (documents or treasury rows), not of lines.
bool cuenta_de_filas(const Parte &p, const TipoParte &t)
{
    return !p.todas && !t.por_lineas && t.tabla_lineas.isEmpty() && t.lineas_cantidad.isEmpty();
}

// A type's rows counted by key in one grouped query, none of them read: one count per key.
std::vector<qint64> cuentas_de(const Parte &p, const TipoParte &t, const Claves &k, const Origen &o)
{
    // Starts from zeros because GROUP BY returns no row for a key without documents. The query
    // asks for paid rows, as calcula_figuras does, so the count agrees with the one obtained by
    // reading the rows.
    std::vector<qint64> n(size_t(k.size()), 0);
    const Consulta c = consulta_tipo(p, t, k, Rango{}, o, true);
    db::Query f(o.bd, QStringLiteral("SELECT ") + c.clave + QStringLiteral(", COUNT(*)") + c.desde
                          + QStringLiteral(" GROUP BY ") + c.clave,
                c.parametros);
    while (f.next()) {
        const qint64 cuenta = f.value(1).toLongLong();
        // One key takes whatever groups come. Numeric keys are looked up directly in the hash;
        // text keys go through k.de, which can give several positions. The counts are added, so
        // two groups that lead to the same key are summed.
        if (k.size() == 1) {
            n[0] += cuenta;
        } else if (!k.texto) {
            const auto it = k.numeros.constFind(entero_de(f.value(0)));
            if (it != k.numeros.constEnd())
                n[size_t(*it)] += cuenta;
        } else {
            for (int x : k.de(f.value(0)))
                n[size_t(x)] += cuenta;
        }
    }
    return n;
}

// Adds up over the files in clausulas, type by type, into one set of figures per key. necesita
// runs parallel to p.tipos. extremos is 0 for no first and last document, 1 for their dates alone
// and 2 for their amounts as well.
std::vector<FigurasParte> calcula_figuras(const Parte &p, const Claves &k, const Rango &r, const QStringList &clausulas,
                                          const std::vector<Necesita> &necesita, int extremos)
{
    std::vector<FigurasParte> figuras(size_t(k.size()));
    for (FigurasParte &f : figuras) {
        // A plain pointer to the caller's Parte, which saldo and saldo_tesoreria read later: that
        // object has to outlive the figures returned.
        f.parte = &p;
        f.tipos.resize(p.tipos.size());
    }
    for (const QString &clausula : clausulas) {
        const Origen o = origen_empresa(clausula);
        for (size_t i = 0; i < p.tipos.size(); ++i) {
            const TipoParte &t = p.tipos[i];
            const bool de_extremos = extremos && t.tipo == p.tipo_extremos;
            if (necesita[i] == Necesita::Nada && !de_extremos)
                continue;
            // Within one file the extremes are the latest and earliest by date, then by number.
            std::vector<FigurasParte::Extremo> ultimo(figuras.size()), primero(figuras.size());
            // For purchases this is the whole result and the loop moves on to the next type. For
            // types counted by quantity it gives just the count and the quantity, and the rows are
            // still read below for amounts and extremes.
            if (!t.tabla_lineas.isEmpty() || !t.lineas_cantidad.isEmpty())
                figuras_de_lineas(p, t, i, k, r, o, figuras);
            if (!t.tabla_lineas.isEmpty())
                continue;
            if (k.size() == 1 && !de_extremos && necesita[i] == Necesita::Importes && de_totales(t)) {
                // One party's count and amount from its documents' totals alone: the headers are
                // read once, by the totals, and added up in the order the rows would give.
                const Consulta c = consulta_tipo(p, t, k, r, o, true);
                const auto totales =
                    totales_por_consulta(o, documento_de(t), QStringLiteral("SELECT M.") + q(t.campo_numero) + c.desde, c.parametros);
                std::vector<qint32> numeros;
                numeros.reserve(totales.size());
                for (const auto &[numero, d] : totales)
                    numeros.push_back(numero);
                // The map has no fixed order, and a sum of doubles can change in its last digits
                // with the order of its terms. Sorting from the highest number down repeats the
                // ORDER BY of filas_parte, so both ways reach the same amount.
                std::sort(numeros.begin(), numeros.end(), std::greater<>());
                FigurasParte::Tipo &x = figuras[0].tipos[i];
                for (qint32 n : numeros) {
                    ++x.numero;
                    x.importe += importe_documento(t, totales.at(n));
                }
                continue;
            }
            for (const FilaParte &f : filas_parte(p, t, k, r, o, true, necesita[i] != Necesita::Importes)) {
                FigurasParte::Tipo &x = figuras[size_t(f.clave)].tipos[i];
                // Types with a quantity table were already counted by figuras_de_lineas; counting
                // their rows as well would add documents on top of lines.
                if (t.lineas_cantidad.isEmpty())
                    ++x.numero;
                x.importe += f.importe;
                x.entrega += f.entrega_principal;
                if (!de_extremos || !f.fecha.isValid())
                    continue;
                // If documents 14 and 15 share the latest day, 15 is the last; if they share the
                // earliest day, 14 is the first. The number settles ties, so the result does not
                // depend on the order of reading. Rows without a valid date were counted above but
                // cannot be an extreme.
                FigurasParte::Extremo &u = ultimo[size_t(f.clave)], &pr = primero[size_t(f.clave)];
                if (!u.hay || f.fecha > u.fecha || (f.fecha == u.fecha && f.numero > u.numero))
                    u = {true, f.fecha, f.numero, f.importe};
                if (!pr.hay || f.fecha < pr.fecha || (f.fecha == pr.fecha && f.numero < pr.numero))
                    pr = {true, f.fecha, f.numero, f.importe};
            }
            if (!de_extremos)
                continue;
            // When the type was read with amounts, the extremes already carry theirs. Otherwise
            // the rows came without totals, and one query for the chosen numbers of all the keys
            // fills them in, which is far less work than totalling every document to use two per
            // key.
            if (necesita[i] != Necesita::Importes && extremos > 1) {
                // Only the extreme documents' totals are worked out.
                std::vector<qint32> numeros;
                for (size_t c = 0; c < figuras.size(); ++c)
                    for (const auto *e : {&ultimo[c], &primero[c]})
                        if (e->hay)
                            numeros.push_back(e->numero);
                if (!numeros.empty()) {
                    const auto totales = totales_por_consulta(o, documento_de(t), QStringLiteral("SELECT value FROM json_each(?)"),
                                                              {lista_json(numeros)});
                    for (size_t c = 0; c < figuras.size(); ++c)
                        for (auto *e : {&ultimo[c], &primero[c]})
                            if (e->hay)
                                e->importe = importe_documento(t, totales_o_nada(totales, e->numero));
                }
            }
            // Between files the pair keeps what an earlier file gave on equal dates.
            for (size_t c = 0; c < figuras.size(); ++c) {
                // The comparison is strict and looks at the date alone, so the order of clausulas
                // matters: a document of a later file with the same date does not replace the
                // earlier one, whatever its number.
                FigurasParte &f = figuras[c];
                if (ultimo[c].hay && (!f.ultimo.hay || ultimo[c].fecha > f.ultimo.fecha))
                    f.ultimo = ultimo[c];
                if (primero[c].hay && (!f.primero.hay || primero[c].fecha < f.primero.fecha))
                    f.primero = primero[c];
            }
        }
    }
    return figuras;
}

} // namespace

// A type that is not counted, or of series B when that is not wanted, stays at zero, so it also
// drops out of the balance worked out from these figures. The balance column of columna_parte
// behaves otherwise and takes series B in regardless.
std::vector<FigurasParte> figuras_parte(const Parte &p, const Claves &k, const Rango &r, const QStringList &clausulas,
                                        bool con_serie_b)
{
    std::vector<Necesita> n;
    for (const TipoParte &t : p.tipos)
        n.push_back(t.cuenta && (con_serie_b || !t.serie_b) ? Necesita::Importes : Necesita::Nada);
    return calcula_figuras(p, k, r, clausulas, n, 2);
}

// Returns one set more than there are machines: position 0 is for all of them together and
// position m + 1 for maquinas[m]. With machines A and B, a row of B goes to positions 0 and 2, and
// a row of an unlisted machine to position 0 alone. The keys are not told apart here: their rows
// are added together.
std::vector<FigurasParte> figuras_por_maquina(const Parte &p, const Claves &k, const Rango &r, const QStringList &clausulas,
                                              const QStringList &maquinas)
{
    std::vector<FigurasParte> figuras(size_t(maquinas.size()) + 1);
    for (FigurasParte &f : figuras) {
        f.parte = &p;
        f.tipos.resize(p.tipos.size());
    }
    QHash<QString, size_t> columna;
    for (qsizetype m = 0; m < maquinas.size(); ++m)
        columna.insert(maquinas[m], size_t(m) + 1);
    // What a row of machine maquina adds goes to all machines and to its machine's set.
    auto suma = [&](const QString &maquina, auto &&anade) {
        anade(figuras[0]);
        const auto it = columna.constFind(maquina);
        if (it != columna.constEnd())
            anade(figuras[*it]);
    };
    // Only dates are compared and kept; the number and the amount of these extremes stay at 0, so
    // they should not be read as figures of a document.
    auto extremo = [](FigurasParte &f, const QDate &d) {
        if (!f.ultimo.hay || d > f.ultimo.fecha)
            f.ultimo = {true, d, 0, 0};
        if (!f.primero.hay || d < f.primero.fecha)
            f.primero = {true, d, 0, 0};
    };
    // The machine filter is removed because the rows of all machines are read in one pass and
    // shared out afterwards; leaving it would empty the other sets and shrink the overall one. The
    // date range is kept.
    Rango todas = r;
    todas.maquina.reset();
    for (const QString &clausula : clausulas) {
        const Origen o = origen_empresa(clausula);
        for (size_t i = 0; i < p.tipos.size(); ++i) {
            const TipoParte &t = p.tipos[i];
            if (!t.cuenta)
                continue;
            const bool de_extremos = t.tipo == p.tipo_extremos;
            if (t.parte_en_lineas) {
                // The lines of the key with their documents, counted and added up by the document's
                // machine; the dates of documents that exist, stored as text, give the extremes.
                const QString fecha = QStringLiteral("M.") + q(t.campo_fecha);
                // A date not stored in year-month-day form becomes NULL, which MAX and MIN skip.
                // For the rest, the order of the text is the order of the dates, so the comparison
                // can be made in SQL on ten characters.
                const QString dia = QStringLiteral("CASE WHEN ") + fecha
                                    + QStringLiteral(" GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' THEN substr(")
                                    + fecha + QStringLiteral(", 1, 10) END");
                QString sql = QStringLiteral("SELECT M.\"Maquina\", SUM(L.\"Cantidad\"), COUNT(M.") + q(t.campo_numero)
                              + QStringLiteral("), MAX(") + dia + QStringLiteral("), MIN(") + dia + QStringLiteral(") FROM ")
                              + o.tabla(t.lineas_cantidad) + QStringLiteral(" AS L LEFT JOIN ") + o.tabla(t.tabla)
                              + QStringLiteral(" AS M ON M.") + q(t.campo_numero) + QStringLiteral(" = L.") + q(t.campo_numero)
                              + QStringLiteral(" WHERE ") + en_claves(QStringLiteral("L.") + q(p.campo_parte));
                QVariantList parametros{k.json};
                if (r.activo) {
                    sql += QStringLiteral(" AND ") + fecha + QStringLiteral(" >= ? AND ") + fecha + QStringLiteral(" < ?");
                    parametros << r.desde << r.hasta.addDays(1);
                }
                db::Query f(o.bd, sql + QStringLiteral(" GROUP BY M.\"Maquina\""), parametros);
                while (f.next()) {
                    const double horas = f.value(1).toDouble();
                    const qint64 numero = f.value(2).toLongLong();
                    const QDate ultimo = f.value(3).isNull() ? QDate() : dia_de(f.value(3));
                    const QDate primero = f.value(4).isNull() ? QDate() : dia_de(f.value(4));
                    // Lines without a document form a group with no machine: their hours reach the
                    // overall set, and their count is 0 because COUNT over the header's number
                    // ignores NULL.
                    suma(f.value(0).toString(), [&](FigurasParte &x) {
                        x.tipos[i].cantidad += horas;
                        x.tipos[i].numero += numero;
                        if (de_extremos && ultimo.isValid()) {
                            extremo(x, ultimo);
                            extremo(x, primero);
                        }
                    });
                }
                continue;
            }
            // Rows read once, each carrying its machine.
            for (const FilaParte &f : filas_parte(p, t, k, todas, o, true))
                suma(f.maquina, [&](FigurasParte &x) {
                    ++x.tipos[i].numero;
                    // These amounts come with the rows of filas_parte, read with their totals and
                    // in paid state only, so the overall set and the machine's set receive the
                    // very same values.
                    x.tipos[i].importe += f.importe;
                    x.tipos[i].entrega += f.entrega_principal;
                    if (de_extremos && f.fecha.isValid())
                        extremo(x, f.fecha);
                });
        }
    }
    return figuras;
}

namespace {

QString texto_cuenta(qint64 n) { return formatea(n); }

} // namespace

// Gives label and value pairs in display order. With vacias the balance, counts and amounts are
// blank but their labels remain, so the list keeps its shape. The types skipped here are the ones
// figuras_parte leaves at zero for the same con_serie_b.
FilasTexto filas_estadisticas(const Parte &p, const FigurasParte &f, bool con_serie_b, bool vacias)
{
    auto cuenta = [&](qint64 n) { return vacias ? QString() : texto_cuenta(n); };
    auto dual = [&](double v) { return vacias ? QString() : texto_importe_dual(v); };
    FilasTexto r;
    r.emplace_back(QStringLiteral("Saldo Actual"), dual(f.saldo()));
    for (size_t i = 0; i < p.tipos.size(); ++i) {
        const TipoParte &t = p.tipos[i];
        if (!t.cuenta || (t.serie_b && !con_serie_b))
            continue;
        r.emplace_back(QStringLiteral("Nº Total ") + t.palabra, cuenta(f.tipos[i].numero));
        r.emplace_back(QStringLiteral("Importe Total ") + t.palabra, dual(f.tipos[i].importe));
        if (t.entrega)
            r.emplace_back(p.palabra_cobrado, dual(f.tipos[i].entrega));
    }
    // The last document comes before the first one. A Parte with no word for one of them gets no
    // rows for it, whereas a party without documents gets the labels with blank values.
    for (const auto &[palabra, e] : {std::pair{p.ultimo, f.ultimo}, std::pair{p.primero, f.primero}}) {
        if (palabra.isEmpty())
            continue;
        r.emplace_back(QStringLiteral("Fecha ") + palabra, e.hay ? formatea(QVariant(e.fecha)) : QString());
        r.emplace_back(QStringLiteral("Importe ") + palabra, e.hay ? texto_importe_dual(e.importe) : QString());
    }
    return r;
}

// Works backwards from the column's title: it finds which figure the name stands for, asks
// calcula_figuras for just that much, and formats one text per key in the order of the keys. A
// name that matches nothing gives nullopt, which is different from a list of blanks.
Valores columna_parte(const Parte &p, const Claves &k, const QString &c)
{
    std::vector<Necesita> n(p.tipos.size(), Necesita::Nada);
    // What the column needs: one type's count or amounts, the balance's types, or the extremes.
    enum { Cuenta, Importe, Comision, Cobrado, Saldo, Fecha, ImporteExtremo, ComisionExtremo } que;
    bool ultimo = true;
    int tipo = -1;
    // The search stops at the first type that matches, leaving its index in tipo. The titles are
    // built from palabra exactly as in filas_estadisticas, so a change of wording has to be made
    // in both places.
    for (size_t i = 0; i < p.tipos.size() && tipo < 0; ++i) {
        const TipoParte &t = p.tipos[i];
        if (!t.cuenta)
            continue;
        if (c == QStringLiteral("Nº Total ") + t.palabra)
            tipo = int(i), que = Cuenta;
        else if (c == QStringLiteral("Importe Total ") + t.palabra)
            tipo = int(i), que = Importe;
        else if (t.comision && c == QStringLiteral("Importe Comisiones ") + t.palabra)
            tipo = int(i), que = Comision;
        else if (t.entrega && c == p.palabra_cobrado)
            tipo = int(i), que = Cobrado;
    }
    // The titles that belong to no single type are tried next, and tipo stays at -1 for them. The
    // later steps use that sign to tell the two groups apart before indexing the types.
    if (tipo < 0) {
        if (c == QLatin1String("Saldo Actual"))
            que = Saldo;
        else if (!p.ultimo.isEmpty() && c == QStringLiteral("Fecha ") + p.ultimo)
            que = Fecha;
        else if (!p.primero.isEmpty() && c == QStringLiteral("Fecha ") + p.primero)
            que = Fecha, ultimo = false;
        else if (!p.ultimo.isEmpty() && c == QStringLiteral("Importe ") + p.ultimo)
            que = ImporteExtremo;
        else if (!p.primero.isEmpty() && c == QStringLiteral("Importe ") + p.primero)
            que = ImporteExtremo, ultimo = false;
        else if (!p.ultimo.isEmpty() && c == QStringLiteral("Comision ") + p.ultimo)
            que = ComisionExtremo;
        else
            return std::nullopt;
    }
    // A plain count does not need the rows: the database counts them by key. Types counted by
    // lines are left to the general path, since counting their rows would give documents instead.
    if (que == Cuenta && cuenta_de_filas(p, p.tipos[size_t(tipo)])) {
        QStringList r;
        for (qint64 x : cuentas_de(p, p.tipos[size_t(tipo)], k, origen_empresa(QString())))
            r << texto_cuenta(x);
        return r;
    }
    // The balance counts every type whatever the series-B setting.
    if (que == Saldo) {
        // A type with class 0 and nothing handed over adds nothing to saldo, so it is not read at
        // all.
        for (size_t i = 0; i < p.tipos.size(); ++i)
            if (p.tipos[i].cuenta && (p.tipos[i].clase != 0 || p.tipos[i].entrega))
                n[i] = Necesita::Importes;
    } else if (tipo >= 0) {
        // The collected amount is asked for as a mere count because filas_parte takes it from the
        // header; working out the totals would be wasted.
        n[size_t(tipo)] = que == Cuenta || que == Cobrado ? Necesita::Cuenta : Necesita::Importes;
    }
    // Commissions: the type is read as the commission's type for that column alone.
    Parte parte = p;
    // With the flag off, importe_documento returns the total instead of the commission. The change
    // is made on the copy because p belongs to the caller. It can also bring the type within
    // de_totales, and with it the shorter path for one key.
    if (que == Importe && tipo >= 0)
        parte.tipos[size_t(tipo)].comision = false;
    if (que == ImporteExtremo)
        for (TipoParte &t : parte.tipos)
            if (t.tipo == p.tipo_extremos)
                t.comision = false;
    // A date column needs no totals, so it asks for level 1; the amount and commission columns ask
    // for level 2.
    const int extremos = que == Fecha ? 1 : que == ImporteExtremo || que == ComisionExtremo ? 2 : 0;
    // The figures point to the local parte, which lives until the function returns; they are
    // turned into text before that. The empty range means all dates and machines.
    const auto f = calcula_figuras(parte, k, Rango{}, {QString()}, n, extremos);
    QStringList r;
    for (const FigurasParte &x : f) {
        switch (que) {
        case Cuenta: r << texto_cuenta(x.tipos[size_t(tipo)].numero); break;
        case Importe:
        case Comision: r << importe(x.tipos[size_t(tipo)].importe); break;
        case Cobrado: r << importe(x.tipos[size_t(tipo)].entrega); break;
        case Saldo: r << importe(x.saldo()); break;
        case Fecha: {
            const auto &e = ultimo ? x.ultimo : x.primero;
            r << (e.hay ? formatea(QVariant(e.fecha)) : QString());
            break;
        }
        case ImporteExtremo:
        case ComisionExtremo: {
            const auto &e = ultimo ? x.ultimo : x.primero;
            r << (e.hay ? importe(e.importe) : QString());
            break;
        }
        }
    }
    return r;
}

// ---- monthly totals ----

std::vector<Mes> meses_entre(const QDate &inicio, const QDate &hoy, size_t series)
{
    // Both end months are included: from November to February gives 11, 12, 1 and 2, the year
    // going up after December. If inicio falls in a later month than hoy, the list is empty. The
    // commissions start without elements; acumulados_parte sizes them when a type needs them.
    std::vector<Mes> r;
    int m = inicio.month(), a = inicio.year();
    while (a < hoy.year() || (a == hoy.year() && m <= hoy.month())) {
        r.push_back({m, a, std::vector<double>(series, 0.0), std::vector<double>(series, 0.0), {}});
        if (++m > 12) {
            m = 1;
            ++a;
        }
    }
    return r;
}

int posicion_mes(const std::vector<Mes> &r, const QDate &f)
{
    // The position is worked out, not searched for, so the months must be consecutive, as
    // meses_entre builds them. With a list starting in November 2022, February 2023 gives 1 * 12 +
    // (2 - 11) = 3. Dates outside the list, like invalid ones, give -1.
    if (r.empty() || !f.isValid())
        return -1;
    const int i = (f.year() - r.front().anio) * 12 + (f.month() - r.front().mes);
    return i >= 0 && i < int(r.size()) ? i : -1;
}

std::vector<SerieMensualParte> series_parte(const Parte &p)
{
    // Types with the same monthly entry share one series, and the first of them gives the titles.
    // The series follow the order in which the entries first appear, the same rule by which
    // acumulados_parte numbers its columns, so the two functions have to stay in step.
    std::vector<SerieMensualParte> r;
    QStringList vistas;
    for (const TipoParte &t : tipos_visibles(p))
        if (t.cuenta && !t.entrada_mensual.isEmpty() && !vistas.contains(t.entrada_mensual)) {
            vistas << t.entrada_mensual;
            SerieMensualParte s;
            s.entrada = t.entrada_mensual;
            s.titulo_cantidad = t.titulo_cantidad;
            s.titulo_importe = t.titulo_importe;
            s.importe_numero = t.horas_mensuales;
            // "Importe Facturas" -> "Comision Facturas"
            if (t.comision)
                s.titulo_comision = QStringLiteral("Comision") + t.titulo_importe.mid(t.titulo_importe.indexOf(QLatin1Char(' ')));
            r.push_back(s);
        }
    return r;
}

namespace {

// The party's lines of a lineas_cantidad type by month: the month's first day, the lines counted
// (those whose document exists) and their quantities.
struct LineasMes {
    QDate mes;
    double numero = 0, cantidad = 0;
};

std::vector<LineasMes> lineas_por_mes(const Parte &p, const TipoParte &t, const Claves &k, const Rango &filtro,
                                      const Origen &o)
{
    // The inner join leaves out lines without a document, since they have no date to place them in
    // a month. Of the filter, only the machine is applied.
    const QString clave = (t.parte_en_lineas ? QStringLiteral("L.") : QStringLiteral("M.")) + q(p.campo_parte);
    QString sql = QStringLiteral("SELECT substr(M.") + q(t.campo_fecha) + QStringLiteral(", 1, 7), COUNT(M.")
                  + q(t.campo_numero) + QStringLiteral("), SUM(L.\"Cantidad\") FROM ") + o.tabla(t.lineas_cantidad)
                  + QStringLiteral(" AS L JOIN ") + o.tabla(t.tabla) + QStringLiteral(" AS M ON M.") + q(t.campo_numero)
                  + QStringLiteral(" = L.") + q(t.campo_numero) + QStringLiteral(" WHERE ") + en_claves(clave);
    QVariantList parametros{k.json};
    if (filtro.maquina) {
        sql += QStringLiteral(" AND M.\"Maquina\" = ?");
        parametros << *filtro.maquina;
    }
    sql += QStringLiteral(" GROUP BY 1");
    std::vector<LineasMes> r;
    db::Query f(o.bd, sql, parametros);
    while (f.next()) {
        // The query gives seven characters such as "2024-03"; adding the day completes the ten
        // that dia_de expects. A text that does not form a date is dropped.
        const QDate mes = dia_de(f.value(0).toString() + QStringLiteral("-01"));
        if (mes.isValid())
            r.push_back({mes, f.value(1).toDouble(), f.value(2).toDouble()});
    }
    return r;
}

} // namespace

std::vector<Mes> acumulados_parte(const Parte &p, qint32 codigo, const QStringList &clausulas, const QDate &hoy,
                                  const Rango &filtro)
{
    return acumulados_parte(p, claves_numericas({codigo}), clausulas, hoy, filtro);
}

// Works in three steps that depend on one another: read the rows of all files, fix the first month
// from them and create the months, then share the rows out. Purchases come last, through grouped
// queries limited to those months. Types with the same entry add into the same series, and all the
// keys are added together.
std::vector<Mes> acumulados_parte(const Parte &p, const Claves &k, const QStringList &clausulas, const QDate &hoy,
                                  const Rango &filtro)
{
    // Each counted type's series, by its entry; -1 for none.
    QStringList entradas;
    // The index is the place of the series within each month's lists, not the place of the type,
    // so two types with the same entry carry the same number.
    std::vector<int> serie(p.tipos.size(), -1);
    bool comisiones = false;
    for (size_t i = 0; i < p.tipos.size(); ++i) {
        const TipoParte &t = p.tipos[i];
        if ((t.serie_b && !G.SerieBActiva) || !t.cuenta || t.entrada_mensual.isEmpty())
            continue;
        if (!entradas.contains(t.entrada_mensual))
            entradas << t.entrada_mensual;
        serie[i] = int(entradas.indexOf(t.entrada_mensual));
        comisiones = comisiones || t.comision;
    }
    // Any dates in filtro are ignored: the span of months comes from the documents themselves.
    Rango sin_fechas;
    sin_fechas.maquina = filtro.maquina;
    // An empty date never starts the months.
    const QDate sin_fecha(1899, 12, 30);
    // Starts at today and can only move back. Without any earlier document the result is the
    // current month alone, and a document dated in the future does not shift the start.
    QDate inicio = hoy;
    auto antes = [&](const QDate &f) {
        if (f.isValid() && f > sin_fecha && f < inicio)
            inicio = f;
    };
    // The rows of every file first: the earliest document of a first-month type starts the months.
    struct Leidas {
        // Each entry fills either filas or lineas, and the other stays empty. They are held here
        // because the months cannot be created until every file has had its say on the first one.
        size_t serie;
        std::vector<FilaParte> filas;
        std::vector<LineasMes> lineas;
    };
    std::vector<Leidas> leidas;
    for (const QString &clausula : clausulas) {
        const Origen o = origen_empresa(clausula);
        for (size_t i = 0; i < p.tipos.size(); ++i) {
            const TipoParte &t = p.tipos[i];
            if (t.serie_b && !G.SerieBActiva)
                continue;
            if (serie[i] >= 0 && t.horas_mensuales) {
                leidas.push_back({size_t(serie[i]), {}, lineas_por_mes(p, t, k, sin_fechas, o)});
                if (t.primer_mes)
                    for (const LineasMes &l : leidas.back().lineas)
                        antes(l.mes);
            } else if (serie[i] >= 0 && t.tabla_lineas.isEmpty()) {
                // This first read brings paid rows alone for a type with a state. That is why such
                // a type is read a second time below, in any state and without amounts, just to
                // look at its dates.
                leidas.push_back({size_t(serie[i]), filas_parte(p, t, k, sin_fechas, o, true), {}});
                // Treasury rows start the months in every state, though only the paid ones are counted.
                if (t.primer_mes && !t.estado)
                    for (const FilaParte &f : leidas.back().filas)
                        antes(f.fecha);
                else if (t.primer_mes)
                    for (const FilaParte &f : filas_parte(p, t, k, sin_fechas, o, false, true))
                        antes(f.fecha);
            } else if (t.primer_mes) {
                // Types without rows to hold, such as purchases or those with no series, need just
                // their earliest date, so the database is asked for the minimum. sin_fecha goes at
                // the end of the parameters because its question mark is the last one in the text.
                const Consulta c = consulta_tipo(p, t, k, sin_fechas, o, false);
                antes(dia_de(o.bd->scalar(QStringLiteral("SELECT MIN(substr(M.") + q(t.campo_fecha) + QStringLiteral(", 1, 10))")
                                              + c.desde + QStringLiteral(" AND M.") + q(t.campo_fecha) + QStringLiteral(" > ?"),
                                          c.parametros + QVariantList{sin_fecha})));
            }
        }
    }
    std::vector<Mes> r = meses_entre(inicio, hoy, size_t(entradas.size()));
    // The list of commissions gets its elements only when a visible series has them; otherwise it
    // stays empty, and the write below is not reached because no row carries a rate.
    if (comisiones)
        for (Mes &m : r)
            m.comisiones.assign(size_t(entradas.size()), 0.0);
    for (const Leidas &l : leidas) {
        for (const FilaParte &f : l.filas) {
            // Rows dated after the current month, before the first one or without a valid date are
            // left out. The second case is possible because not every type takes part in choosing
            // the first month.
            const int m = posicion_mes(r, f.fecha);
            if (m < 0)
                continue;
            r[size_t(m)].cantidades[l.serie] += 1;
            // A document read by its commission: its total is the amount, the commission beside it.
            if (f.porcentaje_comision) {
                // An invoice of 1000 with a commission of 50 adds 1000 to the amounts and 50 to
                // the commissions. In such a row importe is the commission, so adding it to the
                // amounts would mix the two.
                r[size_t(m)].importes[l.serie] += f.total;
                r[size_t(m)].comisiones[l.serie] += f.importe;
            } else {
                r[size_t(m)].importes[l.serie] += f.importe;
            }
        }
        for (const LineasMes &x : l.lineas) {
            const int m = posicion_mes(r, x.mes);
            if (m < 0)
                continue;
            // For these types the column of amounts carries the quantity added up from the lines,
            // not money.
            r[size_t(m)].cantidades[l.serie] += x.numero;
            r[size_t(m)].importes[l.serie] += x.cantidad;
        }
    }
    // Types read by their lines: one grouped query per file, by month and currency.
    const Rango rango{true, QDate(inicio.year(), inicio.month(), 1), QDate(hoy.year(), hoy.month(), dias_mes(hoy.month(), hoy.year())),
                      std::nullopt};
    for (const QString &clausula : clausulas) {
        const Origen o = origen_empresa(clausula);
        for (size_t i = 0; i < p.tipos.size(); ++i) {
            const TipoParte &t = p.tipos[i];
            // Leaves what the first pass could not hold: purchase types with a visible series. The
            // hour types were already added from their lines.
            if (serie[i] < 0 || t.horas_mensuales || t.tabla_lineas.isEmpty())
                continue;
            const QString clave = QStringLiteral("L.") + q(p.campo_parte);
            QString sql = QStringLiteral("SELECT substr(M.") + q(t.campo_fecha) + QStringLiteral(", 1, 7) AS mes, ") + suma_compra()
                          + QStringLiteral(", M.\"Moneda\" FROM ") + o.tabla(t.tabla_lineas) + QStringLiteral(" AS L JOIN ")
                          + o.tabla(t.tabla) + QStringLiteral(" AS M ON M.\"Numero\" = L.\"Numero\" WHERE ") + en_claves(clave)
                          + QStringLiteral(" AND M.") + q(t.campo_fecha) + QStringLiteral(" >= ? AND M.") + q(t.campo_fecha)
                          + QStringLiteral(" < ?");
            // The order follows the text: keys, the two dates and then the machine. The dates
            // cover whole months, from the first day of the first month to the end of the current
            // one.
            QVariantList parametros{k.json, rango.desde, rango.hasta.addDays(1)};
            if (filtro.maquina) {
                sql += QStringLiteral(" AND M.\"Maquina\" = ?");
                parametros << *filtro.maquina;
            }
            db::Query c(o.bd, sql + QStringLiteral(" GROUP BY mes, M.\"Moneda\""), parametros);
            while (c.next()) {
                const int m = posicion_mes(r, QDate::fromString(texto_de(c.value(0)) + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd")));
                // Each row is one month in one currency, converted before being added. Only the
                // amounts are filled in; the query brings no count, so these types add nothing to
                // cantidades.
                if (m >= 0)
                    r[size_t(m)].importes[size_t(serie[i])] += a_moneda_principal(c.value(1).toDouble(), moneda_de(c.value(2)));
            }
        }
    }
    return r;
}

} // namespace calculos
