// The article window: the master-record frame on "Articulos" with the card's price rules, the
// barcode drawn from the reference, the second-currency labels and the statistics tab.
#pragma once

#include "articles/articulos.h"
#include "masters/frmFichero.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace maestros { class PestanaEstadisticas; }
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

    void ajusta_precio();
    // The reference's barcode, as drawn.
    QImage barras() const { return m_barras; }

protected:
    void muestra_campos() override;
    void valores_nuevos() override;
    void al_salir_campo(int i) override;
    void al_cambiar_campo(int i) override;
    void limpia_extra() override;

private:
    float iva() const;
    void tipo_articulo_elegido();
    void dibuja_barras();
    void escribe_articulo(const QString &referencia, bool nuevo);

    std::optional<articulos::RegistroArticulo> m_leido;
    QMap<int, QLabel *> m_euros;
    QImage m_barras;
};

// Registers the article and zone windows by name.
void registra_ventanas_articulos();

} // namespace articulos
