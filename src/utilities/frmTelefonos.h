// The phone book window: twelve letter tabs of 50 lines (name, phone, e-mail) typed in place,
// a tab saved when it is left and when the window closes, and the search by name.
#pragma once

#include "utilities/ventanas/ventana_utilidad.h"

#include <memory>

namespace db { class Database; }

class QTabWidget;
class QTableWidget;
class QToolBar;

namespace utilidades {

class EditorCeldas;

class frmTelefonos : public VentanaUtilidad {
    Q_OBJECT
public:
    explicit frmTelefonos(QWidget *parent = nullptr);
    ~frmTelefonos() override;

    QToolBar *toolFichero;
    QTabWidget *tabFichero;
    QTableWidget *gridTelefonos[12];
    EditorCeldas *txtEdit[12];

    void inicio_personales();
    void carga_telefonos();
    void muestra_personales(int indice);
    // borra_personales and guarda_personales in one transaction.
    void guarda(int indice);
    void busca_telefono();

protected:
    void carga() override;
    void activacion() override;
    bool conMinimizar() const override { return true; }
    void closeEvent(QCloseEvent *e) override;

private:
    void cambia_pestana(int nueva);
    std::shared_ptr<db::Database> m_agenda;
    int m_pestana = 0;   // the tab showing
};

} // namespace utilidades
