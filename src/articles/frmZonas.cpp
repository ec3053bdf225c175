// The zone window on the master-record frame, with its customers, statistics and monthly totals.
#include "articles/frmZonas.h"

#include "articles/zonas.h"
#include "masters/codigos.h"
#include "masters/ventanas/pestanas.h"
#include "services/globales.h"

#include <QDate>
#include <QTreeWidget>

using namespace calculos;
using namespace maestros;
using namespace servicios;

namespace articulos {

namespace {

// The zone's customers in code order, each column as the list shows it.
maestros::Relacionados clientes_de_la_zona()
{
    maestros::Relacionados r;
    r.titulos = {QStringLiteral("Codigo"), QStringLiteral("Razon Social"), QStringLiteral("Domicilio"), QStringLiteral("Telefono 1"),
                 QStringLiteral("Cod. Postal"), QStringLiteral("Poblacion")};
    // One width for each title above, in the same order; a column added to one list needs its
    // place in the other and in the rows below.
    r.anchos = {1000, 2000, 2000, 1200, 1000, 1500};
    // The query runs when this is called with a zone code, not when the description is built, so
    // each call reads the customers anew from the shared database.
    r.filas = [](qint32 zona) {
        std::vector<QStringList> filas;
        for (const ClienteZona &c : clientes_zona(db::shared(), zona))
            filas.push_back({c.codigo, c.razon_social, c.domicilio, c.telefono, c.codigo_postal, c.poblacion});
        return filas;
    };
    r.ventana = QStringLiteral("frmClientes");
    r.consejo_ver = QStringLiteral("Ver Cliente (F6)");
    return r;
}

} // namespace

// The base builds its toolbar and list first, and the two const members then take those same
// pointers, so no second widget exists.
PestanaClientesZona::PestanaClientesZona(frmFichero *ventana)
    : PestanaRelacionados(ventana, clientes_de_la_zona(), QStringLiteral("Clientes de la Zona: ")), toolClientes(toolArticulos),
      lvClientes(lvArticulos)
{
    lvClientes->setObjectName(QStringLiteral("lvClientes"));
}

frmZonas::frmZonas(QWidget *parent) : frmFichero(descripcion_zonas(), parent)
{
    setObjectName(QStringLiteral("frmZonas"));
    // The pages are added in the order customers, statistics, totals, each built before it is
    // handed to the frame.
    clientes = new PestanaClientesZona(this);
    añade_pestana(clientes, QStringLiteral("&Clientes"), clientes);
    // Static, so it is built once with the first zone window and the functions below can use it
    // without capturing it, for as long as the pages call them.
    static const calculos::Parte zonas = calculos::parte_zonas();
    estadisticas = new PestanaEstadisticas(
        this,
        [](qint32 zona, const RangoFechas &r, const QStringList &clausulas) { return estadisticas_parte(zonas, zona, r, clausulas); },
        QStringLiteral("de la zona "));
    añade_pestana(estadisticas, QStringLiteral("&Estadisticas"), estadisticas);
    acumulados = new PestanaAcumulados(
        this, calculos::series_parte(zonas),
        [](qint32 zona, const QStringList &c) { return calculos::acumulados_parte(zonas, zona, c, QDate::currentDate()); },
        QStringLiteral("de la zona "), std::nullopt);
    añade_pestana(acumulados, QStringLiteral("&Acumulados"), acumulados);
}

} // namespace articulos
