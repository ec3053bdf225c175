// The new-company entry: checks the number and the name, then creates the company from the
// template with the open company's masters.
#include "admin/frmNuevaEmpresa.h"

#include "admin/frmTeclas.h"
#include "platform/db/database.h"
#include "services/ayudas_ventana.h"
#include "services/errores.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/numeracion.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

using namespace servicios;

namespace admin {

// Takes the data of a new company and has it created from the open company's values. The
// constructor builds the boxes and reads those values as a starting point, and the first show
// proposes a code and a year. Saving lays the typed data over a copy of the starting values,
// passes it on for creation and closes the window if that succeeds. A refused or failed save
// leaves the window open with what was typed.
frmNuevaEmpresa::frmNuevaEmpresa(QWidget *parent) : Ventana(parent)
{
    setObjectName(QStringLiteral("frmNuevaEmpresa"));
    setWindowTitle(QStringLiteral("Datos de Empresa"));
    const auto caja = [this](const char *nombre, int largo) {
        auto *c = new QLineEdit(this);
        c->setObjectName(QString::fromUtf8(nombre));
        c->setMaxLength(largo);
        return c;
    };
    // Two characters, digits only, so 99 is the highest code that fits.
    bdCampo0 = caja("bdCampo0", 2);
    bdCampo0->setMaximumWidth(50);
    solo_enteros(bdCampo0);
    bdCampo1 = caja("bdCampo1", 40);
    bdCampo2 = caja("bdCampo2", 40);
    bdCampo28 = caja("bdCampo28", 4);
    bdCampo28->setMaximumWidth(70);
    chkContraseña = new QCheckBox(QStringLiteral("Contraseña:"), this);
    chkContraseña->setObjectName(QStringLiteral("chkContraseña"));
    bdCampo26 = caja("bdCampo26", 25);
    bdCampo26->setEchoMode(QLineEdit::Password);
    bdCampo26->setEnabled(false);
    // Unticking also erases what was typed, so a password does not come back when the box is
    // ticked again.
    connect(chkContraseña, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            bdCampo26->clear();
        bdCampo26->setEnabled(on);
    });
    for (QLineEdit *c : {bdCampo0, bdCampo1, bdCampo2, bdCampo28, bdCampo26})
        selecciona_al_entrar(c);

    btnGuardar = new QPushButton(QIcon::fromTheme(QStringLiteral("document-save")), QStringLiteral("&Guardar"), this);
    btnGuardar->setObjectName(QStringLiteral("guardar"));
    btnGuardar->setToolTip(QStringLiteral("Guardar (Ctrl+G)"));
    btnSalir = new QPushButton(QIcon::fromTheme(QStringLiteral("application-exit")), QStringLiteral("&Salir"), this);
    btnSalir->setObjectName(QStringLiteral("salir"));
    btnSalir->setToolTip(QStringLiteral("Salir (Ctrl+S)"));
    connect(btnGuardar, &QPushButton::clicked, this, &frmNuevaEmpresa::guardar);
    connect(btnSalir, &QPushButton::clicked, this, [this] { cierra_ventana(this); });
    auto *g = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_G), this);
    connect(g, &QShortcut::activated, this, &frmNuevaEmpresa::guardar);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Código:"), bdCampo0);
    form->addRow(QStringLiteral("Nombre:"), bdCampo1);
    form->addRow(QStringLiteral("Razon Social:"), bdCampo2);
    form->addRow(QStringLiteral("Año:"), bdCampo28);
    form->addRow(chkContraseña, bdCampo26);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btnGuardar);
    botones->addWidget(btnSalir);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(botones);
    new frmTeclas(this);

    // The rest of the new record starts as the open company's; its password is never taken over.
    try {
        m_valores = lee_valores_empresa(*db::shared());
    } catch (const std::exception &e) {
        // The window still opens after a failed read; the new company then starts from the default
        // values of m_valores.
        error_general(e);
    }
    m_valores.ConContraseña = false;
    m_valores.Contraseña.clear();
    bdCampo2->setText(m_valores.RazonSocial);
}

void frmNuevaEmpresa::showEvent(QShowEvent *e)
{
    Ventana::showEvent(e);
    // The proposals are made once, so showing the window again does not overwrite what was typed.
    if (m_preparada)
        return;
    m_preparada = true;
    // A code already set in AltaRapida goes first; otherwise the first free one is proposed. The
    // user can change either.
    bdCampo0->setText(AltaRapida.isEmpty() ? primera_empresa_libre() : AltaRapida);
    bdCampo28->setText(QString::number(QDate::currentDate().year()));
    bdCampo1->clear();
    bdCampo1->setFocus();
}

// Returns true only when the company was created; every refusal or error returns false and keeps
// the window open.
bool frmNuevaEmpresa::guardar()
{
    // The || stops at the first missing field, so with both empty only the code is reported.
    if (campo_obligatorio(bdCampo0, QStringLiteral("Código:"), windowTitle())
        || campo_obligatorio(bdCampo1, QStringLiteral("Nombre:"), windowTitle()))
        return false;
    if (existe_empresa(bdCampo0->text())) {
        mensaje(QStringLiteral("Este código ya existe."), Icono::Informacion, Botones::Aceptar, windowTitle());
        bdCampo0->setFocus();
        return false;
    }
    // Works on a copy, so a failed attempt leaves m_valores as read and the user can correct and
    // save again.
    ValoresEmpresa v = m_valores;
    v.Codigo = bdCampo0->text();
    v.Nombre = bdCampo1->text();
    v.RazonSocial = bdCampo2->text();
    v.Año = bdCampo28->text();
    // A ticked box with no text counts as no password, which keeps the flag and the text in
    // agreement.
    v.ConContraseña = chkContraseña->isChecked() && !bdCampo26->text().isEmpty();
    v.Contraseña = v.ConContraseña ? bdCampo26->text() : QString();
    NuevaEmpresa r;
    try {
        Reloj reloj;
        r = crea_nueva_empresa(G.CarpetaPrograma, v, QDir(G.CarpetaPrograma).filePath(G.FicheroEmpresa));
    } catch (const db::Error &e) {
        // The creation can also find the code taken, after the check above has passed. That case
        // is recognised by its exact text, so changing the message where it is raised would send
        // it to the general error instead.
        if (e.text() == QStringLiteral("Este código ya existe.")) {
            mensaje(e.text(), Icono::Informacion, Botones::Aceptar, windowTitle());
            bdCampo0->setFocus();
        } else {
            error_general(e);
        }
        return false;
    } catch (const std::exception &e) {
        error_general(e);
        return false;
    }
    // These failures do not undo the creation: each is shown, and then the company is still
    // announced as created.
    for (const QString &fallo : r.fallos)
        error_general(0, fallo);
    mensaje(QStringLiteral("Nueva Empresa ") + bdCampo0->text() + QStringLiteral(" - ") + bdCampo1->text()
                + QStringLiteral(" creada correctamente."),
            Icono::Informacion, Botones::Aceptar, QStringLiteral("Crear Nueva Empresa"));
    cierra_ventana(this);
    return true;
}

} // namespace admin
