// The shipped print formats: built item by item as the designer stores them, written into a new
// demo company, and brought up to date in an older company whose shipped formats the user left as
// they were.
#include "schema/formatos_programa.h"

#include "schema/schema.h"
#include "platform/db/cursor.h"

#include <QCryptographicHash>
#include <QSet>

#include <algorithm>
#include <functional>
#include <vector>
#include <cmath>
#include <tuple>
#include <utility>

namespace schema {

namespace {

const QString kFormatos = QStringLiteral("Formatos Impresion Documentos");
const QString kCampos = QStringLiteral("Campos Impresion Documentos");

QString u(const char *s) { return QString::fromUtf8(s); }

struct Elemento {
    QString campo, texto;
    float h = 0, v = 0, fin_h = 0, fin_v = 0;
    int tamano = 9;
    bool negrita_ = false, cursiva_ = false, derecha_ = false;
    QString fuente = QStringLiteral("DejaVu Sans"), color_ = QStringLiteral("Negro");

    Elemento &negrita() { negrita_ = true; return *this; }
    Elemento &cursiva() { cursiva_ = true; return *this; }
    Elemento &derecha() { derecha_ = true; return *this; }
    Elemento &color(const char *c) { color_ = u(c); return *this; }
};

// The items of one band, in their order; positions in centimetres, or column and row on tickets.
struct Banda {
    std::vector<Elemento> items;
    QString fuente = QStringLiteral("DejaVu Sans");
    int tamano = 9;

