// The ticket customer dialog.
#include "pos/frmClienteTicket.h"

#include "platform/settings/settings.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/comprobaciones_cajas.h"
#include "services/busquedas.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/frmBuscar.h"
#include "services/mensajes.h"
#include "services/ventanas/validacion.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace servicios;

namespace tpv {

// Asks for one existing customer and hands the code back in Resultado1: aceptar() looks the typed
// code up in Clientes and accepts, cancelar() empties the result and rejects. The name in
// etiNombre1 carries the outcome of each lookup, so the final check reads that label and not a
// flag. Keys of the box and the two buttons reach eventFilter, which offers them first to
// tecla_dialogo_codigo. That function works on its arguments alone, which lets the register entry
// dialog use it too, and each caller supplies its own move to the next control.
bool tecla_dialogo_codigo(QObject *o, QKeyEvent *k, QLineEdit *codigo, QPushButton *buscar,
                          std::initializer_list<QPushButton *> botones, const std::function<void()> &siguiente)
{
    if (o == codigo && k->key() == Qt::Key_F4) {
        buscar->click();
        return true;
    }
    // Other keys go back untaken, so the caller can still give Escape its own meaning.
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
        return false;
    for (QPushButton *b : botones)
        if (o == b) {
            b->click();
            return true;
        }
    siguiente();
    return true;
}

frmClienteTicket::frmClienteTicket(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmClienteTicket"));
    setWindowTitle(QStringLiteral("Cliente para Ticket"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *g = new QGridLayout(this);
    const CajaCodigo cliente = caja_codigo(this, g, 0, 1, QStringLiteral("Cliente:"), 6, 70, QStringLiteral("Busca un cliente"), 260);
    bdCampo1 = cliente.caja;
    btnBuscar1 = cliente.buscar;
    etiNombre1 = cliente.nombre;
    const AceptarCancelar botones = aceptar_cancelar(this, g, 1, 4);
    btnAceptar = botones.aceptar;
    btnCancelar = botones.cancelar;
    connect(btnAceptar, &QPushButton::clicked, this, [this] { aceptar(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { cancelar(); });
    connect(btnBuscar1, &QPushButton::clicked, this, [this] {
        busca_registro(bdCampo1, etiNombre1, QStringLiteral("Clientes"), QStringLiteral("Codigo"), QStringLiteral("Razon Social"),
                       true);
    });
    pon_indice_campo(bdCampo1, 1);
    bdCampo1->installEventFilter(this);
    btnAceptar->installEventFilter(this);
    btnCancelar->installEventFilter(this);

    // No customer is proposed: the one the ticket is booked to is typed or picked here, never
    // taken by an Enter typed out of habit.
    centra_formulario(this);
}

void frmClienteTicket::valida()
{
    // An empty box clears the name without a lookup; otherwise the label takes the customer's name
    // or the MarcaNoExiste text.
    if (bdCampo1->text().isEmpty())
        etiNombre1->clear();
    else
        etiNombre1->setText(busca_campo(QStringLiteral("Clientes"), a_largo(bdCampo1->text()), QStringLiteral("Razon Social"), false, true));
    limpia_mensaje();
}

void frmClienteTicket::muestra_alta(Ventana *alta)
{
    muestra_alta_sobre(this, *this, alta, bdCampo1, [this] { valida(); });
}

void frmClienteTicket::aceptar()
{
    // Looked up again first, so the test below judges the code now in the box and not an earlier
    // one.
    valida();
    // Both conditions are needed: an empty box leaves an empty name, which differs from
    // MarcaNoExiste and would pass on its own.
    if (etiNombre1->text() != MarcaNoExiste && !bdCampo1->text().isEmpty()) {
        Resultado1 = bdCampo1->text();
        settings::write(QStringLiteral("Tickets"), QStringLiteral("UltimoCliente"), Resultado1);
        accept();
        return;
    }
    rechaza_al_salir(bdCampo1, QStringLiteral("Cliente no válido."));
}

void frmClienteTicket::cancelar()
{
    Resultado1.clear();
    QDialog::reject();
}

// Qt's own ways of closing a dialog, such as the title bar's button, arrive here, so they empty
// Resultado1 as well. cancelar() must name QDialog::reject() in full, or the two would call each
// other without end.
void frmClienteTicket::reject()
{
    cancelar();
}

bool frmClienteTicket::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (tecla_dialogo_codigo(o, k, bdCampo1, btnBuscar1, {btnAceptar, btnCancelar}, [this] { focusNextChild(); }))
            return true;
        // Escape steps back one control and is taken here, so on the watched widgets it never
        // closes the dialog.
        if (k->key() == Qt::Key_Escape) {
            focusPreviousChild();
            return true;
        }
    } else if (o == bdCampo1 && e->type() == QEvent::FocusIn) {
        bdCampo1->selectAll();
        escribe_mensaje(QStringLiteral("  F4 Buscar Cliente "));
    } else if (o == bdCampo1 && e->type() == QEvent::FocusOut &&
               static_cast<QFocusEvent *>(e)->reason() != Qt::ActiveWindowFocusReason) {
        // A missing customer may be created at once.
        valida_codigo(bdCampo1, etiNombre1, QStringLiteral("Clientes"), QStringLiteral("Razon Social"));
        limpia_mensaje();
    }
    return QDialog::eventFilter(o, e);
}

} // namespace tpv
