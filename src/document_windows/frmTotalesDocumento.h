// The totals panel of the document windows: gross, line discounts, prompt-payment discount, net,
// the VAT and surcharge bases by rate, expenses, carriage, the total in the document's currency and
// in the other one, material and labour, all shown from what the totals core computes.
#pragma once

#include "calculations/totales_nucleo.h"

#include <QLabel>
#include <QWidget>

class QLineEdit;
class QBoxLayout;
class QVBoxLayout;
class QTableWidget;

namespace ventanas_documento {

// An amount label as wide as the figure it holds, and never narrower than a figure of millions,
// so that the boxes keep their places from one document to the next.
class CajaImporte : public QLabel {
public:
    explicit CajaImporte(const QString &nombre, bool marco = true, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

// The area of a document window that holds its boxes, grids and totals, scrolled when the window
// is smaller than they need (a small screen, large figures), so that none is squeezed over another
// or cut; it asks for the size they take, and the box that takes the focus is scrolled into sight.
// Added to exterior, taking its growth; returns the layout of its contents. The mouse over its bare
// background goes to ventana's event filter.
QVBoxLayout *area_desplazada(QWidget *ventana, QBoxLayout *exterior);

// A typed amount box as wide as what it holds, following its text, and at least as wide as base
// (empty: a figure of millions).
void caja_importe(QLineEdit *c, const QString &base = {});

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
    // The bases grid's columns as wide as their figures, the grid as wide as its columns.
    void anchos_bases();

    QLabel *m_titulos_sumas[2] = {};
    bool m_dibujo_por_documento = false;
};

} // namespace ventanas_documento
