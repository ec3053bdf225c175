/*
 * Shows one owner's notes in a grid and edits them through a single floating line box laid over
 * the current cell. The caller sets fichero and codigo before the first show, which loads the
 * notes. Text typed in the box reaches the grid only through cierra_editor, so saving, printing,
 * closing and changing lines call it first. Modificando records that text was typed; it decides
 * whether a save is made and whether leaving asks a question. Keys and pointer moves come in
 * through eventFilter, which runs the commands or passes the key to the handler of the box or of
 * the grid.
 */
#include "masters/frmAnotaciones.h"

#include "masters/anotaciones.h"
#include "services/ventanas/listas.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/busquedas.h"
#include "services/errores.h"
#include "services/globales.h"
#include "services/ventanas/iconos.h"
#include "services/mensajes.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>
#include <QScrollBar>
#include <QMouseEvent>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace servicios;

namespace maestros {

namespace {
const QString kCambios = QStringLiteral("La anotación actual ha sufrido modificaciones. ¿Desea guardar los cambios?");

// Status-bar hint of a toolbar button, by its key.
QString pista_boton(const QString &clave)
{
    if (clave == QLatin1String("guardar"))
        return QStringLiteral("Guarda los datos ") + QStringLiteral("de la ") + QStringLiteral("anotacion ")
               + QStringLiteral(" actual en disco.");
    if (clave == QLatin1String("cancelar"))
        return QStringLiteral("Cancela el proceso de añadir o modificar ") + QStringLiteral("una ") + QStringLiteral("anotacion ");
    if (clave == QLatin1String("imprimir"))
        return QStringLiteral("Imprime las anotaciones de la pantalla.");
    if (clave == QLatin1String("ayuda"))
        return QStringLiteral("Ayuda.");
    if (clave == QLatin1String("salir"))
        return QStringLiteral("Cierra esta ventana.");
    // An unknown key gives an empty text, which pista_en takes as the order to clear the status
    // bar.
    return QString();
}
}

frmAnotaciones::frmAnotaciones(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAnotaciones"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    // Works out at 456 by 381 pixels, and the window cannot be resized.
    setFixedSize(6840 / 15, 5115 / 15 + 40);
    auto *v = new QVBoxLayout(this);
    toolFichero = new QToolBar(this);
    toolFichero->setIconSize(QSize(22, 22));
    toolFichero->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The order of these rows matters: the connections below and muestra_anotaciones reach the
    // actions by index, with printing at 2. The first text of each row becomes the object name by
    // which pista_boton finds the hint.
    const char *botones[5][3] = {{"guardar", "Guardar (Ctrl+G)", "document-save"},
                                 {"cancelar", "Cancelar (Ctrl+C)", "dialog-cancel,edit-undo"},
                                 {"imprimir", "Imprimir", "document-print"},
                                 {"ayuda", "Ayuda (F1)", "help-contents,help-browser"},
                                 {"salir", "Salir (Ctrl+S)", "application-exit,window-close"}};
    for (auto &b : botones) {
        QAction *a = toolFichero->addAction(icono_comando(QString::fromUtf8(b[2]), QString::fromUtf8(b[0])), QString::fromUtf8(b[0]));
        a->setObjectName(QString::fromUtf8(b[0]));
        a->setToolTip(QString::fromUtf8(b[1]));
    }
    connect(toolFichero->actions()[0], &QAction::triggered, this, [this] { guardar(); });
    connect(toolFichero->actions()[1], &QAction::triggered, this, [this] { cancelar(); });
    connect(toolFichero->actions()[2], &QAction::triggered, this, [this] { imprime(); });
    // The button stands in for the key: an F1 press is sent to the window itself, so help follows
    // the same path as from the keyboard. sendEvent delivers it before returning, so the event can
    // live on the stack.
    connect(toolFichero->actions()[3], &QAction::triggered, this, [this] {
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(this, &f1);
    });
    connect(toolFichero->actions()[4], &QAction::triggered, this, [this] { salir(); });
    // Without tracking, Qt reports pointer moves only while a button is held, and the hints would
    // not follow the pointer. The bar, its buttons, the window and the grid each need it set.
    toolFichero->setMouseTracking(true);
    for (QAction *a : toolFichero->actions())
        if (QWidget *w = toolFichero->widgetForAction(a))
            w->setMouseTracking(true);
    setMouseTracking(true);
    v->addWidget(toolFichero);
    auto *cab = new QGridLayout;
    Label2 = new QLabel(this);
    Label3 = new QLabel(this);
    for (int i = 0; i < 2; ++i) {
        etiNombre[i] = new QLabel(this);
        QLabel *titulo = i == 0 ? Label2 : Label3;
        QFont f = etiNombre[i]->font();
        f.setBold(true);
        etiNombre[i]->setFont(f);
        titulo->setFont(f);
        etiNombre[i]->setAutoFillBackground(true);
        QPalette gris = etiNombre[i]->palette();
        gris.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
        etiNombre[i]->setPalette(gris);
    }
    cab->addWidget(Label2, 0, 0, Qt::AlignRight);
    cab->addWidget(etiNombre[0], 0, 1);
    cab->addWidget(Label3, 1, 0, Qt::AlignRight);
    cab->addWidget(etiNombre[1], 1, 1);
    v->addLayout(cab);
    auto *h = new QHBoxLayout;
    gridArticulos = new QTableWidget(1, 2, this);
    gridArticulos->setHorizontalHeaderLabels({QStringLiteral("Fecha"), QStringLiteral("Descripción")});
    gridArticulos->setColumnWidth(0, 1500 / 15);
    gridArticulos->setColumnWidth(1, 4000 / 15);
    gridArticulos->verticalHeader()->hide();
    gridArticulos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridArticulos->setSelectionMode(QAbstractItemView::SingleSelection);
    gridArticulos->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // A child of the viewport, not of the grid, because visualItemRect gives cell rectangles in
    // viewport coordinates.
    txtEdit = new QLineEdit(gridArticulos->viewport());
    txtEdit->setObjectName(QStringLiteral("txtEdit"));
    txtEdit->setFrame(false);
    txtEdit->hide();
    // textEdited is emitted for the user's typing but not for setText, so opening the box on a
    // cell does not count as a change.
    connect(txtEdit, &QLineEdit::textEdited, this, [this] { marca_cambio(); });
    // The box is placed once, when it opens, so scrolling stores its text and hides it.
    connect(gridArticulos->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { cierra_editor(); });
    connect(gridArticulos, &QTableWidget::cellDoubleClicked, this, [this] { situa_editor(); });
    h->addWidget(gridArticulos, 1);
    auto *b = new QVBoxLayout;
    btnArtNuevo = new QToolButton(this);
    btnArtNuevo->setText(QStringLiteral("+"));
    btnArtNuevo->setIcon(icono_comando(QStringLiteral("list-add"), QStringLiteral("+")));
    btnArtNuevo->setToolTip(QStringLiteral("Nueva Anotación (Ctrl+N, F5, +)"));
    btnArtEliminar = new QToolButton(this);
    btnArtEliminar->setText(QStringLiteral("-"));
    btnArtEliminar->setIcon(icono_comando(QStringLiteral("list-remove"), QStringLiteral("-")));
    btnArtEliminar->setToolTip(QStringLiteral("Eliminar Anotación (Ctrl+E, F11)"));
    b->addWidget(btnArtNuevo);
    b->addWidget(btnArtEliminar);
    b->addStretch();
    h->addLayout(b);
    v->addLayout(h);
    connect(btnArtNuevo, &QToolButton::clicked, this, [this] { nueva_linea(); });
    connect(btnArtEliminar, &QToolButton::clicked, this, [this] { borra_linea(); });
    gridArticulos->setMouseTracking(true);
    gridArticulos->viewport()->setMouseTracking(true);
    // By now the current cell is already the new one; cierra_editor still writes to the right
    // place because it uses m_fila and m_columna, not the current cell.
    connect(gridArticulos, &QTableWidget::currentCellChanged, this, [this] {
        cierra_editor();
        limpia_mensaje();
    });
}

// The loading is done on the first show and not in the constructor, since fichero and codigo are
// public fields filled in after construction.
void frmAnotaciones::showEvent(QShowEvent *e)
{
    if (!m_cargado)
        if (QMainWindow *principal = G.VentanaPrincipal.data(); principal && principal->isVisible()) {
            // At the lower right of the main window, above its status bar.
            const QRect r = principal->geometry();
            const int barra = principal->statusBar() ? principal->statusBar()->height() : 0;
            // QRect::right() is left + width - 1, hence the + 1. The integer division 200 / 15
            // leaves a margin of 13 pixels on both sides.
            move(r.right() + 1 - (frameGeometry().width() + 200 / 15),
                 r.bottom() + 1 - (frameGeometry().height() + barra + 200 / 15));
        }
    QDialog::showEvent(e);
    if (m_cargado)
        return;
    // Set before the loading, so a later show neither moves the window nor reads the notes again,
    // even when the first load failed.
    m_cargado = true;
    const auto [campo_codigo, campo_nombre] = campos_propietario(fichero);
    Label2->setText(campo_codigo + QLatin1Char(':'));
    Label3->setText(campo_nombre + QLatin1Char(':'));
    instala_filtro_teclas(this, this);
    try {
        CargaCorrecta = true;
        muestra_anotaciones();
        gridArticulos->setFocus();
    } catch (const std::exception &ex) {
        CargaCorrecta = false;
        error_general(ex);
        // With m_cerrar set, closeEvent lets the window go without asking about changes in a grid
        // that was never filled.
        m_cerrar = true;
        close();
    }
}

// Refills the whole window from the database: it serves the first load, the return after a save
// and the discarding of edits.
void frmAnotaciones::muestra_anotaciones()
{
    // For "Maquinas" the name shown is the make; for other tables it is the second field of
    // campos_propietario.
    const QString campo = fichero == QLatin1String("Maquinas") ? QStringLiteral("Marca") : campos_propietario(fichero).second;
    etiNombre[0]->setText(QLatin1Char(' ') + codigo);
    etiNombre[1]->setText(QLatin1Char(' ') + busca_campo(fichero, codigo, campo, false, true, false));
    setWindowTitle(QStringLiteral("Anotaciones de ") + fichero + QStringLiteral(": ") + busca_campo(fichero, codigo, campo, true, true, false));
    // Forgetting the cell first makes cierra_editor hide the box without writing its text, which
    // belongs to the contents about to be replaced.
    m_fila = -1;
    cierra_editor();
    const auto lineas = lee_anotaciones(fichero, codigo);
    // An owner without notes still gets one blank row, so there is a cell to stand on and type in.
    gridArticulos->setRowCount(std::max<int>(1, int(lineas.size())));
    for (int r = 0; r < gridArticulos->rowCount(); ++r)
        for (int c = 0; c < 2; ++c) {
            const QString t = r < int(lineas.size()) ? (c == 0 ? lineas[r].fecha : lineas[r].descripcion) : QString();
            gridArticulos->setItem(r, c, new QTableWidgetItem(t));
        }
    // Opens on the last line.
    gridArticulos->setCurrentCell(gridArticulos->rowCount() - 1, 0);
    Modificando = false;
    activa_botones(toolFichero, 2, false);
    // The query has no condition on the owner: printing is turned off when the whole "Anotaciones"
    // table is empty, not when this owner has no notes.
    if (!G.BaseDatos()->scalar(QStringLiteral("SELECT 1 FROM \"Anotaciones\" LIMIT 1")).isValid())
        toolFichero->actions()[2]->setEnabled(false);
}

void frmAnotaciones::marca_cambio()
{
    // Runs on each keystroke in the box, but only the first change since the last load has to
    // switch the buttons.
    if (Modificando)
        return;
    Modificando = true;
    activa_botones(toolFichero, 2, true);
}

void frmAnotaciones::guardar()
{
    cierra_editor();
    if (!Modificando)
        return;
    try {
        std::vector<LineaAnotacion> lineas;
        for (int r = 0; r < gridArticulos->rowCount(); ++r) {
            // A cell may have no item, and then counts as empty text.
            auto t = [&](int c) { return gridArticulos->item(r, c) ? gridArticulos->item(r, c)->text() : QString(); };
            // The same limits that situa_editor gives the box, 20 characters for the date and 50
            // for the description.
            lineas.push_back({t(0).left(20), t(1).left(50)});
        }
        guarda_anotaciones(fichero, codigo, lineas);
        // Reached only if the save did not throw. After a failure Modificando stays true, which is
        // how pregunta_guardar learns that the notes were not stored.
        Modificando = false;
        muestra_anotaciones();
    } catch (const std::exception &e) {
        error_general(e);
    }
}

void frmAnotaciones::cancelar()
{
    m_fila = -1;   // the box's text is dropped with the rest
    cierra_editor();
    if (!Modificando)
        return;
    Modificando = false;
    muestra_anotaciones();
}

bool frmAnotaciones::pregunta_guardar()
{
    // Comes before the test so that the text still in the box is in the grid if the answer is to
    // save.
    cierra_editor();
    if (!Modificando)
        return false;
    const int r = mensaje(kCambios, Icono::Pregunta, Botones::SiNoCancelar, windowTitle());
    if (r == Cancelar)
        return true;
    if (r == Si) {
        guardar();
        return Modificando;   // a failed save keeps the window open with the edits
    }
    // The answer is no: the edits are not stored, and the caller may close.
    return false;
}

void frmAnotaciones::salir()
{
    // After a failed load the first test decides alone, and pregunta_guardar is not called.
    if (!CargaCorrecta || !pregunta_guardar()) {
        m_cerrar = true;
        done(0);
    }
}

// QDialog calls this for its own Escape handling; sending it to salir gives that way out the same
// question as the button.
void frmAnotaciones::reject() { salir(); }

void frmAnotaciones::closeEvent(QCloseEvent *e)
{
    if (m_cerrar || !CargaCorrecta || !pregunta_guardar()) {
        m_cerrar = true;
        QDialog::closeEvent(e);
    } else {
        // Reached when the user cancels or the save fails; refusing the event leaves the window
        // open with its contents.
        e->ignore();
    }
}

void frmAnotaciones::nueva_linea()
{
    cierra_editor();
    // The new line goes below the current one: from row 2 it becomes row 3 and the following rows
    // move down. With no current row, -1 + 1 puts it at the top.
    const int r = gridArticulos->currentRow() + 1;
    gridArticulos->insertRow(r);
    // insertRow leaves the cells without items, so blank ones are added.
    gridArticulos->setItem(r, 0, new QTableWidgetItem);
    gridArticulos->setItem(r, 1, new QTableWidgetItem);
    gridArticulos->setCurrentCell(r, 0);
    gridArticulos->setFocus();
}

void frmAnotaciones::borra_linea()
{
    // Must come before the removal, while m_fila still names the row being edited; afterwards the
    // numbers below it have shifted.
    cierra_editor();
    int r = std::max(0, gridArticulos->currentRow());
    // The last remaining row is blanked, not removed, so the grid keeps at least one line.
    if (gridArticulos->rowCount() == 1) {
        gridArticulos->setItem(0, 0, new QTableWidgetItem);
        gridArticulos->setItem(0, 1, new QTableWidgetItem);
    } else {
        gridArticulos->removeRow(r);
    }
    // Stays on the same number, now the following line, or steps back at the end: deleting row 4
    // of five leaves rows 0 to 3, and min(4, 3) gives 3.
    gridArticulos->setCurrentCell(std::min(r, gridArticulos->rowCount() - 1), 0);
    gridArticulos->setFocus();
}

void frmAnotaciones::imprime()
{
    // The printout is taken from the grid, so the text still in the box is stored there first.
    cierra_editor();
    imprime_rejilla(gridArticulos, QStringLiteral("Anotaciones de ") + fichero, false,
                    Label2->text() + QLatin1Char(' ') + etiNombre[0]->text(), Label3->text() + QLatin1Char(' ') + etiNombre[1]->text(),
                    QString(), QString(), true, true, false);
}

void frmAnotaciones::pista_en(const QPointF &global)
{
    // By the pointer's place, so the copies of the event that climb to the parents agree.
    const QPoint en_barra = toolFichero->mapFromGlobal(global.toPoint());
    QString pista;
    if (toolFichero->rect().contains(en_barra))
        if (const int posicion = boton_en_posicion(toolFichero, en_barra.x()); posicion > 0)
            pista = pista_boton(toolFichero->actions().at(posicion - 1)->objectName());
    if (pista.isEmpty())
        limpia_mensaje();
    else
        escribe_mensaje(pista);
}

void frmAnotaciones::situa_editor(const QString &inicial)
{
    const int r = gridArticulos->currentRow(), c = std::max(0, gridArticulos->currentColumn());
    if (r < 0)
        return;
    QTableWidgetItem *celda = gridArticulos->item(r, c);
    if (!celda)
        gridArticulos->setItem(r, c, celda = new QTableWidgetItem);
    // The cell is remembered here because the grid's current cell may change before the box is
    // closed.
    m_fila = r;
    m_columna = c;
    // Set before the text, as QLineEdit cuts a longer text to the limit.
    txtEdit->setMaxLength(c == 0 ? 20 : 50);
    txtEdit->setText(inicial.isEmpty() ? celda->text() : inicial);
    // The cursor goes to the end with nothing selected, so after a first typed character the next
    // ones follow it.
    txtEdit->end(false);
    txtEdit->setGeometry(gridArticulos->visualItemRect(celda));
    txtEdit->show();
    txtEdit->setFocus();
    // That first character arrived through setText, which does not emit textEdited, so the change
    // is marked by hand.
    if (!inicial.isEmpty())
        marca_cambio();
}

void frmAnotaciones::cierra_editor()
{
    // Makes the call free of effect when no box is open, so the other methods can call it without
    // checking.
    if (txtEdit->isHidden())
        return;
    // m_fila is -1 when the text is to be dropped; otherwise the row must still exist.
    if (m_fila >= 0 && m_fila < gridArticulos->rowCount())
        if (QTableWidgetItem *celda = gridArticulos->item(m_fila, m_columna))
            celda->setText(txtEdit->text());
    // Cleared before the focus moves, because the grid's FocusIn brings eventFilter back into this
    // method; that inner call then hides the box without writing again.
    m_fila = -1;
    // The grid takes the focus first: a focused box that hides would hand it on and move the cell.
    if (txtEdit->hasFocus())
        gridArticulos->setFocus();
    txtEdit->hide();
}

bool frmAnotaciones::teclas_editor(QKeyEvent *k)
{
    const int r = gridArticulos->currentRow();
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        cierra_editor();
        // Enter walks along the line: from the date to the description, and from the description
        // to the "+" button, where another Enter adds a line.
        if (gridArticulos->currentColumn() < gridArticulos->columnCount() - 1) {
            gridArticulos->setCurrentCell(r, gridArticulos->currentColumn() + 1);
            gridArticulos->setFocus();
        } else {
            btnArtNuevo->setFocus();
        }
        return true;
    case Qt::Key_Escape:
        // Drops the typed text: with no remembered cell, the cierra_editor that the focus change
        // sets off writes nothing, and the cell keeps its old content.
        m_fila = -1;
        gridArticulos->setFocus();
        txtEdit->hide();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int c = gridArticulos->currentColumn();
        cierra_editor();
        // Held within the grid: Up on row 0 stays on 0, and Down on row 3 of four stays on 3.
        const int destino = std::clamp(r + (k->key() == Qt::Key_Up ? -1 : 1), 0, gridArticulos->rowCount() - 1);
        gridArticulos->setCurrentCell(destino, c);
        gridArticulos->setFocus();
        return true;
    }
    default:
        // Left to the line box, which handles ordinary typing itself.
        return false;
    }
}

