// The zone window: the master-record frame on "Zonas" with the list of the zone's customers and
// the zone's statistics and monthly totals.
#pragma once

#include "masters/frmFichero.h"

class QToolBar;
class QTreeWidget;
class PestanaEstadisticas;
class PestanaAcumulados;

// The customers that carry the shown zone's code.
class PestanaClientesZona : public PestanaActividad {
    Q_OBJECT
public:
    explicit PestanaClientesZona(frmFichero *ventana);
    void limpia() override;
    QWidget *foco() override;
    bool tecla(int clave) override;
    void lista_relacionados();
    void abre_relacionado();
    void imprime_relacionados(bool solo_seleccion);

    QToolBar *toolClientes;
    QTreeWidget *lvClientes;

private:
    frmFichero *m_ventana;
};

class frmZonas : public frmFichero {
    Q_OBJECT
public:
    explicit frmZonas(QWidget *parent = nullptr);
    int contextoAyuda() const override { return 2009; }
    PestanaClientesZona *clientes;
    PestanaEstadisticas *estadisticas;
    PestanaAcumulados *acumulados;
};

