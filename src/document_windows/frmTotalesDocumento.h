// The totals panel of the document windows: gross, line discounts, prompt-payment discount, net,
// the VAT and surcharge bases by rate, expenses, carriage, the total in the document's currency and
// in the other one, material and labour, all shown from what the totals core computes.
#pragma once

#include "calculations/totales_nucleo.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QTableWidget;

namespace ventanas_documento {

class PanelTotales : public QWidget {
    Q_OBJECT
public:
    // The three boxes of the panel (prompt-payment discount, expenses, carriage) belong to the
    // window's header; the panel only places them.
    PanelTotales(QLineEdit *dto_pp, QLineEdit *gastos, QLineEdit *portes, const QString &impuesto1,
                 const QString &impuesto2, QWidget *parent = nullptr);

    QLabel *etiImportes[11] = {};
    QLabel *etiEuro8 = nullptr;
    QLabel *picEuro8 = nullptr, *picPts8 = nullptr;   // null until placed by con_dibujos_moneda
    QTableWidget *gridBases = nullptr;

    // Shows the figures, amounts in the document's currency (1 pesetas, 2 euros).
    void muestra(const calculos::TotalesDocumento &t, int moneda);
    void limpia();
    // Hides the material and labour sums and the commission, for documents that have none.
    void sin_sumas_trabajo();
    // The other currency's pictures beside etiEuro8, which shows with two currencies only; at first
    // the picture of the main currency's other one. por_documento: each showing then takes the
    // picture of the shown document's other currency.
    void con_dibujos_moneda(bool por_documento = false);

private:
    QLabel *m_titulos_sumas[2] = {};
    bool m_dibujo_por_documento = false;
};

} // namespace ventanas_documento
