// The supplier window: its description on the frame, the currency label of the risk and the activity tabs.
#include "masters/frmProveedores.h"

#include "masters/ventanas/pestanas.h"
#include "masters/proveedores.h"

#include <QComboBox>
#include <QLabel>
#include <QToolButton>

namespace maestros {

frmProveedores::frmProveedores(QWidget *parent) : frmParte(descripcion_proveedores(), parent)
{
    setObjectName(QStringLiteral("frmProveedores"));
    comImpuestos = qobject_cast<QComboBox *>(bdCampo(IndiceImpuestosProveedor));
    comPortes = qobject_cast<QComboBox *>(bdCampo(IndicePortesProveedor));
    if (auto *b = btnBuscar(24))
        b->setToolTip(QStringLiteral("Busca una forma de pago"));

    etiEuro43 = etiqueta_otra_moneda(43, "etiEuro43", rejilla_datos(2, QStringLiteral("Varios")), 1, 2);

    añade_actividad(estadisticas_proveedor, calculos::series_parte(parte_proveedor()), acumulados_proveedor,
                    QStringLiteral("del proveedor "),
                    new PestanaDocumentos(this, parte_proveedor(), QStringLiteral("Documentos del Proveedor: ")));
}

} // namespace maestros
