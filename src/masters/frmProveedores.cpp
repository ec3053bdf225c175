// The supplier window: its description on the frame, the currency label of the risk and the activity tabs.
#include "masters/frmProveedores.h"

#include "masters/ventanas/pestanas.h"
#include "masters/proveedores.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/ventanas/ventanas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

using namespace documentos;
using namespace servicios;

namespace maestros {

frmProveedores::frmProveedores(QWidget *parent) : frmFichero(descripcion_proveedores(), parent)
{
    setObjectName(QStringLiteral("frmProveedores"));
    comImpuestos = qobject_cast<QComboBox *>(bdCampo(IndiceImpuestosProveedor));
    comPortes = qobject_cast<QComboBox *>(bdCampo(IndicePortesProveedor));
    ImagenProveedor = vista_imagen(18);
    ImagenProveedor->setObjectName(QStringLiteral("ImagenProveedor"));
    if (auto *b = btnBuscar(24))
        b->setToolTip(QStringLiteral("Busca una forma de pago"));

    etiEuro43 = new QLabel;
    etiEuro43->setObjectName(QStringLiteral("etiEuro43"));
    rejilla_datos(2, QStringLiteral("Varios"))->addWidget(etiEuro43, 1, 2);
    etiEuro43->setVisible(G.MonedaDual);

    estadisticas = new PestanaEstadisticas(this, estadisticas_proveedor, QStringLiteral("del proveedor "));
    añade_pestana(estadisticas, QStringLiteral("&Estadísticas"), estadisticas);
    acumulados = new PestanaAcumulados(
        this, documentos::series_parte(parte_proveedor()),
        [](qint32 codigo, const QStringList &c) { return acumulados_proveedor(codigo, c, QDate::currentDate()); },
        QStringLiteral("del proveedor "), std::nullopt);
    añade_pestana(acumulados, QStringLiteral("&Acumulados"), acumulados);
    documentos = new PestanaDocumentos(this, parte_proveedor(), QStringLiteral("Documentos del Proveedor: "));
    añade_pestana(documentos, QStringLiteral("&Documentos"), documentos);
}

void frmProveedores::al_cambiar_campo(int i)
{
    if (i != 43)
        return;
    const double v = a_simple(texto(43));
    etiEuro43->setText(G.MonedaPrincipal == 1 ? formatea(QVariant(v / G.RelacionMonedas), FormatoEuros)
                                              : formatea(QVariant(v / (1.0 / G.RelacionMonedas)), FormatoPesetas));
}

} // namespace maestros
