// The line grid of the document windows: a table model over the document's lines (the cells are
// the lines' own values, formatted as the columns say) and its view, with one floating editor laid
// over the current cell while a value is typed. What a committed value does to the line (pricing,
// quantity checks, totals) is the window's: the grid hands it over through its hooks.
#pragma once

#include "documents/doc_descripcion.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QHeaderView>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QLineEdit>
#include <QTableView>

#include <functional>
#include <optional>

namespace ventanas_documento {

// The painter of a grid's cells from their text, alignment and font (the line grids and the
// ticket's VAT bases), each text laid out once.
class PintorCeldas : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &opcion, const QModelIndex &indice) const override;

private:
    struct Preparado {
        QFont fuente;
        int ancho = 0;
        Qt::TextElideMode modo = Qt::ElideRight;
        QStaticText texto;
    };
    const QStaticText &texto_de(const QString &texto, const QFont &fuente, int ancho, Qt::TextElideMode modo) const;
    mutable QHash<QString, Preparado> m_textos;
};

// A grid's heading whose size is measured from its captions once: the base measures them again
// whenever a row changes, since a row's change reaches the heading as a change of the model.
class CabeceraRejilla : public QHeaderView {
public:
    explicit CabeceraRejilla(QWidget *padre);
    void setModel(QAbstractItemModel *modelo) override;
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent *e) override;

private:
    mutable QSize m_tamano;
};

class ModeloLineas : public QAbstractTableModel {
    Q_OBJECT
public:
    ModeloLineas(documentos::Documento &documento, std::vector<documentos::ColumnaLinea> columnas, QObject *parent = nullptr);
    // A grid of one kind of the document's lines (tipo empty: the main kind).
    ModeloLineas(documentos::Documento &documento, std::vector<documentos::ColumnaLinea> columnas, const QString &tipo, QObject *parent = nullptr);
    const QString &tipo() const { return m_tipo; }
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const documentos::ColumnaLinea &columna(int c) const { return m_columnas.at(size_t(c)); }
    int columna_de(documentos::CampoLinea campo) const;   // -1 when the grid has none
    // The cell's text as shown.
    QString texto(int fila, int columna) const;
    // The line with the column's value taken from typed text (amounts read exactly, other numbers with a_simple).
    static void pon_texto(documentos::LineaDocumento &l, documentos::CampoLinea campo, const QString &texto);
    // A typed time as 24-hour hours and minutes ("9" 09:00, "930" and "9.30" 09:30); invalid when
    // it does not read as a time of day.
    static QTime lee_hora(const QString &texto);
    // The lines changed: the whole grid shown again.
    void refresca();
    // One line changed in place: its cells alone shown again (the whole grid when the count of
    // lines is no longer the one shown).
    void refresca_fila(int fila);
    // A line inserted by cambio at fila: the rows from there on move down.
    void inserta_fila(int fila, const std::function<void()> &cambio);
    // Optional: a cell's own text shown instead of its formatted value (a value kept as typed).
    std::function<std::optional<QString>(int fila, int columna)> texto_propio;

private:
    const documentos::LineaDocumento &linea(int fila) const;
    int cuenta() const;
    documentos::Documento &m_doc;
    std::vector<documentos::ColumnaLinea> m_columnas;
    QString m_tipo;
    int m_mostradas = -1;   // the rows the views were last told of
};

class RejillaLineas : public QTableView {
    Q_OBJECT
public:
    RejillaLineas(ModeloLineas *modelo, QWidget *parent = nullptr);
    ModeloLineas *modelo() const { return m_modelo; }

    QLineEdit *txtEdit = nullptr;
    bool EntradaConfirmada = false;

    // A column's width from its twips.
    void pon_ancho(int columna, int twips);
    int fila() const;
    int columna() const;
    void situa(int fila, int columna);
    // Opens the editor over the current cell: a printable key replaces the text, any other key
    // (0 included) keeps the cell's text with the caret at its end.
    void situa_editor(int tecla);
    bool editando() const;
    // Hides the editor; the text it held, or nothing.
    QString cierra_editor();
    // An open editor's text into its cell, unconfirmed, as leaving the cell does (before a run reads the lines).
    void acepta_editor() { confirma(false); }

    // Called from al_confirmar: the cursor stays where the hook left it instead of moving on.
    void no_avanza() { SinAvance = true; }

    // Enter and Esc for the grid or its editor, when the window's keyboard sees them first.
    void tecla(QWidget *w, QKeyEvent *e);
    // The same for any key the window's keyboard sees on w: true when it was Enter or Esc on the
    // grid or its editor, and handled.
    bool toma_enter_esc(QWidget *w, QKeyEvent *e);

    // After lines were inserted, the rows from the first new one down are painted again, not all.
    void doItemsLayout() override;

    // Set by the window; what al_confirmar and al_f4 throw is shown through error_general.
    std::function<void(int fila, int columna, const QString &texto, bool confirmada)> al_confirmar;
    std::function<bool(int fila, int columna)> al_f4;          // true: handled
    std::function<void()> al_f12;
    std::function<void()> al_cambiar;                           // the editor's text changed
    // Optional: Enter on the last column with the editor closed; the columns F12 acts in (set,
    // F12 in the editor keeps its text in the cell and does nothing in the other columns).
    std::function<void()> al_final;
    std::function<bool(int columna)> admite_f12;
    std::function<bool(int fila)> fila_editable;                // unset: every row is
    // Optional: whether a column may be typed into now (the ticket's price and description
    // columns follow the article); unset: every column with an editor length.
    std::function<bool(int columna)> puede_editar;
    // Set by al_confirmar to keep the cursor where it put it after Enter (no move to the next cell).
    bool SinAvance = false;

protected:
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void keyPressEvent(QKeyEvent *e) override;
    // The focus going to the floating editor and back repaints the current cell alone.
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    bool m_foco_en_editor = false;
    bool m_cerrando = false;   // cierra_editor is moving the focus off the editor
    void repinta_foco();
    bool editable(int columna, bool doble_clic) const;
    bool numerica(int columna) const;
    // The decimals of an amount column's currency (cost, price, amount); -1 for any other column.
    int decimales_importe(int columna) const;
    // The decimals a number column's editor reads its figure with (amounts, quantities and
    // percentages through the one reader of amount boxes); -1 for any other column.
    int decimales_cifra(int columna) const;
    void confirma(bool enter);
    void avanza();
    void coloca_editor();
    ModeloLineas *m_modelo;
    std::optional<int> m_insertadas;   // the first row inserted since the last layout
    QString m_texto_celda;   // the cell's text when the editor opened
    struct Pendiente {
        int fila, columna;
        QString texto;
    };
    std::optional<Pendiente> m_pendiente;   // a text left with the cell unconfirmed
};

} // namespace ventanas_documento
