// The sales documents window: quotes, pro-forma invoices, customer orders and delivery notes on
// the document frame, with the customer's data, notice and credit-risk warning, the machine's
// owner, the representative's commission, and the tools page (conversion, re-pricing by tariff).
#pragma once

#include "document_windows/frmDocumento.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace ventas {

class frmDocVentas : public ventanas_documento::frmDocumento {
    Q_OBJECT
    // Set by name by the machines window, which does not know this class.
    Q_PROPERTY(bool CrearConMaquina MEMBER CrearConMaquina)
    Q_PROPERTY(QString CodigoMaquina MEMBER CodigoMaquina)
    Q_PROPERTY(QString ClienteMaquina MEMBER ClienteMaquina)
public:
    explicit frmDocVentas(const QString &tipo, QWidget *parent = nullptr);

    // A new document for the machine and its customer, started at the first activation.
    bool CrearConMaquina = false;
    QString CodigoMaquina;
    QString ClienteMaquina;

    QCheckBox *chkComentario = nullptr;
    QLineEdit *texTarifa = nullptr;
    QPushButton *btnTarifa = nullptr;
    QPushButton *btnServir = nullptr;

    void procesa_tarifa();
    // Converts the stored document into the type chosen in comConvertir through document generation.
    void convertir() override;
    void ver_cliente();
    void ver_maquina();

protected:
    void sale_caja_propia(int indice) override;
    void pon_tercero(const documentos::Tercero *d) override;
    void prepara_propios() override;
    void al_mostrar() override;
    void al_activar() override;
    QWidget *foco_de_pagina(int pagina) override;
    bool eventFilter(QObject *o, QEvent *e) override;

    // The invoices window built on this one, named clase and describing its types by describe.
    frmDocVentas(const QString &clase, DescribeTipo describe, QWidget *parent) : frmDocumento(clase, describe, parent) {}

    // A machine's customer and the representative's commission (the invoices share them).
    void crea_con_maquina();
    void pon_representante(bool desde_cliente);
    // The agent's commission and its base into their boxes (0 when the agent does not exist).
    void pon_comision(qint32 representante);

private:
    // The agent whose commission the box holds (0: none).
    qint32 m_comision_de = 0;
};

} // namespace ventas
