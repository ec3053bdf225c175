// The sales and purchase analysis window: ranges of party, article or family, date and machine,
// the document lines of the chosen articles with subtotals and sums, printed, exported or opened.
#pragma once

#include "reports/analisis.h"
#include "services/ventanas.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolBar;
class QTreeWidget;

namespace informes {

class frmSeleccionVentas : public servicios::Ventana {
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
    QCheckBox *chkSubtotales = nullptr, *chkCabecera = nullptr, *chkIncluir = nullptr;
    QToolBar *toolListados = nullptr;
    QComboBox *comImpresora = nullptr;
    QPushButton *btnPropiedades = nullptr;
    QLineEdit *bdCampo0 = nullptr;
    QProgressBar *pbListados = nullptr;
    QLabel *etiCampo5 = nullptr;
    std::array<QLabel *, 4> etiCampo50{}, etiNombre50{};
    QTreeWidget *lvListados = nullptr;

    void prepara_listado();
    void selecciona_ventas();
    void imprime_listado();
    void imprime_seleccion();
    void exporta_listado();
    void exporta_en(const QString &ruta);
    void cambia_fuente();
    void abre_documento();
    bool ventas() const { return tipo == QLatin1String("Ventas"); }
    int contextoAyuda() const override { return 7001; }

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool m_primera = true;
};

void registra_ventanas_analisis();

} // namespace informes