bool frmAnotaciones::teclas_rejilla(QKeyEvent *k)
{
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Backspace:
        // These keys open the box with the cell's present text, Space included, although it is
        // also printable.
        situa_editor();
        return true;
    default:
        break;
    }
    const QString t = k->text();
    if (t.isEmpty() || !t.at(0).isPrint())
        return false;
    // A printable character starts the box with itself, replacing what the cell held, as in a
    // spreadsheet.
    situa_editor(t);
    return true;
}

bool frmAnotaciones::eventFilter(QObject *o, QEvent *e)
{
    // Focus coming back to the grid, for instance by a click, ends the editing and stores the
    // text.
    if (o == gridArticulos && e->type() == QEvent::FocusIn)
        cierra_editor();
    if (e->type() == QEvent::MouseMove) {
        pista_en(static_cast<QMouseEvent *>(e)->globalPosition());
        return QDialog::eventFilter(o, e);
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto *k = static_cast<QKeyEvent *>(e);
    // The keypad flag is masked out, so keypad keys count as unmodified in the comparisons below.
    const auto m = k->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    // Exactly Ctrl: with Shift or Alt added these do not match. They are handled before the box
    // sees them, so Ctrl+C cancels the edits there and does not copy.
    if (m == Qt::ControlModifier) {
        switch (k->key()) {
        case Qt::Key_G: guardar(); return true;
        case Qt::Key_C: cancelar(); return true;
        case Qt::Key_N: nueva_linea(); return true;
        case Qt::Key_E: borra_linea(); return true;
        case Qt::Key_S: salir(); return true;
        default: break;
        }
    }
    // Only the keypad's plus adds a line, even while the box is open; the plus of the main
    // keyboard goes on as a character to type.
    if (k->key() == Qt::Key_F5 || (k->key() == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier))) {
        nueva_linea();
        return true;
    }
    if (k->key() == Qt::Key_F11) {
        borra_linea();
        return true;
    }
    if (m != Qt::NoModifier && m != Qt::ShiftModifier)
        return QDialog::eventFilter(o, e);
    if (o == txtEdit)
        return teclas_editor(k);
    if (o == gridArticulos || o == gridArticulos->viewport())
        return teclas_rejilla(k);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (enter && o == btnArtNuevo) {
        nueva_linea();   // Enter after the last cell of a line goes on to a new line
        return true;
    }
    // The remaining widgets share this handling. As the key is consumed, Escape on them does not
    // reach QDialog, which would call reject().
    if (enter || k->key() == Qt::Key_Escape) {
        tecla_tabulador(enter ? TeclaEnter : TeclaEsc);
        return true;
    }
    return QDialog::eventFilter(o, e);
}

} // namespace maestros
