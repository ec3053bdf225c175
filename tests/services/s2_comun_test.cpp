/*
 * Builds a small company database in a temporary folder for each test and makes it the shared
 * database of the process. Setup creates the tables, closes the file, and only then opens it again
 * through shared(), whose handle the row helpers use by default. It also changes process-wide
 * state: the current folder, the globals, the shared file and the message log. Teardown undoes the
 * folder and the shared file and clears the log, so tests can follow one another.
 */
#include "s2_comun_test.h"

#include "services/globales.h"

#include <QDir>
#include <QGuiApplication>

using namespace servicios;

using namespace db;

namespace {

// "Tabla Descuentos" is the one table without an index. "Articulos Compuestos" is keyed by article
// and line together, so one article can have several lines.
std::vector<TableDef> tablas()
{
    return {
        {"Clientes",
         {long_("Codigo"), text("Razon Social", 40), text("Domicilio", 40), text("Telefono 1", 17),
          text("Poblacion", 40), dateTime("Antiguedad"), boolean("Publicidad")},
         {{"CLI_COD", {"Codigo"}, true}, {"CLI_RAZ", {"Razon Social"}}}},
        {"Proveedores",
         {long_("Codigo"), text("Razon Social", 40), text("Domicilio", 40), text("Telefono 1", 17),
          text("Poblacion", 40)},
         {{"PRO_COD", {"Codigo"}, true}}},
        {"Tipos de Impuestos", {long_("Codigo"), text("Nombre", 40), single("IVA")}, {{"TDI_COD", {"Codigo"}, true}}},
        {"Zonas", {long_("Codigo"), text("Nombre", 40)}, {{"ZON_COD", {"Codigo"}, true}}},
        {"Formas de Pago", {long_("Codigo"), text("Nombre", 40)}, {{"FDP_COD", {"Codigo"}, true}}},
        {"Articulos",
         {text("Referencia", 13), text("Descripcion", 250), long_("Tipo Impuesto", 1), text("Referencia Proveedor 1", 13),
          text("Tipo Articulo", 15, QStringLiteral("Material")), text("Ubicacion", 40), double_("Stock"),
          single("PVP 1"), boolean("Compuesto")},
         {{"ART_REF", {"Referencia"}, true}, {"ART_DES", {"Descripcion"}}, {"ART_ZRPRO", {"Referencia Proveedor 1"}}}},
        {"Articulos Compuestos",
         {text("Articulo", 13), long_("Linea"), text("Referencia", 13), single("Cantidad")},
         {{"ACO_ART", {"Articulo", "Linea"}, true}}},
        {"Maquinas",
         {text("Codigo", 15), long_("Tipo Maquina"), text("Marca", 30), text("Modelo", 50), text("Color", 25),
          long_("Cliente")},
         {{"MAQ_COD", {"Codigo"}, true}}},
        {"Tipos de Maquinas", {long_("Codigo"), text("Nombre", 40)}, {{"TDM_COD", {"Codigo"}, true}}},
        {"Cabecera Albaranes de Venta",
         {long_("Numero"), dateTime("Fecha"), long_("Cliente")},
         {{"CAV_NUM", {"Numero"}, true}}},
        {"Cabecera Tickets de Venta",
         {long_("Numero"), dateTime("Fecha"), long_("Cliente"), boolean("Aplazado")},
         {{"CTV_NUM", {"Numero"}, true}}},
        {"Gastos",
         {long_("Numero Gasto"), dateTime("Fecha"), integer("Moneda"), single("Importe"), text("Causante", 40)},
         {{"GAS_NUM", {"Numero Gasto"}, true}}},
        {"Tabla Descuentos", {single("C00")}, {}},
    };
}

} // namespace

void EmpresaPrueba::SetUp()
{
    ASSERT_TRUE(carpeta.isValid());
    // Kept before the folder changes, since TearDown has no other way back.
    carpeta_anterior = QDir::currentPath();
    QDir::setCurrent(carpeta.path());
    fichero = carpeta.filePath(QStringLiteral("01.MDB"));
    {
        // The handle that creates the tables is closed before the same path becomes the shared
        // file.
        auto d = Database::open(fichero, OpenMode::Create);
        for (const TableDef &t : tablas())
            d->createTable(t);
        d->close();
    }
    restablece_globales();
    // Set after the reset, which could otherwise undo it.
    G.MonedaPrincipal = 2;
    setSharedFile(fichero);
    base = shared();
    mensajes_prueba::activa();
    mensajes_prueba::limpia();
}

void EmpresaPrueba::TearDown()
{
    mensajes_prueba::limpia();
    // The fixture's reference is dropped before the shared file is unset. The old folder comes
    // back before carpeta is destroyed with the fixture, as Windows does not remove a process's
    // current folder.
    base.reset();
    setSharedFile(QString());
    QDir::setCurrent(carpeta_anterior);
    // Override cursors form a stack and each restore pops one, so the loop runs until none is
    // left.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void EmpresaPrueba::inserta(Database &d, const QString &tabla, const QStringList &campos, const QVariantList &valores)
{
    auto rs = d.openTable(tabla);
    rs->addNew();
    // Paired by position: valores needs at least as many items as campos. Nothing is stored until
    // update().
    for (int i = 0; i < campos.size(); ++i)
        rs->setValue(campos.at(i), valores.at(i));
    rs->update();
}

void EmpresaPrueba::inserta(const QString &tabla, const QStringList &campos, const QVariantList &valores)
{
    inserta(*base, tabla, campos, valores);
}

std::shared_ptr<Database> EmpresaPrueba::crea_agenda()
{
    auto d = Database::open(carpeta.filePath(QStringLiteral("AGENDA.MDB")), OpenMode::Create);
    // Keyed by letter and line, so line numbers can repeat under different letters.
    d->createTable({"Telefonos",
                    {text("Letra", 2), integer("Linea"), text("Nombre", 40), text("Telefono", 10), text("Correo", 40)},
                    {{"TEL_LET", {"Letra", "Linea"}, true}}});
    return d;
}
