/*
 * Turns a table name, a list of keys and column names into texts, one per key. The keys are first
 * reduced to a Claves, which binds them all as one JSON array, and columna sends each column to
 * the code of documents, articles or other masters. That code may call columna again for columns
 * built from others, so a column must not depend on itself. Rows return through por_clave, which
 * finds the positions they belong to, and at the end repeated keys get their value back in the
 * caller's order.
 */
#include "calculations/campos_calculados.h"

#include "calculations/campos_internos.h"
#include "calculations/otra_empresa.h"
#include "calculations/totales_lote.h"
#include "calculations/valores.h"
#include "platform/db/amount_value.h"
#include "platform/db/database.h"
#include "schema/tipos_documento.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <QHash>
#include <QSet>
#include <QJsonArray>
#include <QJsonDocument>

#include <charconv>
#include <cmath>
#include <string>

using namespace servicios;

namespace calculos {



namespace {

// Each name here must begin with "Cabecera ", because campos_documento cuts off the first nine
// characters to get the document type.
const QStringList TablasDocumento = {
    schema::cabecera_de(schema::Tipo::Presupuestos), schema::cabecera_de(schema::Tipo::ProForma),
    schema::cabecera_de(schema::Tipo::PedidosClientes),   schema::cabecera_de(schema::Tipo::AlbaranesVenta),
    schema::cabecera_de(schema::Tipo::Partes),  schema::cabecera_de(schema::Tipo::Tickets),
    schema::cabecera_de(schema::Tipo::FacturasVenta),     schema::cabecera_de(schema::Tipo::NotasVenta),
    schema::cabecera_de(schema::Tipo::FacturasCompra),    schema::cabecera_de(schema::Tipo::NotasCompra),
};

// Of these, "Articulos" has its own branch in columna and text keys; the others are keyed by
// number and go to campos_maestros. A table in neither list gets empty texts without a query.
const QStringList TablasMaestras = {
    QStringLiteral("Articulos"), QStringLiteral("Clientes"), QStringLiteral("Proveedores"),
    QStringLiteral("Representantes"), QStringLiteral("Familias"), QStringLiteral("Zonas"),
    QStringLiteral("Empleados"), QStringLiteral("Cajas"),
};

bool tabla_con_campos(const QString &tabla)
{
    return TablasDocumento.contains(tabla) || TablasMaestras.contains(tabla);
}

[[noreturn]] void clave_no_numerica()
{
    throw db::Error(db::ErrTypeMismatch, QStringLiteral("No coinciden los tipos de datos en la expresión de criterios."));
}

// Accepts whole numbers in whatever form they come: 12, 12.0, " 12 " and "1e3" (1000) pass, while
// 12.5, a null or "abc" throw. Equal numbers of different types thus become the same key.
qint64 numero_de_clave(const QVariant &dado)
{
    const QVariant v = db::plain(dado);
    if (!v.isValid() || v.isNull())
        clave_no_numerica();
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? -1 : 0;
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return v.toLongLong();
    case QMetaType::Float:
    case QMetaType::Double: {
        const double d = v.toDouble();
        // The finite test matters because truncating infinity gives infinity again, which would
        // pass the comparison and reach a conversion with no defined result.
        if (std::isfinite(d) && std::trunc(d) == d)
            return qint64(d);
        clave_no_numerica();
    }
    default: {
        const QString t = v.toString().trimmed();
        bool ok = false;
        // The integer reading comes first because a double holds whole numbers exactly only up to
        // 2^53; longer keys would lose their last digits.
        const qint64 n = t.toLongLong(&ok);
        if (ok)
            return n;
        const double d = t.toDouble(&ok);
        if (ok && std::isfinite(d) && std::trunc(d) == d)
            return qint64(d);
        clave_no_numerica();
    }
    }
}

} // namespace

namespace {

// The database compares texts folding the letters A to Z alone.
QString forma_comparacion(const QString &t)
{
    // QString::toLower would also join "Ñ" and "ñ", which the database keeps apart, and a row
    // would reach keys it did not match. Adding 32 takes 'A' (65) to 'a' (97).
    QString r = t;
    for (QChar &c : r)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return r;
}

} // namespace

