// Reading, rewriting and moving the stock of a compound article's composition.
#include "articles/composicion.h"

#include "platform/db/cursor.h"
#include "platform/db/transaction.h"
#include "services/dinero.h"
#include "services/globales.h"

namespace articulos {

// Returns the lines in the order in which guarda_composicion numbered them. "Linea" itself is not
// returned, because saving the list numbers it afresh. An article without rows gives an empty
// list.
std::vector<LineaComposicion> lee_composicion(const std::shared_ptr<db::Database> &bd, const QString &articulo)
{
    std::vector<LineaComposicion> r;
    db::Query q(bd,
                QStringLiteral("SELECT \"Referencia\", \"Descripcion\", \"Cantidad\", \"Precio\" FROM \"Articulos Compuestos\""
                               " WHERE \"Articulo\" = ? ORDER BY \"Linea\""),
                {articulo});
    while (q.next())
        r.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toFloat(), q.value(3).toDouble()});
    return r;
}

void guarda_composicion(const std::shared_ptr<db::Database> &bd, const QString &articulo,
                        const std::vector<LineaComposicion> &lineas)
{
    db::inTransaction(*bd, [&] {
        // The old rows go first, so a list shorter than the stored one leaves no surplus lines
        // behind. An empty list therefore just clears the composition.
        bd->execute(QStringLiteral("DELETE FROM \"Articulos Compuestos\" WHERE \"Articulo\" = ?"), {articulo});
        qint32 n = 0;
        for (const LineaComposicion &l : lineas) {
            // Skipped before the number is taken, so the stored numbers have no gaps: of three
            // lines with the second one blank, the first and third are written as 1 and 2.
            if (l.referencia.isEmpty() && l.descripcion.isEmpty())
                continue;
            ++n;
            bd->execute(QStringLiteral("INSERT INTO \"Articulos Compuestos\" (\"Articulo\", \"Linea\", \"Referencia\","
                                       " \"Descripcion\", \"Cantidad\", \"Precio\") VALUES (?, ?, ?, ?, ?, ?)"),
                        {articulo, n, l.referencia, l.descripcion, l.cantidad, servicios::como_importe(l.precio)});
        }
    });
}

// Fills a only when the article is found; on false it keeps what the caller had in it.
bool lee_componente(const std::shared_ptr<db::Database> &bd, const QString &referencia, ArticuloComponente &a)
{
    db::Query q(bd, QStringLiteral("SELECT \"Descripcion\", \"PVP 1\" FROM \"Articulos\" WHERE \"Referencia\" = ?"),
                {referencia});
    if (!q.next())
        return false;
    a.descripcion = q.value(0).toString();
    a.pvp1 = servicios::a_su_precision(q.value(1).toDouble(), servicios::decimales_tipo(int(servicios::G.MonedaPrincipal)));
    return true;
}

// An article used in two lines appears twice, once with the units of each line.
std::vector<std::pair<QString, double>> componentes_stock(db::Database &bd, const QString &articulo)
{
    std::vector<std::pair<QString, double>> r;
    db::Cursor compuesto(bd, QStringLiteral("SELECT \"Compuesto\" FROM \"Articulos\" WHERE \"Referencia\" = ?"), {articulo});
    if (!compuesto.next() || compuesto.integer(0) == 0)
        return r;
    db::Cursor q(bd,
                 QStringLiteral("SELECT \"Referencia\", \"Cantidad\" FROM \"Articulos Compuestos\""
                                " WHERE \"Articulo\" = ? ORDER BY \"Linea\""),
                 {articulo});
    while (q.next())
        if (!q.text(0).isEmpty())
            r.emplace_back(q.text(0), q.real(1));
    return r;
}

int mueve_stock_compuesto(const std::shared_ptr<db::Database> &bd, const QString &articulo, double cantidad,
                          const QString &sentido)
{
    // The direction is compared without regard to case or surrounding blanks; any other word ends
    // the call before a transaction is opened.
    const QString s = sentido.trimmed().toLower();
    const double signo = s == QLatin1String("mas") ? 1.0 : s == QLatin1String("menos") ? -1.0 : 0.0;
    if (signo == 0.0)
        return 0;
    return db::inTransaction(*bd, [&] {
        const std::vector<std::pair<QString, double>> componentes = componentes_stock(*bd, articulo);
        int movidos = 0;
        // The units change by sign x units per article x cantidad: "menos" with 2 units per
        // article and 3 articles adds -6. COALESCE makes an empty stock count as 0, since NULL
        // plus a number would stay NULL. A reference without an article updates no row and so adds
        // nothing to the count.
        for (const auto &[referencia, unidades] : componentes)
            movidos += int(bd->execute(QStringLiteral("UPDATE \"Articulos\" SET \"Stock\" = COALESCE(\"Stock\", 0) + ?"
                                                      " WHERE \"Referencia\" = ?"),
                                       {signo * unidades * cantidad, referencia}));
        return movidos;
    });
}

} // namespace articulos
