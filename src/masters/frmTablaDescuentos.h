// The discount table window: the 10 x 10 grid of line-discount percentages, party classes across
// and article classes down.
#pragma once

#include "masters/descuentos.h"
#include "services/ventanas/ventanas.h"

class QLineEdit;
class QPushButton;

namespace servicios { class TecladoVentana; }
namespace maestros {


class frmTablaDescuentos : public servicios::Ventana {
    Q_OBJECT
public:
    explicit frmTablaDescuentos(QWidget *parent = nullptr);
    int contextoAyuda() const override { return 2010; }

    QLineEdit *bdCampo(int k) const { return m_cajas[size_t(k)]; }
    QPushButton *btnAceptar;
    QPushButton *btnCerrar;
    bool Modificando = false;
    bool CargaCorrecta = true;

    void actualizar();   // btnAceptar_Click
    void salir();        // btnCerrar_Click

protected:
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void muestra_tabla();
    void cambio();
    std::array<QLineEdit *, 100> m_cajas{};
    TablaDescuentos m_leida;
    bool m_llenando = false;
    bool m_saliendo = false;
    servicios::TecladoVentana *m_teclado = nullptr;
};

} // namespace maestros
