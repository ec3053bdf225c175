// The sales invoices and sales notes window: the sales document window with the collections page
// (the schedule of a new document, the stored collections of a saved one, open and print one),
// the closing invoice's tickets, the included delivery notes unfolded in the grid, and the SMS button.
#pragma once

#include "sales/frmDocVentas.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace ventas {

class frmFacVentas : public frmDocVentas {
    Q_OBJECT
public:
    explicit frmFacVentas(const QString &tipo = {}, QWidget *parent = nullptr);

    QTreeWidget *lvTickets = nullptr;
    QLabel *etiTickets = nullptr;
    QPushButton *btnBuscar1 = nullptr, *btnSMS = nullptr;

    void abre_ticket();
    void envia_sms();

protected:
    void prepara_propios() override;
    void al_mostrar() override;
};

} // namespace ventas
