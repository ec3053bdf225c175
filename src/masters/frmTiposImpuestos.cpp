// The tax-type and family windows on the frame, and the registry of this folder's windows.
#include "masters/frmTiposImpuestos.h"

#include "masters/codigos.h"
#include "masters/frmClientes.h"
#include "masters/frmProveedores.h"
#include "masters/frmRepresentantes.h"
#include "masters/frmTablaDescuentos.h"
#include "masters/frmEmpleados.h"
#include "masters/frmBic.h"
#include "masters/frmFormasPago.h"
#include "masters/frmOfertas.h"
#include "masters/ventanas/pestanas.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/ventanas/ventanas.h"

using namespace servicios;
using namespace calculos;

namespace maestros {

// Gives the tax-type and family windows their three extra tabs: related articles, statistics and
// monthly totals. Each constructor passes its tabs the functions that calculate the figures from a
// record's code and a list of clauses. Tax types have functions of their own, while families use
// the general line functions with one shared ParteLineas.
frmTiposImpuestos::frmTiposImpuestos(QWidget *parent) : frmFichero(descripcion_tipos_impuestos(), parent)
{
    setObjectName(QStringLiteral("frmTiposImpuestos"));
    articulos = new PestanaRelacionados(this, QStringLiteral("Tipo Impuesto"), QStringLiteral("Artículos del Tipo de Impuesto: "));
    añade_pestana(articulos, QStringLiteral("Artí&culos"), articulos);
    estadisticas = new PestanaEstadisticas(this, estadisticas_tipo_impuesto, QStringLiteral("del tipo de impuesto "));
    añade_pestana(estadisticas, QStringLiteral("&Estadisticas"), estadisticas);
    // The last argument sets the quantity format for the totals, where the party windows pass
    // nullopt.
    acumulados = new PestanaAcumulados(
        this, series_tipo_impuesto(),
        [](qint32 codigo, const QStringList &c) { return acumulados_tipo_impuesto(codigo, c, QDate::currentDate()); },
        QStringLiteral("del tipo de impuesto "), int(FormatoCantidades));
    añade_pestana(acumulados, QStringLiteral("&Acumulados"), acumulados);
}

frmFamilias::frmFamilias(QWidget *parent) : frmFichero(descripcion_familias(), parent)
{
    setObjectName(QStringLiteral("frmFamilias"));
    articulos = new PestanaRelacionados(this, QStringLiteral("Familia"), QStringLiteral("Artículos de la Familia: "));
    añade_pestana(articulos, QStringLiteral("Artí&culos"), articulos);
    // Built once, when the first family window opens, and kept until the program ends. The lambdas
    // below outlive this constructor and use it without a capture, which only a static allows; a
    // plain local would be gone by the time the tabs calculate.
    static const ParteLineas familias = parte_familias_ventana();
    estadisticas = new PestanaEstadisticas(
        this,
        [](qint32 familia, const RangoFechas &r, const QStringList &clausulas) {
            return estadisticas_lineas(familias, familia, r, clausulas);
        },
        QStringLiteral("de la familia "));
    añade_pestana(estadisticas, QStringLiteral("&Estadisticas"), estadisticas);
    // The series and their totals must come from the same familias, so that the months calculated
    // belong to the series shown.
    acumulados = new PestanaAcumulados(
        this, series_lineas(familias),
        [](qint32 familia, const QStringList &c) { return acumulados_lineas(familias, familia, c, QDate::currentDate()); },
        QStringLiteral("de la familia "), int(FormatoCantidades));
    añade_pestana(acumulados, QStringLiteral("&Acumulados"), acumulados);
}

} // namespace maestros
