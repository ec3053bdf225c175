/*
 * Works out the money totals of stored documents and gives them as numbers or as text in the main
 * currency. A load phase reads the headers and lines asked for, then the delivery notes those
 * lines stand for, level by level, into an Almacen; the adding up then walks that memory without
 * further queries. A document and its embedded notes share one set of tax slots, and the
 * prompt-payment discount reaches those bases only at the outermost document. The single-document
 * functions also copy the slots into the global G, which the list functions leave alone.
 */
#include "documents/totales.h"

#include "documents/otra_empresa.h"
#include "documents/totales_lote.h"
#include "documents/valores.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <map>
#include <set>

namespace {

// Both names are compared whole with the type passed in: the first switches to prices with VAT
// included, the second takes labour or material from the line itself instead of from its article.
const QString TipoTickets = QStringLiteral("Tickets de Venta");
const QString TipoPartes = QStringLiteral("Partes de Asistencia");

// Gives the position of a rate, taking the first free slot when the rate is new. A rate of 0 marks
// a free slot, and slots fill from the front without gaps. With {21, 0, 0}, asking for 21 gives 0
// and asking for 10 writes it at 1 and gives 1.
int busca_o_toma(std::vector<float> &tipos, float tipo, std::initializer_list<std::vector<float> *> otros)
{
    const int n = int(tipos.size());
    for (int k = 0; k < n; ++k) {
        if (tipos[k] == tipo)
            return k;
        if (tipos[k] == 0.0f) {
            tipos[k] = tipo;
            return k;
        }
    }
    // Every slot holds another rate: this one gets a slot of its own.
    tipos.push_back(tipo);
    // The bases and amounts are read with the same index as the rates, so they must grow together
    // with them.
    for (auto *v : otros)
        v->push_back(0.0f);
    return n;
}

} // namespace

RanurasImpuestos::RanurasImpuestos()
{
    limpia();
}

// Brings the six vectors back to SlotsImpuestos zeros, which also drops slots added beyond that
// number for an earlier document.
void RanurasImpuestos::limpia()
{
    for (auto *v : {&TiposIVA, &BasesImponibles, &ImportesIVA, &TiposRE, &BasesRE, &ImportesRE})
        v->assign(SlotsImpuestos, 0.0f);
}

// The rate must not be 0: it would match a free slot without taking it, and the loops that add up
// the slots stop there. totaliza tests for 0 before calling.
int RanurasImpuestos::ranura_iva(float tipo)
{
    return busca_o_toma(TiposIVA, tipo, {&BasesImponibles, &ImportesIVA});
}

int RanurasImpuestos::ranura_re(float tipo)
{
    return busca_o_toma(TiposRE, tipo, {&BasesRE, &ImportesRE});
}

namespace documentos {

namespace {

// One stored line with its values as read: neither rounded nor converted. For a delivery-note line
// totaliza uses only the note's number, not the price or quantity.
struct Linea {
    float cantidad = 0, precio = 0, descuento = 0, iva = 0, re = 0;
    bool trabajo = false;         // labour line (else material)
    bool albaran = false;         // stands for a whole delivery note
    qint32 numero_albaran = 0;
};

// A header and its lines in memory, with amounts in its own moneda. Fields the type's table lacks
// keep these zeros.
struct Documento {
    qint16 moneda = 0;
    float descuento_pp = 0, gastos = 0, portes = 0, comision = 0;
    QString aplicar_comision;
    bool con_comision = false;   // the type has the commission fields
    std::vector<Linea> lineas;
};

using ClaveDocumento = std::pair<QString, qint32>;

// Takes the table's first field as its key; a table without fields is reported as missing by an
// exception that the callers' handlers turn into a zero amount.
QString campo_clave(const Origen &o, const QString &tabla)
{
    const auto campos = o.bd->fields(tabla);
    if (campos.empty())
        throw db::Error(db::ErrNoSuchTable, QStringLiteral("No se encuentra la tabla '%1'.").arg(tabla));
    return campos.front().name;
}

// The documents of one computation, read with a fixed number of queries.
class Almacen {
public:
    // uno: a single document, read through cached statements. trabajos: tell labour from
    // material (the articles are read only for that).
    Almacen(Origen origen, bool uno, bool trabajos = true)
        : m_origen(std::move(origen)), m_uno(uno), m_trabajos(trabajos)
    {
    }

