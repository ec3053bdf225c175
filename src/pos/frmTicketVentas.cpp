// The ticket window of the point of sale: its loading, records, header boxes, keyboard, finishing,
// deferred tickets and browsing (its building and its line grid stand in the files beside it).
#include "pos/frmTicketVentas.h"
#include "pos/frmTicketVentasComun.h"

#include "documents/doc_terceros.h"
#include "document_windows/frmFacturacion.h"
#include "platform/db/cursor.h"
#include "platform/desktop/type_ahead.h"
#include "platform/settings/settings.h"
#include "pos/dispositivos_tpv.h"
#include "pos/frmClienteTicket.h"
#include "printing/ventanas/impresora.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/comprobaciones_cajas.h"
#include "services/busquedas.h"
#include "services/dinero.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/frmBuscar.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/ventanas/ventana_registro.h"
#include "shell/ventanas/accesos_cajas.h"
#include "shell/frmOpcionesGenerales.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

using namespace servicios;

namespace tpv {

using namespace ticket_ventas;

namespace {

// The state of a ticket is kept as text in etiNombre(5) and compared with these constants:
// guarda_ticket() stores "Aplazado" from that label, and estado_cerrado() and tecla_pulsada() read
// it. A ticket not yet stored shows "Abierto"; a loaded one shows either of the other two.
const QString Abierto = QStringLiteral("Abierto"), Cerrado = QStringLiteral("Cerrado"), Aplazado = QStringLiteral("Aplazado");
const QString Singular = schema::tipo_documento(schema::Tipo::Tickets).singular;

// An employee is stored by its number: its code is digits alone.
bool es_codigo_empleado(const QString &texto)
{
    // An empty text passes, as there is no character to fail the test, so guarda_ticket() checks
    // for an empty box first. Digits outside 0 to 9, such as those of other scripts, do not count.
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

// Añadiendo and Modificando are initialised from m_doc, so m_doc has to be declared ahead of them
// in the class: members are built in the order of their declaration, not of this list.
frmTicketVentas::frmTicketVentas(QWidget *parent)
    : Ventana(parent), m_doc(tipo_ticket()), Añadiendo(m_doc.estado_nuevo()), Modificando(m_doc.estado_modificado())
{
    setObjectName(QStringLiteral("frmTicketVentas"));
    NombreDocumento = &schema::tipo_documento(schema::Tipo::Tickets);
    construye();
}

frmTicketVentas::~frmTicketVentas()
{
    // Rows may have been printed while a ticket was being entered; that printing is ended here too
    // when the window goes without a next ticket or a final print having ended it.
    termina_impresion_inmediata();
}

std::shared_ptr<db::Database> frmTicketVentas::bd() const
{
    return G.BaseDatos();
}

int frmTicketVentas::kind() const
{
    return moneda_principal();
}

QAction *frmTicketVentas::boton(const QString &clave) const
{
    return boton_comando(toolFichero, clave);
}

// ---- load, activation, closing ----

void frmTicketVentas::showEvent(QShowEvent *e)
{
    // The window is sized before the base class shows it, and on the first showing only, so a size
    // the user gives it later is kept.
    if (!m_cargado) {
        const QSize tam = sizeHint().expandedTo(QSize(1000, 660));
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
            // No larger than the area, whose edges would hide its lower boxes: they scroll.
            QSize marco = tam + (sub->size() - size()).expandedTo(QSize(0, 0));
            if (QMdiArea *area = sub->mdiArea()) {
                // With a wanted frame of 1010 x 690 in an area of 900 x 600, the frame becomes 900
                // x 600. The next test then moves it to the corner if its present position would
                // still push an edge out of the area.
                marco = marco.boundedTo(area->viewport()->size());
                if (sub->y() + marco.height() > area->viewport()->height() || sub->x() + marco.width() > area->viewport()->width())
                    sub->move(0, 0);
            }
            sub->resize(marco);
        } else {
            resize(tam);
        }
    }
    Ventana::showEvent(e);
    if (m_cargado)
        return;
    // Set before carga(), so that a show event arriving while the loading runs stops at the test
    // above instead of loading twice.
    m_cargado = true;
    carga();
    // The activation is arranged after carga(), because activa() relies on what it leaves behind:
    // Cargado tells whether the loading worked, and HayTickets whether there is a stored ticket.
    programa_activacion(this, m_activado, [this] { activa(); });
}

void frmTicketVentas::inicializa_ticket()
{
    comFormaPago->clear();
    comFormaPago->addItems({QStringLiteral("Efectivo"), QStringLiteral("Tarjeta")});
    comFormaPago->setCurrentIndex(0);
    setWindowTitle(TicketsDeVenta);
    TextoModificado = QStringLiteral("El ") + Singular + QStringLiteral(" actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    ClienteCuenta = 0;
    // The ticket customer's terms; a missing one prices from "PVP 1" without a discount row.
    const auto c = documentos::lee_tercero(*bd(), schema::tipo_documento(schema::Tipo::Tickets), G.ClienteTickets);
    TablaDescuentoCliente = c ? c->terminos.tabla_descuento : 0;
    ImpuestosCliente = c ? c->terminos.impuestos : QStringLiteral("I");
    TarifaCliente = c ? c->terminos.tarifa : 1;
    // Both names have to be read before a ticket is shown: etiNombre(1) receives one of them and
    // en_secundaria() compares that label with the secondary one. The ticket's currency can only
    // be told while the two names differ.
    NombreMonedaSecundaria = con_defecto(QStringLiteral("Opciones"), "TextoMonedaSecundaria", "Pesetas");
    NombreMonedaPrincipal = con_defecto(QStringLiteral("Opciones"), "TextoMonedaPrincipal", "Euros");
    // Only the exact text "Si" turns the display on; an option never stored leaves it off, and
    // visor() then returns at once.
    VisorActivo = opcion_tpv("ActivarVisor") == QLatin1String("Si");
    if (VisorActivo) {
        try {
            visor_inicializa();
        } catch (const std::exception &e) {
            // A display that does not answer is reported once; the window works without it.
            VisorActivo = false;
            error_general(e);
        }
    }
}

void frmTicketVentas::carga()
{
    try {
        // Raised first and lowered in the handler below. While it is false closeEvent() asks
        // nothing, so a window whose loading failed can close without a question about saving.
        Cargado = true;
        // These three are requests that one event leaves for a later one to consume, so none may
        // survive from before the loading.
        FinalizarAlSalir = AltaRapidaPendiente = BuscandoArticulo = false;
        TarifaCliente = 1;
        TablaDescuentoCliente = 0;
        ImpuestosCliente = QStringLiteral("I");
        inicializa_ticket();
        llena_menu_impresion();
        gridArticulos->EntradaConfirmada = false;
        quita_punteros_espera();
        // No value means there is no stored ticket. HayTickets has to be set before
        // carga_ticket(), which reads it; the 0 then passed on leads to the empty, disabled
        // window.
        const std::optional<qint32> ultimo = m_doc.ultimo_numero(*bd());
        HayTickets = ultimo.has_value();
        carga_ticket(ultimo.value_or(0));
    } catch (const std::exception &e) {
        Cargado = false;
        quita_punteros_espera();
        error_general(e);
    }
}

void frmTicketVentas::llena_menu_impresion()
{
    menuImprimir->clear();
    m_formatos.clear();
    for (const impresion::EntradaFormato &f : impresion::formatos_de_tipo(*bd(), TicketsDeVenta))
        m_formatos << f.texto();
    // The first entry of m_formatos is the one imprime_copias_ticket() prints with, so the format
    // chosen in the settings is brought to the front. Only the code before the hyphen is compared,
    // so a description changed since then still matches.
    const QString defecto = opcion_tpv("FormatoImpresora1");
    if (!defecto.isEmpty() && defecto.contains(QLatin1Char('-'))) {
        const qint32 codigo = codigo_antes_guion(defecto);
        // The loop runs over a copy because the list itself grows inside it. The match is added in
        // front and also keeps its own place: with "1-A" and "2-B" and code 2 chosen, the list
        // becomes "2-B", "1-A", "2-B".
        for (const QString &t : QStringList(m_formatos))
            if (codigo_antes_guion(t) == codigo) {
                m_formatos.prepend(t);
                break;
            }
    }
    for (const QString &t : m_formatos)
        menuImprimir->addAction(t, this, [this, t] {
            // The text is captured by value, since the list is emptied at the next filling.
            // Exceptions end here because Qt does not support their passing through its event
            // handling.
            try {
                imprimir(t);
            } catch (const std::exception &e) {
                error_general(e);
            }
        });
}

void frmTicketVentas::activa()
{
    m_activado = true;
    const auto cierra = [this] {
        // Raised before closing, so that closeEvent() asks nothing. Inside the MDI area it is the
        // surrounding subwindow that has to close, or its empty frame would stay.
        m_cerrando = true;
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
    };
    try {
        // A false result ends the activation here, before any ticket is shown or begun. The last
        // function receives a box number and gives that box the focus, if there is one with that
        // number.
        if (!empieza_activacion(*this, Cargado, cierra, [this](int caja) {
                if (QWidget *w = bdCampo(caja))
                    w->setFocus();
            }))
            return;
        // The ticket asked for by the opener is shown once; later activations keep what was typed.
        if (!CodigoBusqueda.isEmpty()) {
            // Lowered before the ticket is loaded: carga_ticket() opens a deferred ticket for
            // editing only when PrimeraVez is false.
            PrimeraVez = false;
            // The function answers whether the code led to a ticket. False leaves the window as it
            // was, since the existence is tested before anything is loaded.
            muestra_codigo_busqueda(*this, [this](const QString &codigo) {
                const qint32 n = a_largo(codigo);
                if (!m_doc.existe(*bd(), n))
                    return false;
                carga_ticket(n);
                QApplication::processEvents();
                // The cursor goes to the code column of the last row, where the entry of lines
                // goes on.
                gridArticulos->situa(m_modelo->rowCount() - 1, 0);
                gridArticulos->setFocus();
                return true;
            }, QStringLiteral("el ") + Singular, QStringLiteral("número"));
        } else if (PrimeraVez) {
            // While PrimeraVez holds, each activation without a requested ticket reaches this
            // call. With a new ticket under way nuevo_ticket() returns at once, so coming back to
            // the window does not wipe the lines typed.
            nuevo_ticket();
        }
        if (AltaRapidaPendiente) {
            // Lowered before the events are processed, so that an activation among them does not
            // repeat this step.
            AltaRapidaPendiente = false;
            QApplication::processEvents();
            const int fila = gridArticulos->fila();
            const QString codigo = m_doc.linea(fila).articulo;
            gridArticulos->situa(fila, 0);
            gridArticulos->setFocus();
            if (!codigo.isEmpty() && existe_registro(QStringLiteral("Articulos"), codigo)) {
                // The card was saved: the line takes the article just created.
                gridArticulos->EntradaConfirmada = true;
                lee_articulo(codigo);
            } else {
                // The article was not created, or the line has no code: the cell is opened again
                // for the user to correct it.
                gridArticulos->situa_editor(32);
            }
        }
    } catch (const std::exception &e) {
        error_general(e);
    }
}

void frmTicketVentas::closeEvent(QCloseEvent *e)
{
    // The close box asks as the exit command does.
    if (!m_cerrando && Cargado && pregunta_guardar()) {
        e->ignore();
        return;
    }
    // salir() blanks the display itself before it raises m_cerrando; this covers a closing that
    // did not come through it.
    if (!m_cerrando && VisorActivo)
        visor(QStringLiteral(" "), QStringLiteral(" "));
    m_cerrando = true;
    Ventana::closeEvent(e);
}

// ---- the frame's routines ----

void frmTicketVentas::nuevo_ticket()
{
    // A ticket already being created is kept as it is. A caller wanting the next one therefore has
    // to have the current one stored or dropped first, as finaliza_ticket() and aplaza_ticket() do
    // through guarda_ticket().
    if (Añadiendo)
        return;
    if (pregunta_guardar())
        return;
    // With no stored ticket carga_ticket() has disabled the controls; they have to work again
    // before the first one is entered.
    if (!HayTickets)
        habilita_todo();
    // The series is read before limpia_documento() empties its box, so tickets go on in the series
    // last shown. Without one it is the year's last two digits: "07" in 2007.
    QString serie = bdCampo(24)->text();
    if (serie.isEmpty())
        serie = QString::number(QDate::currentDate().year() % 100).rightJustified(2, QLatin1Char('0'));
    limpia_documento();
    // While this is set, the texts written below do not count as typing: cambia_caja() and
    // marca_modificado() return at once.
    m_llenando = true;
    bdCampo(24)->setText(serie);
    Añadiendo = true;
    // Series and counter can be typed only while the ticket is new; carga_ticket() and
    // marca_modificado() lock both boxes for a stored one.
    bdCampo(24)->setEnabled(true);
    bdCampo(0)->setEnabled(true);
    activa_botones(toolFichero, 2, true);
    TarifaCliente = 1;
    CabeceraImpresa = false;
    termina_impresion_inmediata();
    TablaDescuentoCliente = 0;
    const qint32 s = a_largo(serie);
    // The counter shown is a proposal, padded to five digits: 42 appears as "00042".
    // guarda_ticket() builds the number again from the two boxes, so what the user types there
    // counts.
    m_doc.nuevo_documento(*bd(), s);
    bdCampo(0)->setText(QStringLiteral("%1").arg(documentos::contador_de(m_doc.numero()), 5, 10, QLatin1Char('0')));
    // This label has to be set before muestra_monedas(), which finds the ticket's currency by
    // reading it.
    etiNombre(1)->setText(G.MonedaPrincipal == 1 ? NombreMonedaSecundaria : NombreMonedaPrincipal);
    muestra_monedas();
    // The last employee is that of the company whose ticket stored it.
    const QString de_empresa = settings::read(QStringLiteral("Tickets"), QStringLiteral("UltimoEmpleadoEmpresa"));
    // The employee remembered is proposed when no company was stored with it or the stored one is
    // the open one, ignoring case. Otherwise the text stays empty and the highest employee code is
    // taken instead.
    QString empleado = de_empresa.isEmpty() || de_empresa.compare(G.FicheroEmpresa, Qt::CaseInsensitive) == 0
                           ? settings::read(QStringLiteral("Tickets"), QStringLiteral("UltimoEmpleado"))
                           : QString();
    if (empleado.isEmpty()) {
        // MAX over an empty table gives null, and the box then stays blank for the user to fill
        // in.
        const QVariant u = bd()->scalar(QStringLiteral("SELECT MAX(\"Codigo\") FROM \"Empleados\""));
        empleado = u.isNull() ? QString() : formatea(u);
    }
    bdCampo(4)->setText(empleado);
    etiNombre(4)->setText(busca_campo(QStringLiteral("Empleados"), a_largo(empleado), QStringLiteral("Nombre"), false, true));
    etiNombre(5)->setText(Abierto);
    etiNombre(6)->setText(formatea(QVariant(QDate::currentDate())));
    etiNombre(7)->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    etiNombre(8)->setText(busca_campo(QStringLiteral("Cajas"), qint32(CajaActual), QStringLiteral("Nombre"), true, true));
    etiNombre(9)->setText(busca_campo(QStringLiteral("Clientes"), G.ClienteTickets, QStringLiteral("Razon Social"), true, true));
    etiNombre(0)->setText(QStringLiteral("Gracias"));
    etiNombre(2)->setText(QStringLiteral("Siguiente cliente"));
    m_modelo->refresca();
    // Lowered before the user gets the focus: from here on a change in a box is the user's own.
    m_llenando = false;
    visor(etiNombre(0)->text(), etiNombre(2)->text());
    gridArticulos->EntradaConfirmada = false;
    gridArticulos->situa(0, 0);
    // With fast tickets the entry starts at the first line and the employee proposed is taken as
    // it stands; otherwise the user passes through the employee box first.
    if (G.TicketsRapidos) {
        gridArticulos->setFocus();
    } else {
        // A box that kept the focus through the clearing is entered again: what is typed replaces
        // the employee proposed.
        const bool dentro = focusWidget() == bdCampo(4);
        bdCampo(4)->setFocus();
        if (dentro)
            entra_caja(4);
    }
}

bool frmTicketVentas::pregunta_guardar()
{
    // The answer tells the caller whether to stop. True means the user cancelled or the save was
    // refused, and the ticket stays; false means that nothing was pending, or that it was stored
    // or dropped, and the caller may replace the ticket.
    if (!Añadiendo && !Modificando)
        return false;
    // A new ticket without a line holds nothing to save: nothing to ask.
    if (Añadiendo && std::all_of(m_doc.lineas().begin(), m_doc.lineas().end(), vacia))
        return false;
    const int r = mensaje(TextoModificado, Icono::Pregunta, Botones::SiNoCancelar, windowTitle());
    if (r == Si) {
        // Saving from this question closes the ticket, even one that was deferred, because
        // guarda_ticket() stores the state this label shows. The old text is kept to put it back
        // if the save is refused.
        const QString antes = etiNombre(5)->text();
        etiNombre(5)->setText(Cerrado);
        // A refused save keeps the ticket and its edits, as Cancel does.
        if (!guarda_ticket()) {
            etiNombre(5)->setText(antes);
            return true;
        }
        Añadiendo = Modificando = false;
        return false;
    }
    if (r == No) {
        // The edits are dropped: the window shows the stored ticket again, so that a ticket never
        // stored cannot later be saved over the one the window stood on.
        const qint32 n = m_doc.nuevo() ? MarcadorTicket : m_doc.numero();
        // The flags fall only after n was worked out from the document's state. With ticket 700012
        // on the window before a new 700013 was begun, the answer No leads back to 700012.
        Añadiendo = Modificando = false;
        carga_ticket(HayTickets ? n : 0);
        return false;
    }
    return true;
}

void frmTicketVentas::limpia_documento()
{
    // The earlier value is put back at the end rather than false, because nuevo_ticket() and
    // carga_ticket() go on filling boxes after calling this or have the flag raised already.
    const bool antes = m_llenando;
    m_llenando = true;
    for (QLineEdit *e : std::as_const(m_cajas))
        e->clear();
    for (QLabel *l : std::as_const(m_nombres))
        l->clear();
    for (QLabel *l : std::as_const(m_euros))
        l->clear();
    comFormaPago->setCurrentIndex(0);
    chkCuenta->setChecked(false);
    // The lines leave the document first and the model is refreshed after, so that the grid never
    // shows rows the document no longer has.
    m_doc.pon_lineas({});
    m_modelo->refresca();
    gridArticulos->situa(0, 0);
    limpia_bases();
    for (QLabel *l : std::as_const(m_importes))
        l->clear();
    m_llenando = antes;
}

void frmTicketVentas::limpia_bases()
{
    gridBases->clearContents();
    gridBases->setRowCount(1);
}

void frmTicketVentas::habilita_todo(bool si)
{
    // This sets the controls without regard to the ticket's state. The callers then adjust the
    // boxes of series and counter and the toolbar to the ticket they show.
    for (QAction *a : toolFichero->actions())
        a->setEnabled(si);
    for (QLineEdit *e : std::as_const(m_cajas))
        e->setEnabled(si);
    for (QLabel *l : std::as_const(m_nombres))
        l->setEnabled(si);
    for (QWidget *w : std::initializer_list<QWidget *>{btnBuscar4, btnBuscar50, chkCuenta, gridArticulos, gridBases,
                                                       btnArtNuevo, btnArtEliminar, btnArtRepetir, btnArtAbonar})
        w->setEnabled(si);
}

void frmTicketVentas::marca_modificado()
{
    // Texts set by the program do not count as changes, and a ticket already new or changed needs
    // nothing more.
    if (m_llenando || Modificando || Añadiendo)
        return;
    Modificando = true;
    // A changed ticket keeps its number: with the boxes open, another one could be typed that
    // guarda_ticket() does not take over, since it sets the number only on new tickets.
    bdCampo(24)->setEnabled(false);
    bdCampo(0)->setEnabled(false);
    activa_botones(toolFichero, 2, true);
}

bool frmTicketVentas::estado_cerrado() const
{
    // "Abierto" and "Aplazado" both answer false, so the customer can be changed and the lines
    // refunded on a new or a deferred ticket, but not on a closed one.
    return etiNombre(5)->text() == Cerrado;
}

// With two currencies, the picture of the other one beside the total, and beside the tendered
// amount and the change when those show their other-currency figure.
void frmTicketVentas::muestra_monedas()
{
    const bool iva = opcion_tpv("MostrarIVA") == QLatin1String("Si");
    const bool euro = en_secundaria();
    for (int i : {8, 22, 9}) {
        // Without a second currency both pictures are hidden. Otherwise the one shown is of the
        // currency the ticket is not in: the euro picture when the ticket is in the secondary
        // currency.
        const bool visible = G.MonedaDual && (i == 8 || !iva);
        picEuro(i)->setVisible(visible && euro);
        picPts(i)->setVisible(visible && !euro);
    }
}

QString frmTicketVentas::en_otra_moneda(double importe) const
{
    // Below the limit converted on the single's digits, as it always was.
    const int moneda = en_secundaria() ? 1 : 2;
    // Here 1 is the secondary currency and 2 the principal one, and moneda is that of the ticket
    // itself: the amount is brought to its precision before it is converted.
    return importe_otra_moneda(a_su_precision(importe, decimales_tipo(moneda)), moneda);
}

bool frmTicketVentas::en_secundaria() const
{
    // The currency has no field of its own: this label is the source. After limpia_documento() has
    // emptied it the answer is that of the principal currency, so it has to be filled before
    // amounts are formatted or converted.
    return etiNombre(1)->text() == NombreMonedaSecundaria;
}

QString frmTicketVentas::sufijo() const
{
    return en_secundaria() ? QStringLiteral(" pts.") : QStringLiteral(" eu.");
}

qint32 frmTicketVentas::cliente_ticket() const
{
    // The customer is read back from the label, which holds code and name: a text beginning "12-"
    // gives 12. A text without a hyphen, or beginning with one, has no code and gives 0. Whoever
    // changes the customer has to write this label, as guarda_ticket() stores what is found here.
    const QString t = etiNombre(9)->text();
    return t.contains(QLatin1Char('-')) && !t.startsWith(QLatin1Char('-')) ? codigo_antes_guion(t) : 0;
}

void frmTicketVentas::visor(const QString &l1, const QString &l2)
{
    if (!VisorActivo)
        return;
    try {
        visor_muestra_texto(l1, 1);
        visor_muestra_texto(l2, 2);
    } catch (const std::exception &) {
        // The display failing mid-sale stops nothing.
    }
}

// ---- records ----

void frmTicketVentas::carga_ticket(qint32 numero)
{
    const bool antes = m_llenando;
    m_llenando = true;
    // Number 0, a number not stored, and HayTickets false all end in the same empty window with
    // its controls disabled. HayTickets therefore has to be true before a ticket just stored or
    // found is loaded.
    if (!HayTickets || numero == 0 || !m_doc.existe(*bd(), numero)) {
        limpia_documento();
        // limpia_documento() takes only the lines out of the document; this empties the rest, so
        // that no number or header value of the former ticket remains.
        m_doc.limpia();
        m_modelo->refresca();
        inhabilita_todo();
        Modificando = Añadiendo = false;
        activa_botones(toolFichero, 1, true);
        m_llenando = antes;
        return;
    }
    limpia_documento();
    // Read after limpia_documento(), which would otherwise remove the lines just loaded.
    m_doc.carga(*bd(), numero);
    // This tariff remains if the stored customer can no longer be read further down.
    TarifaCliente = 1;
    // A number is the series followed by a counter of five digits. 700012 is padded to "0700012"
    // and split into "07" and "00012"; numero_de_textos() joins the two again when the ticket is
    // saved.
    const QString n = QStringLiteral("%1").arg(numero, 7, 10, QLatin1Char('0'));
    bdCampo(24)->setText(n.left(2));
    bdCampo(0)->setText(n.right(5));
    const auto v = [this](const char *c) { return m_doc.valor(QString::fromUtf8(c)); };
    etiNombre(1)->setText(v("Moneda").toInt() == 1 ? NombreMonedaSecundaria : NombreMonedaPrincipal);
    muestra_monedas();
    bdCampo(4)->setText(formatea(v("Empleado")));
    etiNombre(4)->setText(busca_campo(QStringLiteral("Empleados"), v("Empleado"), QStringLiteral("Nombre"), false, true));
    bdCampo(50)->setText(v("Maquina").toString());
    // No machine is no code: nothing beside the box.
    etiNombre(50)->setText(v("Maquina").toString().isEmpty()
                               ? QString()
                               : busca_campo(QStringLiteral("Maquinas"), v("Maquina"), QStringLiteral("Marca"), false, true));
    etiNombre(5)->setText(v("Aplazado").toBool() ? Aplazado : Cerrado);
    etiNombre(6)->setText(formatea(v("Fecha")));
    etiNombre(7)->setText(v("Hora").toDateTime().time().toString(QStringLiteral("HH:mm:ss")));
    etiNombre(8)->setText(busca_campo(QStringLiteral("Cajas"), v("Caja"), QStringLiteral("Nombre"), true, true));
    etiNombre(9)->setText(busca_campo(QStringLiteral("Clientes"), v("Cliente"), QStringLiteral("Razon Social"), true, true));
    // The stored customer's tariff prices the lines added now; its discount row and regime stay.
    if (const auto c = documentos::lee_tercero(*bd(), schema::tipo_documento(schema::Tipo::Tickets), v("Cliente").toInt()))
        TarifaCliente = c->terminos.tarifa;
    chkCuenta->setChecked(v("Cuenta").toBool());
    bdCampo(20)->setText(formatea(QVariant(double(v("Descuento PP").toFloat())), 4));
    m_modelo->refresca();
    // A document whose only line is empty has nothing to add up, and its amounts stay blank
    // instead of showing zeros.
    if (!(m_doc.cuenta_lineas() == 1 && vacia(m_doc.linea(0))))
        calcula_totales();
    // findText() gives -1 for a payment form that is not in the list; the first entry, "Efectivo",
    // is shown then.
    comFormaPago->setCurrentIndex(std::max(0, comFormaPago->findText(v("Forma de Pago").toString())));
    // The amount tendered goes in after the totals and before calcula_cambio(), since the change
    // is worked out from both.
    bdCampo(22)->setText(fmt(v("Entrega").toDouble(), 5));
    calcula_cambio();
    gridArticulos->situa(0, 0);
    // The last stored ticket shown is remembered: cancelar(), pregunta_guardar() and va_a() come
    // back to it when the document holds no stored one.
    MarcadorTicket = numero;
    Modificando = Añadiendo = false;
    bdCampo(24)->setEnabled(false);
    bdCampo(0)->setEnabled(false);
    activa_botones(toolFichero, 2, false);
    // A deferred ticket opens as already changed, so that it can be continued and finished at
    // once. Not during the first loading, where it is merely the last ticket: nuevo_ticket()
    // follows, and would ask about saving a ticket nobody touched.
    if (etiNombre(5)->text() == Aplazado && !PrimeraVez) {
        Modificando = true;
        activa_botones(toolFichero, 2, true);
        gridArticulos->situa(m_modelo->rowCount() - 1, 0);
    }
    m_llenando = antes;
}

bool frmTicketVentas::guarda_ticket()
{
    const QString titulo = windowTitle();
    // The result is false when something is refused, with the ticket and its edits still on the
    // window, and true when the ticket was stored or had nothing to store. The employee is checked
    // even when nothing changed.
    if (Añadiendo) {
        if (campo_obligatorio(bdCampo(24), m_titulos.value(0), titulo) || campo_obligatorio(bdCampo(0), m_titulos.value(0), titulo))
            return false;
    }
    if (campo_obligatorio(bdCampo(4), m_titulos.value(4), titulo))
        return false;
    // The employee is stored by its number: a code with letters would be cut down to its digits.
    const QString empleado = bdCampo(4)->text().trimmed();
    if (!es_codigo_empleado(empleado)) {
        mensaje(QStringLiteral("El código de empleado «") + empleado + QStringLiteral("» no es un número."), Icono::Informacion,
                Botones::Aceptar, titulo);
        bdCampo(4)->setFocus();
        return false;
    }
    if (!Añadiendo && !Modificando)
        return true;
    // A copy of the rows as the grid shows them, empty ones included. Both failure paths below put
    // it back, because the document is given a shortened list before the save.
    const std::vector<LineaDocumento> antes = m_doc.lineas();
    if (std::all_of(antes.begin(), antes.end(), [](const LineaDocumento &l) { return vacia(l); })) {
        mensaje(QStringLiteral("El ticket no tiene ninguna línea. Añada un artículo antes de guardarlo."), Icono::Informacion,
                Botones::Aceptar, titulo);
        gridArticulos->setFocus();
        gridArticulos->situa(0, 0);
        return false;
    }
    // A line is stored with its article's data: a code never confirmed would sell nothing.
    if (const auto l = std::find_if(antes.begin(), antes.end(), [](const LineaDocumento &x) { return sin_confirmar(x); });
        l != antes.end()) {
        const int fila = int(l - antes.begin());
        mensaje(QStringLiteral("El artículo ") + l->articulo + QStringLiteral(" de la línea ") + QString::number(fila + 1) +
                    QStringLiteral(" no está confirmado. Confírmelo con Intro antes de guardar el ticket."),
                Icono::Informacion, Botones::Aceptar, titulo);
        gridArticulos->setFocus();
        gridArticulos->situa(fila, ColArticulo);
        return false;
    }
    const bool nuevo = Añadiendo;
    try {
        // Only a new ticket takes its number from the boxes: "07" and "00012" give 700012. A
        // stored one keeps the number it was loaded with.
        if (nuevo)
            m_doc.pon_numero(documentos::numero_de_textos(bdCampo(24)->text(), bdCampo(0)->text()), true);
        const QDateTime ahora = QDateTime::currentDateTime();
        // Date and time are those of this save, for a changed ticket as well as for a new one.
        m_doc.pon_valor(QStringLiteral("Fecha"), ahora.date());
        // The time is stored as a moment of 30 December 1899, the zero day of OLE Automation
        // dates, so that the date part counts nothing. The milliseconds are left out.
        m_doc.pon_valor(QStringLiteral("Hora"), QDateTime(QDate(1899, 12, 30), QTime(ahora.time().hour(), ahora.time().minute(), ahora.time().second())));
        m_doc.pon_valor(QStringLiteral("Cliente"), cliente_ticket());
        m_doc.pon_valor(QStringLiteral("Caja"), qint32(CajaActual));
        m_doc.pon_valor(QStringLiteral("Empleado"), a_largo(bdCampo(4)->text()));
        m_doc.pon_valor(QStringLiteral("Maquina"), bdCampo(50)->text());
        m_doc.pon_valor(QStringLiteral("Cuenta"), chkCuenta->isChecked());
        m_doc.pon_valor(QStringLiteral("Forma de Pago"), comFormaPago->currentText());
        m_doc.pon_valor(QStringLiteral("Entrega"), como_importe(importe_tecleado(bdCampo(22)->text())));
        m_doc.pon_valor(QStringLiteral("Observaciones"), QString());
        m_doc.pon_valor(QStringLiteral("Descuento PP"), a_simple(bdCampo(20)->text()));
        // This is where a ticket becomes deferred or closed: the caller has set the label
        // beforehand, and puts it back if false is returned.
        m_doc.pon_valor(QStringLiteral("Aplazado"), etiNombre(5)->text() == Aplazado);
        // Rows with neither article nor description are not stored.
        std::vector<LineaDocumento> guardar;
        for (const LineaDocumento &l : antes)
            if (!vacia(l))
                guardar.push_back(l);
        // From here until the save ends the document holds fewer rows than the user entered, which
        // is why a failure has to restore them.
        m_doc.pon_lineas(guardar);
        if (m_doc.lineas().size() == 1 && vacia(m_doc.linea(0)))
            m_doc.pon_lineas({});
        const documentos::Rechazo r = m_doc.guarda(*bd());
        // A Rechazo that counts as true is a refusal and carries the text for the user; nothing
        // further down has run, so the ticket can be corrected and saved again.
        if (r) {
            m_doc.pon_lineas(antes);
            mensaje(r.mensaje, Icono::Informacion, Botones::Aceptar, titulo);
            return false;
        }
    } catch (const std::exception &e) {
        m_doc.pon_lineas(antes);
        error_general(e);
        return false;
    }
    ClienteCuenta = 0;
    // Employee and company are written as a pair: nuevo_ticket() proposes this employee only in
    // the company noted with it.
    settings::write(QStringLiteral("Tickets"), QStringLiteral("UltimoEmpleado"), bdCampo(4)->text());
    settings::write(QStringLiteral("Tickets"), QStringLiteral("UltimoEmpleadoEmpresa"), G.FicheroEmpresa);
    // Needed before the reload below, which shows an empty window while this is false; it matters
    // for the very first ticket.
    HayTickets = true;
    if (nuevo)
        PrimeraVez = false;
    Añadiendo = Modificando = false;
    // The window is filled again from what was stored, which also sets MarcadorTicket and locks
    // the number. A ticket stored as deferred may come back from this with Modificando raised.
    carga_ticket(m_doc.numero());
    if (!m_doc.aviso_numero().isEmpty())
        mensaje(m_doc.aviso_numero(), Icono::Informacion, Botones::Aceptar, titulo);
    return true;
}

void frmTicketVentas::cancelar()
{
    // No question is asked. A new ticket gives way to the last stored one shown, or to the empty
    // window if there is none; a changed one is read again from the database; an unchanged one is
    // left alone.
    if (Añadiendo) {
        Añadiendo = false;
        if (!HayTickets) {
            carga_ticket(0);
            return;
        }
        carga_ticket(MarcadorTicket);
    } else if (Modificando) {
        Modificando = false;
        carga_ticket(m_doc.numero());
    }
}

void frmTicketVentas::elimina_ticket()
{
    // A new ticket is not stored yet, and number 0 is that of the empty window: neither has
    // anything to delete.
    if (Añadiendo || m_doc.numero() == 0)
        return;
    const QString titulo = windowTitle();
    // The deletion password is asked at every deletion.
    if (!shell::comprueba_acceso(2, titulo, false))
        return;
    // Kept in a variable because the search for a neighbour further down still needs the number
    // after the ticket is gone.
    const qint32 numero = m_doc.numero();
    // A text that is not empty says that the ticket belongs to an invoice; it is shown as the
    // reason and the ticket stays.
    const QString factura = ticket_en_factura(*bd(), numero);
    if (!factura.isEmpty()) {
        mensaje(factura, Icono::Informacion, Botones::Aceptar, titulo);
        return;
    }
    if (mensaje(QStringLiteral("Confirma la eliminación  del ") + Singular + QLatin1Char('\n') + QStringLiteral(" nº ") +
                    bdCampo(24)->text() + QStringLiteral("/") + bdCampo(0)->text() + QStringLiteral(" de fecha ") +
                    etiNombre(6)->text(),
                Icono::Pregunta, Botones::SiNo, titulo) != Si)
        return;
    m_doc.elimina(*bd());
    // The previous ticket is shown next, or the following one if there is none. Of 10, 11 and 12,
    // deleting 11 shows 10, and deleting 10 shows 11. With neither, HayTickets falls and the
    // window is emptied.
    std::optional<qint32> otro = m_doc.numero_vecino(*bd(), documentos::Documento::Lado::Anterior, numero);
    if (!otro)
        otro = m_doc.numero_vecino(*bd(), documentos::Documento::Lado::Siguiente, numero);
    HayTickets = otro.has_value();
    carga_ticket(otro.value_or(0));
}

// ---- header boxes ----

void frmTicketVentas::cambia_caja(int i)
{
    if (m_llenando)
        return;
    if (i == 22) {
        // The figure in the other currency follows the amount tendered at each change of its text;
        // entrega_otra_moneda() later takes it as its proposal.
        etiEuro(22)->setText(en_otra_moneda(importe_tecleado(bdCampo(22)->text())));
    }
    marca_modificado();
}

void frmTicketVentas::entra_caja(int i)
{
    // sale_caja() compares this with the text on leaving, so that passing through the series or
    // counter box without typing changes nothing. It therefore has to be noted on entering the
    // box.
    m_texto_entrada = bdCampo(i)->text();
    if (i == 4)
        pon_pista(QStringLiteral("  F4 Buscar Empleados   F7 Aplazar Ticket   F12 Terminar Ticket "));
    else if (i == 50)
        pon_pista(QStringLiteral("  F4 Buscar Maquinas   F7 Aplazar Ticket   F12 Terminar Ticket "));
    else if (i == 22)
        pon_pista(QStringLiteral("  F9 Entrega en ") + (en_secundaria() ? NombreMonedaPrincipal : NombreMonedaSecundaria));
    bdCampo(i)->selectAll();
}

void frmTicketVentas::sale_caja(int i)
{
    const desktop::UnaskedWork propio(this);
    QLineEdit *e = bdCampo(i);
    const auto paso = [](auto f) {
        try {
            f();
        } catch (const std::exception &) {
            // Leaving a box skips a failing step.
        }
    };
    switch (i) {
    case 24:
        // Only a series typed anew renumbers the ticket.
        if (Añadiendo && e->text() != m_texto_entrada)
            paso([&] {
                // A new series brings its own next counter. Typing "8" turns the series into "08"
                // and replaces the counter shown by the next one of series 8.
                const qint32 s = a_largo(e->text());
                bdCampo(0)->setText(QStringLiteral("%1").arg(m_doc.proximo_contador(*bd(), s), 5, 10,
                                                             QLatin1Char('0')));
                e->setText(QStringLiteral("%1").arg(s, 2, 10, QLatin1Char('0')));
            });
        break;
    case 0:
        if (e->text() == m_texto_entrada && !BuscandoArticulo)
            break;
        paso([&] {
            // The counter is always shown with five digits: "42" becomes "00042".
            e->setText(QStringLiteral("%1").arg(a_largo(e->text()), 5, 10, QLatin1Char('0')));
            // With BuscandoArticulo raised, leaving the box only tidies the text and lowers the
            // flag; no ticket is looked up.
            if (BuscandoArticulo) {
                BuscandoArticulo = false;
                return;
            }
            const qint32 n = documentos::numero_de_textos(bdCampo(24)->text(), e->text());
            if (Añadiendo && m_doc.existe(*bd(), n)) {
                // The new ticket is settled first, under the number it had before this one was typed.
                e->setText(m_texto_entrada);
                // True keeps the new ticket: its former number is already back in the box, and the
                // focus returns there unless the window is closing.
                if (pregunta_guardar()) {
                    if (Añadiendo && !m_cerrando)
                        e->setFocus();
                    return;
                }
                // pregunta_guardar() also answers false for a new ticket without lines, and then
                // leaves this flag raised; the stored ticket typed is loaded in its place.
                Añadiendo = false;
                carga_ticket(n);
            }
        });
        break;
    case 4:
        paso([&] {
            // A code with anything but digits is not looked up: it is marked as not existing, and
            // guarda_ticket() refuses it later with a message.
            if (es_codigo_empleado(e->text()))
                valida_codigo(e, etiNombre(4), QStringLiteral("Empleados"), QStringLiteral("Nombre"));
            else
                etiNombre(4)->setText(MarcaNoExiste);
        });
        pon_pista(QString());
        limpia_mensaje();
        // The cursor is brought to the code column of the same line, where the entry of articles
        // goes on after this box.
        gridArticulos->situa(gridArticulos->fila(), 0);
        break;
    case 50:
        paso([&] { valida_codigo(e, etiNombre(50), QStringLiteral("Maquinas"), QStringLiteral("Marca")); });
        // A machine refused (not being created) does not stay on the ticket.
        if (etiNombre(50)->text() == MarcaNoExiste && CreandoAlta != 50) {
            e->clear();
            etiNombre(50)->clear();
        }
        pon_pista(QString());
        limpia_mensaje();
        gridArticulos->situa(gridArticulos->fila(), 0);
        break;
    case 20:
        // The percentage is checked before the totals are worked out again, so that an excessive
        // one never reaches them.
        paso([&] {
            if (!e->text().isEmpty())
                e->setText(fmt(a_simple(e->text()), 4));
            if (const float dto = a_simple(e->text()); documentos::descuento_excesivo(dto))
                return rechaza_al_salir(e, documentos::texto_descuento(dto));
            calcula_totales();
            muestra_total();
        });
        break;
    case 21:
        paso([&] {
            // The currency of the ticket itself, 1 for the secondary and 2 for the principal: it
            // fixes the decimals of the amount and the precision of the sums.
            const int k = en_secundaria() ? 1 : 2;
            if (!e->text().isEmpty())
                e->setText(fmt(importe_tecleado(e->text()), k));
            // The share of the net the amount is: in single precision below the limit, as the Parts work it.
            const double bruto = importe_tecleado(etiImportes(1)->text()), dtos = importe_tecleado(etiImportes(2)->text());
            const double importe = importe_tecleado(e->text());
            const int dec = decimales_tipo(k);
            const double base = en_su_precision(dec, [&](const auto &p) { return p(bruto) - p(dtos); });
            // The amount is turned into the percentage of box 20, the one guarda_ticket() stores.
            // With a gross of 100, discounts of 20 and an amount of 8, it is 8 * 100 / 80 = 10. A
            // net of 0 would divide by zero, so the percentage is then left as it was.
            if (base != 0) {
                const QString porcentaje =
                    fmt(en_su_precision(dec, [&](const auto &p) { return p(importe) * 100 / (p(bruto) - p(dtos)); }), 4);
                if (documentos::descuento_excesivo(a_simple(porcentaje)))
                    return rechaza_al_salir(e, QStringLiteral("El descuento no puede ser mayor que el importe del ticket."));
                bdCampo(20)->setText(porcentaje);
            }
            calcula_totales();
            muestra_total();
        });
        break;
    case 22:
        paso([&] {
            if (!e->text().isEmpty())
                e->setText(fmt(importe_tecleado(e->text()), kind()));
            pon_pista(QString());
            calcula_cambio();
        });
        // Raised by tecla_pulsada() when Enter is pressed in this box. It is lowered before the
        // ticket is finished, so that leaving the box another time, by mouse or Tab, does not
        // finish anything.
        if (FinalizarAlSalir) {
            FinalizarAlSalir = false;
            // The keys typed after this Enter answer the questions and then go to the next ticket.
            const auto retiene = std::make_shared<desktop::KeyHold>(this);
            // Finishing opens questions and moves the focus, so it waits until the focus change
            // now in progress is over. The timer's function shares ownership of the key hold,
            // which therefore lasts until finaliza_ticket() has ended.
            QTimer::singleShot(0, this, [this, retiene] {
                try {
                    finaliza_ticket(false);
                } catch (const std::exception &) {
                }
            });
        }
        break;
    default:
        break;
    }
}

void frmTicketVentas::pon_pista(const QString &texto)
{
    PanelTicket->setText(texto);
}

void frmTicketVentas::pista_rejilla()
{
    switch (gridArticulos->columna()) {
    case ColArticulo:
        pon_pista(QStringLiteral("  F4 Buscar Artículo   F9 Cantidad   F7 Aplazar Ticket   F12 Terminar Ticket "));
        break;
    case ColPrecio:
        pon_pista(QStringLiteral("  F4 Buscar Tarifa   F7 Aplazar Ticket   F12 Terminar Ticket "));
        break;
    case ColDescuento:
        pon_pista(QStringLiteral("  F4 Buscar Descuentos   F7 Aplazar Ticket   F12 Terminar Ticket "));
        break;
    default:
        pon_pista(QStringLiteral("  F7 Aplazar Ticket   F12 Terminar Ticket "));
        break;
    }
}

// ---- keyboard ----

bool frmTicketVentas::eventFilter(QObject *o, QEvent *e)
{
    auto *w = qobject_cast<QWidget *>(o);
    if (!w)
        return Ventana::eventFilter(o, e);
    if (e->type() == QEvent::KeyPress) {
        // Each key once, at the control that has it.
        QWidget *foco = QApplication::focusWidget();
        // A key that a control ignores is offered to its parents, and the filter may meet it again
        // there. Only the meeting at the control with the focus is handled, or at the window
        // itself when no control has it.
        if (w == foco || (!foco && w == this)) {
            try {
                if (tecla(w, static_cast<QKeyEvent *>(e)))
                    return true;
            } catch (const std::exception &ex) {
                // The key counts as handled after an error, so that the control does not act on it
                // as well.
                error_general(ex);
                return true;
            }
        }
    } else if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        auto *f = static_cast<QFocusEvent *>(e);
        const int i = indice_campo(w);
        // Leaving a box for another window or for a popup is no real leaving: its code is not
        // validated then. The same holds while the window closes and while DevuelveFoco is active.
        if (i >= 0 && bdCampo(i) == w) {
            if (e->type() == QEvent::FocusIn)
                entra_caja(i);
            else if (f->reason() != Qt::ActiveWindowFocusReason && f->reason() != Qt::PopupFocusReason && !m_cerrando &&
                     !DevuelveFoco::activo())
                sale_caja(i);
        } else if (w == gridArticulos && e->type() == QEvent::FocusIn) {
            pista_rejilla();
        }
    }
    return Ventana::eventFilter(o, e);
}

bool frmTicketVentas::tecla(QWidget *w, QKeyEvent *e)
{
    // The keypad flag is masked out, so that Ctrl with an arrow of the keypad equals the
    // combination exactly. Ctrl with Shift is a case of its own and does not count as ctrl.
    const Qt::KeyboardModifiers m = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool ctrl = m == Qt::ControlModifier;
    const bool ctrl_mayus = m == (Qt::ControlModifier | Qt::ShiftModifier);
    const int k = e->key();
    const bool en_rejilla = w == gridArticulos || w == gridArticulos->txtEdit;
    // The commands work from any box. A combination not taken here, such as Ctrl+N with its button
    // disabled, goes on to the tests below and may still reach the control.
    if (ctrl) {
        switch (k) {
        case Qt::Key_G: {
            etiNombre(5)->setText(Cerrado);
            guarda_ticket();
            return true;
        }
        case Qt::Key_C: cancelar(); return true;
        case Qt::Key_D: nuevo_ticket(); return true;
        case Qt::Key_M: elimina_ticket(); return true;
        case Qt::Key_Left: anterior(); return true;
        case Qt::Key_Right: siguiente(); return true;
        case Qt::Key_N:
            if (btnArtNuevo->isEnabled()) {
                nuevo_articulo(false);
                return true;
            }
            break;
        case Qt::Key_E:
            if (btnArtEliminar->isEnabled()) {
                eliminar_articulo(0);
                return true;
            }
            break;
        case Qt::Key_B: buscar(); return true;
        case Qt::Key_I: imprimir_rapido(); return true;
        case Qt::Key_S: salir(); return true;
        default: break;
        }
    }
    // Shift takes the jump to the end of the list: Ctrl+Left is the previous ticket,
    // Ctrl+Shift+Left the first.
    if (ctrl_mayus && k == Qt::Key_Left) {
        primero();
        return true;
    }
    if (ctrl_mayus && k == Qt::Key_Right) {
        ultimo();
        return true;
    }
    switch (k) {
    case Qt::Key_F2:
        nuevo_ticket();
        return true;
    case Qt::Key_Plus:
        // Only the plus of the keypad adds a line; the one of the main keyboard remains a
        // character to type.
        if ((e->modifiers() & Qt::KeypadModifier) && btnArtNuevo->isEnabled()) {
            nuevo_articulo(false);
            return true;
        }
        break;
    case Qt::Key_F5: {
        bool hecho = false;
        if (btnArtNuevo->isEnabled()) {
            nuevo_articulo(false);
            hecho = true;
        }
        if (ctrl) {
            cambia_cliente();
            hecho = true;
        }
        if (hecho)
            return true;
        break;
    }
    case Qt::Key_F11:
        if (btnArtEliminar->isEnabled()) {
            eliminar_articulo(0);
            return true;
        }
        break;
    case Qt::Key_F3:
        if (btnArtRepetir->isEnabled()) {
            repite_articulo();
            return true;
        }
        break;
    case Qt::Key_F10:
        if (btnArtAbonar->isEnabled()) {
            abona_articulo();
            return true;
        }
        break;
    case Qt::Key_F4:
        // Outside these two boxes the key is not consumed here, so the grid can use F4 for its own
        // searches.
        if (w == bdCampo(4) || w == bdCampo(50)) {
            (w == bdCampo(4) ? btnBuscar4 : btnBuscar50)->click();
            return true;
        }
        break;
    case Qt::Key_F9:
        if (w == bdCampo(22)) {
            entrega_otra_moneda();
            return true;
        }
        // F9 in an open cell editor asks for the quantity in whatever column it stands; on the
        // grid itself only in the code column, and the editor is opened first.
        if (en_rejilla && (w == gridArticulos->txtEdit || gridArticulos->columna() == ColArticulo)) {
            if (w == gridArticulos)
                gridArticulos->situa_editor(32);
            pide_cantidad();
            return true;
        }
        break;
    case Qt::Key_F7:
        aplaza_ticket();
        return true;
    case Qt::Key_F6:
        ver_aplazados();
        return true;
    case Qt::Key_F8:
        if (ctrl)
            abona_ticket();
        else
            abre_cajon_avisando();
        return true;
    case Qt::Key_F12:
        // A code being typed stays in its cell as typed, as leaving the cell leaves it.
        if (gridArticulos->editando())
            gridArticulos->acepta_editor();
        // The total is shown before the focus moves: to the amount tendered with fast tickets,
        // otherwise to the discount, which comes earlier in the closing of the sale.
        muestra_total();
        if (G.TicketsRapidos)
            bdCampo(22)->setFocus();
        else
            bdCampo(20)->setFocus();
        return true;
    default:
        break;
    }
    // What no command has taken gets its Enter and Escape handling there; false from it leaves the
    // key to the control.
    return tecla_pulsada(w, e);
}

bool frmTicketVentas::tecla_pulsada(QWidget *w, QKeyEvent *e)
{
    const int k = e->key();
    const bool en_rejilla = w == gridArticulos || w == gridArticulos->txtEdit;
    // The check box takes no text: a character typed on it is the first of the line's code, next in
    // the order, so that no key typed ahead is lost.
    if (w == chkCuenta && !e->text().isEmpty() && e->text().at(0).isPrint() && k != Qt::Key_Space &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && gridArticulos->isEnabled()) {
        // The focus moves first because eventFilter() looks only at the control that has it. The
        // copy then passes the filter as a key typed on the grid, and the original is consumed
        // here.
        gridArticulos->setFocus();
        QKeyEvent copia(e->type(), k, e->modifiers(), e->text(), e->isAutoRepeat(), e->count());
        QCoreApplication::sendEvent(gridArticulos, &copia);
        return true;
    }
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !(e->modifiers() & Qt::ControlModifier)) {
        if (w == bdCampo(22)) {
            // On a closed ticket without changes Enter does nothing. Otherwise the flag is raised
            // and the code runs on to focusNextChild(): the focus leaves the box, sale_caja()
            // formats the amount and works out the change, and only then is the ticket finished.
            if (etiNombre(5)->text() == Aplazado || Añadiendo || Modificando)
                FinalizarAlSalir = true;
            else
                return true;
        }
        // Enter on the amount and VAT columns goes to the new-line button.
        if (w == gridArticulos && (gridArticulos->columna() == ColImporte || gridArticulos->columna() == ColIVA)) {
            btnArtNuevo->setFocus();
            return true;
        }
        // Inside the grid Enter confirms or advances by the grid's own rules, so it is passed on.
        // Elsewhere it moves to the next control, as Tab does.
        if (en_rejilla)
            return false;
        if (w == btnArtNuevo) {
            btnArtNuevo->click();
            return true;
        }
        focusNextChild();
        return true;
    }
    if (k == Qt::Key_Escape) {
        // Escape cancels only from the series box; elsewhere it steps back one control. An open
        // cell editor receives the key itself.
        if (w == bdCampo(24)) {
            cancelar();
            return true;
        }
        if (w == gridArticulos->txtEdit)
            return false;
        focusPreviousChild();
        return true;
    }
    return false;
}


// ---- totals on the window and finishing ----

void frmTicketVentas::muestra_total()
{
    // The same two labels are the lines of the customer display, so window and display show the
    // same text. Events are processed at the end so that the total is painted before any question
    // covers it.
    etiNombre(0)->setText(QStringLiteral("TOTAL"));
    etiNombre(2)->setText(etiImportes(8)->text() + sufijo());
    visor(etiNombre(0)->text(), etiNombre(2)->text());
    QApplication::processEvents();
}

void frmTicketVentas::muestra_cambio()
{
    etiNombre(0)->setText(QStringLiteral("CAMBIO"));
    etiNombre(2)->setText(etiImportes(9)->text() + sufijo());
    visor(etiNombre(0)->text(), etiNombre(2)->text());
    QApplication::processEvents();
}

void frmTicketVentas::terminar()
{
    muestra_total();
    // When the amount tendered is asked for, this only takes the user to its box: Enter there
    // finishes the ticket through FinalizarAlSalir. Otherwise the ticket is finished directly.
    if (opcion_tpv("PedirEntregaTickets") == QLatin1String("Si")) {
        bdCampo(22)->setFocus();
        return;
    }
    finaliza_ticket(true);
}

void frmTicketVentas::finaliza_ticket(bool desde_barra)
{
    Q_UNUSED(desde_barra);
    // Keys typed meanwhile wait for the questions and then for the focus of the next ticket,
    // never falling into a box of the ticket just finished.
    const desktop::KeyHold retiene(this);
    const QString titulo = windowTitle();
    double T = importe_tecleado(etiImportes(8)->text()), E = importe_tecleado(bdCampo(22)->text());
    QString pregunta = QStringLiteral("¿Finalizar el ticket?");
    // The question a short payment raises, and what it leads to, are the program's own: only a key
    // typed once they could be read answers them (they end a ticket short or book a debt).
    std::optional<desktop::UnaskedWork> propio;
    // With a total of 12.50 and 10 tendered, the question warns of the short payment before asking
    // whether to finish.
    if (T > E) {
        pregunta = QStringLiteral("La cantidad entregada es menor que el total.") + QLatin1Char('\n') + pregunta;
        propio.emplace(this);
    }
    if (mensaje(pregunta, Icono::Pregunta, Botones::SiNo, titulo) != Si) {
        // The ticket goes on: what was typed for its end and the next ticket before the question
        // could be read is not typed into it, where it would ask again.
        if (propio)
            desktop::dropUnread(this);
        bdCampo(22)->setFocus();
        return;
    }
    // Both are read again because the question ran its own event loop, and the decision below has
    // to rest on what the boxes hold now.
    T = importe_tecleado(etiImportes(8)->text());
    E = importe_tecleado(bdCampo(22)->text());
    // A short payment, or a ticket put on account, leaves a debt that needs a named customer. The
    // two general customers of the settings do not serve; a ticket that already has another
    // customer goes on without asking.
    if (E < T || chkCuenta->isChecked()) {
        const qint32 c = cliente_ticket();
        if (c == G.ClienteTarjeta || c == G.ClienteTickets) {
            if (!propio)
                propio.emplace(this);
            mensaje(QStringLiteral("Tiene que asignar un cliente para este ticket."), Icono::Informacion, Botones::Aceptar, titulo);
            frmClienteTicket d(this);
            {
                const desktop::UnaskedModal aparte(this);
                d.exec();
            }
            // Without a customer chosen nothing has been stored yet: the ticket stays open at the
            // amount tendered.
            if (d.Resultado1.isEmpty()) {
                desktop::dropUnread(this);
                bdCampo(22)->setFocus();
                return;
            }
            ClienteCuenta = a_largo(d.Resultado1);
            // guarda_ticket() takes the customer from this label, so it has to be written before
            // the save.
            etiNombre(9)->setText(busca_campo(QStringLiteral("Clientes"), ClienteCuenta, QStringLiteral("Razon Social"), true, true));
        }
    }
    propio.reset();
    const QString antes = etiNombre(5)->text();
    etiNombre(5)->setText(Cerrado);
    // A refused save shows no change, opens no drawer and prints nothing.
    if (!guarda_ticket()) {
        etiNombre(5)->setText(antes);
        bdCampo(22)->setFocus();
        return;
    }
    QApplication::processEvents();
    // Shown after the save, because the reload inside guarda_ticket() empties the labels and works
    // out the change again.
    muestra_cambio();
    // A drawer that fails is reported; the ticket is printed all the same. Their boxes come unasked,
    // so the keys typed for the next question wait for it.
    if (opcion_tpv("AbrirTickets") == QLatin1String("Si")) {
        const desktop::UnaskedWork propio(this);
        abre_cajon_avisando();
        QApplication::processEvents();
    }
    // An option never stored counts as "Si", "Preguntar" asks each time, and another value prints
    // nothing. The list of formats is tested before each printing, as imprime_copias_ticket()
    // takes its first entry.
    const QString imprimir_ = opcion_tpv("ImprimirTickets");
    if (imprimir_.isEmpty() || imprimir_ == QLatin1String("Si")) {
        const desktop::UnaskedWork propio(this);
        if (!m_formatos.isEmpty())
            imprime_copias_ticket(CabeceraImpresa);
    } else if (imprimir_ == QLatin1String("Preguntar")) {
        if (mensaje(QStringLiteral("¿Imprimir el ticket?"), Icono::Pregunta, Botones::SiNo, titulo) == Si && !m_formatos.isEmpty())
            imprime_copias_ticket(CabeceraImpresa);
    }
    if (mensaje(QStringLiteral("¿Seguir haciendo tickets?"), Icono::Pregunta, Botones::SiNo, titulo) == Si) {
        nuevo_ticket();
    }
}

void frmTicketVentas::imprime_copias_ticket(bool cabecera_hecha)
{
    // The rows printed while the ticket was entered go out before the ticket itself.
    termina_impresion_inmediata();
    // The copies are those set for the customer of the ticket: 3 prints three, while 0, 1 or a
    // negative number prints one.
    int copias = a_entero(busca_campo(QStringLiteral("Clientes"), cliente_ticket(), QStringLiteral("Copias")));
    if (copias < 2)
        copias = 1;
    // The caller has to make sure that there is a format: first() on an empty list is not allowed.
    const qint32 formato = codigo_antes_guion(m_formatos.first());
    const qint32 numero = documentos::numero_de_textos(bdCampo(24)->text(), bdCampo(0)->text());
    for (int i = 0; i < copias; ++i)
        impresion::imprime_documento(formato, numero, cabecera_hecha, false, false);
}

// A ticket being created is not printed; a changed one is saved first if the user says so.
bool frmTicketVentas::puede_imprimir()
{
    if (Añadiendo) {
        mensaje(QStringLiteral("No existe ningun ") + Singular + QStringLiteral(" activo.") + QLatin1Char('\n') +
                    QStringLiteral("Debe de guardar el ") + Singular + QStringLiteral(" que se está creando."),
                Icono::Informacion, Botones::Aceptar, windowTitle());
        return false;
    }
    // Printing reads the stored ticket, so changes are settled first. Yes stores and prints them,
    // No brings back the stored version and prints that, and Cancel prints nothing.
    return !pregunta_guardar();
}

void frmTicketVentas::imprimir_rapido()
{
    // The formats are tested first, so that the user is not asked to save for a printing that
    // cannot take place.
    if (!m_formatos.isEmpty() && puede_imprimir())
        imprime_copias_ticket(false);
}

void frmTicketVentas::imprimir(const QString &texto_formato)
{
    if (texto_formato.isEmpty() || !puede_imprimir())
        return;
    impresion::abre_dialogo_impresion(this, TicketsDeVenta,
                                      documentos::numero_de_textos(bdCampo(24)->text(), bdCampo(0)->text()),
                                      codigo_antes_guion(texto_formato));
}

void frmTicketVentas::entrega_otra_moneda()
{
    const bool secundaria = en_secundaria();
    const QString otra = secundaria ? NombreMonedaPrincipal : NombreMonedaSecundaria;
    // The proposal is the figure already shown in the other currency, rounded to a whole number.
    const QString defecto = QString::number(qRound64(importe_tecleado(etiEuro(22)->text())));
    QString r;
    // The question repeats until the answer is a number or empty; an empty answer, or a relation
    // of 0 between the currencies, leaves the amount as it was.
    for (;;) {
        r = pide_texto(windowTitle(), QStringLiteral("Entrega en ") + otra + QStringLiteral(": "), defecto);
        if (r.isEmpty() || es_numerico(r))
            break;
        mensaje(QStringLiteral("Solo se permiten importes numéricos."), Icono::Informacion, Botones::Aceptar, windowTitle());
    }
    if (r.isEmpty() || G.RelacionMonedas == 0)
        return;
    const double v = importe_tecleado(r);
    // The answer is in the currency the ticket is not in. For a ticket in the secondary currency
    // it is converted from 2 to 1, for one in the principal from 1 to 2.
    const int de = secundaria ? 2 : 1, a = secundaria ? 1 : 2;
    bdCampo(22)->setText(fmt(en_su_precision(decimales_tipo(a), [&](const auto &p) { return convierte_moneda(p(v), de, a); }), 5));
}

// ---- deferred tickets, customer, refund ----

void frmTicketVentas::aplaza_ticket()
{
    if (mensaje(QStringLiteral("¿Aplazar el ticket?"), Icono::Pregunta, Botones::SiNo, windowTitle()) != Si) {
        gridArticulos->setFocus();
        return;
    }
    if (gridArticulos->editando())
        gridArticulos->cierra_editor();
    const QString antes = etiNombre(5)->text();
    etiNombre(5)->setText(Aplazado);
    // Only a ticket with something to store can be deferred. For an unchanged one the save would
    // return without writing, so the label goes back to its earlier state.
    if (!Añadiendo && !Modificando) {
        etiNombre(5)->setText(antes);
        return;
    }
    const QString contador = bdCampo(0)->text();
    if (!guarda_ticket()) {
        etiNombre(5)->setText(antes);
        return;
    }
    mensaje(QStringLiteral("Ticket número ") + contador + QStringLiteral(" aplazado"), Icono::Informacion, Botones::Aceptar,
            windowTitle());
    QApplication::processEvents();
    // Stored as deferred: the next ticket starts without a question about this one.
    Modificando = false;
    nuevo_ticket();
}

void frmTicketVentas::ver_aplazados()
{
    frmBuscar b(this);
    b.tabla = CabeceraTickets;
    b.Campo1 = QStringLiteral("Numero");
    b.Campo2 = QStringLiteral("Fecha");
    b.Actualiza = true;
    b.modelo = 100;
    b.exec();
    if (!b.Eleccion)
        return;
    const qint32 n = a_largo(b.Resultado1);
    if (!m_doc.existe(*bd(), n))
        return;
    // Lowered so that carga_ticket() opens the chosen deferred ticket for editing, with the cursor
    // on its last line.
    PrimeraVez = false;
    Añadiendo = Modificando = false;
    carga_ticket(n);
    QApplication::processEvents();
    gridArticulos->setFocus();
}

void frmTicketVentas::abre_cajon_avisando()
{
    try {
        abre_cajon();
    } catch (const std::exception &e) {
        error_general(e);
    }
}

void frmTicketVentas::cambia_cliente()
{
    if (estado_cerrado()) {
        mensaje(QStringLiteral("Imposible cambiar el cliente a un ticket cerrado."), Icono::Informacion, Botones::Aceptar,
                windowTitle());
        return;
    }
    frmClienteTicket d(this);
    d.exec();
    if (!d.Resultado1.isEmpty()) {
        // Everything below runs only when a customer was chosen; closing the dialog without one
        // keeps customer, tariff and discount.
        ClienteCuenta = a_largo(d.Resultado1);
        etiNombre(9)->setText(busca_campo(QStringLiteral("Clientes"), ClienteCuenta, QStringLiteral("Razon Social"), true, true));
        const auto c = documentos::lee_tercero(*bd(), schema::tipo_documento(schema::Tipo::Tickets), ClienteCuenta);
        // A stored tariff of 0 keeps the current one.
        if (c && c->tarifa_guardada != 0)
            TarifaCliente = c->tarifa_guardada;
        TablaDescuentoCliente = c ? c->terminos.tabla_descuento : 0;
        // The customer's own percentage replaces the one in the box, and has to be there before
        // the totals are worked out. The lines already entered are not priced again here; the new
        // tariff is for those added later.
        bdCampo(20)->setText(descuento_pp_cliente(*bd(), ClienteCuenta));
        calcula_totales();
        QApplication::processEvents();
    }
    gridArticulos->setFocus();
}

void frmTicketVentas::abona_ticket()
{
    if (estado_cerrado()) {
        mensaje(QStringLiteral("Imposible hacer abono a un ticket cerrado."), Icono::Informacion, Botones::Aceptar, windowTitle());
        return;
    }
    if (gridArticulos->editando())
        gridArticulos->cierra_editor();
    // The position is noted because the lines are replaced and the model refreshed; the user comes
    // back to the same cell.
    const int f = gridArticulos->fila(), c = gridArticulos->columna();
    std::vector<LineaDocumento> l = m_doc.lineas();
    for (LineaDocumento &x : l) {
        if (vacia(x))
            continue;
        const float q = x.cantidad;
        // The sign is turned and the size rounded to three decimals: 2 becomes -2, and -1.5
        // becomes 1.5. Calling it a second time therefore turns the refund back into a sale.
        // Rounding without the sign treats both directions alike.
        x.cantidad = q >= 0 ? -redondea_tipo(std::fabs(q), 3) : redondea_tipo(std::fabs(q), 3);
    }
    m_doc.pon_lineas(l);
    m_modelo->refresca();
    gridArticulos->situa(f, c);
    marca_modificado();
    calcula_totales();
    gridArticulos->setFocus();
}

// ---- browsing ----

void frmTicketVentas::va_a(documentos::Documento::Lado lado, std::optional<qint32> desde)
{
    if (!HayTickets)
        return;
    if (pregunta_guardar())
        return;
    // A document without a number, as after an emptied window, takes the last stored ticket shown
    // as its starting point.
    const qint32 actual = m_doc.numero() ? m_doc.numero() : MarcadorTicket;
    // Without a neighbour on that side the starting number is used again, so going forward from
    // the last stored ticket shows that same ticket.
    carga_ticket(m_doc.numero_vecino(*bd(), lado, desde.value_or(actual)).value_or(actual));
}

void frmTicketVentas::primero()
{
    // Starting from the lowest possible number, the first ticket found is the first of all;
    // ultimo() does the same from the highest number downwards.
    va_a(documentos::Documento::Lado::DesdeAqui, std::numeric_limits<qint32>::min());
}

void frmTicketVentas::anterior()
{
    va_a(documentos::Documento::Lado::Anterior);
}

void frmTicketVentas::siguiente()
{
    va_a(documentos::Documento::Lado::Siguiente);
}

void frmTicketVentas::ultimo()
{
    va_a(documentos::Documento::Lado::HastaAqui, std::numeric_limits<qint32>::max());
}

void frmTicketVentas::buscar()
{
    // Asked before the search opens, because choosing a ticket replaces the one on the window.
    if (pregunta_guardar())
        return;
    frmBuscar b(this);
    b.tabla = CabeceraTickets;
    b.Campo1 = QStringLiteral("Numero");
    b.Campo2 = QStringLiteral("Fecha");
    b.Actualiza = false;
    b.exec();
    if (!b.Eleccion)
        return;
    const qint32 n = a_largo(b.Resultado1);
    // Tested before loading, as carga_ticket() would empty and disable the window for a number
    // that does not exist; this way the current ticket stays.
    if (m_doc.existe(*bd(), n)) {
        HayTickets = true;
        carga_ticket(n);
    }
}

void frmTicketVentas::salir()
{
    if (pregunta_guardar())
        return;
    // Done here because closeEvent() skips its own blanking once m_cerrando is set.
    if (VisorActivo)
        visor(QStringLiteral(" "), QStringLiteral(" "));
    // The question has been answered above; this keeps closeEvent() from asking it a second time.
    m_cerrando = true;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

} // namespace tpv
