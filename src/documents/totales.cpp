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

const QString TipoTickets = QStringLiteral("Tickets de Venta");
const QString TipoPartes = QStringLiteral("Partes de Asistencia");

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
    for (auto *v : otros)
        v->push_back(0.0f);
    return n;
}

} // namespace

RanurasImpuestos::RanurasImpuestos()
{
    limpia();
}

void RanurasImpuestos::limpia()
{
    for (auto *v : {&TiposIVA, &BasesImponibles, &ImportesIVA, &TiposRE, &BasesRE, &ImportesRE})
        v->assign(SlotsImpuestos, 0.0f);
}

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

struct Linea {
    QString articulo;
    float cantidad = 0, precio = 0, descuento = 0, iva = 0, re = 0;
    bool trabajo = false;   // labour line (else material)
};

struct Documento {
    qint16 moneda = 0;
    float descuento_pp = 0, gastos = 0, portes = 0, comision = 0;
    QString aplicar_comision;
    bool con_comision = false;   // the type has the commission fields
    std::vector<Linea> lineas;
};

using ClaveDocumento = std::pair<QString, qint32>;

QString campo_clave(const Origen &o, const QString &tabla)
{
    const auto campos = o.bd->fields(tabla);
    if (campos.empty())
        throw db::Error(db::ErrNoSuchTable, QStringLiteral("No se encuentra la tabla '%1'.").arg(tabla));
    return campos.front().name;
}