// A text can match several keys, since "ab1" and "AB1" are kept as two keys with one comparison
// form. A number matches one at most, and a null matches none.
QList<int> Claves::de(const QVariant &valor) const
{
    if (valor.isNull())
        return {};
    if (texto)
        return posiciones.value(forma_comparacion(valor.toString()));
    const auto it = numeros.constFind(entero_de(valor));
    if (it == numeros.constEnd())
        return {};
    return {*it};
}

Claves claves_numericas(const QVariantList &claves)
{
    Claves k;
    k.numeros.reserve(claves.size());
    std::string json = "[";
    char cifras[24];
    for (const QVariant &v : claves) {
        const qint64 n = numero_de_clave(v);
        if (k.numeros.contains(n))
            continue;
        // The position is the size before the value is appended, so this must stay ahead of the
        // append to valores. Keys 7, "7" and 3 give positions 7 to 0 and 3 to 1, and the array
        // [7,3].
        k.numeros.insert(n, k.size());
        if (k.size())
            json += ',';
        // The longest qint64 takes 20 characters with its sign, so the buffer is large enough.
        // to_chars writes no closing null, hence the append up to the pointer it returns.
        json.append(cifras, std::to_chars(cifras, cifras + sizeof cifras, n).ptr);
        k.valores << n;
    }
    json += ']';
    k.json = QString::fromLatin1(json);
    return k;
}

Claves claves_texto(const QVariantList &claves)
{
    Claves k;
    k.texto = true;
    QSet<QString> vistos;
    QJsonArray a;
    for (const QVariant &v : claves) {
        const QString t = texto_de(v);
        // Only identical texts are dropped here. Spellings that differ in letter case each keep a
        // place, and both receive the rows of the same article.
        if (vistos.contains(t))
            continue;
        vistos.insert(t);
        k.posiciones[forma_comparacion(t)].append(k.size());
        a.append(t);
        k.valores << t;
    }
    k.json = QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
    return k;
}

QString en_claves(const QString &clave)
{
    // All the keys travel in one parameter, so the statement does not grow with them or meet the
    // limit on bound parameters.
    return clave + QStringLiteral(" IN (SELECT value FROM json_each(?))");
}

Filas filas_de(const QString &tabla, const QString &campo, bool solo_pagados)
{
    Filas f;
    f.clave = QStringLiteral("M.") + db::quoted(campo);
    // The row is always called M, which the callers rely on when they write their columns and add
    // a GROUP BY or ORDER BY after this text.
    f.desde = QStringLiteral("FROM %1 AS M WHERE %2").arg(db::quoted(tabla), en_claves(f.clave));
    if (solo_pagados)
        f.desde += QStringLiteral(" AND M.\"Estado\" = 'Pagado'");
    return f;
}

QStringList columna(const QString &tabla, const Claves &k, const QString &c)
{
    Valores v;
    // With no keys nothing is queried. Otherwise callers index the result by key position, so an
    // unknown column still gives one empty text per key.
    if (k.size() == 0)
        return {};
    if (TablasDocumento.contains(tabla))
        v = campos_documento(tabla, k, c);
    else if (tabla == QLatin1String("Articulos"))
        v = campos_articulos(k, c);
    else
        v = campos_maestros(tabla, k, c);
    if (!v)
        return QStringList(qsizetype(k.size()), QString());
    return *v;
}

void por_clave(const Claves &k, const QString &sql, const std::function<void(int, const db::Query &)> &f)
{
    db::Query q(db::shared(), sql, {k.json});
    // A key without rows never reaches f, so callers set their starting values beforehand.
    while (q.next())
        for (int p : k.de(q.value(0)))
            f(p, q);
}

