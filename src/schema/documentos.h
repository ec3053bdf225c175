// The shape that every document type shares: a header table "Cabecera " + type keyed on "Numero",
// and a line table "Lineas " + type keyed on ("Numero", "Linea").
#pragma once

#include "schema/grupos.h"

namespace schema {

// The common header of the sales family (quotes, pro-formas, orders, delivery notes, invoices and
// notes). Invoices and notes carry "Cierre Caja" after "Observaciones", where their window writes it.
inline std::vector<db::FieldDef> cabecera_venta(bool cierreCaja)
{
    std::vector<db::FieldDef> f = {
        db::long_("Numero"),              // series * 100000 + counter
        db::dateTime("Fecha"),
        db::integer("Moneda"),            // 1 pesetas, 2 euros
        db::text("Maquina", 15),
        db::long_("Cliente"),
        db::text("Persona Contacto", 50),
        db::dateTime("Fecha Aviso"),
        db::boolean("Garantia"),
        db::memo("Observaciones"),
    };
    if (cierreCaja)
        f.push_back(db::boolean("Cierre Caja"));   // the invoice of a cash closing; always False on notes
    const std::vector<db::FieldDef> resto = {
        db::long_("Representante"),
        db::single("Comision"),
        db::text("Aplicar Comision", 20), // "Total" or "Base Imponible"
        db::long_("Forma de Pago"),
        db::dateTime("Fecha Caducidad"),
        db::text("Realizado por", 40),
        db::boolean("Facturado"),
        db::text("Documento", 50),        // "En <type> nº <number>", "En ContaPlus con fecha ..."
        db::text("Razon Social", 40),
        db::text("Domicilio", 40),
        db::long_("Codigo Postal"),
        db::text("Poblacion", 40),
        db::text("Provincia", 25),
        db::text("Pais", 25),
        db::text("Telefono", 17),
        db::text("Notas", 17),
        db::text("Transportista", 17),
        db::text("Tipo Portes", 1),       // "D" or "P"
        db::single("Descuento PP"),
        dinero("Gastos"),
        dinero("Portes"),
    };
    f.insert(f.end(), resto.begin(), resto.end());
    return f;
}

// The line of every document type. "Articulo" holds an article reference, empty on a comment line,
// or on invoices and notes "ALBARA" + the number of an included delivery note; "Descripcion" takes
// an article's whole description (250 characters).
inline std::vector<db::FieldDef> linea_documento()
{
    return {
        db::long_("Numero"),
        db::long_("Linea"),
        db::text("Articulo", 20),
        db::text("Descripcion", 255),
        dinero("Coste"),
        db::single("Cantidad"),
        dinero("Precio"),
        db::single("Descuento"),
        db::single("IVA"),
        db::single("RE"),
    };
}

// Header indexes: the key on "Numero", then the party (customer or supplier) and the date.
// prefijo names the indexes, which must be unique in the whole file.
inline std::vector<db::IndexDef> indices_cabecera(const QString &prefijo, const QString &campoTercero,
                                                  const QString &sufijoTercero)
{
    return {
        {"C" + prefijo + "_NUM", {"Numero"}, true, true},
        {"C" + prefijo + "_" + sufijoTercero, {campoTercero}, false, false},
        {"C" + prefijo + "_FEC", {"Fecha"}, false, false},
    };
}

// Line indexes: the key on ("Numero", "Linea"), then the article.
inline std::vector<db::IndexDef> indices_lineas(const QString &prefijo)
{
    return {
        {"L" + prefijo + "_NUM", {"Numero", "Linea"}, true, true},
        {"L" + prefijo + "_ART", {"Articulo"}, false, false},
    };
}

// Appends the header table and the line table of one document type.
inline void tablas_documento(Tablas &t, const QString &tipo, std::vector<db::FieldDef> cabecera,
                             std::vector<db::IndexDef> indicesCabecera, std::vector<db::FieldDef> lineas,
                             const QString &prefijo)
{
    t.push_back({"Cabecera " + tipo, std::move(cabecera), std::move(indicesCabecera)});
    t.push_back({"Lineas " + tipo, std::move(lineas), indices_lineas(prefijo)});
}

// The same for a type of a party's documents: the header ends with the field of the order it
// served or received (pedido; "" none) and is indexed on the party (campoTercero, its suffix).
// The order's field is indexed last: what is still pending of an order is summed per line over
// the documents that served it, which would otherwise read every header.
inline void tablas_documento_parte(Tablas &t, const QString &tipo, const QString &prefijo, std::vector<db::FieldDef> cabecera,
                                   const QString &pedido, const QString &campoTercero, const QString &sufijoTercero,
                                   std::vector<db::FieldDef> lineas)
{
    std::vector<db::IndexDef> indices = indices_cabecera(prefijo, campoTercero, sufijoTercero);
    if (!pedido.isEmpty()) {
        cabecera.push_back(db::long_(pedido));
        indices.push_back({"C" + prefijo + "_PED", {pedido}, false, false});
    }
    tablas_documento(t, tipo, std::move(cabecera), std::move(indices), std::move(lineas), prefijo);
}

// A sales type's tables: the header with "Cierre Caja" (invoices and notes) or without, and with the
// customer order it served when asked.
inline void documento_venta(Tablas &t, const QString &tipo, const QString &prefijo, bool cierreCaja, bool pedidoServido)
{
    tablas_documento_parte(t, tipo, prefijo, cabecera_venta(cierreCaja), pedidoServido ? "Pedido Servido" : "", "Cliente", "CLI",
                           linea_documento());
}

} // namespace schema
