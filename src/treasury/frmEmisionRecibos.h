// The bank remittance window: the customers' receipts of a due-date range and state, marked and
// written to the bank as a SEPA 19.14 direct-debit file, then marked as paid or remitted.
#pragma once

#include "services/ventanas/ventanas.h"
#include "treasury/remesas.h"

#include <QElapsedTimer>
#include <QStringList>

#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QListView;
class QProgressBar;
class QPushButton;

namespace tesoreria {

class ModeloRecibos;

class frmEmisionRecibos : public servicios::Ventana {
    Q_OBJECT
public:
    explicit frmEmisionRecibos(QWidget *parent = nullptr);

    // Lists the receipts of the range and state, marking those with bank data (solo_cuenta: those
    // with an account number, as after a state choice).
    void cmdMostrar_Click(bool solo_cuenta = false);
    // Writes the file of the marked receipts and marks them.
    void genera_remesa();
    // Puts in place, saying each one, the files of earlier remittances of any workstation that did
    // not reach their names: at their recorded path when this workstation reaches its folder, else,
    // when the user agrees, in this workstation's bank folder. Run when the window opens and
    // before every remittance.
    void completa_pendientes();

    QComboBox *cmbFormato, *comEstado;
    QLineEdit *txtFechaInicio, *txtFechaFin, *txtFechaVencimiento;
    QPushButton *cmdMostrar, *cmdProcesar, *btnSalir, *cmdExaminar, *cmdCalculoIban;
    QProgressBar *pbListados;
    // Row 0 the heading, row r the receipt RecibosMostrados[r - 1]; a receipt is marked when its
    // row is selected.
    QListView *lstResultados;
    QLineEdit *bdCampo, *txtNumeroMarcados, *txtImporteMarcados;
    QCheckBox *chkIdentificadorAcreedor, *chk_RellenarBic;
    QLineEdit *txtIdentificadorAcreedor, *txtCodigoComercialAcreedor, *txtNombreAcreedor;
    QLineEdit *txtEntidad, *txtSucursal, *txtDC, *txtCuenta, *txtIban;

protected:
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    // The constructor's steps, in this order.
    void crea_controles();
    void coloca_controles();
    void carga_acreedor();
    void conecta_acreedor();
    void conecta_lista();
    QHBoxLayout *botonera();
    QWidget *pestana_recibos();
    QWidget *pestana_configuracion();
    void recalcula_identificador();
    // The boxes of the creditor's account and their keys in the company's section.
    std::vector<std::pair<QLineEdit *, QString>> cuenta_acreedor() const;
    // The bar at the share done of a run: paso of pasos.
    void avanza(qint64 paso, qint64 pasos);
    void totales();
    // The marked rows (from 1), in list order, and their receipts.
    std::vector<int> filas_marcadas() const;
    std::vector<Recibo> marcados() const;

    bool FormularioCargado = false;
    bool m_mostrada = false;
    bool m_marcando = false;
    QElapsedTimer m_pintado;   // since the bar was last painted   // the marks being set in one step: one recount after
    std::vector<Recibo> RecibosMostrados;
    ModeloRecibos *m_modelo;
};

} // namespace tesoreria
