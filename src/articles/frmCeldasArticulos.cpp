// The floating cell editor of the article grids, and the state of their windows' edits.
#include "articles/frmCeldasArticulos.h"

#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/iconos.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/mensajes.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QToolBar>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>
#include <cmath>

using namespace servicios;

namespace articulos {

// Supplies the line edit that opens over a grid cell and the unsaved-changes state of the windows
// that use it. The window first registers the limits of its columns; the delegate then applies
// them to each box it opens and handles Enter, the vertical arrows and Esc itself, leaving the
// step after Enter to whoever listens to intro. CambiosRejilla ties a modified flag to the save
// and cancel buttons and asks before closing. Its barra creates those buttons, so it must be
// called before marca_modificado or marca_sin_cambios.
int decimales_cantidad_caja() { return std::max(3, decimales_tipo(FormatoCantidades)); }

// An empty text is accepted. A refused figure is explained to the user here, so callers have only
// to drop the edit.
bool figura_legible(const QString &texto, int decimales)
{
    if (texto.isEmpty() || importe_de(texto, decimales))
        return true;
    // This second reading only picks the message: without its points, a number beyond the limit
    // gets the limit text, and anything else gets the one about separators.
    const auto n = numero_de(QString(texto).remove(QLatin1Char('.')));
    mensaje(n && std::fabs(*n) > limite_importe(decimales) ? texto_limite_importe(decimales) : TextoSeparadorRechazado,
            Icono::Informacion, Botones::Aceptar);
    return false;
}

DelegadoCeldasArticulos::DelegadoCeldasArticulos(QAbstractItemView *vista) : QStyledItemDelegate(vista), m_vista(vista) {}

// Without a decimals function the column takes free text. A limit of 0 sets no maximum length, and
// registering a column again replaces its entry.
void DelegadoCeldasArticulos::columna(int columna, int limite) { m_columnas.insert(columna, {limite, {}}); }

void DelegadoCeldasArticulos::columna(int columna, int limite, std::function<int()> decimales)
{
    m_columnas.insert(columna, {limite, std::move(decimales)});
}

QWidget *DelegadoCeldasArticulos::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    auto *caja = new QLineEdit(parent);
    caja->setFrame(false);
    const Columna c = m_columnas.value(index.column());
    if (c.limite > 0)
        caja->setMaxLength(c.limite);
    if (c.decimales)
        solo_importes(caja, c.decimales);
    // Remembered as the open box until destroyEditor forgets it.
    m_editor = caja;
    return caja;
}

void DelegadoCeldasArticulos::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *caja = static_cast<QLineEdit *>(editor);
    // A key typed on the cell has already put its character into the box: keep it.
    if (caja->property("abierta").toBool())
        return;
    // Marks the box as filled. The view may call this again when the model reports new data, and
    // that must not overwrite what is being typed.
    caja->setProperty("abierta", true);
    if (caja->text().isEmpty())
        caja->setText(index.data(Qt::EditRole).toString());
}

void DelegadoCeldasArticulos::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}

void DelegadoCeldasArticulos::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    // Compares first, so destroying an older box does not forget a newer one that is already open.
    if (m_editor == editor)
        m_editor = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

bool DelegadoCeldasArticulos::eventFilter(QObject *o, QEvent *e)
{
    auto *caja = qobject_cast<QLineEdit *>(o);
    if (caja && e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        // Taken before the commit, so intro and the arrow move start from the cell that was edited
        // even if the commit shifts the current one.
        const QModelIndex actual = m_vista->currentIndex();
        const int tecla = k->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Up || tecla == Qt::Key_Down) {
            // The text has to be committed before the box closes; closing alone would discard it.
            emit commitData(caja);
            emit closeEditor(caja, QAbstractItemDelegate::NoHint);
            m_vista->setFocus();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                emit intro(actual);
            } else {
                const int fila = actual.row() + (tecla == Qt::Key_Up ? -1 : 1);
                // At the first or last row the cursor stays where it is, though the text has been
                // committed.
                if (fila >= 0 && fila < m_vista->model()->rowCount())
                    m_vista->setCurrentIndex(actual.siblingAtRow(fila));
            }
            return true;
        }
        if (tecla == Qt::Key_Escape) {
            // There is no commitData here, so the model keeps the value it had.
            emit closeEditor(caja, QAbstractItemDelegate::RevertModelCache);
            m_vista->setFocus();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(o, e);
}

