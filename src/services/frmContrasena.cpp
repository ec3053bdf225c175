#include "services/frmContrasena.h"

#include "services/ventanas/ayudas_ventana.h"
#include "services/errores.h"
#include "services/globales.h"
#include "services/mensajes.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace servicios {

frmPreguntaContraseña::frmPreguntaContraseña(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Pregunta Contraseña"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    etiPregunta = new QLabel(this);
    etiPregunta->setMinimumWidth(5640 / 15);
    etiPregunta->setWordWrap(true);
    texRespuesta = new QLineEdit(this);
    texRespuesta->setEchoMode(QLineEdit::Password);
    texRespuesta->setFrame(false);
    // Every typed character is shown as "*".
    texRespuesta->setStyleSheet(QStringLiteral("QLineEdit { background: white; lineedit-password-character: 42; }"));
    texRespuesta->setMinimumWidth(5640 / 15);
    btnAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnAceptar->setDefault(true);
    btnCancelar->setAutoDefault(false);

    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(btnAceptar);
    botones->addWidget(btnCancelar);
    auto *l = new QVBoxLayout(this);
    l->addWidget(etiPregunta);
    l->addWidget(texRespuesta);
    l->addLayout(botones);
    l->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnAceptar, &QPushButton::clicked, this, &frmPreguntaContraseña::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &frmPreguntaContraseña::reject);
    selecciona_al_entrar(texRespuesta);
    etiPregunta->installEventFilter(this);
    texRespuesta->installEventFilter(this);
}

void frmPreguntaContraseña::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_cargada)
        return;
    m_cargada = true;
    centra_formulario(this, true);
    etiPregunta->clear();
    texRespuesta->clear();
    etiPregunta->setText(pregunta);
    setWindowTitle(titulo);
    texRespuesta->setText(defecto);
    texRespuesta->setFocus();
}

void frmPreguntaContraseña::accept()
{
    Resultado1 = texRespuesta->text();
    Eleccion = true;
    QDialog::accept();
}

void frmPreguntaContraseña::reject()
{
    // Cancel, Esc and the close box.
    Resultado1.clear();
    Eleccion = false;
    QDialog::reject();
}

bool frmPreguntaContraseña::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::Enter && (o == etiPregunta || o == texRespuesta))
        limpia_mensaje();
    return false;
}

QString muestra_pregunta_contraseña(const QString &pregunta, const QString &titulo, const QString &defecto)
{
    try {
        auto ventana = std::make_unique<frmPreguntaContraseña>(G.VentanaPrincipal.data());
        ventana->pregunta = pregunta;
        ventana->titulo = titulo;
        ventana->defecto = defecto;
        ventana->exec();
        const QString respuesta = ventana->Eleccion ? ventana->Resultado1 : QString();
        ventana.reset();
        QCoreApplication::processEvents();
        return respuesta;
    } catch (const std::exception &e) {
        error_general(e);
        return {};
    }
}

namespace {

// A program that holds the prompt shows it (the other boxes: mensajes_cajas.cpp).
[[maybe_unused]] const bool g_instalada = [] {
    CajasPantalla cajas;
    cajas.contraseña = muestra_pregunta_contraseña;
    establece_cajas_pantalla(cajas);
    return true;
}();

} // namespace

} // namespace servicios
