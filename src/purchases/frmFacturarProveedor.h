// The supplier invoicing window ("Registrar Albaranes de un Proveedor"): a supplier's delivery
// notes not registered yet, moved into the list of those the new purchase invoice includes, their
// totals and the invoice's payment schedule, and the registration of the chosen notes.
#pragma once

#include "documents/doc_cobros.h"
#include "document_windows/frmFacturacion.h"
#include "purchases/registro.h"
#include "services/ventanas/ventanas.h"

#include <QMap>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolBar;
class QTreeWidget;

namespace compras {

class frmFacturarProveedor : public servicios::Ventana {
    Q_OBJECT
public:
    explicit frmFacturarProveedor(QWidget *parent = nullptr);

    bool Añadiendo = false, Modificado = false;
    int CreandoAlta = 0;

    QLineEdit *bdCampo(int i) const { return m_cajas.value(i); }
    QLabel *etiNombre(int i) const { return m_nombres.value(i); }
    QPlainTextEdit *txtObservaciones = nullptr;
    QComboBox *comPortes = nullptr;
    ventanas_documento::PanelAlbaranes *panelAlbaranes = nullptr;
    QTreeWidget *gridAlbaranesDisponibles = nullptr, *gridAlbaranesSeleccionados = nullptr, *lvPagos = nullptr;
    QPushButton *btnAgregar = nullptr, *btnAgregarTodos = nullptr, *btnQuitar = nullptr, *btnQuitarTodos = nullptr;
    QLabel *etiImportes[11] = {};
    QToolBar *toolFichero = nullptr;
    QTabWidget *tabFichero = nullptr;
    QPushButton *btnBuscar(int i) const { return m_buscar.value(i); }

    void nuevo_registro();
    bool valida_guardar();
    void cancelar();
    void salir();
    void agregar(bool todos);
    void quitar(bool todos);
    void calcula_totales();
    void calcula_pagos();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void sale_caja(int indice);
    void busca(int indice);
    void carga_albaranes();
    void mueve(QTreeWidget *de, QTreeWidget *a, bool todos);
    void refresca();
    void limpia_documento();
    void habilita_todo(bool si);
    QString texto(int i) const;

    QMap<int, QLineEdit *> m_cajas;
    QMap<int, QLabel *> m_nombres;
    QMap<int, QPushButton *> m_buscar;   // the search buttons of the supplier and the payment method
    std::map<qint32, AlbaranPendiente> m_albaranes;   // the supplier's notes listed
    std::vector<documentos::Recibo> m_pagos;
    SumaAlbaranes m_suma;   // the chosen notes' sums the totals show
};

} // namespace compras
