// The article labels window: articles chosen by a range of references or supplier references,
// or the lines of a saved purchase document, printed as labels with barcode, reference,
// description and price.
#pragma once

#include "reports/etiquetas.h"
#include "services/ventanas/ventanas.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolButton;

namespace informes {

class frmEtiquetasArticulos : public servicios::Ventana {
    Q_OBJECT
    Q_PROPERTY(QString NumeroDocumento MEMBER NumeroDocumento)
public:
    explicit frmEtiquetasArticulos(QWidget *parent = nullptr);

    // The purchase document's seven digits, with NombreDocumento its type: its lines are labelled.
    QString NumeroDocumento;

    std::array<QLineEdit *, 5> bdCampo{};
    std::array<QLabel *, 3> etiNombre{};
    std::array<QToolButton *, 3> btnBuscar{};
    QLabel *etiTitulo = nullptr;
    QComboBox *comCampoBusqueda = nullptr, *comTamano = nullptr, *comPVP2 = nullptr, *comPVP3 = nullptr,
              *comImpresora = nullptr;
    QCheckBox *chkStock = nullptr, *chkDual = nullptr;
    QRadioButton *opt3OF9 = nullptr, *optEAN13 = nullptr;
    std::array<QRadioButton *, 5> optModelo{};
    QTableWidget *gridAlbaranesDisponibles = nullptr, *gridAlbaranesSeleccionados = nullptr;
    QPushButton *btnAgregar = nullptr, *btnAgregarTodos = nullptr, *btnQuitar = nullptr, *btnQuitarTodos = nullptr;
    QPushButton *btnPropiedades = nullptr, *btnOpciones = nullptr, *btnImprimir = nullptr, *btnSalir = nullptr;

    void carga_disponibles();
    void limpia_lista();
    void imprimir();
    OpcionesEtiquetaArticulo opciones() const;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void carga();
    void mueve(QTableWidget *de, QTableWidget *a, bool todas);
    void estados_botones();
    void descripcion_rango(int i);
    void pista_lista();
    void imprime_lineas_documento();
    bool m_primera = true;
    QWidget *m_rango = nullptr;
};

} // namespace informes