    // The documents the subquery selects, then every delivery note they embed, level by level.
    void carga(const QString &tipo, const QString &subconsulta, const QVariantList &parametros)
    {
        std::vector<qint32> leidos;
        carga_tipo(tipo, subconsulta, parametros, leidos);
        // Here only the documents found are marked. In the loop below notes are marked before they
        // are read, so one that does not exist is not asked for again.
        for (qint32 n : leidos)
            m_pedidos.insert({tipo, n});
        std::map<QString, std::vector<qint32>> pendientes;
        anota_albaranes(tipo, leidos, pendientes);
        // Ends even when notes embed one another, because a note already in m_pedidos is not
        // queued. That also keeps a document from being read twice, which would append its lines a
        // second time. An invoice with 30 notes takes one pass for itself and one for the 30
        // together.
        while (!pendientes.empty()) {
            std::map<QString, std::vector<qint32>> siguientes;
            for (auto &[t, numeros] : pendientes) {
                for (qint32 n : numeros)
                    m_pedidos.insert({t, n});
                std::vector<qint32> nuevos;
                carga_tipo(t, QStringLiteral("SELECT value FROM json_each(?)"), {lista_json(numeros)}, nuevos);
                anota_albaranes(t, nuevos, siguientes);
            }
            pendientes.swap(siguientes);
        }
    }

    // Null when the document was not loaded or does not exist; totaliza turns that into empty
    // totals with existe false.
    const Documento *busca(const QString &tipo, qint32 numero) const
    {
        const auto t = m_documentos.find(tipo);
        if (t == m_documentos.end())
            return nullptr;
        const auto d = t->second.find(numero);
        return d == t->second.end() ? nullptr : &d->second;
    }

