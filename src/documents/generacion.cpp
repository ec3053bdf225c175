// Document generation: the target's header, lines, stock and price effects, collections or
// payments and the source's marks, written in one transaction.
#include "documents/generacion.h"

#include "articles/composicion.h"
#include "documents/totales.h"
#include "platform/db/records.h"
#include "platform/db/transaction.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/numeracion.h"
#include "services/vencimientos.h"

#include <optional>
#include <vector>

using namespace servicios;

namespace documentos {

namespace {

using db::quoted;

const QString Presupuestos = QStringLiteral("Presupuestos de Venta");
const QString ProFormas = QStringLiteral("Facturas ProForma");
const QString PedidosClientes = QStringLiteral("Pedidos de Clientes");
const QString AlbaranesVenta = QStringLiteral("Albaranes de Venta");
const QString FacturasVenta = QStringLiteral("Facturas de Venta");
const QString NotasVenta = QStringLiteral("Notas de Venta");
const QString Partes = QStringLiteral("Partes de Asistencia");
const QString PedidosProveedores = QStringLiteral("Pedidos a Proveedores");
const QString AlbaranesCompra = QStringLiteral("Albaranes de Compra");
const QString FacturasCompra = QStringLiteral("Facturas de Compra");
const QString NotasCompra = QStringLiteral("Notas de Compra");

const QStringList &tipos_venta()
{
    static const QStringList t = {Presupuestos, ProFormas, PedidosClientes, AlbaranesVenta, FacturasVenta, NotasVenta};
    return t;
}

const QStringList &tipos_compra()
{
    static const QStringList t = {PedidosProveedores, AlbaranesCompra, FacturasCompra, NotasCompra};
    return t;
}

QString cabecera(const QString &tipo) { return QStringLiteral("Cabecera ") + tipo; }
QString lineas(const QString &tipo) { return QStringLiteral("Lineas ") + tipo; }

// A document as it is written: its header and its lines, field by field.
struct Documento {
    QString tipo;
    db::FieldValues cabecera;
    std::vector<db::FieldValues> lineas;
};

// The one place where a generated document is stored: the header and the lines, each row through
// the table's field rules. Fields a table does not have are left out.
void escribe_documento(db::Database &bd, const Documento &d)
{
    const auto solo_campos = [&](const QString &tabla, const db::FieldValues &valores) {
        db::FieldValues v;
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            if (bd.hasField(tabla, it.key()))
                v.insert(it.key(), it.value());
        return v;
    };
    db::insertRecord(bd, cabecera(d.tipo), solo_campos(cabecera(d.tipo), d.cabecera));
    for (const db::FieldValues &l : d.lineas)
        db::insertRecord(bd, lineas(d.tipo), solo_campos(lineas(d.tipo), l));
}

// The kinds of header copy.
enum class Clase { CopiaVenta, ParteAVenta, DuplicadoParte, CopiaCompra };

Clase clase_de(const QString &origen, const QString &destino)
{
    if (es_tipo_compra(destino))
        return Clase::CopiaCompra;
    if (origen == Partes)
        return destino == Partes ? Clase::DuplicadoParte : Clase::ParteAVenta;
    return Clase::CopiaVenta;
}

// Pairs the windows ask for: within sales (reports included as sources), report duplicates, and
// within purchases.
bool par_admitido(const QString &origen, const QString &destino)
{
    if (destino == Partes)
        return origen == Partes;
    if (tipos_venta().contains(destino))
        return origen == Partes || tipos_venta().contains(origen);
    if (tipos_compra().contains(destino))
        return tipos_compra().contains(origen);
    return false;
}

// The source's value of a field, or nothing when its table lacks the field.
std::optional<QVariant> campo(const db::FieldValues &r, const QString &nombre)
{
    for (auto it = r.cbegin(); it != r.cend(); ++it)
        if (it.key().compare(nombre, Qt::CaseInsensitive) == 0)
            return it.value();
    return std::nullopt;
}

QVariant valor(const db::FieldValues &r, const QString &nombre) { return campo(r, nombre).value_or(QVariant()); }

// The header copy: the fields written for each kind, in order.
db::FieldValues copia_cabecera(const db::FieldValues &s, Clase clase)
{
    db::FieldValues c;
    const auto copia = [&](const QString &f) {
        if (const auto v = campo(s, f))
            c.insert(f, *v);
    };
    const bool desde_parte = clase == Clase::ParteAVenta || clase == Clase::DuplicadoParte;
    if (clase == Clase::CopiaCompra) {
        copia(QStringLiteral("Proveedor"));
    } else {
        if (clase == Clase::DuplicadoParte)
            for (const char *f : {"Fecha Aviso", "Fecha Inicio", "Fecha Fin", "Persona Contacto", "Garantia",
                                  "Nombre Asistencia", "Domicilio Asistencia", "Codigo Postal Asistencia",
                                  "Poblacion Asistencia", "Telefono 1", "Telefono 2", "Fax"})
                copia(QString::fromLatin1(f));
        // Never null: a source without machine gives an empty one.
        c.insert(QStringLiteral("Maquina"), formatea(valor(s, QStringLiteral("Maquina"))));
        copia(QStringLiteral("Cliente"));
    }
    copia(QStringLiteral("Observaciones"));
    if (clase == Clase::CopiaVenta) {
        for (const char *f : {"Representante", "Comision", "Aplicar Comision"})
            copia(QString::fromLatin1(f));
    } else if (desde_parte) {
        c.insert(QStringLiteral("Representante"), 0);
        c.insert(QStringLiteral("Comision"), 0.0f);
        c.insert(QStringLiteral("Aplicar Comision"), QStringLiteral("Total"));
    }
    copia(QStringLiteral("Forma de Pago"));
    if (clase == Clase::CopiaVenta) {
        copia(QStringLiteral("Fecha Caducidad"));
        copia(QStringLiteral("Realizado por"));
    } else if (desde_parte) {
        c.insert(QStringLiteral("Fecha Caducidad"), db::emptyDate());
        c.insert(QStringLiteral("Realizado por"), QString());
    }
    c.insert(QStringLiteral("Facturado"), false);
    c.insert(QStringLiteral("Documento"), QString());
    if (clase != Clase::CopiaCompra) {
        for (const char *f : {"Razon Social", "Domicilio", "Codigo Postal", "Poblacion", "Provincia"})
            copia(QString::fromLatin1(f));
        if (desde_parte) {
            c.insert(QStringLiteral("Pais"), QString());
            c.insert(QStringLiteral("Telefono"), valor(s, QStringLiteral("Telefono 1")));
            c.insert(QStringLiteral("Notas"), QString());
        } else {
            copia(QStringLiteral("Pais"));
            copia(QStringLiteral("Telefono"));
            copia(QStringLiteral("Notas"));
        }
    }
    if (desde_parte) {
        c.insert(QStringLiteral("Transportista"), QString());
        c.insert(QStringLiteral("Tipo Portes"), QStringLiteral("D"));
    } else {
        copia(QStringLiteral("Transportista"));
        copia(QStringLiteral("Tipo Portes"));
    }
    for (const char *f : {"Descuento PP", "Gastos", "Portes", "Moneda"})
        copia(QString::fromLatin1(f));
    return c;
}

// A number in plain digits.
QString texto_numero(qint64 n) { return QString::number(n); }

double cantidad_stock(const QVariant &cantidad)
{
    // Stock moves by the quantity as shown with the quantity decimals.
    return a_doble(formatea(cantidad.toFloat(), 3));
}

// A stock-tracked article: it exists and its "No Actualizar Stock" is off.
bool mueve_stock(db::Database &bd, const QString &articulo)
{
    if (articulo.isEmpty())
        return false;
    const QVariant no_actualizar = bd.scalar(
        QStringLiteral("SELECT \"No Actualizar Stock\" FROM \"Articulos\" WHERE \"Referencia\" = ?"), {articulo});
    return !no_actualizar.isNull() && no_actualizar.toLongLong() == 0;
}

// Moves a line's stock in (signo 1) or out (-1), a compound article's components with it.
void mueve_stock_linea(db::Database &bd, const db::FieldValues &linea, double signo)
{
    const QString articulo = valor(linea, QStringLiteral("Articulo")).toString();
    if (!mueve_stock(bd, articulo))
        return;
    const double q = cantidad_stock(valor(linea, QStringLiteral("Cantidad")));
    bd.execute(QStringLiteral("UPDATE \"Articulos\" SET \"Stock\" = COALESCE(\"Stock\", 0) + ? WHERE \"Referencia\" = ?"),
               {signo * q, articulo});
    articulos::mueve_stock_compuesto(bd.shared_from_this(), articulo, q,
                                     signo > 0 ? QStringLiteral("mas") : QStringLiteral("menos"));
}

// A purchase line's price in the main currency, rounded to its decimals.
float precio_compra(const QVariant &precio, int moneda_documento)
{
    double p = precio.toFloat();
    if (moneda_documento == 1 && G.MonedaPrincipal == 2 && G.RelacionMonedas != 0)
        p /= G.RelacionMonedas;
    else if (moneda_documento == 2 && G.MonedaPrincipal == 1)
        p *= G.RelacionMonedas;
    return a_simple(formatea(float(p), int(G.MonedaPrincipal)));
}

// The article's last purchase price and, with "Actualizar PVP", its nine tariffs from their margins.
// A line priced 0 changes no price.
void actualiza_precios(db::Database &bd, const QString &articulo, float p)
{
    if (articulo.isEmpty() || p == 0.0f)
        return;
    bd.execute(QStringLiteral("UPDATE \"Articulos\" SET \"Ultimo Precio Compra\" = ? WHERE \"Referencia\" = ?"),
               {p, articulo});
    if (!G.ActualizarPVP)
        return;
    QStringList margenes;
    for (int n = 1; n <= 9; ++n)
        margenes << quoted(QStringLiteral("Beneficio PVP %1").arg(n));
    std::vector<float> beneficios;
    {
        db::Query q(bd.shared_from_this(),
                    QStringLiteral("SELECT %1 FROM \"Articulos\" WHERE \"Referencia\" = ?").arg(margenes.join(u',')),
                    {articulo});
        if (!q.next())
            return;
        for (int n = 0; n < 9; ++n)
            beneficios.push_back(q.value(n).toFloat());
    }
    QStringList asignaciones;
    QVariantList valores;
    for (int n = 1; n <= 9; ++n) {
        const float margen = beneficios[size_t(n - 1)];
        const float aumento = p * margen / 100.0f;
        asignaciones << quoted(QStringLiteral("PVP %1").arg(n)) + QStringLiteral(" = ?");
        valores << float(p + aumento);
    }
    valores << articulo;
    bd.execute(QStringLiteral("UPDATE \"Articulos\" SET %1 WHERE \"Referencia\" = ?").arg(asignaciones.join(u',')),
               valores);
}

// The one line that stands for a whole delivery note.
db::FieldValues linea_albaran(qint32 numero, qint32 numero_albaran)
{
    db::FieldValues l;
    l.insert(QStringLiteral("Numero"), numero);
    l.insert(QStringLiteral("Linea"), 1);
    l.insert(QStringLiteral("Articulo"), QStringLiteral("ALBARA") + texto_numero(numero_albaran));
    l.insert(QStringLiteral("Descripcion"), QString());
    for (const char *f : {"Coste", "Cantidad", "Precio", "Descuento", "IVA", "RE"})
        l.insert(QString::fromLatin1(f), 0.0f);
    l.insert(QStringLiteral("Maquina"), QString());
    return l;
}

// The target's lines, moving stock and prices as the target type does.
std::vector<db::FieldValues> lineas_destino(db::Database &bd, const PeticionGeneracion &p,
                                            const std::vector<db::FieldValues> &origen, qint32 numero_origen,
                                            qint32 numero, int moneda)
{
    const QString &t = p.tipo_destino;
    const QString &o = p.tipo_origen;
    if ((t == FacturasVenta || t == NotasVenta) && o == AlbaranesVenta)
        return {linea_albaran(numero, numero_origen)};
    if (t == FacturasCompra && o == AlbaranesCompra)
        return {linea_albaran(numero, numero_origen)};

    const bool venta_con_stock = t == FacturasVenta || t == NotasVenta || t == AlbaranesVenta || t == Partes;
    const bool compra_con_stock = t == FacturasCompra || t == AlbaranesCompra;
    const bool con_maquina = compra_con_stock || t == PedidosProveedores;
    std::vector<db::FieldValues> r;
    qint32 siguiente = 1;
    for (const db::FieldValues &s : origen) {
        const QString articulo = valor(s, QStringLiteral("Articulo")).toString();
        if (p.sin_comentarios && articulo.isEmpty())
            continue;
        db::FieldValues l;
        l.insert(QStringLiteral("Numero"), numero);
        // From a report into another type the kinds are numbered on, material first.
        l.insert(QStringLiteral("Linea"), o == Partes && t != Partes ? QVariant(siguiente++)
                                                                      : valor(s, QStringLiteral("Linea")));
        for (const char *f : {"Articulo", "Descripcion", "Coste", "Cantidad", "Precio", "Descuento", "IVA", "RE"})
            l.insert(QString::fromLatin1(f), valor(s, QString::fromLatin1(f)));
        if (t == Partes)
            for (const char *f : {"Tipo", "Empleado", "Nombre", "Hora Inicio", "Hora Fin"})
                l.insert(QString::fromLatin1(f), valor(s, QString::fromLatin1(f)));
        if (con_maquina)
            l.insert(QStringLiteral("Maquina"), formatea(valor(s, QStringLiteral("Maquina"))));
        if (venta_con_stock)
            mueve_stock_linea(bd, s, -1.0);
        if (compra_con_stock) {
            mueve_stock_linea(bd, s, 1.0);
            actualiza_precios(bd, articulo, precio_compra(valor(s, QStringLiteral("Precio")), moneda));
        }
        r.push_back(std::move(l));
    }
    return r;
}

// The treasury table of a generated invoice or note, with its key, party and description.
struct Tesoreria {
    QString tabla, clave, parte, tabla_parte, prefijo;
    qint32 caja = 0;
    bool con_maquina = false;
};

std::optional<Tesoreria> tesoreria_de(const QString &tipo)
{
    if (tipo == FacturasCompra)
        return Tesoreria{QStringLiteral("Pagos a Proveedores"), QStringLiteral("Numero Pago"), QStringLiteral("Proveedor"),
                         QStringLiteral("Proveedores"), QStringLiteral("Pago Factura nº "), G.CajaPagos, false};
    if (tipo == NotasVenta)
        return Tesoreria{QStringLiteral("Cobros de Notas de Venta"), QStringLiteral("Numero Cobro"), QStringLiteral("Cliente"),
                         QStringLiteral("Clientes"), QStringLiteral("Cobro Nota nº "), G.CajaRecibos, true};
    if (tipo == FacturasVenta)
        return Tesoreria{QStringLiteral("Recibos de Clientes"), QStringLiteral("Numero Recibo"), QStringLiteral("Cliente"),
                         QStringLiteral("Clientes"), QStringLiteral("Cobro Factura nº "), G.CajaRecibos, true};
    return std::nullopt;
}

// The collections or payments of a generated invoice or note: one record per instalment of the
// source's payment method, the amounts adding up to the source's total in the main currency.
void escribe_vencimientos(db::Database &bd, const Tesoreria &t, const db::FieldValues &origen,
                          const QString &tipo_origen, qint32 numero_origen, qint32 numero, const QDate &fecha)
{
    const qint32 forma = a_largo(formatea(valor(origen, QStringLiteral("Forma de Pago"))));
    const db::FieldValues forma_pago = db::readRecord(bd, QStringLiteral("Formas de Pago"), {{QStringLiteral("Codigo"), forma}});
    if (forma_pago.isEmpty())
        return;
    const int plazos = valor(forma_pago, QStringLiteral("Numero Pagos")).toInt();
    if (plazos <= 0)
        return;

    const QString lugar = formatea(bd.scalar(QStringLiteral("SELECT \"Poblacion\" FROM \"Datos Empresa\" LIMIT 1")));
    const qint32 codigo_parte = a_largo(formatea(valor(origen, t.parte)));
    const db::FieldValues parte = db::readRecord(bd, t.tabla_parte, {{QStringLiteral("Codigo"), codigo_parte}});
    const qint64 primero =
        bd.scalar(QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2").arg(quoted(t.clave), quoted(t.tabla)))
            .toLongLong();
    const float total = a_simple(componente_total_documento(numero_origen, tipo_origen, QString(), QStringLiteral("Total")));

    std::vector<db::FieldValues> registros;
    float suma = 0;
    int dias = 0;
    float porcentaje = 0;
    for (int i = 1; i <= plazos; ++i) {
        // An instalment the method has no field for keeps the previous one's days and share.
        if (const auto d = campo(forma_pago, QStringLiteral("Dias Pago %1").arg(i)))
            dias = d->toInt();
        if (const auto pc = campo(forma_pago, QStringLiteral("Porcentaje Pago %1").arg(i)))
            porcentaje = pc->toFloat();
        db::FieldValues r;
        r.insert(t.clave, primero + i - 1);
        r.insert(QStringLiteral("Factura"), numero);
        r.insert(QStringLiteral("Orden"), i);
        r.insert(QStringLiteral("Maquina"), t.con_maquina ? formatea(valor(origen, QStringLiteral("Maquina"))) : QString());
        r.insert(t.parte, codigo_parte);
        r.insert(QStringLiteral("Caja"), t.caja);
        r.insert(QStringLiteral("Lugar Libramiento"), lugar);
        r.insert(QStringLiteral("Fecha Libramiento"), fecha);
        r.insert(QStringLiteral("Descripcion"),
                 t.prefijo + texto_numero(numero) + QStringLiteral(" del ") + fecha.toString(QStringLiteral("dd-MM-yyyy")));
        r.insert(QStringLiteral("Clausulas"), QStringLiteral(" "));
        r.insert(QStringLiteral("Estado"), G.EstadoRecibos);
        QDate vencimiento = fecha;
        if (!parte.isEmpty()) {
            vencimiento = fecha.addDays(dias);
            const int dia1 = valor(parte, QStringLiteral("Dia Pago 1")).toInt();
            const int dia2 = valor(parte, QStringLiteral("Dia Pago 2")).toInt();
            if (dia1 != 0 || dia2 != 0)
                vencimiento = calcula_vencimiento(vencimiento, dia1, dia2);
        }
        r.insert(QStringLiteral("Vencimiento"), vencimiento);
        for (const char *f : {"Banco", "Domicilio Banco", "Codigo Postal Banco", "Poblacion Banco", "Provincia Banco",
                              "Entidad", "Sucursal", "DC", "Cuenta", "IBAN"}) {
            const QString nombre = QString::fromLatin1(f);
            const QVariant v = parte.isEmpty() ? QVariant() : valor(parte, nombre);
            if (nombre == QLatin1String("Codigo Postal Banco"))
                r.insert(nombre, v.isNull() ? QVariant(0) : v);
            else
                r.insert(nombre, formatea(v));
        }
        const float exacto = total * porcentaje / 100.0f;
        const float redondeado = a_simple(formatea(exacto, int(G.MonedaPrincipal)));
        suma += redondeado;
        r.insert(QStringLiteral("Importe"), redondeado);
        r.insert(QStringLiteral("Moneda"), G.MonedaPrincipal);
        registros.push_back(std::move(r));
    }
    // The last instalment takes what rounding, or shares that do not add up to 100, left over.
    if (total != suma) {
        db::FieldValues &ultimo = registros.back();
        ultimo.insert(QStringLiteral("Importe"), ultimo.value(QStringLiteral("Importe")).toFloat() + (total - suma));
    }
    for (const db::FieldValues &r : registros)
        db::insertRecord(bd, t.tabla, r);
}

qint32 numero_completo(const QString &serie, qint32 numero)
{
    if (numero >= NumerosPorSerie)
        return numero;
    return qint32(a_largo(serie) * NumerosPorSerie + numero);
}

QString dos_cifras(qint64 serie) { return QStringLiteral("%1").arg(serie, 2, 10, QLatin1Char('0')); }

// The next free number of the series in the target's header table, read inside the transaction.
qint32 siguiente_de_serie(db::Database &bd, const QString &tabla, qint64 serie)
{
    const qint64 desde = serie * NumerosPorSerie;
    const QVariant max = bd.scalar(QStringLiteral("SELECT MAX(\"Numero\") FROM %1 WHERE \"Numero\" BETWEEN ? AND ?")
                                       .arg(quoted(tabla)),
                                   {desde, desde + NumerosPorSerie - 1});
    if (max.isNull())
        return qint32(desde + 1);
    if (max.toLongLong() - desde >= NumerosPorSerie - 1)
        throw db::Error(db::ErrOverflow, texto_serie_completa(long(serie)));
    return qint32(max.toLongLong() + 1);
}

// A refusal that leaves the database as it was.
struct Rechazo {
    QString texto;
};

} // namespace

bool es_tipo_compra(const QString &tipo) { return tipos_compra().contains(tipo); }

QString tipo_en_singular(const QString &tipo)
{
    const qsizetype espacio = tipo.indexOf(u' ');
    const QString primera = espacio < 0 ? tipo : tipo.left(espacio);
    const QString resto = espacio < 0 ? QString() : tipo.mid(espacio);
    QString singular = primera;
    if (primera == QLatin1String("Albaranes"))
        singular = QStringLiteral("Albarán");
    else if (primera.endsWith(u's'))
        singular.chop(1);
    return singular + resto;
}

QString texto_nuevo_documento(const QString &tipo_destino, qint32 numero)
{
    const QString articulo =
        tipo_destino == ProFormas || tipo_destino == FacturasVenta ? QStringLiteral(" la ") : QStringLiteral(" el ");
    return QStringLiteral("Proceso terminado con éxito.\nSe ha generado") + articulo + tipo_destino +
           QStringLiteral(" con número ") + texto_numero(numero) + QStringLiteral(".\n¿Desea comprobarlo ahora?");
}

QString ventana_documento(const QString &tipo)
{
    if (tipo == Presupuestos || tipo == ProFormas || tipo == PedidosClientes || tipo == AlbaranesVenta)
        return QStringLiteral("frmDocVentas");
    if (tipo == FacturasVenta || tipo == NotasVenta)
        return QStringLiteral("frmFacVentas");
    if (tipo == PedidosProveedores || tipo == AlbaranesCompra)
        return QStringLiteral("frmDocCompras");
    if (tipo == FacturasCompra || tipo == NotasCompra)
        return QStringLiteral("frmFacCompras");
    if (tipo == Partes)
        return QStringLiteral("frmPartesAsistencia");
    return {};
}

QStringList destinos_conversion(const QString &tipo_origen, bool serie_b_activa)
{
    QStringList r;
    if (tipo_origen == Presupuestos)
        r = {ProFormas, PedidosClientes, AlbaranesVenta, FacturasVenta, NotasVenta};
    else if (tipo_origen == ProFormas)
        r = {PedidosClientes, AlbaranesVenta, FacturasVenta, NotasVenta};
    else if (tipo_origen == PedidosClientes)
        r = {AlbaranesVenta, FacturasVenta, NotasVenta};
    else if (tipo_origen == AlbaranesVenta)
        r = {FacturasVenta, NotasVenta};
    else if (tipo_origen == PedidosProveedores)
        r = {AlbaranesCompra, FacturasCompra};
    else if (tipo_origen == AlbaranesCompra)
        r = {FacturasCompra};
    else if (tipo_origen == Partes)
        r = {Presupuestos, ProFormas, PedidosClientes, AlbaranesVenta, FacturasVenta, NotasVenta};
    if (!serie_b_activa)
        r.removeAll(NotasVenta);
    return r;
}

qint32 siguiente_linea_documento(db::Database &db, const QString &tipo, qint32 numero)
{
    try {
        const QVariant max =
            db.scalar(QStringLiteral("SELECT MAX(\"Linea\") FROM %1 WHERE \"Numero\" = ?").arg(quoted(lineas(tipo))),
                      {numero});
        return max.isNull() ? 1 : qint32(max.toLongLong() + 1);
    } catch (const db::Error &) {
        return 1;
    }
}

ResultadoGeneracion genera_documento(db::Database &bd, const PeticionGeneracion &p)
{
    ResultadoGeneracion r;
    if (!par_admitido(p.tipo_origen, p.tipo_destino)) {
        r.mensaje = QStringLiteral("No se puede generar un documento de tipo %1 a partir de uno de tipo %2.")
                        .arg(p.tipo_destino, p.tipo_origen);
        return r;
    }
    const qint32 numero_origen = numero_completo(p.serie_origen, p.numero_origen);
    const QDate fecha = p.fecha.isValid() ? p.fecha : QDate::currentDate();
    try {
        r.numero = db::inTransaction(bd, [&]() -> qint32 {
            const db::FieldValues origen =
                db::readRecord(bd, cabecera(p.tipo_origen), {{QStringLiteral("Numero"), numero_origen}});
            if (origen.isEmpty())
                throw Rechazo{};
            std::vector<db::FieldValues> lineas_origen;
            {
                const QString orden = p.tipo_origen == Partes ? QStringLiteral("\"Tipo\", \"Linea\"")
                                                              : QStringLiteral("\"Linea\"");
                db::Query q(bd.shared_from_this(),
                            QStringLiteral("SELECT * FROM %1 WHERE \"Numero\" = ? ORDER BY %2")
                                .arg(quoted(lineas(p.tipo_origen)), orden),
                            {numero_origen});
                while (q.next()) {
                    db::FieldValues l;
                    for (int c = 0; c < q.columnCount(); ++c)
                        l.insert(q.columnName(c), q.value(c));
                    lineas_origen.push_back(std::move(l));
                }
            }
            if (lineas_origen.empty())
                throw Rechazo{};

            // An invoiced delivery note stays in its invoice.
            if (valor(origen, QStringLiteral("Facturado")).toBool()) {
                if (p.tipo_origen == AlbaranesVenta && (p.tipo_destino == FacturasVenta || p.tipo_destino == NotasVenta))
                    throw Rechazo{TextoAlbaranFacturado};
                if (p.tipo_origen == AlbaranesCompra && p.tipo_destino == FacturasCompra)
                    throw Rechazo{TextoAlbaranRegistrado};
            }

            qint32 numero = 0;
            if (p.numero_destino == 0 && p.serie_destino.isEmpty()) {
                // The whole table's highest number plus one, whatever its series.
                numero = qint32(bd.scalar(QStringLiteral("SELECT COALESCE(MAX(\"Numero\"), 0) + 1 FROM %1")
                                              .arg(quoted(cabecera(p.tipo_destino))))
                                    .toLongLong());
            } else if (p.numero_destino == 0) {
                numero = siguiente_de_serie(bd, cabecera(p.tipo_destino), a_largo(p.serie_destino));
            } else {
                const QString serie = p.serie_destino.isEmpty() ? dos_cifras(numero_origen / NumerosPorSerie)
                                                                : p.serie_destino;
                numero = numero_completo(serie, p.numero_destino);
                if (!bd.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE \"Numero\" = ?").arg(quoted(cabecera(p.tipo_destino))),
                               {numero})
                         .isNull())
                    throw Rechazo{TextoNumeroExiste};
            }

            Documento d;
            d.tipo = p.tipo_destino;
            d.cabecera = copia_cabecera(origen, clase_de(p.tipo_origen, p.tipo_destino));
            d.cabecera.insert(QStringLiteral("Numero"), numero);
            if (p.tipo_destino != Partes)
                d.cabecera.insert(QStringLiteral("Fecha"), fecha);
            const int moneda = valor(origen, QStringLiteral("Moneda")).toInt();
            d.lineas = lineas_destino(bd, p, lineas_origen, numero_origen, numero, moneda);
            escribe_documento(bd, d);

            if (const auto t = tesoreria_de(p.tipo_destino))
                escribe_vencimientos(bd, *t, origen, p.tipo_origen, numero_origen, numero, fecha);

            // A duplicate leaves its source as it was.
            if (p.tipo_origen != p.tipo_destino) {
                db::FieldValues marca;
                if (p.tipo_destino == FacturasVenta || p.tipo_destino == NotasVenta || p.tipo_destino == FacturasCompra ||
                    p.tipo_destino == NotasCompra)
                    marca.insert(QStringLiteral("Facturado"), true);
                marca.insert(QStringLiteral("Documento"),
                             QStringLiteral("En ") + p.tipo_destino + QStringLiteral(" nº ") + texto_numero(numero));
                db::updateRecords(bd, cabecera(p.tipo_origen), {{QStringLiteral("Numero"), numero_origen}}, marca);
            }
            return numero;
        });
    } catch (const Rechazo &rechazo) {
        r.numero = 0;
        r.mensaje = rechazo.texto;
        return r;
    } catch (const db::Error &e) {
        r.numero = 0;
        r.mensaje = texto_error_general(e.number(), e.text());
        return r;
    } catch (const std::exception &e) {
        r.numero = 0;
        r.mensaje = texto_error_general(0, QString::fromLocal8Bit(e.what()));
        return r;
    }
    r.ok = true;
    r.serie = dos_cifras(r.numero / NumerosPorSerie);
    r.mensaje = texto_nuevo_documento(p.tipo_destino, r.numero);
    return r;
}

} // namespace documentos
