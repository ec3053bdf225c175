// The collections and payments window: its table's setup, the remittance command, and the
// registration of the treasury windows.
#include "treasury/frmRecibosPagos.h"

#include "services/ventanas/ventanas.h"
#include "treasury/ventanas/disco_norma19.h"
#include "treasury/frmEmisionRecibos.h"
#include "treasury/frmIngresosGastos.h"
#include "treasury/tesoreria.h"

#include <QAction>
#include <QToolBar>

using namespace maestros;
using namespace servicios;

namespace tesoreria {

// Adds the bank remittance command to the toolbar the base frame builds; the collection and
// payment tables share this one window, so the command is shown or hidden per table later, in
// antes_de_cargar.
frmRecibosPagos::frmRecibosPagos(QWidget *parent)
    : frmTesoreria(descripcion_recibos_pagos, schema::nombre_tesoreria(schema::Tesoreria::Recibos), QStringLiteral("vencimiento"), parent)
{
    setObjectName(QStringLiteral("frmRecibosPagos"));
    // After the print button.
    QAction *despues = nullptr;
    // The search ends one short of the last action so that i + 1 exists. With the print button
    // last or absent, despues stays null and insertAction appends the command at the end.
    const QList<QAction *> acciones = toolFichero()->actions();
    for (int i = 0; i + 1 < acciones.size(); ++i)
        if (acciones[i] == boton(QStringLiteral("imprimir")))
            despues = acciones[i + 1];
    m_banco = new QAction(QIcon::fromTheme(QStringLiteral("network-server")), QStringLiteral("Emisión para Banco"), this);
    m_banco->setObjectName(QStringLiteral("banco"));
    m_banco->setToolTip(QStringLiteral("Emisión para Banco (Ctrl+9)"));
    m_banco->setProperty("pista", QStringLiteral("Emisión de disco para Bancos según norma 19."));
    toolFichero()->insertAction(despues, m_banco);
    connect(m_banco, &QAction::triggered, this, [this] { emision_banco(); });
}

void frmRecibosPagos::antes_de_cargar()
{
    // The base goes first because it gives an empty NombreTabla its default, and the lookup below
    // needs the name.
    frmTesoreria::antes_de_cargar();
    const TablaTesoreria *t = tabla_recibos(NombreTabla);
    m_banco->setVisible(t && t->banco);
    // Until the remittance window is registered the command stands disabled, as the menus do.
    m_banco->setEnabled(ventana_registrada(QStringLiteral("frmEtiquetas")));
}

int frmRecibosPagos::contextoAyuda() const
{
    const TablaTesoreria *t = tabla_recibos(NombreTabla);
    return t ? t->ayuda : 6002;
}

void frmRecibosPagos::emision_banco()
{
    // Ctrl+9 arrives here without passing through the action, so a hidden or disabled command has
    // to be refused again.
    const TablaTesoreria *t = tabla_recibos(NombreTabla);
    if (!t || !t->banco || !m_banco->isEnabled())
        return;
    if (Ventana *v = crea_ventana(QStringLiteral("frmEtiquetas"))) {
        v->tabla = NombreTabla;
        muestra_ventana(v);
    }
}

bool frmRecibosPagos::tecla_propia(int tecla, Qt::KeyboardModifiers modificadores)
{
    // The modifiers must be exactly Ctrl: Ctrl+Shift+9 does not match. The key counts as handled
    // even when emision_banco opens nothing.
    if (tecla == Qt::Key_9 && modificadores == Qt::ControlModifier) {
        emision_banco();
        return true;
    }
    return false;
}

} // namespace tesoreria
