// The customer invoicing window ("Facturar un cliente"): a customer's delivery notes not invoiced
// yet, moved into the list of those the new invoice (or sales note) includes, their totals, the
// commission and the collection schedule, and the invoice written from the chosen notes.
#pragma once

#include "sales/facturacion_albaranes.h"
#include "services/ventanas.h"

#include <QMap>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolBar;
class QTreeWidget;

namespace ventas {

class frmFacturarCliente : public servicios::Ventana {
    Q_OBJECT
public:
    explicit frmFacturarCliente(QWidget *parent = nullptr);

    bool Nuevo = false, Modificado = false;
    int CreandoAlta = 0;

    QLineEdit *bdCampo(int i) const { return m_cajas.value(i); }
    QLabel *etiNombre(int i) const { return m_nombres.value(i); }
    QPlainTextEdit *txtObservaciones = nullptr;
    QComboBox *comAplicar = nullptr, *comPortes = nullptr, *comOpcionesImpresion = nullptr;
    QTabWidget *tabFichero = nullptr;
    QTreeWidget *gridAlbaranesDisponibles = nullptr, *gridAlbaranesSeleccionados = nullptr, *lvRecibos = nullptr;
    QPushButton *btnAgregar = nullptr, *btnAgregarTodos = nullptr, *btnQuitar = nullptr, *btnQuitarTodos = nullptr;
    QLabel *etiImportes[11] = {};
    QToolBar *toolFichero = nullptr;

    void nuevo_registro();
    bool facturar();
    void cancelar();
    void salir();
    void agregar(bool todos);
    void quitar(bool todos);

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void prepara_documento();
    void sale_caja(int indice);
    void carga_cliente();
    void muestra_albaranes();
    void lee_cabecera();
    void calcula_totales();
    void limpia_documento();
    void habilita_todo(bool si);
    QString texto(int i) const;
    QString singular() const;

    QMap<int, QLineEdit *> m_cajas;
    QMap<int, QLabel *> m_nombres;
    PropuestaFactura m_propuesta;       // the customer's notes and those chosen, in order
    bool m_preparado = false;
};


} // namespace ventas
