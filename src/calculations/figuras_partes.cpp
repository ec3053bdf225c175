// The parties of the figures engine: each party described once, its document types and treasury
// tables with their signs, words and monthly entries.
#include "calculations/figuras.h"

#include "platform/db/database.h"
#include "schema/tablas_tesoreria.h"
#include "schema/tipos_documento.h"
#include "services/globales.h"

#include <array>

using schema::lineas_de;
using schema::nombre_tipo;
using schema::Tipo;
using T = schema::Tesoreria;

namespace calculos {

namespace {

TipoParte documento(Tipo tipo, int clase)
{
    TipoParte t;
    const schema::TipoDocumento &e = schema::tipo_documento(tipo);
    t.tipo = e.nombre;
    t.documento = &e;
    t.tabla = e.tabla_cabecera();
    t.serie_b = e.serie_b;
    t.clase = clase;
    return t;
}

// A document type whose party sits on its lines (purchase documents by a machine).
TipoParte por_sus_lineas(Tipo tipo, int clase)
{
    TipoParte t = documento(tipo, clase);
    t.tabla_lineas = lineas_de(tipo);
    return t;
}

// A treasury table as its catalogue entry describes it.
TipoParte tesoreria(const schema::TablaTesoreria &e, int clase)
{
    TipoParte t;
    t.tipo = t.tabla = e.nombre;
    t.campo_numero = e.clave;
    t.campo_fecha = e.campo_fecha;
    t.coleccion = true;
    t.estado = e.estado;
    t.serie_b = e.serie_b;
    t.clase = clase;
    t.clase_tesoreria = e.signo;
    return t;
}

TipoParte tesoreria(schema::Tesoreria tabla, int clase) { return tesoreria(schema::tabla_tesoreria(tabla), clase); }

// The collections or payments of a document type, as its catalogue entry names them.
TipoParte tesoreria_de(Tipo tipo, int clase)
{
    const QString &tabla = schema::tipo_documento(tipo).tabla_cobros;
    if (const schema::TablaTesoreria *e = schema::tabla_tesoreria_de(tabla))
        return tesoreria(*e, clase);
    throw db::Error(0, QStringLiteral("Tabla de tesorería desconocida: ") + tabla);
}

TipoParte cuenta(TipoParte t, const QString &palabra, const QString &entrada = {}, const QString &cantidad = {},
                 const QString &importe = {}, bool primer_mes = false)
{
    t.cuenta = true;
    t.palabra = palabra;
    if (!entrada.isEmpty()) {
        t.entrada_mensual = entrada;
        t.titulo_cantidad = cantidad;
        t.titulo_importe = importe;
    }
    t.primer_mes = primer_mes;
    return t;
}

// A document type counted, with its monthly series under its own name; its earliest document
// starts the months.
TipoParte contado(Tipo tipo, int clase, const char *palabra, const QString &cantidad, const QString &importe)
{
    TipoParte t = documento(tipo, clase);
    return cuenta(t, palabra, t.tipo, cantidad, importe, true);
}

// Invoices or notes of sale or purchase, counted as their party's statistics name them.
TipoParte facturas_contadas(Tipo tipo) { return contado(tipo, 1, "Facturas", "Nº Facturas", "Importe Facturas"); }

TipoParte notas_contadas(Tipo tipo)
{
    const QString lado = schema::tipo_documento(tipo).compra ? QStringLiteral("Compra") : QStringLiteral("Venta");
    return contado(tipo, 1, "Notas", QStringLiteral("Nº Notas ") + lado, QStringLiteral("Importe Notas de ") + lado);
}

// Counted with one amount column and no counts in the monthly totals, under the entry given (the
// type's own name when none).
TipoParte mensual(TipoParte t, const char *palabra, const char *entrada = nullptr, bool primer_mes = false)
{
    const QString e = entrada ? QString::fromUtf8(entrada) : t.tipo;
    return cuenta(std::move(t), QString::fromUtf8(palabra), e, QString(), e, primer_mes);
}

// Counted under its own name, its word and its monthly entry alike.
TipoParte con_su_nombre(TipoParte t)
{
    const QString e = t.tipo;
    return cuenta(std::move(t), e, e, QString(), e);
}

// Every treasury table, counted with its word and monthly entry, its sign (clase_tesoreria) the
// catalogue's: a till counts them in its balance by that sign, the company and a machine in the
// second balance.
struct TesoreriaPorClase {
    TipoParte recibos, ingresos, pagos_proveedores, pagos_representantes, pagos_empleados, gastos, cobros_notas,
        pagos_notas;
};

TesoreriaPorClase tesoreria_contada(bool en_saldo)
{
    const auto signo = [en_saldo](TipoParte t) {
        t.clase = en_saldo ? t.clase_tesoreria : 0;
        return t;
    };
    TesoreriaPorClase t{signo(mensual(tesoreria_de(Tipo::FacturasVenta, 0), "Recibos", "Recibos")),
                        signo(con_su_nombre(tesoreria(T::Ingresos, 0))),
                        signo(con_su_nombre(tesoreria(T::PagosProveedores, 0))),
                        signo(con_su_nombre(tesoreria(T::PagosRepresentantes, 0))),
                        signo(con_su_nombre(tesoreria(T::PagosEmpleados, 0))),
                        signo(con_su_nombre(tesoreria(T::Gastos, 0))),
                        signo(mensual(tesoreria_de(Tipo::NotasVenta, 0), "Cobros Notas Venta", "Cobros de Notas Venta")),
                        signo(mensual(tesoreria_de(Tipo::NotasCompra, 0), "Pagos Notas Compra", "Pagos de Notas Compra"))};
    return t;
}

// After a party's documents, every treasury table, then series B's notes with their collections and
// payments: the company's and a machine's types (a machine's purchase notes by their lines).
std::vector<TipoParte> con_tesoreria(std::vector<TipoParte> tipos, TipoParte notas_compra)
{
    const TesoreriaPorClase t = tesoreria_contada(false);
    tipos.insert(tipos.end(), {t.recibos, t.ingresos, t.pagos_proveedores, t.pagos_representantes, t.pagos_empleados, t.gastos,
                               mensual(documento(Tipo::NotasVenta, 1), "Notas Venta", nullptr, true),
                               mensual(std::move(notas_compra), "Notas Compra"), t.cobros_notas, t.pagos_notas});
    return tipos;
}

// A party's invoices and notes, each followed by its collections or payments (their word, monthly
// entry and columns), counted with their monthly series: what a customer or a supplier owes.
using Palabras = std::array<const char *, 4>;
std::vector<TipoParte> facturas_y_notas(Tipo facturas, Tipo notas, const Palabras &cobros, const Palabras &cobros_notas)
{
    // No monthly entry given: the table's own name.
    const auto de = [](Tipo tipo, const Palabras &w) {
        TipoParte t = tesoreria_de(tipo, -1);
        const QString entrada = w[1] ? QString::fromUtf8(w[1]) : t.tipo;
        return cuenta(std::move(t), w[0], entrada, w[2], w[3]);
    };
    return {facturas_contadas(facturas), de(facturas, cobros), notas_contadas(notas), de(notas, cobros_notas)};
}

// The party the documents tab shows beside a row.
TipoParte con_tercero(TipoParte t, const QString &campo, const QString &tabla, const QString &nombre = QStringLiteral("Razon Social"))
{
    t.campo_tercero = campo;
    t.tabla_tercero = tabla;
    t.nombre_tercero = nombre;
    return t;
}

// A document type, or its collections or payments, with the type's own party.
TipoParte con_su_tercero(TipoParte t, Tipo tipo)
{
    return con_tercero(std::move(t), schema::tipo_documento(tipo).campo_tercero, schema::tipo_documento(tipo).tabla_tercero);
}

// A party: its table and the documents' field holding its code.
Parte parte(const char *tabla, const char *campo)
{
    Parte p;
    p.tabla = QString::fromUtf8(tabla);
    p.campo_parte = QString::fromUtf8(campo);
    return p;
}

// A party named by a text code.
Parte parte_texto(const char *tabla, const char *campo)
{
    Parte p = parte(tabla, campo);
    p.clave_texto = true;
    return p;
}

// The type whose first and last documents the statistics show, under the rows' words ("Ultima
// Factura", "Primera Factura"); without primero only the last one.
void extremos(Parte &p, Tipo tipo, const char *ultimo, const char *primero = nullptr)
{
    p.tipo_extremos = nombre_tipo(tipo);
    p.ultimo = QString::fromUtf8(ultimo);
    if (primero)
        p.primero = QString::fromUtf8(primero);
}

} // namespace

// ---- the parties ----

Parte parte_clientes()
{
    Parte p = parte("Clientes", "Cliente");
    TipoParte tickets = contado(Tipo::Tickets, 1, "Tickets", "Nº Tickets", "Importe Tickets");
    tickets.entrega = true;
    p.tipos = {tickets, documento(Tipo::Presupuestos, 0), documento(Tipo::ProForma, 0), documento(Tipo::PedidosClientes, 0),
               documento(Tipo::AlbaranesVenta, 0)};
    for (TipoParte &t : facturas_y_notas(Tipo::FacturasVenta, Tipo::NotasVenta,
                                         {"Recibos", "Recibos de Cliente", "Nº Recibos", "Importe Recibos "},
                                         {"Cobros de Notas", "Cobros de Notas", "Nº Cobros de Notas", "Importe Cobros de Notas"}))
        p.tipos.push_back(std::move(t));
    extremos(p, Tipo::FacturasVenta, "Ultima Factura", "Primera Factura");
    p.palabra_cobrado = QStringLiteral("Importe Cobrado en Tickets");
    return p;
}

namespace {

// A party reached through the records of another table that hold its code (the customers of a
// zone): the customer's counted types but tickets, that is invoices, paid receipts, notes and paid
// note collections, with their monthly series, and the first and last invoice.
Parte parte_a_traves(const char *tabla, const char *via_tabla, const char *via_enlace, const char *via_campo)
{
    Parte p = parte_clientes();
    p.tabla = QString::fromUtf8(tabla);
    p.campo_parte = p.via_enlace = QString::fromUtf8(via_enlace);
    p.via_tabla = QString::fromUtf8(via_tabla);
    p.via_campo = QString::fromUtf8(via_campo);
    std::vector<TipoParte> tipos;
    for (const TipoParte &t : p.tipos)
        if (t.cuenta && !t.entrega)
            tipos.push_back(t);
    p.tipos = tipos;
    p.palabra_cobrado.clear();
    return p;
}

} // namespace

Parte parte_zonas()
{
    Parte p = parte_a_traves("Zonas", "Clientes", "Cliente", "Zona");
    p.via_en_tabla = true;
    return p;
}

Parte parte_proveedores()
{
    Parte p = parte("Proveedores", "Proveedor");
    p.tipos = facturas_y_notas(Tipo::FacturasCompra, Tipo::NotasCompra, {"Pagos", nullptr, "Nº Pagos", "Importe Pagos"},
                               {"Pagos de Notas", "Pagos de Notas", "Nº Pagos de Notas", "Importe Pagos de Notas"});
    p.tipos.insert(p.tipos.begin(), {documento(Tipo::PedidosProveedores, 0), documento(Tipo::AlbaranesCompra, 0)});
    extremos(p, Tipo::FacturasCompra, "Ultima Factura", "Primera Factura");
    return p;
}

Parte parte_representantes()
{
    Parte p = parte("Representantes", "Representante");
    TipoParte facturas = facturas_contadas(Tipo::FacturasVenta), notas = notas_contadas(Tipo::NotasVenta);
    facturas.comision = notas.comision = true;
    p.tipos = {facturas,
               cuenta(tesoreria(T::PagosRepresentantes, -1), "Pagos", schema::nombre_tesoreria(T::PagosRepresentantes), "Nº Pagos",
                      "Importe Pagos"),
               notas};
    extremos(p, Tipo::FacturasVenta, "Ultima Factura");
    return p;
}

Parte parte_empleados()
{
    Parte p = parte("Empleados", "Empleado");
    p.tipos = {cuenta(documento(Tipo::Tickets, 1), "Tickets"), cuenta(tesoreria(T::PagosEmpleados, -1), "Pagos")};
    extremos(p, Tipo::Tickets, "Ultimo Ticket", "Primer Ticket");
    return p;
}

Parte parte_tecnicos()
{
    Parte p = parte("Empleados", "Empleado");
    p.con_maquina = true;
    TipoParte partes = contado(Tipo::Partes, 0, "P. Asistencia", "Nº P. Asistencia", "Horas P. Asistencia");
    partes.campo_fecha = QStringLiteral("Fecha Aviso");
    partes.lineas_cantidad = lineas_de(Tipo::Partes);
    partes.parte_en_lineas = partes.horas_mensuales = true;
    p.tipos = {partes,
               cuenta(tesoreria(T::PagosEmpleados, 0), "Pagos", schema::nombre_tesoreria(T::PagosEmpleados), "Nº Pagos", "Importe Pagos")};
    extremos(p, Tipo::Partes, "Ultimo P. Asistencia", "Primer P. Asistencia");
    return p;
}

Parte parte_cajas()
{
    Parte p = parte("Cajas", "Caja");
    const TesoreriaPorClase t = tesoreria_contada(true);
    p.tipos = {cuenta(documento(Tipo::Tickets, 0), "Tickets"), t.recibos, t.ingresos, t.pagos_proveedores,
               t.pagos_representantes, t.pagos_empleados, t.gastos, t.cobros_notas, t.pagos_notas};
    return p;
}

Parte parte_empresa()
{
    Parte p = parte("Datos Empresa", "");
    p.todas = true;
    p.tipos = con_tesoreria({cuenta(documento(Tipo::Presupuestos, 0), "Presupuestos"),
                             mensual(documento(Tipo::FacturasVenta, 1), "Facturas Venta", nullptr, true),
                             mensual(documento(Tipo::FacturasCompra, -1), "Facturas Compra")},
                            documento(Tipo::NotasCompra, -1));
    extremos(p, Tipo::FacturasVenta, "Ultima Factura");
    return p;
}

Parte parte_maquinas()
{
    Parte p = parte_texto("Maquinas", "Maquina");
    TipoParte partes = documento(Tipo::Partes, -1);
    partes.campo_fecha = QStringLiteral("Fecha Aviso");
    partes.lineas_cantidad = lineas_de(Tipo::Partes);
    const QString compras = nombre_tipo(Tipo::FacturasCompra);
    // The monthly totals: one amount column per entry, purchase invoices and delivery notes together;
    // sales delivery notes only move the first month.
    p.tipos = con_tesoreria({cuenta(documento(Tipo::AlbaranesVenta, 0), "Albaranes Venta", {}, {}, {}, true),
                             mensual(documento(Tipo::FacturasVenta, 1), "Facturas Venta", nullptr, true),
                             mensual(por_sus_lineas(Tipo::FacturasCompra, -1), "Facturas Compra"),
                             cuenta(por_sus_lineas(Tipo::AlbaranesCompra, -1), "Albaranes Compra", compras, {}, compras),
                             mensual(partes, "Partes Asistencia", nullptr, true)},
                            por_sus_lineas(Tipo::NotasCompra, -1));
    extremos(p, Tipo::FacturasVenta, "Ultima Factura");
    return p;
}

Parte parte_historial_maquina()
{
    Parte p = parte_texto("Maquinas", "Maquina");
    p.titulo_fecha = QStringLiteral("Fecha/Vencimiento");
    const auto venta = [](Tipo tipo, int clase) { return con_su_tercero(documento(tipo, clase), tipo); };
    const auto compra = [](Tipo tipo, int clase) { return con_su_tercero(por_sus_lineas(tipo, clase), tipo); };
    const auto registro = [](TipoParte t, const char *campo, const char *tercero, const char *nombre = "Razon Social") {
        t.estado = false;   // every record, whatever its state
        return con_tercero(t, QString::fromUtf8(campo), QString::fromUtf8(tercero), QString::fromUtf8(nombre));
    };
    const auto cobros_de = [](Tipo tipo) {
        TipoParte t = con_su_tercero(tesoreria_de(tipo, 0), tipo);
        t.estado = false;
        return t;
    };
    TipoParte partes = venta(Tipo::Partes, 0);
    partes.campo_fecha = QStringLiteral("Fecha Aviso");
    TipoParte ingresos = registro(tesoreria(T::Ingresos, 0), "Causante", "");
    TipoParte gastos = registro(tesoreria(T::Gastos, 0), "Causante", "");
    TipoParte notas = venta(Tipo::NotasVenta, 1), cobros = cobros_de(Tipo::NotasVenta);
    TipoParte notas_compra = compra(Tipo::NotasCompra, -1);
    TipoParte pagos_notas = cobros_de(Tipo::NotasCompra);
    notas.serie_b = cobros.serie_b = notas_compra.serie_b = pagos_notas.serie_b = true;
    p.tipos = {partes,
               venta(Tipo::Presupuestos, 0),
               venta(Tipo::ProForma, 0),
               venta(Tipo::PedidosClientes, 0),
               venta(Tipo::AlbaranesVenta, 0),
               venta(Tipo::FacturasVenta, 1),
               compra(Tipo::PedidosProveedores, 0),
               compra(Tipo::AlbaranesCompra, 0),
               compra(Tipo::FacturasCompra, -1),
               cobros_de(Tipo::FacturasVenta),
               ingresos,
               cobros_de(Tipo::FacturasCompra),
               registro(tesoreria(T::PagosRepresentantes, 0), "Representante", "Representantes", "Nombre"),
               registro(tesoreria(T::PagosEmpleados, 0), "Empleado", "Empleados", "Nombre"),
               gastos,
               notas,
               cobros,
               notas_compra,
               pagos_notas};
    return p;
}

Parte parte_tipos_maquinas() { return parte_a_traves("Tipos de Maquinas", "Maquinas", "Maquina", "Tipo Maquina"); }

Parte parte_lineas_articulo()
{
    Parte p = parte_texto("Articulos", "Articulo");
    const auto linea = [](Tipo tipo, int clase) {
        TipoParte t = con_su_tercero(documento(tipo, clase), tipo);
        t.por_lineas = true;
        return t;
    };
    TipoParte partes = linea(Tipo::Partes, 0);
    partes.campo_fecha = QStringLiteral("Fecha Aviso");
    TipoParte notas = linea(Tipo::NotasVenta, 1), notas_compra = linea(Tipo::NotasCompra, -1);
    notas.serie_b = notas_compra.serie_b = true;
    // Sales lines add, purchase lines take away.
    p.tipos = {partes};
    for (Tipo t : {Tipo::Tickets, Tipo::Presupuestos, Tipo::ProForma, Tipo::PedidosClientes, Tipo::AlbaranesVenta,
                   Tipo::FacturasVenta, Tipo::PedidosProveedores, Tipo::AlbaranesCompra, Tipo::FacturasCompra})
        p.tipos.push_back(linea(t, schema::tipo_documento(t).compra ? -1 : 1));
    p.tipos.push_back(notas);
    p.tipos.push_back(notas_compra);
    return p;
}

std::vector<TipoParte> tipos_visibles(const Parte &p)
{
    std::vector<TipoParte> r;
    for (const TipoParte &t : p.tipos)
        if (!t.serie_b || servicios::G.SerieBActiva)
            r.push_back(t);
    return r;
}

} // namespace calculos
