// The sales and purchase analysis query.
#include "reports/analisis.h"

#include "calculations/otra_empresa.h"
#include "calculations/valores.h"
#include "platform/db/database.h"
#include "schema/tipos_documento.h"
#include "services/busquedas.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "shell/empresas.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <algorithm>
#include <unordered_map>

using namespace servicios;

namespace informes {

namespace {

struct Clase {
    QString documento, lineas, cabecera;
    bool ticket;
};

std::vector<Clase> clases(bool ventas)
{
    using schema::Tipo;
    std::vector<Tipo> tipos = ventas ? std::vector<Tipo>{Tipo::Tickets, Tipo::AlbaranesVenta, Tipo::FacturasVenta}
                                     : std::vector<Tipo>{Tipo::AlbaranesCompra, Tipo::FacturasCompra};
    if (G.SerieBActiva)
        tipos.push_back(ventas ? Tipo::NotasVenta : Tipo::NotasCompra);
    std::vector<Clase> r;
    for (Tipo t : tipos)
        r.push_back({schema::nombre_tipo(t), schema::lineas_de(t), schema::cabecera_de(t), t == Tipo::Tickets});
    return r;
}

std::pair<QVariant, QVariant> numeros(const std::pair<QString, QString> &r)
{
    const auto a = numero_de(r.first), b = numero_de(r.second);
    if (!a || !b)
        throw db::Error(13, QStringLiteral("No coinciden los tipos"));
    return {*a, *b};
}

std::pair<QVariant, QVariant> fechas(const std::pair<QString, QString> &r)
{
    if (!es_fecha(r.first) || !es_fecha(r.second))
        throw db::Error(13, QStringLiteral("No coinciden los tipos"));
    return {fecha_sql(r.first), fecha_sql(r.second)};
}

// A line's value as the list shows it: rounded to its kind's decimals as formatea shows it.
float mostrado(double v, int tipo) { return servicios::redondea_tipo(float(v), tipo); }

// A reference as the engine's NOCASE compares it: ASCII letters upper-cased, others as they are.
QString mayusculas_ascii(QString t)
{
    for (qsizetype i = 0; i < t.size(); ++i)
        if (const char16_t c = t.at(i).unicode(); c >= u'a' && c <= u'z')
            t[i] = QChar(c - (u'a' - u'A'));
    return t;
}

// A text's hash for a table that keeps it beside its key: the standard library keeps it only
// for a hash that may throw, so a lookup compares texts of the same hash alone.
struct HashGuardado {
    size_t operator()(const QString &t) const { return qHash(t); }
};

// A JSON array of the codes, for one query on json_each.
QString lista_json(const QJsonArray &a) { return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact)); }

// The names of many codes of an open-company table in one query: code (upper-cased) to name.
QHash<QString, QString> nombres(const QString &tabla, const QString &clave, const QString &campo,
                                const QSet<QString> &codigos)
{
    QHash<QString, QString> r;
    if (codigos.isEmpty())
        return r;
    QJsonArray a;
    for (const QString &c : codigos)
        a.append(c);
    db::Query q(G.BaseDatos(),
                QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 IN (SELECT value FROM json_each(?))")
                    .arg(db::quoted(clave), db::quoted(campo), db::quoted(tabla)),
                {lista_json(a)});
    while (q.next())
        r.insert(formatea(q.value(0)).toUpper(), formatea(q.value(1)));
    return r;
}

} // namespace

std::vector<ColumnaAnalisis> columnas_analisis(bool ventas)
{
    std::vector<ColumnaAnalisis> c = {
        {QStringLiteral("Documento"), 1800, false}, {QStringLiteral("Numero"), 900, true},
        {QStringLiteral("Fecha"), 1200, false},     {ventas ? QStringLiteral("Cliente") : QStringLiteral("Proveedor"), 2000, false},
        {QStringLiteral("Maquina"), 1300, false},   {QStringLiteral("Artículo"), 2000, false},
        {QStringLiteral("Cant."), 800, true},       {QStringLiteral("Precio"), 1000, true},
        {QStringLiteral("Importe"), 1000, true},
    };
    if (ventas) {
        c.push_back({QStringLiteral("Pr. Coste"), 1200, true});
        c.push_back({QStringLiteral("Im. Coste"), 1200, true});
        c.push_back({QStringLiteral("Beneficio"), 1200, true});
    }
    return c;
}

