// The SMS window: one message with its counters and templates, sent through the gateway to the
// numbers of its recipients grid (typed, passed in or imported), and the account's balance.
#pragma once

#include "utilities/pasarela_sms.h"
#include "utilities/ventanas/ventana_utilidad.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QToolBar;
class QVBoxLayout;

namespace utilidades {

class EditorCeldas;

class frmUtiSMS : public VentanaUtilidad {
    Q_OBJECT
    // Set by the windows that open it by name (customers, invoices).
    Q_PROPERTY(QString DestinatarioInicio MEMBER DestinatarioInicio)
public:
    explicit frmUtiSMS(QWidget *parent = nullptr);
    ~frmUtiSMS() override;

    QString DestinatarioInicio;   // a number that becomes the only recipient at the next activation

    QToolBar *toolFichero;
    QPlainTextEdit *bdCampo1;     // "Texto SMS"
    QLineEdit *bdCampo[5] = {};   // 2 user, 3 password (never shows the stored one), 4 sender
    QLabel *etiCampo[12] = {};    // 6 to 11: counters and the balance
    QTableWidget *gridDestinatarios;
    EditorCeldas *txtDestinatarios;
    QComboBox *cmbPlantilla;
    QPushButton *btnLimpiar, *btnSMS, *btnSaldo, *cmdGuardar, *cmdEliminar, *cSMS, *btnLineaNueva, *btnLineaBorrar;
    QLabel *Picture1;
    QLabel *PanelFichero;
    utilidades::PasarelaSMS *Pasarela;

    void limpia_panel_fichero();
    void inicio_rejilla();
    void inicio_entradas();
    void inicio_plantilla();
    void nueva_linea();
    void borra_linea(int linea);
    void envia();
    void pide_saldo();
    void importa_suscritos();
    void guarda_plantilla();
    void elimina_plantilla();
    // The password sent: the one typed, else the stored one.
    QString contrasena() const;

protected:
    void carga() override;
    void activacion() override;

private:
    QVBoxLayout *crea_izquierda();
    QVBoxLayout *crea_destinatarios();
    void conecta();
    void contadores();
    void elige_plantilla(int indice);
    void termina_envio(const utilidades::RespuestaPasarela &r);
    void termina_saldo(const utilidades::RespuestaPasarela &r);
    void abre_configuracion(bool en_sms);
};

} // namespace utilidades