    // Numbers in the order their headers were read, which the unordered map of documents does not
    // keep. A type that was not loaded gives an empty list.
    const std::vector<qint32> &orden(const QString &tipo) const
    {
        static const std::vector<qint32> ninguno;
        const auto t = m_orden.find(tipo);
        return t == m_orden.end() ? ninguno : t->second;
    }

private:
    // Reads headers first and lines second, as line rows are attached to documents already in the
    // map. The subquery stands once in each of the two statements, so the same parameters serve
    // both. leidos receives the numbers found.
    void carga_tipo(const QString &tipo, const QString &subconsulta, const QVariantList &parametros,
                    std::vector<qint32> &leidos)
    {
        const QString cabecera = QStringLiteral("Cabecera ") + tipo;
        const QString lineas = QStringLiteral("Lineas ") + tipo;
        auto &documentos = m_documentos[tipo];
        auto &orden = m_orden[tipo];

        // Every document table is keyed by "Numero", its first field, and so are its lines. Only the
        // fields the totals read are asked for; a type that lacks one leaves it at 0.
        QString campos = QStringLiteral("C.\"Numero\"");
        // Result column of each optional field, -1 while the table has not shown it. Column 0 is
        // the number, so the first field found gets 1; the positions follow the table's field
        // order, not the order of this list.
        int cMoneda = -1, cDto = -1, cGastos = -1, cPortes = -1, cAplicar = -1, cComision = -1;
        int n = 1;
        for (const db::FieldDef &f : m_origen.bd->fields(cabecera)) {
            int *c = f.name == QLatin1String("Moneda")             ? &cMoneda
                   : f.name == QLatin1String("Descuento PP")       ? &cDto
                   : f.name == QLatin1String("Gastos")             ? &cGastos
                   : f.name == QLatin1String("Portes")             ? &cPortes
                   : f.name == QLatin1String("Aplicar Comision")   ? &cAplicar
                   : f.name == QLatin1String("Comision")           ? &cComision
                                                                   : nullptr;
            if (!c)
                continue;
            *c = n++;
            campos += QStringLiteral(", C.") + db::quoted(f.name);
        }
        recorre(QStringLiteral("SELECT %1 FROM %2 AS C WHERE C.\"Numero\" IN (%3)")
                    .arg(campos, m_origen.tabla(cabecera), subconsulta),
                parametros, [&](const auto &q) {
                    const qint32 numero = qint32(entero_de(q.value(0)));
                    Documento d;
                    if (cMoneda >= 0)
                        d.moneda = qint16(entero_de(q.value(cMoneda)));
                    if (cDto >= 0)
                        d.descuento_pp = simple_de(q.value(cDto));
                    if (cGastos >= 0)
                        d.gastos = simple_de(q.value(cGastos));
                    if (cPortes >= 0)
                        d.portes = simple_de(q.value(cPortes));
                    // Both fields are needed: with only one of them the commission stays 0.
                    d.con_comision = cAplicar >= 0 && cComision >= 0;
                    if (d.con_comision) {
                        d.aplicar_comision = texto_de(q.value(cAplicar));
                        d.comision = simple_de(q.value(cComision));
                    }
                    if (documentos.emplace(numero, std::move(d)).second) {
                        leidos.push_back(numero);
                        orden.push_back(numero);
                    }
                });

        // The article code comes back only on a delivery-note line. Labour or material: an
        // assistance report's lines say it themselves; elsewhere the article's "Tipo Articulo"
        // does, compared as written.
        const bool partes = tipo == TipoPartes;
        // Gives the article code for a delivery-note line and null for the rest, so null is the
        // test further down. The binary collation accepts just these two spellings even if the
        // column ignores case. The rule must match tipo_linea and es_linea_albaran.
        const QString albaran = QStringLiteral(
            "CASE WHEN length(L.\"Articulo\") > 5 AND substr(L.\"Articulo\", 1, 6) COLLATE BINARY IN ('Albara', 'ALBARA') "
            "THEN L.\"Articulo\" END");
        // In SQLite the unary plus leaves the value as it is but makes the column an expression
        // without a declared type. The order matters: the row reader takes these five from columns
        // 2 to 6.
        const QString numeros = QStringLiteral("+L.\"Cantidad\", +L.\"Precio\", +L.\"Descuento\", +L.\"IVA\", +L.\"RE\"");
        // The join with the articles is made only when labour must be told from material outside
        // assistance reports. It is a left join so that comment lines and unknown articles still
        // come back, and it counts on one article per reference, since a second match would repeat
        // the line. Ordering by line number matters too: a highlighted total leaves out the first
        // line.
        const QString sql = partes || !m_trabajos
            ? QStringLiteral("SELECT L.\"Numero\", %1, %2, %3 FROM %4 AS L "
                             "WHERE L.\"Numero\" IN (%5) ORDER BY L.\"Numero\", L.\"Linea\"%6")
                  .arg(albaran, numeros,
                       partes ? QStringLiteral("(L.\"Tipo\" = 'Trabajo' COLLATE BINARY)") : QStringLiteral("NULL"),
                       m_origen.tabla(lineas), subconsulta, partes ? QStringLiteral(", L.rowid") : QString())
            : QStringLiteral("SELECT L.\"Numero\", %1, %2, NOT (A.\"Tipo Articulo\" = 'Material' COLLATE BINARY) "
                             "FROM %3 AS L LEFT JOIN %4 AS A ON A.\"Referencia\" = L.\"Articulo\" "
                             "WHERE L.\"Numero\" IN (%5) ORDER BY L.\"Numero\", L.\"Linea\"")
                  .arg(albaran, numeros, m_origen.tabla(lineas), m_origen.tabla(QStringLiteral("Articulos")), subconsulta);
        // Rows come grouped by document number, so the map is searched once per document and the
        // pointer kept for its other lines.
        qint32 actual = 0;
        Documento *d = nullptr;
        recorre(sql, parametros, [&](const auto &q) {
            const qint32 numero = qint32(entero_de(q.value(0)));
            if (!d || numero != actual) {
                const auto it = documentos.find(numero);
                d = it == documentos.end() ? nullptr : &it->second;
                actual = numero;
            }
            // Lines whose header was not found are dropped.
            if (!d)
                return;
            Linea l;
            const QVariant codigo = q.value(1);
            if (!codigo.isNull()) {
                l.albaran = true;
                l.numero_albaran = numero_albaran_linea(codigo.toString());
            }
            l.cantidad = simple_de(q.value(2));
            l.precio = simple_de(q.value(3));
            l.descuento = simple_de(q.value(4));
            l.iva = simple_de(q.value(5));
            l.re = simple_de(q.value(6));
            // A missing or unknown article, or a comment line, counts as labour.
            const QVariant trabajo = q.value(7);
            // A report gives 1 for labour. Elsewhere the column is 0 only for an article whose
            // type is exactly 'Material'; null and 1 both mean labour.
            l.trabajo = partes ? entero_de(trabajo) != 0 : (trabajo.isNull() || entero_de(trabajo) != 0);
            d->lineas.push_back(l);
        });
    }

    // Rows of a query: a cached statement read whole for one document, a cursor for many.
    template <typename F>
    void recorre(const QString &sql, const QVariantList &parametros, F &&f)
    {
        // The two row sources are different classes, which is why the callers pass generic
        // lambdas.
        if (m_uno) {
            db::Snapshot s(m_origen.bd, sql, parametros);
            for (s.moveFirst(); !s.eof(); s.moveNext())
                f(s);
        } else {
            db::Query q(m_origen.bd, sql, parametros);
            while (q.next())
                f(q);
        }
    }

    // Queues the notes that the given documents stand for and that have not been asked for yet.
    // The numbers must be of loaded documents, as the result of busca is used without a null test.
    void anota_albaranes(const QString &tipo, const std::vector<qint32> &numeros,
                         std::map<QString, std::vector<qint32>> &pendientes) const
    {
        const QString incluido = tipo_albaran_incluido(tipo);
        std::set<qint32> vistos;
        for (qint32 n : numeros) {
            const Documento *d = busca(tipo, n);
            for (const Linea &l : d->lineas) {
                if (!l.albaran)
                    continue;
                const qint32 albaran = l.numero_albaran;
                // m_pedidos is filled only when the next level is read, so vistos is what keeps a
                // note found in two documents of this pass from being queued twice.
                if (m_pedidos.count({incluido, albaran}) || !vistos.insert(albaran).second)
                    continue;
                pendientes[incluido].push_back(albaran);
            }
        }
    }

