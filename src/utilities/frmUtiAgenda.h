// The agenda window: a month view to pick the day and the day's 35 half-hour slots, typed in place,
// saved when another day is picked and when the window closes.
#pragma once

#include "utilities/ventanas/ventana_utilidad.h"

#include <QDate>

#include <memory>

namespace db { class Database; }

class QCalendarWidget;
class QTableWidget;
class QToolBar;

namespace utilidades {

class EditorCeldas;

class frmUtiAgenda : public VentanaUtilidad {
    Q_OBJECT
public:
    explicit frmUtiAgenda(QWidget *parent = nullptr);
    ~frmUtiAgenda() override;
    int contextoAyuda() const override { return 0; }

    QDate DiaActual;

    QToolBar *toolFichero;
    QCalendarWidget *mvAgenda;
    QTableWidget *gridAgenda;
    EditorCeldas *txtEdit;

    void inicio_rejilla();
    void inicio_entradas();
    void muestra_dia(const QDate &dia);
    // borra_dia and guarda_dia in one transaction: the day is replaced whole.
    void guarda(const QDate &dia);
    void imprime();

protected:
    void carga() override;
    void closeEvent(QCloseEvent *e) override;

private:
    void cambia_dia();
    std::shared_ptr<db::Database> m_agenda;
};

} // namespace utilidades
