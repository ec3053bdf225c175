// The numbered reports as data, and their presets on the listing window.
#include "reports/informes_numerados.h"

#include "reports/frmListados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

namespace informes {

const std::vector<Informe> &informes_definidos()
{
    static const std::vector<Informe> t = {};
    return t;
}

// The pointer goes into the static table, so it stays valid and the caller does not own it. With a
// repeated number the first entry wins.
const Informe *informe(long numero)
{
    for (const Informe &i : informes_definidos())
        if (i.numero == numero)
            return &i;
    return nullptr;
}

void aplica_informe(frmListados &w, long numero)
{
    const Informe *i = informe(numero);
    if (!i)
        return;
    w.setWindowTitle(i->titulo);
    // Fields are matched by their text; a report field missing from the list is passed over.
    // Entries already selected stay selected.
    for (int k = 0; k < w.listaCampos->count(); ++k)
        if (i->campos.contains(w.listaCampos->item(k)->text()))
            w.listaCampos->item(k)->setSelected(true);
    // r.fila indexes the window's range arrays directly, so it must be within 0 to 3.
    for (const RangoInforme &r : i->rangos) {
        w.chkSeleccion[r.fila]->setChecked(true);
        w.comSeleccion[r.fila]->setCurrentText(r.campo);
        w.txtDesde[r.fila]->setText(r.desde);
        w.txtHasta[r.fila]->setText(r.hasta);
    }
    if (!i->orden.isEmpty())
        w.comOrden->setCurrentText(i->orden);
    w.chkSumas->setChecked(i->sumas);
}

} // namespace informes
