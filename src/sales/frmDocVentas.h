// The sales documents window: quotes, pro-forma invoices, customer orders and delivery notes on
// the document frame, with the customer's data, notice and credit-risk warning, the machine's
// owner, the representative's commission, and the tools page (conversion, re-pricing by tariff).
#pragma once

#include "documents/frmDocumento.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace ventas {

class frmDocVentas : public documentos::frmDocumento {
    Q_OBJECT
public:
    explicit frmDocVentas(const QString &tipo, QWidget *parent = nullptr);

    QComboBox *comConvertir = nullptr;
    QPushButton *btnConvertir = nullptr;
    QCheckBox *chkComentario = nullptr;
    QLineEdit *texTarifa = nullptr;
    QPushButton *btnTarifa = nullptr;
    QPushButton *btnServir = nullptr;

    void procesa_tarifa();
    // Converts the stored document into the type chosen in comConvertir through document generation.
    void convertir();
    void ver_cliente();
    void ver_maquina();

protected:
    void sale_caja_propia(int indice) override;
    void prepara_propios() override;
    void al_mostrar() override;
    bool eventFilter(QObject *o, QEvent *e) override;
    documentos::DescripcionDocumento descripcion_para(const QString &tipo) override;

    // The customer's data and warnings, and the representative's commission (the invoices share them).
    void sale_cliente();
    void pon_representante(bool desde_cliente);
};

// Registers "frmDocVentas" for the four sales types.
void registra_ventanas_ventas();

} // namespace ventas
