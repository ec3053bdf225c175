#include "shell/frmModoB.h"

#include "platform/settings/settings.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/globales.h"
#include "shell/ventanas/menus.h"

#include <QCheckBox>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

using namespace servicios;

namespace shell {

frmModoB::frmModoB(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmModoB"));
    setWindowTitle(QStringLiteral("Documentos serie B"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    chkModoB = new QCheckBox(QStringLiteral("Activar Documentos serie &B"), this);
    chkModoB->setObjectName(QStringLiteral("chkModoB"));
    btnAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnAceptar->setToolTip(QStringLiteral("Aceptar los valores marcados y abandona esta ventana"));
    btnAceptar->setDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(chkModoB);
    layout->addWidget(btnAceptar, 0, Qt::AlignRight);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(btnAceptar, &QPushButton::clicked, this, &QDialog::accept);

    // A missing key, which the start-up counts as on, shows unticked.
    chkModoB->setChecked(settings::read(QStringLiteral("Opciones"), QStringLiteral("ModoB")) == QStringLiteral("Si"));
}

// Every way out (the button, Esc, the close box) stores the choice: there is no leaving without it.
void frmModoB::done(int r)
{
    const bool activa = chkModoB->isChecked();
    settings::write(QStringLiteral("Opciones"), QStringLiteral("ModoB"), activa ? QStringLiteral("Si") : QStringLiteral("No"));
    G.SerieBActiva = activa;
    muestra_menus_serie_b();
    QDialog::done(r);
}

void muestra_modo_b(QWidget *padre)
{
    if (!padre)
        padre = G.VentanaPrincipal;
    frmModoB ventana(padre);
    // Centred in the main window's client area, whichever window opened it.
    centra_formulario(&ventana);
    ventana.exec();
}

} // namespace shell
