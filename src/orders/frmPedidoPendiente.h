// The frame the receiving and serving windows share: an order's number, its prompt-payment
// discount, expenses and carriage, the order as ordered with what is served and pending, the lines
// to serve or receive now, the target list and the button that runs the run.
#pragma once

#include "orders/pedidos.h"
#include "services/ventanas.h"

#include <QMap>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace pedidos {

class frmPedidoPendiente : public servicios::Ventana {
    Q_OBJECT
public:
    QLineEdit *bdCampo(int i) const { return m_cajas.value(i); }
    QLabel *etiNombre(int i) const { return m_nombres.value(i); }
    QComboBox *comDestino = nullptr;   // "Recibir en:" or "Servir en:"
    QTableWidget *gridPedido = nullptr, *gridArticulos = nullptr;
    QPushButton *btnEjecutar = nullptr;
    QLabel *etiTotal = nullptr;

    void carga_pedido(const QString &numero);
    void limpia_documento();
    void calcula_totales();
    // The button: the run, then the question on the new document after its commit.
    void ejecuta_pedido();

protected:
    frmPedidoPendiente(Clase clase, const QString &titulo, const QString &destino, const QString &boton,
                       QWidget *parent);
    void showEvent(QShowEvent *e) override;

private:
    void sale_numero();
    void cambia_celda(int fila, int columna);
    void pon_articulo(int fila);
    void pon_celda(QTableWidget *g, int fila, int columna, const QString &texto);
    QString celda(int fila, int columna) const;
    std::vector<documentos::LineaDocumento> lineas() const;

    Clase m_clase;
    bool m_cargando = false;
    QMap<int, QLineEdit *> m_cajas;
    QMap<int, QLabel *> m_nombres;
};

} // namespace pedidos
