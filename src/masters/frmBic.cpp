// The bank directory window: its description on the frame. The code is text of up to four digits,
// stored as typed; the BIC is required and the name may stay empty. A list of every bank stands
// beside the boxes, the function keys run the commands and the hints go to the window's own bar.
#include "masters/frmBic.h"

namespace maestros {

DescripcionFichero descripcion_bic()
{
    using K = TeclasCampo;
    DescripcionFichero d;
    d.titulo = QStringLiteral("Directorio de Bancos (BIC)");
    d.textos = {QStringLiteral("BIC"), QStringLiteral("Codigos BIC "), QStringLiteral("de la "), QStringLiteral("una "),
                QStringLiteral("la "), QStringLiteral("mostrada "), QStringLiteral("primera "), QStringLiteral("ultima "),
                QStringLiteral("nueva "), QStringLiteral("NRBE")};
    d.mensaje_cambios = QStringLiteral("Los datos del banco mostrado han sufrido modificaciones. ¿Desea guardar los cambios?");
    d.titulo_grande = QStringLiteral("Directorio de Bancos");
    d.lista_lateral = 2;
    d.teclas_funcion = true;
    d.barra_propia = true;
    d.campo_busqueda = 1;   // by BIC, the list filled at once
    d.busqueda_llena = true;
    d.ancho_codigo = 4;
    d.obligatorios = {1};
    d.posicion_nombre = 2;
    d.sin_comandos = {QStringLiteral("orden codigo"), QStringLiteral("orden nombre"), QStringLiteral("imprimir"),
                      QStringLiteral("duplicar")};
    d.campos = {campo_fichero(0, "NRBE", "NRBE:", -1, 4, K::Digitos),
                campo_fichero(1, "Bic", "BIC:", -1, 11),
                campo_fichero(2, "Nombre", "Nombre:", -1, 40)};
    return d;
}

frmBic::frmBic(QWidget *parent) : frmFichero(descripcion_bic(), parent)
{
    setObjectName(QStringLiteral("frmBic"));
}

} // namespace maestros
