// Desk utilities: SMS templates in the company file; the agenda file's day planner and phone book.
#include "schema/grupos.h"

namespace schema {

using namespace db;

void tablas_utilidades(Tablas &t)
{
    t.push_back({"SMS", {counter("Id"), memo("Texto")}, {{"Id", {"Id"}, true, true}}});
}

void tablas_agenda(Tablas &t)
{
    // Slot 1 to 35 of a day; a day's rows are rewritten whole.
    t.push_back({"Agenda",
                 {dateTime("Fecha"), integer("Linea"), text("Hora", 5), text("Texto", 255)},
                 {{"AGE_FEC", {"Fecha", "Linea"}}}});
    // "Letra" is the tab number, "0" to "11".
    t.push_back({"Telefonos",
                 {text("Letra", 2), integer("Linea"), text("Nombre", 40), text("Telefono", 10),
                  text("Correo", 40)},
                 {{"TEL_LET", {"Letra", "Linea"}, true}}});
}

} // namespace schema
