// The customer window: its description on the frame, the currency label of the risk, the SMS
// buttons and the activity tabs.
#include "masters/frmClientes.h"

#include "masters/clientes.h"
#include "masters/ventanas/pestanas.h"
#include "services/ventanas/ventanas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

using namespace servicios;

namespace maestros {

frmClientes::frmClientes(QWidget *parent) : frmParte(descripcion_clientes(), parent)
{
    setObjectName(QStringLiteral("frmClientes"));
    // qobject_cast gives null if the box is not a combo box, so both pointers depend on how
    // descripcion_clientes defines these fields.
    comImpuestos = qobject_cast<QComboBox *>(bdCampo(IndiceImpuestos));
    comPortes = qobject_cast<QComboBox *>(bdCampo(IndicePortes));
    btnAbrir18 = btnAbrir(18);
    btnEditar18 = btnEditar(18);

    etiEuro43 = etiqueta_otra_moneda(43, "etiEuro43", rejilla_datos(2, QStringLiteral("Varios")), 1, 2);

    QGridLayout *general = rejilla_datos(0);
    // Button k belongs to telephone box 8 + k and stands in grid row 6 + k, so k = 2 serves box 10
    // in row 8. The number is read at the click, not now, and so is the one then shown.
    for (int k = 0; k < 3; ++k) {
        btnSMS[k] = new QToolButton;
        btnSMS[k]->setText(QStringLiteral("SMS"));
        btnSMS[k]->setToolTip(QStringLiteral("Envía un sms al teléfono indicado"));
        // An icon the mouse presses, not a stop of Tab or Enter between the telephone boxes.
        btnSMS[k]->setFocusPolicy(Qt::NoFocus);
        general->addWidget(btnSMS[k], 6 + k, 2);
        connect(btnSMS[k], &QToolButton::clicked, this, [this, k] { abre_sms(texto(8 + k)); });
    }
    // Tested because btnBuscar may give no button for a box.
    if (auto *b = btnBuscar(14))
        b->setToolTip(QStringLiteral("Busca una zona"));
    if (auto *b = btnBuscar(17))
        b->setToolTip(QStringLiteral("Busca un representante"));
    if (auto *b = btnBuscar(24))
        b->setToolTip(QStringLiteral("Busca una forma de pago"));

    añade_actividad(estadisticas_cliente, series_cliente(), acumulados_cliente, QStringLiteral("del cliente "),
                    new PestanaDocumentos(this, tipos_documentos_cliente(), QStringLiteral("Cliente"),
                                          QStringLiteral("Documentos del Cliente: ")));
}

// Switches the three SMS buttons together with the state it is given.
void frmClientes::habilita_extra(bool activo)
{
    for (QToolButton *b : btnSMS)
        b->setEnabled(activo);
}

void frmClientes::abre_sms(const QString &telefono)
{
    // The window is asked for by name, and nothing happens when none is created.
    Ventana *sms = crea_ventana(QStringLiteral("frmUtiSMS"));
    if (!sms)
        return;
    // The number is handed over as a dynamic property, set before the window is shown.
    sms->setProperty("DestinatarioInicio", telefono);
    // No pointer is kept here, so the window deletes itself on closing.
    sms->setAttribute(Qt::WA_DeleteOnClose);
    // Qt applies the modality when a window is shown, so it must be set before show(), which
    // returns at once.
    sms->setWindowModality(Qt::ApplicationModal);
    sms->show();
}

} // namespace maestros
