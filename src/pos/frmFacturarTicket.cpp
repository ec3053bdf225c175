// The window that invoices a single ticket.
#include "pos/frmFacturarTicket.h"

#include "pos/facturacion_tickets.h"
#include "printing/ventanas/impresora.h"
#include "schema/tipos_documento.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/frmBuscar.h"
#include "services/mensajes.h"

#include <QComboBox>
#include <QDateTime>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

using namespace servicios;

namespace tpv {

// Turns one stored ticket into a sales invoice: factura_ticket() checks both boxes, settles the
// series, runs tpv::factura_ticket and then reports and prints. The first showEvent loads the
// lists through carga() and posts activa(), which closes the window if that load failed and
// otherwise puts the focus back in the box named by CreandoAlta. busca() and sale() serve both
// boxes, told apart by 1 for the ticket and 5 for the customer, the numbers CreandoAlta uses too.
// m_cargado holds the outcome of the load, and m_mostrado keeps the first-show work from running
// twice.
frmFacturarTicket::frmFacturarTicket(QWidget *parent) : Ventana(parent, QStringLiteral("frmFacturarTicket"), QStringLiteral("Facturar un Ticket"))
{
    auto *v = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    v->addLayout(g);

    auto *label4 = new QLabel(QStringLiteral("Imprimir tras facturar:"));
    label4->setObjectName(QStringLiteral("Label4"));
    comOpcionesImpresion = new QComboBox;
    comOpcionesImpresion->setObjectName(QStringLiteral("comOpcionesImpresion"));
    comOpcionesImpresion->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto *label5 = new QLabel(QStringLiteral("Formato de Impresión:"));
    label5->setObjectName(QStringLiteral("Label5"));
    comFormatoImpresion = new QComboBox;
    comFormatoImpresion->setObjectName(QStringLiteral("comFormatoImpresion"));
    comFormatoImpresion->setMinimumWidth(180);
    auto *impresion = new QHBoxLayout;
    impresion->addWidget(comOpcionesImpresion);
    impresion->addSpacing(12);
    impresion->addWidget(label5);
    impresion->addWidget(comFormatoImpresion, 1);
    g->addWidget(label4, 0, 0, Qt::AlignRight);
    g->addLayout(impresion, 0, 1, 1, 3);

    // Builds one row of label, box, search button and name. The widgets come back through
    // references to the member pointers, so both calls must precede the code below that sets
    // heights and the tab order.
    auto caja = [&](QLineEdit *&box, QPushButton *&boton, QLabel *&nombre, QLabel *&etiqueta, int i, const char *titulo,
                    int largo, const char *ayuda, int fila) {
        etiqueta = new QLabel(QString::fromUtf8(titulo));
        etiqueta->setObjectName(QStringLiteral("etiCampo%1").arg(i));
        box = new QLineEdit;
        box->setObjectName(QStringLiteral("bdCampo%1").arg(i));
        box->setMaxLength(largo);
        box->setMaximumWidth(90);
        pon_indice_campo(box, i);
        boton = new QPushButton;
        boton->setObjectName(QStringLiteral("btnBuscar%1").arg(i));
        boton->setIcon(QIcon::fromTheme(QStringLiteral("edit-find"), style()->standardIcon(QStyle::SP_FileDialogContentsView)));
        boton->setToolTip(QString::fromUtf8(ayuda));
        boton->setFixedSize(24, 22);
        // Without focus of its own, the button leaves the cursor in the box when clicked, so a
        // search does not count as leaving the box and sale() does not run before it.
        boton->setFocusPolicy(Qt::NoFocus);
        // i is copied into the slot, because the slot outlives this constructor and its local
        // names.
        connect(boton, &QPushButton::clicked, this, [this, i] { busca(i); });
        nombre = new QLabel;
        nombre->setObjectName(QStringLiteral("etiNombre%1").arg(i));
        nombre->setFrameShape(QFrame::StyledPanel);
        nombre->setFrameShadow(QFrame::Sunken);
        nombre->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        g->addWidget(etiqueta, fila, 0, Qt::AlignRight | Qt::AlignTop);
        g->addWidget(box, fila, 1, Qt::AlignTop);
        g->addWidget(boton, fila, 2, Qt::AlignTop);
        g->addWidget(nombre, fila, 3);
        box->installEventFilter(this);
    };
    caja(bdCampo1, btnBuscar1, etiNombre1, etiCampo1, 1, "Num. Ticket:", 9, "Busca un ticket", 1);
    caja(bdCampo5, btnBuscar5, etiNombre5, etiCampo5, 5, "Cliente:", 6, "Busca un cliente", 2);
    // Room for four lines of the ticket's summary plus 6 pixels: with a line spacing of 16 that is
    // 70.
    etiNombre1->setMinimumHeight(4 * fontMetrics().lineSpacing() + 6);
    etiNombre1->setWordWrap(true);
    etiNombre5->setFixedHeight(bdCampo5->sizeHint().height());
    solo_enteros(bdCampo5);
    g->setColumnStretch(3, 1);

    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    btnAceptar = new QPushButton(QStringLiteral("&Aceptar"));
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnAceptar->setAutoDefault(false);
    btnCancelar = new QPushButton(QStringLiteral("&Salir"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setAutoDefault(false);
    botones->addWidget(btnAceptar);
    botones->addWidget(btnCancelar);
    v->addLayout(botones);
    connect(btnAceptar, &QPushButton::clicked, this, &frmFacturarTicket::factura_ticket);
    connect(btnCancelar, &QPushButton::clicked, this, &QWidget::close);

    setTabOrder(comOpcionesImpresion, comFormatoImpresion);
    setTabOrder(comFormatoImpresion, bdCampo1);
    setTabOrder(bdCampo1, bdCampo5);
    setTabOrder(bdCampo5, btnAceptar);
    setTabOrder(btnAceptar, btnCancelar);
    instala_filtro_teclas(this, this);
    // With tracking on, mouse moves arrive with no button pressed; eventFilter uses them to clear
    // the message.
    setMouseTracking(true);
    resize(500, 187);
}

void frmFacturarTicket::showEvent(QShowEvent *e)
{
    // Applies inside an MDI area and before the first show alone; a second pass would connect
    // activa() again and run it twice for each activation.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()); sub && !m_mostrado) {
        // A fixed border: no maximise or minimise.
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint);
        // The signal comes before the activation itself, so activa() is posted to run once control
        // is back in the event loop and the focus it sets is not overridden.
        connect(sub, &QMdiSubWindow::aboutToActivate, this, [this] { QTimer::singleShot(0, this, [this] { activa(); }); });
    }
    Ventana::showEvent(e);
    if (m_mostrado)
        return;
    // Set before the load, so that a show event raised meanwhile cannot start carga() a second
    // time.
    m_mostrado = true;
    carga();
    // Posted and not called, so a failed load closes the window after the show event has ended,
    // not in the middle of it.
    QTimer::singleShot(0, this, [this] { activa(); });
}

void frmFacturarTicket::carga()
{
    CreandoAlta = 0;
    centra_formulario(this, true);
    // Taken as loaded from the start; an exception in the steps below turns it back to false, and
    // activa() then closes the window.
    m_cargado = true;
    try {
        comOpcionesImpresion->clear();
        comOpcionesImpresion->addItems({QStringLiteral("Si"), QStringLiteral("No"), QStringLiteral("Preguntar")});
        // Index 2 is "Preguntar", so printing is asked about unless the user chooses otherwise.
        comOpcionesImpresion->setCurrentIndex(2);
        comOpcionesImpresion->setMinimumWidth(comOpcionesImpresion->sizeHint().width());
        comFormatoImpresion->clear();
        comFormatoImpresion->addItems(tpv::formatos_facturas());
        // With no formats the list stays without a choice, and factura_ticket() then skips the
        // print because the text is empty.
        if (comFormatoImpresion->count() > 0)
            comFormatoImpresion->setCurrentIndex(0);
        limpia();
    } catch (const std::exception &e) {
        m_cargado = false;
        error_general(e);
    }
}

void frmFacturarTicket::activa()
{
    if (!m_cargado) {
        cierra_ventana(this);
        return;
    }
    if (CreandoAlta != 0) {
        if (CreandoAlta == 1)
            bdCampo1->setFocus();
        else if (CreandoAlta == 5)
            bdCampo5->setFocus();
        // Reset once used, so later activations leave the focus where the user had it.
        CreandoAlta = 0;
    }
}

void frmFacturarTicket::limpia()
{
    bdCampo1->clear();
    bdCampo5->clear();
    etiNombre1->clear();
    etiNombre5->clear();
}

void frmFacturarTicket::busca(int i)
{
    if (i == 1)
        busca_registro(bdCampo1, etiNombre1, schema::cabecera_de(schema::Tipo::Tickets), QStringLiteral("Numero"),
                       QStringLiteral("Fecha"), true, QString(), false);
    else
        busca_registro(bdCampo5, etiNombre5, QStringLiteral("Clientes"), QStringLiteral("Codigo"), QStringLiteral("Razon Social"),
                       true, QStringLiteral("Razon Social"), false);
}

void frmFacturarTicket::sale(int i)
{
    limpia_mensaje();
    // The customer is validated on leaving the box, while a ticket number only brings up its
    // summary: a ticket that cannot be invoiced is refused later, through r.rechazo.
    if (i == 5) {
        valida_codigo(bdCampo5, etiNombre5, QStringLiteral("Clientes"), QStringLiteral("Razon Social"));
        return;
    }
    try {
        etiNombre1->setText(tpv::resumen_ticket(bdCampo1->text()));
    } catch (const std::exception &) {
        // The summary is a help: a failure leaves the label as it was.
    }
}

void frmFacturarTicket::factura_ticket()
{
    // The ticket is checked first, and if it is missing the customer is not looked at. Stopping
    // here keeps what was typed, unlike the end of a run, which empties the boxes.
    if (campo_obligatorio(bdCampo1, etiCampo1, windowTitle()) || campo_obligatorio(bdCampo5, etiCampo5, windowTitle()))
        return;
    // Another series, when the next invoice or ticket would leave a full one, is asked before the run.
    std::optional<qint32> serie;
    // A false answer ends the run before anything is invoiced, with both boxes still filled.
    if (!serie_de_la_ejecucion(windowTitle(), tpv::tablas_caja(true), serie))
        return;
    tpv::FacturaTicket r;
    bool fallo = false;
    {
        // The inner block bounds the wait pointer, which must be gone before a message box opens.
        // An exception reports from inside the block, so that path removes the pointer by hand
        // first.
        PunteroEspera espera;
        try {
            r = tpv::factura_ticket(bdCampo1->text(), a_largo(bdCampo5->text()), QDateTime::currentDateTime(), serie);
        } catch (const std::exception &e) {
            quita_punteros_espera();
            error_general(e);
            fallo = true;
        }
    }
    // The run has committed or rolled back: only now are the messages shown and the invoice printed.
    if (!fallo && !r.rechazo.isEmpty()) {
        // A refusal comes back as text in the result and is shown as information; exceptions were
        // already reported above and set fallo.
        mensaje(r.rechazo, Icono::Informacion, Botones::Aceptar, windowTitle());
    } else if (!fallo) {
        const QString creada = QStringLiteral("Factura nº ") + formatea(r.factura) + QStringLiteral(" creada correctamente.");
        const QString opcion = comOpcionesImpresion->currentText();
        bool imprime = false;
        // "Preguntar" joins the notice and the question in one box. The other two choices give the
        // notice alone, and then "Si" prints without asking.
        if (opcion == QLatin1String("Preguntar"))
            imprime = mensaje(creada + QStringLiteral("\n¿Desea imprimirla ahora?"), Icono::Pregunta, Botones::SiNo,
                              windowTitle()) == Si;
        else {
            mensaje(creada, Icono::Informacion, Botones::Aceptar, windowTitle());
            imprime = opcion == QLatin1String("Si");
        }
        if (imprime && !comFormatoImpresion->currentText().isEmpty()) {
            const qint32 formato = codigo_antes_guion(comFormatoImpresion->currentText());
            // Read while the customer's code is still in its box, since limpia() comes later. A
            // count of 2 prints the invoice twice, and 0 prints nothing.
            const int copias = tpv::copias_cliente(a_largo(bdCampo5->text()));
            for (int i = 0; i < copias; ++i)
                impresion::imprime_documento(formato, r.factura);
        }
    }
    // Reached after success, refusal and failure alike: the window stays open, ready for the next
    // ticket number.
    limpia();
    bdCampo1->setFocus();
}

bool frmFacturarTicket::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseMove && o == this) {
        limpia_mensaje();
    } else if (e->type() == QEvent::FocusIn && (o == bdCampo1 || o == bdCampo5)) {
        static_cast<QLineEdit *>(o)->selectAll();
        escribe_mensaje(o == bdCampo1 ? QStringLiteral("  F4 Buscar Ticket de Venta ") : QStringLiteral("  F4 Buscar Cliente "));
    } else if (e->type() == QEvent::FocusOut && (o == bdCampo1 || o == bdCampo5)) {
        // Leaving the box, not the window.
        const Qt::FocusReason razon = static_cast<QFocusEvent *>(e)->reason();
        // A popup, such as the box's own context menu, takes the focus only for a while; without
        // this test opening it would already validate the box.
        if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason)
            sale(o == bdCampo1 ? 1 : 5);
    } else if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // The modifiers must be Ctrl alone, so Ctrl+Shift+S does not close the window.
        if (k->key() == Qt::Key_S && k->modifiers() == Qt::ControlModifier) {
            close();
            return true;
        }
        if (k->key() == Qt::Key_F4 && (o == bdCampo1 || o == bdCampo5)) {
            busca(o == bdCampo1 ? 1 : 5);
            return true;
        }
        // Enter moves to the next control and Escape to the previous one; both are taken here, so
        // neither reaches the widget.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape) {
            focusNextPrevChild(k->key() != Qt::Key_Escape);
            return true;
        }
    }
    return Ventana::eventFilter(o, e);
}

} // namespace tpv
