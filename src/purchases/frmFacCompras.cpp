// The purchase invoices and purchase notes window on the document frame.
#include "purchases/frmFacCompras.h"

#include "purchases/compras.h"
#include "services/ventanas/ventanas.h"

#include <QGridLayout>
#include <QPushButton>

using namespace servicios;

namespace compras {

using namespace documentos;

frmFacCompras::frmFacCompras(const QString &tipo, QWidget *parent) : frmDocCompras(QStringLiteral("frmFacCompras"), descripcion_factura_compra, parent)
{
    prepara_tipo(tipo);
}

void frmFacCompras::prepara_propios()
{
    PreguntaModificado = QStringLiteral("La ") + Textos[1] + QStringLiteral(" actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    prepara_cobros(pagina(1), {QStringLiteral("lvPagos"), QStringLiteral("Ver ") + documento().tipo().nombre_cobro, QStringLiteral("Muestra el pago seleccionado (F6)"),
                               QStringLiteral("Imprime el pago seleccionado (F8)"), QStringLiteral("Suma:"), QStringLiteral("Pte. Pago:")});
    // The labels of the document's articles, on the commercial page.
    if (auto *g = qobject_cast<QGridLayout *>(pagina(0)->layout()))
        g->addWidget(prepara_etiquetas(), g->rowCount(), 0);
    // The rows of an included delivery note stand for the note: they are not typed over.
    gridArticulos->fila_editable = [this](int f) {
        return f < 0 || f >= documento().cuenta_lineas() || documento().linea(f).fila_albaran == FilaPropia;
    };
}


} // namespace compras
