// The assistance-report window: the document frame with a labour grid above the materials grid,
// the header filled from the machine and the customer, line pricing that never moves stock, the
// discount article, the switch between the grids and the conversion into a sales document.
#pragma once

#include "document_windows/frmDocumento.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace servicio {

class frmPartesAsistencia : public ventanas_documento::frmDocumento {
    Q_OBJECT
public:
    explicit frmPartesAsistencia(QWidget *parent = nullptr);

    ventanas_documento::RejillaLineas *gridTrabajos = nullptr;
    QPushButton *btnTraNuevo = nullptr, *btnTraEliminar = nullptr;
    QLabel *etiMoneda = nullptr;                // the report's currency, beside "Moneda:"
    QString TextoMonedaPrincipal, TextoMonedaSecundaria;

    void nuevo_trabajo();
    void eliminar_trabajo(int fila = -1);
    // A line below the current material line for its article's discount article, at price 0.
    void articulo_descuento();
    // Converts the stored report into the type chosen in comConvertir.
    void convertir() override;
    bool pon_articulo(const QString &codigo) override;

protected:
    void prepara_propios() override;
    void al_mostrar() override;
    bool antes_de_guardar() override;
    void sale_caja_propia(int indice) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool pon_articulo_en(ventanas_documento::RejillaLineas *g, const QString &codigo);
    void confirma_trabajo(int fila, int columna, const QString &texto, bool confirmada);
    bool valida_empleado(int fila, const QString &codigo);
    bool f4_rejilla(ventanas_documento::RejillaLineas *g, int fila, int columna);
    bool busca_articulo(ventanas_documento::RejillaLineas *g, int fila);
    void elige_precio(ventanas_documento::RejillaLineas *g, int fila, bool descuento);
    void pregunta_importe(ventanas_documento::RejillaLineas *g, int fila, int columna);
    void comprueba_stock(ventanas_documento::RejillaLineas *g, int fila);
    bool tecla(QWidget *w, QKeyEvent *e);
    void sale_cliente();
    void pon_tercero(const documentos::Tercero *d) override;
    void totales();
    void repinta_trabajos();
    QString tipo_de(ventanas_documento::RejillaLineas *g) const;
    documentos::LineaDocumento linea(ventanas_documento::RejillaLineas *g, int fila);
    void pon_linea(ventanas_documento::RejillaLineas *g, int fila, const documentos::LineaDocumento &l);

    ventanas_documento::ModeloLineas *m_trabajos = nullptr;
    std::function<bool(int, int)> m_f4_materiales;
    bool m_teclado = false;
};

} // namespace servicio
