// The bank remittance files: their records, the receipts they read and the marking of remitted receipts.
#include "treasury/remesas.h"

#include "platform/db/cursor.h"
#include "platform/db/transaction.h"
#include "schema/tablas_tesoreria.h"
#include "services/dinero.h"
#include "services/globales.h"
#include "treasury/norma_banco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>

#include <cmath>
#include <stdexcept>

namespace tesoreria {

QString campo_banco(const QString &texto, int ancho)
{
    return texto.left(ancho).leftJustified(ancho, u' ');
}

QString numero_banco(qint64 valor, int ancho)
{
    const QString t = valor < 0 ? u'-' + QString::number(-valor).rightJustified(ancho - 1, u'0')
                                : QString::number(valor).rightJustified(ancho, u'0');
    return t.left(ancho);
}

qint64 importe_banco(double importe, int moneda, int moneda_fichero)
{
    const double valor = servicios::convierte_moneda(importe, moneda, moneda_fichero);
    if (moneda_fichero == 1)
        return std::llround(valor);
    const double euros = servicios::redondea(valor, servicios::decimales_tipo(2));
    return std::llround(euros * 100.0);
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

// The customer receipts' table, quoted for a statement.
QString recibos_sql() { return schema::sql_tesoreria(schema::Tesoreria::Recibos); }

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

// A receipt's account (entity, branch, check digits, number) from four columns from desde on.
template <class Recibo> void lee_cuenta(const db::Cursor &c, int desde, Recibo &e)
{
    e.entidad = c.text(desde);
    e.sucursal = c.text(desde + 1);
    e.dc = c.text(desde + 2);
    e.cuenta = c.text(desde + 3);
}

// A receipt's amount and, in the next column, its currency (the main one when unset).
template <class Recibo> void lee_importe(const db::Cursor &c, int columna, Recibo &e)
{
    e.importe = double(c.single(columna));
    e.moneda = c.isNull(columna + 1) ? int(servicios::G.MonedaPrincipal) : int(c.integer(columna + 1));
}

} // namespace

QString seccion_acreedor()
{
    return QStringLiteral("Empresa ") + QFileInfo(servicios::G.FicheroEmpresa).completeBaseName().toUpper();
}

QStringList lineas_sepa(const RemesaSepa &r, const std::vector<ReciboSepa> &recibos)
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
    qint64 total = 0;
    int n = 0;
    for (const ReciboSepa &e : recibos) {
        if (r.avance)
            r.avance(n);
        ++n;
        const qint64 importe = importe_banco(e.importe, e.moneda, r.moneda_fichero);
        QString bic = e.bic;
        if (bic.isEmpty() && r.busca_bic)
            bic = r.busca_bic(e.entidad.left(4), r.rellenar_bic);
        const QDate firma = e.fecha_firma.isValid() && e.fecha_firma != QDate(1899, 12, 30) ? e.fecha_firma
                                                                                              : r.ahora.date();
        const QString deudor = e.iban.left(4) + e.entidad.left(4) + e.sucursal.left(4) + e.dc.left(2) + e.cuenta.left(10);
        l << Registro(600)(QStringLiteral("03"), 2)(r.version, 5)(QStringLiteral("003"), 3)(
                 momento + numero_banco(n, 5), 35)(QStringLiteral("Referencia Mandato") + momento + numero_banco(n, 3), 35)(
                 QStringLiteral("RCUR"), 4)(QString(), 4)
                 .numero(importe, 11)(fecha_sepa(firma), 8)(bic, 11)(e.nombre, 70)(e.domicilio, 50)(
                     linea_domicilio(e.codigo_postal, e.poblacion), 50)(e.provincia, 40)(e.iban.left(2), 2)(QString(), 1)(
                     QString(), 36)(QString(), 35)(QStringLiteral("A"), 1)(deudor, 34)(QString(), 4)(
                     QStringLiteral("FACTURA N. ") + QString::number(e.factura), 140)
                 .fin();
        total += importe;
    }
    l << Registro(600)(QStringLiteral("04"), 2)(r.identificador, 35)(fecha_sepa(r.cargo), 8)
             .numero(total, 17)
             .numero(n, 8)
             .numero(n + 2, 10)
             .fin();
    l << Registro(600)(QStringLiteral("05"), 2)(r.identificador, 35).numero(total, 17).numero(n, 8).numero(n + 3, 10).fin();
    l << Registro(600)(QStringLiteral("99"), 2).numero(total, 17).numero(n, 8).numero(n + 5, 10).fin();
    return l;
}

QStringList lineas_norma19(const RemesaNorma19 &r, const std::vector<ReciboNorma19> &recibos)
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
    for (const ReciboNorma19 &e : recibos) {
        const qint64 importe = importe_banco(e.importe, e.moneda, moneda_fichero);
        l << Registro(162)(moneda + QStringLiteral("680"), 4)(empresa, 12)(QStringLiteral("000000") + numero_banco(e.cliente, 6),
                                                                           12)(e.nombre, 40)(e.entidad, 4)(e.sucursal, 4)(
                 e.dc, 2)(e.cuenta, 10)
                 .numero(importe, 10)(QString(), 16)(QStringLiteral("FACTURA N. ") + QString::number(e.factura), 48)
                 .fin();
        suma += importe;
        ++cuenta;
    }
    l << Registro(162)(moneda + QStringLiteral("880"), 4)(empresa, 12)(QString(), 72)
             .numero(suma, 10)(QString(), 6)
             .numero(cuenta, 10)
             .numero(cuenta + 2, 10)
             .fin();
    l << Registro(162)(moneda + QStringLiteral("980"), 4)(empresa, 12)(QString(), 52)(QStringLiteral("0001"), 4)(QString(), 16)
             .numero(suma, 10)(QString(), 6)
             .numero(cuenta, 10)
             .numero(cuenta + 4, 10)
             .fin();
    return l;
}

