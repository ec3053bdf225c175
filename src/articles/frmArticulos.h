// The article window: the master-record frame on "Articulos" with the card's price rules, the
// barcode drawn from the reference, the second-currency labels and the statistics tab.
#pragma once

#include "articles/articulos.h"
#include "masters/frmFichero.h"

#include <QHash>
#include <QPointer>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace maestros { class PestanaEstadisticas; class PestanaAcumulados; class PestanaDocumentos; }
namespace articulos {


// The card's fields on the frame: boxes by their bdCampo index, check boxes and the type list after 100.
maestros::DescripcionFichero descripcion_articulos();

class frmArticulos : public maestros::frmFichero {
    Q_OBJECT
public:
    explicit frmArticulos(QWidget *parent = nullptr);
    int contextoAyuda() const override { return 2001; }

    QComboBox *comTipoArticulo;
    QComboBox *comPVP;
    QPushButton *btnAjustar;
    QLabel *picBarras;
    QCheckBox *casilla(const QString &control) const;
    QLabel *etiEuro(int i) const { return m_euros.value(i); }
    maestros::PestanaEstadisticas *estadisticas;
    maestros::PestanaAcumulados *acumulados = nullptr;
    maestros::PestanaDocumentos *documentos = nullptr;
    QPushButton *btnComposicion = nullptr;
    QLabel *etiComposicion[2] = {};   // etiNombre(70) and etiNombre(71): the composition's sale and cost totals
    // Prices handed back by the composition window, tariff n at n - 1; written into the tariffs' boxes
    // when the composition button gets the focus back.
    QString ActualizaPVP[9];

    void ajusta_precio();
    void composicion();
    void aplica_precios_composicion();
    // The reference's barcode, as drawn (now, if its tab has not been shown since it changed).
    QImage barras()
    {
        dibuja_barras(true);
        return m_barras;
    }

protected:
    void muestra_campos() override;
    void valores_nuevos() override;
    void al_salir_campo(int i) override;
    void al_cambiar_campo(int i) override;
    void limpia_extra() override;
    void habilita_extra(bool activo) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    float iva() const;
    void tipo_articulo_elegido();
    void habilita_stock();
    void dibuja_barras(bool aunque_oculta = false);
    void escribe_articulo(const QString &referencia, bool nuevo);
    void muestra_composicion(const articulos::VistaArticulo *v);

    std::optional<articulos::FilaArticulo> m_leido;
    articulos::VistaArticulo m_vista;   // the card last shown, written over by the next one
    // Tariff 1 with every digit while its box shows it in two decimals; gone once the box is changed.
    std::optional<double> m_pvp1;
    QMap<int, QLabel *> m_euros;
    bool m_segunda_moneda = false;   // the labels in the other currency are shown
    QImage m_barras;
    mutable QHash<QString, QPointer<QCheckBox>> m_casillas;
    QString m_barras_de;      // the reference drawn
    QSize m_barras_tamano;
    QLabel *m_rotulos_composicion[2] = {};
};

} // namespace articulos