int columna(const db::Query &q, const QString &nombre)
{
    for (int i = 0; i < q.columnCount(); ++i)
        if (q.columnName(i).compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The documents of one computation, read with a fixed number of queries.
class Almacen {
public:
    explicit Almacen(Origen origen) : m_origen(std::move(origen)) {}

    // The documents the subquery selects, then every delivery note they embed, level by level.
    void carga(const QString &tipo, const QString &subconsulta, const QVariantList &parametros)
    {
        std::vector<qint32> leidos;
        carga_tipo(tipo, subconsulta, parametros, leidos);
        for (qint32 n : leidos)
            m_pedidos.insert({tipo, n});
        std::map<QString, std::vector<qint32>> pendientes;
        anota_albaranes(tipo, leidos, pendientes);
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

    const Documento *busca(const QString &tipo, qint32 numero) const
    {
        const auto t = m_documentos.find(tipo);
        if (t == m_documentos.end())
            return nullptr;
        const auto d = t->second.find(numero);
        return d == t->second.end() ? nullptr : &d->second;
    }

    const std::vector<qint32> &orden(const QString &tipo) const
    {
        static const std::vector<qint32> ninguno;
        const auto t = m_orden.find(tipo);
        return t == m_orden.end() ? ninguno : t->second;
    }

private:
    void carga_tipo(const QString &tipo, const QString &subconsulta, const QVariantList &parametros,
                    std::vector<qint32> &leidos)
    {
        const QString cabecera = QStringLiteral("Cabecera ") + tipo;
        const QString lineas = QStringLiteral("Lineas ") + tipo;
        // Every document table is keyed by "Numero", its first field, and so are its lines.
        const QString clave = QStringLiteral("\"Numero\"");
        auto &documentos = m_documentos[tipo];
        auto &orden = m_orden[tipo];

        {
            db::Query q(m_origen.bd,
                        QStringLiteral("SELECT C.* FROM %1 AS C WHERE C.%2 IN (%3)")
                            .arg(m_origen.tabla(cabecera), clave, subconsulta),
                        parametros);
            const int cNumero = 0;
            const int cMoneda = columna(q, QStringLiteral("Moneda"));
            const int cDto = columna(q, QStringLiteral("Descuento PP"));
            const int cGastos = columna(q, QStringLiteral("Gastos"));
            const int cPortes = columna(q, QStringLiteral("Portes"));
            const int cAplicar = columna(q, QStringLiteral("Aplicar Comision"));
            const int cComision = columna(q, QStringLiteral("Comision"));
            while (q.next()) {
                const qint32 numero = qint32(entero_de(q.value(cNumero)));
                Documento d;
                if (cMoneda >= 0)
                    d.moneda = qint16(entero_de(q.value(cMoneda)));
                if (cDto >= 0)
                    d.descuento_pp = simple_de(q.value(cDto));
                if (cGastos >= 0)
                    d.gastos = simple_de(q.value(cGastos));
                if (cPortes >= 0)
                    d.portes = simple_de(q.value(cPortes));
                d.con_comision = cAplicar >= 0 && cComision >= 0;
                if (d.con_comision) {
                    d.aplicar_comision = texto_de(q.value(cAplicar));
                    d.comision = simple_de(q.value(cComision));
                }
                if (documentos.emplace(numero, std::move(d)).second) {
                    leidos.push_back(numero);
                    orden.push_back(numero);
                }
            }
        }

        // Labour or material: an assistance report's lines say it themselves; elsewhere the
        // article's "Tipo Articulo" does, read in the same query.
        const bool partes = tipo == TipoPartes;
        const QString sql = partes
            ? QStringLiteral("SELECT L.%1, L.\"Articulo\", L.\"Cantidad\", L.\"Precio\", L.\"Descuento\", L.\"IVA\", "
                             "L.\"RE\", L.\"Tipo\" FROM %2 AS L WHERE L.%1 IN (%3) ORDER BY L.%1, L.\"Linea\", L.rowid")
                  .arg(clave, m_origen.tabla(lineas), subconsulta)
            : QStringLiteral("SELECT L.%1, L.\"Articulo\", L.\"Cantidad\", L.\"Precio\", L.\"Descuento\", L.\"IVA\", "
                             "L.\"RE\", A.\"Tipo Articulo\" FROM %2 AS L LEFT JOIN %3 AS A "
                             "ON A.\"Referencia\" = L.\"Articulo\" WHERE L.%1 IN (%4) ORDER BY L.%1, L.\"Linea\"")
                  .arg(clave, m_origen.tabla(lineas), m_origen.tabla(QStringLiteral("Articulos")), subconsulta);
        db::Query q(m_origen.bd, sql, parametros);
        qint32 actual = 0;
        Documento *d = nullptr;
        while (q.next()) {
            const qint32 numero = qint32(entero_de(q.value(0)));
            if (!d || numero != actual) {
                const auto it = documentos.find(numero);
                d = it == documentos.end() ? nullptr : &it->second;
                actual = numero;
                if (!d)
                    continue;
            }
            Linea l;
            l.articulo = texto_de(q.value(1));
            l.cantidad = simple_de(q.value(2));
            l.precio = simple_de(q.value(3));
            l.descuento = simple_de(q.value(4));
            l.iva = simple_de(q.value(5));
            l.re = simple_de(q.value(6));
            if (partes)
                l.trabajo = texto_de(q.value(7)) == QLatin1String("Trabajo");
            else
                l.trabajo = texto_de(q.value(7)) != QLatin1String("Material");
            d->lineas.push_back(std::move(l));
        }
    }

    void anota_albaranes(const QString &tipo, const std::vector<qint32> &numeros,
                         std::map<QString, std::vector<qint32>> &pendientes) const
    {
        const QString incluido = tipo_albaran_incluido(tipo);
        std::set<qint32> vistos;
        for (qint32 n : numeros) {
            const Documento *d = busca(tipo, n);
            for (const Linea &l : d->lineas) {
                if (tipo_linea(l.articulo) != QLatin1String("albaran"))
                    continue;
                const qint32 albaran = numero_albaran_linea(l.articulo);
                if (m_pedidos.count({incluido, albaran}) || !vistos.insert(albaran).second)
                    continue;
                pendientes[incluido].push_back(albaran);
            }
        }
    }

    Origen m_origen;
    std::map<QString, std::unordered_map<qint32, Documento>> m_documentos;
    std::map<QString, std::vector<qint32>> m_orden;
    std::set<ClaveDocumento> m_pedidos;   // asked for, found or not
};

// The slots and the lone surcharge bases shared by a document and the notes it embeds.
struct Acumulado {
    RanurasImpuestos ranuras;
    float base_solo_re = 0;   // lines with surcharge and no VAT: their base stands alone
};

TotalesDocumento totaliza(const Almacen &almacen, const QString &tipo, qint32 numero, bool acumulando,
                          bool destacado, Acumulado &acc, std::vector<ClaveDocumento> &camino)
{
    TotalesDocumento t;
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
    camino.push_back({tipo, numero});

    const bool ticket = tipo == TipoTickets;
    const int moneda = d->moneda;
    RanurasImpuestos &r = acc.ranuras;

    for (size_t i = 0; i < d->lineas.size(); ++i) {
        const Linea &l = d->lineas[i];
        if (tipo_linea(l.articulo) == QLatin1String("albaran")) {
            const TotalesDocumento a = totaliza(almacen, tipo_albaran_incluido(tipo),
                                                numero_albaran_linea(l.articulo), true, false, acc, camino);
            t.suma_trabajos += a.suma_trabajos;
            t.suma_materiales += a.suma_materiales;
            t.suma_bruto += a.suma_bruto;
            t.dtos_lineales += a.dtos_lineales;
            t.importe_dto_pp += a.importe_dto_pp;
            continue;
        }
        if (destacado && i == 0)
            continue;

        const float importe_linea = redondea(l.precio, moneda) * redondea(l.cantidad, FormatoCantidades);
        const float descuento_linea = importe_linea * redondea(l.descuento, FormatoDescuento) / 100.0f;
        const float neto_linea = importe_linea - descuento_linea;

        if (l.trabajo)
            t.suma_trabajos += double(neto_linea);
        else
            t.suma_materiales += double(neto_linea);
        t.suma_bruto += importe_linea;
        t.dtos_lineales += descuento_linea;

        if (l.iva != 0.0f) {
            const int k = r.ranura_iva(l.iva);
            if (ticket)
                r.BasesImponibles[k] += divide(redondea(neto_linea, moneda), 1.0f + r.TiposIVA[k] / 100.0f);
            else
                r.BasesImponibles[k] += neto_linea;
        }
        if (l.re != 0.0f) {
            const int k = r.ranura_re(l.re);
            r.BasesRE[k] += neto_linea;
            if (l.iva == 0.0f)
                acc.base_solo_re += neto_linea;
        }
    }

    // Prompt-payment discount: embedded notes bring their own amounts, which give one percentage.
    const float neto_lineas = t.suma_bruto - t.dtos_lineales;
    if (t.importe_dto_pp != 0.0f) {
        t.porcentaje_dto_pp = redondea(divide(t.importe_dto_pp * 100.0f, neto_lineas), FormatoDescuento);
    } else {
        t.porcentaje_dto_pp = redondea(d->descuento_pp, FormatoDescuento);
        t.importe_dto_pp = redondea(neto_lineas * t.porcentaje_dto_pp / 100.0f, moneda);
    }
    t.suma_neto = t.suma_bruto - t.dtos_lineales - t.importe_dto_pp;
    t.gastos = redondea(d->gastos, moneda);
    t.portes = redondea(d->portes, moneda);
    t.total = t.suma_neto + t.gastos + t.portes;

    const float pct = t.porcentaje_dto_pp;
    for (size_t k = 0; k < r.TiposIVA.size() && r.TiposIVA[k] != 0.0f; ++k) {
        float &base = r.BasesImponibles[k];
        if (ticket)
            base = base - redondea(base * pct / 100.0f, G.MonedaPrincipal);
        else if (!acumulando)
            base = base - base * pct / 100.0f;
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
    if (!acumulando)
        solo_re = solo_re - solo_re * pct / 100.0f;
    t.base_imponible += solo_re;

    if (ticket)
        t.total = redondea(t.total, moneda);
    else
        t.total = redondea(t.total, moneda) + redondea(t.importe_iva, moneda) + redondea(t.importe_re, moneda);
    t.moneda = d->moneda;
    t.existe = true;

    if (d->con_comision) {
        if (d->aplicar_comision == QLatin1String("Total"))
            t.comision = redondea(d->comision * t.total / 100.0f, moneda);
        else
            t.comision = redondea(d->comision * t.base_imponible / 100.0f, moneda);
    }
    camino.pop_back();
    return t;
}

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

float busca_ranura(const std::vector<float> &tipos, const std::vector<float> &valores, float tipo)
{
    for (size_t k = 0; k < tipos.size(); ++k)
        if (tipos[k] == tipo)
            return valores[k];
    return 0.0f;
}

} // namespace

std::unordered_map<qint32, TotalesDocumento> totales_por_consulta(const Origen &origen, const QString &tipo_documento,
                                                                   const QString &subconsulta,
                                                                   const QVariantList &parametros, bool destacado)
{
    Almacen almacen(origen);
    almacen.carga(tipo_documento, subconsulta, parametros);
    std::unordered_map<qint32, TotalesDocumento> r;
    for (qint32 n : almacen.orden(tipo_documento))
        r.emplace(n, totaliza_documento(almacen, tipo_documento, n, destacado));
    return r;
}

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

QString texto_importe_registro(float importe_guardado, int moneda)
{
    return en_moneda_principal(redondea(importe_guardado, moneda), moneda, G.MonedaPrincipal);
}

} // namespace documentos

using namespace documentos;

TotalesDocumento calcula_totales_documento(qint32 numero, const QString &tipo_documento, const QString &otra_empresa,
                                           bool destacado)
{
    TotalesDocumento t;
    try {
        Almacen almacen(origen_empresa(otra_empresa));
        almacen.carga(tipo_documento, QStringLiteral("SELECT ?"), {numero});
        t = totaliza_documento(almacen, tipo_documento, numero, destacado);
    } catch (const std::exception &) {
        t = TotalesDocumento();
    }
    pon_ranuras_globales(t.ranuras);
    return t;
}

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
    return texto_componente(calcula_totales_documento(numero, tipo_documento, otra_empresa, destacado), componente);
}

QString comision_documento(qint32 numero, const QString &tipo_documento, const QString &otra_empresa)
{
    return texto_comision(calcula_totales_documento(numero, tipo_documento, otra_empresa, false));
}

std::vector<TotalesDocumento> totales_documentos(const QString &tipo_documento, const std::vector<qint32> &numeros,
                                                 const QString &otra_empresa, bool destacado)
{
    std::vector<TotalesDocumento> r(numeros.size());
    try {
        Almacen almacen(origen_empresa(otra_empresa));
        almacen.carga(tipo_documento, QStringLiteral("SELECT value FROM json_each(?)"), {lista_json(numeros)});
        for (size_t i = 0; i < numeros.size(); ++i)
            r[i] = totaliza_documento(almacen, tipo_documento, numeros[i], destacado);
    } catch (const std::exception &) {
        r.assign(numeros.size(), TotalesDocumento());
    }
    return r;
}

QStringList componentes_documentos(const QString &tipo_documento, const std::vector<qint32> &numeros,
                                   const QString &otra_empresa, const QString &componente)
{
    const bool destacado = componente == QLatin1String("Total Destacado");
    QStringList r;
    r.reserve(int(numeros.size()));
    for (const TotalesDocumento &t : totales_documentos(tipo_documento, numeros, otra_empresa, destacado))
        r << texto_componente(t, componente);
    return r;
}

namespace {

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
            importe = redondea(simple_de(v[0]), moneda) * simple_de(v[1]);
        }
    } catch (const std::exception &) {
        importe = 0;
    }
    return en_moneda_principal(importe, moneda, G.MonedaPrincipal);
}

QString tipo_linea(const QString &codigo)
{
    if (codigo.size() > 5) {
        const QStringView seis = QStringView(codigo).left(6);
        if (seis == QLatin1String("Albara") || seis == QLatin1String("ALBARA"))
            return QStringLiteral("albaran");
    }
    return QStringLiteral("normal");
}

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

qint32 numero_albaran_linea(const QString &codigo)
{
    if (codigo.size() > 6 && !codigo.at(6).isDigit())
        return a_largo(codigo.mid(7));
    return a_largo(codigo.mid(6));
}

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

QString tipo_albaran_incluido(const QString &tipo_documento)
{
    if (tipo_documento == QLatin1String("Facturas de Venta") || tipo_documento == QLatin1String("Notas de Venta"))
        return QStringLiteral("Albaranes de Venta");
    return QStringLiteral("Albaranes de Compra");
}
