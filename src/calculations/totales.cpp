// Totals of stored documents: their headers and lines read for the totals core, and the named
// components and commissions the rest of the program asks for.
#include "calculations/totales.h"

#include "calculations/filas_ticket.h"
#include "calculations/otra_empresa.h"
#include "calculations/totales_lote.h"
#include "calculations/valores.h"
#include "platform/db/cursor.h"
#include "schema/tipos_documento.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <charconv>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>

using namespace servicios;

namespace calculos {


static_assert(calculos::RanurasIniciales == SlotsImpuestos, "the totals start with the global tax slots' number");

using schema::TipoDocumento;


// Takes the rules afresh from the company's settings and the globals; callers with several
// documents call it once and pass the result on, so that all are totalled alike.
ReglasTotales reglas_de_la_empresa()
{
    ReglasTotales r;
    // The cast assigns just the base part, the decimals of each kind of figure; the currency
    // fields are filled separately below.
    static_cast<servicios::DecimalesTipos &>(r) = servicios::decimales_empresa();
    r.moneda_principal = G.MonedaPrincipal;
    r.relacion_monedas = G.RelacionMonedas;
    return r;
}

namespace {

// A document as read, with the delivery notes its lines name (line position, note number).
struct Leido {
    DocumentoTotales doc;
    // Positions, not pointers, because the vector of lines is still growing while these are noted;
    // carga turns them into pointers at the end.
    std::vector<std::pair<size_t, qint32>> albaranes;
};

using ClaveDocumento = std::pair<QString, qint32>;

// The documents read of one type, by number and in the order read, with the entry they were read for.
struct DelTipo {
    // Kept so that the final pass of carga can ask which type of note these documents include.
    const TipoDocumento *tipo = nullptr;
    // Inserting into an unordered_map does not move its elements, so pointers to the documents
    // stay valid as more are read.
    std::unordered_map<qint32, Leido> documentos;
    std::vector<qint32> orden;
};

// The types whose documents are still to be read, with their numbers.
using Pendientes = std::map<const TipoDocumento *, std::vector<qint32>>;

// The statements that read one document type, written once per table definitions.
struct Sentencias {
    QString cabecera, lineas;
    // Column positions in the header query; -1 means the table has no such field and the document
    // keeps its default.
    int cMoneda = -1, cDto = -1, cGastos = -1, cPortes = -1, cAplicar = -1, cComision = -1;
};

// The documents of one computation, read with a fixed number of queries.
class Almacen {
public:
    // trabajos: tell labour from material (the articles are read only for that).
    Almacen(Origen origen, bool trabajos = true) : m_origen(std::move(origen)), m_trabajos(trabajos) {}

    // One document by its number, then every delivery note it embeds, level by level.
    void carga_uno(const TipoDocumento &tipo, qint32 numero)
    {
        // The number goes in twice: once as the query's parameter, once as asked for, so that it
        // is remembered even when no header is found.
        carga(tipo, QStringLiteral("= ?"), {numero}, {numero});
    }

    // The documents the subquery selects.
    void carga_consulta(const TipoDocumento &tipo, const QString &subconsulta, const QVariantList &parametros)
    {
        // The subquery's numbers are unknown until it has run, so nothing is given as asked for;
        // carga notes the ones it reads.
        carga(tipo, QStringLiteral("IN (") + subconsulta + QLatin1Char(')'), parametros, {});
    }

    // The pointer leads into this store and lives as long as it does; null means the document was
    // not found or its type was not read.
    const DocumentoTotales *busca(const TipoDocumento &tipo, qint32 numero) const
    {
        const auto t = m_tipos.find(tipo.nombre);
        if (t == m_tipos.end())
            return nullptr;
        const auto d = t->second.documentos.find(numero);
        return d == t->second.documentos.end() ? nullptr : &d->second.doc;
    }