std::vector<ReciboNorma19> recibos_norma19(db::Database &bd, qint32 desde, qint32 hasta, const QString &estado)
{
    QString sql = QStringLiteral(
        "SELECT r.\"Numero Recibo\", r.\"Cliente\", r.\"Factura\", c.\"Razon Social\", r.\"Entidad\", r.\"Sucursal\", "
        "r.\"DC\", r.\"Cuenta\", r.\"Importe\", r.\"Moneda\" FROM ") + recibos_sql() + QStringLiteral(" r "
        "LEFT JOIN \"Clientes\" c ON c.\"Codigo\" = r.\"Cliente\" "
        "WHERE r.\"Numero Recibo\" BETWEEN ? AND ?");
    QVariantList p{desde, hasta};
    if (estado != QLatin1String("Todos")) {
        sql += QStringLiteral(" AND r.\"Estado\" = ?");
        p << estado;
    }
    sql += QStringLiteral(" ORDER BY r.\"Numero Recibo\"");
    db::Cursor c(bd, sql, p);
    std::vector<ReciboNorma19> v;
    while (c.next()) {
        ReciboNorma19 e;
        e.numero = qint32(c.integer(0));
        e.cliente = qint32(c.integer(1));
        e.factura = qint32(c.integer(2));
        e.nombre = c.text(3);
        lee_cuenta(c, 4, e);
        lee_importe(c, 8, e);
        v.push_back(std::move(e));
    }
    return v;
}

std::vector<ReciboSepa> recibos_sepa(db::Database &bd, const std::vector<qint32> &numeros)
{
    db::Cursor c(bd, QStringLiteral(
                         "SELECT r.\"Entidad\", r.\"Sucursal\", r.\"DC\", r.\"Cuenta\", r.\"IBAN\", r.\"Importe\", "
                         "r.\"Moneda\", r.\"Factura\", c.\"Codigo\", c.\"Razon Social\", c.\"Domicilio\", "
                         "c.\"Poblacion\", c.\"Provincia\", c.\"BIC\", c.\"Codigo Postal\", c.\"FechaFirma\", r.\"Cliente\" "
                         "FROM ") + recibos_sql() + QStringLiteral(" r LEFT JOIN \"Clientes\" c ON c.\"Codigo\" = r.\"Cliente\" "
                         "WHERE r.\"Numero Recibo\" = ?"));
    std::vector<ReciboSepa> v;
    for (const qint32 n : numeros) {
        c.reset({n});
        if (!c.next())
            throw std::runtime_error(QStringLiteral("El recibo %1 ya no existe.").arg(n).toStdString());
        if (c.isNull(8))
            throw std::runtime_error(
                QStringLiteral("El cliente %1 del recibo %2 no existe.").arg(c.integer(16)).arg(n).toStdString());
        ReciboSepa e;
        e.numero = n;
        lee_cuenta(c, 0, e);
        e.iban = c.text(4);
        lee_importe(c, 5, e);
        e.factura = qint32(c.integer(7));
        e.nombre = c.text(9);
        e.domicilio = c.text(10);
        e.poblacion = c.text(11);
        e.provincia = c.text(12);
        e.bic = c.text(13).trimmed();
        e.codigo_postal = qint32(c.integer(14));
        e.fecha_firma = QDate::fromString(c.text(15).left(10), QStringLiteral("yyyy-MM-dd"));
        if (e.fecha_firma == QDate(1899, 12, 30))   // the empty date
            e.fecha_firma = QDate();
        v.push_back(std::move(e));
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

void escribe_fichero_banco(const QString &ruta, const QStringList &lineas, bool reemplazar)
{
    const QString nombre = QDir::toNativeSeparators(ruta);
    if (QFileInfo::exists(ruta) && !reemplazar)
        throw std::runtime_error(QStringLiteral("Ya existe el fichero %1.").arg(nombre).toStdString());
    QStringEncoder cp("windows-1252");
    QStringEncoder latin(QStringConverter::Latin1);
    QByteArray datos;
    for (const QString &linea : lineas) {
        datos += cp.isValid() ? QByteArray(cp.encode(linea)) : QByteArray(latin.encode(linea));
        datos += "\r\n";
    }
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(datos) != datos.size() || !f.commit())
        throw std::runtime_error(
            QStringLiteral("No se pudo escribir el fichero %1: %2").arg(nombre, f.errorString()).toStdString());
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
        db::Cursor u(bd, QStringLiteral("UPDATE ") + recibos_sql() + QStringLiteral(" SET \"Estado\" = ?, "
                                        "\"Observaciones\" = COALESCE(\"Observaciones\", '') || ? "
                                        "WHERE \"Numero Recibo\" = ?"));
        for (const qint32 n : numeros) {
            u.reset({estado, nota, n});
            if (u.run() != 1)
                throw std::runtime_error(QStringLiteral("El recibo %1 ya no existe.").arg(n).toStdString());
        }
    });
}

} // namespace tesoreria
