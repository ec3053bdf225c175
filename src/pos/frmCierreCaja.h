// The cash-closing window "Cierre de Caja": one register's closing list and its totals panel, built
// on request (F5), printed as the closing reports, or printed as a list (F8, F9).
#pragma once

#include "pos/cierre.h"
#include "services/ventanas/ventanas.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace tpv {

class frmCierreCaja : public servicios::Ventana {
    Q_OBJECT
public:
    explicit frmCierreCaja(QWidget *parent = nullptr);

    void inicializa_cierre();
    void muestra_cierre();
    // Invoices the closing and tells of each invoice written (the window closes after it).
    void factura_cierre();
    // Prints every listed ticket in the list's order, one strip, the paper cut after the last.
    void volcado_tickets();
    const tpv::Cierre &cierre() const { return m_cierre; }

    QTreeWidget *lvListados;
    QCheckBox *chkDual;
    QProgressBar *pbListados;
    QComboBox *comImpresora;        // the system's printers, never shown
    QPushButton *btnPropiedades;    // the printer set-up of the closing's prints
    std::array<QLabel *, 16> etiCampo{}, etiNombre{};
    std::array<QPushButton *, 11> btnCierre{};
    QString AvisoCierre;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void pinta_panel();
    void pulsa(int i);
    void ordena(int columna);
    tpv::Cierre m_cierre;
    bool m_cargado = false;
    bool m_activado = false;
    int m_orden = -1;
    Qt::SortOrder m_sentido = Qt::AscendingOrder;
};

} // namespace tpv