    Origen m_origen;
    bool m_uno;
    bool m_trabajos;
    // By type and then by number, because documents of different types may carry the same number.
    std::map<QString, std::unordered_map<qint32, Documento>> m_documentos;
    std::map<QString, std::vector<qint32>> m_orden;
    std::set<ClaveDocumento> m_pedidos;   // asked for, found or not
};

// The slots and the lone surcharge bases shared by a document and the notes it embeds.
struct Acumulado {
    RanurasImpuestos ranuras;
    float base_solo_re = 0;   // lines with surcharge and no VAT: their base stands alone
};

// A price of a document in currency de, in currency a (1 pesetas, 2 euros), as the rest of the
// program converts: pesetas = euros / (1 / rate).
float convierte_precio(float precio, int de, int a)
{
    // A currency other than 1 or 2, such as the 0 of a document without one, leaves the price as
    // it is.
    if (de == a || (de != 1 && de != 2) || (a != 1 && a != 2))
        return precio;
    // With a rate of 100, 500 pesetas become 500 / 100 = 5 euros, and 5 euros become 5 / 0.01 =
    // 500 pesetas.
    return a == 2 ? divide(precio, G.RelacionMonedas) : divide(precio, divide(1.0f, G.RelacionMonedas));
}

// moneda_destino: the currency of the document that embeds this one (0 for a document of its own):
// an embedded note in another currency is priced in the embedding document's.
TotalesDocumento totaliza(const Almacen &almacen, const QString &tipo, qint32 numero, bool acumulando,
                          bool destacado, Acumulado &acc, std::vector<ClaveDocumento> &camino,
                          int moneda_destino = 0)
{
    TotalesDocumento t;
    // Only the outermost document starts from zero; clearing for an embedded note would lose the
    // bases added before it.
    if (!acumulando) {
        acc.ranuras.limpia();
        acc.base_solo_re = 0;
    }
    const Documento *d = almacen.busca(tipo, numero);
    if (!d)
        return t;
    // A note that embeds itself, directly or through others, counts once.
    for (const auto &c : camino)
        if (c.first == tipo && c.second == numero)
            return t;
    // Pushed after both early returns, so the pop at the end matches it.
    camino.push_back({tipo, numero});

    const bool ticket = tipo == TipoTickets;
    const int moneda_propia = d->moneda;
    // Outermost documents work in their own currency, embedded ones in that of the document around
    // them. If the outer currency is 0, the note gets 0 as well and keeps its own.
    const int moneda = moneda_destino ? moneda_destino : moneda_propia;
    RanurasImpuestos &r = acc.ranuras;

    for (size_t i = 0; i < d->lineas.size(); ++i) {
        const Linea &l = d->lineas[i];
        if (l.albaran) {
            // The call adds the note's lines to the shared slots itself, so only its sums are
            // taken from the result. The note's expenses, carriage, taxes, total and commission
            // are not carried over. The highlighted flag is passed as false: it concerns the outer
            // document's first line.
            const TotalesDocumento a =
                totaliza(almacen, tipo_albaran_incluido(tipo), l.numero_albaran, true, false, acc, camino, moneda);
            t.suma_trabajos += a.suma_trabajos;
            t.suma_materiales += a.suma_materiales;
            t.suma_bruto += a.suma_bruto;
            t.dtos_lineales += a.dtos_lineales;
            t.importe_dto_pp += a.importe_dto_pp;
            continue;
        }
        // Comes after the delivery-note case, so a first line that stands for a note is still
        // counted.
        if (destacado && i == 0)
            continue;

        const float precio = convierte_precio(l.precio, moneda_propia, moneda);
        // Price and quantity are rounded before multiplying, while the product keeps its decimals.
        // A price of 100, a quantity of 2 and a discount of 10 give 200 gross, 20 off and 180 net.
        const float importe_linea = redondea(precio, moneda) * redondea(l.cantidad, FormatoCantidades);
        const float descuento_linea = importe_linea * redondea(l.descuento, FormatoDescuento) / 100.0f;
        const float neto_linea = importe_linea - descuento_linea;

        if (l.trabajo)
            t.suma_trabajos += double(neto_linea);
        else
            t.suma_materiales += double(neto_linea);
        t.suma_bruto += importe_linea;
        t.dtos_lineales += descuento_linea;

        // Lines without VAT take no slot and so add nothing to the VAT bases.
        if (l.iva != 0.0f) {
            const int k = r.ranura_iva(l.iva);
            // Ticket prices include VAT, so it is taken out of the base: a net of 121 at 21% gives
            // 121 / 1.21 = 100.
            if (ticket)
                r.BasesImponibles[k] += divide(redondea(neto_linea, moneda), 1.0f + r.TiposIVA[k] / 100.0f);
            else
                r.BasesImponibles[k] += neto_linea;
        }
        if (l.re != 0.0f) {
            const int k = r.ranura_re(l.re);
            // The surcharge base is kept apart from the VAT base although the same net may be in
            // both. Only base_solo_re, for lines without VAT, goes into the taxable base later.
            r.BasesRE[k] += neto_linea;
            if (l.iva == 0.0f)
                acc.base_solo_re += neto_linea;
        }
    }

    // Prompt-payment discount: embedded notes bring their own amounts, which give one percentage.
    const float neto_lineas = t.suma_bruto - t.dtos_lineales;
    // Discount brought by embedded notes takes precedence over the outer document's own
    // percentage. Notes of 100 net with 10 off and 300 net with nothing off give 10 x 100 / 400 =
    // 2.5%, which is then applied to the shared bases as a whole.
    if (t.importe_dto_pp != 0.0f) {
        t.porcentaje_dto_pp = redondea(divide(t.importe_dto_pp * 100.0f, neto_lineas), FormatoDescuento);
    } else {
        t.porcentaje_dto_pp = redondea(d->descuento_pp, FormatoDescuento);
        t.importe_dto_pp = redondea(neto_lineas * t.porcentaje_dto_pp / 100.0f, moneda);
    }
    t.suma_neto = t.suma_bruto - t.dtos_lineales - t.importe_dto_pp;
    // Expenses and carriage go into the total but into no tax base, so they bear neither VAT nor
    // surcharge here.
    t.gastos = redondea(d->gastos, moneda);
    t.portes = redondea(d->portes, moneda);
    t.total = t.suma_neto + t.gastos + t.portes;

    const float pct = t.porcentaje_dto_pp;
    // Stops at the first zero rate, which holds because slots fill from the front.
    for (size_t k = 0; k < r.TiposIVA.size() && r.TiposIVA[k] != 0.0f; ++k) {
        float &base = r.BasesImponibles[k];
        // The base is a reference into the shared slots, so the discount changes them for good. An
        // embedded note must leave them whole: the outer document applies the combined percentage
        // once, at the end. Tickets can skip that test because tipo_albaran_incluido never gives
        // their type.
        if (ticket)
            base = base - redondea(base * pct / 100.0f, G.MonedaPrincipal);
        else if (!acumulando)
            base = base - base * pct / 100.0f;
        // Assigned, not added: after an embedded note the slot holds an interim amount, which the
        // outer document replaces with the one for the full base.
        r.ImportesIVA[k] = base * r.TiposIVA[k] / 100.0f;
        t.base_imponible += base;
        t.importe_iva += r.ImportesIVA[k];
    }
    for (size_t k = 0; k < r.TiposRE.size() && r.TiposRE[k] != 0.0f; ++k) {
        float &base = r.BasesRE[k];
        if (!acumulando)
            base = base - base * pct / 100.0f;
        r.ImportesRE[k] = base * r.TiposRE[k] / 100.0f;
        t.importe_re += r.ImportesRE[k];
    }
    // A surcharged line's base is in its VAT slot already; only a line without VAT adds its own.
    float solo_re = acc.base_solo_re;
    // Lone surcharge bases get the same discount as the slots, and likewise only at the outermost
    // document.
    if (!acumulando)
        solo_re = solo_re - solo_re * pct / 100.0f;
    t.base_imponible += solo_re;

    // Net, VAT and surcharge are rounded apart before adding, so the total agrees with the rounded
    // parts. A net of 200 with 21% VAT and 1% surcharge gives 200 + 42 + 2 = 244. A ticket adds no
    // tax, as its prices already carry it.
    if (ticket)
        t.total = redondea(t.total, moneda);
    else
        t.total = redondea(t.total, moneda) + redondea(t.importe_iva, moneda) + redondea(t.importe_re, moneda);
    t.moneda = d->moneda;
    t.existe = true;

    if (d->con_comision) {
        // Any other text in the field means commission on the taxable base. At 5%, a base of 200
        // with a total of 242 pays 12.10 on the total and 10 on the base, before rounding.
        if (d->aplicar_comision == QLatin1String("Total"))
            t.comision = redondea(d->comision * t.total / 100.0f, moneda);
        else
            t.comision = redondea(d->comision * t.base_imponible / 100.0f, moneda);
    }
    // camino holds only the documents being worked on at this moment. Taking this one off lets
    // another line bring the same note again; only nesting inside itself is cut.
    camino.pop_back();
    return t;
}

// Gives each document its own slots and path, so several can be totalled from one store without
// mixing. The slots are moved into the result at the end, when the discount has been applied.
TotalesDocumento totaliza_documento(const Almacen &almacen, const QString &tipo, qint32 numero, bool destacado)
{
    Acumulado acc;
    std::vector<ClaveDocumento> camino;
    TotalesDocumento t = totaliza(almacen, tipo, numero, false, destacado, acc, camino);
    t.ranuras = std::move(acc.ranuras);
    return t;
}

void pon_ranuras_globales(const RanurasImpuestos &r)
{
    G.TiposIVA = r.TiposIVA;
    G.BasesImponibles = r.BasesImponibles;
    G.ImportesIVA = r.ImportesIVA;
    G.TiposRE = r.TiposRE;
    G.BasesRE = r.BasesRE;
    G.ImportesRE = r.ImportesRE;
}

// The stored value for a rate, or 0 when the document has no such rate. The comparison is exact.
float busca_ranura(const std::vector<float> &tipos, const std::vector<float> &valores, float tipo)
{
    for (size_t k = 0; k < tipos.size(); ++k)
        if (tipos[k] == tipo)
            return valores[k];
    return 0.0f;
}

} // namespace

// Unlike the functions that take numbers, this one lets a read error reach the caller and leaves G
// untouched. A document the subquery does not find has no entry in the map.
std::unordered_map<qint32, TotalesDocumento> totales_por_consulta(const Origen &origen, const QString &tipo_documento,
                                                                   const QString &subconsulta,
                                                                   const QVariantList &parametros, bool destacado)
{
    // Labour and material are not asked here: every line counts as labour.
    Almacen almacen(origen, false, false);
    almacen.carga(tipo_documento, subconsulta, parametros);
    std::unordered_map<qint32, TotalesDocumento> r;
    for (qint32 n : almacen.orden(tipo_documento))
        r.emplace(n, totaliza_documento(almacen, tipo_documento, n, destacado));
    return r;
}

// Writes numbers as a JSON array, {3, 7} as [3,7], so that a list of whatever length travels as
// one bound parameter. An empty list gives [], from which json_each selects no rows.
QString lista_json(const std::vector<qint32> &numeros)
{
    QString s;
    s.reserve(int(numeros.size()) * 8 + 2);
    s += QLatin1Char('[');
    for (size_t i = 0; i < numeros.size(); ++i) {
        if (i)
            s += QLatin1Char(',');
        s += QString::number(numeros[i]);
    }
    s += QLatin1Char(']');
    return s;
}

// Rounds in the currency the amount was stored in before turning it into the main one.
QString texto_importe_registro(float importe_guardado, int moneda)
{
    return en_moneda_principal(redondea(importe_guardado, moneda), moneda, G.MonedaPrincipal);
}

} // namespace documentos