float FilaAnalisis::coste() const { return mostrado(double(cantidad * pr_coste), moneda); }
float FilaAnalisis::beneficio() const { return mostrado(double(importe - coste()), moneda); }

QString ResultadoAnalisis::texto(const FilaAnalisis &f, int columna) const
{
    const auto numero = [](double v, int tipo) { return formatea(QVariant(v), tipo); };
    if (f.subtotal) {
        const SumasArticulo &t = sumas.at(size_t(f.articulo));
        switch (columna) {
        case 0: return QStringLiteral("Subtotal Artículo:");
        case 5: return articulos.value(f.articulo);
        case 6: return numero(t.cantidad, 3);
        case 8: return numero(t.importe, f.moneda);
        case 10: return ventas ? numero(t.coste, f.moneda) : QString();
        case 11: return ventas ? numero(t.beneficio, f.moneda) : QString();
        default: return QString();
        }
    }
    if (con_empresa && columna == columnas - 1)
        return empresas.value(f.empresa);
    switch (columna) {
    case 0: return clases.value(f.clase);
    case 1: return formatea(QVariant(f.numero));
    case 2: return formatea(QVariant(f.fecha()));
    case 3: {
        if (!f.con_parte)
            return QString();
        const auto it = partes.constFind(f.parte);
        return formatea(QVariant(f.parte)) + QStringLiteral(" - ") + (it == partes.constEnd() ? MarcaNoExiste : *it);
    }
    case 4: return maquinas.value(f.maquina);
    case 5: return articulos.value(f.articulo);
    case 6: return numero(f.cantidad, 3);
    case 7: return numero(f.precio, f.moneda);
    case 8: return numero(f.importe, f.moneda);
    case 9: return ventas ? numero(f.pr_coste, f.moneda) : QString();
    case 10: return ventas ? numero(f.coste(), f.moneda) : QString();
    case 11: return ventas ? numero(f.beneficio(), f.moneda) : QString();
    default: return QString();
    }
}

QStringList ResultadoAnalisis::celdas(const FilaAnalisis &f) const
{
    QStringList r;
    r.reserve(columnas);
    for (int c = 0; c < columnas; ++c)
        r << texto(f, c);
    return r;
}

OrdenGrupos ordena_por_grupos(const std::vector<int> &grupo_de, int grupos)
{
    OrdenGrupos r;
    r.inicio.assign(size_t(grupos) + 1, 0);
    for (int g : grupo_de)
        ++r.inicio[size_t(g) + 1];
    for (size_t g = 1; g < r.inicio.size(); ++g)
        r.inicio[g] += r.inicio[g - 1];
    r.orden.resize(grupo_de.size());
    std::vector<int> siguiente(r.inicio.begin(), r.inicio.end() - 1);
    for (size_t i = 0; i < grupo_de.size(); ++i)
        r.orden[size_t(siguiente[size_t(grupo_de[i])]++)] = int(i);
    return r;
}

