// The discount table's cells and the successive-discounts chain.
#include "masters/descuentos.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"

using namespace servicios;

namespace maestros {

// The units digit comes first: box 37 is field "C73" and box 5 is "C50". For 0 to 99 each box gets
// a different name; higher numbers would give names of more than two digits.
QString campo_tabla_descuentos(int caja)
{
    return QStringLiteral("C%1%2").arg(caja % 10).arg(caja / 10);
}

namespace {

// Column k of the result is box k, an order that the loops reading it rely on.
QString columnas()
{
    QStringList c;
    for (int k = 0; k < 100; ++k)
        c << db::quoted(campo_tabla_descuentos(k));
    return c.join(QStringLiteral(", "));
}

} // namespace

// Uses the row with the lowest rowid and throws when the table is empty.
TablaDescuentos lee_tabla_descuentos()
{
    TablaDescuentos t;
    db::Query q(db::shared(), QStringLiteral("SELECT ") + columnas() + QStringLiteral(" FROM \"Tabla Descuentos\" ORDER BY rowid LIMIT 1"));
    if (!q.next())
        throw db::Error(db::ErrNoCurrentRecord, QStringLiteral("No hay ningún registro activo."));
    for (int k = 0; k < 100; ++k) {
        const QVariant v = q.value(k);
        // A null cell counts as 0 in leidos, kept for the later comparison, but shows as an empty
        // text.
        t.leidos[size_t(k)] = v.isNull() ? 0.0f : v.toFloat();
        t.textos[size_t(k)] = v.isNull() ? QString() : formatea(v, FormatoDescuento);
    }
    return t;
}

void escribe_tabla_descuentos(const TablaDescuentos &leida, const std::array<QString, 100> &textos)
{
    // The check and the update share one transaction, and a throw from the check leaves before
    // anything is written.
    db::inTransaction(*db::shared(), [&] {
        auto bd = db::shared();
        qint64 fila = 0;
        {
            // The same order and limit as in lee_tabla_descuentos pick the same row. The rowid
            // comes first here, so box k is column k + 1.
            db::Query q(bd, QStringLiteral("SELECT rowid, ") + columnas() + QStringLiteral(" FROM \"Tabla Descuentos\" ORDER BY rowid LIMIT 1"));
            if (!q.next())
                throw db::Error(db::ErrNoCurrentRecord, QStringLiteral("No hay ningún registro activo."));
            // Another workstation's save since this one read the row is not overwritten.
            for (int k = 0; k < 100; ++k) {
                const QVariant v = q.value(k + 1);
                // Exact comparison of floats works because both sides come from the same
                // conversion of the stored value. Null and 0 compare as equal.
                if ((v.isNull() ? 0.0f : v.toFloat()) != leida.leidos[size_t(k)])
                    throw db::Error(db::ErrRecordChanged, QStringLiteral("Otro usuario ha cambiado los datos desde que se leyeron."));
            }
            fila = q.value(0).toLongLong();
        }
        QStringList asignaciones;
        QVariantList valores;
        for (int k = 0; k < 100; ++k) {
            asignaciones << db::quoted(campo_tabla_descuentos(k)) + QStringLiteral(" = ?");
            // All 100 cells are written as numbers, changed or not, so a cell that was null holds
            // a number afterwards.
            valores << double(a_simple(textos[size_t(k)]));
        }
        // Goes last, to match the placeholder of the WHERE clause after the 100 assignments.
        valores << fila;
        bd->execute(QStringLiteral("UPDATE \"Tabla Descuentos\" SET ") + asignaciones.join(QStringLiteral(", "))
                        + QStringLiteral(" WHERE rowid = ?"),
                    valores);
    });
}

// Each percentage applies to what the one before left, not to the first sum. With two decimals,
// 100 less 10 gives 90; then 10 % leaves 81 and 5 % leaves 76.95, which stays to the end if the
// other three are 0.
CadenaDescuentos calcula_descuentos(const QString &bruto, const QString &lineales, const std::array<QString, 5> &porcentajes)
{
    const int tipo = moneda_principal();
    CadenaDescuentos c;
    c.suma = formatea(QVariant(a_doble(bruto) - a_doble(lineales)), tipo);
    QString anterior = c.suma;
    for (size_t n = 0; n < 5; ++n) {
        // Reads back the formatted text, so each step starts from the amount as shown, with its
        // rounding, and not from the full-precision result.
        const double previo = a_doble(anterior);
        c.importes[n] = formatea(QVariant(previo - previo * a_doble(porcentajes[n]) / 100.0), tipo);
        anterior = c.importes[n];
    }
    return c;
}

// The single percentage that leads from the sum to the last amount: 90 down to 76.95 gives 13.05 *
// 100 / 90 = 14.5.
QString descuento_equivalente(const CadenaDescuentos &c)
{
    const double suma = a_doble(c.suma);
    // A sum of 0 gives 0 and avoids the division.
    const double equivalente = suma == 0 ? 0.0 : (suma - a_doble(c.importes[4])) * 100.0 / suma;
    return formatea(QVariant(equivalente), FormatoDescuento);
}

} // namespace maestros
