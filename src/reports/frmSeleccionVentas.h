// The sales and purchase analysis window: ranges of party, article or family, date and machine,
// the document lines of the chosen articles with subtotals and sums, printed, exported or opened.
#pragma once

#include "reports/analisis.h"
#include "reports/ventanas/ventana_listados.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTreeView;

namespace informes {

class ModeloAnalisis;

class frmSeleccionVentas : public VentanaListado {
    Q_OBJECT
    Q_PROPERTY(QString tipo MEMBER tipo)
    Q_PROPERTY(QString modelo MEMBER modelo_texto)
    Q_PROPERTY(QString EntradaMaquina MEMBER EntradaMaquina)
public:
    explicit frmSeleccionVentas(QWidget *parent = nullptr);

    QString tipo, modelo_texto, EntradaMaquina;

    std::array<QCheckBox *, 4> chkSeleccion{};
    std::array<QLabel *, 4> txtSeleccion{}, etiDesde{}, etiHasta{};
    std::array<QLineEdit *, 4> txtDesde{}, txtHasta{};
    QCheckBox *chkSubtotales = nullptr, *chkIncluir = nullptr;
    QLabel *etiCampo5 = nullptr;
    std::array<QLabel *, 4> etiCampo50{}, etiNombre50{};
    QTreeView *lvListados = nullptr;   // on the run's rows, the subtotal rows marked as selected

    void prepara_listado();
    void selecciona_ventas();
    void abre_documento();
    bool ventas() const { return tipo == QLatin1String("Ventas"); }
    int contextoAyuda() const override { return 7001; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void carga_listado() override { prepara_listado(); }
    void llena_listado() override { selecciona_ventas(); }
    TextosListado textos_listado() const override;

private:
    ModeloAnalisis *m_modelo = nullptr;
};

} // namespace informes
