// The sales and purchase analysis query.
#include "reports/analisis.h"

#include "documents/otra_empresa.h"
#include "documents/valores.h"
#include "platform/db/database.h"
#include "services/busquedas.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "shell/empresas.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

using namespace servicios;

namespace informes {

namespace {

struct Clase {
    QString documento, lineas, cabecera;
    bool ticket;
};

std::vector<Clase> clases(bool ventas)
{
    const QString lado = ventas ? QStringLiteral("Venta") : QStringLiteral("Compra");
    std::vector<Clase> r;
    if (ventas)
        r.push_back({QStringLiteral("Tickets de Venta"), QStringLiteral("Lineas Tickets de Venta"),
                     QStringLiteral("Cabecera Tickets de Venta"), true});
    QStringList nombres{QStringLiteral("Albaranes de "), QStringLiteral("Facturas de ")};
    if (G.SerieBActiva)
        nombres << QStringLiteral("Notas de ");
    for (const QString &n : nombres)
        r.push_back({n + lado, QStringLiteral("Lineas ") + n + lado, QStringLiteral("Cabecera ") + n + lado, false});
    return r;
}

std::pair<QVariant, QVariant> numeros(const std::pair<QString, QString> &r)
{
    const auto a = numero_de(r.first.trimmed()), b = numero_de(r.second.trimmed());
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

// formatea of the amounts and dates of a run, each distinct value written once: a year of lines
// repeats its prices, quantities and days.
class Textos {
public:
    const QString &numero(double v, int tipo)
    {
        const auto k = std::make_pair(v, tipo);
        auto it = m_numeros.find(k);
        if (it == m_numeros.end()) {
            if (m_numeros.size() > 500000)
                m_numeros.clear();
            it = m_numeros.insert(k, formatea(QVariant(v), tipo));
        }
        return *it;
    }
    QString fecha(const QVariant &v)
    {
        const QDate d = v.toDate();
        if (v.isNull() || !d.isValid())
            return formatea(v);
        auto it = m_fechas.find(d.toJulianDay());
        if (it == m_fechas.end())
            it = m_fechas.insert(d.toJulianDay(), formatea(QVariant(d)));
        return *it;
    }

private:
    QHash<std::pair<double, int>, QString> m_numeros;
    QHash<qint64, QString> m_fechas;
};

// The names of many codes of an open-company table in one query: code (upper-cased) to name.
QHash<QString, QString> nombres(const QString &tabla, const QString &clave, const QString &campo,
                                const QSet<QString> &codigos, bool numerico)
{
    QHash<QString, QString> r;
    if (codigos.isEmpty())
        return r;
    QJsonArray a;
    for (const QString &c : codigos)
        numerico ? a.append(QJsonValue(c.toLongLong())) : a.append(c);
    db::Query q(G.BaseDatos(),
                QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 IN (SELECT value FROM json_each(?))")
                    .arg(db::quoted(clave), db::quoted(campo), db::quoted(tabla)),
                {QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact))});
    while (q.next())
        r.insert(formatea(q.value(0)).toUpper(), formatea(q.value(1)));
    return r;
}

// The text busca_campo gives with the code and the missing mark.
QString con_codigo(const QString &codigo, const QHash<QString, QString> &nombres)
{
    const auto it = nombres.constFind(codigo.toUpper());
    return codigo + QStringLiteral(" - ") + (it == nombres.constEnd() ? MarcaNoExiste : *it);
}

struct Linea {
    QString documento;
    QString parte;       // the party's code, "" without a header
    bool cliente;        // the party is a customer
    QStringList celdas;
    double cantidad, importe, coste, beneficio;   // as shown, in the main currency
};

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

ResultadoAnalisis selecciona_ventas(const SeleccionAnalisis &s)
{
    ResultadoAnalisis r;
    r.con_empresa = s.clausulas.size() > 1 || !s.clausulas.value(0).isEmpty();
    const int columnas = int(columnas_analisis(s.ventas).size()) + (r.con_empresa ? 1 : 0);
    const QString parte = s.ventas ? QStringLiteral("Cliente") : QStringLiteral("Proveedor");
    const int principal = G.MonedaPrincipal;
    // Names come from the open company's tables, looked up in one query per table and pass.
    QSet<QString> codigos_clientes, codigos_proveedores;
    Textos textos;

    for (const QString &clausula : s.clausulas) {
        const documentos::Origen o = documentos::origen_empresa(clausula);
        const QString empresa = r.con_empresa ? shell::dato_empresa_fichero(clausula, 1, 0) : QString();

        // The articles of the pass, in the order the table yields them.
        QString filtro_articulos;
        QVariantList parametros_articulos;
        if (s.articulo) {
            filtro_articulos = s.familia ? QStringLiteral(" WHERE \"Familia\" BETWEEN ? AND ?")
                                         : QStringLiteral(" WHERE \"Referencia\" BETWEEN ? AND ?");
            if (s.familia) {
                const auto [a, b] = numeros(*s.articulo);
                parametros_articulos << a << b;
            } else {
                parametros_articulos << s.articulo->first << s.articulo->second;
            }
        }
        QStringList articulos;
        {
            db::Query q(o.bd, QStringLiteral("SELECT \"Referencia\" FROM ") + o.tabla(QStringLiteral("Articulos")) +
                                  filtro_articulos,
                        parametros_articulos);
            while (q.next())
                articulos << q.value(0).toString();
        }
        if (articulos.isEmpty())
            continue;

        // One query per document kind for every article of the range, its lines by article.
        QHash<QString, std::vector<std::vector<Linea>>> por_articulo;
        const std::vector<Clase> kinds = clases(s.ventas);
        for (size_t k = 0; k < kinds.size(); ++k) {
            const Clase &c = kinds[k];
            const QString campo_parte = c.ticket ? QStringLiteral("Cliente") : parte;
            QString sql = QStringLiteral("SELECT M.\"Articulo\", M.\"Numero\", M.\"Cantidad\", M.\"Coste\", ");
            if (c.ticket)
                sql += QStringLiteral("(M.\"Precio\" / (1+(M.\"IVA\"/100.0))) AS PrecioBase, "
                                      "(M.\"Cantidad\"*M.\"Precio\"*(1-(M.\"Descuento\"/100.0))) / (1+(M.\"IVA\"/100.0)) AS Importe, ");
            else
                sql += QStringLiteral("M.\"Precio\", (M.\"Cantidad\"*M.\"Precio\"*(1-(M.\"Descuento\"/100.0))) AS Importe, ");
            const QString maquina = s.ventas ? QStringLiteral("C.\"Maquina\"") : QStringLiteral("M.\"Maquina\"");
            sql += QStringLiteral("C.\"Fecha\", C.\"%1\", C.\"Moneda\", %2 FROM %3 AS M LEFT JOIN %4 AS C ON M.\"Numero\" = C.\"Numero\" ")
                       .arg(campo_parte, maquina, o.tabla(c.lineas), o.tabla(c.cabecera));
            // Every article: the lines are read in the table's order, each looked up among the
            // articles; a range: the range's articles lead to their lines by the article index.
            sql += (s.articulo ? QStringLiteral("WHERE M.\"Articulo\" IN (SELECT \"Referencia\" FROM ")
                               : QStringLiteral("WHERE +M.\"Articulo\" IN (SELECT \"Referencia\" FROM ")) +
                   o.tabla(QStringLiteral("Articulos")) + filtro_articulos + QLatin1Char(')');
            QVariantList p = parametros_articulos;
            if (s.parte) {
                sql += QStringLiteral(" AND C.\"%1\" BETWEEN ? AND ?").arg(campo_parte);
                const auto [a, b] = numeros(*s.parte);
                p << a << b;
            }
            if (s.maquina) {
                sql += QStringLiteral(" AND ") + maquina + QStringLiteral(" BETWEEN ? AND ?");
                p << s.maquina->first << s.maquina->second;
            }
            if (s.fecha) {
                sql += QStringLiteral(" AND C.\"Fecha\" BETWEEN ? AND ?");
                const auto [a, b] = fechas(*s.fecha);
                p << a << b;
            }
            // The lines go to their article as they come, so each article's come by number, down.
            sql += QStringLiteral(" ORDER BY M.\"Numero\" DESC");
            db::Query q(o.bd, sql, p);
            std::vector<std::vector<Linea>> *cubos = nullptr;
            QString ultimo_articulo, ultimo_codigo;
            while (q.next()) {
                const QVariant moneda = q.value(8);
                const int tipo = moneda.isNull() ? 0 : moneda.toInt();
                const float cantidad = mostrado(q.value(2).toDouble(), 3);
                const float importe = mostrado(q.value(5).toDouble(), tipo);
                const float pr_coste = mostrado(q.value(3).toDouble(), tipo);
                const float coste = mostrado(double(cantidad * pr_coste), tipo);
                const float beneficio = mostrado(double(importe - coste), tipo);
                const QString codigo = q.value(7).isNull() ? QString() : formatea(q.value(7));
                Linea l;
                l.documento = c.documento;
                l.parte = codigo;
                l.cliente = c.ticket || s.ventas;
                if (codigo != ultimo_codigo) {   // lines come by article: a code often repeats
                    (l.cliente ? codigos_clientes : codigos_proveedores).insert(codigo);
                    ultimo_codigo = codigo;
                }
                l.celdas = QStringList{c.documento, formatea(q.value(1)), textos.fecha(q.value(6)), QString(), formatea(q.value(9)),
                                       QString(), textos.numero(double(cantidad), 3),
                                       textos.numero(q.value(4).toDouble(), tipo), textos.numero(double(importe), tipo)};
                if (s.ventas)
                    l.celdas << textos.numero(double(pr_coste), tipo) << textos.numero(double(coste), tipo)
                             << textos.numero(double(beneficio), tipo);
                if (r.con_empresa)
                    l.celdas << empresa;
                // Sums in the main currency: a line of another currency is converted first.
                l.cantidad = double(cantidad);
                l.importe = documentos::a_moneda_principal(double(importe), tipo);
                l.coste = s.ventas ? documentos::a_moneda_principal(double(coste), tipo) : 0;
                l.beneficio = s.ventas ? documentos::a_moneda_principal(double(beneficio), tipo) : 0;
                const QString articulo = q.value(0).toString();
                if (!cubos || articulo.compare(ultimo_articulo, Qt::CaseInsensitive) != 0) {
                    cubos = &por_articulo[articulo.toUpper()];
                    if (cubos->empty())
                        cubos->resize(kinds.size());
                    ultimo_articulo = articulo;
                }
                (*cubos)[k].push_back(std::move(l));
            }
        }

        QSet<QString> con_lineas;
        for (const QString &a : articulos)
            if (por_articulo.contains(a.toUpper()))
                con_lineas.insert(a);
        codigos_clientes.remove(QString());
        codigos_proveedores.remove(QString());
        const auto descripciones = nombres(QStringLiteral("Articulos"), QStringLiteral("Referencia"),
                                           QStringLiteral("Descripcion"), con_lineas, false);
        const auto clientes = nombres(QStringLiteral("Clientes"), QStringLiteral("Codigo"), QStringLiteral("Razon Social"),
                                      codigos_clientes, true);
        const auto proveedores = nombres(QStringLiteral("Proveedores"), QStringLiteral("Codigo"),
                                         QStringLiteral("Razon Social"), codigos_proveedores, true);
        codigos_clientes.clear();
        codigos_proveedores.clear();
        for (const QString &a : articulos) {
            const auto it = por_articulo.find(a.toUpper());
            if (it == por_articulo.end())
                continue;
            const QString articulo = con_codigo(a, descripciones);
            double cantidad = 0, importe = 0, coste = 0, beneficio = 0;
            for (std::vector<Linea> &lineas : *it)
                for (Linea &l : lineas) {
                    if (!s.solo_subtotales) {
                        FilaAnalisis f{std::move(l.celdas), false};
                        if (!l.parte.isEmpty())
                            f.celdas[3] = con_codigo(l.parte, l.cliente ? clientes : proveedores);
                        f.celdas[5] = articulo;
                        r.filas.push_back(std::move(f));
                    }
                    cantidad += l.cantidad;
                    importe += l.importe;
                    coste += l.coste;
                    beneficio += l.beneficio;
                }
            r.cantidad += cantidad;
            r.importe += importe;
            r.coste += coste;
            r.beneficio += beneficio;
            if (cantidad == 0 && importe == 0)
                continue;
            FilaAnalisis f;
            f.subtotal = true;
            f.celdas = QStringList(columnas, QString());
            f.celdas[0] = QStringLiteral("Subtotal Artículo:");
            f.celdas[5] = articulo;
            f.celdas[6] = formatea(QVariant(cantidad), 3);
            f.celdas[8] = formatea(QVariant(importe), principal);
            if (s.ventas) {
                f.celdas[10] = formatea(QVariant(coste), principal);
                f.celdas[11] = formatea(QVariant(beneficio), principal);
            }
            r.filas.push_back(std::move(f));
            ++r.subtotales;
        }
    }
    return r;
}

} // namespace informes
