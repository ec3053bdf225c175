// The notes window: the dated notes of one master record, edited in a two-column grid and saved
// by replacing the record's notes with the grid's lines.
#pragma once

#include <QDialog>
#include <QPointF>

class QLabel;
class QLineEdit;
class QTableWidget;
class QToolBar;
class QToolButton;
class QKeyEvent;

namespace maestros {

class frmAnotaciones : public QDialog {
    Q_OBJECT
public:
    explicit frmAnotaciones(QWidget *parent = nullptr);

    QString fichero;   // the owner's table
    QString codigo;    // the owner's code as its window shows it

    void guardar();
    void cancelar();
    void salir();
    void nueva_linea();
    void borra_linea();
    void imprime();
    bool pregunta_guardar();   // true: stay open

    QToolBar *toolFichero;
    QLabel *Label2, *Label3;
    QLabel *etiNombre[2];
    QTableWidget *gridArticulos;
    QToolButton *btnArtNuevo;
    QToolButton *btnArtEliminar;
    QLineEdit *txtEdit;   // the floating edit box over the current cell
    bool Modificando = false;
    bool CargaCorrecta = false;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void muestra_anotaciones();
    // Opens the edit box over the current cell: started with `inicial`, or with the cell's text when empty.
    void situa_editor(const QString &inicial = QString());
    void cierra_editor();   // the box's text goes into its cell and the box is hidden
    bool teclas_editor(QKeyEvent *k);
    bool teclas_rejilla(QKeyEvent *k);
    void marca_cambio();
    void pista_en(const QPointF &global);   // status-bar hint for the pointer at a screen point
    bool m_cargado = false;
    bool m_cerrar = false;
    int m_fila = -1, m_columna = -1;   // the cell the box edits
};

} // namespace maestros
