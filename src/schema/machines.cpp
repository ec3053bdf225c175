// Customers' machines and machine types.
#include "schema/grupos.h"

namespace schema {

using namespace db;

namespace {

// Builds two table definitions, machines and their types, and appends them to the list the caller
// passes. Each builder returns a complete definition by value, fields first and indexes after, and
// tablas_maquinas pushes them in a fixed order. No state is shared and no database is touched
// here.
TableDef maquinas()
{
    // The search dialog takes the first three fields.
    return {"Maquinas",
            {
                text("Codigo", 15),
                long_("Tipo Maquina"),
                text("Marca", 30),
                text("Modelo", 50),
                text("Color", 25),
                long_("Cliente"),
                text("Numero Serie", 50),
                dateTime("Fecha Compra"),
                text("Numero Chasis", 50),
                dateTime("Fecha Fabricacion"),
                text("Numero Serie 2", 50),
                text("Numero Serie 3", 50),
                long_("Empleado"),
                text("Numero Garantia", 50),
                dateTime("Fecha Inicio Garantia"),
                dateTime("Fecha Fin Garantia"),
                text("Numero Contrato", 50),
                dateTime("Fecha Inicio Contrato"),
                dateTime("Fecha Fin Contrato"),
                text("Archivo Imagen", 100),
                memo("Observaciones"),
            },
            {{"MAQ_COD", {"Codigo"}, true}, {"MAQ_CLI", {"Cliente"}}}};
}

TableDef tipos_maquinas()
{
    // With both defaults left in place, "TDM" yields TDM_COD on "Codigo" and TDM_NOM on "Nombre",
    // so renaming the "Nombre" field means passing its new name as campo too.
    return {"Tipos de Maquinas",
            {long_("Codigo"), text("Nombre", 40), memo("Observaciones")},
            indices_codigo("TDM")};
}

} // namespace

void tablas_maquinas(Tablas &t)
{
    t.push_back(maquinas());
    t.push_back(tipos_maquinas());
}

} // namespace schema