std::unordered_map<qint32, TotalesDocumento> totales_de(const schema::TipoDocumento &tipo, const QString &subconsulta,
                                                         const QVariantList &parametros)
{
    // Each document's total traps its own failures: one that cannot be worked out counts as 0.
    try {
        return totales_por_consulta(origen_empresa(QString()), tipo, subconsulta, parametros);
    } catch (const std::exception &) {
        return {};
    }
}

QStringList suma_importes(const Claves &k, const Filas &f)
{
    std::vector<double> suma(size_t(k.size()), 0.0);
    por_clave(k, QStringLiteral("SELECT %1, M.\"Importe\", M.\"Moneda\" %2").arg(f.clave, f.desde),
              [&](int p, const db::Query &q) {
                  // Each row is converted by its own currency before it is added, as rows of one
                  // key may differ in currency. A key without rows shows a zero amount, not an
                  // empty text.
                  suma[size_t(p)] += importe_registro(doble_de(q.value(1)), int(entero_de(q.value(2))));
              });
    QStringList r;
    for (double v : suma)
        r << importe(v);
    return r;
}

QStringList combina(const QString &tabla, const Claves &k, const std::vector<std::pair<int, QString>> &partes)
{
    std::vector<double> v(size_t(k.size()), 0.0);
    for (const auto &[signo, nombre] : partes) {
        // Adds the columns as they are shown, already rounded, so the result agrees with the
        // figures beside it.
        const QStringList t = columna(tabla, k, nombre);
        for (int i = 0; i < k.size(); ++i)
            v[size_t(i)] += signo * a_doble(t.at(i));
    }
    QStringList r;
    for (double x : v)
        r << importe(x);
    return r;
}



std::vector<QStringList> calcula_campos_lote(const QString &nombre_tabla, const QVariantList &claves,
                                             const QStringList &nombres_columnas)
{
    std::vector<QStringList> r;
    // One empty list per column, not an empty result, because calcula_campo_lote takes the front.
    if (claves.isEmpty()) {
        r.resize(size_t(nombres_columnas.size()));
        return r;
    }
    // Decided before the keys are read, so an unknown table gives empty texts even with keys that
    // are not numbers.
    if (!tabla_con_campos(nombre_tabla)) {
        r.assign(size_t(nombres_columnas.size()), QStringList(claves.size(), QString()));
        return r;
    }
    const bool texto = nombre_tabla == QLatin1String("Articulos");
    const Claves k = texto ? claves_texto(claves) : claves_numericas(claves);
    // Each key's place among the distinct keys; none needed when every key comes once, in order.
    std::vector<int> posicion;
    // Fewer distinct keys than given ones means repeats. Keys 7, 3, 7 give the distinct 7, 3 and
    // the places 0, 1, 0, from which each column is spread out again. Texts are looked up by exact
    // spelling, the same rule claves_texto uses to drop repeats.
    if (k.size() != claves.size()) {
        QHash<QString, int> indice;
        if (texto)
            for (int i = 0; i < k.size(); ++i)
                indice.insert(k.valores.at(i).toString(), i);
        posicion.reserve(size_t(claves.size()));
        for (const QVariant &v : claves)
            posicion.push_back(texto ? indice.value(texto_de(v)) : k.numeros.value(numero_de_clave(v)));
    }
    for (const QString &c : nombres_columnas) {
        QStringList valores = columna(nombre_tabla, k, c);
        if (posicion.empty()) {
            r.push_back(std::move(valores));
            continue;
        }
        QStringList x;
        x.reserve(claves.size());
        for (int p : posicion)
            x << valores.at(p);
        r.push_back(std::move(x));
    }
    return r;
}

QStringList calcula_campo_lote(const QString &nombre_tabla, const QVariantList &claves, const QString &nombre_columna)
{
    return calcula_campos_lote(nombre_tabla, claves, {nombre_columna}).front();
}

QString calcula_campo(const QString &nombre_tabla, const QVariant &valor_clave, const QString &nombre_columna)
{
    return calcula_campo_lote(nombre_tabla, {valor_clave}, nombre_columna).value(0);
}

} // namespace calculos
