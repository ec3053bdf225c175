// The catalogue of document types: one entry per type, built from a few small setters.
#include "schema/tipos_documento.h"

#include "platform/db/database.h"
#include "schema/tablas_tesoreria.h"

namespace schema {

namespace {

// "Albarán de Venta" for "Albaranes de Venta": the first word without its final "s".
QString singular_pregunta(const QString &tipo)
{
    const qsizetype espacio = tipo.indexOf(u' ');
    QString primera = espacio < 0 ? tipo : tipo.left(espacio);
    const QString resto = espacio < 0 ? QString() : tipo.mid(espacio);
    if (primera == QLatin1String("Albaranes"))
        primera = QStringLiteral("Albarán");
    else if (primera.endsWith(u's'))
        primera.chop(1);
    return primera + resto;
}

// "Pedido de Cliente" for "Pedidos de Clientes": every word singular and accented.
QString singular_texto(const QString &tipo)
{
    QStringList palabras = singular_pregunta(tipo).split(u' ');
    QString &ultima = palabras.last();
    if (palabras.size() > 1 && ultima.endsWith(QLatin1String("es")) && ultima.size() > 3 && ultima.at(ultima.size() - 3) == u'r')
        ultima.chop(2);   // "Proveedores"
    else if (palabras.size() > 1 && ultima.endsWith(u's'))
        ultima.chop(1);   // "Clientes"
    return palabras.join(u' ');
}

TipoDocumento tipo(const QString &nombre, const char *ventana, int ayuda, bool femenino = false)
{
    TipoDocumento t;
    t.nombre = nombre;
    t.ventana = QString::fromLatin1(ventana);
    t.ayuda = ayuda;
    t.singular = singular_frase(nombre);
    t.singular_pregunta = singular_pregunta(nombre);
    t.singular_texto = singular_texto(nombre);
    t.femenino = femenino;
    return t;
}

void bloqueo(TipoDocumento &t, const QString &nombre, const QString &estado)
{
    t.bloqueo_facturado = true;
    t.bloqueo_modificar = QStringLiteral("Imposible modificar un %1 ya %2.").arg(nombre, estado);
    t.bloqueo_eliminar = QStringLiteral("Imposible eliminar un %1 ya %2.").arg(nombre, estado);
}

void cobros(TipoDocumento &t, Tesoreria tabla, const QString &palabra, const QString &fila)
{
    t.tabla_cobros = nombre_tesoreria(tabla);
    t.clave_cobros = tabla_tesoreria(tabla).clave;
    t.palabra_cobro = palabra;
    t.nombre_cobro = fila;
    t.nombre_cobros = fila + u's';
    t.pregunta_eliminar_cobros = QStringLiteral("¿Desea eliminar también los %1 %2 %3?")
                                     .arg(t.nombre_cobros.toLower(), t.femenino ? QStringLiteral("de la") : QStringLiteral("del"), palabra.toLower());
    t.marca_facturado = true;
}

void incluye(TipoDocumento &t, Tipo incluido, const QString &rechazo)
{
    t.con_albaranes = true;
    t.incluido = incluido;
    t.rechazo_incluido = rechazo;
}

void stock(TipoDocumento &t, int signo)
{
    t.signo_stock = t.signo_generacion = signo;
}

// An invoice or a note: moves stock, carries its collections or payments and includes delivery notes.
void factura(TipoDocumento &t, int signo, Tesoreria tabla, const QString &palabra, const QString &fila,
             Tipo incluido, const QString &rechazo)
{
    stock(t, signo);
    cobros(t, tabla, palabra, fila);
    incluye(t, incluido, rechazo);
}

void proveedor(TipoDocumento &t)
{
    t.compra = true;
    t.campo_tercero = QStringLiteral("Proveedor");
    t.tabla_tercero = QStringLiteral("Proveedores");
    t.con_comision = false;
    t.lineas_con_maquina = true;
    t.generacion_copia_maquina = true;
    t.cobros_con_maquina = false;
    t.campo_referencia = QStringLiteral("Su ") + t.singular.section(u' ', 0, 0);
    t.titulo_referencia = QStringLiteral("Su Nº ") + t.singular_pregunta.section(u' ', 0, 0) + u':';
}

std::vector<TipoDocumento> catalogo()
{
    // Read while other files' globals are being built, so the names are made here.
    const QString Presupuestos = QStringLiteral("Presupuestos de Venta");
    const QString ProForma = QStringLiteral("Facturas ProForma");
    const QString PedidosClientes = QStringLiteral("Pedidos de Clientes");
    const QString AlbaranesVenta = QStringLiteral("Albaranes de Venta");
    const QString FacturasVenta = QStringLiteral("Facturas de Venta");
    const QString NotasVenta = QStringLiteral("Notas de Venta");
    const QString Partes = QStringLiteral("Partes de Asistencia");
    const QString Tickets = QStringLiteral("Tickets de Venta");
    const QString PedidosProveedores = QStringLiteral("Pedidos a Proveedores");
    const QString AlbaranesCompra = QStringLiteral("Albaranes de Compra");
    const QString FacturasCompra = QStringLiteral("Facturas de Compra");
    const QString NotasCompra = QStringLiteral("Notas de Compra");
    const QString facturado = QStringLiteral("facturado");
    const QString rechazo_venta = QStringLiteral("Imposible facturar un albarán ya facturado.");
    std::vector<TipoDocumento> r;

    TipoDocumento t = tipo(Presupuestos, "frmDocVentas", 4001);
    t.ayuda_menu = true;
    t.destinos = {Tipo::ProForma, Tipo::PedidosClientes, Tipo::AlbaranesVenta, Tipo::FacturasVenta, Tipo::NotasVenta};
    r.push_back(t);

    t = tipo(ProForma, "frmDocVentas", 4002, true);
    t.ayuda_menu = true;
    t.destinos = {Tipo::PedidosClientes, Tipo::AlbaranesVenta, Tipo::FacturasVenta, Tipo::NotasVenta};
    r.push_back(t);

    t = tipo(PedidosClientes, "frmDocVentas", 4003);
    t.ayuda_menu = true;
    t.destinos = {Tipo::AlbaranesVenta, Tipo::FacturasVenta, Tipo::NotasVenta};
    t.orden_servir = QStringLiteral("Servir Pedido");
    r.push_back(t);

    t = tipo(AlbaranesVenta, "frmDocVentas", 4004);
    t.ayuda_menu = true;
    stock(t, -1);
    bloqueo(t, QStringLiteral("albarán"), facturado);
    t.destinos = {Tipo::FacturasVenta, Tipo::NotasVenta};
    t.orden_convertir = QStringLiteral("Facturar");
    r.push_back(t);

    // Invoices and notes take stock, carry collections and include delivery notes.
    t = tipo(FacturasVenta, "frmFacVentas", 4101, true);
    factura(t, -1, Tesoreria::Recibos, QStringLiteral("Factura"), QStringLiteral("Recibo"), Tipo::AlbaranesVenta, rechazo_venta);
    t.con_tickets = true;
    t.tabla_tickets = QStringLiteral("Tickets en ") + FacturasVenta;
    r.push_back(t);

    t = tipo(NotasVenta, "frmFacVentas", 4102, true);
    factura(t, -1, Tesoreria::CobrosNotas, QStringLiteral("Nota"), QStringLiteral("Cobro"), Tipo::AlbaranesVenta, rechazo_venta);
    t.serie_b = true;
    r.push_back(t);

    // Labour lines first, then material, each kind numbered from 1; no commission. A save in
    // its window moves no stock; a duplicate made by generation takes it out.
    t = tipo(Partes, "frmPartesAsistencia", 3003);
    t.parte = true;
    t.tipo_lineas = QStringLiteral("Material");
    t.otros_tipos_lineas = {QStringLiteral("Trabajo")};
    t.con_comision = false;
    t.signo_generacion = -1;
    t.destinos = {Tipo::Presupuestos, Tipo::ProForma, Tipo::PedidosClientes, Tipo::AlbaranesVenta, Tipo::FacturasVenta, Tipo::NotasVenta};
    r.push_back(t);

    // Sales tickets: prices with VAT, stock taken, invoiced by the cash closing.
    t = tipo(Tickets, "frmTicketVentas", 0);
    stock(t, -1);
    bloqueo(t, QStringLiteral("ticket"), facturado);
    t.con_comision = false;
    t.precios_con_iva = true;
    r.push_back(t);

    // Purchases: delivery notes and invoices take goods in at their purchase price, invoices
    // carry payments and include delivery notes; a purchase note's generated lines lose their machine.
    t = tipo(PedidosProveedores, "frmDocCompras", 5001);
    t.ayuda_menu = true;
    proveedor(t);
    t.destinos = {Tipo::AlbaranesCompra, Tipo::FacturasCompra};
    r.push_back(t);

    t = tipo(AlbaranesCompra, "frmDocCompras", 5002);
    t.ayuda_menu = true;
    proveedor(t);
    stock(t, 1);
    t.efectos_compra = true;
    bloqueo(t, QStringLiteral("albarán de compra"), QStringLiteral("registrado"));
    t.destinos = {Tipo::FacturasCompra, Tipo::NotasCompra};
    t.orden_convertir = QStringLiteral("Registrar");
    r.push_back(t);

    const QString rechazo_compra = QStringLiteral("Imposible registrar un albarán de compra ya registrado.");
    const auto factura_compra = [&](const QString &nombre, int ayuda, Tesoreria tabla, const QString &palabra) {
        TipoDocumento f = tipo(nombre, "frmFacCompras", ayuda, true);
        proveedor(f);
        factura(f, 1, tabla, palabra, QStringLiteral("Pago"), Tipo::AlbaranesCompra, rechazo_compra);
        f.efectos_compra = true;
        f.pagos = true;
        return f;
    };
    r.push_back(factura_compra(FacturasCompra, 5003, Tesoreria::PagosProveedores, QStringLiteral("Factura")));

    // Purchase notes are saved as purchase invoices are, their payments apart; a duplicate made
    // by generation is a plain copy: no stock, no prices, no payments, no machine.
    t = factura_compra(NotasCompra, 5004, Tesoreria::PagosNotas, QStringLiteral("Nota"));
    t.serie_b = true;
    t.signo_generacion = 0;
    t.generacion_plana = true;
    t.generacion_copia_maquina = false;
    r.push_back(t);
    return r;
}

} // namespace

QString singular_frase(const QString &tipo)
{
    const int blanco = tipo.indexOf(QLatin1Char(' '));
    QString primera = (blanco < 0 ? tipo : tipo.left(blanco)).chopped(tipo.isEmpty() ? 0 : 1);
    // "Albaranes" loses its "es"; "Partes" only its "s".
    if (primera.endsWith(QLatin1String("ne"), Qt::CaseInsensitive))
        primera.chop(1);
    return blanco < 0 ? primera : primera + tipo.mid(blanco);
}

const std::vector<TipoDocumento> &tipos_documento()
{
    static const std::vector<TipoDocumento> t = catalogo();
    return t;
}

QStringList tipos_de_ventana(const QString &ventana)
{
    QStringList r;
    for (const TipoDocumento &t : tipos_documento())
        if (t.ventana == ventana)
            r << t.nombre;
    return r;
}

const TipoDocumento *TipoDocumento::tipo_incluido() const
{
    return incluido ? &tipo_documento(*incluido) : nullptr;
}

const TipoDocumento *tipo_documento_de(const QString &nombre)
{
    for (const TipoDocumento &t : tipos_documento())
        if (t.nombre == nombre)
            return &t;
    return nullptr;
}

const TipoDocumento &tipo_documento(const QString &nombre)
{
    if (const TipoDocumento *t = tipo_documento_de(nombre))
        return *t;
    throw db::Error(0, QStringLiteral("Tipo de documento desconocido: «%1».").arg(nombre));
}

} // namespace schema
