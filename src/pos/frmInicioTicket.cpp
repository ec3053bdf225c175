// The register entry dialog.
#include "pos/frmInicioTicket.h"

#include "pos/frmClienteTicket.h"
#include "pos/tickets.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/busquedas.h"
#include "services/errores.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/frmBuscar.h"
#include "services/globales.h"
#include "services/ventanas/validacion.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace servicios;

namespace tpv {

// Proposes a register with its opening balance and stores both when accepted. The constructor
// builds the boxes, connects them and then fills them through muestra_caja(), leaving the outcome
// in Cargado; guarda_caja() passes the two texts to guarda_entrada_caja. Each change of the
// balance, typed or set by code, runs cambia_saldo(), which keeps the amount in the other currency
// in step. eventFilter validates the register on leaving its box and rewrites the balance in the
// principal currency's format.
frmInicioTicket::frmInicioTicket(QWidget *parent) : Ventana(parent, QStringLiteral("frmInicioTicket"), QStringLiteral("Entrada de Caja"))
{
    auto *g = new QGridLayout(this);
    const CajaCodigo caja = caja_codigo(this, g, 0, 1, QStringLiteral("Caja:"), 2, 40, QStringLiteral("Busca una caja"), 220, 2);
    bdCampo1 = caja.caja;
    btnBuscar1 = caja.buscar;
    etiNombre1 = caja.nombre;
    g->addWidget(new QLabel(QStringLiteral("Saldo Inicial:")), 1, 0);
    bdCampo4 = new QLineEdit(this);
    bdCampo4->setObjectName(QStringLiteral("bdCampo4"));
    bdCampo4->setMaxLength(LargoImporte);
    bdCampo4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bdCampo4->setMaximumWidth(110);
    // The decimals are handed over as a function and not as a number, so they can be asked for
    // when needed instead of being fixed here.
    solo_importes(bdCampo4, [] { return decimales_tipo(moneda_principal()); });
    g->addWidget(bdCampo4, 1, 1, 1, 2);
    etiEuro4 = new QLabel(this);
    etiEuro4->setObjectName(QStringLiteral("etiEuro4"));
    etiEuro4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    etiEuro4->setMinimumWidth(80);
    // Without dual currency the label is merely hidden: cambia_saldo() still writes to it, so it
    // must exist.
    etiEuro4->setVisible(G.MonedaDual);
    g->addWidget(etiEuro4, 1, 3);
    const AceptarCancelar botones = aceptar_cancelar(this, g, 2, 5);
    btnAceptar = botones.aceptar;
    btnCancelar = botones.cancelar;
    connect(btnAceptar, &QPushButton::clicked, this, [this] {
        guarda_caja();
        salir();
    });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { salir(); });
    connect(btnBuscar1, &QPushButton::clicked, this, [this] {
        busca_registro(bdCampo1, etiNombre1, QStringLiteral("Cajas"), QStringLiteral("Codigo"), QStringLiteral("Nombre"), true);
    });
    pon_indice_campo(bdCampo1, 1);
    // Connected before muestra_caja() runs, so the balance loaded there also fills etiEuro4.
    connect(bdCampo4, &QLineEdit::textChanged, this, [this] { cambia_saldo(); });
    for (QWidget *w : std::initializer_list<QWidget *>{this, bdCampo1, bdCampo4, btnAceptar, btnCancelar})
        w->installEventFilter(this);
    try {
        muestra_caja();
        Cargado = true;
    } catch (const std::exception &e) {
        Cargado = false;
        quita_punteros_espera();
        error_general(e);
        // A window cannot usefully close while it is still being built, so the closing is posted
        // to the event loop.
        QTimer::singleShot(0, this, [this] { salir(); });
    }
    quita_punteros_espera();
    centra_formulario(this);
}

// The register's code goes into the box first, because its name and its opening balance are both
// looked up by the code read back from there.
void frmInicioTicket::muestra_caja()
{
    db::Database &bd = *G.BaseDatos();
    bdCampo1->setText(caja_propuesta(bd));
    const qint32 codigo = a_largo(bdCampo1->text());
    etiNombre1->setText(busca_campo(QStringLiteral("Cajas"), codigo, QStringLiteral("Nombre"), false, true));
    // The stored balance is turned into an amount and then formatted, so it looks just as it does
    // after the user leaves the box.
    bdCampo4->setText(formatea(QVariant(importe_tecleado(busca_campo(QStringLiteral("Cajas"), codigo, QStringLiteral("Saldo Inicial")))),
                               moneda_principal()));
}

void frmInicioTicket::cambia_saldo()
{
    etiEuro4->setText(servicios::importe_otra_moneda(importe_tecleado(bdCampo4->text()), G.MonedaPrincipal));
}

void frmInicioTicket::guarda_caja()
{
    try {
        guarda_entrada_caja(*G.BaseDatos(), bdCampo1->text(), importe_tecleado(bdCampo4->text()));
    } catch (const std::exception &e) {
        error_general(e);
    }
}

void frmInicioTicket::muestra_alta(Ventana *alta)
{
    // The function passed along repeats the lookup of the name alone; the balance on screen stays
    // as it is.
    muestra_alta_sobre(this, *this, alta, bdCampo1, [this] {
        etiNombre1->setText(busca_campo(QStringLiteral("Cajas"), a_largo(bdCampo1->text()), QStringLiteral("Nombre"), false, true));
    });
}

void frmInicioTicket::salir()
{
    close();
}

bool frmInicioTicket::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Escape presses Salir's counterpart here, btnCancelar, whereas in the customer dialog it
        // steps back one control.
        if (k->key() == Qt::Key_Escape) {
            btnCancelar->click();
            return true;
        }
        if (tecla_dialogo_codigo(o, k, bdCampo1, btnBuscar1, {btnAceptar, btnCancelar}, [this] { focusNextChild(); }))
            return true;
    } else if (e->type() == QEvent::FocusIn && (o == bdCampo1 || o == bdCampo4)) {
        // The whole text is selected, so typing replaces the proposed value.
        static_cast<QLineEdit *>(o)->selectAll();
        if (o == bdCampo1)
            escribe_mensaje(QStringLiteral("  F4 Buscar Caja "));
    } else if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(e)->reason() != Qt::ActiveWindowFocusReason) {
        if (o == bdCampo1) {
            valida_codigo(bdCampo1, etiNombre1, QStringLiteral("Cajas"), QStringLiteral("Nombre"));
            limpia_mensaje();
        } else if (o == bdCampo4 && !bdCampo4->text().isEmpty()) {
            // An empty balance stays empty. Otherwise setText() raises textChanged when the format
            // alters the text, and the other currency's label follows.
            bdCampo4->setText(formatea(QVariant(importe_tecleado(bdCampo4->text())), moneda_principal()));
        }
    }
    return Ventana::eventFilter(o, e);
}

} // namespace tpv
