// The in-cell editor: keys and clicks of the grid open the box, Enter, a click or a cell change
// write it back, Esc drops it.
#include "utilities/ventanas/rejilla_editable.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

namespace utilidades {

// Lays a single line edit over the grid's current cell and moves text between the two. Events
// reach eventFilter from the grid, its viewport and the box: a key or double click leads to abre,
// which remembers the cell, and confirma later writes to that remembered cell even if the current
// one has changed. Closing goes through oculta, which raises m_ocupado so that the focus change it
// causes does not commit again. The grid's own edit triggers are turned off, leaving this box as
// its only cell editor opened by the user.
EditorCeldas::EditorCeldas(QTableWidget *rejilla) : QObject(rejilla), m_rejilla(rejilla), m_vista(rejilla->viewport())
{
    m_caja = new QLineEdit(rejilla->viewport());
    m_caja->setObjectName(QStringLiteral("txtEdit"));
    m_caja->setFrame(false);
    m_caja->setStyleSheet(QStringLiteral("QLineEdit { background: white; }"));
    m_caja->hide();
    m_rejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_rejilla->installEventFilter(this);
    m_rejilla->viewport()->installEventFilter(this);
    m_caja->installEventFilter(this);
    // Any change of the current cell, the host's own walks included, commits first.
    connect(m_rejilla, &QTableWidget::currentCellChanged, this, [this] {
        if (abierto())
            confirma(false);
    });
}

void EditorCeldas::columna_editable(int columna, int limite) { m_limites.insert(columna, limite); }

void EditorCeldas::estilo_destacado()
{
    m_destacado = true;
    m_caja->setStyleSheet(
        QStringLiteral("QLineEdit { background: rgb(255,255,192); border: 2px solid rgb(255,128,0); }"));
}

bool EditorCeldas::abierto() const { return m_caja->isVisible(); }

void EditorCeldas::abre(int tecla)
{
    const int fila = m_rejilla->currentRow();
    const int columna = m_rejilla->currentColumn();
    if (fila < 0 || columna < 0 || !m_limites.contains(columna))
        return;
    m_fila = fila;
    m_columna = columna;
    const int limite = m_limites.value(columna);
    // One box serves all the columns, so a column without a limit must put back QLineEdit's
    // default of 32767 after a limited one.
    m_caja->setMaxLength(limite > 0 ? limite : 32767);
    QTableWidgetItem *item = m_rejilla->item(fila, columna);
    if (tecla >= 0 && tecla <= 32) {
        m_caja->setText(item ? item->text() : QString());
        m_caja->setCursorPosition(m_caja->text().size());
    } else {
        // The typed character has already been taken from the grid's key event, so it is put in
        // here or it would be lost.
        m_caja->setText(QString(QChar(char16_t(tecla))));
        m_caja->setCursorPosition(1);
    }
    // The cell may lie outside the rows in view (a window opened on its last slot).
    const QModelIndex celda = m_rejilla->model()->index(fila, columna);
    m_rejilla->scrollTo(celda);
    QRect r = m_rejilla->visualRect(celda);
    if (m_destacado)
        r.setHeight(18);
    m_caja->setGeometry(r);
    m_caja->show();
    m_caja->setFocus();
}

void EditorCeldas::confirma(bool mover)
{
    // oculta gives the grid the focus while the box is still visible; without m_ocupado that
    // focus-in would come back here and write the cell twice.
    if (!abierto() || m_ocupado)
        return;
    // Copied because a slot of celda_escrita may open the box on another cell and change the
    // fields.
    const int fila = m_fila;
    const int columna = m_columna;
    // Hidden before writing, so that a change of current cell from here on finds no open box; the
    // hidden box still holds its text.
    oculta();
    // Rows or columns may have been removed while the box was open; the text is then dropped.
    if (fila >= 0 && fila < m_rejilla->rowCount() && columna >= 0 && columna < m_rejilla->columnCount()) {
        QTableWidgetItem *item = m_rejilla->item(fila, columna);
        if (!item) {
            item = new QTableWidgetItem;
            m_rejilla->setItem(fila, columna, item);
        }
        item->setText(m_caja->text());
        emit celda_escrita(fila, columna);
    }
    if (mover && PulsadoIntro && m_mover && columna < m_rejilla->columnCount() - 1)
        m_rejilla->setCurrentCell(fila, columna + 1);
    // Cleared even when no move was made, so an old Enter cannot move the cell at a later commit.
    if (mover)
        PulsadoIntro = false;
}

void EditorCeldas::descarta()
{
    oculta();
}

void EditorCeldas::oculta()
{
    // Hiding the focused box would pass the focus on as Tab does, moving the grid's current cell.
    m_ocupado = true;
    if (m_caja->hasFocus())
        m_rejilla->setFocus();
    m_caja->hide();
    m_ocupado = false;
}

bool EditorCeldas::eventFilter(QObject *o, QEvent *e)
{
    if (o != m_caja && o != m_rejilla && o != m_vista)
        return false;
    if (o == m_caja && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            PulsadoIntro = true;
            confirma(true);
            m_rejilla->setFocus();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            descarta();
            m_rejilla->setFocus();
            return true;
        }
        // Other keys go on to the box itself, which edits its text as usual.
        return false;
    }
    if (o == m_rejilla && e->type() == QEvent::FocusIn) {
        confirma(true);
        return false;
    }
    if (o == m_rejilla && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (!m_limites.contains(m_rejilla->currentColumn()))
            return false;
        // Shift is not in the list, so capitals still open the box while shortcuts pass through.
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: abre(13); return true;
        case Qt::Key_Escape: abre(27); return true;
        case Qt::Key_Backspace: abre(8); return true;
        case Qt::Key_Space: abre(32); return true;
        default: break;
        }
        const QString t = k->text();
        // 127 is the Delete character; it and the control codes must not become cell text.
        if (!t.isEmpty() && t.at(0).unicode() > 32 && t.at(0).unicode() != 127) {
            abre(t.at(0).unicode());
            return true;
        }
        return false;
    }
    if (o == m_vista && e->type() == QEvent::MouseButtonDblClick) {
        // Commits first because abre reloads the text from the cell: a double click that stays on
        // the same cell changes no current cell, and the typed text would be lost.
        if (abierto())
            confirma(false);
        const QPoint p = static_cast<QMouseEvent *>(e)->position().toPoint();
        const QModelIndex i = m_rejilla->indexAt(p);
        if (i.isValid())
            m_rejilla->setCurrentCell(i.row(), i.column());
        abre(32);
        return true;
    }
    return false;
}

} // namespace utilidades