    const std::vector<qint32> &orden(const TipoDocumento &tipo) const
    {
        // Static, so that a reference to an empty list can be returned when the type was not read.
        static const std::vector<qint32> ninguno;
        const auto t = m_tipos.find(tipo.nombre);
        return t == m_tipos.end() ? ninguno : t->second.orden;
    }

private:
    // Reads the requested documents, then in each round the notes named by the lines just read,
    // until a round names nothing new. If invoice 1 names notes 5 and 6, and note 5 names 9, the
    // rounds read {1}, {5, 6} and {9}. A note that names an earlier one of its type ends the loop
    // too, since its number is already in m_pedidos.
    void carga(const TipoDocumento &tipo, const QString &condicion, const QVariantList &parametros,
               const std::vector<qint32> &pedidos)
    {
        std::vector<qint32> leidos;
        carga_tipo(tipo, condicion, parametros, leidos);
        for (qint32 n : pedidos)
            m_pedidos.insert({tipo.nombre, n});
        // Must come before anota_albaranes, which leaves out what is in m_pedidos; otherwise a
        // document naming one already read would have it read again.
        for (qint32 n : leidos)
            m_pedidos.insert({tipo.nombre, n});
        Pendientes pendientes;
        anota_albaranes(tipo, leidos, pendientes);
        while (!pendientes.empty()) {
            Pendientes siguientes;
            for (auto &[t, numeros] : pendientes) {
                for (qint32 n : numeros)
                    m_pedidos.insert({t->nombre, n});
                std::vector<qint32> nuevos;
                // A list travels as one JSON parameter, so the SQL text is the same for two
                // numbers or two thousand and its cached statements serve again.
                if (numeros.size() == 1)
                    carga_tipo(*t, QStringLiteral("= ?"), {numeros.front()}, nuevos);
                else
                    carga_tipo(*t, QStringLiteral("IN (SELECT value FROM json_each(?))"), {lista_json(numeros)},
                               nuevos);
                anota_albaranes(*t, nuevos, siguientes);
            }
            pendientes.swap(siguientes);
        }
        // Every note is read: the lines that name one point at it.
        for (auto &[nombre, t] : m_tipos) {
            // Done last, when the maps are complete. A note that was not found leaves a null
            // pointer on its line.
            const TipoDocumento &incluido = tipo_albaran_incluido(*t.tipo);
            for (auto &[n, leido] : t.documentos)
                for (const auto &[i, albaran] : leido.albaranes)
                    leido.doc.lineas[i].incluido = busca(incluido, albaran);
        }
    }

    // The statements of a type: only the fields the totals read are asked for; a type that lacks
    // one leaves it at 0. Every document table is keyed by "Numero", and so are its lines.
    const Sentencias &sentencias(const TipoDocumento &tipo, const QString &condicion)
    {
        // Whatever changes the SQL text is part of the key: the attached file's alias, the type,
        // the condition and whether labour is told from material.
        const QString clave = QStringLiteral("totales\n%1\n%2\n%3\n%4")
                                  .arg(m_origen.esquema, tipo.nombre, condicion, m_trabajos ? QStringLiteral("t") : QString());
        // This store's own map is asked first and schemaMemo after it. The map shares ownership of
        // the statements, so the returned reference holds while the store lives.
        auto it = m_sentencias.find(clave);
        if (it == m_sentencias.end())
            it = m_sentencias
                     .emplace(clave, db::schemaMemo<Sentencias>(*m_origen.bd, clave,
                                                                [&] { return escribe_sentencias(tipo, condicion); }))
                     .first;
        return *it->second;
    }

