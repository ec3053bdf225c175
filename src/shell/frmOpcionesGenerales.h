// General options window "Opciones Generales": reads every option when it loads, writes them back
// when it closes; reaches the access passwords, the devices, the listing header and the second series.
#pragma once

#include "services/ventanas/ventanas.h"

#include <QIcon>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QLabel;
class QPushButton;
class QTabWidget;

namespace shell {

class frmOpcionesGenerales : public servicios::Ventana {
    Q_OBJECT
public:
    explicit frmOpcionesGenerales(QWidget *parent = nullptr);
    ~frmOpcionesGenerales() override;

    // The closing steps: writes every option and sets RelacionMonedas. Runs once.
    void guarda_opciones();
    // btnAceptar: writes the SMS account, then closes.
    void acepta();

    QTabWidget *tabFichero = nullptr;
    QPushButton *btnAceptar = nullptr;
    QPushButton *btnContrasenas = nullptr;
    QPushButton *btnTPV = nullptr;
    QPushButton *btnModoB = nullptr;
    QPushButton *btnUsuarioContrasena = nullptr;
    QLabel *etiConfiguracion = nullptr;       // etiCampo 0, link to the listing header
    QComboBox *imagenSecundaria = nullptr;
    // The companies folder of the next start (empty: the start folder or the user's data folder).
    QLineEdit *txtCarpetaEmpresas = nullptr;
    QPushButton *btnCarpetaEmpresas = nullptr;

    QCheckBox *chkNIF = nullptr, *chkDC = nullptr, *chkProvincia = nullptr, *chkCabecera = nullptr,
              *chkIVA = nullptr, *chkEntrega = nullptr, *chkRefProveedor = nullptr,
              *chkNoAcumularCantidades = nullptr, *chkMostrarAgenda = nullptr,
              *chkMostrarRecibos = nullptr, *chkModificarFacturas = nullptr, *chkAbrir = nullptr,
              *chkRegional = nullptr;
    // bdCampo by index: 0 SMS password, 1 characters per line, 7..10 tax and currency texts,
    // 11 currency ratio, 12 SMS user, 13 SMS sender, 14 closing phone, 15 SMS gateway host. Others stay null.
    QLineEdit *bdCampo[16] = {};

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void carga_opciones();
    void abre_contrasenas();
    void abre_dispositivos();
    void abre_cabeceras();
    void abre_modo_b();
    bool m_guardadas = false;
    bool m_centrada = false;
};

// The pictures of the secondary currency, indexes 1 to 9 as "ImagenMonedaSecundaria" stores them
// (9 "Ninguno" and any index outside 1 to 9 give an empty icon). They live apart from any window.
QIcon imagen_moneda(int indice);
// The picture chosen in the options ("ImagenMonedaSecundaria", 1 when missing or empty).
QIcon imagen_moneda_secundaria();

} // namespace shell
