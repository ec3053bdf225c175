// "Importación de Documentos": the sales documents of one type and number range of another
// company's file into the open company; numbers it already has are skipped.
#pragma once

#include "admin/frmImportacionDatos.h"

namespace admin {

class frmImportacionDocumentos : public frmImportacionDatos {
    Q_OBJECT
public:
    explicit frmImportacionDocumentos(QWidget *parent = nullptr);
    void procesa() override;

protected:
    void carga_ficheros() override;
};

} // namespace admin
