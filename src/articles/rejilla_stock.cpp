// Selections, pages and the write of the stock and price grid.
#include "articles/rejilla_stock.h"

#include "platform/db/cursor.h"
#include "platform/db/transaction.h"
#include "services/dinero.h"
#include "services/formatos.h"

using namespace servicios;

namespace articulos {

namespace {

// Turns a selection of articles into SQL, reads the matching rows a page at a time and writes back
// the edited cells. filtro_seleccion gives a condition on the alias a with its values, and
// lee_pagina_stock adds the page's start and limit to both. Placeholders are filled by position,
// so each piece of SQL and its value must be added in the same order. What the user types travels
// as a bound value; the field name goes into the SQL itself, quoted, once it is found among the
// table's fields.
QString comillas(const QString &campo)
{
    QString c = campo;
    c.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + c + QLatin1Char('"');
}

QVariant numero_rango(const QString &texto)
{
    const std::optional<double> n = numero_de(texto);
    if (!n)
        throw db::Error(db::ErrInvalidOperation, QStringLiteral("El valor \"%1\" no es un número válido.").arg(texto));
    return *n;
}

QVariant fecha_de(const QString &texto)
{
    if (!es_fecha(texto))
        throw db::Error(db::ErrInvalidOperation, QStringLiteral("Fecha incorrecta."));
    // ISO form, because the date() of the query does not read the day-first form.
    return fecha_sql(texto).toString(Qt::ISODate);
}

} // namespace

// Goes character by character, so a backslash added here is not escaped again: "a*5%" becomes
// "a%5\%".
QString patron_like(const QString &texto)
{
    QString r;
    for (const QChar ch : texto) {
        if (ch == QLatin1Char('*'))
            r += QLatin1Char('%');
        else if (ch == QLatin1Char('?'))
            r += QLatin1Char('_');
        else if (ch == QLatin1Char('%') || ch == QLatin1Char('_') || ch == QLatin1Char('\\'))
            r += QLatin1Char('\\') + ch;
        else
            r += ch;
    }
    return r;
}

FiltroStock filtro_seleccion(db::Database &bd, const SeleccionStock &s)
{
    FiltroStock f;
    // Returns before the field is looked up, so campo may be empty when all articles are listed.
    if (s.modo == ModoSeleccion::Todos)
        return f;
    std::optional<db::FieldDef> campo;
    for (const db::FieldDef &d : bd.fields(QStringLiteral("Articulos")))
        if (d.name == s.campo)
            campo = d;
    if (!campo)
        throw db::Error(db::ErrInvalidOperation, QStringLiteral("El campo \"%1\" no existe.").arg(s.campo));
    const QString c = QStringLiteral("a.") + comillas(campo->name);
    if (s.modo == ModoSeleccion::Busqueda) {
        QString p = patron_like(s.texto);
        // Two tests and not a choice, so that Contiene gets both signs: "tor" gives "tor%" for
        // Empieza, "%tor" for Termina and "%tor%" for Contiene.
        if (s.busqueda != TipoBusqueda::Empieza)
            p.prepend(QLatin1Char('%'));
        if (s.busqueda != TipoBusqueda::Termina)
            p.append(QLatin1Char('%'));
        // The cast lets a pattern search number and date fields too. The escape character must be
        // the one patron_like writes.
        f.condicion = QStringLiteral("CAST(%1 AS TEXT) LIKE ? ESCAPE '\\'").arg(c);
        f.valores = {p};
        return f;
    }
    // BETWEEN takes in both bounds, and bounds in reverse order list nothing.
    switch (campo->type) {
    case db::FieldType::Text:
    case db::FieldType::Memo:
        f.condicion = QStringLiteral("%1 BETWEEN ? AND ?").arg(c);
        f.valores = {s.desde, s.hasta};
        break;
    case db::FieldType::DateTime:
        // date() drops the time on both sides, so a record of the last day at 18:00 still counts.
        f.condicion = QStringLiteral("date(%1) BETWEEN date(?) AND date(?)").arg(c);
        f.valores = {fecha_de(s.desde), fecha_de(s.hasta)};
        break;
    default:
        f.condicion = QStringLiteral("%1 BETWEEN ? AND ?").arg(c);
        f.valores = {numero_rango(s.desde), numero_rango(s.hasta)};
        break;
    }
    return f;
}

std::vector<FilaStock> lee_pagina_stock(const std::shared_ptr<db::Database> &bd, const FiltroStock &f,
                                        const std::optional<QString> &despues, int limite)
{
    QStringList condiciones;
    QVariantList valores = f.valores;
    // The parentheses keep the condition whole when it is joined to the next one with AND.
    if (!f.condicion.isEmpty())
        condiciones << QLatin1Char('(') + f.condicion + QLatin1Char(')');
    if (despues) {
        // The page starts after the last reference read instead of at a row count, so articles
        // added or deleted earlier in the list do not shift it. It depends on the ORDER BY being
        // on this same field.
        condiciones << QStringLiteral("a.\"Referencia\" > ?");
        valores << *despues;
    }
    // Last value, as the LIMIT placeholder closes the statement.
    valores << limite;
    const QString sql =
        QStringLiteral("SELECT a.\"Referencia\", a.\"Descripcion\", a.\"Stock\", a.\"PVP 1\", t.\"IVA\" FROM \"Articulos\" a"
                       " LEFT JOIN \"Tipos de Impuestos\" t ON t.\"Codigo\" = a.\"Tipo Impuesto\"%1"
                       " ORDER BY a.\"Referencia\" LIMIT ?")
            .arg(condiciones.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND ")));
    std::vector<FilaStock> r;
    // limite must not be negative, since it would turn into a huge size here.
    r.reserve(size_t(limite));
    // Read in place from the cached statement: a page is read many times as the list scrolls.
    db::Cursor q(*bd, sql, valores);
    while (q.next()) {
        // This f is the new row and hides the filter of the same name inside the loop.
        FilaStock &f = r.emplace_back();
        f.referencia = q.text(0);
        f.descripcion = q.text(1);
        // A missing stock stays apart from a stock of 0.
        if (!q.isNull(2))
            f.stock = q.real(2);
        if (!q.isNull(3))
            f.pvp1 = q.real(3);
        f.iva = q.single(4);
    }
    return r;
}

std::vector<QString> guarda_cambios_stock(const std::shared_ptr<db::Database> &bd, const std::vector<CambioStock> &cambios)
{
    return db::inTransaction(*bd, [&] {
        std::vector<QString> perdidos;
        for (const CambioStock &c : cambios) {
            QStringList sets;
            QVariantList valores;
            if (c.descripcion) {
                sets << QStringLiteral("\"Descripcion\" = ?");
                valores << *c.descripcion;
            }
            if (c.stock) {
                // Adds the difference to what is stored now: listed 10, typed 12 and meanwhile
                // down to 7 gives 9. Without COALESCE a missing stock would stay null whatever was
                // added.
                sets << QStringLiteral("\"Stock\" = COALESCE(\"Stock\", 0) + ?");
                valores << (*c.stock - c.stock_leido);
            }
            if (c.pvp1) {
                sets << QStringLiteral("\"PVP 1\" = ?");
                valores << como_importe(*c.pvp1);
            }
            // A row with no edited cell would make an UPDATE with an empty SET; it is skipped and
            // does not count as lost.
            if (sets.isEmpty())
                continue;
            // The reference goes last, after the values of the SET part.
            valores << c.referencia;
            // No row touched means the reference is gone; it is noted and the remaining changes
            // are still written.
            if (bd->execute(QStringLiteral("UPDATE \"Articulos\" SET %1 WHERE \"Referencia\" = ?").arg(sets.join(QStringLiteral(", "))),
                            valores) == 0)
                perdidos.push_back(c.referencia);
        }
        return perdidos;
    });
}

} // namespace articulos
