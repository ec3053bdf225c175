// The stock and price grid: the articles of a selection listed in a model read a page at a time,
// their description, stock and first price (without or with VAT) typed over, and only the cells
// changed written back.
#pragma once

#include "articles/frmCeldasArticulos.h"

#include "articles/rejilla_stock.h"
#include "services/ventanas/ventanas.h"

#include <QAbstractTableModel>

#include <deque>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QGroupBox;
class QTableView;
class QToolBar;
class QAction;

namespace articulos {

// The listed articles: rows fetched by reference pages as the view scrolls; each keeps what was
// read and the cells the user changed.
class ModeloRejillaStock : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int Pagina = 200;
    explicit ModeloRejillaStock(QObject *parent = nullptr);

    // Lists the selection from its first page; the edits are dropped.
    void carga(const std::shared_ptr<db::Database> &bd, const articulos::FiltroStock &filtro);
    void limpia();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // The rows with changed cells, as the write takes them.
    std::vector<articulos::CambioStock> cambios() const;
    // After a successful write: what was written counts as read.
    void escritos();
    bool hay_cambios() const;

signals:
    // A cell's value changed by the user.
    void modificado();

private:
    // Kept small and never moved once listed: tens of thousands of rows are read as the view scrolls.
    struct Fila {
        QString referencia;
        QString descripcion;
        double stock = 0;
        double stock_leido = 0;       // as listed or last written: the stored stock moves by the difference
        double pvp1 = 0;   // exact to the cent at any size
        float iva = 0;
        bool stock_nulo = false, pvp1_nulo = false;   // listed empty
        bool cambia_descripcion = false, cambia_stock = false, cambia_pvp1 = false;
        bool pvp1_tecleado = false;   // column 3 shown as an amount
    };
    QString texto(const Fila &f, int columna) const;
    std::shared_ptr<db::Database> m_bd;
    articulos::FiltroStock m_filtro;
    std::deque<Fila> m_filas;
    bool m_completa = true;
};

class frmArticulosMantenimiento : public servicios::Ventana {
    Q_OBJECT
public:
    explicit frmArticulosMantenimiento(QWidget *parent = nullptr);
    ~frmArticulosMantenimiento() override;

    QRadioButton *optTodos, *optSeleccion, *optBusqueda;
    QGroupBox *frameSeleccion, *frameBusqueda;
    QComboBox *comCampoSeleccion, *comCampoBusqueda;
    QLineEdit *texSeleccion[2];
    QLabel *etiCampo[2];
    QRadioButton *optBusEmpieza, *optBusContiene, *optBusTermina;
    QLineEdit *texBusqueda;
    QToolBar *toolLista, *toolFichero;
    QAction *botonGuardar, *botonCancelar;
    QTableView *gridArticulos;
    ModeloRejillaStock *modelo;

    bool modificado() const { return m_cambios.modificado(); }
    int contextoAyuda() const override { return 9003; }
    // The floating editor is open.
    bool editando() const;

    void carga_articulos();
    void limpiar();
    // Writes the changed cells; false (the edits and the flag kept) when the write failed.
    bool guardar();
    void cancelar();
    void salir() { m_cambios.salir(); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void elige_modo();
    bool tecla(QKeyEvent *k);
    // The status-bar hint of the mouse's place: a button of toolFichero, or nothing over the
    // background, the grid, the range labels and toolLista.
    void pista_raton(QWidget *w, const QPointF &global);
    DelegadoCeldasArticulos *m_delegado = nullptr;
    CambiosRejilla m_cambios;
};

} // namespace articulos