    Elemento &campo(const char *nombre, double h, double v, int tamano_ = 0)
    {
        Elemento e;
        e.campo = u(nombre);
        e.h = float(h);
        e.v = float(v);
        e.tamano = tamano_ > 0 ? tamano_ : tamano;
        e.fuente = fuente;
        items.push_back(e);
        return items.back();
    }
    Elemento &texto(const char *texto, double h, double v, int tamano_ = 0)
    {
        Elemento &e = campo("Texto Fijo", h, v, tamano_);
        e.texto = u(texto);
        return e;
    }
    Elemento &rectangulo(const char *clase, double h, double v, double h2, double v2)
    {
        Elemento &e = campo(clase, h, v);
        e.fin_h = float(h2);
        e.fin_v = float(v2);
        return e;
    }
    void cuadro(double h, double v, double h2, double v2) { rectangulo("Cuadro", h, v, h2, v2); }
    // Shaded in light grey, under the texts that follow it.
    void sombreado(double h, double v, double h2, double v2) { rectangulo("Cuadro Sombreado", h, v, h2, v2).color("Blanco"); }
    void linea(double h, double v, double h2, double v2) { rectangulo("Línea", h, v, h2, v2); }
    // A caption and its value on one row.
    void dato(const char *rotulo, const char *nombre, double h, double v, double h_valor, bool negrita = true)
    {
        Elemento &e = texto(rotulo, h, v);
        e.negrita_ = negrita;
        campo(nombre, h_valor, v);
    }
};

enum class Lado { Cliente, Proveedor };

struct TipoImpreso {
    const char *fichero, *descripcion, *titulo;
    Lado lado = Lado::Cliente;
    const char *referencia = nullptr;   // purchases: the supplier's own number
    bool parte = false;                 // assistance report: its date is the notice's, and the machine shows
    bool factura = false;               // invoices and notes: the charged account, the included notes' lines
    bool validez = false;               // quotes: valid until
};

const TipoImpreso kTiposImpresos[] = {
    {.fichero = "Partes de Asistencia", .descripcion = "Parte de asistencia", .titulo = "PARTE DE ASISTENCIA",
     .parte = true},
    {.fichero = "Presupuestos de Venta", .descripcion = "Presupuesto", .titulo = "PRESUPUESTO", .validez = true},
    {.fichero = "Facturas ProForma", .descripcion = "Factura proforma", .titulo = "FACTURA PROFORMA"},
    {.fichero = "Pedidos de Clientes", .descripcion = "Pedido de cliente", .titulo = "PEDIDO"},
    {.fichero = "Albaranes de Venta", .descripcion = "Albarán de venta", .titulo = "ALBARÁN"},
    {.fichero = "Facturas de Venta", .descripcion = "Factura de venta", .titulo = "FACTURA", .factura = true},
    {.fichero = "Notas de Venta", .descripcion = "Nota de venta", .titulo = "NOTA DE VENTA", .factura = true},
    {.fichero = "Pedidos a Proveedores", .descripcion = "Pedido a proveedor", .titulo = "PEDIDO A PROVEEDOR",
     .lado = Lado::Proveedor, .referencia = "Su Pedido"},
    {.fichero = "Albaranes de Compra", .descripcion = "Albarán de compra", .titulo = "ALBARÁN DE COMPRA",
     .lado = Lado::Proveedor, .referencia = "Su Albaran"},
    {.fichero = "Facturas de Compra", .descripcion = "Factura de compra", .titulo = "FACTURA DE COMPRA",
     .lado = Lado::Proveedor, .referencia = "Su Factura"},
    {.fichero = "Notas de Compra", .descripcion = "Nota de compra", .titulo = "NOTA DE COMPRA",
     .lado = Lado::Proveedor, .referencia = "Su Nota"},
};

// A4 upright: the header down to the column titles, the lines, and a footer of 7 cm.
constexpr double kAncho = 21.0, kAlto = 29.7, kAltoCabecera = 9.2, kAltoPie = 7.0;
// Right edges of the number columns, shared by the titles and the lines: each holds its largest
// figure (9.999.999.999,99, a quantity of 9.999.999,00, a discount of 100,00) clear of the next.
constexpr double kCodigo = 1.7, kDescripcion = 4.3, kCantidad = 12.4, kPrecio = 15.3, kDescuento = 16.5, kImporte = 19.4;

// The party's box: its code, name, address and tax number, or a single name.
struct DatosTercero {
    const char *rotulo, *codigo, *razon, *domicilio = nullptr, *cp = nullptr, *poblacion = nullptr,
                                        *provincia = nullptr, *nif = nullptr;
};
// A customer's document keeps its own copy of the customer's data; the rest is read from the party.
const DatosTercero kClienteDocumento{"Cliente:", "Cliente", "Razon Social", "Domicilio", "Codigo Postal", "Poblacion",
                                     "Provincia", "NIF Cliente"};
const DatosTercero kCliente{"Cliente:", "Cliente", "Razon Social Cliente", "Domicilio Cliente", "Codigo Postal Cliente",
                            "Poblacion Cliente", "Provincia Cliente", "NIF Cliente"};
const DatosTercero kProveedor{"Proveedor:", "Proveedor", "Razon Social Proveedor", "Domicilio Proveedor",
                              "Codigo Postal Proveedor", "Poblacion Proveedor", "Provincia Proveedor",
                              "NIF Proveedor"};

// The company, top left, the title top right and the registry entry at the foot of the page.
void empresa(Banda &c, const char *titulo)
{
    c.campo("Nombre Empresa", 1.5, 1.0, 16).negrita().color("Azul");
    c.campo("Actividad Empresa", 1.5, 1.85, 8).cursiva();
    c.campo("Domicilio Empresa", 1.5, 2.4);
    c.campo("Codigo Postal Empresa", 1.5, 2.85);
    c.campo("Poblacion Empresa", 2.7, 2.85);
    c.campo("Provincia Empresa", 1.5, 3.3);
    c.dato("Tel.:", "Telefono 1 Empresa", 1.5, 3.75, 2.7);
    c.dato("C.I.F.:", "NIF Empresa", 1.5, 4.2, 2.7);
    c.campo("E-Mail Empresa", 1.5, 4.65);
    c.campo("Web Empresa", 5.5, 4.65);
    c.texto(titulo, kImporte + 0.1, 1.0, 16).negrita().derecha().color("Azul");
    c.campo("Registro Mercantil Empres", 1.5, 29.0, 6).color("Gris");
}

// The document's captions and values in a box top right.
using Datos = std::vector<std::pair<const char *, const char *>>;   // caption, item

void caja_documento(Banda &c, const Datos &datos)
{
    c.cuadro(11.5, 2.3, 19.5, 2.55 + 0.45 * double(datos.size()));
    double fila = 2.5;
    for (const auto &[rotulo, nombre] : datos) {
        c.dato(rotulo, nombre, 11.8, fila, 14.6);
        fila += 0.45;
    }
}

void caja_tercero(Banda &c, const DatosTercero &d)
{
    c.cuadro(11.5, 4.6, 19.5, 7.7);
    if (d.codigo)
        c.dato(d.rotulo, d.codigo, 11.8, 4.8, 15.0);
    else
        c.texto(d.rotulo, 11.8, 4.8).negrita();
    c.campo(d.razon, 11.8, 5.35, 10).negrita();
    if (!d.domicilio)
        return;
    c.campo(d.domicilio, 11.8, 5.9);
    c.campo(d.cp, 11.8, 6.35);
    c.campo(d.poblacion, 13.0, 6.35);
    c.campo(d.provincia, 11.8, 6.8);
    c.dato("N.I.F.:", d.nif, 11.8, 7.25, 14.6);
}

void cabecera_pagina(Banda &c, const TipoImpreso &t)
{
    empresa(c, t.titulo);
    Datos datos{{"Número:", "Numero"}, {"Fecha:", t.parte ? "Fecha Aviso" : "Fecha"}};
    if (t.referencia)
        datos.push_back({"Su referencia:", t.referencia});
    datos.push_back({"Página:", "Numero Pagina"});
    caja_documento(c, datos);
    caja_tercero(c, t.lado == Lado::Cliente ? kClienteDocumento : kProveedor);
    if (t.parte) {
        c.dato("Máquina:", "Nombre Tipo Maquina", 1.5, 5.35, 3.7);
        c.dato("Marca:", "Marca Maquina", 1.5, 5.8, 3.7);
        c.dato("Modelo:", "Modelo Maquina", 1.5, 6.25, 3.7);
        c.dato("Nº de serie:", "Numero Serie Maquina", 1.5, 6.7, 3.7);
        c.dato("Lugar:", "Domicilio Asistencia", 1.5, 7.15, 3.7);
    }

    // Column titles over the lines.
    c.sombreado(1.5, 8.2, 19.5, 8.85);
    c.texto("Código", kCodigo, 8.35).negrita();
    c.texto("Descripción", kDescripcion, 8.35).negrita();
    c.texto("Cantidad", kCantidad + 0.1, 8.35).negrita().derecha();
    c.texto("Precio", kPrecio + 0.1, 8.35).negrita().derecha();
    c.texto("Dto.", kDescuento + 0.1, 8.35).negrita().derecha();
    c.texto("Importe", kImporte + 0.1, 8.35).negrita().derecha();
}

void detalle_pagina(Banda &d)
{
    // One size for every item: each item steps down by its own size from row to row.
    d.campo("Articulo", kCodigo, 0, 8);
    d.campo("Descripcion", kDescripcion, 0, 8);
    d.campo("Cantidad", kCantidad, 0, 8).derecha();
    d.campo("Precio", kPrecio, 0, 8).derecha();
    d.campo("Descuento", kDescuento, 0, 8).derecha();
    d.campo("Importe", kImporte, 0, 8).derecha();
}

void pie_pagina(Banda &p, const TipoImpreso &t)
{
    // Bases and taxes by rate: a slot the document does not use prints empty.
    // Each amount column holds 9.999.999.999,99 in 8 points.
    p.sombreado(1.5, 0.4, 11.9, 0.95);
    const std::pair<const char *, double> columnas[] = {
        {"Base imponible", 4.35}, {"% IVA", 5.1}, {"Cuota IVA", 8.0}, {"% RE", 8.9}, {"Cuota RE", 11.8}};
    for (const auto &[titulo, x] : columnas)
        p.texto(titulo, x, 0.52, 7).negrita().derecha();
    const char *const ranuras[] = {"Base Imponible %1", "IVA %1", "Importe IVA %1", "RE %1", "Importe RE %1"};
    for (int n = 1; n <= 4; ++n)
        for (size_t k = 0; k < std::size(ranuras); ++k) {
            const QByteArray nombre = QString::fromLatin1(ranuras[k]).arg(n).toLatin1();
            p.campo(nombre.constData(), columnas[k].second, 1.1 + (n - 1) * 0.42, 8).derecha();
        }

    // Totals, right: the rows below the discount add up to the TOTAL.
    p.cuadro(12.1, 0.4, 19.5, 4.2);
    const std::pair<const char *, const char *> totales[] = {{"Dto. pronto pago:", "Importe Dto. PP."},
                                                             {"Base imponible:", "Total Base Imponible"},
                                                             {"I.V.A.:", "Total IVA"},
                                                             {"Recargo equivalencia:", "Total RE"},
                                                             {"Gastos:", "Gastos"},
                                                             {"Portes:", "Portes"}};
    double y = 0.55;
    for (const auto &[rotulo, nombre] : totales) {
        p.texto(rotulo, 12.4, y);
        p.campo(nombre, 19.4, y).derecha();
        y += 0.45;
    }
    p.sombreado(12.1, 3.3, 19.5, 4.2);
    p.texto("TOTAL", 12.4, 3.45, 12).negrita();
    p.campo("Total", 19.4, 3.45, 12).negrita().derecha();

    // How it is collected or paid.
    p.dato("Forma de pago:", "Nombre Forma de Pago", 1.5, 3.2, 4.6);
    if (t.factura)
        p.dato("Domiciliación:", "CC Para Imprimir Cliente", 1.5, 3.65, 4.6);
    if (t.validez)
        p.dato("Válido hasta:", "Fecha Caducidad", 1.5, 3.65, 4.6);
    if (t.lado == Lado::Cliente)
        p.texto("Gracias por confiar en nosotros.", 1.5, 4.6, 8).cursiva();
}

// A till roll of 40 columns. A line's figures stand a blank apart, beside a short description, else
// on the row below it: the quantity, the price up to 99.999,99, the discount (printed where the line
// has one) and the amount up to 999.999,99; a larger price or amount takes a row of its own.
constexpr int kColCantidad = 12, kColPrecio = 22, kColDescuento = 29, kColImporte = 40;

void formato_ticket(Banda &c, Banda &d, Banda &p)
{
    for (Banda *b : {&c, &d, &p}) {
        b->fuente = QStringLiteral("DejaVu Sans Mono");
        b->tamano = 8;
    }
    const char *const raya = "----------------------------------------";
    c.campo("Nombre Empresa", 1, 1).negrita();
    c.campo("Domicilio Empresa", 1, 2);
    c.campo("Codigo Postal Empresa", 1, 3);
    c.campo("Poblacion Empresa", 7, 3);
    c.dato("C.I.F.:", "NIF Empresa", 1, 4, 9, false);
    c.dato("Tel.:", "Telefono 1 Empresa", 1, 5, 7, false);
    c.dato("Ticket:", "Numero", 1, 7, 9, false);
    c.campo("Fecha", 40, 7).derecha();
    c.dato("Hora:", "Hora", 1, 8, 7, false);
    c.dato("Le atendió:", "Nombre Empleado", 1, 9, 13, false);
    c.dato("Cliente:", "Razon Social Cliente", 1, 10, 10, false);
    c.texto(raya, 1, 11);
    c.texto("Artículo", 1, 12);
    d.campo("Descripcion", 1, 0);
    // Each figure of a line under its title, both ending on its column.
    const std::tuple<const char *, const char *, int> columnas[] = {{"Cant.", "Cantidad", kColCantidad},
                                                                    {"Precio", "Precio", kColPrecio},
                                                                    {"Dto.", "Descuento", kColDescuento},
                                                                    {"Importe", "Importe", kColImporte}};
    for (const auto &[titulo, campo, columna] : columnas) {
        c.texto(titulo, columna, 13).derecha();
        d.campo(campo, columna, 0).derecha();
    }
    c.texto(raya, 1, 14);

    // Figures end on the last column: the lines' amounts less the ticket's discount are its TOTAL.
    p.texto(raya, 1, 1);
    p.texto("Descuento", 1, 2);
    p.campo("% Dto. PP.", 16, 2).derecha();
    p.texto("%", 18, 2);
    p.campo("Importe Dto. PP.", 40, 2).derecha();
    p.texto("TOTAL", 1, 3).negrita();
    p.campo("Total", 40, 3).negrita().derecha();
    const std::pair<const char *, const char *> cifras[] = {{"Entregado", "Entrega"},
                                                            {"Cambio", "Cambio"},
                                                            {"Base imponible", "Total Base Imponible"},
                                                            {"I.V.A. incluido", "Total IVA"}};
    int fila = 4;
    for (const auto &[rotulo, nombre] : cifras) {
        p.texto(rotulo, 1, fila);
        p.campo(nombre, 40, fila++).derecha();
    }
    p.dato("Pago:", "Forma de Pago", 1, fila, 7, false);
    p.texto("Gracias por su visita", 10, fila + 2);
}

// The treasury records print their header band alone: a receipt or voucher at the top of the page.
struct TipoTesoreria {
    const char *fichero, *descripcion, *titulo, *clave, *fecha;
    DatosTercero tercero;
    bool vencimiento = true;
    bool domiciliacion = false;
};

const TipoTesoreria kTiposTesoreria[] = {
    {"Recibos de Clientes", "Recibo de cliente", "RECIBO", "Numero Recibo", "Fecha Libramiento", kCliente, true, true},
    {"Cobros de Notas de Venta", "Cobro de nota de venta", "COBRO", "Numero Cobro", "Fecha Libramiento", kCliente},
    {"Pagos a Proveedores", "Pago a proveedor", "PAGO A PROVEEDOR", "Numero Pago", "Fecha Libramiento", kProveedor},
    {"Pagos a Representantes", "Pago a representante", "PAGO A REPRESENTANTE", "Numero Pago", "Fecha Libramiento",
     {"Representante:", "Representante", "Nombre Representante"}},
    {"Pagos a Empleados", "Pago a empleado", "PAGO A EMPLEADO", "Numero Pago", "Fecha Libramiento",
     {"Empleado:", "Empleado", "Nombre Empleado"}},
    {"Pagos de Notas de Compra", "Pago de nota de compra", "PAGO", "Numero Pago", "Fecha Libramiento", kProveedor},
    {"Ingresos", "Ingreso", "INGRESO", "Numero Ingreso", "Fecha", {"Causante:", nullptr, "Causante"}, false},
    {"Gastos", "Gasto", "GASTO", "Numero Gasto", "Fecha", {"Causante:", nullptr, "Causante"}, false},
};

void cabecera_tesoreria(Banda &c, const TipoTesoreria &t)
{
    empresa(c, t.titulo);
    Datos datos{{"Número:", t.clave}, {"Fecha:", t.fecha}};
    if (t.vencimiento)
        datos.push_back({"Vencimiento:", "Vencimiento"});
    datos.push_back({"Caja:", "Nombre Caja"});
    caja_documento(c, datos);
    caja_tercero(c, t.tercero);

    c.sombreado(1.5, 8.2, 19.5, 9.2);
    c.texto("IMPORTE", 1.8, 8.45, 12).negrita();
    c.campo("Importe", 19.2, 8.45, 12).negrita().derecha();
    // The words of the largest amount take two lines.
    c.dato("La cantidad de:", "Importe en Letra", 1.5, 9.7, 4.6);
    c.dato("Concepto:", "Descripcion", 1.5, 10.7, 4.6);
    if (t.domiciliacion)
        c.dato("Domiciliación:", "CC Para Imprimir Cliente", 1.5, 11.2, 4.6);
    c.linea(12.0, 13.0, 19.0, 13.0);
    c.texto("Firma y sello", 14.6, 13.2, 8).cursiva();
}


// ---- this version's formats as stored ----

struct Cuerpo {
    const char *descripcion, *fichero;
    double ancho, alto, alto_cabecera, alto_pie;
    bool ticket, detalle;
    int longitud;
};

FormatoGuardado guardado(const Cuerpo &c, const Banda &cabecera, const Banda &detalle, const Banda &pie)
{
    FormatoGuardado f;
    f.formato = {{QStringLiteral("Descripcion"), u(c.descripcion)},
                 {QStringLiteral("Fichero"), u(c.fichero)},
                 {QStringLiteral("Ancho"), float(c.ancho)},
                 {QStringLiteral("Alto"), float(c.alto)},
                 {QStringLiteral("Alto Cabecera"), float(c.alto_cabecera)},
                 {QStringLiteral("Alto Pie"), float(c.alto_pie)},
                 {QStringLiteral("Archivo Imagen"), QString()},
                 {QStringLiteral("Horizontal Imagen"), 0.0f},
                 {QStringLiteral("Vertical Imagen"), 0.0f},
                 {QStringLiteral("Pagina Predeterminada"), c.ticket},
                 {QStringLiteral("Ticket"), c.ticket},
                 {QStringLiteral("Detalle"), c.detalle},
                 {QStringLiteral("Longitud Descripcion"), c.longitud}};
    for (const auto &[nombre, banda] : {std::pair{"Cabecera", &cabecera}, std::pair{"Detalle", &detalle}, std::pair{"Pie", &pie}}) {
        int linea = 0;
        for (const Elemento &e : banda->items)
            f.items.push_back({{QStringLiteral("Ubicacion"), u(nombre)},
                               {QStringLiteral("Linea"), ++linea},
                               {QStringLiteral("Campo"), e.campo},
                               {QStringLiteral("Texto"), e.texto},
                               {QStringLiteral("Horizontal"), e.h},
                               {QStringLiteral("Vertical"), e.v},
                               {QStringLiteral("Alineacion"), e.derecha_ ? u("Derecha") : u("Izquierda")},
                               {QStringLiteral("Fuente"), e.fuente},
                               {QStringLiteral("Tamaño"), e.tamano},
                               {QStringLiteral("Negrita"), e.negrita_},
                               {QStringLiteral("Cursiva"), e.cursiva_},
                               {QStringLiteral("Subrayado"), false},
                               {QStringLiteral("FinHorizontal"), e.fin_h},
                               {QStringLiteral("FinVertical"), e.fin_v},
                               {QStringLiteral("Color"), e.color_}});
    }
    return f;
}

const db::TableDef &definicion(const QString &tabla)
{
    static const std::vector<db::TableDef> tablas = tablas_empresa();
    return *std::find_if(tablas.begin(), tablas.end(), [&](const db::TableDef &t) { return t.name == tabla; });
}

// A field's value as its type stores it, a missing one as the type's own default.
QString canonico(const db::FieldDef &f, const QVariant &v)
{
    switch (f.type) {
    case db::FieldType::Text:
    case db::FieldType::Memo:
        return v.isNull() ? QString() : v.toString();
    case db::FieldType::Boolean:
        return v.isNull() || !v.toBool() ? QStringLiteral("0") : QStringLiteral("1");
    case db::FieldType::Single:
        return QString::number(double(v.isNull() ? 0.0f : v.toFloat()), 'g', 9);
    default:
        return QString::number(v.isNull() ? 0 : v.toLongLong());
    }
}

// The fingerprints of the formats shipped by earlier versions, each worked out by huella_formato
// on the formats the demo company of that version stores.
const QSet<QString> &huellas_anteriores();

} // namespace

std::vector<FormatoGuardado> formatos_programa()
{
    std::vector<FormatoGuardado> r;
    // Codes in the designer's order of types: the ticket first.
    {
        Banda c, det, p;
        formato_ticket(c, det, p);
        r.push_back(guardado({"Ticket de venta", "Tickets de Venta", 0, 0, 0, 0, true, false, 18}, c, det, p));
    }
    for (const TipoImpreso &t : kTiposImpresos) {
        Banda c, det, p;
        cabecera_pagina(c, t);
        detalle_pagina(det);
        pie_pagina(p, t);
        // Invoices and notes print the lines of the delivery notes they include.
        r.push_back(guardado({t.descripcion, t.fichero, kAncho, kAlto, kAltoCabecera, kAltoPie, false, t.factura, 16}, c, det, p));
    }
    for (const TipoTesoreria &t : kTiposTesoreria) {
        Banda c;
        cabecera_tesoreria(c, t);
        r.push_back(guardado({t.descripcion, t.fichero, kAncho, kAlto, 0, 0, false, false, 16}, c, Banda(), Banda()));
    }
    return r;
}

namespace {

// Writes the format's record and items under the code, each field through its type's rules.
void escribe(db::Database &d, qint32 codigo, const FormatoGuardado &f)
{
    const auto fila = [&](const QString &tabla, const QVariantMap &valores, const QVariantList &clave) {
        QStringList columnas{db::quoted("Codigo")}, marcas{QStringLiteral("?")};
        QVariantList datos = clave;
        for (const db::FieldDef &c : definicion(tabla).fields) {
            const auto v = valores.constFind(c.name);
            if (v == valores.constEnd())
                continue;
            columnas << db::quoted(c.name);
            marcas << QStringLiteral("?");
            datos << db::toStorage(c, *v);
        }
        d.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(db::quoted(tabla), columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                  datos);
    };
    fila(kFormatos, f.formato, {codigo});
    for (const QVariantMap &i : f.items)
        fila(kCampos, i, {codigo});
}

} // namespace

void escribe_formatos_programa(db::Database &d)
{
    db::Transaction tx(d);
    qint32 codigo = 0;
    for (const FormatoGuardado &f : formatos_programa())
        escribe(d, ++codigo, f);
    tx.commit();
}

FormatoGuardado lee_formato(db::Database &d, qint32 codigo)
{
    FormatoGuardado f;
    const auto lee = [&](const QString &tabla, const QString &orden, const std::function<void(QVariantMap &&)> &pon) {
        db::Cursor c(d, QStringLiteral("SELECT * FROM %1 WHERE \"Codigo\" = ?%2").arg(db::quoted(tabla), orden), {codigo});
        while (c.next()) {
            QVariantMap m;
            for (int i = 0; i < c.columnCount(); ++i)
                if (c.columnName(i).compare(QLatin1String("Codigo"), Qt::CaseInsensitive) != 0)
                    m.insert(c.columnName(i), c.value(i));
            pon(std::move(m));
        }
    };
    lee(kFormatos, QString(), [&](QVariantMap &&m) { f.formato = std::move(m); });
    lee(kCampos, QStringLiteral(" ORDER BY \"Ubicacion\", \"Linea\""), [&](QVariantMap &&m) { f.items.push_back(std::move(m)); });
    return f;
}

QString huella_formato(const FormatoGuardado &f)
{
    QByteArray texto;
    const auto pon = [&](const QString &tabla, const QVariantMap &valores) {
        for (const db::FieldDef &c : definicion(tabla).fields)
            if (c.name != QLatin1String("Codigo"))
                texto += canonico(c, valores.value(c.name)).toUtf8() + '\x1f';
        texto += '\x1e';
    };
    pon(kFormatos, f.formato);
    // Items in the order the designer keeps them.
    std::vector<QVariantMap> items = f.items;
    std::stable_sort(items.begin(), items.end(), [](const QVariantMap &a, const QVariantMap &b) {
        const QString ua = a.value(QStringLiteral("Ubicacion")).toString(), ub = b.value(QStringLiteral("Ubicacion")).toString();
        return ua != ub ? ua < ub : a.value(QStringLiteral("Linea")).toLongLong() < b.value(QStringLiteral("Linea")).toLongLong();
    });
    for (const QVariantMap &i : items)
        pon(kCampos, i);
    return QString::fromLatin1(QCryptographicHash::hash(texto, QCryptographicHash::Sha256).toHex().left(32));
}

bool huella_de_programa(const QString &huella)
{
    if (huellas_anteriores().contains(huella))
        return true;
    for (const FormatoGuardado &f : formatos_programa())
        if (huella_formato(f) == huella)
            return true;
    return false;
}

int actualiza_formatos_programa(db::Database &d)
{
    if (!d.hasTable(kFormatos) || !d.hasTable(kCampos))
        return 0;
    const std::vector<FormatoGuardado> actuales = formatos_programa();
    std::vector<std::pair<qint32, QString>> guardados;
    {
        db::Cursor c(d, QStringLiteral("SELECT \"Codigo\", \"Fichero\" FROM %1 ORDER BY \"Codigo\"").arg(db::quoted(kFormatos)));
        while (c.next())
            guardados.emplace_back(qint32(c.integer(0)), c.text(1));
    }
    int cambiados = 0;
    for (const auto &[codigo, fichero] : guardados) {
        const auto actual = std::find_if(actuales.begin(), actuales.end(), [&](const FormatoGuardado &f) {
            return f.formato.value(QStringLiteral("Fichero")).toString() == fichero;
        });
        if (actual == actuales.end())
            continue;
        // Read inside the transaction that writes it: a change another workstation made meanwhile stands.
        db::Transaction tx(d);
        const QString huella = huella_formato(lee_formato(d, codigo));
        if (huella == huella_formato(*actual) || !huellas_anteriores().contains(huella))
            continue;
        for (const QString &tabla : {kCampos, kFormatos})
            d.execute(QStringLiteral("DELETE FROM %1 WHERE \"Codigo\" = ?").arg(db::quoted(tabla)), {codigo});
        escribe(d, codigo, *actual);
        tx.commit();
        ++cambiados;
    }
    return cambiados;
}

namespace {

const QSet<QString> &huellas_anteriores()
{
    static const QSet<QString> h = {
#include "schema/huellas_formatos.inc"
    };
    return h;
}

} // namespace

} // namespace schema
