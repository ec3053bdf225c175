// The reader of collections and payments: one statement built from the filter, the columns read
// in one place.
#include "services/recibos.h"

#include "platform/db/cursor.h"
#include "platform/db/database.h"

#include <QVariantList>

#include <cstring>
#include <iterator>
#include <stdexcept>

namespace servicios {

namespace {

namespace R = schema::campos_recibo;

// The receipt's texts in the order of the statement's columns from kTextos on.
QString Recibo::*const TextosRecibo[] = {&Recibo::entidad,   &Recibo::sucursal,         &Recibo::dc,
                                         &Recibo::cuenta,    &Recibo::estado,           &Recibo::iban,
                                         &Recibo::banco,     &Recibo::domicilio_banco,  &Recibo::poblacion_banco,
                                         &Recibo::provincia_banco, &Recibo::clausulas};
constexpr int kTextos = 6;
constexpr int kCompartidos = 6;   // the account, the state and the prefix: the same in many rows
constexpr int kCodigoPostal = kTextos + int(std::size(TextosRecibo));   // with the bank's texts

// The texts read: the account, the state and the prefix, and with the bank's its name, address and
// the clauses.
int textos(const FiltroRecibos &f) { return f.con_banco ? int(std::size(TextosRecibo)) : kCompartidos; }

// The first of the customer's columns, when joined.
int columna_cliente(const FiltroRecibos &f) { return f.con_banco ? kCodigoPostal + 1 : kTextos + kCompartidos; }

const schema::TablaTesoreria &tabla_de(const FiltroRecibos &f)
{
    const schema::TablaTesoreria &t = schema::tabla_tesoreria(f.tabla);
    if (t.causante() || !t.estado)
        throw std::logic_error("lee_recibos: a table without party or state");
    return t;
}

// The columns of kTextos and after, as TextosRecibo names them.
QString campo_texto(int i)
{
    static const QString *const campos[] = {&R::Entidad, &R::Sucursal,        &R::DC,
                                            &R::Cuenta,  &R::Estado,          &R::IBAN,
                                            &R::Banco,   &R::DomicilioBanco,  &R::PoblacionBanco,
                                            &R::ProvinciaBanco, &R::Clausulas};
    return *campos[i];
}

// SELECT ... FROM the table r [LEFT JOIN its party c]: the statement's head.
QString consulta(const schema::TablaTesoreria &t, const FiltroRecibos &f)
{
    const bool con_cliente = f.con_cliente;
    QStringList c;
    for (const QString *campo : {&t.clave, &t.campo_tercero, &t.enlace, &R::Vencimiento, &R::Importe, &R::Moneda})
        c << QStringLiteral("r.") + db::quoted(*campo);
    for (int i = 0; i < textos(f); ++i)
        c << QStringLiteral("r.") + db::quoted(campo_texto(i));
    if (f.con_banco)
        c << QStringLiteral("r.") + db::quoted(R::CodigoPostalBanco);
    QString sql = QStringLiteral("SELECT ") + c.join(QStringLiteral(", "));
    if (con_cliente)
        sql += QStringLiteral(", c.\"Codigo\", c.%1, c.\"Domicilio\", c.\"Poblacion\", c.\"Provincia\", c.\"BIC\", "
                              "c.\"Codigo Postal\", c.\"FechaFirma\", c.\"Entidad\"")
                   .arg(db::quoted(t.nombre_tercero));
    sql += QStringLiteral(" FROM ") + db::quoted(t.nombre) + QStringLiteral(" r");
    if (con_cliente)
        sql += QStringLiteral(" LEFT JOIN %1 c ON c.\"Codigo\" = r.%2").arg(db::quoted(t.tabla_tercero), db::quoted(t.campo_tercero));
    return sql;
}

// The day of a stored date ("YYYY-MM-DD", a time after it), read in place; invalid when it is not one.
QDate fecha_iso(QUtf8StringView t)
{
    if (t.size() < 10 || t[4] != '-' || t[7] != '-')
        return {};
    int v[3] = {0, 0, 0};
    const int desde[3] = {0, 5, 8}, largo[3] = {4, 2, 2};
    for (int k = 0; k < 3; ++k)
        for (int i = desde[k]; i < desde[k] + largo[k]; ++i) {
            const char ch = char(t[i]);
            if (ch < '0' || ch > '9')
                return {};
            v[k] = v[k] * 10 + (ch - '0');
        }
    return QDate(v[0], v[1], v[2]);
}

// A text column read as the same text as the row before's when it holds the same, so a list of
// thousands of receipts shares its repeated texts rather than making each anew.
class TextoCompartido {
public:
    const QString &lee(const db::Cursor &c, int columna)
    {
        const QUtf8StringView v = c.utf8(columna);
        if (!m_leido || v.size() != m_bytes.size() || std::memcmp(v.data(), m_bytes.constData(), size_t(v.size())) != 0) {
            m_bytes = QByteArray(reinterpret_cast<const char *>(v.data()), v.size());
            m_texto = c.text(columna);
            m_leido = true;
        }
        return m_texto;
    }

private:
    bool m_leido = false;
    QByteArray m_bytes;
    QString m_texto;
};

// The row the cursor stands on, into e (new); compartidos: a list's readers of the repeated texts.
void lee_fila(const db::Cursor &c, const FiltroRecibos &f, TextoCompartido *compartidos, Recibo &e)
{
    e.numero = qint32(c.integer(0));
    e.cliente = qint32(c.integer(1));
    e.factura = qint32(c.integer(2));
    e.vencimiento = fecha_iso(c.utf8(3));
    e.importe = c.real(4);
    e.moneda = c.isNull(5) ? f.moneda_nula.value_or(0) : int(c.integer(5));
    for (int i = 0; i < textos(f); ++i)
        e.*TextosRecibo[i] = compartidos && i < kCompartidos ? compartidos[i].lee(c, kTextos + i) : c.text(kTextos + i);
    if (f.con_banco)
        e.codigo_postal_banco = qint32(c.integer(kCodigoPostal));
    if (!f.con_cliente)
        return;
    const int k = columna_cliente(f);
    e.cliente_en_fichero = !c.isNull(k);
    e.nombre = c.text(k + 1);
    e.domicilio = c.text(k + 2);
    e.poblacion = c.text(k + 3);
    e.provincia = c.text(k + 4);
    e.bic = c.text(k + 5).trimmed();
    e.codigo_postal = qint32(c.integer(k + 6));
    e.fecha_firma = QDate::fromString(c.text(k + 7).left(10), QStringLiteral("yyyy-MM-dd"));
    if (e.fecha_firma == QDate(1899, 12, 30))   // the empty date
        e.fecha_firma = QDate();
    e.entidad_cliente = c.text(k + 8);
}

} // namespace

std::vector<Recibo> lee_recibos(db::Database &bd, const FiltroRecibos &f)
{
    std::vector<Recibo> v;
    lee_recibos(bd, f, v);
    return v;
}

void lee_recibos(db::Database &bd, const FiltroRecibos &f, std::vector<Recibo> &v)
{
    const schema::TablaTesoreria &t = tabla_de(f);
    QStringList donde;
    QVariantList p;
    if (f.vence_desde) {
        donde << QStringLiteral("r.%1 >= ?").arg(db::quoted(R::Vencimiento));
        p << f.vence_desde->toString(Qt::ISODate);
    }
    if (f.vence_hasta) {
        donde << QStringLiteral("r.%1 < ?").arg(db::quoted(R::Vencimiento));
        p << f.vence_hasta->addDays(1).toString(Qt::ISODate);
    }
    if (f.numero_desde) {
        donde << QStringLiteral("r.%1 >= ?").arg(db::quoted(t.clave));
        p << *f.numero_desde;
    }
    if (f.numero_hasta) {
        donde << QStringLiteral("r.%1 <= ?").arg(db::quoted(t.clave));
        p << *f.numero_hasta;
    }
    if (f.factura) {
        donde << QStringLiteral("r.%1 = ?").arg(db::quoted(t.enlace));
        p << *f.factura;
    }
    if (!f.estado.isEmpty() && f.estado != QLatin1String("Todos")) {
        donde << QStringLiteral("r.%1 = ?").arg(db::quoted(R::Estado)) +
                     (f.estado_exacto ? QStringLiteral(" COLLATE BINARY") : QString());
        p << f.estado;
    }
    QString sql = consulta(t, f);
    if (!donde.isEmpty())
        sql += QStringLiteral(" WHERE ") + donde.join(QStringLiteral(" AND "));
    if (f.por_numero)
        sql += QStringLiteral(" ORDER BY r.") + db::quoted(t.clave);
    db::Cursor c(bd, sql, p);
    v.clear();
    TextoCompartido compartidos[kCompartidos];
    while (c.next())
        lee_fila(c, f, compartidos, v.emplace_back());
}

struct LectorRecibos::Impl {
    FiltroRecibos filtro;
    db::Cursor cursor;
};

LectorRecibos::LectorRecibos(db::Database &bd, const FiltroRecibos &filtro)
{
    const schema::TablaTesoreria &t = tabla_de(filtro);
    d.reset(new Impl{filtro, db::Cursor(bd, consulta(t, filtro) +
                                                QStringLiteral(" WHERE r.%1 = ?").arg(db::quoted(t.clave)))});
}

LectorRecibos::~LectorRecibos() = default;

std::optional<Recibo> LectorRecibos::lee(qint32 numero)
{
    d->cursor.reset({numero});
    if (!d->cursor.next())
        return std::nullopt;
    Recibo e;
    lee_fila(d->cursor, d->filtro, nullptr, e);
    return e;
}

} // namespace servicios
