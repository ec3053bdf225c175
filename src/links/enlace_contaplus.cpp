// The export to the accounting program: every selected row becomes one journal entry, built in
// memory from the company file (invoices through the document-type catalogue and the totals core),
// then both tables are written and moved into place in one go with the invoices' marks.
#include "links/enlace_contaplus.h"

#include "calculations/totales.h"
#include "calculations/valores.h"
#include "platform/db/transaction.h"
#include "platform/settings/settings.h"
#include "schema/tipos_documento.h"
#include "services/busquedas.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <filesystem>

using namespace servicios;
using calculos::fecha_de;

namespace enlaces {

namespace {

const QString Seccion = QStringLiteral("ContaPlus");
const QString FacturasVenta = schema::nombre_tipo(schema::Tipo::FacturasVenta);
const QString FacturasCompra = schema::nombre_tipo(schema::Tipo::FacturasCompra);
const QString RecibosClientes = QStringLiteral("Recibos de Clientes");
const QString PagosProveedores = QStringLiteral("Pagos a Proveedores");
const QString Ingresos = QStringLiteral("Ingresos");
const QString Gastos = QStringLiteral("Gastos");
// The state in which collections and payments count as collected or paid.
const QString EstadoPagado = QStringLiteral("Pagado");

struct Clave {
    const char *clave, *defecto;
    QString ConfiguracionContaplus::*campo;
};
const Clave Claves[] = {
    {"Directorio", nullptr, &ConfiguracionContaplus::Directorio},   // carpeta_enlace_defecto
    {"Clientes", "430", &ConfiguracionContaplus::Clientes},
    {"Proveedores", "400", &ConfiguracionContaplus::Proveedores},
    {"IVA Repercutido", "477", &ConfiguracionContaplus::IVARepercutido},
    {"IVA Soportado", "472", &ConfiguracionContaplus::IVASoportado},
    {"Recargo", "475", &ConfiguracionContaplus::Recargo},
    {"Nivel", "7", &ConfiguracionContaplus::Nivel},
    {"Ventas", "7000001", &ConfiguracionContaplus::Ventas},
    {"Compras", "6000001", &ConfiguracionContaplus::Compras},
    {"Tesoreria", "5700001", &ConfiguracionContaplus::Tesoreria},
    {"Caja", "5700001", &ConfiguracionContaplus::Caja},
};

dbase::Field c(const char *nombre, int largo) { return {QString::fromLatin1(nombre), dbase::FieldType::Character, largo, 0}; }
dbase::Field n(const char *nombre, int largo, int decimales = 0)
{
    return {QString::fromLatin1(nombre), dbase::FieldType::Numeric, largo, decimales};
}
dbase::Field d(const char *nombre) { return {QString::fromLatin1(nombre), dbase::FieldType::Date, 8, 0}; }
dbase::Field l(const char *nombre) { return {QString::fromLatin1(nombre), dbase::FieldType::Logical, 1, 0}; }

// One record of either table, by field name; a field not set is written blank.
using Registro = QHash<QString, QVariant>;

// Amounts: to euros from the row's own currency, then to the decimals of the field kind.
double en_euros(double valor, int moneda)
{
    const double relacion = double(G.RelacionMonedas);
    return moneda == 1 ? (relacion == 0.0 ? 0.0 : valor / relacion) : valor;
}
double euros(double valor, int moneda) { return servicios::redondea(en_euros(valor, moneda), G.DecimalesEuros); }
double pesetas(double euros) { return servicios::redondea(euros * double(G.RelacionMonedas), G.DecimalesPesetas); }

QVariant fecha_dbf(const QVariant &v)
{
    const std::optional<QDate> f = fecha_de(v);
    return f && *f != fecha_cero() ? QVariant(*f) : QVariant();
}

// The tables as the run builds them.
struct Asientos {
    std::vector<Registro> diario, subcuentas;
    qint64 asiento = 0;
    QDate fecha;
    QString concepto, documento;

