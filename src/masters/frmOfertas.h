// The offers window: the master-record frame on "Ofertas", with the three kinds of offer as options,
// the validity dates, the weekday and the message line, each enabled by its check box.
#pragma once

#include "masters/frmFichero.h"
#include "masters/ofertas.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace maestros {

class frmOfertas : public frmFichero {
    Q_OBJECT
public:
    explicit frmOfertas(QWidget *parent = nullptr);

    QRadioButton *optImporte;
    QRadioButton *optDto;
    QRadioButton *optCantidades;
    QCheckBox *chkValidez;
    QCheckBox *chkDiaSemana;
    QCheckBox *chkMensaje;
    QComboBox *comDiaSemana;
    QLabel *etiEuro2;

    TipoOferta tipo() const;
    void pon_tipo(TipoOferta t);
    PantallaOferta pantalla() const;

protected:
    void muestra_campos() override;
    void escribe_campos(db::TableRecordset &rs) override;
    bool comprueba_campos() override;
    void limpia_extra() override;
    void valores_nuevos() override;
    void al_cambiar_campo(int i) override;
    void habilita_extra(bool activo) override;

private:
    void casilla_pulsada();
    void sigue_casillas();
    QButtonGroup *m_tipos;
};

} // namespace maestros
