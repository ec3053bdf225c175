// The collections and payments window: one window for the six collection and payment tables, the
// table named by NombreTabla, with the bank remittance for the customers' receipts.
#pragma once

#include "treasury/frmTesoreria.h"

namespace tesoreria {

class frmRecibosPagos : public frmTesoreria {
    Q_OBJECT
public:
    explicit frmRecibosPagos(QWidget *parent = nullptr);
    int contextoAyuda() const override;
    // The remittance window for "Recibos de Clientes"; nothing for the other tables.
    void emision_banco();

protected:
    void antes_de_cargar() override;
    bool tecla_propia(int tecla, Qt::KeyboardModifiers modificadores) override;

private:
    QAction *m_banco;
};

} // namespace tesoreria
