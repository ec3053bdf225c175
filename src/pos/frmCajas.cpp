// The cash-register window: its description on the frame and its activity tabs.
#include "pos/frmCajas.h"

#include "masters/ventanas/pestanas.h"
#include "pos/cajas.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <QGridLayout>
#include <QLabel>

using namespace maestros;
using namespace servicios;

namespace tpv {

frmCajas::frmCajas(QWidget *parent) : frmParte(descripcion_cajas(), parent)
{
    setObjectName(QStringLiteral("frmCajas"));
    // The opening balance in the other currency, beside its box.
    if (QWidget *saldo = bdCampo(CajaSaldoInicial))
        if (auto *rejilla = qobject_cast<QGridLayout *>(saldo->parentWidget()->layout())) {
            int fila = 0, columna, filas, columnas;
            rejilla->getItemPosition(rejilla->indexOf(saldo), &fila, &columna, &filas, &columnas);
            etiEuro4 = new QLabel;
            etiEuro4->setObjectName(QStringLiteral("etiEuro4"));
            etiEuro4->setMinimumWidth(90);
            rejilla->addWidget(etiEuro4, fila, columna + columnas);
            etiEuro4->setVisible(G.MonedaDual);   // once in the window: never shown as a window of its own
        }
    añade_actividad(estadisticas_caja, series_caja(), acumulados_caja, QStringLiteral("de la caja "),
                    new PestanaDocumentos(this, parte_caja_documentos(), QStringLiteral("Documentos de la caja : ")));
}

void frmCajas::al_cambiar_campo(int i)
{
    if (i != CajaSaldoInicial || !etiEuro4)
        return;
    etiEuro4->setText(servicios::importe_otra_moneda(importe_tecleado(texto(i)), G.MonedaPrincipal));
}

void frmCajas::limpia_extra()
{
    if (etiEuro4)
        etiEuro4->clear();
}

} // namespace tpv
