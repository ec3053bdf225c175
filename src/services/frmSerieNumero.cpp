#include "services/frmSerieNumero.h"

#include "services/ventanas/ayudas_ventana.h"
#include "services/busquedas.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/numeracion.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>

#include <memory>

namespace servicios {

namespace {

// Digits typed into a box that holds at most `maximo` of them; text set by the window is not cut.
bool tecla_rechazada(const QLineEdit *caja, const QKeyEvent *k, int maximo)
{
    const QString t = k->text();
    if (t.isEmpty() || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) || t.at(0).unicode() < 32)
        return false;
    for (const QChar c : t)
        if (filtra_entero(c.unicode()) == 0)
            return true;
    return caja->text().size() - caja->selectedText().size() + t.size() > maximo;
}

QString rellena(const QString &texto, int cifras)
{
    // "5" becomes "05"; an empty box stays empty.
    if (texto.isEmpty())
        return texto;
    return texto.rightJustified(cifras, QLatin1Char('0'));
}

} // namespace

frmPreguntaSerieNumero::frmPreguntaSerieNumero(QWidget *parent) : frmPregunta(parent)
{
    texRespuesta1 = new QLineEdit(this);
    texRespuesta2 = new QLineEdit(this);
    texRespuesta1->setFixedWidth(40);
    texRespuesta2->setFixedWidth(80);
    auto *barra = new QLabel(QStringLiteral("/"), this);
    for (QPushButton *b : {btnAceptar, btnCancelar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto *cajas = new QHBoxLayout;
    cajas->addWidget(texRespuesta1);
    cajas->addWidget(barra);
    cajas->addWidget(texRespuesta2);
    cajas->addStretch(1);
    coloca_respuesta(cajas);

    connect(btnAceptar, &QPushButton::clicked, this, &frmPreguntaSerieNumero::aceptar);
    connect(btnCancelar, &QPushButton::clicked, this, &frmPreguntaSerieNumero::cancelar);
    selecciona_al_entrar(texRespuesta1);
    selecciona_al_entrar(texRespuesta2);
    instala_filtro_teclas(this, this);
}

QString frmPreguntaSerieNumero::tabla() const
{
    return QStringLiteral("Cabecera ") + windowTitle();
}

QString frmPreguntaSerieNumero::respuesta() const
{
    return Resultado1 + Resultado2;
}

void frmPreguntaSerieNumero::llena()
{
    texRespuesta1->clear();
    texRespuesta2->clear();
    texRespuesta1->setText(defecto1);
    texRespuesta2->setText(defecto2);
    texRespuesta1->setFocus();
}

void frmPreguntaSerieNumero::sale_serie()
{
    Rechazo r;
    texRespuesta2->setText(siguiente_numero(tabla(), 0, a_largo(texRespuesta1->text()), &r));
    muestra_rechazo(r);
    texRespuesta1->setText(rellena(texRespuesta1->text(), 2));
}

void frmPreguntaSerieNumero::sale_numero()
{
    texRespuesta2->setText(rellena(texRespuesta2->text(), 5));
    if (texRespuesta2->text().isEmpty())
        return;
    if (existe_registro(tabla(), texRespuesta1->text() + texRespuesta2->text())) {
        mensaje(QStringLiteral("Este número ya existe."), Icono::Informacion, Botones::Aceptar, windowTitle());
        QCoreApplication::processEvents();
        Rechazo r;
        texRespuesta2->setText(siguiente_numero(tabla(), 0, a_largo(texRespuesta1->text()), &r));
        muestra_rechazo(r);
    }
}

void frmPreguntaSerieNumero::aceptar()
{
    // A full series leaves no number to propose: nothing is accepted without one.
    if (texRespuesta2->text().isEmpty()) {
        mensaje(QStringLiteral("Introduzca el número del documento."), Icono::Informacion, Botones::Aceptar,
                windowTitle());
        texRespuesta2->setFocus();
        return;
    }
    Resultado1 = texRespuesta1->text();
    Resultado2 = texRespuesta2->text();
    Eleccion = true;
    accept();
}

void frmPreguntaSerieNumero::cancelar()
{
    reject();
}

bool frmPreguntaSerieNumero::eventFilter(QObject *o, QEvent *e)
{
    switch (e->type()) {
    case QEvent::Enter:
        if (o == etiPregunta || o == texRespuesta1 || o == texRespuesta2)
            limpia_mensaje();
        return false;
    case QEvent::FocusOut: {
        const auto r = static_cast<QFocusEvent *>(e)->reason();
        if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason)
            return false;
        if (o == texRespuesta1)
            sale_serie();
        else if (o == texRespuesta2)
            sale_numero();
        return false;
    }
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if ((enter || k->key() == Qt::Key_Escape) && !(k->modifiers() & ~Qt::KeypadModifier)) {
            if (enter) {
                if (auto *b = qobject_cast<QPushButton *>(o)) {
                    b->click();
                    return true;
                }
            }
            tecla_tabulador(enter ? TeclaEnter : TeclaEsc);
            return true;
        }
        if (o == texRespuesta1)
            return tecla_rechazada(texRespuesta1, k, 2);
        if (o == texRespuesta2)
            return tecla_rechazada(texRespuesta2, k, 5);
        return false;
    }
    default:
        return false;
    }
}

QString pide_serie_numero(const QString &pregunta, const QString &titulo, const QString &defecto1,
                          const QString &defecto2)
{
    return pregunta_modal([&]() -> std::unique_ptr<frmPregunta> {
        auto ventana = std::make_unique<frmPreguntaSerieNumero>(G.VentanaPrincipal.data());
        ventana->pregunta = pregunta;
        ventana->titulo = titulo;
        ventana->defecto1 = defecto1;
        ventana->defecto2 = defecto2;
        return ventana;
    });
}

} // namespace servicios
