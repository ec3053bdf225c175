// The floating cell editor of the article grids, and the state of their windows' edits.
#include "articles/frmCeldasArticulos.h"

#include "services/ayudas_ventana.h"
#include "services/mensajes.h"

#include <QAbstractItemView>
#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

using namespace servicios;

namespace articulos {

DelegadoCeldasArticulos::DelegadoCeldasArticulos(QAbstractItemView *vista) : QStyledItemDelegate(vista), m_vista(vista) {}

void DelegadoCeldasArticulos::columna(int columna, int limite, bool numero)
{
    m_columnas.insert(columna, {limite, numero});
}

QWidget *DelegadoCeldasArticulos::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    auto *caja = new QLineEdit(parent);
    caja->setFrame(false);
    const Columna c = m_columnas.value(index.column());
    if (c.limite > 0)
        caja->setMaxLength(c.limite);
    if (c.numero)
        solo_decimales(caja, true);
    m_editor = caja;
    return caja;
}

void DelegadoCeldasArticulos::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *caja = static_cast<QLineEdit *>(editor);
    // A key typed on the cell has already put its character into the box: keep it.
    if (caja->property("abierta").toBool())
        return;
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
    if (m_editor == editor)
        m_editor = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

bool DelegadoCeldasArticulos::eventFilter(QObject *o, QEvent *e)
{
    auto *caja = qobject_cast<QLineEdit *>(o);
    if (caja && e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        const QModelIndex actual = m_vista->currentIndex();
        const int tecla = k->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Up || tecla == Qt::Key_Down) {
            emit commitData(caja);
            emit closeEditor(caja, QAbstractItemDelegate::NoHint);
            m_vista->setFocus();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                emit intro(actual);
            } else {
                const int fila = actual.row() + (tecla == Qt::Key_Up ? -1 : 1);
                if (fila >= 0 && fila < m_vista->model()->rowCount())
                    m_vista->setCurrentIndex(actual.siblingAtRow(fila));
            }
            return true;
        }
        if (tecla == Qt::Key_Escape) {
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

void CambiosRejilla::pon_botones(QAction *guardar, QAction *cancelar)
{
    m_guardar = guardar;
    m_cancelar = cancelar;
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
    m_cerrando = true;
    const QPointer<QWidget> ventana(m_ventana);
    m_ventana->close();
    if (ventana)   // a window kept for another showing
        m_cerrando = false;
}

bool CambiosRejilla::deja_cerrar() { return m_cerrando || !pregunta_guardar(); }

} // namespace articulos
