// The machine window: the master-record frame on "Maquinas", with the owner's card, a delivery note
// and the sales selection started from the machine, and the machine's monthly totals and documents.
#pragma once

#include "masters/frmFichero.h"

class QAction;
class QToolButton;

namespace maestros { class PestanaRelacionados; }
namespace servicio {


class frmMaquinas : public maestros::frmFichero, public maestros::PestanasActividad {
    Q_OBJECT
public:
    explicit frmMaquinas(QWidget *parent = nullptr);
    int contextoAyuda() const override { return 3001; }

    QLabel *ImagenMaquina = nullptr;
    QAction *albaranventa = nullptr;
    QAction *seleccionventas = nullptr;
    QToolButton *btnEditar5() const { return m_ficha; }

    void crea_albaran_maquina();
    void seleccion_ventas_maquina();
    void ver_cliente();

protected:
    bool tecla_propia(int clave, Qt::KeyboardModifiers m) override;
    void habilita_extra(bool activo) override;

private:
    QToolButton *m_ficha = nullptr;
};

class frmTiposMaquinas : public maestros::frmFichero, public maestros::PestanasActividad {
    Q_OBJECT
public:
    explicit frmTiposMaquinas(QWidget *parent = nullptr);
    maestros::PestanaRelacionados *maquinas;
};

} // namespace servicio
