// The agenda window.
#include "utilities/frmUtiAgenda.h"

#include "platform/db/database.h"
#include "services/ventanas/listas.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "utilities/agenda.h"
#include "utilities/ventanas/rejilla_editable.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace servicios;

namespace utilidades {

// Shows one day of the agenda beside a calendar and keeps the two in step. DiaActual is the day
// whose text is in the grid; the calendar's selection may already be another one while a change is
// being handled. Picking a day saves the grid under DiaActual, then blanks it and fills it with
// the new day. If that save fails, the calendar goes back to the old day and the text stays.
// Closing the window saves the day shown.
frmUtiAgenda::frmUtiAgenda(QWidget *parent) : VentanaUtilidad(parent)
{
    setObjectName(QStringLiteral("frmUtiAgenda"));
    setWindowTitle(QStringLiteral("Agenda"));
    auto *v = new QVBoxLayout(this);
    toolFichero = barra_un_comando("imprimir", QStringLiteral("Imprimir"), QStringLiteral("Imprimir"), [this] { imprime(); },
                                   QStringLiteral("Imprime la agenda del día seleccionado."),
                                   QStringLiteral("Cierra esta ventana."));
    v->addWidget(toolFichero);
    auto *h = new QHBoxLayout;
    mvAgenda = new QCalendarWidget(this);
    mvAgenda->setObjectName(QStringLiteral("mvAgenda"));
    mvAgenda->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    mvAgenda->setFirstDayOfWeek(Qt::Monday);
    mvAgenda->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    h->addWidget(mvAgenda, 0, Qt::AlignTop);
    gridAgenda = new QTableWidget(this);
    gridAgenda->setObjectName(QStringLiteral("gridAgenda"));
    gridAgenda->verticalHeader()->hide();
    gridAgenda->verticalHeader()->setDefaultSectionSize(20);
    gridAgenda->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab leaves the grid for the next control; the arrows move between its cells.
    gridAgenda->setTabKeyNavigation(false);
    gridAgenda->setSelectionMode(QAbstractItemView::SingleSelection);
    h->addWidget(gridAgenda, 1);
    v->addLayout(h, 1);
    txtEdit = new EditorCeldas(gridAgenda);
    txtEdit->columna_editable(0, 5);
    // The entry is bounded by the width of "Texto"; a longer text is not typed rather than cut.
    txtEdit->columna_editable(1, LargoTextoAgenda);
    connect(mvAgenda, &QCalendarWidget::selectionChanged, this, [this] { cambia_dia(); });
    atajo(QKeySequence(QStringLiteral("Ctrl+S")), [this] { salir(); });
    // 8235 x 3600 twips.
    resize(8235 / 15, 3600 / 15 + 80);
    setMinimumSize(8235 / 15, 3600 / 15);
}

frmUtiAgenda::~frmUtiAgenda() = default;

void frmUtiAgenda::carga()
{
    carga_agenda(m_agenda, QStringLiteral("Agenda"), [this] {
        txtEdit->PulsadoIntro = false;
        mvAgenda->setSelectedDate(QDate::currentDate());
        // cambia_dia compares DiaActual with the calendar to tell a real change, so both start
        // from the same date.
        DiaActual = mvAgenda->selectedDate();
        // The order matters: the grid needs its rows before items can be placed, and muestra_dia
        // writes into those items.
        inicio_rejilla();
        inicio_entradas();
        muestra_dia(DiaActual);
    });
}

void frmUtiAgenda::inicio_rejilla()
{
    gridAgenda->setColumnCount(2);
    gridAgenda->setRowCount(FranjasDia);
    gridAgenda->setHorizontalHeaderLabels({QStringLiteral("Hora"), QStringLiteral("Descripción")});
    // 600 twips, widened so that "24:00" shows whole in today's fonts.
    gridAgenda->setColumnWidth(0, 56);
    // 3715 / 15 gives 247 pixels, but the last column is stretched below to take the width left
    // over.
    gridAgenda->setColumnWidth(1, 3715 / 15);
    gridAgenda->horizontalHeader()->setStretchLastSection(true);
    gridAgenda->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
}

void frmUtiAgenda::inicio_entradas()
{
    // Every item is about to be replaced, so an open edit is dropped rather than written. Callers
    // that want to keep it must save first, as cambia_dia does.
    txtEdit->descarta();
    for (int r = 0; r < FranjasDia; ++r) {
        // Fresh items remove the previous day's text and any hour typed over a label. Row 0 is
        // slot 1, "7:00".
        auto *hora = new QTableWidgetItem(etiqueta_franja(r + 1));
        hora->setTextAlignment(Qt::AlignCenter);
        gridAgenda->setItem(r, 0, hora);
        gridAgenda->setItem(r, 1, new QTableWidgetItem);
    }
}

void frmUtiAgenda::muestra_dia(const QDate &dia)
{
    // The grid must have been blanked by inicio_entradas, because only slots with a stored row are
    // written here. If the read fails, filas stays empty and the loop does nothing.
    std::vector<LineaAgenda> filas;
    try {
        filas = lee_dia(*m_agenda, dia);
    } catch (const db::Error &) {
        // A day that cannot be read shows its labels alone.
    }
    // An empty day puts the cursor on the last slot. Otherwise it goes to the last stored one, as
    // the rows come in slot order: with slots 3 and 9 stored, row 8, "11:00", is chosen.
    int ultima = FranjasDia;
    for (const LineaAgenda &l : filas) {
        // A slot number outside 1 to 35 has no item in the grid.
        if (l.linea < 1 || l.linea > FranjasDia)
            continue;
        // The hour column can be edited, so a stored hour replaces the standard label; an empty
        // one leaves it.
        if (!l.hora.isEmpty())
            gridAgenda->item(l.linea - 1, 0)->setText(l.hora);
        gridAgenda->item(l.linea - 1, 1)->setText(l.texto);
        ultima = l.linea;
    }
    gridAgenda->setCurrentCell(ultima - 1, 1);
}

void frmUtiAgenda::guarda(const QDate &dia)
{
    // An edit still open goes into its cell before the day is read.
    txtEdit->confirma(false);
    std::vector<LineaAgenda> lineas;
    // The day comes as a parameter because the calendar may already show another one. All 35 slots
    // are passed on, and guarda_dia leaves out those without text.
    for (int r = 0; r < FranjasDia; ++r)
        lineas.push_back({r + 1, gridAgenda->item(r, 0)->text(), gridAgenda->item(r, 1)->text()});
    guarda_dia(*m_agenda, dia, lineas);
}

void frmUtiAgenda::cambia_dia()
{
    if (!Cargado || !m_agenda)
        return;
    const QDate dia = mvAgenda->selectedDate();
    // Choosing the day already shown must not reload it.
    if (dia == DiaActual)
        return;
    try {
        guarda(DiaActual);
    } catch (const std::exception &e) {
        // The day stays on screen with what was typed.
        error_general(e);
        // Signals are blocked so that putting the old date back is not announced as another change
        // of day.
        const QSignalBlocker b(mvAgenda);
        mvAgenda->setSelectedDate(DiaActual);
        return;
    }
    // DiaActual moves on only after the save has succeeded; until then the grid still belongs to
    // the old day.
    DiaActual = dia;
    inicio_entradas();
    muestra_dia(DiaActual);
}

void frmUtiAgenda::imprime()
{
    // The grid is printed as it stands on screen, so the open edit is put into its cell first.
    // Nothing is saved to the agenda here.
    txtEdit->confirma(false);
    imprime_rejilla(gridAgenda, QStringLiteral("Agenda Día ") + formatea(QVariant(mvAgenda->selectedDate())), false,
                    QString(), QString(), QString(), QString());
}

void frmUtiAgenda::closeEvent(QCloseEvent *e)
{
    // Closing does not pass through cambia_dia, so the day on screen is saved here.
    cierra_agenda(m_agenda, [this] { guarda(DiaActual); });
    e->accept();
}

} // namespace utilidades