    Sentencias escribe_sentencias(const TipoDocumento &tipo, const QString &condicion) const
    {
        Sentencias s;
        const QString cabecera = tipo.tabla_cabecera();
        const QString lineas = tipo.tabla_lineas();
        QString campos = QStringLiteral("C.\"Numero\"");
        // Column 0 is the number, so the optional fields count from 1.
        int n = 1;
        // Fields are asked for in the table's own order and their positions recorded. A table with
        // just "Moneda" and "Gastos" of these, in that order, gives cMoneda 1 and cGastos 2, the
        // rest staying at -1.
        for (const db::FieldDef &f : m_origen.bd->fields(cabecera)) {
            int *c = f.name == QLatin1String("Moneda")             ? &s.cMoneda
                   : f.name == QLatin1String("Descuento PP")       ? &s.cDto
                   : f.name == QLatin1String("Gastos")             ? &s.cGastos
                   : f.name == QLatin1String("Portes")             ? &s.cPortes
                   : f.name == QLatin1String("Aplicar Comision")   ? &s.cAplicar
                   : f.name == QLatin1String("Comision")           ? &s.cComision
                                                                   : nullptr;
            if (!c)
                continue;
            *c = n++;
            campos += QStringLiteral(", C.") + db::quoted(f.name);
        }
        s.cabecera = QStringLiteral("SELECT %1 FROM %2 AS C WHERE C.\"Numero\" %3")
                         .arg(campos, m_origen.tabla(cabecera), condicion);

        // The article code comes back only on a delivery-note line. Labour or material: an
        // assistance report's lines say it themselves; elsewhere the article's "Tipo Articulo"
        // does, compared as written.
        const bool partes = tipo.parte;
        // NULL for an ordinary line, so carga_tipo knows a delivery-note line by a non-null column
        // 1. The test mirrors tipo_linea and es_linea_albaran, which have to change with it.
        const QString albaran = QStringLiteral(
            "CASE WHEN length(L.\"Articulo\") > 5 AND substr(L.\"Articulo\", 1, 6) COLLATE BINARY IN ('Albara', 'ALBARA') "
            "THEN L.\"Articulo\" END");
        // The order is fixed: these are columns 2 to 6, which carga_tipo has read from column 2
        // on, and the labour flag follows as column 7.
        const QString numeros = QStringLiteral("+L.\"Cantidad\", +L.\"Precio\", +L.\"Descuento\", +L.\"IVA\", +L.\"RE\"");
        // Three cases share one column layout: a report reads the flag from its own lines, a store
        // that does not ask for labour gets NULL and saves the join, and the rest look up the
        // article. That join is a LEFT JOIN so that a line without a known article still counts in
        // the totals. The order by number keeps each document's lines together, and "Linea" puts
        // them in sequence.
        s.lineas = partes || !m_trabajos
            ? QStringLiteral("SELECT L.\"Numero\", %1, %2, %3 FROM %4 AS L "
                             "WHERE L.\"Numero\" %5 ORDER BY L.\"Numero\", L.\"Linea\"%6")
                  .arg(albaran, numeros,
                       partes ? QStringLiteral("(L.\"Tipo\" = 'Trabajo' COLLATE BINARY)") : QStringLiteral("NULL"),
                       m_origen.tabla(lineas), condicion, partes ? QStringLiteral(", L.rowid") : QString())
            : QStringLiteral("SELECT L.\"Numero\", %1, %2, NOT (A.\"Tipo Articulo\" = 'Material' COLLATE BINARY) "
                             "FROM %3 AS L LEFT JOIN %4 AS A ON A.\"Referencia\" = L.\"Articulo\" "
                             "WHERE L.\"Numero\" %5 ORDER BY L.\"Numero\", L.\"Linea\"")
                  .arg(albaran, numeros, m_origen.tabla(lineas), m_origen.tabla(QStringLiteral("Articulos")), condicion);
        return s;
    }

    // Reads the headers first and then the lines with the same condition and parameters, hanging
    // each line on its header. It appends lines to whatever document is held, so the same number
    // must not be read twice into one store or its lines would be doubled; m_pedidos prevents that
    // for notes.
    void carga_tipo(const TipoDocumento &tipo, const QString &condicion, const QVariantList &parametros,
                    std::vector<qint32> &leidos)
    {
        const Sentencias &s = sentencias(tipo, condicion);
        // Creates the entry even if no document turns up, which the at() in anota_albaranes relies
        // on.
        DelTipo &del_tipo = m_tipos[tipo.nombre];
        if (!del_tipo.tipo)
            del_tipo.tipo = &tipo;
        auto &documentos = del_tipo.documentos;
        auto &orden = del_tipo.orden;
        // The catalogue's tickets take their prices with VAT; its assistance reports tell labour.
        const bool ticket = tipo.precios_con_iva;
        const bool partes = tipo.parte;

        db::Cursor c(*m_origen.bd, s.cabecera, parametros);
        while (c.next()) {
            const qint32 numero = qint32(c.integer(0));
            Leido l;
            DocumentoTotales &d = l.doc;
            d.ticket = ticket;
            if (s.cMoneda >= 0)
                d.moneda = qint16(c.integer(s.cMoneda));
            if (s.cDto >= 0)
                d.descuento_pp = c.single(s.cDto);
            if (s.cGastos >= 0)
                d.gastos = c.real(s.cGastos);
            if (s.cPortes >= 0)
                d.portes = c.real(s.cPortes);
            // A commission needs both fields; with one missing, the rate is not read at all.
            d.con_comision = s.cAplicar >= 0 && s.cComision >= 0;
            if (d.con_comision) {
                d.comision_sobre_total = c.text(s.cAplicar) == QLatin1String("Total");
                d.comision = c.single(s.cComision);
            }
            // emplace refuses a number already held, and then neither list repeats it. leidos
            // gathers what this call added, orden what the store has read of the type.
            if (documentos.emplace(numero, std::move(l)).second) {
                leidos.push_back(numero);
                orden.push_back(numero);
            }
        }

        qint32 actual = 0;
        Leido *d = nullptr;
        db::Cursor q(*m_origen.bd, s.lineas, parametros);
        while (q.next()) {
            const qint32 numero = qint32(q.integer(0));
            // Rows come grouped by number, so the map is searched once per document found. Testing
            // d as well makes the first row search even if its number is 0, the starting value of
            // actual.
            if (!d || numero != actual) {
                const auto it = documentos.find(numero);
                d = it == documentos.end() ? nullptr : &it->second;
                actual = numero;
            }
            // A line whose header was not read has no document to belong to.
            if (!d)
                continue;
            LineaTotales l;
            if (!q.isNull(1)) {
                l.albaran = true;
                // The size before the push_back below is the index this line is about to take:
                // with two lines already held, the note is recorded at position 2.
                d->albaranes.push_back({d->doc.lineas.size(), numero_albaran_linea(q.text(1))});
            }
            lee_cifras(l, q, 2);
            // A missing or unknown article, or a comment line, counts as labour.
            l.trabajo = partes ? q.integer(7) != 0 : (q.isNull(7) || q.integer(7) != 0);
            d->doc.lineas.push_back(l);
        }
    }

