// The combo fillers over the lookups of busquedas.h.
#include "services/ventanas/busquedas_cajas.h"

#include <QComboBox>

namespace servicios {

namespace {

// Fills combo boxes from database lookups. The public fillers clear the combo before appending, so
// a refill leaves no old entries, and end on the first entry. The field-name overloads share one
// helper; the record filler passes a callback that adds each row with its code as data.
void llena(QComboBox *combo, const QStringList &nombres)
{
    for (const QString &n : nombres)
        combo->addItem(n);
    if (combo->count() > 0)
        combo->setCurrentIndex(0);
}

} // namespace

void llena_campos_tabla(QComboBox *combo, db::Database &base, const QString &tabla)
{
    combo->clear();
    llena(combo, campos_tabla(base, tabla));
}

void llena_campos_tabla(QComboBox *combo, const QString &tabla)
{
    combo->clear();
    llena(combo, campos_tabla(tabla));
}

void llena_combo(QComboBox *combo, const QString &tabla, const QString &campo_codigo, const QString &campo_nombre,
                 const QString &primero)
{
    combo->clear();
    // This entry carries no data, so its currentData is an invalid QVariant.
    if (!primero.isEmpty())
        combo->addItem(primero);
    entradas_combo(tabla, campo_codigo, campo_nombre,
                   [combo](const QString &texto, const QVariant &codigo) { combo->addItem(texto, codigo); });
    if (combo->count() > 0)
        combo->setCurrentIndex(0);
}

} // namespace servicios