using namespace documentos;

namespace {

// Only these two components need the articles read; for the rest the join is spared.
bool pide_trabajos(const QString &componente)
{
    return componente == QLatin1String("Suma Trabajos") || componente == QLatin1String("Suma Materiales");
}

// With trabajos false, lines outside assistance reports count as labour, so the labour and
// material sums of that result must not be used.
TotalesDocumento totales_uno(qint32 numero, const QString &tipo_documento, const QString &otra_empresa,
                             bool destacado, bool trabajos)
{
    TotalesDocumento t;
    try {
        Almacen almacen(origen_empresa(otra_empresa), true, trabajos);
        almacen.carga(tipo_documento, QStringLiteral("SELECT ?"), {numero});
        t = totaliza_documento(almacen, tipo_documento, numero, destacado);
    } catch (const std::exception &) {
        t = TotalesDocumento();
    }
    // Done after a failure too: G then gets zero slots rather than keeping those of the previous
    // document.
    pon_ranuras_globales(t.ranuras);
    return t;
}

std::vector<TotalesDocumento> totales_varios(const QString &tipo_documento, const std::vector<qint32> &numeros,
                                             const QString &otra_empresa, bool destacado, bool trabajos)
{
    std::vector<TotalesDocumento> r(numeros.size());
    try {
        Almacen almacen(origen_empresa(otra_empresa), numeros.size() <= 1, trabajos);
        almacen.carga(tipo_documento, QStringLiteral("SELECT value FROM json_each(?)"), {lista_json(numeros)});
        // Results keep the positions of numeros, repeated numbers included. A number that was not
        // found leaves its place with zero totals and existe false.
        for (size_t i = 0; i < numeros.size(); ++i)
            r[i] = totaliza_documento(almacen, tipo_documento, numeros[i], destacado);
    } catch (const std::exception &) {
        // One read error empties the whole list, so partial results are never returned.
        r.assign(numeros.size(), TotalesDocumento());
    }
    return r;
}

} // namespace

