// The one-question prompts' frame: their layout, their first showing and their modal run.
#include "services/frmPregunta.h"

#include "services/ventanas/ayudas_ventana.h"
#include "services/errores.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace servicios {

frmPregunta::frmPregunta(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    etiPregunta = new QLabel(this);
    etiPregunta->setWordWrap(true);
    btnAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
}

void frmPregunta::coloca_respuesta(QWidget *caja)
{
    coloca([caja](QVBoxLayout *l) { l->addWidget(caja); });
}

void frmPregunta::coloca_respuesta(QLayout *cajas)
{
    coloca([cajas](QVBoxLayout *l) { l->addLayout(cajas); });
}

void frmPregunta::coloca(const std::function<void(QVBoxLayout *)> &respuesta)
{
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(btnAceptar);
    botones->addWidget(btnCancelar);
    auto *l = new QVBoxLayout(this);
    l->addWidget(etiPregunta);
    respuesta(l);
    l->addLayout(botones);
    l->setSizeConstraint(QLayout::SetFixedSize);
}

void frmPregunta::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_cargada)
        return;
    m_cargada = true;
    centra_formulario(this, true);
    etiPregunta->setText(pregunta);
    setWindowTitle(titulo);
    llena();
}

void frmPregunta::reject()
{
    Resultado1.clear();
    Eleccion = false;
    QDialog::reject();
}

QString pregunta_modal(const std::function<std::unique_ptr<frmPregunta>()> &crea)
{
    try {
        std::unique_ptr<frmPregunta> ventana = crea();
        ventana->exec();
        const QString respuesta = ventana->Eleccion ? ventana->respuesta() : QString();
        ventana.reset();
        QCoreApplication::processEvents();
        return respuesta;
    } catch (const std::exception &e) {
        error_general(e);
        return {};
    }
}

} // namespace servicios
