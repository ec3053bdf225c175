// The floating editor of the article grids (composition and stock): a borderless box over the
// current cell with the column's input limit and number filter; Enter, Up and Down commit and
// move, Esc drops the edit.
#pragma once

#include <QHash>
#include <QPointer>
#include <QStyledItemDelegate>

class QAbstractItemView;

namespace articulos {

class DelegadoCeldasArticulos : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DelegadoCeldasArticulos(QAbstractItemView *vista);

    // Input limit of an editable column; numero: only the keys of a decimal number.
    void columna(int columna, int limite, bool numero);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;
    // The box is open over a cell.
    bool editando() const { return !m_editor.isNull(); }

signals:
    // Enter committed the cell (the view has not moved yet).
    void intro(const QModelIndex &celda);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    struct Columna {
        int limite = 0;
        bool numero = false;
    };
    QAbstractItemView *m_vista;
    QHash<int, Columna> m_columnas;
    mutable QPointer<QWidget> m_editor;
};

} // namespace articulos