// Asks for labour and material as well, since the caller may read whichever field it wants.
TotalesDocumento calcula_totales_documento(qint32 numero, const QString &tipo_documento, const QString &otra_empresa,
                                           bool destacado)
{
    return totales_uno(numero, tipo_documento, otra_empresa, destacado, true);
}

// Figures are in the document's currency, and the bases and taxes by rate already have the
// prompt-payment discount taken off. A rate the document lacks gives 0.
float valor_componente(const TotalesDocumento &t, const QString &c)
{
    const RanurasImpuestos &r = t.ranuras;
    if (c == QLatin1String("Suma Trabajos"))
        return float(t.suma_trabajos);
    if (c == QLatin1String("Suma Materiales"))
        return float(t.suma_materiales);
    if (c == QLatin1String("Suma Bruto"))
        return t.suma_bruto;
    if (c == QLatin1String("Dtos. Lineales"))
        return t.dtos_lineales;
    if (c == QLatin1String("Importe Dto. PP"))
        return t.importe_dto_pp;
    if (c == QLatin1String("Suma Neto"))
        return t.suma_neto;
    if (c == QLatin1String("Base Imponible"))
        return t.base_imponible;
    if (c == QLatin1String("Importe IVA"))
        return t.importe_iva;
    if (c == QLatin1String("Importe RE"))
        return t.importe_re;
    if (c == QLatin1String("Gastos"))
        return t.gastos;
    if (c == QLatin1String("Portes"))
        return t.portes;
    if (c == QLatin1String("Base 4%"))
        return busca_ranura(r.TiposIVA, r.BasesImponibles, 4.0f);
    if (c == QLatin1String("Base 10%"))
        return busca_ranura(r.TiposIVA, r.BasesImponibles, 10.0f);
    if (c == QLatin1String("Base 21%"))
        return busca_ranura(r.TiposIVA, r.BasesImponibles, 21.0f);
    if (c == QLatin1String("IVA 4%"))
        return busca_ranura(r.TiposIVA, r.ImportesIVA, 4.0f);
    if (c == QLatin1String("IVA 10%"))
        return busca_ranura(r.TiposIVA, r.ImportesIVA, 10.0f);
    if (c == QLatin1String("IVA 21%"))
        return busca_ranura(r.TiposIVA, r.ImportesIVA, 21.0f);
    if (c == QLatin1String("RE 0.5%"))
        return busca_ranura(r.TiposRE, r.ImportesRE, 0.5f);
    if (c == QLatin1String("RE 1%"))
        return busca_ranura(r.TiposRE, r.ImportesRE, 1.0f);
    if (c == QLatin1String("RE 4%"))
        return busca_ranura(r.TiposRE, r.ImportesRE, 4.0f);
    return t.total;   // "Total", "Total Destacado" and any other name
}

