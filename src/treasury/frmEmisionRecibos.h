// The bank remittance window: the customers' receipts of a due-date range and state, marked and
// written to the bank as a SEPA 19.14 direct-debit file, then marked as paid or remitted.
#pragma once

#include "services/ventanas/ventanas.h"

#include <QStringList>
#include <QVector>

#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace tesoreria {

class frmEmisionRecibos : public servicios::Ventana {
    Q_OBJECT
public:
    explicit frmEmisionRecibos(QWidget *parent = nullptr);

    // Lists the receipts of the range and state, marking those with bank data (solo_cuenta: those
    // with an account number, as after a state choice).
    void cmdMostrar_Click(bool solo_cuenta = false);
    // Writes the file of the marked receipts and marks them.
    void genera_remesa();

    QComboBox *cmbFormato, *comEstado;
    QLineEdit *txtFechaInicio, *txtFechaFin, *txtFechaVencimiento;
    QPushButton *cmdMostrar, *cmdProcesar, *btnSalir, *cmdExaminar, *cmdCalculoIban;
    QProgressBar *pbListados;
    QListWidget *lstResultados;
    QLineEdit *bdCampo, *txtNumeroMarcados, *txtImporteMarcados;
    QCheckBox *chkIdentificadorAcreedor, *chk_RellenarBic;
    QLineEdit *txtIdentificadorAcreedor, *txtCodigoComercialAcreedor, *txtNombreAcreedor;
    QLineEdit *txtEntidad, *txtSucursal, *txtDC, *txtCuenta, *txtIban;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void recalcula_identificador();
    // The boxes of the creditor's account and their keys in the company's section.
    std::vector<std::pair<QLineEdit *, QString>> cuenta_acreedor() const;
    // The bar at the share done of a run: paso of pasos.
    void avanza(qint64 paso, qint64 pasos);
    void totales();

    bool FormularioCargado = false;
    QVector<qint32> RecibosMostrados;   // receipt numbers of list rows 1 to n
    QVector<double> ImportesMostrados;
    QVector<QStringList> CuentasMostradas;   // entity, branch, control digits, account
};

} // namespace tesoreria
