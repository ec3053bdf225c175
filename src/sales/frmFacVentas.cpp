// The sales invoices and sales notes window on the document frame.
#include "sales/frmFacVentas.h"

#include "documents/doc_albaranes.h"
#include "documents/doc_cobros.h"
#include "printing/ventanas/impresora.h"
#include "sales/facturas.h"
#include "sales/frmFacturarCliente.h"
#include "sales/frmFacturarTodo.h"
#include "schema/tipos_documento.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace servicios;

namespace ventas {

using namespace documentos;
using namespace ventanas_documento;

// The base's protected constructor takes this class's own name and descripcion_factura, so the
// types are described as invoices. prepara_tipo is called in this body because a virtual call made
// while the base is still being built would not reach the overrides below.
frmFacVentas::frmFacVentas(const QString &tipo, QWidget *parent) : frmDocVentas(QStringLiteral("frmFacVentas"), descripcion_factura, parent)
{
    prepara_tipo(tipo);
}

void frmFacVentas::prepara_propios()
{
    const TipoDocumento &tipo = documento().tipo();
    // Both texts go at the end, so entries already in Textos keep their positions; the question
    // below reads entry 1 by position.
    Textos << tipo.tabla_cobros << tipo.clave_cobros;
    PreguntaModificado = QStringLiteral("La ") + Textos[1] + QStringLiteral(" actual ha sufrido modificaciones. ¿Desea guardar los cambios?");

    // The commission amount on the commercial page.
    if (auto *c = qobject_cast<QGridLayout *>(pagina(1)->layout())) {
        // The next free row, read once: adding the label already makes rowCount grow, and the
        // amount must land beside it.
        const int f = c->rowCount();
        c->addWidget(new QLabel(QStringLiteral("Importe:")), f, 0);
        c->addWidget(panelTotales->etiImportes[0], f, 1, Qt::AlignLeft);
        // The label belongs to the totals panel and moves to this page with the layout; show()
        // brings it up even if it was hidden there.
        panelTotales->etiImportes[0]->show();
    }

    // The collections page.
    prepara_cobros(pagina(3), {QStringLiteral("lvRecibos"), QStringLiteral("Ver ") + tipo.nombre_cobro,
                               QStringLiteral("Muestra el cobro seleccionado (F6)"), QStringLiteral("Imprime el cobro seleccionado (F8)"),
                               QStringLiteral("Suma Recibos:"), QStringLiteral("Pendiente Cobro:")});

    // The closing invoice's page: its check box is a header box already placed there.
    {
        auto *g = qobject_cast<QGridLayout *>(pagina(4)->layout());
        const int f = g->rowCount();
        etiTickets = new QLabel(QStringLiteral("Tickets Incluidos:"));
        etiTickets->setObjectName(QStringLiteral("etiCampo27"));
        lvTickets = lista_documento(QStringLiteral("lvTickets"), {QStringLiteral("Número"), QStringLiteral("Fecha"), QStringLiteral("Importe")},
                          {1000, 1400, 1200});
        lvTickets->setMinimumWidth(280);
        lvTickets->setMaximumHeight(130);
        connect(lvTickets, &QTreeWidget::itemDoubleClicked, this, [this] { abre_ticket(); });
        btnBuscar1 = boton_lista(QStringLiteral("btnBuscar1"), QStringLiteral("Ver Ticket"), QStringLiteral("Muestra el ticket seleccionado (F7)"));
        connect(btnBuscar1, &QPushButton::clicked, this, [this] { abre_ticket(); });
        g->addWidget(etiTickets, f, 0);
        g->addWidget(lvTickets, f + 1, 0, 1, 2);
        g->addWidget(btnBuscar1, f + 1, 2, Qt::AlignTop);
        // The three are created for every type and hidden where it has no tickets, so the code
        // that uses lvTickets needs no test of the type.
        for (QWidget *w : {static_cast<QWidget *>(etiTickets), static_cast<QWidget *>(lvTickets), static_cast<QWidget *>(btnBuscar1)})
            w->setVisible(tipo.con_tickets);
    }

    // The SMS button beside the telephone.
    btnSMS = boton_lista(QStringLiteral("btnSMS"), QStringLiteral("SMS"), QStringLiteral("Envía un SMS al teléfono del documento"));
    btnSMS->setEnabled(ventana_registrada(QStringLiteral("frmUtiSMS")));
    connect(btnSMS, &QPushButton::clicked, this, [this] { envia_sms(); });
    // The telephone's row is found by looking for the row layout that holds box 17, so the button
    // follows the box if the page's rows change.
    if (auto *g = qobject_cast<QGridLayout *>(pagina(0)->layout()))
        for (int f = 0; f < g->rowCount(); ++f)
            if (QLayoutItem *it = g->itemAtPosition(f, 1))
                if (auto *fila = qobject_cast<QHBoxLayout *>(it->layout()); fila && fila->indexOf(bdCampo(17)) >= 0) {
                    fila->addWidget(btnSMS);
                    break;
                }

    // The rows of an included delivery note stand for the note: they are not typed over.
    gridArticulos->fila_editable = [this](int f) {
        // The bounds come first because linea(f) needs a stored line. With 3 lines, rows 0 to 2
        // are looked up and row 3, still to be written, is editable.
        return f < 0 || f >= documento().cuenta_lineas() || documento().linea(f).fila_albaran == FilaPropia;
    };

    // Picking a page puts the focus where the user works on it.
    connect(tabFichero->tabBar(), &QTabBar::tabBarClicked, this, [this](int i) {
        // A disabled number box gives way to the date. Pages after the fourth have no entry here
        // and leave the focus alone.
        QWidget *w = i == 0 ? (bdCampo(CajaNumero)->isEnabled() ? bdCampo(CajaNumero) : bdCampo(CajaFecha))
                     : i == 1 ? bdCampo(6)
                     : i == 2 ? bdCampo(11)
                     : i == 3 ? static_cast<QWidget *>(lvRecibos)
                              : nullptr;
        // The zero timer moves the focus once the click has been dealt with. Passing w as context
        // drops the call if the widget is destroyed first.
        if (w && w->isEnabled())
            QTimer::singleShot(0, w, [w] { w->setFocus(); });
    });

    // The same action as the button and the double click; with no ticket selected it does nothing.
    tecla(Qt::Key_F7, [this] { abre_ticket(); });
}

void frmFacVentas::al_mostrar()
{
    frmDocVentas::al_mostrar();
    // The list exists from prepara_propios on; a document shown earlier has nothing to fill.
    if (!lvTickets)
        return;
    // Emptied before the test, so an invoice that is not a cash closing does not keep the tickets
    // of the one shown before.
    lvTickets->clear();
    if (documento().tipo().con_tickets && documento().valor(QStringLiteral("Cierre Caja")).toBool())
        for (const QStringList &f : filas_tickets(*bd(), documento().tickets()))
            new QTreeWidgetItem(lvTickets, f);
}

// Opens the selected ticket in the window registered for tickets. The number in the first column
// and the document type are handed over before the window is shown.
void frmFacVentas::abre_ticket()
{
    QTreeWidgetItem *i = lvTickets->currentItem();
    const schema::TipoDocumento &tickets = schema::tipo_documento(schema::Tipo::Tickets);
    const QString ventana = ventana_de_documento(tickets.nombre);
    if (!i || ventana.isEmpty())
        return;
    if (Ventana *v = crea_ventana(ventana)) {
        v->CodigoBusqueda = i->text(0);
        v->NombreDocumento = &tickets;
        muestra_ventana(v);
    }
}

// The telephone in box 17 is passed as a property set by name, so the message window's class need
// not be known here.
void frmFacVentas::envia_sms()
{
    Ventana *sms = crea_ventana(QStringLiteral("frmUtiSMS"));
    if (!sms)
        return;
    sms->setProperty("DestinatarioInicio", texto_caja(17));
    muestra_ventana(sms);
}

} // namespace ventas
