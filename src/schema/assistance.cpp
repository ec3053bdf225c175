// Assistance reports: a header and one line table holding labour ("Trabajo") and material
// ("Material") lines, each kind numbered from 1.
#include "schema/grupos.h"

namespace schema {

void tablas_partes(Tablas &t)
{
    // No "Fecha": the report's date is "Fecha Aviso", the second field.
    t.push_back({"Cabecera Partes de Asistencia", {
        db::long_("Numero"),
        db::dateTime("Fecha Aviso"),
        db::dateTime("Fecha Inicio"),
        db::dateTime("Fecha Fin"),
        db::integer("Moneda"),
        db::text("Maquina", 15),
        db::long_("Cliente"),
        db::memo("Observaciones"),
        db::text("Nombre Asistencia", 50),
        db::text("Domicilio Asistencia", 50),
        db::long_("Codigo Postal Asistencia"),
        db::text("Poblacion Asistencia", 50),
        db::text("Telefono 1", 17),
        db::text("Telefono 2", 17),
        db::text("Fax", 17),
        db::text("Persona Contacto", 50),
        db::boolean("Garantia"),
        db::text("Razon Social", 40),
        db::text("Domicilio", 40),
        db::long_("Codigo Postal"),
        db::text("Poblacion", 40),
        db::text("Provincia", 25),
        db::long_("Responsable"),         // employee in charge
        db::long_("Forma de Pago"),
        db::boolean("Facturado"),
        db::text("Documento", 50),
        db::single("Descuento PP"),
        dinero("Gastos"),
        dinero("Portes"),
    }, {
        {"CPDA_NUM", {"Numero"}, true, true},
        {"CPDA_CLI", {"Cliente"}, false, false},
        {"CPDA_FEC", {"Fecha Aviso"}, false, false},
    }});

    // "Empleado", "Nombre", "Hora Inicio" and "Hora Fin" are filled on labour lines only.
    t.push_back({"Lineas Partes de Asistencia", {
        db::long_("Numero"),
        db::long_("Linea"),
        db::text("Tipo", 10),             // "Trabajo" or "Material"
        db::long_("Empleado"),
        db::text("Nombre", 40),
        db::text("Articulo", 20),
        db::text("Descripcion", 255),
        db::dateTime("Hora Inicio"),
        db::dateTime("Hora Fin"),
        dinero("Coste"),
        db::single("Cantidad"),           // hours on a labour line
        dinero("Precio"),
        db::single("Descuento"),
        db::single("IVA"),
        db::single("RE"),
    }, {
        // Line 1 exists once per kind, so the key takes "Tipo" as well.
        {"LPDA_NUM", {"Numero", "Tipo", "Linea"}, true, true},
        {"LPDA_EMP", {"Empleado"}, false, false},
        {"LPDA_ART", {"Articulo"}, false, false},
    }});
}

} // namespace schema
