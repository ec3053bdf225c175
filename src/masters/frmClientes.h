// The customer window: the master-record frame on "Clientes", with its combos, picture, bank
// helpers, notes, and the statistics, monthly totals and documents tabs.
#pragma once

#include "masters/frmFichero.h"

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class PestanaEstadisticas;
class PestanaAcumulados;
class PestanaDocumentos;

class frmClientes : public frmFichero {
    Q_OBJECT
public:
    explicit frmClientes(QWidget *parent = nullptr);
    int contextoAyuda() const override { return 1001; }

    QComboBox *comImpuestos;
    QComboBox *comPortes;
    QLabel *etiEuro43;
    QLabel *ImagenCliente;
    QPushButton *btnAnotaciones;
    QPushButton *cmdCalculoIban;
    QToolButton *btnAbrir18;
    QToolButton *btnEditar18;
    QToolButton *btnSMS[3];
    PestanaEstadisticas *estadisticas;
    PestanaAcumulados *acumulados;
    PestanaDocumentos *documentos;

    void anotaciones();
    void calcula_iban_cliente();
    void abre_sms(const QString &telefono);

protected:
    void muestra_campos() override;
    void escribe_campos(db::TableRecordset &rs) override;
    void limpia_extra() override;
    void valores_nuevos() override;
    void al_salir_campo(int i) override;
    void al_cambiar_campo(int i) override;
    bool tecla_propia(int clave, Qt::KeyboardModifiers m) override;
    void habilita_extra(bool activo) override;
    QWidget *control_pestana(int pestana) const override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void carga_imagen();
};
