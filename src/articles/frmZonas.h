// The zone window: the master-record frame on "Zonas" with the list of the zone's customers and
// the zone's statistics and monthly totals.
#pragma once

#include "masters/frmFichero.h"

class QToolBar;
class QTreeWidget;

namespace maestros { class PestanaEstadisticas; class PestanaAcumulados; }
namespace articulos {


// The customers that carry the shown zone's code.
class PestanaClientesZona : public maestros::PestanaActividad {
    Q_OBJECT
public:
    explicit PestanaClientesZona(maestros::frmFichero *ventana);
    void limpia() override;
    QWidget *foco() override;
    bool tecla(int clave) override;
    void lista_relacionados();
    void abre_relacionado();
    void imprime_relacionados(bool solo_seleccion);

    QToolBar *toolClientes;
    QTreeWidget *lvClientes;

private:
    maestros::frmFichero *m_ventana;
};

class frmZonas : public maestros::frmFichero {
    Q_OBJECT
public:
    explicit frmZonas(QWidget *parent = nullptr);
    int contextoAyuda() const override { return 2009; }
    PestanaClientesZona *clientes;
    maestros::PestanaEstadisticas *estadisticas;
    maestros::PestanaAcumulados *acumulados;
};

} // namespace articulos
