/*
 * Finds the next number by reading the highest one stored; nothing is written, so asking twice
 * without a save between gives the same number. siguiente_contador and siguiente_de_tabla do the
 * reading and throw SerieCompleta when the series has no room. The other routines turn that
 * exception into what their caller needs: a box and an empty text, a question for another series,
 * a bool, or a Rechazo. The company routines at the end look at file names in the current folder,
 * not at the database.
 */
#include "services/numeracion.h"

#include "services/errores.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/mensajes.h"

#include <QDir>

#include <cmath>
#include <optional>

namespace servicios {

namespace {

using db::quoted;

QString siguiente_tabla_completa(db::Database &base, const QString &tabla)
{
    // The first field of the last row, in the order of the first index: one indexed query.
    const std::vector<db::IndexDef> indices = base.indexes(tabla);
    // Without an index there is no order that tells which row is last, so numbering starts at 1.
    if (indices.empty())
        return QStringLiteral("1");
    QStringList orden;
    for (QString f : indices.front().fields) {
        // A leading '-' marks a descending field. Every direction is turned round so that the
        // index's last row comes first: fields A and -B sort as A DESC, B.
        const bool desc = f.startsWith(QLatin1Char('-'));
        if (desc)
            f = f.mid(1);
        orden << quoted(f) + (desc ? QString() : QStringLiteral(" DESC"));
    }
    // The value read is the table's first field, which need not be the field the index sorts by;
    // rowid settles ties in favour of the later row.
    const QString primero = base.fields(tabla).front().name;
    db::Query q(base.shared_from_this(), QStringLiteral("SELECT %1 FROM %2 ORDER BY %3, rowid DESC LIMIT 1")
                                             .arg(quoted(primero), quoted(tabla), orden.join(QStringLiteral(", "))));
    if (!q.next())
        return QStringLiteral("1");
    const QString ultimo = formatea(q.value(0));
    const std::optional<double> n = numero_de(ultimo);
    if (!n)
        return ultimo;
    // A last key of 12 gives "13"; a fractional 7.5 becomes 8.5 and rounds to "9".
    return QString::number(std::llround(*n + 1.0));
}

QString dos_cifras(long serie)
{
    // Two is a minimum width: 5 gives "05", while 123 stays whole.
    return QStringLiteral("%1").arg(serie, 2, 10, QLatin1Char('0'));
}

} // namespace

QString texto_serie_completa(long serie)
{
    return QStringLiteral("La serie %1 está completa: ya tiene su último número, %1%2. Elija otra serie.")
        .arg(dos_cifras(serie), QStringLiteral("99999"));
}

// ErrOverflow is the number by which siguiente_numero and serie_completa, which catch plain
// db::Error, know a full series from other database errors.
SerieCompleta::SerieCompleta(long serie) : db::Error(db::ErrOverflow, texto_serie_completa(serie)), m_serie(serie) {}

qint32 siguiente_de_tabla(db::Database &bd, const QString &tabla)
{
    const QVariant ultimo = bd.scalar(QStringLiteral("SELECT MAX(\"Numero\") FROM %1").arg(quoted(tabla)));
    if (ultimo.isNull())
        return 1;
    // With 2600004 the answer is 2600005; with 2699999 the counter is 99999, and adding one would
    // give 2700000, in series 27.
    const qint64 n = ultimo.toLongLong();
    // Counter 00000 starts no series, and series 99 is the last.
    if (n > 0 && contador_de(n) == NumerosPorSerie - 1)
        throw SerieCompleta(serie_de(n));
    return qint32(n + 1);
}

qint32 siguiente_contador(db::Database &bd, const QString &tabla, qint32 serie)
{
    // Series 3 covers 300000 to 399999: a highest of 300041 leaves counter 41, and the answer is
    // 42.
    const qint64 desde = numero_de_serie(serie, 0);
    const QVariant ultimo = bd.scalar(QStringLiteral("SELECT MAX(\"Numero\") FROM %1 WHERE \"Numero\" BETWEEN ? AND ?")
                                          .arg(quoted(tabla)),
                                      {desde, desde + NumerosPorSerie - 1});
    // MAX over no rows still returns one row, holding NULL.
    if (ultimo.isNull())
        return 1;
    // Counter 100000 would be the first number of the next series.
    const qint64 contador = ultimo.toLongLong() - desde;
    if (contador >= NumerosPorSerie - 1)
        throw SerieCompleta(serie);
    return qint32(contador + 1);
}

QString propone_contador(db::Database &bd, const QString &tabla, qint32 serie, const QString &titulo)
{
    try {
        return QStringLiteral("%1").arg(siguiente_contador(bd, tabla, serie), 5, 10, QLatin1Char('0'));
    } catch (const SerieCompleta &e) {
        // Only a full series is told here; any other error passes on to the caller.
        mensaje(e.text(), Icono::Exclamacion, Botones::Aceptar, titulo);
        return QString();
    }
}

std::optional<qint32> pide_otra_serie(const QString &titulo, const SerieCompleta &llena, const QStringList &tablas)
{
    QString aviso = llena.text();
    for (;;) {
        bool aceptado = false;
        const QString t = pide_texto(titulo, aviso + QStringLiteral("\nSerie:"), QString(), &aceptado).trimmed();
        if (!aceptado || t.isEmpty())
            return std::nullopt;
        const std::optional<double> n = numero_de(t);
        // Series 99 is refused because it numbers by the whole table. Fractions are refused too,
        // so the conversion below loses nothing.
        if (!n || *n != std::floor(*n) || *n < 0 || *n >= SerieTablaCompleta) {
            aviso = QStringLiteral("La serie es un número de 00 a 98.");
            continue;
        }
        const qint32 serie = qint32(*n);
        try {
            // Called only for its exception: the one series must have room in each of the tables,
            // and the first full one gives the next prompt its text.
            for (const QString &tabla : tablas)
                siguiente_contador(*G.BaseDatos(), tabla, serie);
            return serie;
        } catch (const SerieCompleta &e) {
            aviso = e.text();
        }
    }
}

bool serie_de_la_ejecucion(const QString &titulo, const QStringList &tablas, std::optional<qint32> &serie)
{
    // True with serie left empty means that the run can keep to the tables' own numbering.
    serie.reset();
    try {
        for (const QString &tabla : tablas)
            siguiente_de_tabla(*G.BaseDatos(), tabla);
    } catch (const SerieCompleta &e) {
        // The loop stops at the first full table, but the series typed is tried against the whole
        // list.
        serie = pide_otra_serie(titulo, e, tablas);
        return serie.has_value();
    } catch (const std::exception &e) {
        error_general(e);
        return false;
    }
    return true;
}

QString texto_numero_serie(qint64 numero)
{
    // 2600005 gives "26/00005".
    return dos_cifras(serie_de(numero)) + QLatin1Char('/') + QStringLiteral("%1").arg(contador_de(numero), 5, 10, QLatin1Char('0'));
}

QString texto_numero_usado(qint64 propuesto, qint64 guardado)
{
    return QStringLiteral("El número %1 ya lo ha usado otro puesto; el documento se ha guardado con el número %2.")
        .arg(texto_numero_serie(propuesto), texto_numero_serie(guardado));
}

bool serie_completa(const QString &tabla, long serie)
{
    try {
        siguiente_contador(*G.BaseDatos(), tabla, qint32(serie));
        return false;
    } catch (const db::Error &e) {
        // False also covers a failed reading, so it does not prove that the series has room.
        return e.number() == db::ErrOverflow;
    } catch (const std::exception &) {
        return false;
    }
}

QString siguiente_numero(const QString &tabla, long flag, long serie, Rechazo *rechazo)
{
    if (flag != 0)
        return QStringLiteral("1");
    std::shared_ptr<db::Database> base;
    try {
        base = G.BaseDatos();
    } catch (const std::exception &) {
        return serie == SerieTablaCompleta ? QStringLiteral("1") : QStringLiteral("00001");
    }
    if (serie == SerieTablaCompleta) {
        try {
            return siguiente_tabla_completa(*base, tabla);
        } catch (const std::exception &) {
            return QStringLiteral("1");
        }
    }
    qint32 contador = 1;
    try {
        contador = siguiente_contador(*base, tabla, qint32(serie));
    } catch (const db::Error &e) {
        if (e.number() != db::ErrOverflow)
            return QStringLiteral("00001");
        // Rethrown as it came, still a SerieCompleta; this test precedes the refusal so that an
        // open transaction never ends in a mere empty text.
        if (base->inTransaction())
            throw;
        if (rechazo)
            *rechazo = rechaza(texto_serie_completa(serie), Icono::Exclamacion);
        return QString();
    } catch (const std::exception &) {
        return QStringLiteral("00001");
    }
    return QStringLiteral("%1").arg(contador, 5, 10, QLatin1Char('0'));
}

bool existe_empresa(const QVariant &numero)
{
    std::optional<double> n;
    if (numero.typeId() == QMetaType::QString)
        n = numero_de(numero.toString());
    else if (numero.canConvert<double>() && !numero.isNull())
        n = numero.toDouble();
    // Null, or text that is not a number, counts as no company, and the folder is not searched.
    if (!n)
        return false;
    // 3 looks for "03.MDB", and 120 for "120.MDB".
    const qint64 entero = std::llround(*n);
    const QString nombre = QStringLiteral("%1").arg(entero, 2, 10, QLatin1Char('0')) + QStringLiteral(".MDB");
    // Company files are found in any letter case.
    return !QDir::current().entryList({nombre}, QDir::Files).isEmpty();
}

QString primera_empresa_libre()
{
    for (int n = 1; n <= 99; ++n)
        if (!existe_empresa(n))
            return QString::number(n);
    return QStringLiteral("1");
}

} // namespace servicios
