// The tax-type and article-family windows: master-record frames on "Tipos de Impuestos" and
// "Familias", with the list of the record's articles and the activity tabs.
#pragma once

#include "masters/frmFichero.h"

namespace maestros {

class PestanaRelacionados;
class PestanaEstadisticas;
class PestanaAcumulados;

class frmTiposImpuestos : public frmFichero {
    Q_OBJECT
public:
    explicit frmTiposImpuestos(QWidget *parent = nullptr);
    PestanaRelacionados *articulos;
    PestanaEstadisticas *estadisticas;
    PestanaAcumulados *acumulados;
};

class frmFamilias : public frmFichero {
    Q_OBJECT
public:
    explicit frmFamilias(QWidget *parent = nullptr);
    PestanaRelacionados *articulos;
    PestanaEstadisticas *estadisticas;
    PestanaAcumulados *acumulados;
};

} // namespace maestros
