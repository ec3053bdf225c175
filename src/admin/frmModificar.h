// "Modificación de ...": gives one numeric field of many records of a master table a new value.
#pragma once

#include "admin/modificar.h"
#include "services/ventanas/ventanas.h"

#include <QAbstractTableModel>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTreeView;

namespace admin {

// The list of changed records: each cell's text made when it is shown. A header click sorts by
// that column's text without regard to case, ascending, and descending on the next click.
class ModeloModificados : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void pon(ListaModificada filas, const QStringList &cabeceras);
    void ordena(int columna);
    const ListaModificada &filas() const { return m_filas; }

    int rowCount(const QModelIndex &padre = {}) const override;
    int columnCount(const QModelIndex &padre = {}) const override;
    QVariant data(const QModelIndex &i, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol = Qt::DisplayRole) const override;

private:
    ListaModificada m_filas;
    QStringList m_cabeceras;
    std::vector<quint32> m_orden;   // the row shown at each place, once sorted
    int m_columna = -1;
    bool m_descendente = false;
};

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
    QTreeView *lvModificar = nullptr;
    ModeloModificados *modificados = nullptr;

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
