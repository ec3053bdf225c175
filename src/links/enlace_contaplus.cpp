// The export to the accounting program: every selected row becomes one journal entry, built in
// memory from the company file (invoices through the document-type catalogue and the totals core),
// then both tables are written and moved into place in one go with the invoices' marks.
#include "links/enlace_contaplus.h"

#include "calculations/totales.h"
#include "calculations/valores.h"
#include "platform/db/cursor.h"
#include "platform/db/transaction.h"
#include "platform/files/whole_file.h"
#include "platform/settings/settings.h"
#include "schema/tablas_tesoreria.h"
#include "schema/tipos_documento.h"
#include "services/busquedas.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/recibos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>

using namespace servicios;
using calculos::fecha_de;

namespace enlaces {

namespace {

const QString Seccion = QStringLiteral("ContaPlus");
const QString FacturasVenta = schema::nombre_tipo(schema::Tipo::FacturasVenta);
const QString FacturasCompra = schema::nombre_tipo(schema::Tipo::FacturasCompra);
const QString RecibosClientes = schema::nombre_tesoreria(schema::Tesoreria::Recibos);
const QString PagosProveedores = schema::nombre_tesoreria(schema::Tesoreria::PagosProveedores);
const QString Ingresos = schema::nombre_tesoreria(schema::Tesoreria::Ingresos);
const QString Gastos = schema::nombre_tesoreria(schema::Tesoreria::Gastos);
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

// One record of either table, its values in the table's field order, set by field name; a field
// not set is written blank.
class Registro {
public:
    explicit Registro(const std::vector<dbase::Field> &campos) : m_campos(&campos), m_valores(campos.size()) {}
    QVariant &operator[](QStringView campo)
    {
        // The fields are mostly set in the table's order: the search starts after the last one set.
        const size_t n = m_campos->size();
        for (size_t k = 0; k < n; ++k) {
            const size_t i = (m_siguiente + k) % n;
            if ((*m_campos)[i].name == campo) {
                m_siguiente = i + 1;
                return m_valores[i];
            }
        }
        Q_ASSERT(false);
        return m_valores.front();
    }
    std::vector<QVariant> &valores() { return m_valores; }

private:
    const std::vector<dbase::Field> *m_campos;
    std::vector<QVariant> m_valores;
    size_t m_siguiente = 0;
};

// An amount in both currencies: the one it is stored in, kept to decimales, and the other
// converted from that figure once (pesetas to the company's peseta decimals, euros to cents).
struct Importe {
    double pts = 0, eur = 0;
};
// valor is a figure of the totals core, the double of its digits at any size: it is rounded as
// the totals panel writes it.
Importe importe_de(double valor, int moneda, int decimales)
{
    const double redondeado = servicios::redondea(valor, decimales);
    Importe i;
    if (moneda == 1) {
        i.pts = redondeado;
        i.eur = servicios::redondea(servicios::convierte_moneda(i.pts, 1, 2), 2);
    } else {
        i.eur = redondeado;
        i.pts = servicios::redondea(servicios::convierte_moneda(i.eur, 2, 1), G.DecimalesPesetas);
    }
    return i;
}
// A stored amount of a collection, payment, income or expense: pesetas as the program shows them,
// euros to the cent.
Importe importe_guardado(double importe, int moneda)
{
    // A stored amount below the limit holds its single's value: taken as the single's digits.
    const int decimales = moneda == 1 ? G.DecimalesPesetas : 2;
    return importe_de(servicios::a_su_precision(importe, decimales), moneda, decimales);
}
Importe importe_guardado(const db::Snapshot &fila)
{
    return importe_guardado(calculos::doble_de(fila.value(schema::campos_recibo::Importe)),
                            int(calculos::entero_de(fila.value(schema::campos_recibo::Moneda))));
}
Importe operator-(Importe a, const Importe &b)
{
    a.pts = servicios::redondea(a.pts - b.pts, 2);
    a.eur = servicios::redondea(a.eur - b.eur, 2);
    return a;
}

QVariant fecha_dbf(const QVariant &v)
{
    const std::optional<QDate> f = fecha_de(v);
    return f && *f != fecha_cero() ? QVariant(*f) : QVariant();
}

// The tables as the run builds them. A sub-account is recorded once, at its first use.
struct Asientos {
    std::vector<Registro> diario, subcuentas;
    QSet<QString> codigos;
    std::map<QString, std::unique_ptr<db::Cursor>> lectores;   // the party tables
    qint64 asiento = 0;
    QDate fecha;
    QString concepto, documento;