namespace {

// What every pass adds to: the codes and articles named once the passes are over, the machines' places.
struct Recogidos {
    QSet<qint64> codigos_partes;
    std::vector<int> sin_nombre;   // the articles listed from other companies' files
    std::unordered_map<QString, int, HashGuardado> maquinas{{QString(), 0}};   // text to its place
};

// A pass over a company's file: its articles, in the order the table yields them, and their lines.
struct Pasada {
    QString filtro_articulos;
    QVariantList parametros_articulos;
    // The open company's own articles come with their names; another company's are named
    // from the open company's table once the passes are over.
    bool propia = false;
    QStringList articulos, descripciones;
    // Reference, its ASCII letters upper-cased, to its place; a table that keeps each key's
    // hash compares one text per line looked up.
    std::unordered_map<QString, int, HashGuardado> indice;
    std::vector<FilaAnalisis> lineas;
    std::vector<int> leidas;   // the lines by kind, then by number down
};

Pasada lee_articulos(const SeleccionAnalisis &s, const calculos::Origen &o)
{
    Pasada p;
    if (s.articulo) {
        p.filtro_articulos = s.familia ? QStringLiteral(" WHERE \"Familia\" BETWEEN ? AND ?")
                                       : QStringLiteral(" WHERE \"Referencia\" BETWEEN ? AND ?");
        if (s.familia) {
            const auto [a, b] = numeros(*s.articulo);
            p.parametros_articulos << a << b;
        } else {
            p.parametros_articulos << s.articulo->first << s.articulo->second;
        }
    }
    p.propia = o.esquema.isEmpty();
    db::Query q(o.bd, (p.propia ? QStringLiteral("SELECT \"Referencia\", \"Descripcion\" FROM ")
                                : QStringLiteral("SELECT \"Referencia\" FROM ")) +
                          o.tabla(QStringLiteral("Articulos")) + p.filtro_articulos,
                p.parametros_articulos);
    while (q.next()) {
        const QString referencia = q.value(0).toString();
        p.indice.emplace(mayusculas_ascii(referencia), int(p.articulos.size()));
        p.articulos << referencia;
        if (p.propia)
            p.descripciones << formatea(q.value(1));
    }
    return p;
}

// The query of a document kind's lines within the selection's ranges; its values into parametros.
QString consulta_lineas(const SeleccionAnalisis &s, const calculos::Origen &o, const Clase &c, const Pasada &p,
                        QVariantList &parametros)
{
    const QString campo_parte = c.ticket || s.ventas ? QStringLiteral("Cliente") : QStringLiteral("Proveedor");
    QString sql = QStringLiteral("SELECT M.\"Articulo\", M.\"Numero\", M.\"Cantidad\", M.\"Coste\", ");
    if (c.ticket)
        sql += QStringLiteral("(M.\"Precio\" / (1+(M.\"IVA\"/100.0))) AS PrecioBase, "
                              "(M.\"Cantidad\"*M.\"Precio\"*(1-(M.\"Descuento\"/100.0))) / (1+(M.\"IVA\"/100.0)) AS Importe, ");
    else
        sql += QStringLiteral("M.\"Precio\", (M.\"Cantidad\"*M.\"Precio\"*(1-(M.\"Descuento\"/100.0))) AS Importe, ");
    const QString maquina = s.ventas ? QStringLiteral("C.\"Maquina\"") : QStringLiteral("M.\"Maquina\"");
    sql += QStringLiteral("C.\"Fecha\", C.\"%1\", C.\"Moneda\", %2 FROM %3 AS M LEFT JOIN %4 AS C ON M.\"Numero\" = C.\"Numero\" ")
               .arg(campo_parte, maquina, o.tabla(c.lineas), o.tabla(c.cabecera));
    // Every article: every line is read in the table's order and looked up among the
    // articles; a range: the range's articles lead to their lines by the article index.
    QStringList condiciones;
    if (s.articulo)
        condiciones << QStringLiteral("M.\"Articulo\" IN (SELECT \"Referencia\" FROM ") +
                           o.tabla(QStringLiteral("Articulos")) + p.filtro_articulos + QLatin1Char(')');
    parametros = p.parametros_articulos;
    if (s.parte) {
        condiciones << QStringLiteral("C.\"%1\" BETWEEN ? AND ?").arg(campo_parte);
        const auto [a, b] = numeros(*s.parte);
        parametros << a << b;
    }
    if (s.maquina) {
        condiciones << maquina + QStringLiteral(" BETWEEN ? AND ?");
        parametros << s.maquina->first << s.maquina->second;
    }
    if (s.fecha) {
        condiciones << QStringLiteral("C.\"Fecha\" BETWEEN ? AND ?");
        const auto [a, b] = fechas(*s.fecha);
        parametros << a << b;
    }
    if (!condiciones.isEmpty())
        sql += QStringLiteral("WHERE ") + condiciones.join(QStringLiteral(" AND "));
    return sql;
}

// A kind's lines, each keeping its article's place; the documents of the kind from the highest
// number down.
void lee_lineas(db::Query &q, bool ventas, qint8 clase, int empresa, Pasada &p, Recogidos &rec, ResultadoAnalisis &r)
{
    qint64 ultima_parte = 0;
    bool hay_ultima = false;
    const size_t primera = p.lineas.size();
    while (q.next()) {
        // A line of no article of the pass (a delivery note's line in its invoice) is left out.
        const auto a = p.indice.find(mayusculas_ascii(q.value(0).toString()));
        if (a == p.indice.end())
            continue;
        FilaAnalisis f;
        f.clase = clase;
        f.empresa = empresa;
        const QVariant moneda = q.value(8);
        f.moneda = qint8(moneda.isNull() ? 0 : moneda.toInt());
        f.numero = q.value(1).toInt();
        if (const QDate fecha = q.value(6).toDate(); fecha.isValid())
            f.dia = qint32(fecha.toJulianDay());
        const QVariant codigo = q.value(7);
        if (!codigo.isNull()) {
            f.con_parte = true;
            f.parte = codigo.toLongLong();
            if (!hay_ultima || f.parte != ultima_parte) {   // a code often repeats
                rec.codigos_partes.insert(f.parte);
                ultima_parte = f.parte;
                hay_ultima = true;
            }
        }
        const QString maquina_linea = formatea(q.value(9));
        const auto [m, nueva] = rec.maquinas.try_emplace(maquina_linea, int(r.maquinas.size()));
        if (nueva)
            r.maquinas << maquina_linea;
        f.maquina = m->second;
        f.cantidad = mostrado(q.value(2).toDouble(), 3);
        f.precio = q.value(4).toDouble();
        f.importe = mostrado(q.value(5).toDouble(), f.moneda);
        if (ventas)   // the line cost and profit follow from it
            f.pr_coste = mostrado(q.value(3).toDouble(), f.moneda);
        f.articulo = a->second;
        p.lineas.push_back(std::move(f));
        p.leidas.push_back(int(p.leidas.size()));
    }
    std::stable_sort(p.leidas.begin() + qsizetype(primera), p.leidas.end(),
                     [&](int x, int y) { return p.lineas[size_t(x)].numero > p.lineas[size_t(y)].numero; });
}

// The pass's lines by article, stable: within an article by document kind, then as they came;
// each article listed closes with its subtotal in the main currency.
void pon_por_articulo(ResultadoAnalisis &r, const SeleccionAnalisis &s, Pasada &p, Recogidos &rec, int principal)
{
    std::vector<int> de_articulo(p.leidas.size());
    for (size_t i = 0; i < p.leidas.size(); ++i)
        de_articulo[i] = p.lineas[size_t(p.leidas[i])].articulo;
    const OrdenGrupos por_articulo = ordena_por_grupos(de_articulo, int(p.articulos.size()));
    const std::vector<int> &inicio = por_articulo.inicio, &orden = por_articulo.orden;
    if (!s.solo_subtotales)
        r.filas.reserve(r.filas.size() + p.lineas.size() + size_t(p.articulos.size()));
    for (int a = 0; a < int(p.articulos.size()); ++a) {
        const int desde = inicio[size_t(a)], hasta = inicio[size_t(a) + 1];
        if (desde == hasta)
            continue;
        const int articulo = int(r.articulos.size());
        if (p.propia) {
            r.articulos << p.articulos.at(a) + QStringLiteral(" - ") + p.descripciones.at(a);
        } else {
            r.articulos << p.articulos.at(a);
            rec.sin_nombre.push_back(articulo);
        }
        double cantidad = 0, importe = 0, coste = 0, beneficio = 0;
        for (int i = desde; i < hasta; ++i) {
            FilaAnalisis &l = p.lineas[size_t(p.leidas[size_t(orden[size_t(i)])])];
            l.articulo = articulo;
            // Sums in the main currency: a line of another currency is converted first.
            cantidad += double(l.cantidad);
            importe += a_moneda_principal(double(l.importe), l.moneda);
            coste += s.ventas ? a_moneda_principal(double(l.coste()), l.moneda) : 0;
            beneficio += s.ventas ? a_moneda_principal(double(l.beneficio()), l.moneda) : 0;
            if (!s.solo_subtotales)
                r.filas.push_back(std::move(l));
        }
        r.cantidad += cantidad;
        r.importe += importe;
        r.coste += coste;
        r.beneficio += beneficio;
        if (cantidad == 0 && importe == 0)
            continue;
        r.sumas.resize(size_t(articulo) + 1);
        r.sumas.back() = {cantidad, importe, coste, beneficio};
        r.filas.push_back({.subtotal = true, .moneda = qint8(principal), .articulo = articulo});
        ++r.subtotales;
    }
}

// The names of the other companies' articles and of the parties listed, one query each.
void pon_nombres(ResultadoAnalisis &r, bool ventas, const Recogidos &rec)
{
    QSet<QString> referencias;
    for (int a : rec.sin_nombre)
        referencias.insert(r.articulos.at(a));
    const auto descripciones = nombres(QStringLiteral("Articulos"), QStringLiteral("Referencia"),
                                       QStringLiteral("Descripcion"), referencias);
    for (int a : rec.sin_nombre) {
        const auto it = descripciones.constFind(r.articulos.at(a).toUpper());
        r.articulos[a] += QStringLiteral(" - ") + (it == descripciones.constEnd() ? MarcaNoExiste : *it);
    }
    if (rec.codigos_partes.isEmpty())
        return;
    QJsonArray codigos;
    for (qint64 c : std::as_const(rec.codigos_partes))
        codigos.append(QJsonValue(c));
    db::Query q(G.BaseDatos(),
                QStringLiteral("SELECT \"Codigo\", \"Razon Social\" FROM %1 WHERE \"Codigo\" IN (SELECT value FROM json_each(?))")
                    .arg(db::quoted(ventas ? QStringLiteral("Clientes") : QStringLiteral("Proveedores"))),
                {lista_json(codigos)});
    while (q.next())
        r.partes.insert(q.value(0).toLongLong(), formatea(q.value(1)));
}

} // namespace

