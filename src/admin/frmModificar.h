// "Modificación de ...": gives one numeric field of many records of a master table a new value.
#pragma once

#include "admin/modificar.h"
#include "services/ventanas/ventanas.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTreeWidget;

namespace admin {

class frmModificar : public servicios::Ventana {
    Q_OBJECT
public:
    explicit frmModificar(QWidget *parent = nullptr);

    QLabel *etiCampo[6] = {};
    QComboBox *comCampoModificar = nullptr;
    QGroupBox *frameNuevoValor = nullptr;
    QRadioButton *optAumentaPorcentaje = nullptr, *optAumentaFijo = nullptr, *optDisminuyePorcentaje = nullptr,
                 *optDisminuyeFijo = nullptr, *optEstableceFijo = nullptr, *optFuncion = nullptr;
    QLineEdit *bdCampo[6] = {};
    QComboBox *comFuncion = nullptr;
    QComboBox *comOperador = nullptr;
    QCheckBox *chkRedondear = nullptr, *chkResumen = nullptr, *chkAjustar = nullptr;
    QRadioButton *optTodos = nullptr, *optSeleccion = nullptr, *optBusqueda = nullptr;
    QGroupBox *frameSeleccion = nullptr;
    QCheckBox *chkSeleccion[2] = {};
    QComboBox *comSeleccion[2] = {};
    QLabel *etiDesde[2] = {}, *etiHasta[2] = {};
    QLineEdit *txtDesde[2] = {}, *txtHasta[2] = {};
    QGroupBox *frameBusqueda = nullptr;
    QComboBox *comBusqueda = nullptr;
    QLineEdit *texBusqueda = nullptr;
    QRadioButton *optBusEmpieza = nullptr, *optBusContiene = nullptr, *optBusTermina = nullptr;
    QPushButton *btnComando[2] = {};
    QProgressBar *pbModificar = nullptr;
    QTreeWidget *lvModificar = nullptr;

    void prepara_modificacion();
    void procesa_modificacion();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void elige_registros();
    void muestra_fila(int i);
    Modificacion lee_modificacion() const;
    bool m_preparada = false;

    // The constructor's steps, in their order.
    void crea_nuevo_valor();
    void crea_registros();
    void crea_comandos();
    void coloca_controles();
};

} // namespace admin
