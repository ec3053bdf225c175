// The composition editor of a compound article: its component lines typed or looked up in a grid,
// their amounts and total, the whole composition saved in one transaction, and the total handed to
// the window that opened it as one of the article's sale prices.
#pragma once

#include "articles/frmCeldasArticulos.h"

#include <QDialog>

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;
class QToolBar;

namespace articulos {

class frmArticulosCompuestos : public QDialog {
    Q_OBJECT
public:
    explicit frmArticulosCompuestos(QWidget *parent = nullptr);
    ~frmArticulosCompuestos() override;

    // Set by the opener before each showing.
    QString ArticuloPadre;
    QString DescripcionPadre;
    // "&Ajustar Precio": the tariff chosen (1 to 9) and the total as shown, given only to the
    // opener that set it; an empty total when none was worked out yet.
    std::function<void(int tarifa, const QString &total)> AjustaPrecio;

    QToolBar *toolFichero;
    QAction *botonGuardar, *botonCancelar;
    QLabel *etiNombre[2];
    QTableWidget *gridArticulos;
    QPushButton *btnArtNuevo, *btnArtEliminar, *btnAjustar;
    QComboBox *comPVP;
    QLabel *etiTotal;        // etiNombre(7)
    QLabel *etiEuro;         // etiEuro(7)

    bool modificado() const { return m_cambios.modificado(); }
    // The floating editor is open.
    bool editando() const;

    void muestra_composicion();
    // Saves when modified; false (the lines and the flag kept) when the save failed.
    bool guardar();
    void cancelar();
    void salir() { m_cambios.salir(); }
    void nueva_linea();
    void borra_linea();
    // Fills the current line from the article; false (a beep) when it does not exist.
    bool pon_articulo(const QString &referencia);
    void calcula_totales();
    void ajusta_precio();
    void busca_articulo();
    void pide_cantidad();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool tecla(QKeyEvent *k);
    QString celda(int fila, int columna) const;
    void pon_celda(int fila, int columna, const QString &texto);
    DelegadoCeldasArticulos *m_delegado;
    QTimer *timerBuscar;
    bool m_mostrando = false;
    CambiosRejilla m_cambios;
};

} // namespace articulos
