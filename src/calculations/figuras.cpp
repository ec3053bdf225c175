// The figures engine: party descriptions and the grouped queries every figure of a party comes from.
#include "calculations/figuras.h"

#include <algorithm>

#include "calculations/totales_lote.h"
#include "calculations/valores.h"
#include "platform/db/database.h"
#include "schema/tablas_tesoreria.h"
#include "schema/tipos_documento.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/busquedas.h"
#include "services/dinero.h"
#include "services/importe_letra.h"

#include <QHash>
#include <QLocale>

#include <array>
#include <functional>
#include <cmath>

using namespace servicios;
using schema::lineas_de;
using schema::nombre_tipo;
using schema::Tipo;
using T = schema::Tesoreria;

namespace calculos {

namespace {

QString q(const QString &n) { return db::quoted(n); }

// The catalogue entry of a type given by its name.
const schema::TipoDocumento &entrada_tipo(const QString &tipo)
{
    if (const schema::TipoDocumento *e = schema::tipo_documento_de(tipo))
        return *e;
    throw db::Error(0, QStringLiteral("Tipo de documento desconocido: ") + tipo);
}

TipoParte documento(Tipo tipo, int clase)
{
    TipoParte t;
    const schema::TipoDocumento &e = schema::tipo_documento(tipo);
    t.tipo = e.nombre;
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
        if (!t.serie_b || G.SerieBActiva)
            r.push_back(t);
    return r;
}

// ---- rows ----

namespace {

// FROM and WHERE of a type's rows for the keys; the key is the query's first column.
struct Consulta {
    QString clave, desde;
    QVariantList parametros;
};

// The simple case: the party's code on the type's own rows.
bool clave_directa(const Parte &p, const TipoParte &t)
{
    return !t.por_lineas && t.tabla_lineas.isEmpty() && !t.parte_en_lineas && !p.todas && p.via_tabla.isEmpty();
}

Consulta consulta_tipo(const Parte &p, const TipoParte &t, const Claves &k, const Rango &r, const Origen &o,
                       bool solo_pagados, bool en_orden = false)
{
    Consulta c;
    c.desde = QStringLiteral(" FROM ") + o.tabla(t.tabla) + QStringLiteral(" AS M");
    QString filtro;   // the keys' condition when it is not on c.clave
    if (t.por_lineas) {
        // Every line of the key, with its header when there is one.
        c.desde = QStringLiteral(" FROM ") + o.tabla(entrada_tipo(t.tipo).tabla_lineas()) + QStringLiteral(" AS L LEFT JOIN ")
                  + o.tabla(t.tabla) + QStringLiteral(" AS M ON M.\"Numero\" = L.\"Numero\"");
        c.clave = QStringLiteral("L.") + q(p.campo_parte);
    } else if (!t.tabla_lineas.isEmpty()) {
        // Each document once, when one of its lines holds the key.
        const QString campo = q(p.campo_parte);
        c.desde += QStringLiteral(" JOIN (SELECT DISTINCT \"Numero\", ") + campo + QStringLiteral(" AS clave FROM ")
                   + o.tabla(t.tabla_lineas) + QStringLiteral(" WHERE ") + en_claves(campo)
                   + QStringLiteral(") AS L ON L.\"Numero\" = M.\"Numero\"");
        c.parametros << k.json;
        c.desde += QStringLiteral(" WHERE 1");
        c.clave = QStringLiteral("L.clave");
    } else if (t.parte_en_lineas) {
        // Each document once for each party that has lines on it.
        c.desde += QStringLiteral(" JOIN (SELECT DISTINCT ") + q(t.campo_numero) + QStringLiteral(" AS N, ") + q(p.campo_parte)
                   + QStringLiteral(" AS P FROM ") + o.tabla(t.lineas_cantidad) + QStringLiteral(") AS L ON L.N = M.")
                   + q(t.campo_numero);
        c.clave = QStringLiteral("L.P");
    } else if (p.todas) {
        c.clave = QStringLiteral("0");
    } else if (p.via_tabla.isEmpty()) {
        c.clave = QStringLiteral("M.") + q(p.campo_parte);
    } else if (k.size() == 1) {
        // One party: the codes of its linking records, then the rows by their own index.
        const QString campo = QStringLiteral("V.") + q(p.via_campo);
        QString enlaces = QStringLiteral("SELECT V.\"Codigo\" FROM ") + o.tabla(p.via_tabla) + QStringLiteral(" AS V");
        if (p.via_en_tabla)
            enlaces += QStringLiteral(" JOIN ") + o.tabla(p.tabla) + QStringLiteral(" AS P ON P.\"Codigo\" = ") + campo;
        filtro = QStringLiteral("M.") + q(p.via_enlace) + QStringLiteral(" IN (") + enlaces + QStringLiteral(" WHERE ")
                 + en_claves(campo) + QLatin1Char(')');
        c.clave = QStringLiteral("NULL");
    } else {
        c.desde += QStringLiteral(" JOIN ") + o.tabla(p.via_tabla) + QStringLiteral(" AS V ON V.\"Codigo\" = M.")
                   + q(p.via_enlace);
        c.clave = QStringLiteral("V.") + q(p.via_campo);
        if (p.via_en_tabla) {
            c.desde += QStringLiteral(" JOIN ") + o.tabla(p.tabla) + QStringLiteral(" AS P ON P.\"Codigo\" = ") + c.clave;
            c.clave = QStringLiteral("P.\"Codigo\"");
        }
    }
    if (p.todas) {
        c.desde += QStringLiteral(" WHERE 1");
    } else if (t.tabla_lineas.isEmpty() || t.por_lineas) {
        // In number order the key's index is left aside.
        c.desde += QStringLiteral(" WHERE ")
                   + (!filtro.isEmpty() ? filtro : en_claves(en_orden && clave_directa(p, t) ? QStringLiteral("+") + c.clave : c.clave));
        c.parametros << k.json;
    }
    if (solo_pagados && t.estado)
        c.desde += QStringLiteral(" AND M.\"Estado\" = 'Pagado'");
    if (r.maquina) {
        c.desde += QStringLiteral(" AND M.\"Maquina\" = ?");
        c.parametros << *r.maquina;
    }
    if (r.activo) {
        // Dates may carry a time: the last day counts whole.
        c.desde += QStringLiteral(" AND M.") + q(t.campo_fecha) + QStringLiteral(" >= ? AND M.") + q(t.campo_fecha)
                   + QStringLiteral(" < ?");
        c.parametros << r.desde << r.hasta.addDays(1);
    }
    return c;
}

// The stretch's place and size: after its last row in the order "number from the highest down",
// a document's lines in their table's order.
void pon_tramo(Consulta &c, const TipoParte &t, const Tramo &tramo, QString &orden)
{
    const QString numero = t.por_lineas ? QStringLiteral("L.\"Numero\"") : QStringLiteral("M.") + q(t.campo_numero);
    orden = QStringLiteral(" ORDER BY ") + numero + QStringLiteral(" DESC");
    if (t.por_lineas)
        orden += QStringLiteral(", L.rowid");
    if (tramo.numero) {
        if (t.por_lineas) {
            c.desde += QStringLiteral(" AND (L.\"Numero\" < ? OR (L.\"Numero\" = ? AND L.rowid > ?))");
            c.parametros << *tramo.numero << *tramo.numero << tramo.fila;
        } else {
            c.desde += QStringLiteral(" AND ") + numero + QStringLiteral(" < ?");
            c.parametros << *tramo.numero;
        }
    }
    if (tramo.limite > 0)
        orden += QStringLiteral(" LIMIT ") + QString::number(tramo.limite);
}

// "yyyy-mm-dd" as stored.
QDate dia_de(const QVariant &v)
{
    const QString t = v.toString();
    if (t.size() < 10 || t.at(4) != QLatin1Char('-') || t.at(7) != QLatin1Char('-'))
        return fecha_de(v).value_or(QDate());
    auto n = [&](int desde, int largo) {
        int r = 0;
        for (int i = desde; i < desde + largo; ++i)
            r = r * 10 + (t.at(i).unicode() - '0');
        return r;
    };
    return QDate(n(0, 4), n(5, 2), n(8, 2));
}

const TotalesDocumento &totales_o_nada(const std::unordered_map<qint32, TotalesDocumento> &m, qint32 n)
{
    static const TotalesDocumento ninguno;
    const auto it = m.find(n);
    return it == m.end() ? ninguno : it->second;
}

double importe_documento(const TipoParte &t, const TotalesDocumento &d)
{
    return t.comision ? importe_principal(d.comision, d.moneda, G.MonedaPrincipal)
                      : importe_principal(d.total, d.moneda, FormatoTotal);
}

// The rows' parties as "code - name", looked up in the open company with one query per table; a
// party field without a table is shown as stored.
void nombra_terceros(const TipoParte &t, std::vector<FilaParte> &filas)
{
    if (t.campo_tercero.isEmpty() || t.tabla_tercero.isEmpty() || filas.empty())
        return;
    std::vector<qint32> codigos;
    for (const FilaParte &f : filas)
        codigos.push_back(qint32(a_largo(f.tercero)));
    QHash<qint32, QString> nombres;
    db::Query c(origen_empresa(QString()).bd,
                QStringLiteral("SELECT \"Codigo\", ") + q(t.nombre_tercero) + QStringLiteral(" FROM ") + q(t.tabla_tercero)
                    + QStringLiteral(" WHERE \"Codigo\" IN (SELECT value FROM json_each(?))"),
                {lista_json(codigos)});
    while (c.next())
        nombres.insert(qint32(entero_de(c.value(0))), formatea(c.value(1)));
    for (size_t i = 0; i < filas.size(); ++i) {
        const auto it = nombres.constFind(codigos[i]);
        filas[i].tercero = formatea(qint64(codigos[i])) + QStringLiteral(" - ") + (it == nombres.constEnd() ? MarcaNoExiste : *it);
    }
}

// The lines of one type naming the key, highest document number first: quantity rounded to the
// quantity decimals, price as stored (tickets without their VAT), the header's date and party.
std::vector<FilaParte> filas_lineas(const TipoParte &t, const Consulta &c, const QString &orden, const Claves &k,
                                    const Origen &o, bool con_terceros)
{
    const bool ticket = t.tipo == nombre_tipo(Tipo::Tickets);
    QString columnas = c.clave + QStringLiteral(", L.\"Numero\", substr(M.") + q(t.campo_fecha)
                       + QStringLiteral(", 1, 10), L.\"Cantidad\", L.\"Precio\", ")
                       + (ticket ? QStringLiteral("L.\"IVA\"") : QStringLiteral("0")) + QStringLiteral(", M.") + q(t.campo_tercero)
                       + QStringLiteral(", L.rowid");
    db::Query f(o.bd, QStringLiteral("SELECT ") + columnas + c.desde + orden, c.parametros);
    std::vector<FilaParte> filas;
    while (f.next()) {
        FilaParte fila;
        fila.tipo = &t;
        fila.numero = qint32(entero_de(f.value(1)));
        if (!f.value(2).isNull())
            fila.fecha = dia_de(f.value(2));
        fila.cantidad = redondea(doble_de(f.value(3)), G.DecimalesCantidades);
        fila.precio = double(simple_de(f.value(4)));
        if (ticket) {
            const double d = 1.0 + double(simple_de(f.value(5))) / 100.0;
            fila.precio = d == 0 ? 0.0 : fila.precio / d;
        }
        fila.tercero = texto_de(f.value(6));
        fila.fila = entero_de(f.value(7));
        for (int posicion : k.size() == 1 ? QList<int>{0} : k.de(f.value(0))) {
            fila.clave = posicion;
            filas.push_back(fila);
        }
    }
    if (con_terceros)
        nombra_terceros(t, filas);
    return filas;
}

} // namespace

std::vector<FilaParte> filas_parte(const Parte &p, const TipoParte &t, const Claves &k, const Rango &r,
                                   const Origen &o, bool solo_pagados, bool sin_importes, const Tramo &tramo)
{
    std::vector<FilaParte> filas;
    if (k.size() == 0)
        return filas;
    Consulta c = consulta_tipo(p, t, k, r, o, solo_pagados, tramo.en_orden);
    QString orden;
    pon_tramo(c, t, tramo, orden);
    if (t.por_lineas)
        return filas_lineas(t, c, orden, k, o, !tramo.solo_importes);
    std::unordered_map<qint32, TotalesDocumento> totales;
    // A stretch totals its own documents alone.
    if (!t.coleccion && !sin_importes)
        totales = totales_por_consulta(o, t.tipo,
                                       QStringLiteral("SELECT M.") + q(t.campo_numero) + c.desde
                                           + (tramo.limite > 0 ? orden : QString()),
                                       c.parametros);
    // The date as its stored text: read back without the local time zone.
    QString columnas = c.clave + QStringLiteral(", M.") + q(t.campo_numero) + QStringLiteral(", substr(M.") + q(t.campo_fecha)
                       + QStringLiteral(", 1, 10)");
    if (t.coleccion)
        columnas += QStringLiteral(", M.\"Importe\", M.\"Moneda\"");
    else if (t.entrega || t.cobrado)
        columnas += QStringLiteral(", M.\"Entrega\", M.\"Moneda\", M.\"Cuenta\"");
    const bool con_comision = t.comision && !t.coleccion && !t.entrega && !t.cobrado;
    if (con_comision)
        columnas += QStringLiteral(", M.\"Comision\"");
    // The optional columns after the fixed ones, in this order.
    int siguiente = 3 + (t.coleccion ? 2 : 0) + (t.entrega || t.cobrado ? 3 : 0) + (con_comision ? 1 : 0);
    const int tercero = siguiente;
    if (!t.campo_tercero.isEmpty()) {
        columnas += QStringLiteral(", M.") + q(t.campo_tercero);
        ++siguiente;
    }
    const int columna_maquina = siguiente;
    if (p.con_maquina)
        columnas += QStringLiteral(", M.\"Maquina\"");
    db::Query f(o.bd, QStringLiteral("SELECT ") + columnas + c.desde + orden, c.parametros);
    const bool una = k.size() == 1;
    while (f.next()) {
        FilaParte fila;
        fila.tipo = &t;
        fila.numero = qint32(entero_de(f.value(1)));
        fila.fecha = dia_de(f.value(2));
        if (p.con_maquina)
            fila.maquina = f.value(columna_maquina).toString();
        if (t.coleccion) {
            if (!sin_importes)
                fila.importe = importe_registro(simple_de(f.value(3)), int(entero_de(f.value(4))));
        } else {
            if (!sin_importes)
                fila.importe = importe_documento(t, totales_o_nada(totales, fila.numero));
            if (t.cobrado && !sin_importes) {
                // The change given back is not collected; an on-account ticket collects what was handed over.
                const TotalesDocumento &d = totales_o_nada(totales, fila.numero);
                const int moneda = int(entero_de(f.value(4)));
                const float e = redondea_tipo(simple_de(f.value(3)), moneda);
                const bool cuenta = entero_de(f.value(5)) != 0;
                const float cobrado = (!cuenta && double(e) > double(d.total)) ? d.total : e;
                fila.importe = importe_principal(cobrado, moneda, G.MonedaPrincipal);
            }
            if (con_comision) {
                fila.porcentaje_comision = simple_de(f.value(3));
                if (!sin_importes) {
                    const TotalesDocumento &d = totales_o_nada(totales, fila.numero);
                    fila.total = importe_principal(d.total, d.moneda, FormatoTotal);
                }
            }
            if (t.entrega) {
                const float e = simple_de(f.value(3));
                fila.entrega = double(e);
                fila.entrega_principal = importe_principal(e, int(entero_de(f.value(4))), FormatoTotal);
            }
        }
        if (!t.campo_tercero.isEmpty())
            fila.tercero = texto_de(f.value(tercero));
        if (una) {
            filas.push_back(fila);
            continue;
        }
        for (int posicion : k.de(f.value(0))) {
            fila.clave = posicion;
            filas.push_back(fila);
        }
    }
    if (!tramo.solo_importes)
        nombra_terceros(t, filas);
    return filas;
}

bool recorre_en_orden(const Parte &p, const TipoParte &t, const Claves &k, const Origen &o, int limite)
{
    if (!clave_directa(p, t) || k.size() == 0)
        return false;
    // Walking meets limite rows after about limite * filas / suyas; the index finds and sorts suyas.
    const QString tabla = o.tabla(t.tabla);
    const double filas = double(o.bd->scalar(QStringLiteral("SELECT MAX(rowid) FROM ") + tabla).toLongLong());
    // The party's rows counted only up to the first number that decides (the least whose square
    // passes limite * filas), so a party of a million rows is not counted whole.
    const qint64 tope = qint64(std::floor(std::sqrt(double(limite) * filas))) + 1;
    const double suyas = double(o.bd->scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM ") + tabla
                                                 + QStringLiteral(" AS M WHERE ") + en_claves(QStringLiteral("M.") + q(p.campo_parte))
                                                 + QStringLiteral(" LIMIT ?)"),
                                             {k.json, tope})
                                    .toLongLong());
    return suyas * suyas > double(limite) * filas;
}

// ---- statistics and columns ----

double FigurasParte::saldo() const
{
    double s = 0;
    for (size_t i = 0; i < tipos.size(); ++i) {
        const TipoParte &t = parte->tipos[i];
        s += t.clase * tipos[i].importe;
        if (t.entrega)
            s -= tipos[i].entrega;
    }
    return s;
}

double FigurasParte::saldo_tesoreria() const
{
    double s = 0;
    for (size_t i = 0; i < tipos.size(); ++i)
        s += parte->tipos[i].clase_tesoreria * tipos[i].importe;
    return s;
}

namespace {

enum class Necesita { Nada, Cuenta, Importes };

// The position of a row's key among the keys; a single key takes every row.
QList<int> posiciones(const Claves &k, const QVariant &clave)
{
    if (k.size() == 1)
        return {0};
    return k.de(clave);
}

// The sum of purchase lines as stored: quantity, price, discount, VAT, surcharge and the header's
// prompt-payment discount.
QString suma_compra()
{
    return QStringLiteral("SUM(L.\"Cantidad\" * L.\"Precio\" * (1 - L.\"Descuento\" / 100.0) * (1 + L.\"IVA\" / 100.0)"
                          " * (1 + L.\"RE\" / 100.0) * (1 - M.\"Descuento PP\" / 100.0))");
}

int moneda_de(const QVariant &v) { return v.isNull() ? int(G.MonedaPrincipal) : int(entero_de(v)); }

// Types whose figures come from document lines: the purchase lines' sum, or the count and quantity
// of the lines of the party's documents. One grouped query per file.
void figuras_de_lineas(const Parte &p, const TipoParte &t, size_t i, const Claves &k, const Rango &r, const Origen &o,
                       std::vector<FigurasParte> &figuras)
{
    const bool compra = !t.tabla_lineas.isEmpty();
    const QString clave = (compra || t.parte_en_lineas ? QStringLiteral("L.") : QStringLiteral("M.")) + q(p.campo_parte);
    QString sql = QStringLiteral("SELECT ") + clave + QStringLiteral(", ");
    if (compra)
        sql += suma_compra() + QStringLiteral(", 0, M.\"Moneda\"");
    else if (t.parte_en_lineas)
        // Every line of the party adds its hours; a line counts when its document exists.
        sql += QStringLiteral("SUM(L.\"Cantidad\"), COUNT(M.") + q(t.campo_numero) + QStringLiteral("), NULL");
    else
        sql += QStringLiteral("SUM(L.\"Cantidad\"), COUNT(*), NULL");
    sql += QStringLiteral(" FROM ") + o.tabla(compra ? t.tabla_lineas : t.lineas_cantidad)
           + (t.parte_en_lineas ? QStringLiteral(" AS L LEFT JOIN ") : QStringLiteral(" AS L JOIN ")) + o.tabla(t.tabla)
           + QStringLiteral(" AS M ON M.") + q(t.campo_numero) + QStringLiteral(" = L.") + q(t.campo_numero)
           + QStringLiteral(" WHERE ") + en_claves(clave);
    QVariantList parametros{k.json};
    if (r.maquina) {
        sql += QStringLiteral(" AND M.\"Maquina\" = ?");
        parametros << *r.maquina;
    }
    if (r.activo) {
        sql += QStringLiteral(" AND M.") + q(t.campo_fecha) + QStringLiteral(" >= ? AND M.") + q(t.campo_fecha)
               + QStringLiteral(" < ?");
        parametros << r.desde << r.hasta.addDays(1);
    }
    sql += QStringLiteral(" GROUP BY ") + clave + (compra ? QStringLiteral(", M.\"Moneda\"") : QString());
    db::Query f(o.bd, sql, parametros);
    while (f.next())
        for (int c : posiciones(k, f.value(0))) {
            FigurasParte::Tipo &x = figuras[size_t(c)].tipos[i];
            if (compra) {
                x.importe += a_moneda_principal(f.value(1).toDouble(), moneda_de(f.value(3)));
            } else {
                x.cantidad += f.value(1).toDouble();
                x.numero += f.value(2).toLongLong();
            }
        }
}

// A document type whose figures are its documents' totals alone (no handed-over amount, no
// commission, no lines of its own).
bool de_totales(const TipoParte &t)
{
    return !t.coleccion && !t.entrega && !t.cobrado && !t.comision && !t.por_lineas && t.tabla_lineas.isEmpty()
           && t.lineas_cantidad.isEmpty();
}

// Whether a type's count is the number of its rows (documents or treasury rows), not of lines.
bool cuenta_de_filas(const Parte &p, const TipoParte &t)
{
    return !p.todas && !t.por_lineas && t.tabla_lineas.isEmpty() && t.lineas_cantidad.isEmpty();
}

// A type's rows counted by key in one grouped query, none of them read: one count per key.
std::vector<qint64> cuentas_de(const Parte &p, const TipoParte &t, const Claves &k, const Origen &o)
{
    std::vector<qint64> n(size_t(k.size()), 0);
    const Consulta c = consulta_tipo(p, t, k, Rango{}, o, true);
    db::Query f(o.bd, QStringLiteral("SELECT ") + c.clave + QStringLiteral(", COUNT(*)") + c.desde
                          + QStringLiteral(" GROUP BY ") + c.clave,
                c.parametros);
    while (f.next()) {
        const qint64 cuenta = f.value(1).toLongLong();
        if (k.size() == 1) {
            n[0] += cuenta;
        } else if (!k.texto) {
            const auto it = k.numeros.constFind(entero_de(f.value(0)));
            if (it != k.numeros.constEnd())
                n[size_t(*it)] += cuenta;
        } else {
            for (int x : k.de(f.value(0)))
                n[size_t(x)] += cuenta;
        }
    }
    return n;
}

std::vector<FigurasParte> calcula_figuras(const Parte &p, const Claves &k, const Rango &r, const QStringList &clausulas,
                                          const std::vector<Necesita> &necesita, int extremos)
{
    std::vector<FigurasParte> figuras(size_t(k.size()));
    for (FigurasParte &f : figuras) {
        f.parte = &p;
        f.tipos.resize(p.tipos.size());
    }
    for (const QString &clausula : clausulas) {
        const Origen o = origen_empresa(clausula);
        for (size_t i = 0; i < p.tipos.size(); ++i) {
            const TipoParte &t = p.tipos[i];
            const bool de_extremos = extremos && t.tipo == p.tipo_extremos;
            if (necesita[i] == Necesita::Nada && !de_extremos)
                continue;
            // Within one file the extremes are the latest and earliest by date, then by number.
            std::vector<FigurasParte::Extremo> ultimo(figuras.size()), primero(figuras.size());
            if (!t.tabla_lineas.isEmpty() || !t.lineas_cantidad.isEmpty())
                figuras_de_lineas(p, t, i, k, r, o, figuras);
            if (!t.tabla_lineas.isEmpty())
                continue;
            if (k.size() == 1 && !de_extremos && necesita[i] == Necesita::Importes && de_totales(t)) {
                // One party's count and amount from its documents' totals alone: the headers are
                // read once, by the totals, and added up in the order the rows would give.
                const Consulta c = consulta_tipo(p, t, k, r, o, true);
                const auto totales =
                    totales_por_consulta(o, t.tipo, QStringLiteral("SELECT M.") + q(t.campo_numero) + c.desde, c.parametros);
                std::vector<qint32> numeros;
                numeros.reserve(totales.size());
                for (const auto &[numero, d] : totales)
                    numeros.push_back(numero);
                std::sort(numeros.begin(), numeros.end(), std::greater<>());
                FigurasParte::Tipo &x = figuras[0].tipos[i];
                for (qint32 n : numeros) {
                    ++x.numero;
                    x.importe += importe_documento(t, totales.at(n));
                }
                continue;
            }
            for (const FilaParte &f : filas_parte(p, t, k, r, o, true, necesita[i] != Necesita::Importes)) {
                FigurasParte::Tipo &x = figuras[size_t(f.clave)].tipos[i];
                if (t.lineas_cantidad.isEmpty())
                    ++x.numero;
                x.importe += f.importe;
                x.entrega += f.entrega_principal;
                if (!de_extremos || !f.fecha.isValid())
                    continue;
                FigurasParte::Extremo &u = ultimo[size_t(f.clave)], &pr = primero[size_t(f.clave)];
                if (!u.hay || f.fecha > u.fecha || (f.fecha == u.fecha && f.numero > u.numero))
                    u = {true, f.fecha, f.numero, f.importe};
                if (!pr.hay || f.fecha < pr.fecha || (f.fecha == pr.fecha && f.numero < pr.numero))
                    pr = {true, f.fecha, f.numero, f.importe};
            }
            if (!de_extremos)
                continue;
            if (necesita[i] != Necesita::Importes && extremos > 1) {
                // Only the extreme documents' totals are worked out.
                std::vector<qint32> numeros;
                for (size_t c = 0; c < figuras.size(); ++c)
                    for (const auto *e : {&ultimo[c], &primero[c]})
                        if (e->hay)
                            numeros.push_back(e->numero);
                if (!numeros.empty()) {
                    const auto totales = totales_por_consulta(o, t.tipo, QStringLiteral("SELECT value FROM json_each(?)"),
                                                              {lista_json(numeros)});
                    for (size_t c = 0; c < figuras.size(); ++c)
                        for (auto *e : {&ultimo[c], &primero[c]})
                            if (e->hay)
                                e->importe = importe_documento(t, totales_o_nada(totales, e->numero));
                }
            }
            // Between files the pair keeps what an earlier file gave on equal dates.
            for (size_t c = 0; c < figuras.size(); ++c) {
                FigurasParte &f = figuras[c];
                if (ultimo[c].hay && (!f.ultimo.hay || ultimo[c].fecha > f.ultimo.fecha))
                    f.ultimo = ultimo[c];
                if (primero[c].hay && (!f.primero.hay || primero[c].fecha < f.primero.fecha))
                    f.primero = primero[c];
            }
        }
    }
    return figuras;
}

} // namespace

std::vector<FigurasParte> figuras_parte(const Parte &p, const Claves &k, const Rango &r, const QStringList &clausulas,
                                        bool con_serie_b)
{
    std::vector<Necesita> n;
    for (const TipoParte &t : p.tipos)
        n.push_back(t.cuenta && (con_serie_b || !t.serie_b) ? Necesita::Importes : Necesita::Nada);
    return calcula_figuras(p, k, r, clausulas, n, 2);
}

std::vector<FigurasParte> figuras_por_maquina(const Parte &p, const Claves &k, const Rango &r, const QStringList &clausulas,
                                              const QStringList &maquinas)
{
    std::vector<FigurasParte> figuras(size_t(maquinas.size()) + 1);
    for (FigurasParte &f : figuras) {
        f.parte = &p;
        f.tipos.resize(p.tipos.size());
    }
    QHash<QString, size_t> columna;
    for (qsizetype m = 0; m < maquinas.size(); ++m)
        columna.insert(maquinas[m], size_t(m) + 1);
    // What a row of machine maquina adds goes to all machines and to its machine's set.
    auto suma = [&](const QString &maquina, auto &&anade) {
        anade(figuras[0]);
        const auto it = columna.constFind(maquina);
        if (it != columna.constEnd())
            anade(figuras[*it]);
    };
    auto extremo = [](FigurasParte &f, const QDate &d) {
        if (!f.ultimo.hay || d > f.ultimo.fecha)
            f.ultimo = {true, d, 0, 0};
        if (!f.primero.hay || d < f.primero.fecha)
            f.primero = {true, d, 0, 0};
    };
    Rango todas = r;
    todas.maquina.reset();
    for (const QString &clausula : clausulas) {
        const Origen o = origen_empresa(clausula);
        for (size_t i = 0; i < p.tipos.size(); ++i) {
            const TipoParte &t = p.tipos[i];
            if (!t.cuenta)
                continue;
            const bool de_extremos = t.tipo == p.tipo_extremos;
            if (t.parte_en_lineas) {
                // The lines of the key with their documents, counted and added up by the document's
                // machine; the dates of documents that exist, stored as text, give the extremes.
                const QString fecha = QStringLiteral("M.") + q(t.campo_fecha);
                const QString dia = QStringLiteral("CASE WHEN ") + fecha
                                    + QStringLiteral(" GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' THEN substr(")
                                    + fecha + QStringLiteral(", 1, 10) END");
                QString sql = QStringLiteral("SELECT M.\"Maquina\", SUM(L.\"Cantidad\"), COUNT(M.") + q(t.campo_numero)
                              + QStringLiteral("), MAX(") + dia + QStringLiteral("), MIN(") + dia + QStringLiteral(") FROM ")
                              + o.tabla(t.lineas_cantidad) + QStringLiteral(" AS L LEFT JOIN ") + o.tabla(t.tabla)
                              + QStringLiteral(" AS M ON M.") + q(t.campo_numero) + QStringLiteral(" = L.") + q(t.campo_numero)
                              + QStringLiteral(" WHERE ") + en_claves(QStringLiteral("L.") + q(p.campo_parte));
                QVariantList parametros{k.json};
                if (r.activo) {
                    sql += QStringLiteral(" AND ") + fecha + QStringLiteral(" >= ? AND ") + fecha + QStringLiteral(" < ?");
                    parametros << r.desde << r.hasta.addDays(1);
                }
                db::Query f(o.bd, sql + QStringLiteral(" GROUP BY M.\"Maquina\""), parametros);
                while (f.next()) {
                    const double horas = f.value(1).toDouble();
                    const qint64 numero = f.value(2).toLongLong();
                    const QDate ultimo = f.value(3).isNull() ? QDate() : dia_de(f.value(3));
                    const QDate primero = f.value(4).isNull() ? QDate() : dia_de(f.value(4));
                    suma(f.value(0).toString(), [&](FigurasParte &x) {
                        x.tipos[i].cantidad += horas;
                        x.tipos[i].numero += numero;
                        if (de_extremos && ultimo.isValid()) {
                            extremo(x, ultimo);
                            extremo(x, primero);
                        }
                    });
                }
                continue;
            }
            // Rows read once, each carrying its machine.
            for (const FilaParte &f : filas_parte(p, t, k, todas, o, true))
                suma(f.maquina, [&](FigurasParte &x) {
                    ++x.tipos[i].numero;
                    x.tipos[i].importe += f.importe;
                    x.tipos[i].entrega += f.entrega_principal;
                    if (de_extremos && f.fecha.isValid())
                        extremo(x, f.fecha);
                });
        }
    }
    return figuras;
}

namespace {

QString texto_cuenta(qint64 n) { return formatea(n); }

} // namespace

FilasTexto filas_estadisticas(const Parte &p, const FigurasParte &f, bool con_serie_b, bool vacias)
{
    auto cuenta = [&](qint64 n) { return vacias ? QString() : texto_cuenta(n); };
    auto dual = [&](double v) { return vacias ? QString() : texto_importe_dual(v); };
    FilasTexto r;
    r.emplace_back(QStringLiteral("Saldo Actual"), dual(f.saldo()));
    for (size_t i = 0; i < p.tipos.size(); ++i) {
        const TipoParte &t = p.tipos[i];
        if (!t.cuenta || (t.serie_b && !con_serie_b))
            continue;
        r.emplace_back(QStringLiteral("Nº Total ") + t.palabra, cuenta(f.tipos[i].numero));
        r.emplace_back(QStringLiteral("Importe Total ") + t.palabra, dual(f.tipos[i].importe));
        if (t.entrega)
            r.emplace_back(p.palabra_cobrado, dual(f.tipos[i].entrega));
    }
    for (const auto &[palabra, e] : {std::pair{p.ultimo, f.ultimo}, std::pair{p.primero, f.primero}}) {
        if (palabra.isEmpty())
            continue;
        r.emplace_back(QStringLiteral("Fecha ") + palabra, e.hay ? formatea(QVariant(e.fecha)) : QString());
        r.emplace_back(QStringLiteral("Importe ") + palabra, e.hay ? texto_importe_dual(e.importe) : QString());
    }
    return r;
}

Valores columna_parte(const Parte &p, const Claves &k, const QString &c)
{
    std::vector<Necesita> n(p.tipos.size(), Necesita::Nada);
    // What the column needs: one type's count or amounts, the balance's types, or the extremes.
    enum { Cuenta, Importe, Comision, Cobrado, Saldo, Fecha, ImporteExtremo, ComisionExtremo } que;
    bool ultimo = true;
    int tipo = -1;
    for (size_t i = 0; i < p.tipos.size() && tipo < 0; ++i) {
        const TipoParte &t = p.tipos[i];
        if (!t.cuenta)
            continue;
        if (c == QStringLiteral("Nº Total ") + t.palabra)
            tipo = int(i), que = Cuenta;
        else if (c == QStringLiteral("Importe Total ") + t.palabra)
            tipo = int(i), que = Importe;
        else if (t.comision && c == QStringLiteral("Importe Comisiones ") + t.palabra)
            tipo = int(i), que = Comision;
        else if (t.entrega && c == p.palabra_cobrado)
            tipo = int(i), que = Cobrado;
    }
    if (tipo < 0) {
        if (c == QLatin1String("Saldo Actual"))
            que = Saldo;
        else if (!p.ultimo.isEmpty() && c == QStringLiteral("Fecha ") + p.ultimo)
            que = Fecha;
        else if (!p.primero.isEmpty() && c == QStringLiteral("Fecha ") + p.primero)
            que = Fecha, ultimo = false;
        else if (!p.ultimo.isEmpty() && c == QStringLiteral("Importe ") + p.ultimo)
            que = ImporteExtremo;
        else if (!p.primero.isEmpty() && c == QStringLiteral("Importe ") + p.primero)
            que = ImporteExtremo, ultimo = false;
        else if (!p.ultimo.isEmpty() && c == QStringLiteral("Comision ") + p.ultimo)
            que = ComisionExtremo;
        else
            return std::nullopt;
    }
    if (que == Cuenta && cuenta_de_filas(p, p.tipos[size_t(tipo)])) {
        QStringList r;
        for (qint64 x : cuentas_de(p, p.tipos[size_t(tipo)], k, origen_empresa(QString())))
            r << texto_cuenta(x);
        return r;
    }
    // The balance counts every type whatever the series-B setting.
    if (que == Saldo) {
        for (size_t i = 0; i < p.tipos.size(); ++i)
            if (p.tipos[i].cuenta && (p.tipos[i].clase != 0 || p.tipos[i].entrega))
                n[i] = Necesita::Importes;
    } else if (tipo >= 0) {
        n[size_t(tipo)] = que == Cuenta || que == Cobrado ? Necesita::Cuenta : Necesita::Importes;
    }
    // Commissions: the type is read as the commission's type for that column alone.
    Parte parte = p;
    if (que == Importe && tipo >= 0)
        parte.tipos[size_t(tipo)].comision = false;
    if (que == ImporteExtremo)
        for (TipoParte &t : parte.tipos)
            if (t.tipo == p.tipo_extremos)
                t.comision = false;
    const int extremos = que == Fecha ? 1 : que == ImporteExtremo || que == ComisionExtremo ? 2 : 0;
    const auto f = calcula_figuras(parte, k, Rango{}, {QString()}, n, extremos);
    QStringList r;
    for (const FigurasParte &x : f) {
        switch (que) {
        case Cuenta: r << texto_cuenta(x.tipos[size_t(tipo)].numero); break;
        case Importe:
        case Comision: r << importe(x.tipos[size_t(tipo)].importe); break;
        case Cobrado: r << importe(x.tipos[size_t(tipo)].entrega); break;
        case Saldo: r << importe(x.saldo()); break;
        case Fecha: {
            const auto &e = ultimo ? x.ultimo : x.primero;
            r << (e.hay ? formatea(QVariant(e.fecha)) : QString());
            break;
        }
        case ImporteExtremo:
        case ComisionExtremo: {
            const auto &e = ultimo ? x.ultimo : x.primero;
            r << (e.hay ? importe(e.importe) : QString());
            break;
        }
        }
    }
    return r;
}

// ---- monthly totals ----

std::vector<Mes> meses_entre(const QDate &inicio, const QDate &hoy, size_t series)
{
    std::vector<Mes> r;
    int m = inicio.month(), a = inicio.year();
    while (a < hoy.year() || (a == hoy.year() && m <= hoy.month())) {
        r.push_back({m, a, std::vector<double>(series, 0.0), std::vector<double>(series, 0.0), {}});
        if (++m > 12) {
            m = 1;
            ++a;
        }
    }
    return r;
}

int posicion_mes(const std::vector<Mes> &r, const QDate &f)
{
    if (r.empty() || !f.isValid())
        return -1;
    const int i = (f.year() - r.front().anio) * 12 + (f.month() - r.front().mes);
    return i >= 0 && i < int(r.size()) ? i : -1;
}

std::vector<SerieMensualParte> series_parte(const Parte &p)
{
    std::vector<SerieMensualParte> r;
    QStringList vistas;
    for (const TipoParte &t : tipos_visibles(p))
        if (t.cuenta && !t.entrada_mensual.isEmpty() && !vistas.contains(t.entrada_mensual)) {
            vistas << t.entrada_mensual;
            SerieMensualParte s;
            s.entrada = t.entrada_mensual;
            s.titulo_cantidad = t.titulo_cantidad;
            s.titulo_importe = t.titulo_importe;
            s.importe_numero = t.horas_mensuales;
            // "Importe Facturas" -> "Comision Facturas"
            if (t.comision)
                s.titulo_comision = QStringLiteral("Comision") + t.titulo_importe.mid(t.titulo_importe.indexOf(QLatin1Char(' ')));
            r.push_back(s);
        }
    return r;
}

namespace {

// The party's lines of a lineas_cantidad type by month: the month's first day, the lines counted
// (those whose document exists) and their quantities.
struct LineasMes {
    QDate mes;
    double numero = 0, cantidad = 0;
};

std::vector<LineasMes> lineas_por_mes(const Parte &p, const TipoParte &t, const Claves &k, const Rango &filtro,
                                      const Origen &o)
{
    const QString clave = (t.parte_en_lineas ? QStringLiteral("L.") : QStringLiteral("M.")) + q(p.campo_parte);
    QString sql = QStringLiteral("SELECT substr(M.") + q(t.campo_fecha) + QStringLiteral(", 1, 7), COUNT(M.")
                  + q(t.campo_numero) + QStringLiteral("), SUM(L.\"Cantidad\") FROM ") + o.tabla(t.lineas_cantidad)
                  + QStringLiteral(" AS L JOIN ") + o.tabla(t.tabla) + QStringLiteral(" AS M ON M.") + q(t.campo_numero)
                  + QStringLiteral(" = L.") + q(t.campo_numero) + QStringLiteral(" WHERE ") + en_claves(clave);
    QVariantList parametros{k.json};
    if (filtro.maquina) {
        sql += QStringLiteral(" AND M.\"Maquina\" = ?");
        parametros << *filtro.maquina;
    }
    sql += QStringLiteral(" GROUP BY 1");
    std::vector<LineasMes> r;
    db::Query f(o.bd, sql, parametros);
    while (f.next()) {
        const QDate mes = dia_de(f.value(0).toString() + QStringLiteral("-01"));
        if (mes.isValid())
            r.push_back({mes, f.value(1).toDouble(), f.value(2).toDouble()});
    }
    return r;
}

} // namespace

std::vector<Mes> acumulados_parte(const Parte &p, qint32 codigo, const QStringList &clausulas, const QDate &hoy,
                                  const Rango &filtro)
{
    return acumulados_parte(p, claves_numericas({codigo}), clausulas, hoy, filtro);
}

std::vector<Mes> acumulados_parte(const Parte &p, const Claves &k, const QStringList &clausulas, const QDate &hoy,
                                  const Rango &filtro)
{
    // Each counted type's series, by its entry; -1 for none.
    QStringList entradas;
    std::vector<int> serie(p.tipos.size(), -1);
    bool comisiones = false;
    for (size_t i = 0; i < p.tipos.size(); ++i) {
        const TipoParte &t = p.tipos[i];
        if ((t.serie_b && !G.SerieBActiva) || !t.cuenta || t.entrada_mensual.isEmpty())
            continue;
        if (!entradas.contains(t.entrada_mensual))
            entradas << t.entrada_mensual;
        serie[i] = int(entradas.indexOf(t.entrada_mensual));
        comisiones = comisiones || t.comision;
    }
    Rango sin_fechas;
    sin_fechas.maquina = filtro.maquina;
    // An empty date never starts the months.
    const QDate sin_fecha(1899, 12, 30);
    QDate inicio = hoy;
    auto antes = [&](const QDate &f) {
        if (f.isValid() && f > sin_fecha && f < inicio)
            inicio = f;
    };
    // The rows of every file first: the earliest document of a first-month type starts the months.
    struct Leidas {
        size_t serie;
        std::vector<FilaParte> filas;
        std::vector<LineasMes> lineas;
    };
    std::vector<Leidas> leidas;
    for (const QString &clausula : clausulas) {
        const Origen o = origen_empresa(clausula);
        for (size_t i = 0; i < p.tipos.size(); ++i) {
            const TipoParte &t = p.tipos[i];
            if (t.serie_b && !G.SerieBActiva)
                continue;
            if (serie[i] >= 0 && t.horas_mensuales) {
                leidas.push_back({size_t(serie[i]), {}, lineas_por_mes(p, t, k, sin_fechas, o)});
                if (t.primer_mes)
                    for (const LineasMes &l : leidas.back().lineas)
                        antes(l.mes);
            } else if (serie[i] >= 0 && t.tabla_lineas.isEmpty()) {
                leidas.push_back({size_t(serie[i]), filas_parte(p, t, k, sin_fechas, o, true), {}});
                // Treasury rows start the months in every state, though only the paid ones are counted.
                if (t.primer_mes && !t.estado)
                    for (const FilaParte &f : leidas.back().filas)
                        antes(f.fecha);
                else if (t.primer_mes)
                    for (const FilaParte &f : filas_parte(p, t, k, sin_fechas, o, false, true))
                        antes(f.fecha);
            } else if (t.primer_mes) {
                const Consulta c = consulta_tipo(p, t, k, sin_fechas, o, false);
                antes(dia_de(o.bd->scalar(QStringLiteral("SELECT MIN(substr(M.") + q(t.campo_fecha) + QStringLiteral(", 1, 10))")
                                              + c.desde + QStringLiteral(" AND M.") + q(t.campo_fecha) + QStringLiteral(" > ?"),
                                          c.parametros + QVariantList{sin_fecha})));
            }
        }
    }
    std::vector<Mes> r = meses_entre(inicio, hoy, size_t(entradas.size()));
    if (comisiones)
        for (Mes &m : r)
            m.comisiones.assign(size_t(entradas.size()), 0.0);
    for (const Leidas &l : leidas) {
        for (const FilaParte &f : l.filas) {
            const int m = posicion_mes(r, f.fecha);
            if (m < 0)
                continue;
            r[size_t(m)].cantidades[l.serie] += 1;
            // A document read by its commission: its total is the amount, the commission beside it.
            if (f.porcentaje_comision) {
                r[size_t(m)].importes[l.serie] += f.total;
                r[size_t(m)].comisiones[l.serie] += f.importe;
            } else {
                r[size_t(m)].importes[l.serie] += f.importe;
            }
        }
        for (const LineasMes &x : l.lineas) {
            const int m = posicion_mes(r, x.mes);
            if (m < 0)
                continue;
            r[size_t(m)].cantidades[l.serie] += x.numero;
            r[size_t(m)].importes[l.serie] += x.cantidad;
        }
    }
    // Types read by their lines: one grouped query per file, by month and currency.
    const Rango rango{true, QDate(inicio.year(), inicio.month(), 1), QDate(hoy.year(), hoy.month(), dias_mes(hoy.month(), hoy.year())),
                      std::nullopt};
    for (const QString &clausula : clausulas) {
        const Origen o = origen_empresa(clausula);
        for (size_t i = 0; i < p.tipos.size(); ++i) {
            const TipoParte &t = p.tipos[i];
            if (serie[i] < 0 || t.horas_mensuales || t.tabla_lineas.isEmpty())
                continue;
            const QString clave = QStringLiteral("L.") + q(p.campo_parte);
            QString sql = QStringLiteral("SELECT substr(M.") + q(t.campo_fecha) + QStringLiteral(", 1, 7) AS mes, ") + suma_compra()
                          + QStringLiteral(", M.\"Moneda\" FROM ") + o.tabla(t.tabla_lineas) + QStringLiteral(" AS L JOIN ")
                          + o.tabla(t.tabla) + QStringLiteral(" AS M ON M.\"Numero\" = L.\"Numero\" WHERE ") + en_claves(clave)
                          + QStringLiteral(" AND M.") + q(t.campo_fecha) + QStringLiteral(" >= ? AND M.") + q(t.campo_fecha)
                          + QStringLiteral(" < ?");
            QVariantList parametros{k.json, rango.desde, rango.hasta.addDays(1)};
            if (filtro.maquina) {
                sql += QStringLiteral(" AND M.\"Maquina\" = ?");
                parametros << *filtro.maquina;
            }
            db::Query c(o.bd, sql + QStringLiteral(" GROUP BY mes, M.\"Moneda\""), parametros);
            while (c.next()) {
                const int m = posicion_mes(r, QDate::fromString(texto_de(c.value(0)) + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd")));
                if (m >= 0)
                    r[size_t(m)].importes[size_t(serie[i])] += a_moneda_principal(c.value(1).toDouble(), moneda_de(c.value(2)));
            }
        }
    }
    return r;
}

// ---- parties of document lines ----

namespace {

GrupoLineas grupo(const char *palabra, QStringList tipos, int signo, const char *entrada, const char *cantidad,
                  const char *importe, int ancho, bool serie_b = false, bool primer_mes = false)
{
    GrupoLineas g;
    g.palabra = QString::fromUtf8(palabra);
    g.columna_cantidad = QStringLiteral("Stock ") + g.palabra;
    g.columna_importe = QStringLiteral("Importe ") + g.palabra;
    g.tipos = std::move(tipos);
    g.signo = signo;
    g.serie_b = serie_b;
    g.entrada = QString::fromUtf8(entrada);
    g.titulo_cantidad = QString::fromUtf8(cantidad);
    g.titulo_importe = QString::fromUtf8(importe);
    g.ancho_cantidad = ancho;
    g.primer_mes_primero = primer_mes;
    return g;
}

const QString FV = nombre_tipo(Tipo::FacturasVenta), AV = nombre_tipo(Tipo::AlbaranesVenta),
              TV = nombre_tipo(Tipo::Tickets), NV = nombre_tipo(Tipo::NotasVenta),
              FC = nombre_tipo(Tipo::FacturasCompra), AC = nombre_tipo(Tipo::AlbaranesCompra),
              NC = nombre_tipo(Tipo::NotasCompra);

// A party of article lines: its table, the article's field holding its code, and the groups of the
// lines sold (in the types given, which also give the last sale), bought, and series B's notes of
// sale and of purchase.
ParteLineas parte_lineas(const char *tabla, const char *campo, const QStringList &vendido)
{
    ParteLineas p;
    p.tabla = QString::fromUtf8(tabla);
    p.campo_articulo = QString::fromUtf8(campo);
    p.grupos = {grupo("Vendido", vendido, 1, "Importe Ventas", "Stock Ventas", "Importe Ventas", 1200, false, true),
                grupo("Comprado", {FC, AC}, -1, "Importe Compras", "Stock Compras", "Importe Compras", 1300),
                grupo("Notas Venta", {NV}, 1, "Importe Notas Venta", "Stock N. Venta", "Importe Notas Venta", 1300, true, true),
                grupo("Notas Compra", {NC}, -1, "Importe Notas Compra", "Stock N. Compra", "Importe Notas Compra", 1400, true)};
    p.tipos_venta = vendido;
    p.tipos_compra = {FC, AC};
    return p;
}

} // namespace

ParteLineas parte_tipos_impuestos() { return parte_lineas("Tipos de Impuestos", "Tipo Impuesto", {FV, AV, TV}); }

ParteLineas parte_familias()
{
    ParteLineas p = parte_lineas("Familias", "Familia", {FV, AV});
    p.unidades = true;
    return p;
}

ParteLineas parte_articulos()
{
    ParteLineas p = parte_lineas("Articulos", "Referencia", {TV, FV, AV});
    p.clave_texto = true;
    p.unidades = true;
    p.grupos[0].tipos_primer_mes = QStringList{FV, TV};
    p.grupos[0].columna_importe = QStringLiteral("Importe Total Ventas");
    p.grupos[1].columna_importe = QStringLiteral("Importe Total Compras");
    p.tipos_venta = {FV, AV};
    p.saldo = QStringLiteral("Beneficio Actual");
    return p;
}

namespace {

// The tabs count tickets among the sales and the last sales, and keep the quantities' decimals.
ParteLineas en_ventana(ParteLineas p)
{
    p.grupos[0].tipos = QStringList{FV, AV, TV};
    p.tipos_venta = QStringList{FV, AV, TV};
    p.unidades = false;
    return p;
}

} // namespace

ParteLineas parte_familias_ventana() { return en_ventana(parte_familias()); }

ParteLineas parte_articulos_ventana()
{
    ParteLineas p = en_ventana(parte_articulos());
    p.precios = true;
    return p;
}

double FigurasLineas::saldo(const ParteLineas &p) const
{
    double s = 0;
    for (size_t g = 0; g < p.grupos.size(); ++g)
        s += p.grupos[g].signo * importes[g];
    return s;
}

namespace {

// The lines of a type whose article's field holds one of the keys, found through the lines'
// article index; a family or a tax type counts only where its file holds it. The key is the first
// column, none for a single key (una).
QString lineas_de(const ParteLineas &p, const QString &tipo, const Origen &o, QString &clave, bool una)
{
    const QString campo = QStringLiteral("X.") + q(p.campo_articulo);
    QString articulos = QStringLiteral("SELECT X.\"Referencia\" FROM ") + o.tabla(QStringLiteral("Articulos")) + QStringLiteral(" AS X");
    if (p.campo_articulo != QLatin1String("Referencia"))
        articulos += QStringLiteral(" JOIN ") + o.tabla(p.tabla) + QStringLiteral(" AS P ON P.\"Codigo\" = ") + campo;
    articulos += QStringLiteral(" WHERE ") + en_claves(campo);
    QString desde = QStringLiteral(" FROM ") + o.tabla(entrada_tipo(tipo).tabla_lineas()) + QStringLiteral(" AS M");
    if (una) {
        clave = QStringLiteral("NULL");
    } else {
        desde += QStringLiteral(" JOIN ") + o.tabla(QStringLiteral("Articulos")) + QStringLiteral(" AS A ON A.\"Referencia\" = M.\"Articulo\"");
        clave = QStringLiteral("A.") + q(p.campo_articulo);
    }
    return desde + QStringLiteral(" LEFT JOIN ") + o.tabla(entrada_tipo(tipo).tabla_cabecera())
           + QStringLiteral(" AS C ON C.\"Numero\" = M.\"Numero\" WHERE M.\"Articulo\" IN (") + articulos + QLatin1Char(')');
}

QString importe_linea(const QString &tipo)
{
    // Ticket prices include VAT: it is taken off line by line at the line's own rate.
    return tipo == nombre_tipo(Tipo::Tickets)
               ? QStringLiteral("M.\"Cantidad\" * M.\"Precio\" * (1 - M.\"Descuento\" / 100.0) / (1 + M.\"IVA\" / 100.0)")
               : QStringLiteral("M.\"Cantidad\" * M.\"Precio\" * (1 - M.\"Descuento\" / 100.0)");
}

QString condicion_fecha(const Rango &r, QVariantList &p)
{
    if (!r.activo)
        return {};
    p << r.desde << r.hasta.addDays(1);
    return QStringLiteral(" AND C.\"Fecha\" >= ? AND C.\"Fecha\" < ?");
}

// One query of one type: per key (and month), the rounded quantity and the amount in the main currency.
struct SumaLineas {
    int clave = 0;
    QDate mes;
    double cantidad = 0, importe = 0;
};

std::vector<SumaLineas> suma_lineas(const ParteLineas &p, const QString &tipo, const Claves &k, const Rango &r,
                                    const Origen &o, bool por_mes)
{
    QString clave;
    const QString desde = lineas_de(p, tipo, o, clave, k.size() == 1);
    QVariantList par{k.json};
    const QString cond = condicion_fecha(r, par);
    const QString mes = por_mes ? QStringLiteral("substr(C.\"Fecha\", 1, 7)") : QStringLiteral("''");
    db::Query c(o.bd,
                QStringLiteral("SELECT ") + clave + QStringLiteral(", ") + mes + QStringLiteral(" AS mes, SUM(M.\"Cantidad\"), SUM(")
                    + importe_linea(tipo) + QStringLiteral("), C.\"Moneda\"") + desde + cond + QStringLiteral(" GROUP BY ")
                    + clave + QStringLiteral(", mes, C.\"Moneda\""),
                par);
    // Rows of one key and month in different currencies are added before the quantity is rounded.
    QHash<QString, size_t> indice;
    std::vector<SumaLineas> r_;
    while (c.next()) {
        const QList<int> pos = k.size() == 1 ? QList<int>{0} : k.de(c.value(0));
        const QString m = texto_de(c.value(1));
        const int moneda = moneda_de(c.value(4));
        for (int x : pos) {
            const QString id = QString::number(x) + QLatin1Char('/') + m;
            auto it = indice.find(id);
            if (it == indice.end()) {
                SumaLineas s;
                s.clave = x;
                if (por_mes)
                    s.mes = QDate::fromString(m + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
                it = indice.insert(id, r_.size());
                r_.push_back(s);
            }
            SumaLineas &s = r_[*it];
            s.cantidad += doble_de(c.value(2));
            s.importe += a_moneda_principal(valor_consulta(c.value(3)), moneda);
        }
    }
    for (SumaLineas &s : r_)
        s.cantidad = redondea(s.cantidad, G.DecimalesCantidades);
    return r_;
}

// The latest line of the keys among the types, into the sale's or the purchase's: a later date
// replaces the one kept, so on equal dates the earlier type stays.
void ultima_linea(const ParteLineas &p, const QStringList &tipos, const Claves &k, const Rango &r, const Origen &o,
                  std::vector<FigurasLineas> &f, bool venta)
{
    auto propone = [&](const QVariant &clave, const QVariant &fecha, double precio) {
        const auto d = fecha_de(fecha);
        if (!d)
            return;
        for (int x : k.size() == 1 ? QList<int>{0} : k.de(clave)) {
            auto &u = venta ? f[size_t(x)].ultima_venta : f[size_t(x)].ultima_compra;
            if (!u || *d > u->fecha)
                u = FigurasLineas::Ultima{*d, precio};
        }
    };
    for (const QString &tipo : tipos) {
        QString clave;
        const QString desde = lineas_de(p, tipo, o, clave, k.size() == 1);
        if (!p.precios) {
            QVariantList par{k.json};
            const QString cond = condicion_fecha(r, par);
            db::Query c(o.bd, QStringLiteral("SELECT ") + clave + QStringLiteral(", MAX(C.\"Fecha\")") + desde + cond
                                  + QStringLiteral(" GROUP BY ") + clave,
                        par);
            while (c.next())
                propone(c.value(0), c.value(1), 0);
            continue;
        }
        // With the price, one key at a time: its line first by date, then by number and line.
        const bool ticket = tipo == TV;
        for (const QVariant &v : k.valores) {
            const Claves una = k.size() == 1 ? k : k.texto ? claves_texto({v}) : claves_numericas({v});
            QVariantList par{una.json};
            const QString cond = condicion_fecha(r, par);
            db::Query c(o.bd,
                        QStringLiteral("SELECT ") + clave + QStringLiteral(", C.\"Fecha\", M.\"Precio\", ")
                            + (ticket ? QStringLiteral("M.\"IVA\"") : QStringLiteral("0")) + QStringLiteral(", C.\"Moneda\"") + desde
                            + QStringLiteral(" AND C.\"Fecha\" IS NOT NULL") + cond
                            + QStringLiteral(" ORDER BY C.\"Fecha\" DESC, M.\"Numero\", M.\"Linea\" LIMIT 1"),
                        par);
            if (!c.next())
                continue;
            double precio = doble_de(c.value(2));
            const double divisor = 1.0 + doble_de(c.value(3)) / 100.0;
            precio = divisor == 0.0 ? 0.0 : precio / divisor;
            propone(c.value(0), c.value(1), a_moneda_principal(precio, moneda_de(c.value(4))));
        }
    }
}

} // namespace

std::vector<FigurasLineas> figuras_lineas(const ParteLineas &p, const Claves &k, const Rango &r, const QStringList &clausulas,
                                          bool con_serie_b, bool con_fechas)
{
    std::vector<FigurasLineas> f(size_t(k.size()));
    for (FigurasLineas &x : f) {
        x.cantidades.assign(p.grupos.size(), 0.0);
        x.importes.assign(p.grupos.size(), 0.0);
    }
    for (const QString &clausula : clausulas) {
        const Origen o = origen_empresa(clausula);
        for (size_t g = 0; g < p.grupos.size(); ++g) {
            if (p.grupos[g].serie_b && !con_serie_b)
                continue;
            for (const QString &tipo : p.grupos[g].tipos)
                for (const SumaLineas &s : suma_lineas(p, tipo, k, r, o, false)) {
                    FigurasLineas &x = f[size_t(s.clave)];
                    x.cantidades[g] = p.unidades ? std::nearbyint(x.cantidades[g] + s.cantidad) : x.cantidades[g] + s.cantidad;
                    x.importes[g] += s.importe;
                }
        }
        if (con_fechas) {
            ultima_linea(p, p.tipos_venta, k, r, o, f, true);
            ultima_linea(p, p.tipos_compra, k, r, o, f, false);
        }
    }
    return f;
}

FilasTexto filas_estadisticas(const ParteLineas &p, const FigurasLineas &f, bool con_serie_b, bool vacias)
{
    auto dual = [&](double v) { return vacias ? QString() : texto_importe_dual(v); };
    FilasTexto r;
    r.emplace_back(p.saldo, dual(f.saldo(p)));
    for (size_t g = 0; g < p.grupos.size(); ++g) {
        if (p.grupos[g].serie_b && !con_serie_b)
            continue;
        r.emplace_back(p.grupos[g].columna_cantidad,
                       vacias ? QString() : formatea(QVariant(f.cantidades[g]), int(FormatoCantidades)));
        r.emplace_back(p.grupos[g].columna_importe, dual(f.importes[g]));
    }
    for (const auto &[palabra, u] : {std::pair{"Venta", f.ultima_venta}, std::pair{"Compra", f.ultima_compra}}) {
        r.emplace_back(QStringLiteral("Fecha Ultima ") + QLatin1String(palabra), u ? formatea(QVariant(u->fecha)) : QString());
        if (p.precios)
            r.emplace_back(QStringLiteral("Ultimo Precio ") + QLatin1String(palabra), u ? texto_importe_dual(u->precio) : QString());
    }
    return r;
}

Valores columna_lineas(const ParteLineas &p, const Claves &k, const QString &c)
{
    const bool fechas = c == QLatin1String("Fecha Ultima Venta") || c == QLatin1String("Fecha Ultima Compra");
    int grupo = -1;
    bool cantidad = false;
    for (size_t g = 0; g < p.grupos.size(); ++g)
        if (c == p.grupos[g].columna_cantidad || c == p.grupos[g].columna_importe) {
            grupo = int(g);
            cantidad = c == p.grupos[g].columna_cantidad;
        }
    if (!fechas && grupo < 0 && c != p.saldo)
        return std::nullopt;
    // Only the groups the column needs are read.
    ParteLineas parte = p;
    if (grupo >= 0 || fechas)
        for (size_t g = 0; g < parte.grupos.size(); ++g)
            if (int(g) != grupo)
                parte.grupos[g].tipos.clear();
    if (!fechas)
        parte.tipos_venta.clear(), parte.tipos_compra.clear();
    const auto f = figuras_lineas(parte, k, Rango{}, {QString()}, true, fechas);
    QStringList r;
    for (const FigurasLineas &x : f) {
        if (fechas) {
            const auto &d = c == QLatin1String("Fecha Ultima Venta") ? x.ultima_venta : x.ultima_compra;
            r << (d ? formatea(QVariant(d->fecha)) : QString());
        } else if (grupo < 0) {
            r << importe(x.saldo(p));
        } else if (cantidad) {
            r << (p.unidades ? formatea(qint64(x.cantidades[size_t(grupo)]))
                             : formatea(QVariant(x.cantidades[size_t(grupo)]), int(FormatoCantidades)));
        } else {
            r << importe(x.importes[size_t(grupo)]);
        }
    }
    return r;
}

std::vector<SerieMensualParte> series_lineas(const ParteLineas &p)
{
    std::vector<SerieMensualParte> r;
    for (const GrupoLineas &g : p.grupos)
        if (!g.serie_b || G.SerieBActiva)
            r.push_back({g.entrada, g.titulo_cantidad, g.titulo_importe, g.ancho_cantidad, 2300, false, {}, 2300});
    return r;
}

std::vector<Mes> acumulados_lineas(const ParteLineas &p, qint32 codigo, const QStringList &clausulas, const QDate &hoy)
{
    return acumulados_lineas(p, claves_numericas({codigo}), clausulas, hoy);
}

std::vector<Mes> acumulados_lineas(const ParteLineas &p, const Claves &k, const QStringList &clausulas, const QDate &hoy)
{
    std::vector<size_t> grupos;
    for (size_t g = 0; g < p.grupos.size(); ++g)
        if (!p.grupos[g].serie_b || G.SerieBActiva)
            grupos.push_back(g);
    QDate inicio = hoy;
    for (const QString &clausula : clausulas) {
        const Origen o = origen_empresa(clausula);
        for (size_t g : grupos) {
            const GrupoLineas &x = p.grupos[g];
            if (!x.primer_mes_primero || x.tipos.isEmpty())
                continue;
            for (const QString &tipo : x.tipos_primer_mes.isEmpty() ? QStringList{x.tipos.front()} : x.tipos_primer_mes) {
                QString clave;
                const QString desde = lineas_de(p, tipo, o, clave, k.size() == 1);
                const auto f = fecha_de(o.bd->scalar(QStringLiteral("SELECT MIN(C.\"Fecha\")") + desde
                                                         + QStringLiteral(" AND C.\"Fecha\" > '1899-12-30'"),
                                                     {k.json}));
                if (f && *f < inicio)
                    inicio = *f;
            }
        }
    }
    std::vector<Mes> r = meses_entre(inicio, hoy, grupos.size());
    const Rango rango{true, QDate(inicio.year(), inicio.month(), 1), QDate(hoy.year(), hoy.month(), dias_mes(hoy.month(), hoy.year())), std::nullopt};
    for (const QString &clausula : clausulas) {
        const Origen o = origen_empresa(clausula);
        for (size_t s = 0; s < grupos.size(); ++s)
            for (const QString &tipo : p.grupos[grupos[s]].tipos)
                for (const SumaLineas &x : suma_lineas(p, tipo, k, rango, o, true)) {
                    const int m = posicion_mes(r, x.mes);
                    if (m < 0)
                        continue;
                    r[size_t(m)].cantidades[s] += x.cantidad;
                    r[size_t(m)].importes[s] += x.importe;
                }
    }
    return r;
}

} // namespace calculos