CambiosRejilla::CambiosRejilla(QWidget *ventana, QString pregunta, std::function<bool()> guarda)
    : m_ventana(ventana), m_pregunta(std::move(pregunta)), m_guarda(std::move(guarda))
{
}

CambiosRejilla::Barra CambiosRejilla::barra(std::function<void()> cancela, bool rotulos)
{
    auto *t = new QToolBar(m_ventana);
    if (rotulos)
        t->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const auto boton = [&](const char *icono, const char *rotulo, const char *consejo) {
        QAction *a = t->addAction(icono_comando(QString::fromUtf8(icono)), rotulos ? QString::fromUtf8(rotulo) : QString());
        a->setToolTip(QString::fromUtf8(consejo));
        return a;
    };
    t->addSeparator();
    m_guardar = boton("document-save", "Guardar", "Guardar (Ctrl+G)");
    QObject::connect(m_guardar, &QAction::triggered, m_ventana, [this] { m_guarda(); });
    m_cancelar = boton("dialog-cancel", "Cancelar", "Cancelar (Ctrl+C)");
    QObject::connect(m_cancelar, &QAction::triggered, m_ventana, std::move(cancela));
    t->addSeparator();
    QAction *ayuda = boton("help-contents", "", "Ayuda (F1)");
    QObject::connect(ayuda, &QAction::triggered, m_ventana, [v = m_ventana] {
        // The button acts as if F1 had been pressed in the window, so key and button share one
        // path. sendEvent returns after delivery, which lets the event live on the stack.
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(v, &f1);
    });
    QAction *fuera = boton("application-exit", "Salir", "Salir (Ctrl+S)");
    QObject::connect(fuera, &QAction::triggered, m_ventana, [this] { salir(); });
    t->addSeparator();
    pistas_en_botones(t);
    return {t, m_guardar, m_cancelar, ayuda, fuera};
}

void CambiosRejilla::marca_modificado()
{
    m_modificado = true;
    m_guardar->setEnabled(true);
    m_cancelar->setEnabled(true);
}

void CambiosRejilla::marca_sin_cambios()
{
    m_modificado = false;
    m_guardar->setEnabled(false);
    m_cancelar->setEnabled(false);
}

// Returns true when the window must stay open, the reverse of what m_guarda returns: a save that
// fails gives true here.
bool CambiosRejilla::pregunta_guardar()
{
    if (!m_modificado)
        return false;
    const int r = mensaje(m_pregunta, Icono::Pregunta, Botones::SiNoCancelar, m_ventana->windowTitle());
    if (r == Si)
        return !m_guarda();   // a refused save keeps the window and the edits
    if (r == No)
        return false;
    marca_sin_cambios();
    return true;
}

void CambiosRejilla::salir()
{
    if (pregunta_guardar())
        return;
    // Tells deja_cerrar that the question has already been answered, so the closeEvent set off by
    // close does not ask again.
    m_cerrando = true;
    // Closing may delete the window, and this object with it when it is a member, as in
    // frmArticulosMantenimiento. The guarded pointer turns null then, and m_cerrando must not be
    // touched.
    const QPointer<QWidget> ventana(m_ventana);
    m_ventana->close();
    if (ventana)   // a window kept for another showing
        m_cerrando = false;
}

// A close that does not come from salir, such as the title bar's button, finds m_cerrando false
// and asks the question here.
bool CambiosRejilla::deja_cerrar() { return m_cerrando || !pregunta_guardar(); }

} // namespace articulos
