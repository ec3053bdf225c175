// The zone window: the master-record frame on "Zonas" with the list of the zone's customers and
// the zone's statistics and monthly totals.
#pragma once

#include "masters/frmFichero.h"
#include "masters/ventanas/pestanas.h"

class QToolBar;
class QTreeWidget;

namespace articulos {

// The customers that carry the shown zone's code: the frame's list of related records, its list
// and toolbar under the zone card's names.
class PestanaClientesZona : public maestros::PestanaRelacionados {
public:
    explicit PestanaClientesZona(maestros::frmFichero *ventana);
    QToolBar *const toolClientes;
    QTreeWidget *const lvClientes;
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