    // Gathers the notes these documents name that have not been asked for yet. If documents 10 and
    // 11 both name note 5, it is listed once. The numbers must come from a carga_tipo of this same
    // type, because at() throws for one that is not held.
    void anota_albaranes(const TipoDocumento &tipo, const std::vector<qint32> &numeros, Pendientes &pendientes) const
    {
        const TipoDocumento &incluido = tipo_albaran_incluido(tipo);
        const auto &documentos = m_tipos.at(tipo.nombre).documentos;
        std::set<qint32> vistos;
        for (qint32 n : numeros) {
            for (const auto &a : documentos.at(n).albaranes) {
                const qint32 albaran = a.second;
                // m_pedidos leaves out notes of earlier rounds, vistos those repeated within this
                // one.
                if (m_pedidos.count({incluido.nombre, albaran}) || !vistos.insert(albaran).second)
                    continue;
                pendientes[&incluido].push_back(albaran);
            }
        }
    }

    Origen m_origen;
    bool m_trabajos;
    std::map<QString, DelTipo> m_tipos;   // by the type's name
    // Holding the missing ones too keeps a note that does not exist from being queried again in a
    // later round.
    std::set<ClaveDocumento> m_pedidos;   // asked for, found or not
    std::map<QString, std::shared_ptr<const Sentencias>> m_sentencias;
};

TotalesDocumento totaliza_documento(const Almacen &almacen, const TipoDocumento &tipo, qint32 numero, bool destacado,
                                    const ReglasTotales &reglas)
{
    // A document that is not in the store gives empty totals, not an error.
    const DocumentoTotales *d = almacen.busca(tipo, numero);
    if (!d)
        return TotalesDocumento();
    // The core's result comes first because the till's rows are worked from its total, line nets
    // and slots; pon_filas_ticket then overwrites the base and VAT in it. With destacado the
    // core's figures stay as they are.
    TotalesDocumento t = calcula_totales(*d, reglas, destacado);
    // A ticket's base and VAT are the till's rows wherever it is shown.
    if (d->ticket && !destacado && t.existe)
        pon_filas_ticket(t, filas_iva_ticket(t, tipos_ticket(*d), reglas.decimales(t.moneda)));
    return t;
}

// The two lists run in parallel, so valores must be at least as long as tipos. The rate has to
// match exactly, and one without a slot is worth 0.
double busca_ranura(const std::vector<float> &tipos, const std::vector<double> &valores, float tipo)
{
    for (size_t k = 0; k < tipos.size(); ++k)
        if (tipos[k] == tipo)
            return valores[k];
    return 0.0;
}

QString campo_clave(const Origen &o, const QString &tabla)
{
    // The table's first field is taken as its key; a table with no fields is reported as not
    // found.
    const auto campos = o.bd->fields(tabla);
    if (campos.empty())
        throw db::Error(db::ErrNoSuchTable, QStringLiteral("No se encuentra la tabla '%1'.").arg(tabla));
    return campos.front().name;
}

} // namespace

// Replaces the six global lists together, since rates, bases and amounts are matched by position.
void pon_ranuras_globales(const RanurasImpuestos &r)
{
    G.TiposIVA = r.TiposIVA;
    G.BasesImponibles = r.BasesImponibles;
    G.ImportesIVA = r.ImportesIVA;
    G.TiposRE = r.TiposRE;
    G.BasesRE = r.BasesRE;
    G.ImportesRE = r.ImportesRE;
}

// Returns an entry for each document of the type that was read, so a selected number with no
// header is simply absent. Unlike totales_varios it lets exceptions through, and it leaves the
// global slots alone.
std::unordered_map<qint32, TotalesDocumento> totales_por_consulta(const Origen &origen, const TipoDocumento &tipo,
                                                                   const QString &subconsulta,
                                                                   const QVariantList &parametros, bool destacado)
{
    // Labour and material are not asked here: every line counts as labour.
    Almacen almacen(origen, false);
    almacen.carga_consulta(tipo, subconsulta, parametros);
    const ReglasTotales reglas = reglas_de_la_empresa();
    std::unordered_map<qint32, TotalesDocumento> r;
    for (qint32 n : almacen.orden(tipo))
        r.emplace(n, totaliza_documento(almacen, tipo, n, destacado, reglas));
    return r;
}

// {3, 15} becomes "[3,15]" and an empty list "[]", from which json_each gives no rows.
QString lista_json(const std::vector<qint32> &numeros)
{
    // Written as Latin-1 digits first: one conversion for the whole list.
    std::string s;
    s.reserve(numeros.size() * 8 + 2);
    s += '[';
    // The longest qint32, -2147483648, takes 11 characters. to_chars writes no terminator, so its
    // end pointer marks where the digits stop.
    char cifras[16];
    for (size_t i = 0; i < numeros.size(); ++i) {
        if (i)
            s += ',';
        s.append(cifras, std::to_chars(cifras, cifras + sizeof cifras, numeros[i]).ptr);
    }
    s += ']';
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}



namespace {

// These two components are the ones that need the article of each line; for any other, the store
// can do without the join.
bool pide_trabajos(const QString &componente)
{
    return componente == QLatin1String("Suma Trabajos") || componente == QLatin1String("Suma Materiales");
}

// Answers a failure with empty totals instead of an exception. The global slots are set in either
// case, so after a failed reading they do not still show the previous document.
TotalesDocumento totales_uno(qint32 numero, const TipoDocumento &tipo, const QString &otra_empresa, bool destacado,
                             bool trabajos)
{
    TotalesDocumento t;
    try {
        // Inside the try because origen_empresa throws on a clause it does not accept.
        Almacen almacen(origen_empresa(otra_empresa), trabajos);
        almacen.carga_uno(tipo, numero);
        t = totaliza_documento(almacen, tipo, numero, destacado, reglas_de_la_empresa());
    } catch (const std::exception &) {
        t = TotalesDocumento();
    }
    pon_ranuras_globales(t.ranuras);
    return t;
}

// The result has one entry per requested number, in the same order: a missing document has empty
// totals and a repeated number is totalled at each of its places. A failure empties the whole list
// rather than leaving part of it filled. The global slots are not touched, unlike in totales_uno.
std::vector<TotalesDocumento> totales_varios(const TipoDocumento &tipo, const std::vector<qint32> &numeros,
                                             const QString &otra_empresa, bool destacado, bool trabajos)
{
    std::vector<TotalesDocumento> r(numeros.size());
    try {
        Almacen almacen(origen_empresa(otra_empresa), trabajos);
        // A single number uses the plain equality statement; an empty list takes the other path
        // and reads nothing.
        if (numeros.size() == 1)
            almacen.carga_uno(tipo, numeros.front());
        else
            almacen.carga_consulta(tipo, QStringLiteral("SELECT value FROM json_each(?)"), {lista_json(numeros)});
        const ReglasTotales reglas = reglas_de_la_empresa();
        for (size_t i = 0; i < numeros.size(); ++i)
            r[i] = totaliza_documento(almacen, tipo, numeros[i], destacado, reglas);
    } catch (const std::exception &) {
        r.assign(numeros.size(), TotalesDocumento());
    }
    return r;
}

} // namespace

TotalesDocumento calcula_totales_documento(qint32 numero, const TipoDocumento &tipo, const QString &otra_empresa,
                                           bool destacado)
{
    // Labour is asked for because the caller gets the whole result and may read any component from
    // it.
    return totales_uno(numero, tipo, otra_empresa, destacado, true);
}

// Looks a component up by its exact name: labour and material first, then the plain figures, then
// the figures by rate. With TiposIVA {21, 10}, "IVA 10%" gives ImportesIVA[1]. An unknown name is
// not an error but returns the total, so a misspelt one goes unnoticed.
double valor_componente(const TotalesDocumento &t, const QString &c)
{
    using T = TotalesDocumento;
    static const std::pair<QLatin1String, double T::*> cifras[] = {
        {QLatin1String("Suma Bruto"), &T::suma_bruto},         {QLatin1String("Dtos. Lineales"), &T::dtos_lineales},
        {QLatin1String("Importe Dto. PP"), &T::importe_dto_pp}, {QLatin1String("Suma Neto"), &T::suma_neto},
        {QLatin1String("Base Imponible"), &T::base_imponible},  {QLatin1String("Importe IVA"), &T::importe_iva},
        {QLatin1String("Importe RE"), &T::importe_re},          {QLatin1String("Gastos"), &T::gastos},
        {QLatin1String("Portes"), &T::portes},
    };
    // A rate's base or tax: the slots of its rates, those of its values, the rate.
    using V = std::vector<float> RanurasImpuestos::*;
    using W = std::vector<double> RanurasImpuestos::*;
    using R = RanurasImpuestos;
    // Each rate here is exact as a float, which lets busca_ranura compare with ==.
    static const std::tuple<QLatin1String, V, W, float> tipos[] = {
        {QLatin1String("Base 4%"), &R::TiposIVA, &R::BasesImponibles, 4.0f},
        {QLatin1String("Base 10%"), &R::TiposIVA, &R::BasesImponibles, 10.0f},
        {QLatin1String("Base 21%"), &R::TiposIVA, &R::BasesImponibles, 21.0f},
        {QLatin1String("IVA 4%"), &R::TiposIVA, &R::ImportesIVA, 4.0f},
        {QLatin1String("IVA 10%"), &R::TiposIVA, &R::ImportesIVA, 10.0f},
        {QLatin1String("IVA 21%"), &R::TiposIVA, &R::ImportesIVA, 21.0f},
        {QLatin1String("RE 0.5%"), &R::TiposRE, &R::ImportesRE, 0.5f},
        {QLatin1String("RE 1%"), &R::TiposRE, &R::ImportesRE, 1.0f},
        {QLatin1String("RE 4%"), &R::TiposRE, &R::ImportesRE, 4.0f},
    };
    // Labour and material are summed in double precision: below the limit, as their single.
    const auto suma = [&t](double v) { return a_su_precision(v, decimales_tipo(t.moneda)); };
    if (c == QLatin1String("Suma Trabajos"))
        return suma(t.suma_trabajos);
    if (c == QLatin1String("Suma Materiales"))
        return suma(t.suma_materiales);
    for (const auto &[nombre, campo] : cifras)
        if (c == nombre)
            return t.*campo;
    for (const auto &[nombre, de_tipos, de_valores, tipo] : tipos)
        if (c == nombre)
            return busca_ranura(t.ranuras.*de_tipos, t.ranuras.*de_valores, tipo);
    return t.total;   // "Total", "Total Destacado" and any other name
}

QString texto_componente(const TotalesDocumento &t, const QString &componente)
{
    // "Total" alone takes the total's format; "Total Destacado" goes with the main currency like
    // the rest. importe_componente makes the same choice, so text and number agree.
    const int tipo = componente == QLatin1String("Total") ? int(FormatoTotal) : int(G.MonedaPrincipal);
    return en_moneda_principal(valor_componente(t, componente), t.moneda, tipo);
}

double importe_componente(const TotalesDocumento &t, const QString &componente)
{
    const int tipo = componente == QLatin1String("Total") ? int(FormatoTotal) : int(G.MonedaPrincipal);
    return importe_principal(valor_componente(t, componente), t.moneda, tipo);
}

double importe_componente_documento(qint32 numero, const TipoDocumento &tipo, const QString &otra_empresa,
                                    const QString &componente)
{
    // The highlighted total is a different calculation, not another field, so it has to be decided
    // before the document is totalled; valor_componente then finds it in total.
    const bool destacado = componente == QLatin1String("Total Destacado");
    return importe_componente(totales_uno(numero, tipo, otra_empresa, destacado, pide_trabajos(componente)), componente);
}

QString texto_comision(const TotalesDocumento &t)
{
    return en_moneda_principal(t.comision, t.moneda, G.MonedaPrincipal);
}

QString componente_total_documento(qint32 numero, const TipoDocumento &tipo, const QString &otra_empresa,
                                   const QString &componente)
{
    const bool destacado = componente == QLatin1String("Total Destacado");
    return texto_componente(totales_uno(numero, tipo, otra_empresa, destacado, pide_trabajos(componente)), componente);
}

QString comision_documento(qint32 numero, const TipoDocumento &tipo, const QString &otra_empresa)
{
    // The commission depends neither on the highlighted total nor on labour, so the articles are
    // not read. Going through totales_uno also sets the global slots.
    return texto_comision(totales_uno(numero, tipo, otra_empresa, false, false));
}

std::vector<TotalesDocumento> totales_documentos(const TipoDocumento &tipo, const std::vector<qint32> &numeros,
                                                 const QString &otra_empresa, bool destacado)
{
    return totales_varios(tipo, numeros, otra_empresa, destacado, true);
}

QStringList componentes_documentos(const TipoDocumento &tipo, const std::vector<qint32> &numeros,
                                   const QString &otra_empresa, const QString &componente)
{
    const bool destacado = componente == QLatin1String("Total Destacado");
    QStringList r;
    r.reserve(int(numeros.size()));
    // The documents are read together, which keeps the number of queries from growing with the
    // length of the list.
    for (const TotalesDocumento &t : totales_varios(tipo, numeros, otra_empresa, destacado, pide_trabajos(componente)))
        r << texto_componente(t, componente);
    return r;
}

// The forms by name: the type looked up once, a name that is no type refused.
TotalesDocumento calcula_totales_documento(qint32 numero, const QString &tipo_documento, const QString &otra_empresa,
                                           bool destacado)
{
    // The type is looked up before totales_uno enters its try, so an exception from the lookup
    // would reach the caller instead of becoming empty totals.
    return calcula_totales_documento(numero, schema::tipo_documento(tipo_documento), otra_empresa, destacado);
}

QString componente_total_documento(qint32 numero, const QString &tipo_documento, const QString &otra_empresa,
                                   const QString &componente)
{
    return componente_total_documento(numero, schema::tipo_documento(tipo_documento), otra_empresa, componente);
}

double importe_componente_documento(qint32 numero, const QString &tipo_documento, const QString &otra_empresa,
                                    const QString &componente)
{
    return importe_componente_documento(numero, schema::tipo_documento(tipo_documento), otra_empresa, componente);
}

QString comision_documento(qint32 numero, const QString &tipo_documento, const QString &otra_empresa)
{
    return comision_documento(numero, schema::tipo_documento(tipo_documento), otra_empresa);
}

std::vector<TotalesDocumento> totales_documentos(const QString &tipo_documento, const std::vector<qint32> &numeros,
                                                 const QString &otra_empresa, bool destacado)
{
    return totales_documentos(schema::tipo_documento(tipo_documento), numeros, otra_empresa, destacado);
}

QStringList componentes_documentos(const QString &tipo_documento, const std::vector<qint32> &numeros,
                                   const QString &otra_empresa, const QString &componente)
{
    return componentes_documentos(schema::tipo_documento(tipo_documento), numeros, otra_empresa, componente);
}

namespace {

// Picks the field a record number is compared with: the first of the first index, without its
// leading '-' ("-Numero" gives "Numero"), or the table's first field when there is no index to go
// by.
QString primer_campo_indice(const Origen &o, const QString &tabla)
{
    const auto indices = o.bd->indexes(tabla);
    if (!indices.empty() && !indices.front().fields.isEmpty()) {
        QString f = indices.front().fields.front();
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
    const Origen o = origen_empresa(otra_empresa);
    // campos goes into the SQL as written, so it must be text fixed in the code with its names
    // already quoted; the number is bound. Just the first matching row is read.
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

namespace {

// A record's amount worked from its fields (its currency the last one read), in the main currency;
// 0 when the record cannot be read.
QString importe_leido(qint32 numero, const QString &tabla, const QString &otra_empresa, const QString &campos,
                      const std::function<double(const QVariantList &, int moneda)> &importe_de)
{
    double importe = 0;
    int moneda = 0;
    try {
        QVariantList v;
        if (lee_registro(numero, tabla, otra_empresa, campos, v)) {
            // The last field read is the currency, so each caller's list must end with "Moneda".
            moneda = int(entero_de(v.back()));
            importe = importe_de(v, moneda);
        }
    } catch (const std::exception &) {
        // A failure shows as an amount of 0, in the currency already read if it got that far,
        // otherwise in currency 0.
        importe = 0;
    }
    return en_moneda_principal(importe, moneda, G.MonedaPrincipal);
}

} // namespace

QString importe_registro_moneda(qint32 numero, const QString &nombre_tabla, const QString &otra_empresa)
{
    return importe_leido(numero, nombre_tabla, otra_empresa, QStringLiteral("\"Importe\", \"Moneda\""),
                         [](const QVariantList &v, int moneda) { return redondea_importe(doble_de(v[0]), moneda); });
}

QString importe_horas_moneda(qint32 numero, const QString &nombre_tabla, const QString &otra_empresa)
{
    return importe_leido(numero, nombre_tabla, otra_empresa, QStringLiteral("\"Precio\", \"Horas\", \"Moneda\""),
                         [](const QVariantList &v, int moneda) {
                             // The price is rounded to the currency before it is multiplied by the
                             // hours. With two decimals, 10.126 for 3 hours is 10.13 x 3 = 30.39,
                             // where rounding the product would give 30.38. Both a single and a
                             // double form are prepared because en_su_precision picks between them
                             // by the currency's decimals.
                             const float simple = redondea_tipo(simple_de(v[0]), moneda), horas = simple_de(v[1]);
                             const double doble = redondea_importe(doble_de(v[0]), moneda);
                             return en_su_precision(decimales_tipo(moneda),
                                                    [&](const auto &p) { return p(simple, doble) * p(horas); });
                         });
}

QString tipo_linea(const QString &codigo)
{
    // Six characters are enough, and just these two spellings count: "albara" in lower case is a
    // normal line.
    if (codigo.size() > 5) {
        const QStringView seis = QStringView(codigo).left(6);
        if (seis == QLatin1String("Albara") || seis == QLatin1String("ALBARA"))
            return QStringLiteral("albaran");
    }
    return QStringLiteral("normal");
}

bool es_linea_albaran(const QVariant &codigo)
{
    // A line without an article code is no delivery note.
    if (!codigo.isValid() || codigo.isNull())
        return false;
    return es_linea_albaran(codigo.toString());
}

bool es_linea_albaran(const QString &codigo)
{
    if (codigo.size() < 6)
        return false;
    const QStringView seis = QStringView(codigo).left(6);
    return seis == QLatin1String("Albara") || seis == QLatin1String("ALBARA");
}

qint32 numero_albaran_linea(const QString &codigo)
{
    // Skips the six-letter prefix and one more character if it is not a digit: "ALBARA123" and
    // "ALBARAN123" both start reading at 123.
    const qsizetype inicio = codigo.size() > 6 && !codigo.at(6).isDigit() ? 7 : 6;
    // Up to nine plain digits, as stored lines hold them, read at once; anything else as typed.
    const qsizetype cifras = codigo.size() - inicio;
    // Nine digits reach 999999999, which fits in a qint32; ten could overflow, so longer texts go
    // to a_largo.
    if (cifras > 0 && cifras <= 9) {
        qint32 n = 0;
        qsizetype i = inicio;
        for (; i < codigo.size(); ++i) {
            const char16_t c = codigo.at(i).unicode();
            if (c < u'0' || c > u'9')
                break;
            n = n * 10 + qint32(c - u'0');
        }
        // Taken only if the whole rest was digits. "Albaran 45" stops at the space, drops the
        // partial value and leaves " 45" to a_largo.
        if (i == codigo.size())
            return n;
    }
    return a_largo(codigo.mid(inicio));
}

bool documento_tiene_albaranes(const QString &tabla_lineas, qint32 numero)
{
    // Looks in the open company, whatever company a caller may be totalling, and stops at the
    // first delivery-note line.
    auto bd = db::shared();
    db::Query q(bd,
                QStringLiteral("SELECT \"Articulo\" FROM %1 WHERE \"Numero\" = ? ORDER BY \"Linea\"")
                    .arg(db::quoted(tabla_lineas)),
                {numero});
    while (q.next())
        if (tipo_linea(texto_de(q.value(0))) == QLatin1String("albaran"))
            return true;
    return false;
}

// Almacen keys its pending notes by the address of this result, so it has to refer to a lasting
// catalogue entry, not to a temporary copy.
const TipoDocumento &tipo_albaran_incluido(const TipoDocumento &tipo)
{
    if (const TipoDocumento *t = tipo.tipo_incluido())
        return *t;
    // A type that includes no notes reads such a line as a purchase delivery note.
    return schema::tipo_documento(schema::Tipo::AlbaranesCompra);
}

} // namespace calculos