QString texto_componente(const TotalesDocumento &t, const QString &componente)
{
    // Only the plain total has its own format; "Total Destacado" is written like the other
    // components.
    const int tipo = componente == QLatin1String("Total") ? int(FormatoTotal) : int(G.MonedaPrincipal);
    return en_moneda_principal(valor_componente(t, componente), t.moneda, tipo);
}

QString texto_comision(const TotalesDocumento &t)
{
    return en_moneda_principal(t.comision, t.moneda, G.MonedaPrincipal);
}

QString componente_total_documento(qint32 numero, const QString &tipo_documento, const QString &otra_empresa,
                                   const QString &componente)
{
    const bool destacado = componente == QLatin1String("Total Destacado");
    return texto_componente(totales_uno(numero, tipo_documento, otra_empresa, destacado, pide_trabajos(componente)),
                            componente);
}

QString comision_documento(qint32 numero, const QString &tipo_documento, const QString &otra_empresa)
{
    return texto_comision(totales_uno(numero, tipo_documento, otra_empresa, false, false));
}

std::vector<TotalesDocumento> totales_documentos(const QString &tipo_documento, const std::vector<qint32> &numeros,
                                                 const QString &otra_empresa, bool destacado)
{
    return totales_varios(tipo_documento, numeros, otra_empresa, destacado, true);
}

QStringList componentes_documentos(const QString &tipo_documento, const std::vector<qint32> &numeros,
                                   const QString &otra_empresa, const QString &componente)
{
    const bool destacado = componente == QLatin1String("Total Destacado");
    QStringList r;
    r.reserve(int(numeros.size()));
    for (const TotalesDocumento &t :
         totales_varios(tipo_documento, numeros, otra_empresa, destacado, pide_trabajos(componente)))
        r << texto_componente(t, componente);
    return r;
}

