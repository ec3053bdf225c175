/*
 * Shows five check boxes, one for each part of the listing header, and keeps them as text values
 * under "Opciones". The values are read once in the constructor and written once on the way out.
 * Both closeEvent and done lead to guarda, so leaving by either route stores the boxes as they
 * stand; there is no route that discards changes.
 */
#include "shell/frmCabeceras.h"

#include "platform/settings/settings.h"
#include "services/ventanas/ayudas_ventana.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

using namespace servicios;

namespace shell {

namespace {

const QString kOpciones = QStringLiteral("Opciones");

struct Parte {
    const char *titulo;
    const char *clave;
};

// The position here ties together the caption, the settings key and chkCabecera[i]. Another row
// also needs the array in the class and both loops enlarged from 5.
const Parte partes[5] = {
    {"Razón Social.", "RazonSocialCabeceraEmpresa"},
    {"Domicilio.", "DomicilioCabeceraEmpresa"},
    {"Código Postal, Población y Provincia.", "PoblacionCabeceraEmpresa"},
    {"Teléfono y Fax.", "TelefonoCabeceraEmpresa"},
    {"NIF/CIF.", "NIFCabeceraEmpresa"},
};

} // namespace

frmCabeceras::frmCabeceras(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Datos de Cabecera de Listados"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(p);
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    for (int i = 0; i < 5; ++i) {
        chkCabecera[i] = new QCheckBox(QString::fromUtf8(partes[i].titulo), this);
        chkCabecera[i]->setObjectName(QStringLiteral("chkCabecera%1").arg(i));
        // Whatever text is stored ticks the box, not just the "Si" that guarda writes; empty text
        // leaves it clear.
        chkCabecera[i]->setChecked(!settings::read(kOpciones, QString::fromUtf8(partes[i].clave)).isEmpty());
        layout->addWidget(chkCabecera[i]);
    }
    btnAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnAceptar->setToolTip(QStringLiteral("Aceptar los valores marcados y abandona esta ventana"));
    layout->addWidget(btnAceptar, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumSize(3435 / 15, 2460 / 15);

    connect(btnAceptar, &QPushButton::clicked, this, &QDialog::close);
    instala_filtro_teclas(this, this);
    centra_formulario(this);
}

void frmCabeceras::guarda()
{
    if (m_guardado)
        return;
    // Closing a visible dialog reaches closeEvent first, and QDialog's own handler then rejects
    // it, which calls done. The flag keeps that second pass from writing again.
    m_guardado = true;
    for (int i = 0; i < 5; ++i)
        settings::write(kOpciones, QString::fromUtf8(partes[i].clave),
                        chkCabecera[i]->isChecked() ? QStringLiteral("Si") : QString());
}

void frmCabeceras::closeEvent(QCloseEvent *e)
{
    guarda();
    e->accept();
    QDialog::closeEvent(e);
}

void frmCabeceras::done(int r)
{
    guarda();
    QDialog::done(r);
}

bool frmCabeceras::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        // Returning true keeps these keys from QDialog, where Enter would press the default button
        // and Esc would reject the window. They go to tecla_tabulador instead.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape) {
            tecla_tabulador(k->key() == Qt::Key_Escape ? TeclaEsc : TeclaEnter);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

} // namespace shell
