// The floating editor of the article grids (composition and stock): a borderless box over the
// current cell with the column's input limit and number filter; Enter, Up and Down commit and
// move, Esc drops the edit. And the edits' state those two windows share.
#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStyledItemDelegate>

#include <functional>

class QAbstractItemView;
class QAction;
class QToolBar;

namespace articulos {

// The decimals a quantity's box reads with: as a box of three or four decimals, whose point is the
// keypad's decimal comma, with the company's quantity decimals when they are more.
int decimales_cantidad_caja();
// A figure committed from a figures' box: empty (nothing, as 0) or read whole by the amount boxes'
// rule with decimales decimals; else refused in the boxes' words, and false.
bool figura_legible(const QString &texto, int decimales);

class DelegadoCeldasArticulos : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DelegadoCeldasArticulos(QAbstractItemView *vista);

    // Input limit of an editable column of text.
    void columna(int columna, int limite);
    // An editable column of figures (amounts, quantities) of decimales() decimals: its box reads
    // what is typed or pasted as every amount box does (solo_importes), refusing in words what it
    // cannot take and going back to what it held.
    void columna(int columna, int limite, std::function<int()> decimales);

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
        std::function<int()> decimales;   // null: a text
    };
    QAbstractItemView *m_vista;
    QHash<int, Columna> m_columnas;
    mutable QPointer<QWidget> m_editor;
};

// The edits of an article grid window: the modified flag with the Save and Cancel buttons that
// follow it, the question asked before the edits are left, and the window's exit through it.
class CambiosRejilla {
public:
    // pregunta: the window's question; guarda: its save, false when refused (the edits stay).
    CambiosRejilla(QWidget *ventana, QString pregunta, std::function<bool()> guarda);
    // The window's toolbar: save, cancel (cancela), help (F1 to the window) and exit, their keys in
    // the tooltips; rotulos: captions beside the pictures.
    struct Barra {
        QToolBar *barra;
        QAction *guardar, *cancelar, *ayuda, *salir;
    };
    Barra barra(std::function<void()> cancela, bool rotulos);
    bool modificado() const { return m_modificado; }
    void marca_modificado();
    void marca_sin_cambios();
    // While modified, asks to save; true means stay: Cancel (the flag dropped) or a refused save.
    bool pregunta_guardar();
    // The exit command: the window closes unless the question says stay.
    void salir();
    // The close box: false when the close must be ignored.
    bool deja_cerrar();

private:
    QWidget *m_ventana;
    QString m_pregunta;
    std::function<bool()> m_guarda;
    QAction *m_guardar = nullptr, *m_cancelar = nullptr;
    bool m_modificado = false;
    bool m_cerrando = false;
};

} // namespace articulos