ResultadoAnalisis selecciona_ventas(const SeleccionAnalisis &s)
{
    ResultadoAnalisis r;
    r.ventas = s.ventas;
    r.con_empresa = s.clausulas.size() > 1 || !s.clausulas.value(0).isEmpty();
    r.columnas = int(columnas_analisis(s.ventas).size()) + (r.con_empresa ? 1 : 0);
    const int principal = G.MonedaPrincipal;
    const std::vector<Clase> kinds = clases(s.ventas);
    for (const Clase &c : kinds)
        r.clases << c.documento;
    // Names come from the open company's tables, looked up once the passes are over.
    Recogidos rec;
    for (const QString &clausula : s.clausulas) {
        const calculos::Origen o = calculos::origen_empresa(clausula);
        const int empresa = r.con_empresa ? int(r.empresas.size()) : -1;
        if (r.con_empresa) {
            r.empresas << shell::dato_empresa_fichero(clausula, 1, 0);
            const QString fichero = clausula.trimmed().section(QLatin1Char(' '), -1);
            r.ficheros << (clausula.trimmed().isEmpty() ? G.FicheroEmpresa : fichero);
        }
        Pasada p = lee_articulos(s, o);
        if (p.articulos.isEmpty())
            continue;
        // One query per document kind for every article of the range; each line keeps its
        // article's place, so the lines are put in article order afterwards in one pass.
        for (size_t k = 0; k < kinds.size(); ++k) {
            QVariantList parametros;
            const QString sql = consulta_lineas(s, o, kinds[k], p, parametros);
            db::Query q(o.bd, sql, parametros);
            lee_lineas(q, s.ventas, qint8(k), empresa, p, rec, r);
        }
        pon_por_articulo(r, s, p, rec, principal);
    }
    r.sumas.shrink_to_fit();
    pon_nombres(r, s.ventas, rec);
    return r;
}

} // namespace informes
