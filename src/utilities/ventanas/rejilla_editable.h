// Typing straight into the cells of a grid: one hidden box laid over the current cell while the
// user types, its text written back into the cell when the editing ends. Any grid can use it.
#pragma once

#include <QHash>
#include <QObject>

class QLineEdit;
class QTableWidget;

namespace utilidades {

class EditorCeldas : public QObject {
    Q_OBJECT
public:
    // Rows and columns of the table are the grid's cells; its header stands for the fixed row.
    explicit EditorCeldas(QTableWidget *rejilla);

    // Makes a column editable; limite is the box's maximum length on it (0: none).
    void columna_editable(int columna, int limite);
    // Enter in the box moves one column right (not on the last column).
    void mueve_con_intro(bool mover) { m_mover = mover; }
    // The look of the recipients' grid: a light yellow box with an orange frame, 18 pixels high.
    void estilo_destacado();

    // Opens the box on the current cell: a control code (0 to 32: space, Enter, Esc, Backspace)
    // keeps the cell's text with the caret at its end; any other character replaces it.
    void abre(int tecla);
    // Writes the box's text into the cell it covers and hides it; mover: then one column right
    // when Enter was pressed (PulsadoIntro).
    void confirma(bool mover);
    // Hides the box; the cell keeps its text.
    void descarta();

    bool abierto() const;
    QLineEdit *caja() const { return m_caja; }
    QTableWidget *rejilla() const { return m_rejilla; }
    bool PulsadoIntro = false;

signals:
    // A cell took the box's text.
    void celda_escrita(int fila, int columna);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void oculta();
    QTableWidget *m_rejilla;
    QWidget *m_vista;      // the grid's viewport, kept: the filter may run while the grid is destroyed
    QLineEdit *m_caja;
    QHash<int, int> m_limites;   // editable columns and their limits
    int m_fila = -1;
    int m_columna = -1;
    bool m_mover = true;
    bool m_destacado = false;
    bool m_ocupado = false;   // hiding the box: the grid's focus-in commits nothing
};

} // namespace utilidades
