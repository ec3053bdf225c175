// The frame the receiving and serving windows share: an order's number, its prompt-payment
// discount, expenses and carriage, the order as ordered with what is served and pending, the lines
// to serve or receive now in the document line grid with its totals panel, the target list and the
// button that runs the run.
#pragma once

#include "document_windows/frmEdicionLineas.h"
#include "document_windows/frmTotalesDocumento.h"
#include "orders/pedidos.h"
#include "services/ventanas/ventanas.h"

#include <QMap>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace pedidos {

class frmPedidoPendiente : public servicios::Ventana {
    Q_OBJECT
public:
    ~frmPedidoPendiente() override;

    QLineEdit *bdCampo(int i) const { return m_cajas.value(i); }
    QLabel *etiNombre(int i) const { return m_nombres.value(i); }
    QComboBox *comDestino = nullptr;   // "Recibir en:" or "Servir en:"
    QTableWidget *gridPedido = nullptr;
    ventanas_documento::RejillaLineas *gridArticulos = nullptr;
    ventanas_documento::PanelTotales *panelTotales = nullptr;
    QPushButton *btnEjecutar = nullptr, *btnSalir = nullptr, *btnBuscar0 = nullptr;
    QPushButton *btnArtNuevo = nullptr, *btnArtEliminar = nullptr;

    bool editando = false;             // the lines were changed since the order was loaded
    // The lines to serve or receive, as the grid holds them.
    const documentos::Documento &propuesta() const { return m_doc; }

    void carga_pedido(const QString &numero);
    void limpia_documento();
    void calcula_totales();
    void nuevo_articulo();
    void eliminar_articulo(int fila = -1);
    void habilita_todo(bool si);
    // The button: the run, then the question on the new document after its commit.
    void ejecuta_pedido();
    // The record keys of the document windows: this window keeps no document of its own, so the
    // save writes nothing and the cancel loads the order again, dropping the edits.
    void valida_guardar() {}
    void cancelar();

protected:
    // The window of the class of run, its title and the captions of its target and button by the class.
    frmPedidoPendiente(Clase clase, QWidget *parent);
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QLineEdit *caja(int i, int maximo);
    void pon_cabecera(QVBoxLayout *v);
    void pon_pedido(QVBoxLayout *v);
    void pon_lineas(QVBoxLayout *v);
    void pon_totales(QVBoxLayout *v);
    void pon_orden_foco();
    void prepara_teclado();
    void sale_numero();
    void sale_importe(int indice);
    void busca_pedido();
    int moneda() const;

    Clase m_clase;
    PedidoCargado m_cargado;           // the order as last loaded, with what was received then
    qint32 m_numero_cargado = 0;
    documentos::Documento m_doc;
    ventanas_documento::ModeloLineas *m_modelo = nullptr;
    std::unique_ptr<ventanas_documento::EdicionLineas> m_edicion;
    bool m_hay_registros = false;
    bool m_ajustada = false;           // grown to the main window at the first showing
    QObject *m_foco = nullptr;         // the box last entered, until it is left
    QMap<int, QLineEdit *> m_cajas;
    QMap<int, QLabel *> m_nombres;
};

} // namespace pedidos
