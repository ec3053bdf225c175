// The phone book window.
#include "utilities/frmTelefonos.h"

#include "platform/db/database.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/frmBuscar.h"
#include "utilities/agenda.h"
#include "utilities/ventanas/rejilla_editable.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace servicios;

using namespace utilidades;

namespace utilidades {


namespace {
// Shows the phone book as twelve tabs, each with its own grid and cell editor. Loading gives each
// cell an item and then fills the tabs from the agenda file. From then on a tab is written back
// whole when another one is chosen, and the tab showing is written when the window closes.
// m_pestana remembers the tab being left, because the tab widget reports just the new one. The
// search moves to its result by changing the tab, so it takes the same saving path.
const char *const kPestanas[LetrasTelefonos] = {"&A-B", "&C-D", "&E-F", "&G-H", "&I-J", "&K-L",
                                                "&M-N-Ñ", "&O-P-Q", "&R-S", "&T-U", "&V-W-X", "&Y-Z"};
}

frmTelefonos::frmTelefonos(QWidget *parent) : VentanaUtilidad(parent)
{
    setObjectName(QStringLiteral("frmTelefonos"));
    setWindowTitle(QStringLiteral("Teléfonos"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(p);
    auto *v = new QVBoxLayout(this);
    toolFichero = barra_un_comando("buscar", QStringLiteral("Buscar"), QStringLiteral("Buscar (Ctrl+B)"),
                                   [this] { busca_telefono(); }, QStringLiteral("Buscar."),
                                   QStringLiteral("Cierra esta ventana y vuelve al menu principal."));
    v->addWidget(toolFichero);
    tabFichero = new QTabWidget(this);
    tabFichero->setObjectName(QStringLiteral("tabFichero"));
    tabFichero->setUsesScrollButtons(false);
    tabFichero->tabBar()->setExpanding(false);
    for (int i = 0; i < LetrasTelefonos; ++i) {
        // The grid has no parent yet; addTab below hands it to the tab widget, which then owns it.
        gridTelefonos[i] = new QTableWidget(LineasLetra, 3);
        gridTelefonos[i]->setObjectName(QStringLiteral("gridTelefonos%1").arg(i));
        gridTelefonos[i]->verticalHeader()->hide();
        gridTelefonos[i]->verticalHeader()->setDefaultSectionSize(20);
        gridTelefonos[i]->setSelectionMode(QAbstractItemView::SingleSelection);
        // Tab leaves the grid for the next control; the arrows move between its cells.
        gridTelefonos[i]->setTabKeyNavigation(false);
        txtEdit[i] = new EditorCeldas(gridTelefonos[i]);
        // The second argument bounds the typed text: 40 characters for the name, 10 for the phone
        // and 40 for the e-mail.
        txtEdit[i]->columna_editable(0, 40);
        txtEdit[i]->columna_editable(1, 10);
        txtEdit[i]->columna_editable(2, 40);
        tabFichero->addTab(gridTelefonos[i], QString::fromUtf8(kPestanas[i]));
    }
    v->addWidget(tabFichero, 1);
    // Connected after the tabs are added, since adding the first one already changes the current
    // index.
    connect(tabFichero, &QTabWidget::currentChanged, this, [this](int nueva) { cambia_pestana(nueva); });
    atajo(QKeySequence(QStringLiteral("Ctrl+S")), [this] { salir(); });
    atajo(QKeySequence(QStringLiteral("Ctrl+B")), [this] { busca_telefono(); });
    atajo(QKeySequence(Qt::Key_F5), [this] {
        if (Cargado)
            muestra_personales(tabFichero->currentIndex());
    });
    // 8715 x 4755 twips.
    resize(8715 / 15, 4755 / 15 + 40);
}

frmTelefonos::~frmTelefonos() = default;

void frmTelefonos::carga()
{
    // The step passed in uses m_agenda, so it counts on the database being open when it runs. The
    // tabs are filled only when carga_agenda returns true.
    const bool cargada = carga_agenda(m_agenda, QStringLiteral("Telefonos"), [this] {
        // A table without an index is reported as one that cannot be opened, before any grid is
        // prepared.
        if (m_agenda->indexes(QStringLiteral("Telefonos")).empty())
            throw db::Error(db::ErrCannotOpen, QStringLiteral("La tabla 'Telefonos' no tiene ningún índice."));
        for (EditorCeldas *e : txtEdit)
            e->PulsadoIntro = false;
        inicio_personales();
    });
    if (cargada)
        carga_telefonos();
}

void frmTelefonos::inicio_personales()
{
    for (QTableWidget *g : gridTelefonos) {
        g->setColumnCount(3);
        g->setRowCount(LineasLetra);
        g->setHorizontalHeaderLabels({QStringLiteral("Nombre"), QStringLiteral("Teléfono"), QStringLiteral("E-Mail")});
        g->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
        // Widths are given in twips at 15 to the pixel: 3500 gives 233 pixels, 1200 gives 80 and
        // 3000 gives 200.
        g->setColumnWidth(0, 3500 / 15);
        g->setColumnWidth(1, 1200 / 15);
        g->setColumnWidth(2, 3000 / 15);
        // QTableWidget::item returns null for a cell that was never set. muestra_personales and
        // guarda use the items without testing them, so each cell must get one here first. Setting
        // an item again deletes the old one, which also blanks the grid.
        for (int r = 0; r < LineasLetra; ++r)
            for (int c = 0; c < 3; ++c)
                g->setItem(r, c, new QTableWidgetItem);
        g->setCurrentCell(0, 0);
    }
}

void frmTelefonos::carga_telefonos()
{
    for (int i = 0; i < LetrasTelefonos; ++i)
        muestra_personales(i);
}

void frmTelefonos::muestra_personales(int indice)
{
    QTableWidget *g = gridTelefonos[indice];
    // The open edit is ended first, so that the stored text is written after it.
    txtEdit[indice]->confirma(false);
    try {
        // lee_letra returns the whole tab before the first cell is touched, so a failed read
        // changes no cell. Only stored lines are written; a line without a row keeps the text its
        // cells have.
        for (const LineaTelefono &l : lee_letra(*m_agenda, indice)) {
            // Lines count from 1 and rows from 0. A stored number outside 1 to 50 has no item to
            // write to and is passed over.
            if (l.linea < 1 || l.linea > LineasLetra)
                continue;
            g->item(l.linea - 1, 0)->setText(l.nombre);
            g->item(l.linea - 1, 1)->setText(l.telefono);
            g->item(l.linea - 1, 2)->setText(l.correo);
        }
    } catch (const db::Error &) {
        // A tab that cannot be read keeps what it shows.
    }
    g->setCurrentCell(0, 0);
}

void frmTelefonos::guarda(int indice)
{
    // An edit still open must reach its cell before the texts are collected, or it would be left
    // out of the save.
    txtEdit[indice]->confirma(false);
    QTableWidget *g = gridTelefonos[indice];
    std::vector<LineaTelefono> lineas;
    // All 50 lines are handed over, blank ones too; guarda_letra drops those without a phone. A
    // database error passes on to the caller.
    for (int r = 0; r < LineasLetra; ++r)
        lineas.push_back({r + 1, g->item(r, 0)->text(), g->item(r, 1)->text(), g->item(r, 2)->text()});
    guarda_letra(*m_agenda, indice, lineas);
}

void frmTelefonos::cambia_pestana(int nueva)
{
    if (!Cargado || nueva == m_pestana)
        return;
    // The tab widget has already switched when this runs, so the tab to save is known from
    // m_pestana alone. It is updated before saving, so it matches the screen even if the save
    // fails.
    const int anterior = m_pestana;
    m_pestana = nueva;
    try {
        guarda(anterior);
    } catch (const std::exception &e) {
        // After a failed save the new tab stays in front, and the text of the old one remains in
        // its grid.
        error_general(e);
    }
    QTableWidget *g = gridTelefonos[nueva];
    g->setCurrentCell(0, 0);
    g->setFocus();
}

void frmTelefonos::busca_telefono()
{
    if (!Cargado)
        return;
    frmBuscar b(this);
    b.busca_en(QStringLiteral("Telefonos"), QStringLiteral("Nombre"), QStringLiteral("Telefono"), QStringLiteral("Nombre"));
    b.exec();
    if (b.Eleccion) {
        const int indice = a_entero(b.Resultado2);
        // The result is text turned into a number, so it is checked against the tabs before use.
        // Changing the index runs cambia_pestana, which saves the tab being left.
        if (indice >= 0 && indice < LetrasTelefonos)
            tabFichero->setCurrentIndex(indice);
    }
}

void frmTelefonos::activacion()
{
    gridTelefonos[tabFichero->currentIndex()]->setFocus();
}

void frmTelefonos::closeEvent(QCloseEvent *e)
{
    // Saving the tab showing is enough here, as the others were written when they were left.
    cierra_agenda(m_agenda, [this] { guarda(tabFichero->currentIndex()); });
    e->accept();
}

} // namespace utilidades
