// The purchase document window on the document frame.
#include "purchases/frmDocCompras.h"

#include "documents/doc_terceros.h"
#include "documents/generacion.h"
#include "purchases/compras.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/busquedas.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/mensajes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

using namespace servicios;

namespace compras {

using namespace documentos;
using namespace ventanas_documento;

namespace {
const QString VentanaEtiquetas = QStringLiteral("frmEtiquetasArticulos");
}

void avisa_proveedor(const Tercero &d, const QString &codigo, const QString &nombre)
{
    avisa_tercero(*db::shared(), schema::tipo_documento(schema::Tipo::AlbaranesCompra), d, codigo, nombre);
}

frmDocCompras::frmDocCompras(const QString &tipo, QWidget *parent) : frmDocumento(QStringLiteral("frmDocCompras"), descripcion_compra, parent)
{
    prepara_tipo(tipo);
}

void frmDocCompras::prepara_propios()
{
    prepara_utiles(pagina(2));
}

QPushButton *frmDocCompras::prepara_etiquetas()
{
    // The labels of the document's articles open the article labels window, which stands disabled
    // until one is registered; the toolbar button and Ctrl+T do the same.
    btnEtiquetas = boton_lista(QStringLiteral("btnEtiquetas"), QStringLiteral("Etiquetas"),
                               QStringLiteral("Imprime etiquetas de los artículos ") + Textos[2] + Textos[1]);
    btnEtiquetas->setEnabled(ventana_registrada(VentanaEtiquetas));
    connect(btnEtiquetas, &QPushButton::clicked, this, [this] { etiquetas_documento(); });
    return btnEtiquetas;
}

void frmDocCompras::prepara_utiles(QWidget *utiles)
{
    auto *g = qobject_cast<QGridLayout *>(utiles->layout());
    pon_conversion(destinos_conversion(documento().tipo().nombre, G.SerieBActiva), documento().tipo().orden_convertir);
    g->addWidget(comConvertir, 0, 0);
    g->addWidget(btnConvertir, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Esta opción convierte el documento actual en el seleccionado de la lista.")), 2, 0, 1, 3);
    g->addWidget(prepara_etiquetas(), 3, 0);
}

void frmDocCompras::al_mostrar()
{
    if (comConvertir)
        comConvertir->setCurrentIndex(0);
    // Lines added to the shown document are priced with its own supplier's terms, not with those
    // of the last supplier box left.
    const QString codigo = texto_caja(CajaCliente);
    const std::optional<Tercero> d =
        codigo.isEmpty() ? std::nullopt : lee_tercero(*bd(), documento().tipo(), qint32(a_largo(codigo)), true);
    Terminos = d ? d->terminos : TerminosCliente();
}

void frmDocCompras::convertir()
{
    convierte_a(comConvertir->currentText(), false);
}

void frmDocCompras::etiquetas_documento()
{
    if (!ventana_registrada(VentanaEtiquetas) || !documento_guardado())
        return;
    if (Ventana *v = crea_ventana(VentanaEtiquetas)) {
        v->tabla = QStringLiteral("Articulos");
        v->NombreDocumento = NombreDocumento;
        v->setProperty("NumeroDocumento", QString::number(documento().numero()).rightJustified(7, QLatin1Char('0')));
        muestra_ventana(v);
    }
}

void frmDocCompras::sale_caja_propia(int indice)
{
    if (indice == CajaCliente)
        sale_tercero(CajaCliente, CajaDtoPP, 8);
}

void frmDocCompras::pon_tercero(const Tercero *d)
{
    pon_texto_caja(103, d && d->portes == QLatin1String("P") ? QStringLiteral("Pagados") : QStringLiteral("Debidos"));
}

} // namespace compras
