// The successive-discounts calculator: up to five percentages applied one after another, and the
// single percentage with the same effect.
#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace servicios { class TecladoVentana; }
namespace ventanas_documento {


class frmDescuentosSucesivos : public QDialog {
    Q_OBJECT
public:
    explicit frmDescuentosSucesivos(QWidget *parent = nullptr);

    QString Bruto, Lineales;      // in: as the caller's totals panel shows them
    QString Resultado1;           // out: the equivalent percentage; "" when cancelled
    bool Eleccion = false;        // out: accepted

    QLineEdit *bdCampo(int n) const { return m_porcentajes[size_t(n - 1)]; }   // 1 to 5
    QLabel *etiImportes(int n) const;   // 1 to 5 after each discount, 10 gross, 11 line discounts, 12 sum
    QPushButton *btnAceptar;
    QPushButton *btnCancelar;

    void inicia_calculo();
    void calcula_descuentos();

protected:
    void showEvent(QShowEvent *e) override;

private:
    std::array<QLineEdit *, 5> m_porcentajes{};
    std::array<QLabel *, 5> m_importes{};
    QLabel *m_bruto, *m_lineales, *m_suma;
    servicios::TecladoVentana *m_teclado = nullptr;
    bool m_iniciado = false;
};

} // namespace ventanas_documento