    // A line of the current entry: one side carries the amount, the other 0.
    Registro &linea(const QString &subcta, const QString &contra, const Importe &debe, const Importe &haber)
    {
        Registro r(campos_diario());
        r[QStringLiteral("ASIEN")] = asiento;
        r[QStringLiteral("FECHA")] = fecha.isValid() ? QVariant(fecha) : QVariant();
        r[QStringLiteral("SUBCTA")] = subcta;
        r[QStringLiteral("CONTRA")] = contra;
        r[QStringLiteral("PTADEBE")] = debe.pts;
        r[QStringLiteral("CONCEPTO")] = concepto;
        r[QStringLiteral("PTAHABER")] = haber.pts;
        r[QStringLiteral("DOCUMENTO")] = documento;
        r[QStringLiteral("MONEDAUSO")] = QStringLiteral("2");
        r[QStringLiteral("EURODEBE")] = debe.eur;
        r[QStringLiteral("EUROHABER")] = haber.eur;
        diario.push_back(std::move(r));
        return diario.back();
    }
    // False when the code has its record already.
    bool nueva(const QString &cod)
    {
        if (codigos.contains(cod))
            return false;
        codigos.insert(cod);
        return true;
    }
    void subcuenta(const QString &cod, const QString &titulo)
    {
        if (!nueva(cod))
            return;
        Registro r(campos_subcuenta());
        r[QStringLiteral("COD")] = cod;
        r[QStringLiteral("TITULO")] = titulo;
        subcuentas.push_back(std::move(r));
    }
};

// The party's record: its name, tax number and address cut to the table's lengths; COD alone
// when the party is not in its table.
void graba_subcuenta_tercero(Asientos &a, db::Database &bd, const QString &tabla, qint32 codigo_tercero,
                             const QString &subcuenta)
{
    if (!a.nueva(subcuenta))
        return;
    Registro r(campos_subcuenta());
    r[QStringLiteral("COD")] = subcuenta;
    // One statement per party table for the run.
    std::unique_ptr<db::Cursor> &q = a.lectores[tabla];
    if (!q)
        q = std::make_unique<db::Cursor>(bd, QStringLiteral("SELECT \"Razon Social\", \"NIF\", \"Domicilio\", \"Poblacion\", "
                                                            "\"Provincia\", \"Codigo Postal\" FROM \"%1\" WHERE \"Codigo\" = ?")
                                                 .arg(tabla));
    q->reset({codigo_tercero});
    if (q->next()) {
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
    if (fila.value(QStringLiteral("Importe")).isNull())
        throw db::Error(db::ErrTypeMismatch, QStringLiteral("El importe de %1 está vacío").arg(a.documento));
    const Importe e = importe_guardado(fila), cero;
    a.linea(c.Caja, c.Tesoreria, gasto ? cero : e, gasto ? e : cero);
    a.subcuenta(c.Caja, QStringLiteral("CAJA"));
    a.linea(c.Tesoreria, c.Caja, gasto ? e : cero, gasto ? cero : e);
    a.subcuenta(c.Tesoreria, QStringLiteral("TESORERIA"));
}

// A collection credits the customer against "Clausulas" (or the treasury); a payment debits the
// supplier against the treasury.
void asiento_cobro_pago(Asientos &a, db::Database &bd, const Recibo &e, bool cobro, const ConfiguracionContaplus &c)
{
    const QString tabla_tercero = cobro ? QStringLiteral("Clientes") : QStringLiteral("Proveedores");
    const QString subcuenta = codigo_subcuenta(cobro ? c.Clientes : c.Proveedores, c.Nivel, formatea(e.cliente));
    QString contra = c.Tesoreria;
    if (cobro) {
        const QString &clausulas = e.clausulas;
        if (!clausulas.isEmpty() && clausulas != QLatin1String(" ")) {
            qsizetype i = 0;
            while (i < clausulas.size() && clausulas[i] == QLatin1Char(' '))
                ++i;
            contra = clausulas.mid(i);
        }
    }
    const QString numero = formatea(qint64(e.numero));
    a.fecha = e.vencimiento.isValid() && e.vencimiento != fecha_cero() ? e.vencimiento : QDate();
    a.concepto = (cobro ? QStringLiteral("Mi Recibo n. ") : QStringLiteral("Mi Pago n. ")) + numero;
    a.documento = (cobro ? QStringLiteral("Rec.") : QStringLiteral("Pago")) + numero;
    const Importe i = importe_guardado(e.importe, e.moneda), cero;
    a.linea(subcuenta, contra, cobro ? cero : i, cobro ? i : cero);
    graba_subcuenta_tercero(a, bd, tabla_tercero, e.cliente, subcuenta);
    a.linea(contra, subcuenta, cobro ? i : cero, cobro ? cero : i);
    if (!cobro)
        a.subcuenta(c.Tesoreria, QStringLiteral("TESORERIA"));
}

// What tells a sales invoice's entry from a purchase invoice's.
struct LadoFactura {
    bool venta;
    QString concepto, documento, titulo_cuenta, titulo_iva;
};
const QString TituloRecargo = QStringLiteral("RECARGO EQUIVALENCIA AL ");

struct TipoImpuesto {
    qint32 codigo;
    float iva, recargo;
};

// A VAT rate of the invoice with its base and amount, and the surcharge of its lines.
struct LineaImpuesto {
    float tasa = 0, tasa_re = 0;
    Importe base, iva, base_re, re;
    bool con_iva = false, con_re = false;
    const TipoImpuesto *tipo = nullptr;
};

// The invoice's taxes by rate: each VAT slot one line (the exempt base one at rate 0), each surcharge under the VAT rate whose
// tax type has that surcharge (a surcharge no rate of the invoice takes stands alone), each with
// the tax type that names its sub-accounts; in the order of the tax types' codes.
std::vector<LineaImpuesto> impuestos_factura(const calculos::RanurasImpuestos &r, int moneda, int decimales,
                                             const std::vector<TipoImpuesto> &tipos)
{
    std::vector<LineaImpuesto> lineas;
    for (size_t k = 0; k < r.filas_iva(); ++k) {
        LineaImpuesto l;
        l.tasa = r.TiposIVA[k];
        l.con_iva = true;
        l.base = importe_de(r.BasesImponibles[k], moneda, decimales);
        l.iva = importe_de(r.ImportesIVA[k], moneda, decimales);
        lineas.push_back(l);
    }
    for (size_t k = 0; k < r.TiposRE.size() && r.TiposRE[k] != 0.0f; ++k) {
        const float tasa_re = r.TiposRE[k];
        const auto de_la_tasa = [&](const LineaImpuesto &l) {
            return l.con_iva && !l.con_re && std::ranges::any_of(tipos, [&](const TipoImpuesto &t) {
                       return t.iva == l.tasa && t.recargo == tasa_re;
                   });
        };
        auto i = std::ranges::find_if(lineas, de_la_tasa);
        if (i == lineas.end())
            i = lineas.insert(lineas.end(), LineaImpuesto{});
        i->tasa_re = tasa_re;
        i->con_re = true;
        i->base_re = importe_de(r.BasesRE[k], moneda, decimales);
        i->re = importe_de(r.ImportesRE[k], moneda, decimales);
    }
    for (LineaImpuesto &l : lineas) {
        const auto igual = [&](const TipoImpuesto &t) {
            return l.con_iva ? t.iva == l.tasa && (!l.con_re || t.recargo == l.tasa_re) : t.recargo == l.tasa_re;
        };
        auto t = std::ranges::find_if(tipos, igual);
        if (t == tipos.end() && l.con_iva)
            t = std::ranges::find(tipos, l.tasa, &TipoImpuesto::iva);
        l.tipo = t == tipos.end() ? nullptr : &*t;
    }
    std::ranges::stable_sort(lineas, {}, [](const LineaImpuesto &l) {
        return l.tipo ? qint64(l.tipo->codigo) : std::numeric_limits<qint64>::max();
    });
    return lineas;
}

// One invoice: the party line for the total, a VAT line per rate as the invoice shows it, its
// surcharge line after it, and the sales or purchases line for the rest of the total (the base,
// expenses, carriage, untaxed lines and the cents the invoice's rounding leaves), so the entry
// balances in both currencies with the invoice's own figures.
void asiento_factura(Asientos &a, db::Database &bd, const db::Snapshot &fila, const LadoFactura &lado,
                     const std::vector<TipoImpuesto> &tipos, const ConfiguracionContaplus &c)
{
    const schema::TipoDocumento &tipo = schema::tipo_documento(lado.venta ? schema::Tipo::FacturasVenta : schema::Tipo::FacturasCompra);
    const qint32 numero = qint32(calculos::entero_de(fila.value(QStringLiteral("Numero"))));
    const qint32 tercero = qint32(calculos::entero_de(fila.value(tipo.campo_tercero)));
    const calculos::TotalesDocumento t = calculos::calcula_totales_documento(numero, tipo);
    const int moneda = t.moneda;
    // The figures as the invoice shows them, in its own currency.
    const int decimales = moneda == 1 ? G.DecimalesPesetas : G.DecimalesEuros;
    const Importe total = importe_de(t.total, moneda, decimales), cero;

    const QString n = formatea(numero);
    a.fecha = fecha_dbf(fila.value(QStringLiteral("Fecha"))).toDate();
    a.concepto = lado.concepto + n;
    a.documento = lado.documento + n;
    const QString s = codigo_subcuenta(lado.venta ? c.Clientes : c.Proveedores, c.Nivel, formatea(tercero));
    const QString cuenta = lado.venta ? c.Ventas : c.Compras;
    const auto importes = [&](Registro &r, const Importe &base, double iva, double recequiv, qint32 factura) {
        r[QStringLiteral("FACTURA")] = factura;
        r[QStringLiteral("BASEIMPO")] = base.pts;
        r[QStringLiteral("IVA")] = iva;
        r[QStringLiteral("RECEQUIV")] = recequiv;
        r[QStringLiteral("BASEEURO")] = base.eur;
    };
    // The party's side and the other side of the entry.
    const auto contrapartida = [&](const QString &subcta, const Importe &importe) -> Registro & {
        return lado.venta ? a.linea(subcta, s, cero, importe) : a.linea(subcta, s, importe, cero);
    };

    importes(lado.venta ? a.linea(s, cuenta, total, cero) : a.linea(s, cuenta, cero, total), cero, 0, 0, 0);
    graba_subcuenta_tercero(a, bd, tipo.tabla_tercero, tercero, s);
    const size_t linea_cuenta = a.diario.size();
    importes(contrapartida(cuenta, cero), cero, 0, 0, 0);
    a.subcuenta(cuenta, lado.titulo_cuenta);

    Importe resto = total;
    const QString prefijo_iva = lado.venta ? c.IVARepercutido : c.IVASoportado;
    for (const LineaImpuesto &l : impuestos_factura(t.ranuras, moneda, decimales, tipos)) {
        // An exempt base (rate 0) is posted too, with no tax.
        if (l.con_iva && (l.iva.eur != 0.0 || l.iva.pts != 0.0 || l.con_re || l.tasa == 0.0f)) {
            // A sub-account code holds digits only: a fractional rate, or a rate with surcharge,
            // names its sub-account by the tax type's code.
            const QString tasa = formatea(QVariant(l.tasa));
            const bool por_codigo = l.tipo && (l.con_re || l.tasa != std::floor(l.tasa));
            const QString x = codigo_subcuenta(prefijo_iva, c.Nivel, por_codigo ? formatea(l.tipo->codigo) : tasa);
            importes(contrapartida(x, l.iva), l.base, double(l.tasa), l.con_re ? double(l.tasa_re) : 0.0, numero);
            resto = resto - l.iva;
            a.subcuenta(x, lado.titulo_iva + tasa + QStringLiteral(" %"));
        }
        if (l.con_re) {
            const QString y = codigo_subcuenta(c.Recargo, c.Nivel,
                                               l.tipo ? formatea(l.tipo->codigo) : formatea(QVariant(l.tasa_re)));
            importes(contrapartida(y, l.re), l.base_re, 0, double(l.tasa_re), numero);
            resto = resto - l.re;
            a.subcuenta(y, TituloRecargo + formatea(QVariant(l.tasa_re)) + QStringLiteral(" %"));
        }
    }
    // The sales or purchases line takes what the tax lines leave of the total.
    Registro &r = a.diario[linea_cuenta];
    r[lado.venta ? QStringLiteral("PTAHABER") : QStringLiteral("PTADEBE")] = resto.pts;
    r[lado.venta ? QStringLiteral("EUROHABER") : QStringLiteral("EURODEBE")] = resto.eur;
}

dbase::Table tabla_dbf(const std::vector<dbase::Field> &campos, std::vector<Registro> &registros)
{
    dbase::Table t;
    t.fields = campos;
    t.records.reserve(registros.size());
    for (Registro &r : registros)
        t.records.push_back(std::move(r.valores()));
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

// A setting of the window the run cannot use, named by its label.
[[noreturn]] void ajuste_no_valido(const QString &etiqueta, const QString &valor, const QString &que)
{
    throw db::Error(5, QStringLiteral("\"%1\" no es válido (\"%2\"): %3.").arg(etiqueta, valor, que));
}

// The sub-account length: a whole number that leaves room for a code behind a three-character
// prefix and fits the tables' 12-character sub-account fields.
int nivel_de(const QString &nivel)
{
    bool ok = false;
    const int n = nivel.trimmed().toInt(&ok);
    if (!ok || n < NivelMinimo || n > NivelMaximo)
        ajuste_no_valido(QStringLiteral("Nivel Subcuenta:"), nivel,
                         QStringLiteral("debe ser un número de %1 a %2").arg(NivelMinimo).arg(NivelMaximo));
    return n;
}

// The account prefixes a kind builds its sub-accounts from, and the sub-accounts it always writes
// as they stand: digits, at least one.
void comprueba_prefijos(const QString &clase, const ConfiguracionContaplus &c)
{
    std::vector<std::pair<const char *, QString>> prefijos;
    if (clase == FacturasVenta || clase == RecibosClientes)
        prefijos.emplace_back("Cuenta Clientes:", c.Clientes);
    if (clase == FacturasCompra || clase == PagosProveedores)
        prefijos.emplace_back("Cuenta Proveedores:", c.Proveedores);
    if (clase == FacturasVenta)
        prefijos.emplace_back("I.V.A. Repercutido:", c.IVARepercutido);
    if (clase == FacturasCompra)
        prefijos.emplace_back("I.V.A. Soportado:", c.IVASoportado);
    if (clase == FacturasVenta || clase == FacturasCompra)
        prefijos.emplace_back("Recargo Equivalencia:", c.Recargo);
    auto cuentas = prefijos;
    if (clase == FacturasVenta)
        cuentas.emplace_back("Subcuenta Ventas:", c.Ventas);
    if (clase == FacturasCompra)
        cuentas.emplace_back("Subcuenta Compras:", c.Compras);
    if (clase == PagosProveedores || clase == Ingresos || clase == Gastos)
        cuentas.emplace_back("Subcuenta Tesorería:", c.Tesoreria);
    for (const auto &[etiqueta, valor] : cuentas) {
        if (valor.isEmpty() || !std::ranges::all_of(valor, [](QChar ch) { return ch >= u'0' && ch <= u'9'; }))
            ajuste_no_valido(QString::fromUtf8(etiqueta), valor, QStringLiteral("la cuenta debe tener solo cifras"));
    }
    if (!prefijos.empty())
        nivel_de(c.Nivel);
}

} // namespace

QString carpeta_enlace_defecto()
{
    return QDir::toNativeSeparators(QDir(servicios::carpeta_empresas()).filePath(QStringLiteral("ContaPlus")));
}

bool es_carpeta_defecto(const QString &carpeta)
{
    const auto limpia = [](const QString &c) { return QDir::cleanPath(QDir::fromNativeSeparators(c.trimmed())); };
    return !carpeta.trimmed().isEmpty() && limpia(carpeta) == limpia(carpeta_enlace_defecto());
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
        const schema::TipoDocumento &t = schema::tipo_documento(clase == FacturasVenta ? schema::Tipo::FacturasVenta
                                                                                       : schema::Tipo::FacturasCompra);
        return QStringLiteral("Fecha: ") + campo(QStringLiteral("Fecha")) + QStringLiteral(" Total: ") +
               calculos::componente_total_documento(a_largo(numero), t, QString(), QStringLiteral("Total")) +
               QLatin1Char(' ') + t.campo_tercero + QStringLiteral(": ") + tercero(t.campo_tercero, t.tabla_tercero);
    }
    if (clase == RecibosClientes || clase == PagosProveedores) {
        const QString parte = clase == RecibosClientes ? QStringLiteral("Cliente") : QStringLiteral("Proveedor");
        return QStringLiteral("Vcto: ") + campo(schema::campos_recibo::Vencimiento) + QStringLiteral(" Importe: ") + importe() +
               QLatin1Char(' ') + parte + QStringLiteral(": ") +
               tercero(parte, clase == RecibosClientes ? QStringLiteral("Clientes") : QStringLiteral("Proveedores"));
    }
    return QStringLiteral("Fecha: ") + campo(QStringLiteral("Fecha")) + QStringLiteral(" Importe: ") + importe() +
           QStringLiteral(" Causante: ") + campo(QStringLiteral("Causante"));
}

QString codigo_subcuenta(const QString &prefijo, const QString &nivel, const QString &codigo)
{
    const int n = nivel_de(nivel);
    const int ceros = n - int(codigo.size()) - 3;
    if (ceros < 0)
        throw db::Error(5, QStringLiteral("El código %1 no cabe en una subcuenta de %2 caracteres (\"Nivel Subcuenta:\").")
                               .arg(codigo).arg(n));
    return prefijo + QString(ceros, QLatin1Char('0')) + codigo;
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

qint64 ya_traspasados(const QString &clase, qint32 desde, qint32 hasta)
{
    const schema::TipoDocumento *tipo = clase == FacturasVenta || clase == FacturasCompra ? schema::tipo_documento_de(clase) : nullptr;
    if (!tipo)
        return 0;
    return calculos::entero_de(G.BaseDatos()->scalar(
        QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE \"Numero\" >= ? AND \"Numero\" <= ? AND \"Facturado\" <> 0")
            .arg(tipo->tabla_cabecera()),
        {desde, hasta}));
}

ResultadoExportacion exporta_contaplus(const QString &clase, qint32 desde, qint32 hasta,
                                       const ConfiguracionContaplus &c, const QString &carpeta_programa, bool de_nuevo)
{
    ResultadoExportacion r;
    try {
        const ClaseDatos *k = clase_datos(clase);
        if (!k)
            throw db::Error(5, QStringLiteral("Clase de datos desconocida: %1").arg(clase));
        comprueba_prefijos(clase, c);
        db::Database &bd = *G.BaseDatos();
        const bool factura = clase == FacturasVenta || clase == FacturasCompra;
        const schema::TipoDocumento *tipo = factura ? schema::tipo_documento_de(clase) : nullptr;

        // The link folder first: a rename that fails there leaves the program folder's tables as they were.
        QStringList carpetas;
        if (!c.Directorio.isEmpty()) {
            const QString enlace = carpeta_de(c.Directorio);
            if (!QFileInfo(enlace).isDir())
                throw db::Error(76, QStringLiteral("No se encuentra la ruta de acceso %1").arg(c.Directorio));
            if (QFileInfo(enlace).canonicalFilePath() != QFileInfo(carpeta_programa).canonicalFilePath())
                carpetas << enlace;
        }
        carpetas << carpeta_programa;

        // The rows are read, the tables written and the marks set in one transaction, so what is
        // exported is what stands, and a document another workstation exported meanwhile is not
        // taken again. The files take their names inside it: a failed rename rolls the marks back.
        db::inTransaction(bd, [&] {
            // The rows of the range; collections and payments only once collected or paid; invoices
            // already exported only when asked for again (else counted).
            const bool tesoreria = clase == RecibosClientes || clase == PagosProveedores;
            std::vector<Recibo> recibos;
            if (tesoreria) {
                FiltroRecibos f;
                f.tabla = clase == RecibosClientes ? schema::Tesoreria::Recibos : schema::Tesoreria::PagosProveedores;
                f.numero_desde = desde;
                f.numero_hasta = hasta;
                f.estado = EstadoPagado;
                f.por_numero = true;
                recibos = lee_recibos(bd, f);
            }
            // The other rows: only the fields the entries read.
            QStringList leidos{k->campo_numero};
            if (factura)
                leidos << QStringLiteral("Fecha") << tipo->campo_tercero;
            else
                leidos << QStringLiteral("Fecha") << schema::campos_recibo::Importe << schema::campos_recibo::Moneda;
            for (QString &f : leidos)
                f = db::quoted(f);
            QString sql = QStringLiteral("SELECT %3 FROM \"%1\" WHERE \"%2\" >= ? AND \"%2\" <= ?")
                              .arg(k->tabla, k->campo_numero, leidos.join(QLatin1Char(',')));
            if (factura && !de_nuevo) {
                r.ya_traspasados = ya_traspasados(clase, desde, hasta);
                sql += QStringLiteral(" AND NOT \"Facturado\"");
            }
            sql += QStringLiteral(" ORDER BY \"%1\"").arg(k->campo_numero);
            std::unique_ptr<db::Snapshot> filas;
            if (!tesoreria)
                filas = bd.openSnapshot(sql, {desde, hasta});

            std::vector<TipoImpuesto> tipos;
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
            for (const Recibo &e : recibos) {
                ++a.asiento;
                asiento_cobro_pago(a, bd, e, clase == RecibosClientes, c);
            }
            for (; filas && !filas->eof(); filas->moveNext()) {
                ++a.asiento;
                if (factura) {
                    asiento_factura(a, bd, *filas, clase == FacturasVenta ? venta : compra, tipos, c);
                    marcas.emplace_back(qint32(calculos::entero_de(filas->value(QStringLiteral("Numero")))),
                                        filas->value(QStringLiteral("Fecha")));
                } else {
                    asiento_ingreso_gasto(a, *filas, clase == Gastos, c);
                }
            }

            // A run with nothing to write leaves the tables as they are: the accountant may not have
            // imported them yet.
            r.traspasados = a.asiento;
            if (a.diario.empty() && a.subcuentas.empty())
                return;
            // Both tables written whole under temporary names, in the link folder and the program folder.
            const QByteArray diario = dbase::bytes(tabla_dbf(campos_diario(), a.diario));
            const QByteArray subcuentas = dbase::bytes(tabla_dbf(campos_subcuenta(), a.subcuentas));
            std::vector<std::unique_ptr<files::WholeFile>> ficheros;
            for (const QString &carpeta : carpetas)
                for (const auto &[nombre, datos] : {std::pair{FicheroDiario, &diario}, std::pair{FicheroSubcuenta, &subcuentas}}) {
                    ficheros.push_back(std::make_unique<files::WholeFile>(QDir(carpeta).filePath(nombre)));
                    ficheros.back()->write(*datos);
                }

            if (factura) {
                // One statement for all the marks of the run.
                db::Cursor marcador(bd, QStringLiteral("UPDATE \"%1\" SET \"Facturado\" = ?, \"Documento\" = ? WHERE \"Numero\" = ?")
                                            .arg(tipo->tabla_cabecera()));
                for (const auto &[numero, fecha] : marcas) {
                    marcador.reset({true, QStringLiteral("En ContaPlus con fecha ") + formatea(fecha_dbf(fecha)), numero});
                    marcador.run();
                }
            }
            for (const auto &f : ficheros)
                f->commit();
            r.escritas = true;
        });
    } catch (const db::Error &e) {
        r = {true, e.number(), e.text(), 0, 0, false};
    } catch (const dbase::Error &e) {
        r = {true, db::ErrDiskIo, e.text(), 0, 0, false};
    } catch (const files::Error &e) {
        r = {true, db::ErrDiskIo, e.text(), 0, 0, false};
    } catch (const std::exception &e) {
        r = {true, 0, QString::fromLocal8Bit(e.what()), 0, 0, false};
    }
    return r;
}

} // namespace enlaces
