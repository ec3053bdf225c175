// Keyboard filter and busy pointer shared by the administration windows.
#include "admin/frmTeclas.h"

#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/ventanas.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPlainTextEdit>

using namespace servicios;

namespace admin {

// Decides what each key press it is handed does to an administration window: close it, move to
// another control, or go on to the control unchanged. The constructor installs the object as the
// filter and makes it a child of the window, so it is deleted with it. From then on eventFilter
// returns true for a key it has used up and false for one the control must still see.
frmTeclas::frmTeclas(QWidget *ventana, bool sale_con_esc) : QObject(ventana), m_ventana(ventana), m_sale_con_esc(sale_con_esc)
{
    instala_filtro_teclas(ventana, this);
}

bool frmTeclas::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    auto *k = static_cast<QKeyEvent *>(e);
    if ((k->modifiers() == Qt::ControlModifier && k->key() == Qt::Key_S) ||
        (m_sale_con_esc && k->modifiers() == Qt::NoModifier && k->key() == Qt::Key_Escape)) {
        cierra_ventana(m_ventana);
        return true;
    }
    // The keypad's Enter arrives with KeypadModifier set, so that one modifier must pass; other
    // combinations are left to the control.
    if (k->modifiers() != Qt::NoModifier && k->modifiers() != Qt::KeypadModifier)
        return false;
    if (qobject_cast<QPlainTextEdit *>(o))
        return false;
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        if (qobject_cast<QAbstractButton *>(o))
            return false;   // a button takes Enter as a click
        tecla_tabulador(TeclaEnter);
        return true;
    }
    if (k->key() == Qt::Key_Escape) {
        tecla_tabulador(TeclaEsc);
        return true;
    }
    return false;
}

} // namespace admin
