// The cash-closing window.
#include "pos/frmCierreCaja.h"

#include "pos/facturacion_tickets.h"
#include "pos/informes_cierre.h"
#include "printing/ventanas/impresora.h"
#include "services/ventanas/listas.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/puntero_espera.h"
#include "platform/settings/settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QStyle>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <optional>

using namespace servicios;

namespace tpv {

// Builds the widgets only; the figures stay as m_cierre was initialised until showEvent loads the
// closing. The layouts are nested under the window's own before widgets are added, so each added
// widget gets the window as parent at once.
frmCierreCaja::frmCierreCaja(QWidget *parent) : Ventana(parent, QStringLiteral("frmCierreCaja"), QStringLiteral("Cierre de Caja"))
{
    auto *v = new QVBoxLayout(this);
    auto *arriba = new QHBoxLayout;
    v->addLayout(arriba);

    // The totals panel: a column of sums, a middle column with the notes' sums, the opening balance
    // and the money available, then the options.
    auto *panel = new QGridLayout;
    arriba->addLayout(panel, 3);
    // The position in these arrays is the position in m_cierre.campo and m_cierre.nombre, and
    // pinta_panel copies by it. Moving a figure on screen means changing its grid cell below, not
    // its index.
    for (int i = 0; i < 16; ++i) {
        etiCampo[size_t(i)] = new QLabel(m_cierre.campo[size_t(i)]);
        etiCampo[size_t(i)]->setObjectName(QStringLiteral("etiCampo%1").arg(i));
        etiCampo[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        etiNombre[size_t(i)] = new QLabel;
        etiNombre[size_t(i)]->setObjectName(QStringLiteral("etiNombre%1").arg(i));
        etiNombre[size_t(i)]->setMinimumWidth(106);
        etiNombre[size_t(i)]->setAutoFillBackground(true);
        etiNombre[size_t(i)]->setStyleSheet(QStringLiteral("background-color: #e0e0e0;"));
        if (i > 1)
            etiNombre[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int i : {0, 1, 11}) {
        QFont f = etiCampo[size_t(i)]->font();
        f.setBold(true);
        f.setPointSizeF(9.75);
        etiCampo[size_t(i)]->setFont(f);
        etiNombre[size_t(i)]->setFont(f);
    }
    panel->addWidget(etiCampo[0], 0, 0);
    panel->addWidget(etiNombre[0], 0, 1, 1, 2);
    panel->addWidget(etiCampo[1], 0, 3);
    panel->addWidget(etiNombre[1], 0, 4);
    // Figures 2 to 9 go one row above their index: 2 lands on row 1 and 9 on row 8, under the
    // heading pair on row 0.
    for (int i = 2; i <= 9; ++i) {
        panel->addWidget(etiCampo[size_t(i)], i - 1, 0);
        panel->addWidget(etiNombre[size_t(i)], i - 1, 1);
    }
    // The middle column does not follow index order: rows 1, 2 and 3 take figures 12, 13 and 10.
    // Figure 11 follows with its caption on row 4 and its value below it on row 5.
    const int medio[] = {12, 13, 10};
    for (int f = 0; f < 3; ++f) {
        panel->addWidget(etiCampo[size_t(medio[f])], f + 1, 3);
        panel->addWidget(etiNombre[size_t(medio[f])], f + 1, 4);
    }
    panel->addWidget(etiCampo[11], 4, 3);
    panel->addWidget(etiNombre[11], 5, 3, 1, 2);
    // The labels already sit in the window's layout here, so setVisible(true) cannot open them as
    // windows of their own.
    etiCampo[12]->setVisible(G.SerieBActiva);
    etiNombre[12]->setVisible(G.SerieBActiva);
    etiCampo[13]->setVisible(G.SerieBActiva);
    etiNombre[13]->setVisible(G.SerieBActiva);
    // The cost figures are kept for the listings, never shown.
    for (int i : {14, 15}) {
        // These two pairs are in no layout, so the window is made their parent explicitly; it then
        // destroys them. They must exist even though hidden, because pinta_panel writes to all 16
        // pairs.
        etiCampo[size_t(i)]->setParent(this);
        etiNombre[size_t(i)]->setParent(this);
        etiCampo[size_t(i)]->hide();
        etiNombre[size_t(i)]->hide();
    }
    auto *opciones = new QLabel(QStringLiteral("Opciones:"));
    opciones->setObjectName(QStringLiteral("etiCampo70"));
    panel->addWidget(opciones, 6, 3);
    chkDual = new QCheckBox(QStringLiteral("Importes en Pts. y Euros"));
    chkDual->setObjectName(QStringLiteral("chkDual"));
    panel->addWidget(chkDual, 7, 3, 1, 2);
    pbListados = new QProgressBar;
    pbListados->setObjectName(QStringLiteral("pbListados"));
    pbListados->hide();
    panel->addWidget(pbListados, 8, 3, 1, 2);

    // The buttons: three stacked, then two columns of reports.
    const char *captions[] = {"&Mostrar Cierre de Caja (F5)", "&Facturar Cierre y Salir", "&Salir", "Imprimir Cierre de Caja",
                              "Imprimir Diario de Caja",      "Imprimir Diario de Ventas", "Resumen Cierre Caja",
                              "Resumen Diario Caja",          "Volcado Total Tickets",   "Diario Ventas por Familia",
                              "Resumen Completo"};
    auto *botones = new QGridLayout;
    arriba->addLayout(botones, 2);
    // The caption's position is also the number that pulsa switches on, so reordering captions
    // without changing those cases would make buttons run another action. The lambda copies i, as
    // the loop variable is gone by the time of a click.
    for (int i = 0; i < 11; ++i) {
        btnCierre[size_t(i)] = new QPushButton(QString::fromUtf8(captions[i]));
        btnCierre[size_t(i)]->setObjectName(QStringLiteral("btnCierre%1").arg(i));
        connect(btnCierre[size_t(i)], &QPushButton::clicked, this, [this, i] { pulsa(i); });
    }
    btnCierre[0]->setToolTip(QStringLiteral("Mostrar Cierre de Caja (F5)"));
    btnCierre[2]->setToolTip(QStringLiteral("Salir"));
    for (int i = 0; i < 3; ++i)
        botones->addWidget(btnCierre[size_t(i)], i, 0, 1, 2);
    comImpresora = new QComboBox(this);
    comImpresora->setObjectName(QStringLiteral("comImpresora"));
    comImpresora->hide();
    btnPropiedades = new QPushButton;
    btnPropiedades->setObjectName(QStringLiteral("btnPropiedades"));
    btnPropiedades->setIcon(QIcon::fromTheme(QStringLiteral("document-print"), style()->standardIcon(QStyle::SP_ComputerIcon)));
    btnPropiedades->setToolTip(QStringLiteral("Propiedades de la impresora"));
    btnPropiedades->setFixedSize(28, 24);
    // Stays disabled until inicializa_cierre finds a printer to set up.
    btnPropiedades->setEnabled(false);
    connect(btnPropiedades, &QPushButton::clicked, this, [this] {
        // The dialog works directly on the printer that impresora_aplicacion returns by reference,
        // so accepted settings remain there after the dialog is gone and its result needs no
        // handling.
        QPrintDialog d(&impresora_aplicacion(), this);
        d.setWindowTitle(QStringLiteral("Impresora"));
        d.exec();
    });
    botones->addWidget(btnPropiedades, 0, 2, Qt::AlignTop);
    // Both arrays hold button numbers read in pairs, placed from row 3 down: 3 beside 6, 4 beside
    // 7, 5 beside 10 and 9 beside 8.
    const int izquierda[] = {3, 4, 5, 9}, derecha[] = {6, 7, 10, 8};
    for (int f = 0; f < 4; ++f) {
        botones->addWidget(btnCierre[size_t(izquierda[f])], f + 3, 0);
        botones->addWidget(btnCierre[size_t(derecha[f])], f + 3, 1);
    }

    lvListados = new QTreeWidget;
    lvListados->setObjectName(QStringLiteral("lvListados"));
    lvListados->setRootIsDecorated(false);
    lvListados->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvListados->setFont(QFont(QStringLiteral("Courier New"), 9));
    lvListados->setColumnCount(0);
    lvListados->setHeaderLabels({});
    lvListados->header()->setSectionsClickable(true);
    lvListados->header()->setStretchLastSection(false);
    connect(lvListados->header(), &QHeaderView::sectionClicked, this, &frmCierreCaja::ordena);
    v->addWidget(lvListados, 1);

    // Must come after all widgets are created: findChildren sees only those that exist now, and
    // one added later would miss the window's keys while it had the focus. Dialogs opened later
    // are not filtered either.
    installEventFilter(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    resize(1000, 640);
}

// Loads the closing for the current register and today's date, then the option text and the
// printers. It reports failure through m_cargado instead of throwing, and showEvent reads that
// flag to decide whether the window stays open.
void frmCierreCaja::inicializa_cierre()
{
    try {
        // The tpv:: prefix is needed, since the bare name would find this method. The register is
        // read back from m_cierre afterwards, so CajaActual always matches the closing that was
        // loaded.
        AvisoCierre = tpv::inicializa_cierre(m_cierre, qint32(CajaActual), QDate::currentDate());
        CajaActual = m_cierre.caja;
        QString principal = settings::read(QStringLiteral("Opciones"), QStringLiteral("TextoMonedaPrincipal"));
        QString secundaria = settings::read(QStringLiteral("Opciones"), QStringLiteral("TextoMonedaSecundaria"));
        if (principal.isEmpty())
            principal = QStringLiteral("Euros");
        if (secundaria.isEmpty())
            secundaria = QStringLiteral("Pts.");
        chkDual->setVisible(G.MonedaDual);
        // With the default names, MonedaPrincipal equal to 1 gives "Importes en Pts. y Euros";
        // another value gives "Importes en Euros y Pts.".
        chkDual->setText(G.MonedaPrincipal == 1 ? QStringLiteral("Importes en ") + secundaria + QStringLiteral(" y ") + principal
                                                : QStringLiteral("Importes en ") + principal + QStringLiteral(" y ") + secundaria);
        pinta_panel();
        // The printers, the default one chosen; the set-up needs one.
        comImpresora->clear();
        btnPropiedades->setEnabled(false);
        if (hay_impresora()) {
            const QString defecto = QPrinterInfo::defaultPrinterName();
            // The first printer stays chosen when the system's default name is not in the list.
            int elegida = 0;
            const QStringList nombres = QPrinterInfo::availablePrinterNames();
            for (int i = 0; i < nombres.size(); ++i) {
                comImpresora->addItem(nombres[i]);
                if (nombres[i] == defecto)
                    elegida = i;
            }
            comImpresora->setCurrentIndex(elegida);
            btnPropiedades->setEnabled(true);
        }
        // Set last, so an exception in any step above leaves the window marked as not loaded.
        m_cargado = true;
    } catch (const std::exception &e) {
        quita_punteros_espera();
        m_cargado = false;
        error_general(e);
    }
}

void frmCierreCaja::showEvent(QShowEvent *e)
{
    Ventana::showEvent(e);
    // Qt sends a show event each time the window is shown again; without this test a later one
    // would load the closing anew over the one in use.
    if (m_activado)
        return;
    m_activado = true;
    inicializa_cierre();
    // Closing or opening a message is put off until the event loop runs again, after the show
    // event has finished. With the window as context, the call is dropped if the window is
    // destroyed first.
    QTimer::singleShot(0, this, [this] {
        if (!m_cargado) {
            close();
            return;
        }
        if (!AvisoCierre.isEmpty()) {
            const QString aviso = AvisoCierre;
            AvisoCierre.clear();
            mensaje(aviso, Icono::Informacion, Botones::Aceptar, windowTitle());
        }
    });
}

void frmCierreCaja::pinta_panel()
{
    for (int i = 0; i < 16; ++i) {
        etiCampo[size_t(i)]->setText(m_cierre.campo[size_t(i)]);
        etiNombre[size_t(i)]->setText(m_cierre.nombre[size_t(i)]);
    }
}

// Recalculates m_cierre and rebuilds the list and panel from it. After a failure the error is
// shown and the painting still goes on with whatever m_cierre holds.
void frmCierreCaja::muestra_cierre()
{
    // Held in an optional so that the wait pointer can be taken away before a message and put back
    // for the rest of the work.
    std::optional<PunteroEspera> espera(std::in_place);
    lvListados->clear();
    // A QTreeWidget with sorting on would reorder the new rows; switched off, they keep the order
    // of m_cierre.filas. Since no column is -1, ordena then starts again with ascending order.
    lvListados->setSortingEnabled(false);
    m_orden = -1;
    bool sin_tickets = false;
    QString fallo;
    try {
        tpv::muestra_cierre(m_cierre, chkDual->isChecked(), &sin_tickets);
    } catch (const std::exception &e) {
        fallo = QString::fromUtf8(e.what());
        espera.reset();
        error_general(e);
        espera.emplace();
    }
    lvListados->setColumnCount(int(m_cierre.columnas.size()));
    lvListados->setHeaderLabels(m_cierre.columnas);
    // Columns as wide as their widest text and half a centimetre; they never shrink.
    const QFontMetrics fm(lvListados->font());
    // Dots per inch over 2.54 gives dots per centimetre: at 96 dpi, 37.8, half of which rounds to
    // 19 pixels.
    const int medio_cm = qRound(lvListados->logicalDpiX() / 2.54 * 0.5);
    std::vector<int> anchos;
    for (const QString &t : m_cierre.columnas)
        anchos.push_back(fm.horizontalAdvance(t) + medio_cm);
    QList<QTreeWidgetItem *> items;
    for (const QStringList &f : m_cierre.filas) {
        auto *it = new QTreeWidgetItem(f);
        for (int c : {ColNumero, ColImporte})
            it->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        // A row may have fewer cells than there are columns, or more; both limits are checked, and
        // cells past the last heading do not count for widths.
        for (int c = 0; c < f.size() && c < int(anchos.size()); ++c)
            if (!f[c].isEmpty())
                anchos[size_t(c)] = qMax(anchos[size_t(c)], fm.horizontalAdvance(f[c]) + medio_cm);
        items << it;
    }
    lvListados->addTopLevelItems(items);
    for (size_t c = 0; c < anchos.size(); ++c)
        lvListados->setColumnWidth(int(c), anchos[c]);
    pinta_panel();
    espera.reset();
    // A failed run has already shown its error, so a non-empty fallo suppresses this notice.
    if (sin_tickets && fallo.isEmpty()) {
        mensaje(QStringLiteral("No existe ningún ticket pendiente de facturar.\n "), Icono::Informacion, Botones::Aceptar,
                windowTitle());
        QCoreApplication::processEvents();
    }
    lvListados->setFocus();
}

void frmCierreCaja::factura_cierre()
{
    // The messages come after the commit, so that none waits while the run holds the database;
    // another series, when the invoices' next number would leave a full one, is asked before.
    // Without a ticket to invoice the run writes nothing, and no series is asked for.
    std::optional<qint32> serie;
    try {
        if (!tpv::cierre_por_facturar(m_cierre.caja))
            return;
    } catch (const std::exception &e) {
        error_general(e);
        return;
    }
    // The closing writes invoices but no reversing tickets, hence false. A false return abandons
    // the run before anything is written.
    if (!serie_de_la_ejecucion(windowTitle(), tpv::tablas_caja(false), serie))
        return;
    std::optional<PunteroEspera> espera(std::in_place);
    std::vector<FacturaCierre> facturas;
    try {
        // Only register, date and series are passed: the rows on the list play no part in which
        // tickets are invoiced.
        facturas = tpv::factura_cierre(m_cierre.caja, m_cierre.fecha, serie);
    } catch (const std::exception &e) {
        espera.reset();
        error_general(e);
        return;
    }
    espera.reset();
    for (const FacturaCierre &f : facturas)
        mensaje(mensaje_factura_cierre(f), Icono::Informacion, Botones::Aceptar, windowTitle());
}

void frmCierreCaja::volcado_tickets()
{
    try {
        // Zero ends the dump with nothing printed.
        const qint32 formato = formato_volcado();
        if (formato == 0)
            return;
        std::vector<QStringList> filas;
        for (int r = 0; r < lvListados->topLevelItemCount(); ++r) {
            QStringList celdas;
            for (int k = 0; k < lvListados->columnCount(); ++k)
                celdas << lvListados->topLevelItem(r)->text(k);
            filas.push_back(celdas);
        }
        // The rows are passed in the order displayed. An exception stops the loop, but documents
        // already sent to print stay sent.
        for (const ImpresionVolcado &i : tpv::volcado_tickets(filas)) {
            impresion::imprime_documento(formato, i.numero, false, i.sin_corte, i.continuacion);
            QCoreApplication::processEvents();
        }
    } catch (const std::exception &e) {
        error_general(e);
    }
}

void frmCierreCaja::ordena(int columna)
{
    // Sorting column 2 repeatedly gives ascending, descending, ascending; changing to another
    // column starts with ascending.
    m_sentido = (m_orden == columna && m_sentido == Qt::AscendingOrder) ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_orden = columna;
    lvListados->setSortingEnabled(true);
    lvListados->sortItems(columna, m_sentido);
    lvListados->header()->setSortIndicatorShown(true);
    lvListados->header()->setSortIndicator(columna, m_sentido);
}

void frmCierreCaja::pulsa(int i)
{
    // The reports read the closing as the list now orders it.
    Cierre c = m_cierre;
    // Only the copy's rows are replaced, with the list's text as displayed; m_cierre keeps its own
    // order.
    c.filas.clear();
    for (int r = 0; r < lvListados->topLevelItemCount(); ++r) {
        QStringList celdas;
        for (int k = 0; k < lvListados->columnCount(); ++k)
            celdas << lvListados->topLevelItem(r)->text(k);
        c.filas.push_back(celdas);
    }
    // The bar appears with the first progress call, so reports that are not given this function
    // never show it.
    auto progreso = [this](int v) {
        pbListados->show();
        pbListados->setValue(v);
    };
    switch (i) {
    case 0: muestra_cierre(); return;
    case 1:
        // factura_cierre returns no result, so the window closes whether invoices were written,
        // none were due, the series was declined or an error was shown.
        factura_cierre();
        QCoreApplication::processEvents();
        close();
        return;
    case 2: close(); return;
    case 8: volcado_tickets(); break;
    default:
        if (i < 3 || i > 10)
            return;
        // A report that fails is told once its device is closed; the bar goes either way.
        try {
            // The inner lambda is called on the spot, turning the switch into one value for
            // muestra_rechazo_impresora. Its default can only be button 10, as the other numbers
            // were handled or turned away earlier.
            muestra_rechazo_impresora([&] {
                switch (i) {
                case 3: return imprime_cierre(c, false);
                case 4: return imprime_diario_caja(c, false, false);
                case 5: return imprime_diario_ventas(c, progreso);
                case 6: return imprime_cierre(c, true);
                case 7: return imprime_diario_caja(c, true, false);
                case 9: return imprime_ventas_familias(c, progreso);
                default: return imprime_diario_caja(c, true, true);
                }
            }());
        } catch (const std::exception &e) {
            error_general(e);
        }
    }
    pbListados->hide();
    QCoreApplication::processEvents();
}

// Sees key presses before the focused widget does. Returning true consumes the key; the rest go on
// to the base class.
bool frmCierreCaja::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return Ventana::eventFilter(o, e);
    auto *k = static_cast<QKeyEvent *>(e);
    switch (k->key()) {
    case Qt::Key_F5: muestra_cierre(); return true;
    case Qt::Key_F8:
    case Qt::Key_F9:
        // F8 and F9 share the call and differ only in the third argument, which is true for F9.
        imprime_lista(lvListados, windowTitle(), k->key() == Qt::Key_F9, QString(), QString(), QString(), QString(), true, true,
                      false);
        return true;
    case Qt::Key_S:
        // The comparison is exact, so Ctrl+Shift+S does not close the window.
        if (k->modifiers() == Qt::ControlModifier) {
            close();
            return true;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Return and Enter move the focus forward and Escape moves it back. The key is consumed,
        // so Return does not press the focused button and Escape does not close the window.
        focusNextPrevChild(k->key() != Qt::Key_Escape);
        return true;
    default: break;
    }
    return Ventana::eventFilter(o, e);
}

} // namespace tpv
