#include "services/frmContrasena.h"

#include "services/ventanas/ayudas_ventana.h"
#include "services/globales.h"
#include "services/mensajes.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>

#include <memory>

namespace servicios {

frmPreguntaContraseña::frmPreguntaContraseña(QWidget *parent) : frmPregunta(parent)
{
    setWindowTitle(QStringLiteral("Pregunta Contraseña"));
    etiPregunta->setMinimumWidth(5640 / 15);
    texRespuesta = new QLineEdit(this);
    texRespuesta->setEchoMode(QLineEdit::Password);
    texRespuesta->setFrame(false);
    // Every typed character is shown as "*".
    texRespuesta->setStyleSheet(QStringLiteral("QLineEdit { background: white; lineedit-password-character: 42; }"));
    texRespuesta->setMinimumWidth(5640 / 15);
    btnAceptar->setDefault(true);
    btnCancelar->setAutoDefault(false);
    coloca_respuesta(texRespuesta);

    connect(btnAceptar, &QPushButton::clicked, this, &frmPreguntaContraseña::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &frmPreguntaContraseña::reject);
    selecciona_al_entrar(texRespuesta);
    etiPregunta->installEventFilter(this);
    texRespuesta->installEventFilter(this);
}

void frmPreguntaContraseña::llena()
{
    texRespuesta->clear();
    texRespuesta->setText(defecto);
    texRespuesta->setFocus();
}

void frmPreguntaContraseña::accept()
{
    Resultado1 = texRespuesta->text();
    Eleccion = true;
    QDialog::accept();
}

bool frmPreguntaContraseña::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::Enter && (o == etiPregunta || o == texRespuesta))
        limpia_mensaje();
    return false;
}

QString muestra_pregunta_contraseña(const QString &pregunta, const QString &titulo, const QString &defecto)
{
    return pregunta_modal([&]() -> std::unique_ptr<frmPregunta> {
        auto ventana = std::make_unique<frmPreguntaContraseña>(G.VentanaPrincipal.data());
        ventana->pregunta = pregunta;
        ventana->titulo = titulo;
        ventana->defecto = defecto;
        return ventana;
    });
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
