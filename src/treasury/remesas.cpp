// The bank remittance files: their records, the receipts they read and the marking of remitted receipts.
#include "treasury/remesas.h"

#include "platform/db/cursor.h"
#include "platform/db/transaction.h"
#include "platform/files/whole_file.h"
#include "services/comprobaciones.h"
#include "schema/tablas_tesoreria.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "treasury/norma_banco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <stdexcept>

#include <unistd.h>

namespace tesoreria {

namespace {

// Windows-1252's characters at 0x80-0x9F (0 where it has none).
constexpr char16_t kCp1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                  0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte of a character in Windows-1252; -1 when the set lacks it or it is a control character.
int byte_cp1252(char32_t c)
{
    if ((c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    for (int i = 0; i < 32; ++i)
        if (kCp1252[i] != 0 && kCp1252[i] == c)
            return 0x80 + i;
    return -1;
}

bool es_control(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

} // namespace

QString texto_banco(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (const char32_t c : texto.toUcs4()) {
        if (es_control(c)) {
            r += u' ';
        } else if (byte_cp1252(c) >= 0) {
            r += QChar(char16_t(c));
        } else {
            const QString base = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
            const char32_t b = base.isEmpty() ? 0 : base.at(0).unicode();
            r += !base.isEmpty() && !base.at(0).isSurrogate() && !es_control(b) && byte_cp1252(b) >= 0 ? QChar(char16_t(b))
                                                                                                      : QChar(u'?');
        }
    }
    return r;
}

QByteArray bytes_banco(const QString &texto)
{
    QByteArray b;
    b.reserve(texto.size());
    for (const QChar c : texto) {
        const int v = byte_cp1252(c.unicode());
        b += char(v < 0 ? '?' : v);
    }
    return b;
}

QString campo_banco(const QString &texto, int ancho)
{
    return texto_banco(texto).left(ancho).leftJustified(ancho, u' ');
}

QString numero_banco(qint64 valor, int ancho)
{
    const QString t = valor < 0 ? u'-' + QString::number(-valor).rightJustified(ancho - 1, u'0')
                                : QString::number(valor).rightJustified(ancho, u'0');
    return t.left(ancho);
}

qint64 importe_banco(double importe, int moneda, int moneda_fichero)
{
    // The bank's units: whole pesetas or euro cents, whatever decimals the company shows.
    const int decimales = moneda_fichero == 1 ? 0 : 2;
    // Below the limit the single's units, as the bank has always been sent; from it on the double's.
    if (moneda == moneda_fichero)
        return servicios::centimos_importe(importe, decimales);
    return servicios::centimos(servicios::convierte_moneda(importe, moneda, moneda_fichero), decimales);
}

namespace {

// The widths of the amount fields: one debit's and the sum's, SEPA's and Norma 19's.
constexpr int kCargoSepa = 11, kSumaSepa = 17, kCargoNorma19 = 10, kSumaNorma19 = 10;

// A whole number that numero_banco writes whole in ancho characters (a negative one with its sign).
bool cabe_banco(qint64 valor, int ancho)
{
    return QString::number(valor).size() <= ancho;
}

// Units of the file's currency as the user reads them, with the currency's name.
QString texto_unidades(qint64 unidades, int moneda_fichero)
{
    const int decimales = moneda_fichero == 1 ? 0 : 2;
    return servicios::texto_decimales(servicios::de_centimos(unidades, decimales), decimales) +
           (moneda_fichero == 1 ? QStringLiteral(" pesetas") : QStringLiteral(" euros"));
}

// The largest figure a field of ancho digits holds, in the file's currency.
QString maximo_banco(int ancho, int moneda_fichero)
{
    qint64 maximo = 0;
    for (int i = 0; i < ancho; ++i)
        maximo = maximo * 10 + 9;
    return texto_unidades(maximo, moneda_fichero);
}

// Why the receipts' amounts cannot be written in fields of ancho digits, their sum in one of
// ancho_suma: each receipt too large named with its amount; "" when all fit.
QString importes_fuera(const std::vector<Recibo> &recibos, int moneda_fichero, int ancho, int ancho_suma)
{
    QStringList grandes;
    qint64 suma = 0;
    for (const Recibo &e : recibos) {
        const qint64 importe = importe_banco(e.importe, e.moneda, moneda_fichero);
        if (!cabe_banco(importe, ancho))
            grandes << QStringLiteral("Recibo %1: %2.").arg(e.numero).arg(texto_unidades(importe, moneda_fichero));
        suma += importe;
    }
    if (!grandes.isEmpty())
        return QStringLiteral("No se ha escrito el fichero: el importe de un cargo no puede pasar de %1, y estos recibos "
                              "lo pasan:\n")
                   .arg(maximo_banco(ancho, moneda_fichero)) +
               lista_recibos(grandes);
    if (!cabe_banco(suma, ancho_suma))
        return QStringLiteral("No se ha escrito el fichero: la suma de los recibos, %1, pasa de %2, lo más que cabe en "
                              "el fichero. Repártalos en varias remesas.")
            .arg(texto_unidades(suma, moneda_fichero), maximo_banco(ancho_suma, moneda_fichero));
    return {};
}

// A file's records are built only from amounts that fit them: fuera, why not, is thrown.
void exige_importes(const QString &fuera)
{
    if (!fuera.isEmpty())
        throw std::runtime_error(fuera.toStdString());
}

} // namespace

bool se_puede_cargar(const Recibo &e, int moneda_fichero)
{
    return importe_banco(e.importe, e.moneda, moneda_fichero == 1 ? 1 : 2) > 0;
}

QString sin_cargo(const Recibo &e, int moneda_fichero)
{
    if (se_puede_cargar(e, moneda_fichero))
        return {};
    const int moneda = moneda_fichero == 1 ? 1 : 2;
    const qint64 importe = importe_banco(e.importe, e.moneda, moneda);
    return QStringLiteral("Recibo %1: su importe es %2, y un adeudo no puede ser negativo ni cero.")
        .arg(e.numero)
        .arg(texto_unidades(importe, moneda));
}

QString importes_fuera_sepa(const std::vector<Recibo> &recibos, int moneda_fichero)
{
    return importes_fuera(recibos, moneda_fichero == 1 ? 1 : 2, kCargoSepa, kSumaSepa);
}

QString importes_fuera_norma19(const std::vector<Recibo> &recibos, bool euros)
{
    return importes_fuera(recibos, euros ? 2 : 1, kCargoNorma19, kSumaNorma19);
}

QString version_sepa(const QString &formato)
{
    if (formato == QLatin1String("19-14"))
        return QStringLiteral("19143");
    if (formato == QLatin1String("19-14 Reducido"))
        return QStringLiteral("19154");
    return QString();
}

namespace {

// The statement that sets a receipt's state to estado (a quoted text, or "?": the first parameter)
// and, with nota, appends the next parameter to its notes; the receipt's number the last parameter.
QString sql_marca(const QString &estado, bool nota)
{
    namespace R = schema::campos_recibo;
    const schema::TablaTesoreria &t = schema::tabla_tesoreria(schema::Tesoreria::Recibos);
    QString sql = QStringLiteral("UPDATE %1 SET %2 = %3").arg(db::quoted(t.nombre), db::quoted(R::Estado), estado);
    if (nota)
        sql += QStringLiteral(", %1 = COALESCE(%1, '') || ?").arg(db::quoted(R::Observaciones));
    return sql + QStringLiteral(" WHERE %1 = ?").arg(db::quoted(t.clave));
}

QString fecha_sepa(const QDate &d)
{
    return d.toString(QStringLiteral("yyyyMMdd"));
}

QString linea_domicilio(qint32 codigo_postal, const QString &poblacion)
{
    return numero_banco(codigo_postal, 5) + poblacion;
}

// Builds a record field by field, each field cut and padded to its width.
class Registro {
public:
    explicit Registro(int largo) : m_largo(largo) {}
    Registro &operator()(const QString &texto, int ancho)
    {
        m_texto += campo_banco(texto, ancho);
        return *this;
    }
    Registro &numero(qint64 valor, int ancho)
    {
        m_texto += numero_banco(valor, ancho);
        return *this;
    }
    QString fin() const { return campo_banco(m_texto, m_largo); }

private:
    int m_largo;
    QString m_texto;
};

// For the remittances a receipt without a currency is in the main one.
std::optional<int> sin_moneda() { return int(servicios::G.MonedaPrincipal); }

} // namespace

QString seccion_acreedor()
{
    return QStringLiteral("Empresa ") + QFileInfo(servicios::G.FicheroEmpresa).completeBaseName().toUpper();
}

QStringList lineas_sepa(const RemesaSepa &r, const std::vector<Recibo> &recibos)
{
    const QString hoy = fecha_sepa(r.ahora.date());
    const QString hora = r.ahora.toString(QStringLiteral("HHmmss")) + QStringLiteral("000000");
    const QString referencia =
        rellena_derecha(r.codigo_comercial + limpia_texto_banco(r.nif_empresa, 0, caracteres_nif_banco(), QString()),
                        13, QStringLiteral(" "));
    const QString cuenta = r.iban + r.entidad + r.sucursal + r.dc + r.cuenta;
    QStringList l;
    l << Registro(600)(QStringLiteral("01"), 2)(r.version, 5)(QStringLiteral("001"), 3)(r.identificador, 35)(r.nombre, 70)(
             hoy, 8)(QStringLiteral("PRE") + hoy + hora + referencia, 35)(r.entidad, 4)(r.sucursal, 4)
             .fin();
    l << Registro(600)(QStringLiteral("02"), 2)(r.version, 5)(QStringLiteral("002"), 3)(r.identificador, 35)(
             fecha_sepa(r.cargo), 8)(r.nombre, 70)(r.domicilio, 50)(linea_domicilio(r.codigo_postal, r.poblacion), 50)(
             r.provincia, 40)(r.iban.left(2).toUpper(), 2)(cuenta, 34)
             .fin();
    const QString momento = r.ahora.toString(QStringLiteral("yyyyMMddHHmmss"));
    // The mandate reference ends in the debit's place: three digits up to 999 debits, five in a
    // larger file (the text before it gives way), so no two debits of a file share one.
    const int cifras = recibos.size() > 999 ? 5 : 3;
    const QString mandato = (QStringLiteral("Referencia Mandato") + momento).left(35 - cifras);
    qint64 total = 0;
    int n = 0;
    for (const Recibo &e : recibos) {
        if (r.avance)
            r.avance(e.numero);
        ++n;
        const qint64 importe = importe_banco(e.importe, e.moneda, r.moneda_fichero);
        if (!cabe_banco(importe, kCargoSepa))
            exige_importes(importes_fuera_sepa(recibos, r.moneda_fichero));
        const QString bic = bic_deudor(e.bic, e.entidad_cliente, e.entidad, r.directorio, r.rellenar_bic);
        const QDate firma = e.fecha_firma.isValid() && e.fecha_firma != QDate(1899, 12, 30) ? e.fecha_firma
                                                                                              : r.ahora.date();
        const QString deudor = e.iban.left(4) + e.entidad.left(4) + e.sucursal.left(4) + e.dc.left(2) + e.cuenta.left(10);
        l << Registro(600)(QStringLiteral("03"), 2)(r.version, 5)(QStringLiteral("003"), 3)(
                 momento + numero_banco(n, 5), 35)(mandato + numero_banco(n, cifras), 35)(QStringLiteral("RCUR"), 4)(
                 QString(), 4)
                 .numero(importe, kCargoSepa)(fecha_sepa(firma), 8)(bic, 11)(
                     limpia_texto_banco(texto_banco(e.nombre), 0, QString(), pares_nombre_banco()), 70)(e.domicilio, 50)(
                     linea_domicilio(e.codigo_postal, e.poblacion), 50)(e.provincia, 40)(e.iban.left(2), 2)(QString(), 1)(
                     QString(), 36)(QString(), 35)(QStringLiteral("A"), 1)(deudor, 34)(QString(), 4)(
                     QStringLiteral("FACTURA N. ") + QString::number(e.factura), 140)
                 .fin();
        total += importe;
    }
    if (!cabe_banco(total, kSumaSepa))
        exige_importes(importes_fuera_sepa(recibos, r.moneda_fichero));
    l << Registro(600)(QStringLiteral("04"), 2)(r.identificador, 35)(fecha_sepa(r.cargo), 8)
             .numero(total, kSumaSepa)
             .numero(n, 8)
             .numero(n + 2, 10)
             .fin();
    l << Registro(600)(QStringLiteral("05"), 2)(r.identificador, 35).numero(total, kSumaSepa).numero(n, 8).numero(n + 3, 10).fin();
    l << Registro(600)(QStringLiteral("99"), 2).numero(total, kSumaSepa).numero(n, 8).numero(n + 5, 10).fin();
    return l;
}

QStringList lineas_norma19(const RemesaNorma19 &r, const std::vector<Recibo> &recibos)
{
    const QString moneda = r.euros ? QStringLiteral("5") : QStringLiteral("0");
    const QString empresa = campo_banco(r.nif.left(9) + QStringLiteral("000"), 12);
    const QString creacion = r.creacion.toString(QStringLiteral("ddMMyy"));
    const int moneda_fichero = r.euros ? 2 : 1;
    QStringList l;
    l << Registro(162)(moneda + QStringLiteral("180"), 4)(empresa, 12)(creacion, 6)(QString(), 6)(r.nombre, 40)(QString(), 20)(
             r.entidad, 4)(r.oficina, 4)
             .fin();
    l << Registro(162)(moneda + QStringLiteral("380"), 4)(empresa, 12)(creacion, 6)(creacion, 6)(r.nombre, 40)(r.entidad, 4)(
             r.oficina, 4)(r.dc, 2)(r.cuenta, 10)(QString(), 8)(QStringLiteral("02"), 2)
             .fin();
    qint64 suma = 0;
    qint64 cuenta = 0;
    for (const Recibo &e : recibos) {
        const qint64 importe = importe_banco(e.importe, e.moneda, moneda_fichero);
        if (!cabe_banco(importe, kCargoNorma19))
            exige_importes(importes_fuera_norma19(recibos, r.euros));
        l << Registro(162)(moneda + QStringLiteral("680"), 4)(empresa, 12)(QStringLiteral("000000") + numero_banco(e.cliente, 6),
                                                                           12)(e.nombre, 40)(e.entidad, 4)(e.sucursal, 4)(
                 e.dc, 2)(e.cuenta, 10)
                 .numero(importe, kCargoNorma19)(QString(), 16)(QStringLiteral("FACTURA N. ") + QString::number(e.factura), 48)
                 .fin();
        suma += importe;
        ++cuenta;
    }
    if (!cabe_banco(suma, kSumaNorma19))
        exige_importes(importes_fuera_norma19(recibos, r.euros));
    l << Registro(162)(moneda + QStringLiteral("880"), 4)(empresa, 12)(QString(), 72)
             .numero(suma, kSumaNorma19)(QString(), 6)
             .numero(cuenta, 10)
             .numero(cuenta + 2, 10)
             .fin();
    l << Registro(162)(moneda + QStringLiteral("980"), 4)(empresa, 12)(QString(), 52)(QStringLiteral("0001"), 4)(QString(), 16)
             .numero(suma, kSumaNorma19)(QString(), 6)
             .numero(cuenta, 10)
             .numero(cuenta + 4, 10)
             .fin();
    return l;
}

std::vector<Recibo> recibos_norma19(db::Database &bd, qint32 desde, qint32 hasta, const QString &estado,
                                    QStringList *fuera)
{
    std::vector<Recibo> v = servicios::lee_recibos(bd, {.numero_desde = desde, .numero_hasta = hasta, .estado = estado,
                                                        .estado_exacto = true, .por_numero = true, .con_cliente = true,
                                                        .con_banco = false,
                                                        .moneda_nula = sin_moneda()});
    const int moneda = servicios::G.MonedaPrincipal == 1 ? 1 : 2;
    std::erase_if(v, [fuera, moneda](const Recibo &e) {
        QString motivo = sin_cargo(e, moneda);
        if (motivo.isEmpty() && !ccc_valida(e.entidad, e.sucursal, e.dc, e.cuenta))
            motivo = QStringLiteral("Recibo %1: sin cuenta bancaria válida.").arg(e.numero);
        if (motivo.isEmpty())
            return false;
        if (fuera)
            *fuera << motivo;
        return true;
    });
    return v;
}

namespace {

// The receipt as it was listed: what a run compares before it takes it.
bool como_listado(const Recibo &a, const Recibo &b)
{
    return a.numero == b.numero && a.entidad == b.entidad && a.sucursal == b.sucursal && a.dc == b.dc &&
           a.cuenta == b.cuenta && a.importe == b.importe && a.moneda == b.moneda && a.cliente == b.cliente &&
           a.factura == b.factura && a.vencimiento == b.vencimiento && a.estado == b.estado && a.iban == b.iban;
}

QString cuenta_deudor(const Recibo &e)
{
    return e.iban.left(4) + e.entidad.left(4) + e.sucursal.left(4) + e.dc.left(2) + e.cuenta.left(10);
}

// What changed in a receipt since it was read as antes, in words.
QString cambio(const Recibo &antes, const Recibo &ahora)
{
    if (antes.estado != ahora.estado)
        return QStringLiteral("está ahora en estado «%1»").arg(ahora.estado);
    if (antes.importe != ahora.importe || antes.moneda != ahora.moneda)
        return QStringLiteral("su importe ha cambiado");
    if (cuenta_deudor(antes) != cuenta_deudor(ahora))
        return QStringLiteral("su cuenta bancaria ha cambiado");
    return QStringLiteral("ha cambiado");
}

bool solo_digitos(const QString &t, int largo)
{
    if (t.size() != largo)
        return false;
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The remainder modulo 97 of a text of digits and capital letters (A = 10 ... Z = 35); -1 for any
// other character.
int resto_97(const QString &t)
{
    int r = 0;
    for (const QChar c : t) {
        int v;
        if (c >= u'0' && c <= u'9')
            v = c.unicode() - '0';
        else if (c >= u'A' && c <= u'Z')
            v = c.unicode() - 55;
        else
            return -1;
        r = (v >= 10 ? r * 100 + v : r * 10 + v) % 97;
    }
    return r;
}

} // namespace

std::vector<Recibo> recibos_remesa(db::Database &bd, const QDate &desde, const QDate &hasta, const QString &estado)
{
    std::vector<Recibo> v;
    recibos_remesa(bd, desde, hasta, estado, v);
    return v;
}

void recibos_remesa(db::Database &bd, const QDate &desde, const QDate &hasta, const QString &estado,
                    std::vector<Recibo> &v)
{
    servicios::lee_recibos(
        bd, {.vence_desde = desde, .vence_hasta = hasta, .estado = estado, .con_banco = false, .moneda_nula = sin_moneda()}, v);
}

QHash<QString, QString> directorio_bic(db::Database &bd)
{
    QHash<QString, QString> d;
    db::Cursor c(bd, QStringLiteral("SELECT \"NRBE\", \"Bic\" FROM \"BIC\" WHERE \"Bic\" IS NOT NULL"));
    while (c.next())
        d.insert(c.text(0), c.text(1));
    return d;
}

QString bic_deudor(const QString &bic_cliente, const QString &entidad_cliente, const QString &entidad_recibo,
                   const QHash<QString, QString> &directorio, bool marca)
{
    if (!bic_cliente.isEmpty() && entidad_cliente.left(4) == entidad_recibo.left(4))
        return bic_cliente;
    // Codes are compared as given, as the directory's look-up does.
    const auto i = directorio.constFind(entidad_recibo.left(4));
    if (i != directorio.constEnd())
        return *i;
    // A customer's BIC without its bank code is taken as its account's.
    if (!bic_cliente.isEmpty() && entidad_cliente.isEmpty())
        return bic_cliente;
    return marca ? QStringLiteral("XXXXXXXXXXX") : QString();
}

bool iban_valido(const QString &iban)
{
    if (iban.size() < 15 || iban.size() > 34 || !iban.at(0).isUpper() || !iban.at(1).isUpper())
        return false;
    if (iban.startsWith(QLatin1String("ES")) && !solo_digitos(iban.mid(2), 22))
        return false;
    return resto_97(iban.mid(4) + iban.left(4)) == 1;
}

bool identificador_acreedor_valido(const QString &identificador)
{
    // Country, check digits, business code (three characters, outside the check), national identifier.
    if (identificador.size() < 8 || !identificador.at(0).isUpper() || !identificador.at(1).isUpper() ||
        !solo_digitos(identificador.mid(2, 2), 2))
        return false;
    return resto_97(identificador.mid(7) + identificador.left(4)) == 1;
}

bool ccc_valida(const QString &entidad, const QString &sucursal, const QString &dc, const QString &cuenta)
{
    return solo_digitos(entidad, 4) && solo_digitos(sucursal, 4) && solo_digitos(dc, 2) && solo_digitos(cuenta, 10) &&
           servicios::digitos_control_ccc(entidad + sucursal, cuenta) == dc;
}

std::vector<Recibo> recibos_sepa(db::Database &bd, const std::vector<qint32> &numeros)
{
    servicios::LectorRecibos lector(bd, {.con_cliente = true, .con_banco = false, .moneda_nula = sin_moneda()});
    std::vector<Recibo> v;
    for (const qint32 n : numeros) {
        std::optional<Recibo> e = lector.lee(n);
        if (!e)
            throw std::runtime_error(QStringLiteral("El recibo %1 ya no existe.").arg(n).toStdString());
        if (!e->cliente_en_fichero)
            throw std::runtime_error(
                QStringLiteral("El cliente %1 del recibo %2 no existe.").arg(e->cliente).arg(n).toStdString());
        v.push_back(std::move(*e));
    }
    return v;
}

EmpresaBanco empresa_banco(db::Database &bd)
{
    db::Cursor c(bd, QStringLiteral("SELECT \"Nombre\", \"NIF\", \"Domicilio\", \"Codigo Postal\", \"Poblacion\", "
                                    "\"Provincia\" FROM \"Datos Empresa\" LIMIT 1"));
    EmpresaBanco e;
    if (c.next()) {
        e.nombre = c.text(0);
        e.nif = c.text(1);
        e.domicilio = c.text(2);
        e.codigo_postal = qint32(c.integer(3));
        e.poblacion = c.text(4);
        e.provincia = c.text(5);
    }
    return e;
}

QString ruta_fichero_banco(const QString &carpeta, const QString &nombre)
{
    if (carpeta.endsWith(u'\\') || carpeta.endsWith(u'/'))
        return carpeta + nombre;
    return carpeta + u'/' + nombre;
}

QString comprueba_nombre_remesa(const QString &nombre)
{
    if (nombre.isEmpty() || nombre == QLatin1String(".") || nombre == QLatin1String(".."))
        return QStringLiteral("El nombre de la remesa «%1» no es un nombre de fichero válido.").arg(nombre);
    if (nombre.contains(u'/') || nombre.contains(u'\\') || nombre.contains(QChar(0)))
        return QStringLiteral("El nombre de la remesa no puede llevar «/», «\\» ni caracteres de control: "
                              "el fichero se escribe en la carpeta elegida.");
    return QString();
}

QString comprueba_destino_banco(const QString &carpeta, const QString &nombre)
{
    const QString rechazo = comprueba_nombre_remesa(nombre);
    if (!rechazo.isEmpty())
        return rechazo;
    const QFileInfo dir(carpeta);
    const QString visible = QDir::toNativeSeparators(carpeta);
    if (carpeta.isEmpty() || !dir.exists())
        return QStringLiteral("No existe la carpeta %1.").arg(visible);
    if (!dir.isDir())
        return QStringLiteral("%1 no es una carpeta.").arg(visible);
    const QFileInfo fichero(ruta_fichero_banco(carpeta, nombre));
    if (fichero.isDir())
        return QStringLiteral("%1 es una carpeta: elija otro nombre para la remesa.").arg(QDir::toNativeSeparators(fichero.filePath()));
    // A folder of the system (the kernel's, a read-only one) takes no file, even for the administrator.
    const QString canonica = dir.canonicalFilePath();
    if (!dir.isWritable() || canonica == QLatin1String("/proc") || canonica.startsWith(QLatin1String("/proc/")) ||
        canonica == QLatin1String("/sys") || canonica.startsWith(QLatin1String("/sys/")))
        return QStringLiteral("No se puede escribir en la carpeta %1.").arg(visible);
    return QString();
}

namespace {

// The bytes of a file: each line ended by CR LF.
QByteArray datos_banco(const QStringList &lineas)
{
    QByteArray datos;
    for (const QString &linea : lineas) {
        datos += bytes_banco(linea);
        datos += "\r\n";
    }
    return datos;
}

// The workstation that writes a file or holds a pending one.
QString puesto() { return QSysInfo::machineHostName(); }

ParadaRemesa g_parada = nullptr;

// The step a remittance's writing has reached, for a test's stop.
void parada(const char *paso)
{
    if (g_parada)
        g_parada(paso);
}

const QString &tabla_pendientes() { return schema::FicherosBancoPendientes; }

// How long a run holds a pending file it is putting in place. The rename takes a moment; the
// hold only has to outlast a run that stalls, and a dead run's hold on another computer, which
// cannot be seen dead from here, frees the file when it lapses.
constexpr int kSegundosToma = 120;

QDateTime fin_toma() { return QDateTime::currentDateTime().addSecs(kSegundosToma); }

QDateTime fecha_guardada(const QString &t)
{
    QDateTime d = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!d.isValid())
        d = QDateTime(QDate::fromString(t, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return d;
}

// A hold this run may take: none, its own, one that lapsed, or one of a run of this computer that
// is gone.
bool toma_libre(const QString &equipo, qint64 proceso, const QDateTime &hasta)
{
    if (equipo.isEmpty())
        return true;
    if (equipo == puesto() && (proceso == ::getpid() || proceso <= 0 || (::kill(pid_t(proceso), 0) != 0 && errno == ESRCH)))
        return true;
    return !hasta.isValid() || hasta < QDateTime::currentDateTime();
}

// What a file's record holds of its hold: free for this run, or held by the workstation named.
struct EstadoToma {
    bool existe = false;
    QString equipo;
    QDateTime hasta;
    bool libre = false;
};

EstadoToma lee_toma(db::Database &bd, qint64 id)
{
    db::Cursor c(bd, QStringLiteral("SELECT \"Tomado Por\", \"Proceso\", \"Tomado Hasta\" FROM \"%1\" WHERE \"Id\" = ?")
                         .arg(tabla_pendientes()),
                 {id});
    EstadoToma t;
    if (!c.next())
        return t;
    t.existe = true;
    t.equipo = c.text(0);
    t.hasta = fecha_guardada(c.text(2));
    t.libre = toma_libre(t.equipo, c.integer(1), t.hasta);
    return t;
}

// Takes the file's record for this run, in one transaction: no other workstation takes it while
// the hold stands.
EstadoToma toma_pendiente(db::Database &bd, qint64 id)
{
    return db::inTransaction(bd, [&] {
        const EstadoToma t = lee_toma(bd, id);
        if (t.existe && t.libre)
            bd.execute(QStringLiteral("UPDATE \"%1\" SET \"Tomado Por\" = ?, \"Proceso\" = ?, \"Tomado Hasta\" = ? "
                                      "WHERE \"Id\" = ?").arg(tabla_pendientes()),
                       {puesto(), qint64(::getpid()), fin_toma(), id});
        return t;
    });
}

QString condicion_mia() { return QStringLiteral(" WHERE \"Id\" = ? AND \"Tomado Por\" = ? AND \"Proceso\" = ?"); }

// Renews this run's hold just before the rename, the record naming the path and workstation the
// file goes to, so that a run that dies after the rename leaves a record whose file is found in
// place: false when the record is gone or another run took it meanwhile (this one stalled past its
// hold), and the file must not be put in place.
bool renueva_toma(db::Database &bd, qint64 id, const QString &destino)
{
    return db::inTransaction(bd, [&] {
        return bd.execute(QStringLiteral("UPDATE \"%1\" SET \"Tomado Hasta\" = ?, \"Fichero\" = ?, \"Puesto\" = ?")
                                  .arg(tabla_pendientes()) + condicion_mia(),
                          {fin_toma(), destino, puesto(), id, puesto(), qint64(::getpid())}) == 1;
    });
}

// Frees this run's hold of a file it could not put in place, for any workstation to finish. A
// failure leaves the hold to lapse.
void suelta_toma(db::Database &bd, qint64 id)
{
    try {
        db::inTransaction(bd, [&] {
            bd.execute(QStringLiteral("UPDATE \"%1\" SET \"Tomado Por\" = NULL, \"Proceso\" = NULL, \"Tomado Hasta\" = NULL")
                               .arg(tabla_pendientes()) + condicion_mia(),
                       {id, puesto(), qint64(::getpid())});
        });
    } catch (const db::Error &) {
    }
}

// The record of a file that stands under its name now. A failure leaves it: the next remittance
// finds the file in place and drops it then.
void quita_pendiente(db::Database &bd, qint64 id)
{
    try {
        db::inTransaction(bd, [&] {
            bd.execute(QStringLiteral("DELETE FROM \"%1\" WHERE \"Id\" = ?").arg(tabla_pendientes()), {id});
        });
    } catch (const db::Error &) {
    }
}

QString hora_corta(const QDateTime &d)
{
    return d.toString(QStringLiteral("dd-MM-yyyy HH:mm"));
}

} // namespace

std::vector<FicheroPendiente> ficheros_pendientes(db::Database &bd)
{
    std::vector<FicheroPendiente> v;
    db::Cursor c(bd, QStringLiteral("SELECT \"Id\", \"Fichero\", \"Puesto\", \"Fecha\", \"Cargo\", \"Recibos\", \"Total\", "
                                    "\"Moneda\", \"Tomado Por\", \"Proceso\", \"Tomado Hasta\" FROM \"%1\" ORDER BY \"Id\"")
                         .arg(tabla_pendientes()));
    while (c.next()) {
        FicheroPendiente p;
        p.id = c.integer(0);
        p.fichero = c.text(1);
        p.puesto = c.text(2);
        if (!c.isNull(3))
            p.fecha = fecha_guardada(c.text(3));
        if (!c.isNull(4))
            p.cargo = fecha_guardada(c.text(4)).date();
        if (!c.isNull(5))
            p.recibos = qint32(c.integer(5));
        p.total = c.real(6);
        p.moneda = c.isNull(7) ? 2 : int(c.integer(7));
        const QDateTime hasta = fecha_guardada(c.text(10));
        if (!toma_libre(c.text(8), c.integer(9), hasta)) {
            p.tomado_por = c.text(8);
            p.tomado_hasta = hasta;
        }
        v.push_back(std::move(p));
    }
    return v;
}

QString describe_pendiente(const FicheroPendiente &p)
{
    QString t = QStringLiteral("«%1»").arg(QDir::toNativeSeparators(p.fichero));
    QStringList datos;
    if (p.fecha.isValid())
        datos << QStringLiteral("escrito el %1").arg(hora_corta(p.fecha));
    if (!p.puesto.isEmpty())
        datos << QStringLiteral("en el equipo %1").arg(p.puesto);
    if (p.cargo.isValid())
        datos << QStringLiteral("con cargo el %1").arg(p.cargo.toString(QStringLiteral("dd-MM-yyyy")));
    if (p.recibos >= 0)
        datos << QStringLiteral("%1 recibos por %2 %3")
                     .arg(p.recibos)
                     .arg(servicios::formatea(QVariant(p.total), p.moneda == 1 ? 1 : 2),
                          p.moneda == 1 ? QStringLiteral("pesetas") : QStringLiteral("euros"));
    return datos.isEmpty() ? t : t + QStringLiteral(" (") + datos.join(QStringLiteral(", ")) + u')';
}

bool carpeta_pendiente_alcanzable(const FicheroPendiente &p)
{
    const QFileInfo f(p.fichero);
    return comprueba_destino_banco(f.absolutePath(), f.fileName()).isEmpty();
}

QString destino_pendiente(const FicheroPendiente &p, const QString &carpeta)
{
    return carpeta_pendiente_alcanzable(p) ? p.fichero : ruta_fichero_banco(carpeta, QFileInfo(p.fichero).fileName());
}

QString completa_fichero_banco(db::Database &bd, const FicheroPendiente &p, const QString &destino)
{
    const QString fallo = QStringLiteral("El fichero %1 de una remesa anterior, cuyos recibos están en la remesa, "
                                         "no se ha podido escribir en %2: %3.");
    const QString nombre = describe_pendiente(p);
    const QString visible = QDir::toNativeSeparators(destino);
    const QString escrito = QStringLiteral("El fichero %1 de una remesa anterior ya lo ha escrito otro puesto.").arg(nombre);
    QByteArray datos;
    bool reemplazar = false;
    {
        db::Cursor c(bd, QStringLiteral("SELECT \"Contenido\", \"Reemplazar\" FROM \"%1\" WHERE \"Id\" = ?").arg(tabla_pendientes()),
                     {p.id});
        if (!c.next())
            return escrito;
        datos = c.text(0).toLatin1();
        reemplazar = c.integer(1) != 0;
    }
    QFile f(destino);
    const bool existe = f.exists();
    // In place already, whoever holds the record: a run died after the rename.
    if (existe && f.open(QIODevice::ReadOnly) && f.readAll() == datos) {
        quita_pendiente(bd, p.id);
        return QString();
    }
    f.close();
    const EstadoToma toma = toma_pendiente(bd, p.id);
    parada("pendiente tomado");
    if (!toma.existe)
        return escrito;
    if (!toma.libre)
        return QStringLiteral("El fichero %1 de una remesa anterior lo está escribiendo el equipo %2: si ese equipo se ha "
                              "apagado, podrá escribirse desde cualquier puesto a partir de las %3.")
            .arg(nombre, toma.equipo, hora_corta(toma.hasta));
    // Another file of the user in this workstation's folder is never replaced.
    reemplazar = reemplazar && destino == p.fichero;
    if (existe && !reemplazar) {
        suelta_toma(bd, p.id);
        return fallo.arg(nombre, visible, QStringLiteral("ya existe un fichero con ese nombre; cámbielo de nombre y se "
                                                         "escribirá en la próxima remesa"));
    }
    try {
        files::WholeFile nuevo(destino);
        nuevo.write(datos);
        if (!renueva_toma(bd, p.id, destino))
            return escrito;
        nuevo.commit(reemplazar);
        parada("pendiente renombrado");
    } catch (const std::exception &e) {
        suelta_toma(bd, p.id);
        return fallo.arg(nombre, visible, QString::fromUtf8(e.what()));
    }
    quita_pendiente(bd, p.id);
    return QStringLiteral("Se ha escrito en %1 el fichero %2 de una remesa anterior, que no llegó a su sitio.").arg(visible, nombre);
}

QStringList completa_ficheros_banco(db::Database &bd)
{
    QStringList avisos;
    for (const FicheroPendiente &p : ficheros_pendientes(bd)) {
        if (!carpeta_pendiente_alcanzable(p))
            continue;
        // One that another run holds is dropped if it stands in place, else left untold here.
        const QString t = completa_fichero_banco(bd, p, p.fichero);
        if (!t.isEmpty() && p.tomado_por.isEmpty())
            avisos << t;
    }
    return avisos;
}

void escribe_fichero_banco(const QString &ruta, const QStringList &lineas, bool reemplazar)
{
    const QString nombre = QDir::toNativeSeparators(ruta);
    if (QFileInfo::exists(ruta) && !reemplazar)
        throw std::runtime_error(QStringLiteral("Ya existe el fichero %1.").arg(nombre).toStdString());
    const QByteArray datos = datos_banco(lineas);
    try {
        files::writeWhole(ruta, datos, reemplazar);
    } catch (const files::Error &e) {
        throw std::runtime_error(e.text().toStdString());
    }
}

QString lista_recibos(const QStringList &fuera)
{
    constexpr int kMaximo = 30;
    QString t = fuera.mid(0, kMaximo).join(u'\n');
    if (fuera.size() > kMaximo)
        t += QStringLiteral("\n... y %1 más.").arg(fuera.size() - kMaximo);
    return t;
}

QString nota_remesa(const QDate &cargo, const QString &nombre_remesa)
{
    return QStringLiteral(u"Inlcuido en la remesa del día: ") + cargo.toString(QStringLiteral("dd-MM-yyyy")) +
           QStringLiteral(" Con el nombre de fichero: '") + nombre_remesa + u'\'';
}

void marca_recibos_remesa(db::Database &bd, const std::vector<qint32> &numeros, const QString &estado,
                          const QString &nota)
{
    db::inTransaction(bd, [&] {
        db::Cursor u(bd, sql_marca(QStringLiteral("?"), true));
        for (const qint32 n : numeros) {
            u.reset({estado, nota, n});
            if (u.run() != 1)
                throw std::runtime_error(QStringLiteral("El recibo %1 ya no existe.").arg(n).toStdString());
        }
    });
}

ResultadoRemesa genera_remesa_sepa(db::Database &bd, RemesaSepa r, const std::vector<Recibo> &marcados,
                                   const QString &estado, const QString &ruta, const QString &nota, bool reemplazar,
                                   bool repetir)
{
    ResultadoRemesa res;
    if (!identificador_acreedor_valido(r.identificador)) {
        res.rechazo = QStringLiteral("El identificador del acreedor «%1» no es válido: revise el NIF de la empresa, el "
                                     "código comercial y el IBAN del acreedor en «Configuración».")
                          .arg(r.identificador);
        return res;
    }
    const QString cuenta = r.iban + r.entidad + r.sucursal + r.dc + r.cuenta;
    if (!iban_valido(cuenta)) {
        res.rechazo = QStringLiteral("La cuenta del acreedor «%1» no es un IBAN válido: revise el IBAN, la entidad, la "
                                     "sucursal, el DC y la cuenta en «Configuración».")
                          .arg(cuenta);
        return res;
    }
    res.avisos = completa_ficheros_banco(bd);
    std::unique_ptr<files::WholeFile> fichero;
    qint64 pendiente = 0;
    db::inTransaction(bd, [&] {
        const EmpresaBanco e = empresa_banco(bd);
        r.nif_empresa = e.nif;
        r.domicilio = e.domicilio;
        r.poblacion = e.poblacion;
        r.provincia = e.provincia;
        r.codigo_postal = e.codigo_postal;
        r.directorio = directorio_bic(bd);
        servicios::LectorRecibos lector(bd, {.con_cliente = true, .con_banco = false, .moneda_nula = sin_moneda()});
        std::vector<Recibo> recibos;
        for (const Recibo &m : marcados) {
            const std::optional<Recibo> leido = lector.lee(m.numero);
            if (!leido) {
                res.fuera << QStringLiteral("Recibo %1: ya no existe.").arg(m.numero);
                continue;
            }
            const Recibo &ahora = *leido;
            if (!como_listado(ahora, m) || (estado != QLatin1String("Todos") && ahora.estado.compare(estado, Qt::CaseInsensitive) != 0)) {
                res.fuera << QStringLiteral("Recibo %1: %2 desde que se listó.").arg(m.numero).arg(cambio(m, ahora));
                continue;
            }
            if (const QString motivo = sin_cargo(ahora, r.moneda_fichero); !motivo.isEmpty()) {
                res.fuera << motivo;
                continue;
            }
            if (!repetir && (ahora.estado == QLatin1String("Pagado") || ahora.estado == QLatin1String("Remesa"))) {
                res.ya_remesados.push_back(m.numero);
                continue;
            }
            if (!ahora.cliente_en_fichero) {
                res.fuera << QStringLiteral("Recibo %1: el cliente %2 no existe.").arg(m.numero).arg(m.cliente);
                continue;
            }
            if (!iban_valido(cuenta_deudor(ahora))) {
                res.fuera << QStringLiteral("Recibo %1: sin cuenta bancaria válida (IBAN «%2»).")
                                 .arg(m.numero)
                                 .arg(cuenta_deudor(ahora));
                continue;
            }
            recibos.push_back(ahora);
            res.escritos.push_back(ahora);
        }
        if (!res.ya_remesados.empty()) {
            res.escritos.clear();
            return;
        }
        if (!marcados.empty() && recibos.empty()) {
            res.rechazo = QStringLiteral("Ninguno de los recibos marcados puede ir al fichero: no se ha escrito.");
            res.escritos.clear();
            return;
        }
        // An amount the file cannot hold is refused before anything is marked or written.
        res.rechazo = importes_fuera_sepa(recibos, r.moneda_fichero);
        if (!res.rechazo.isEmpty()) {
            res.escritos.clear();
            return;
        }
        // The receipts the file holds are remitted in the same transaction, so no other
        // workstation takes them while this one asks whether they are paid.
        db::Cursor u(bd, sql_marca(QStringLiteral("'Remesa'"), true));
        for (Recibo &w : res.escritos) {
            u.reset({nota, w.numero});
            u.run();
            w.estado = QStringLiteral("Remesa");
        }
        parada("marcas");
        // The file is written whole under a temporary name, and recorded with the marks: it
        // takes its name once they are committed, and a run that dies before that leaves the
        // record for the next remittance of this workstation to finish.
        const QByteArray datos = datos_banco(lineas_sepa(r, recibos));
        if (QFileInfo::exists(ruta) && !reemplazar)
            throw std::runtime_error(QStringLiteral("Ya existe el fichero %1.").arg(QDir::toNativeSeparators(ruta)).toStdString());
        try {
            fichero = std::make_unique<files::WholeFile>(ruta);
            fichero->write(datos);
        } catch (const files::Error &e) {
            throw std::runtime_error(e.text().toStdString());
        }
        parada("escrito");
        // Held by this run until it stands: no other workstation writes it meanwhile.
        qint64 total = 0;
        for (const Recibo &e : recibos)
            total += importe_banco(e.importe, e.moneda, r.moneda_fichero);
        bd.execute(QStringLiteral("INSERT INTO \"%1\" (\"Fichero\", \"Puesto\", \"Reemplazar\", \"Contenido\", \"Fecha\", "
                                  "\"Cargo\", \"Recibos\", \"Total\", \"Moneda\", \"Tomado Por\", \"Proceso\", "
                                  "\"Tomado Hasta\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                       .arg(tabla_pendientes()),
                   {fichero->path(), puesto(), reemplazar ? -1 : 0, QString::fromLatin1(datos), r.ahora, r.cargo,
                    qint64(recibos.size()), servicios::de_centimos(total, r.moneda_fichero == 1 ? 0 : 2),
                    r.moneda_fichero == 1 ? 1 : 2, puesto(), qint64(::getpid()), fin_toma()});
        pendiente = bd.lastInsertId();
    });
    // Nothing to write (a question or a refusal stands).
    if (!fichero)
        return res;
    parada("confirmado");
    const QString sin_sitio = QStringLiteral("Los recibos han quedado en la remesa, pero el fichero no se ha podido dejar en "
                                             "su sitio: %1\nSe escribirá en la próxima remesa.");
    try {
        if (!renueva_toma(bd, pendiente, fichero->path())) {
            res.avisos << sin_sitio.arg(QStringLiteral("otro puesto lo está escribiendo"));
            return res;
        }
        fichero->commit(reemplazar);
    } catch (const std::exception &e) {
        suelta_toma(bd, pendiente);
        res.avisos << sin_sitio.arg(QString::fromUtf8(e.what()));
        return res;
    }
    parada("renombrado");
    quita_pendiente(bd, pendiente);
    return res;
}

QStringList marca_pagados_remesa(db::Database &bd, const std::vector<Recibo> &escritos)
{
    QStringList fuera;
    db::inTransaction(bd, [&] {
        servicios::LectorRecibos lector(bd, {.con_banco = false, .moneda_nula = sin_moneda()});
        db::Cursor u(bd, sql_marca(QStringLiteral("'Pagado'"), false));
        for (const Recibo &e : escritos) {
            const std::optional<Recibo> ahora = lector.lee(e.numero);
            if (!ahora) {
                fuera << QStringLiteral("Recibo %1: ya no existe.").arg(e.numero);
                continue;
            }
            if (!como_listado(*ahora, e)) {
                fuera << QStringLiteral("Recibo %1: %2 desde que se escribió el fichero.").arg(e.numero).arg(cambio(e, *ahora));
                continue;
            }
            u.reset({e.numero});
            u.run();
        }
    });
    return fuera;
}

void pon_parada_remesa(ParadaRemesa parada) { g_parada = parada; }

} // namespace tesoreria
