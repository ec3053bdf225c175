// The catalogue of treasury tables: one entry per table, built from a few small setters.
#include "schema/tablas_tesoreria.h"

#include "platform/db/database.h"

#include <algorithm>

namespace schema {

namespace {

TablaTesoreria tabla(const char *nombre, const char *clave, int signo, const char *palabra, const char *singular,
                     const char *ventana, int ayuda, bool ayuda_menu = true)
{
    TablaTesoreria t;
    t.nombre = QString::fromUtf8(nombre);
    t.clave = QString::fromUtf8(clave);
    // The literal, not the field constant: other files' statics may build the catalogue before
    // the constants are set.
    t.campo_fecha = QStringLiteral("Vencimiento");
    t.signo = signo;
    t.palabra = QString::fromUtf8(palabra);
    t.singular = QString::fromUtf8(singular);
    t.ventana = QString::fromUtf8(ventana);
    t.ayuda = ayuda;
    t.ayuda_menu = ayuda_menu;
    return t;
}

// A collection or payment: due, in a state, of a party, from a document.
TablaTesoreria recibo(TablaTesoreria t, const char *tabla_tercero, const char *campo, const char *nombre = "Razon Social",
                      const char *enlace = "Factura", const char *etiqueta = "Factura:")
{
    t.tabla_tercero = QString::fromUtf8(tabla_tercero);
    t.campo_tercero = QString::fromUtf8(campo);
    t.nombre_tercero = QString::fromUtf8(nombre);
    t.enlace = QString::fromUtf8(enlace);
    t.etiqueta_enlace = QString::fromUtf8(etiqueta);
    return t;
}

// The schedule of an invoice or a note; a note's only while the second series is on.
TablaTesoreria de_documento(TablaTesoreria t, bool nota)
{
    t.cobro_documento = true;
    t.serie_b = nota;
    return t;
}

// An income or an expense: dated, in no state, its "Causante" a text.
TablaTesoreria movimiento(TablaTesoreria t)
{
    t.campo_fecha = QStringLiteral("Fecha");
    t.estado = false;
    return t;
}

std::vector<TablaTesoreria> catalogo()
{
    const char *recibos = "frmRecibosPagos", *movimientos = "frmIngresosGastos";
    std::vector<TablaTesoreria> r;
    TablaTesoreria t = de_documento(recibo(tabla("Recibos de Clientes", "Numero Recibo", 1, "recibo ", "Recibo de Cliente",
                                                 recibos, 6002),
                                           "Clientes", "Cliente"),
                                    false);
    t.banco = true;
    r.push_back(t);
    r.push_back(movimiento(tabla("Ingresos", "Numero Ingreso", 1, "ingreso ", "Ingreso", movimientos, 6003)));
    r.push_back(de_documento(recibo(tabla("Cobros de Notas de Venta", "Numero Cobro", 1, "cobro ", "Cobro Nota de Venta",
                                          recibos, 6002, false),
                                    "Clientes", "Cliente"),
                             true));
    r.push_back(de_documento(recibo(tabla("Pagos a Proveedores", "Numero Pago", -1, "pago ", "Pago a Proveedor", recibos, 6005),
                                    "Proveedores", "Proveedor"),
                             false));
    r.push_back(recibo(tabla("Pagos a Representantes", "Numero Pago", -1, "pago ", "Pago a Representante", recibos, 6006),
                       "Representantes", "Representante", "Nombre"));
    r.push_back(recibo(tabla("Pagos a Empleados", "Numero Pago", -1, "pago ", "Pago a Empleado", recibos, 6007), "Empleados",
                       "Empleado", "Nombre", "Parte Trabajo", "P.Trabajo:"));
    r.push_back(movimiento(tabla("Gastos", "Numero Gasto", -1, "gasto ", "Gasto", movimientos, 6008)));
    r.push_back(de_documento(recibo(tabla("Pagos de Notas de Compra", "Numero Pago", -1, "pago ", "Pago Nota de Compra", recibos,
                                          6005, false),
                                    "Proveedores", "Proveedor"),
                             true));
    return r;
}

} // namespace

const std::vector<TablaTesoreria> &tablas_tesoreria()
{
    static const std::vector<TablaTesoreria> t = catalogo();
    return t;
}

QString sql_tesoreria(Tesoreria t) { return db::quoted(nombre_tesoreria(t)); }

const TablaTesoreria *tabla_tesoreria_de(const QString &nombre)
{
    const auto &t = tablas_tesoreria();
    const auto i = std::ranges::find(t, nombre, &TablaTesoreria::nombre);
    return i == t.end() ? nullptr : &*i;
}

std::optional<Tesoreria> tesoreria_de(const QString &nombre)
{
    const TablaTesoreria *t = tabla_tesoreria_de(nombre);
    if (!t)
        return std::nullopt;
    return Tesoreria(t - tablas_tesoreria().data());
}

} // namespace schema
