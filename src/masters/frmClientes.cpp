// The customer window: its description on the frame, the currency label of the risk, the SMS
// buttons and the activity tabs.
#include "masters/frmClientes.h"

#include "masters/clientes.h"
#include "masters/ventanas/pestanas.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/ventanas/ventanas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

using namespace documentos;
using namespace servicios;

namespace maestros {

frmClientes::frmClientes(QWidget *parent) : frmFichero(descripcion_clientes(), parent)
{
    setObjectName(QStringLiteral("frmClientes"));
    comImpuestos = qobject_cast<QComboBox *>(bdCampo(IndiceImpuestos));
    comPortes = qobject_cast<QComboBox *>(bdCampo(IndicePortes));
    ImagenCliente = vista_imagen(18);
    ImagenCliente->setObjectName(QStringLiteral("ImagenCliente"));
    btnAbrir18 = btnAbrir(18);
    btnEditar18 = btnEditar(18);

    etiEuro43 = new QLabel;
    etiEuro43->setObjectName(QStringLiteral("etiEuro43"));
    rejilla_datos(2, QStringLiteral("Varios"))->addWidget(etiEuro43, 1, 2);
    etiEuro43->setVisible(G.MonedaDual);

    QGridLayout *general = rejilla_datos(0);
    for (int k = 0; k < 3; ++k) {
        btnSMS[k] = new QToolButton;
        btnSMS[k]->setText(QStringLiteral("SMS"));
        btnSMS[k]->setToolTip(QStringLiteral("Envía un sms al teléfono indicado"));
        general->addWidget(btnSMS[k], 6 + k, 2);
        connect(btnSMS[k], &QToolButton::clicked, this, [this, k] { abre_sms(texto(8 + k)); });
    }
    if (auto *b = btnBuscar(14))
        b->setToolTip(QStringLiteral("Busca una zona"));
    if (auto *b = btnBuscar(17))
        b->setToolTip(QStringLiteral("Busca un representante"));
    if (auto *b = btnBuscar(24))
        b->setToolTip(QStringLiteral("Busca una forma de pago"));

    estadisticas = new PestanaEstadisticas(this, estadisticas_cliente, QStringLiteral("del cliente "));
    añade_pestana(estadisticas, QStringLiteral("&Estadísticas"), estadisticas);
    acumulados = new PestanaAcumulados(
        this, series_cliente(),
        [](qint32 codigo, const QStringList &c) { return acumulados_cliente(codigo, c, QDate::currentDate()); },
        QStringLiteral("del cliente "), std::nullopt);
    añade_pestana(acumulados, QStringLiteral("&Acumulados"), acumulados);
    documentos = new PestanaDocumentos(this, tipos_documentos_cliente(), QStringLiteral("Cliente"),
                                       QStringLiteral("Documentos del Cliente: "));
    añade_pestana(documentos, QStringLiteral("&Documentos"), documentos);
}

void frmClientes::habilita_extra(bool activo)
{
    for (QToolButton *b : btnSMS)
        b->setEnabled(activo);
}

void frmClientes::al_cambiar_campo(int i)
{
    if (i != 43)
        return;
    const double v = a_simple(texto(43));
    etiEuro43->setText(G.MonedaPrincipal == 1 ? formatea(QVariant(v / G.RelacionMonedas), FormatoEuros)
                                              : formatea(QVariant(v / (1.0 / G.RelacionMonedas)), FormatoPesetas));
}

void frmClientes::abre_sms(const QString &telefono)
{
    Ventana *sms = crea_ventana(QStringLiteral("frmUtiSMS"));
    if (!sms)
        return;
    sms->setProperty("DestinatarioInicio", telefono);
    sms->setAttribute(Qt::WA_DeleteOnClose);
    sms->setWindowModality(Qt::ApplicationModal);
    sms->show();
}

} // namespace maestros
