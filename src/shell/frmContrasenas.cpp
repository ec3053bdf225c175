#include "shell/frmContrasenas.h"

#include "services/ventanas/ayudas_ventana.h"
#include "services/mensajes.h"
#include "shell/accesos.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace servicios;

namespace shell {

namespace {

const char *const rotulos[5] = {
    "Establecer contraseña para acceso a Estadísticas, Acumulados y Documentos.",
    "Establecer contraseña para acceso a Listados de Tesorería.",
    "Establecer contraseña para acceso a Informes, Modificaciones y Eliminar Tickets.",
    "Establecer contraseña para acceso a esta ventana.",
    "Establecer contraseña para modificar Artículos, Clientes y Proveedores.",
};

const QString kNoCoincide = QStringLiteral("La contraseña con coincide. Vuelva a introducirlas.");

} // namespace

frmContraseñas::frmContraseñas(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Accesos y Contraseñas"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto *rejilla = new QGridLayout(this);
    int linea = 0;
    for (int n = 0; n < 5; ++n) {
        chkContrasena[n] = new QCheckBox(QString::fromUtf8(rotulos[n]), this);
        chkContrasena[n]->setObjectName(QStringLiteral("chkContrasena%1").arg(n));
        rejilla->addWidget(chkContrasena[n], linea++, 0, 1, 4);
        for (int k = 0; k < 2; ++k) {
            const int i = 2 * n + k;
            etiCampo[i] = new QLabel(k == 0 ? QStringLiteral("Contraseña:") : QStringLiteral("Confirmar Contraseña:"), this);
            bdCampo[i] = new QLineEdit(this);
            bdCampo[i]->setObjectName(QStringLiteral("bdCampo%1").arg(i));
            bdCampo[i]->setEchoMode(QLineEdit::Password);
            bdCampo[i]->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
            bdCampo[i]->setMaxLength(10);
            etiCampo[i]->setBuddy(bdCampo[i]);
            rejilla->addWidget(etiCampo[i], linea, 2 * k);
            rejilla->addWidget(bdCampo[i], linea, 2 * k + 1);
        }
        ++linea;
        m_estaba[n] = hay_contraseña_acceso(n);
        chkContrasena[n]->setChecked(m_estaba[n]);
        if (m_estaba[n])
            for (int k = 0; k < 2; ++k)
                bdCampo[2 * n + k]->setPlaceholderText(QStringLiteral("(sin cambios)"));
        activa_fila(n, m_estaba[n]);
        connect(chkContrasena[n], &QCheckBox::toggled, this, [this, n](bool on) { activa_fila(n, on); });
    }
    btnAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnAceptar->setToolTip(QStringLiteral("Aceptar los valores marcados y abandona esta ventana"));
    btnAceptar->setAutoDefault(false);
    rejilla->addWidget(btnAceptar, linea, 0, 1, 4, Qt::AlignHCenter);
    rejilla->setSizeConstraint(QLayout::SetFixedSize);
    connect(btnAceptar, &QPushButton::clicked, this, [this] { acepta(); });

    instala_filtro_teclas(this, this);
    centra_formulario(this);
}

void frmContraseñas::activa_fila(int n, bool activa)
{
    for (int k = 0; k < 2; ++k) {
        etiCampo[2 * n + k]->setEnabled(activa);
        bdCampo[2 * n + k]->setEnabled(activa);
        if (!activa)
            bdCampo[2 * n + k]->clear();
    }
}

bool frmContraseñas::fila_coincide(int n) const
{
    return bdCampo[2 * n + 1]->text() == bdCampo[2 * n]->text();
}

void frmContraseñas::rechaza_fila(int n)
{
    m_avisando = true;
    mensaje(kNoCoincide, Icono::Informacion, Botones::Aceptar, windowTitle());
    bdCampo[2 * n]->clear();
    bdCampo[2 * n + 1]->clear();
    bdCampo[2 * n]->setFocus();
    m_avisando = false;
}

bool frmContraseñas::filas_coinciden()
{
    for (int n = 0; n < 5; ++n)
        if (!fila_coincide(n)) {
            rechaza_fila(n);
            return false;
        }
    return true;
}

bool frmContraseñas::acepta()
{
    if (!filas_coinciden())
        return false;
    close();
    return true;
}

void frmContraseñas::guarda()
{
    if (m_guardado)
        return;
    m_guardado = true;
    for (int n = 0; n < 5; ++n) {
        if (!chkContrasena[n]->isChecked()) {
            establece_contraseña_acceso(n, QString());
            continue;
        }
        // A set password is not shown back: boxes left empty keep it.
        const QString nueva = bdCampo[2 * n]->text();
        if (!nueva.isEmpty())
            establece_contraseña_acceso(n, nueva);
        else if (!m_estaba[n])
            establece_contraseña_acceso(n, QString());
    }
}

void frmContraseñas::closeEvent(QCloseEvent *e)
{
    // The close box compares the rows as "Aceptar" does: a password is never saved unconfirmed.
    if (!m_guardado && !filas_coinciden()) {
        e->ignore();
        return;
    }
    guarda();
    e->accept();
    QDialog::closeEvent(e);
}

void frmContraseñas::done(int r)
{
    if (!m_guardado && !filas_coinciden())
        return;
    guarda();
    QDialog::done(r);
}

bool frmContraseñas::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape) {
            tecla_tabulador(k->key() == Qt::Key_Escape ? TeclaEsc : TeclaEnter);
            return true;
        }
    } else if (e->type() == QEvent::FocusOut && !m_avisando && !m_guardado
               && static_cast<QFocusEvent *>(e)->reason() != Qt::ActiveWindowFocusReason
               && static_cast<QFocusEvent *>(e)->reason() != Qt::PopupFocusReason
               // Going to "Aceptar": its own comparison tells, once.
               && QApplication::focusWidget() != btnAceptar) {
        for (int n = 0; n < 5; ++n)
            if (o == bdCampo[2 * n + 1] && bdCampo[2 * n + 1]->isEnabled() && !fila_coincide(n)) {
                rechaza_fila(n);
                break;
            }
    }
    return QDialog::eventFilter(o, e);
}

} // namespace shell