namespace {

// Key field of a table: the first field of its first index, or the table's first field when there
// is no index.
QString primer_campo_indice(const Origen &o, const QString &tabla)
{
    const auto indices = o.bd->indexes(tabla);
    if (!indices.empty() && !indices.front().fields.isEmpty()) {
        QString f = indices.front().fields.front();
        // The leading minus is not part of the name and would make the quoted field unknown:
        // "-Numero" must become "Numero".
        if (f.startsWith(QLatin1Char('-')))
            f.remove(0, 1);
        return f;
    }
    return campo_clave(o, tabla);
}

// The stored record's amount field(s) and "Moneda", by the table's key; false when there is none.
bool lee_registro(qint32 numero, const QString &tabla, const QString &otra_empresa, const QString &campos,
                  QVariantList &valores)
{
    // Values are appended in the order of campos, and the callers read them by position. If
    // several records match, only the first is used.
    const Origen o = origen_empresa(otra_empresa);
    db::Query q(o.bd,
                QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                    .arg(campos, o.tabla(tabla), db::quoted(primer_campo_indice(o, tabla))),
                {numero});
    if (!q.next())
        return false;
    for (int i = 0; i < q.columnCount(); ++i)
        valores << q.value(i);
    return true;
}

} // namespace

QString importe_registro_moneda(qint32 numero, const QString &nombre_tabla, const QString &otra_empresa)
{
    float importe = 0;
    int moneda = 0;
    try {
        QVariantList v;
        // A missing record or a read error leaves the amount at 0, so the text shows a zero amount
        // instead of a message.
        if (lee_registro(numero, nombre_tabla, otra_empresa, QStringLiteral("\"Importe\", \"Moneda\""), v)) {
            moneda = int(entero_de(v[1]));
            importe = redondea(simple_de(v[0]), moneda);
        }
    } catch (const std::exception &) {
        importe = 0;
    }
    return en_moneda_principal(importe, moneda, G.MonedaPrincipal);
}

QString importe_horas_moneda(qint32 numero, const QString &nombre_tabla, const QString &otra_empresa)
{
    float importe = 0;
    int moneda = 0;
    try {
        QVariantList v;
        if (lee_registro(numero, nombre_tabla, otra_empresa, QStringLiteral("\"Precio\", \"Horas\", \"Moneda\""), v)) {
            moneda = int(entero_de(v[2]));
            // The hourly price is rounded first and the product is not rounded here: 20 for 2.5
            // hours gives 50.
            importe = redondea(simple_de(v[0]), moneda) * simple_de(v[1]);
        }
    } catch (const std::exception &) {
        importe = 0;
    }
    return en_moneda_principal(importe, moneda, G.MonedaPrincipal);
}

// Tells a line that stands for a delivery note by its first six characters, in these two spellings
// only; "albara12" is a normal line.
QString tipo_linea(const QString &codigo)
{
    if (codigo.size() > 5) {
        const QStringView seis = QStringView(codigo).left(6);
        if (seis == QLatin1String("Albara") || seis == QLatin1String("ALBARA"))
            return QStringLiteral("albaran");
    }
    return QStringLiteral("normal");
}

// The same test as tipo_linea for a value that may be null, which counts as no note.
bool es_linea_albaran(const QVariant &codigo)
{
    if (!codigo.isValid() || codigo.isNull())
        return false;
    const QString c = codigo.toString();
    if (c.size() < 6)
        return false;
    const QStringView seis = QStringView(c).left(6);
    return seis == QLatin1String("Albara") || seis == QLatin1String("ALBARA");
}

// The number starts right after the six letters or after one more non-digit character:
// "ALBARA1200045" and "ALBARAN1200045" both give 1200045. Meant for codes already known to be
// delivery-note lines.
qint32 numero_albaran_linea(const QString &codigo)
{
    if (codigo.size() > 6 && !codigo.at(6).isDigit())
        return a_largo(codigo.mid(7));
    return a_largo(codigo.mid(6));
}

// Reads the program's shared database, not another company's, and stops at the first such line. An
// error is shown to the user and answered as false.
bool documento_tiene_albaranes(const QString &tabla_lineas, qint32 numero)
{
    try {
        auto bd = db::shared();
        db::Query q(bd,
                    QStringLiteral("SELECT \"Articulo\" FROM %1 WHERE \"Numero\" = ? ORDER BY \"Linea\"")
                        .arg(db::quoted(tabla_lineas)),
                    {numero});
        while (q.next())
            if (tipo_linea(texto_de(q.value(0))) == QLatin1String("albaran"))
                return true;
    } catch (const db::Error &e) {
        error_general(e);
    }
    return false;
}

// Every type but these two gets the purchase notes. Loading and adding up both ask here, so a note
// is looked for under the type it was stored with.
QString tipo_albaran_incluido(const QString &tipo_documento)
{
    if (tipo_documento == QLatin1String("Facturas de Venta") || tipo_documento == QLatin1String("Notas de Venta"))
        return QStringLiteral("Albaranes de Venta");
    return QStringLiteral("Albaranes de Compra");
}