    // A line of the current entry: one side carries the amount, the other 0; pesetas from euros
    // unless given.
    Registro &linea(const QString &subcta, const QString &contra, double debe, double haber)
    {
        Registro r;
        r[QStringLiteral("ASIEN")] = asiento;
        r[QStringLiteral("FECHA")] = fecha.isValid() ? QVariant(fecha) : QVariant();
        r[QStringLiteral("SUBCTA")] = subcta;
        r[QStringLiteral("CONTRA")] = contra;
        r[QStringLiteral("PTADEBE")] = pesetas(debe);
        r[QStringLiteral("CONCEPTO")] = concepto;
        r[QStringLiteral("PTAHABER")] = pesetas(haber);
        r[QStringLiteral("DOCUMENTO")] = documento;
        r[QStringLiteral("MONEDAUSO")] = QStringLiteral("2");
        r[QStringLiteral("EURODEBE")] = debe;
        r[QStringLiteral("EUROHABER")] = haber;
        diario.push_back(std::move(r));
        return diario.back();
    }
    void subcuenta(const QString &cod, const QString &titulo)
    {
        subcuentas.push_back({{QStringLiteral("COD"), cod}, {QStringLiteral("TITULO"), titulo}});
    }
};

// The party's record: its name, tax number and address cut to the table's lengths; COD alone
// when the party is not in its table.
void graba_subcuenta_tercero(Asientos &a, db::Database &bd, const QString &tabla, qint32 codigo_tercero,
                             const QString &subcuenta)
{
    Registro r{{QStringLiteral("COD"), subcuenta}};
    auto q = bd.openSnapshot(QStringLiteral("SELECT \"Razon Social\", \"NIF\", \"Domicilio\", \"Poblacion\", "
                                            "\"Provincia\", \"Codigo Postal\" FROM \"%1\" WHERE \"Codigo\" = ?")
                                 .arg(tabla),
                             {codigo_tercero});
    if (!q->eof()) {
        const auto texto = [&](int i, int largo) { return calculos::texto_de(q->value(i)).left(largo); };
        r[QStringLiteral("TITULO")] = texto(0, 30);
        r[QStringLiteral("NIF")] = texto(1, 15);
        r[QStringLiteral("DOMICILIO")] = texto(2, 35);
        r[QStringLiteral("POBLACION")] = texto(3, 25);
        r[QStringLiteral("PROVINCIA")] = texto(4, 20);
        const qint64 cp = calculos::entero_de(q->value(5));
        r[QStringLiteral("CODPOSTAL")] = cp == 0 ? QString() : formatea(cp, FormatoCodigoPostal);
    }
    a.subcuentas.push_back(std::move(r));
}

// Income and expenses: cash against treasury.
void asiento_ingreso_gasto(Asientos &a, const db::Snapshot &fila, bool gasto, const ConfiguracionContaplus &c)
{
    const QString numero = formatea(calculos::entero_de(fila.value(gasto ? QStringLiteral("Numero Gasto")
                                                                            : QStringLiteral("Numero Ingreso"))));
    a.fecha = fecha_dbf(fila.value(QStringLiteral("Fecha"))).toDate();
    a.concepto = (gasto ? QStringLiteral("Mi Gasto n. ") : QStringLiteral("Mi Ingreso n. ")) + numero;
    a.documento = (gasto ? QStringLiteral("Gasto") : QStringLiteral("Ingreso")) + numero;
    const QVariant importe = fila.value(QStringLiteral("Importe"));
    if (importe.isNull())
        throw db::Error(db::ErrTypeMismatch, QStringLiteral("El importe de %1 está vacío").arg(a.documento));
    const double e = euros(double(calculos::simple_de(importe)), int(calculos::entero_de(fila.value(QStringLiteral("Moneda")))));
    a.linea(c.Caja, c.Tesoreria, gasto ? 0.0 : e, gasto ? e : 0.0);
    a.subcuenta(c.Caja, QStringLiteral("CAJA"));
    a.linea(c.Tesoreria, c.Caja, gasto ? e : 0.0, gasto ? 0.0 : e);
    a.subcuenta(c.Tesoreria, QStringLiteral("TESORERIA"));
}

// A collection credits the customer against "Clausulas" (or the treasury); a payment debits the
// supplier against the treasury.
void asiento_cobro_pago(Asientos &a, db::Database &bd, const db::Snapshot &fila, bool cobro,
                        const ConfiguracionContaplus &c)
{
    const QString tabla_tercero = cobro ? QStringLiteral("Clientes") : QStringLiteral("Proveedores");
    const qint32 tercero = qint32(calculos::entero_de(fila.value(cobro ? QStringLiteral("Cliente") : QStringLiteral("Proveedor"))));
    const QString subcuenta = codigo_subcuenta(cobro ? c.Clientes : c.Proveedores, c.Nivel, formatea(tercero));
    QString contra = c.Tesoreria;
    if (cobro) {
        const QString clausulas = calculos::texto_de(fila.value(QStringLiteral("Clausulas")));
        if (!clausulas.isEmpty() && clausulas != QLatin1String(" ")) {
            qsizetype i = 0;
            while (i < clausulas.size() && clausulas[i] == QLatin1Char(' '))
                ++i;
            contra = clausulas.mid(i);
        }
    }
    const QString numero = formatea(calculos::entero_de(fila.value(cobro ? QStringLiteral("Numero Recibo")
                                                                            : QStringLiteral("Numero Pago"))));
    a.fecha = fecha_dbf(fila.value(QStringLiteral("Vencimiento"))).toDate();
    a.concepto = (cobro ? QStringLiteral("Mi Recibo n. ") : QStringLiteral("Mi Pago n. ")) + numero;
    a.documento = (cobro ? QStringLiteral("Rec.") : QStringLiteral("Pago")) + numero;
    const double e = euros(double(calculos::simple_de(fila.value(QStringLiteral("Importe")))),
                           int(calculos::entero_de(fila.value(QStringLiteral("Moneda")))));
    a.linea(subcuenta, contra, cobro ? 0.0 : e, cobro ? e : 0.0);
    graba_subcuenta_tercero(a, bd, tabla_tercero, tercero, subcuenta);
    a.linea(contra, subcuenta, cobro ? e : 0.0, cobro ? 0.0 : e);
    if (!cobro)
        a.subcuenta(c.Tesoreria, QStringLiteral("TESORERIA"));
}

// What tells a sales invoice's entry from a purchase invoice's.
struct LadoFactura {
    bool venta;
    QString concepto, documento, titulo_cuenta, titulo_iva;
};

struct TipoImpuesto {
    qint32 codigo;
    float iva, recargo;
};

// One invoice: the party line for the total, the sales or purchases line for the base, a VAT line
// per rate (and a surcharge line after it), and a line of its own for what no other line carries
// (expenses, carriage, untaxed lines, rounding), so the entry balances in both currencies.
void asiento_factura(Asientos &a, db::Database &bd, const db::Snapshot &fila, const LadoFactura &lado,
                     const std::vector<TipoImpuesto> &tipos, const ConfiguracionContaplus &c)
{
    const schema::TipoDocumento &tipo = *schema::tipo_documento_de(lado.venta ? FacturasVenta : FacturasCompra);
    const qint32 numero = qint32(calculos::entero_de(fila.value(QStringLiteral("Numero"))));
    const qint32 tercero = qint32(calculos::entero_de(fila.value(tipo.campo_tercero)));
    const calculos::TotalesDocumento t = calculos::calcula_totales_documento(numero, tipo.nombre);
    const int moneda = t.moneda;
    const double total = servicios::redondea(en_euros(double(t.total), moneda), G.DecimalesTotal);
    const double base = euros(double(t.base_imponible), moneda);

    const QString n = formatea(numero);
    a.fecha = fecha_dbf(fila.value(QStringLiteral("Fecha"))).toDate();
    a.concepto = lado.concepto + n;
    a.documento = lado.documento + n;
    const QString s = codigo_subcuenta(lado.venta ? c.Clientes : c.Proveedores, c.Nivel, formatea(tercero));
    const QString cuenta = lado.venta ? c.Ventas : c.Compras;
    const auto importes = [&](Registro &r, double baseimpo, double iva, double recequiv, qint32 factura) {
        r[QStringLiteral("FACTURA")] = factura;
        r[QStringLiteral("BASEIMPO")] = pesetas(baseimpo);
        r[QStringLiteral("IVA")] = iva;
        r[QStringLiteral("RECEQUIV")] = recequiv;
        r[QStringLiteral("BASEEURO")] = baseimpo;
    };
    // The party's side and the other side of the entry.
    const auto linea_tercero = [&](double importe) -> Registro & {
        return lado.venta ? a.linea(s, cuenta, importe, 0) : a.linea(s, cuenta, 0, importe);
    };
    const auto contrapartida = [&](const QString &subcta, double importe) -> Registro & {
        return lado.venta ? a.linea(subcta, s, 0, importe) : a.linea(subcta, s, importe, 0);
    };

    importes(linea_tercero(total), 0, 0, 0, 0);
    graba_subcuenta_tercero(a, bd, tipo.tabla_tercero, tercero, s);
    double resto_euros = total - base, resto_pesetas = pesetas(total) - pesetas(base);
    importes(contrapartida(cuenta, base), 0, 0, 0, 0);
    a.subcuenta(cuenta, lado.titulo_cuenta);

    const calculos::RanurasImpuestos &r = t.ranuras;
    const QString prefijo_iva = lado.venta ? c.IVARepercutido : c.IVASoportado;
    for (const TipoImpuesto &ti : tipos) {
        // The rate as the titles show it; a sub-account code holds digits only, so a fractional
        // rate names its sub-account by the tax type's code.
        const QString tasa = formatea(QVariant(ti.iva));
        const bool fraccion = ti.iva != std::floor(ti.iva);
        const QString titulo = lado.titulo_iva + tasa + QStringLiteral(" %");
        for (size_t k = 0; k < r.TiposIVA.size(); ++k) {
            if (r.TiposIVA[k] != ti.iva)
                continue;
            const float iva_slot = r.ImportesIVA[k], re_slot = k < r.ImportesRE.size() ? r.ImportesRE[k] : 0.0f;
            const double iva = euros(double(iva_slot), moneda), re = euros(double(re_slot), moneda);
            if (iva_slot != 0.0f || re_slot != 0.0f) {
                const QString x = codigo_subcuenta(prefijo_iva, c.Nivel,
                                                   re_slot != 0.0f || fraccion ? formatea(ti.codigo) : tasa);
                importes(contrapartida(x, iva), base, double(ti.iva), re_slot != 0.0f ? double(ti.recargo) : 0.0, numero);
                resto_euros -= iva;
                resto_pesetas -= pesetas(iva);
                a.subcuenta(x, titulo);
            }
            if (re_slot != 0.0f) {
                const QString y = codigo_subcuenta(c.Recargo, c.Nivel, formatea(ti.codigo));
                importes(contrapartida(y, re), base, 0, double(ti.recargo), numero);
                resto_euros -= re;
                resto_pesetas -= pesetas(re);
                a.subcuenta(y, titulo);
            }
        }
    }

    resto_euros = servicios::redondea(resto_euros, G.DecimalesEuros);
    resto_pesetas = servicios::redondea(resto_pesetas, G.DecimalesPesetas);
    if (resto_euros != 0.0 || resto_pesetas != 0.0) {
        Registro &resto = contrapartida(cuenta, resto_euros);
        resto[lado.venta ? QStringLiteral("PTAHABER") : QStringLiteral("PTADEBE")] = resto_pesetas;
        importes(resto, 0, 0, 0, 0);
        a.subcuenta(cuenta, lado.titulo_cuenta);
    }
}

dbase::Table tabla_dbf(const std::vector<dbase::Field> &campos, const std::vector<Registro> &registros)
{
    dbase::Table t;
    t.fields = campos;
    t.records.reserve(registros.size());
    for (const Registro &r : registros) {
        std::vector<QVariant> fila;
        fila.reserve(campos.size());
        for (const dbase::Field &f : campos)
            fila.push_back(r.value(f.name));
        t.records.push_back(std::move(fila));
    }
    return t;
}

// The folder of a typed path, with or without a closing separator of either kind.
QString carpeta_de(const QString &texto)
{
    QString s = texto;
    while (s.size() > 1 && (s.endsWith(QLatin1Char('\\')) || s.endsWith(QLatin1Char('/'))))
        s.chop(1);
    return s;
}

// A name of this process beside the destination, so two workstations never write the same file.
QString temporal(const QString &destino)
{
    return destino + QLatin1Char('.') + QString::number(QCoreApplication::applicationPid()) + QStringLiteral(".tmp");
}

void mueve(const QString &desde, const QString &hasta)
{
    std::error_code e;
    std::filesystem::rename(QFile::encodeName(desde).toStdString(), QFile::encodeName(hasta).toStdString(), e);
    if (e)
        throw db::Error(db::ErrDiskIo, QStringLiteral("No se puede escribir %1: %2").arg(hasta, QString::fromStdString(e.message())));
}

} // namespace

QString carpeta_enlace_defecto()
{
    return QDir::toNativeSeparators(QDir(servicios::carpeta_empresas()).filePath(QStringLiteral("ContaPlus")));
}

ConfiguracionContaplus lee_configuracion()
{
    ConfiguracionContaplus c;
    for (const Clave &k : Claves) {
        const QString v = settings::read(Seccion, QString::fromLatin1(k.clave));
        c.*k.campo = !v.isEmpty() ? v : k.defecto ? QString::fromLatin1(k.defecto) : carpeta_enlace_defecto();
    }
    return c;
}

void guarda_configuracion(const ConfiguracionContaplus &c)
{
    for (const Clave &k : Claves)
        settings::write(Seccion, QString::fromLatin1(k.clave), c.*k.campo);
}

const std::vector<ClaseDatos> &clases_datos()
{
    static const std::vector<ClaseDatos> clases = {
        {FacturasVenta, schema::cabecera_de(schema::Tipo::FacturasVenta), QStringLiteral("Numero"), QStringLiteral("Fecha")},
        {FacturasCompra, schema::cabecera_de(schema::Tipo::FacturasCompra), QStringLiteral("Numero"), QStringLiteral("Fecha")},
        {RecibosClientes, RecibosClientes, QStringLiteral("Numero Recibo"), QStringLiteral("Importe")},
        {PagosProveedores, PagosProveedores, QStringLiteral("Numero Pago"), QStringLiteral("Importe")},
        {Ingresos, Ingresos, QStringLiteral("Numero Ingreso"), QStringLiteral("Importe")},
        {Gastos, Gastos, QStringLiteral("Numero Gasto"), QStringLiteral("Importe")},
    };
    return clases;
}

const ClaseDatos *clase_datos(const QString &nombre)
{
    const auto &c = clases_datos();
    const auto i = std::ranges::find(c, nombre, &ClaseDatos::nombre);
    return i == c.end() ? nullptr : &*i;
}

QString resumen_registro(const QString &clase, const QString &numero)
{
    const ClaseDatos *k = clase_datos(clase);
    if (!k)
        return {};
    const QVariant clave = a_largo(numero);
    const auto campo = [&](const QString &f) { return busca_campo(k->tabla, clave, f); };
    const auto tercero = [&](const QString &f, const QString &tabla) {
        return busca_campo(tabla, a_largo(campo(f)), QStringLiteral("Razon Social"), true, true);
    };
    const auto importe = [&] { return formatea(QVariant(a_doble(campo(QStringLiteral("Importe")))), int(G.MonedaPrincipal)); };
    if (clase == FacturasVenta || clase == FacturasCompra) {
        const schema::TipoDocumento *t = schema::tipo_documento_de(clase);
        return QStringLiteral("Fecha: ") + campo(QStringLiteral("Fecha")) + QStringLiteral(" Total: ") +
               calculos::componente_total_documento(a_largo(numero), clase, QString(), QStringLiteral("Total")) +
               QLatin1Char(' ') + t->campo_tercero + QStringLiteral(": ") + tercero(t->campo_tercero, t->tabla_tercero);
    }
    if (clase == RecibosClientes || clase == PagosProveedores) {
        const QString parte = clase == RecibosClientes ? QStringLiteral("Cliente") : QStringLiteral("Proveedor");
        return QStringLiteral("Vcto: ") + campo(QStringLiteral("Vencimiento")) + QStringLiteral(" Importe: ") + importe() +
               QLatin1Char(' ') + parte + QStringLiteral(": ") +
               tercero(parte, clase == RecibosClientes ? QStringLiteral("Clientes") : QStringLiteral("Proveedores"));
    }
    return QStringLiteral("Fecha: ") + campo(QStringLiteral("Fecha")) + QStringLiteral(" Importe: ") + importe() +
           QStringLiteral(" Causante: ") + campo(QStringLiteral("Causante"));
}

QString codigo_subcuenta(const QString &prefijo, const QString &nivel, const QString &codigo)
{
    int i = 0;
    while (i < nivel.size() && nivel[i].isDigit())
        ++i;
    const double ceros = std::nearbyint(double(nivel.left(i).toInt()) - double(codigo.size()) - 3.0);
    if (ceros < 0)
        throw db::Error(5, QStringLiteral("Llamada a procedimiento o argumento no válidos"));
    return prefijo + QString(int(ceros), QLatin1Char('0')) + codigo;
}

const std::vector<dbase::Field> &campos_diario()
{
    static const std::vector<dbase::Field> campos = {
        n("ASIEN", 6),        d("FECHA"),          c("SUBCTA", 12),      c("CONTRA", 12),
        n("PTADEBE", 16, 2),  c("CONCEPTO", 25),   n("PTAHABER", 16, 2), n("FACTURA", 8),
        n("BASEIMPO", 16, 2), n("IVA", 5, 2),      n("RECEQUIV", 5, 2),  c("DOCUMENTO", 18),
        c("DEPARTA", 3),      c("CLAVE", 6),       c("ESTADO", 1),       n("NCASADO", 6),
        n("TCASADO", 1),      n("TRANS", 6),       n("CAMBIO", 16, 6),   n("DEBEME", 16, 2),
        n("HABERME", 16, 2),  c("AUXILIAR", 1),    c("SERIE", 1),        c("SUCURSAL", 4),
        c("CODDIVISA", 5),    n("IMPAUXME", 16, 2), c("MONEDAUSO", 1),   n("EURODEBE", 16, 2),
        n("EUROHABER", 16, 2), n("BASEEURO", 16, 2), l("NOCONV"),        c("NUMEROINV", 10),
    };
    return campos;
}

const std::vector<dbase::Field> &campos_subcuenta()
{
    static const std::vector<dbase::Field> campos = {
        c("COD", 12),       c("TITULO", 30),    c("NIF", 15),        c("DOMICILIO", 35),
        c("POBLACION", 25), c("PROVINCIA", 20), c("CODPOSTAL", 5),   l("DIVISA"),
        c("CODDIVISA", 5),  l("DOCUMENTO"),     l("AJUSTAME"),       c("TIPOIVA", 1),
        c("PROYE", 9),      c("SUBEQUIV", 12),  c("SUBCIERRE", 12),  l("LINTERRUMP"),
        c("SEGMENTO", 1),   n("TPC", 5, 2),     n("RECEQUIV", 5, 2), c("FAX01", 15),
        c("EMAIL", 50),
    };
    return campos;
}

ResultadoExportacion exporta_contaplus(const QString &clase, qint32 desde, qint32 hasta,
                                       const ConfiguracionContaplus &c, const QString &carpeta_programa)
{
    ResultadoExportacion r;
    std::vector<std::pair<QString, QString>> temporales;   // written, and where it goes
    try {
        const ClaseDatos *k = clase_datos(clase);
        if (!k)
            throw db::Error(5, QStringLiteral("Clase de datos desconocida: %1").arg(clase));
        db::Database &bd = *G.BaseDatos();

        // The rows of the range; collections and payments only once collected or paid.
        const bool tesoreria = clase == RecibosClientes || clase == PagosProveedores;
        QString sql = QStringLiteral("SELECT * FROM \"%1\" WHERE \"%2\" >= ? AND \"%2\" <= ?").arg(k->tabla, k->campo_numero);
        QVariantList parametros{desde, hasta};
        if (tesoreria) {
            sql += QStringLiteral(" AND \"Estado\" = ?");
            parametros << EstadoPagado;
        }
        sql += QStringLiteral(" ORDER BY \"%1\"").arg(k->campo_numero);
        auto filas = bd.openSnapshot(sql, parametros);

        std::vector<TipoImpuesto> tipos;
        const bool factura = clase == FacturasVenta || clase == FacturasCompra;
        if (factura) {
            auto q = bd.openSnapshot(QStringLiteral("SELECT \"Codigo\", \"IVA\", \"Recargo\" FROM \"Tipos de Impuestos\" "
                                                    "ORDER BY \"Codigo\""));
            for (; !q->eof(); q->moveNext())
                tipos.push_back({qint32(calculos::entero_de(q->value(0))), calculos::simple_de(q->value(1)),
                                 calculos::simple_de(q->value(2))});
        }
        const LadoFactura venta{true, QStringLiteral("Mi Factura n. "), QStringLiteral("Fac."), QStringLiteral("VENTAS"),
                                QStringLiteral("IVA REPERCUTIDO AL ")};
        const LadoFactura compra{false, QStringLiteral("Entrada n. "), QStringLiteral("Ent."), QStringLiteral("COMPRAS"),
                                 QStringLiteral("IVA SOPORTADO AL ")};

        Asientos a;
        std::vector<std::pair<qint32, QVariant>> marcas;   // invoice number and date
        for (; !filas->eof(); filas->moveNext()) {
            ++a.asiento;
            if (factura) {
                asiento_factura(a, bd, *filas, clase == FacturasVenta ? venta : compra, tipos, c);
                marcas.emplace_back(qint32(calculos::entero_de(filas->value(QStringLiteral("Numero")))),
                                    filas->value(QStringLiteral("Fecha")));
            } else if (tesoreria) {
                asiento_cobro_pago(a, bd, *filas, clase == RecibosClientes, c);
            } else {
                asiento_ingreso_gasto(a, *filas, clase == Gastos, c);
            }
        }

        // Both tables under temporary names, in the program folder and the link folder.
        const dbase::Table diario = tabla_dbf(campos_diario(), a.diario);
        const dbase::Table subcuentas = tabla_dbf(campos_subcuenta(), a.subcuentas);
        // The link folder first: a move that fails there leaves the program folder's tables as they were.
        QStringList carpetas;
        if (!c.Directorio.isEmpty()) {
            const QString enlace = carpeta_de(c.Directorio);
            if (!QFileInfo(enlace).isDir())
                throw db::Error(76, QStringLiteral("No se encuentra la ruta de acceso %1").arg(c.Directorio));
            if (QFileInfo(enlace).canonicalFilePath() != QFileInfo(carpeta_programa).canonicalFilePath())
                carpetas << enlace;
        }
        carpetas << carpeta_programa;
        for (const QString &carpeta : carpetas) {
            for (const auto &[nombre, tabla] : {std::pair{FicheroDiario, &diario}, std::pair{FicheroSubcuenta, &subcuentas}}) {
                const QString destino = QDir(carpeta).filePath(nombre);
                temporales.emplace_back(temporal(destino), destino);
                dbase::write(temporales.back().first, *tabla);
            }
        }

        // The marks and the tables land together: the files are moved into place inside the
        // transaction, and a failed move rolls the marks back.
        const schema::TipoDocumento *tipo = factura ? schema::tipo_documento_de(clase) : nullptr;
        db::inTransaction(bd, [&] {
            for (const auto &[numero, fecha] : marcas)
                bd.execute(QStringLiteral("UPDATE \"%1\" SET \"Facturado\" = ?, \"Documento\" = ? WHERE \"Numero\" = ?")
                               .arg(tipo->tabla_cabecera()),
                           {true, QStringLiteral("En ContaPlus con fecha ") + formatea(fecha_dbf(fecha)), numero});
            for (const auto &[tmp, destino] : temporales)
                mueve(tmp, destino);
            temporales.clear();
        });
        r.traspasados = a.asiento;
    } catch (const db::Error &e) {
        r = {true, e.number(), e.text(), 0};
    } catch (const dbase::Error &e) {
        r = {true, db::ErrDiskIo, e.text(), 0};
    } catch (const std::exception &e) {
        r = {true, 0, QString::fromLocal8Bit(e.what()), 0};
    }
    for (const auto &t : temporales)
        QFile::remove(t.first);
    return r;
}

} // namespace enlaces
