// Bulk field modification: selection, new values, type checks and the one transaction.
#include "admin/modificar.h"

#include "articles/rejilla_stock.h"
#include "platform/db/amount_value.h"
#include "platform/db/cursor.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>

using namespace servicios;

namespace admin {

namespace {

// Works out a new value for one numeric field over the selected records and writes it inside one
// transaction. procesa_modificacion checks the request against the schema, builds a WHERE clause
// with bound values, then walks the selection with one cursor while another updates by rowid. Each
// row's outcome goes into a ListaModificada, which keeps four cells a row in parallel arrays and
// formats them when texto is called. Its empieza must run before any cell is added, because texto
// relies on the types and currency set there.
bool es_numerico_modificable(db::FieldType t)
{
    return t == db::FieldType::Integer || t == db::FieldType::Long || t == db::FieldType::Single
           || t == db::FieldType::Double;
}

// The result points into the vector passed in, so that vector must outlive it;
// procesa_modificacion keeps its own copy of the fields for the whole run. The SQL is then built
// with the schema's spelling of the name, not the caller's.
const db::FieldDef &campo_de(const std::vector<db::FieldDef> &campos, const QString &nombre, const QString &tabla)
{
    for (const db::FieldDef &f : campos)
        if (f.name.compare(nombre, Qt::CaseInsensitive) == 0)
            return f;
    throw db::Error(db::ErrNoSuchItem, QStringLiteral("El campo '%1' no existe en %2.").arg(nombre, tabla));
}

double numero_caja(const QString &texto)
{
    const std::optional<double> n = numero_de(texto);
    if (!n)
        throw db::Error(db::ErrTypeMismatch, QStringLiteral("'%1' no es un número válido").arg(texto));
    return *n;
}


// A bound of a range row as the value of its field's kind.
QVariant limite(const db::FieldDef &f, const QString &texto)
{
    switch (f.type) {
    case db::FieldType::Text:
    case db::FieldType::Memo:
        return texto;
    case db::FieldType::DateTime:
        if (!es_fecha(texto))
            throw db::Error(db::ErrTypeMismatch, QStringLiteral("Fecha incorrecta: '%1'").arg(texto));
        return QDateTime(a_fecha(texto), QTime(0, 0));
    default:
        // An empty bound is refused for a number, while the text kinds above take whatever was
        // typed, even nothing.
        if (texto.trimmed().isEmpty())
            throw db::Error(db::ErrTypeMismatch, QStringLiteral("Falta un límite de '%1'").arg(f.name));
        return double(a_simple(texto));
    }
}

// Only the typed pattern characters have a meaning: "%" and "_" are looked for as they are.
QString patron(const QString &texto, ModoBusqueda modo)
{
    const QString t = articulos::patron_like(texto);
    // The wildcards are added after the conversion, so they keep their meaning in LIKE. With t as
    // AB, Empieza gives AB%, Termina gives %AB and Contiene gives %AB%.
    switch (modo) {
    case ModoBusqueda::Empieza: return t + QLatin1Char('%');
    case ModoBusqueda::Termina: return QLatin1Char('%') + t;
    case ModoBusqueda::Contiene: break;
    }
    return QLatin1Char('%') + t + QLatin1Char('%');
}

} // namespace

const QStringList &tablas_modificables()
{
    static const QStringList t{QStringLiteral("Articulos"), QStringLiteral("Clientes"), QStringLiteral("Proveedores"),
                               QStringLiteral("Representantes")};
    return t;
}

QStringList campos_modificables(db::Database &d, const QString &tabla, long modelo)
{
    QStringList r;
    const auto campos = d.fields(tabla);
    // Field 0 is left out because procesa_modificacion walks the table in that field's order while
    // it updates; changing it could move a row ahead of the cursor and have it met twice.
    for (size_t i = 1; i < campos.size(); ++i) {
        if (!es_numerico_modificable(campos[i].type))
            continue;
        // This comparison minds the case of the letters: outside the free mode a field named Pvp1
        // would not be offered.
        if (modelo != ModoLibre && !campos[i].name.startsWith(QLatin1String("PVP")))
            continue;
        r.append(campos[i].name);
    }
    return r;
}

QStringList campos_tabla(db::Database &d, const QString &tabla)
{
    QStringList r;
    for (const db::FieldDef &f : d.fields(tabla))
        r.append(f.name);
    return r;
}

// Three types serve four columns, since the value before and the value after belong to the same
// field.
void ListaModificada::empieza(db::FieldType primero, db::FieldType segundo, db::FieldType campo, int moneda,
                               const QString &fijo)
{
    clear();
    m_tipos[0] = primero;
    m_tipos[1] = segundo;
    m_tipos[2] = campo;
    m_moneda = moneda;
    m_fijo = fijo;
}

// Room for four cells a row is taken at once, so the two arrays don't regrow during a long run.
// The text buffer is not reserved, as its size depends on the data.
void ListaModificada::reserva(size_t filas)
{
    m_clases.reserve(4 * filas);
    m_valores.reserve(4 * filas);
}

// Clearing a vector alone keeps its capacity, so each buffer is also asked to give its memory
// back. The types, the currency and the fixed text stay until the next empieza.
void ListaModificada::clear()
{
    m_clases.clear();
    m_clases.shrink_to_fit();
    m_valores.clear();
    m_valores.shrink_to_fit();
    m_textos.clear();
    m_textos.squeeze();
}

void ListaModificada::pon_bytes(Clase c, const char *p, qsizetype n)
{
    // The offset must be noted before anything is appended, as it is where this entry's length
    // will start. A first text abc is noted at 0 and takes 4 + 3 = 7 bytes, so the next one is
    // noted at 7.
    pon(c, m_textos.size());
    const qint32 largo = qint32(n);
    m_textos.append(reinterpret_cast<const char *>(&largo), sizeof largo);
    m_textos.append(p, n);
}

void ListaModificada::anade_real(double v)
{
    // The double's bits go unchanged into the integer array, so nothing is lost; texto casts them
    // back.
    pon(Real, std::bit_cast<qint64>(v));
}

void ListaModificada::anade_texto(QUtf8StringView v)
{
    pon_bytes(Texto, v.data(), v.size());
}

void ListaModificada::anade_moneda(double v)
{
    pon(Moneda, std::bit_cast<qint64>(v));
}

void ListaModificada::anade(const db::Cursor &fila, int columna)
{
    // SQLite lets each row hold its own storage class in a column, so the class is asked for every
    // cell and not taken from the field's declared type.
    switch (fila.storageClass(columna)) {
    case SQLITE_INTEGER: anade_entero(fila.integer(columna)); break;
    case SQLITE_FLOAT: anade_real(fila.real(columna)); break;
    case SQLITE_TEXT: anade_texto(fila.utf8(columna)); break;
    case SQLITE_BLOB: {
        const QByteArray b = fila.value(columna).toByteArray();
        pon_bytes(Bytes, b.constData(), b.size());
        break;
    }
    default: anade_nulo(); break;
    }
}

void ListaModificada::anade(const QVariant &dado)
{
    const QVariant guardado = db::plain(dado);
    if (guardado.isNull() || !guardado.isValid()) {
        anade_nulo();
        return;
    }
    switch (guardado.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        anade_entero(guardado.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        anade_real(guardado.toDouble());
        break;
    default: {
        const QByteArray t = guardado.toString().toUtf8();
        anade_texto(QUtf8StringView(t));
        break;
    }
    }
}

QString ListaModificada::texto(size_t fila, int columna) const
{
    // Cells are found by position alone: row 2, column 3 is cell 4 * 2 + 3 = 11. Neither index is
    // checked, so the caller keeps fila below size() and columna between 0 and 3.
    const size_t i = 4 * fila + size_t(columna);
    const qint64 v = m_valores[i];
    // Columns 2 and 3 both end up at m_tipos[2], the modified field's type.
    const db::FieldType tipo = m_tipos[std::min(columna, 2)];
    const auto bytes = [&] {
        qint32 largo = 0;
        // The length is copied out byte by byte because an entry can start at any offset, such as
        // 7, where reading a qint32 in place would be misaligned.
        std::memcpy(&largo, m_textos.constData() + v, sizeof largo);
        return QByteArrayView(m_textos.constData() + v + qsizetype(sizeof largo), largo);
    };
    switch (Clase(m_clases[i])) {
    case Nulo: return formatea(db::fromStorage(tipo, QVariant()));
    case Entero: return formatea(db::fromStorage(tipo, QVariant(qlonglong(v))));
    case Real: return formatea(db::fromStorage(tipo, QVariant(std::bit_cast<double>(v))));
    case Texto: return formatea(db::fromStorage(tipo, QVariant(QString::fromUtf8(bytes()))));
    case Bytes: return formatea(db::fromStorage(tipo, QVariant(bytes().toByteArray())));
    // This cell holds a computed value, not a stored one, so it skips fromStorage and is formatted
    // in the list's currency.
    case Moneda: return formatea(QVariant(std::bit_cast<double>(v)), m_moneda);
    case Fijo: break;
    }
    return m_fijo;
}

FilaModificada ListaModificada::operator[](size_t fila) const
{
    return {texto(fila, 0), texto(fila, 1), texto(fila, 2), texto(fila, 3)};
}

void procesa_modificacion(db::Database &d, const Modificacion &m, ListaModificada &filas,
                          const std::function<void(int, int)> &progreso)
{
    // Emptied before the checks, so a request refused below leaves no rows of an earlier run in
    // the list.
    filas.clear();
    if (!tablas_modificables().contains(m.tabla))
        throw db::Error(db::ErrNoSuchTable, QStringLiteral("No se puede modificar la tabla '%1'.").arg(m.tabla));
    const auto campos = d.fields(m.tabla);
    // Two fields are the least that will do: the list shows the first two, and the first also
    // orders the scan.
    if (campos.size() < 2)
        throw db::Error(db::ErrNoSuchTable, QStringLiteral("No se encuentra la tabla '%1'.").arg(m.tabla));
    // contains compares letter case exactly, so m.campo must be spelt as the schema has it,
    // although campo_de would accept any case.
    if (!campos_modificables(d, m.tabla, m.modelo).contains(m.campo))
        throw db::Error(db::ErrNoSuchItem, QStringLiteral("El campo '%1' no se puede modificar.").arg(m.campo));
    const db::FieldDef &campo = campo_de(campos, m.campo, m.tabla);
    const bool calculado = m.modelo == ModoCompuestos || m.modelo == ModoBeneficio;
    // The two calculated modes round their result even when the request has redondear off.
    const bool redondear = m.redondear || calculado;

    // The selection, every name checked against the table's own fields, every value bound.
    QStringList condiciones;
    // Values are appended in the same order as the question marks of condiciones. A new condition
    // with a parameter must add to both lists together, or later values would be bound to the
    // wrong field.
    QVariantList params;
    if (m.seleccion == Seleccion::Rangos) {
        // Each row narrows the selection further, as the conditions are joined with AND. With no
        // rows at all there is no condition, and the run covers the whole table.
        for (const Rango &r : m.rangos) {
            const db::FieldDef &f = campo_de(campos, r.campo, m.tabla);
            condiciones.append(db::quoted(f.name) + QStringLiteral(" BETWEEN ? AND ?"));
            params << limite(f, r.desde) << limite(f, r.hasta);
        }
    } else if (m.seleccion == Seleccion::Busqueda) {
        const db::FieldDef &f = campo_de(campos, m.campo_busqueda, m.tabla);
        condiciones.append(db::quoted(f.name) + QStringLiteral(" LIKE ? ESCAPE '\\'"));
        params << patron(m.texto_busqueda, m.busqueda);
    }
    if (m.modelo == ModoCompuestos)
        condiciones.append(QStringLiteral("\"Compuesto\" <> 0"));
    // Stays null unless a Funcion run needs it. The check uses the schema's name for the operand,
    // so the request may spell that one in any case.
    const db::FieldDef *operando = nullptr;
    if (!calculado && m.opcion == NuevoValor::Funcion) {
        operando = &campo_de(campos, m.campo_funcion, m.tabla);
        if (!campos_modificables(d, m.tabla, m.modelo).contains(operando->name))
            throw db::Error(db::ErrNoSuchItem, QStringLiteral("El campo '%1' no se puede usar.").arg(m.campo_funcion));
    }
    // The margin sits in a field named after the price it belongs to: for PVP1 it is "Beneficio
    // PVP1". A price without such a field stops the run here, before anything is written.
    const db::FieldDef *margen = nullptr;
    if (m.modelo == ModoBeneficio)
        margen = &campo_de(campos, QStringLiteral("Beneficio ") + campo.name, m.tabla);

    // Only the columns the run uses are read: the rowid, the two listed, the field and the operands.
    QStringList columnas{QStringLiteral("rowid"), db::quoted(campos[0].name), db::quoted(campos[1].name), db::quoted(campo.name)};
    // The loop reads columns by number: 0 the rowid, 1 and 2 the listed fields, 3 the modified
    // field, 4 segundo and 5 margen. margen can count on being 5 because the mode that sets it
    // also sets segundo. A column added in between would shift these numbers.
    const db::FieldDef *segundo = nullptr;
    if (m.modelo == ModoCompuestos)
        segundo = &campo_de(campos, QStringLiteral("Referencia"), m.tabla);
    else if (m.modelo == ModoBeneficio)
        segundo = &campo_de(campos, QStringLiteral("Ultimo Precio Compra"), m.tabla);
    else if (operando)
        segundo = operando;
    if (segundo)
        columnas << db::quoted(segundo->name);
    if (margen)
        columnas << db::quoted(margen->name);
    QString donde;
    if (!condiciones.isEmpty())
        donde = QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
    // The transaction takes the write lock before the selection is read: every new value comes
    // from the record as it stands now, and no other workstation can change it until the commit,
    // so nothing they saved before is overwritten and what they save after applies on top.
    const bool fijo = !calculado && m.opcion == NuevoValor::EstableceFijo;
    filas.empieza(campos[0].type, campos[1].type, campo.type, G.MonedaPrincipal, formatea(QVariant(m.valor)));
    db::Transaction tx(d);
    const qint64 total = d.scalar(QStringLiteral("SELECT count(*) FROM ") + db::quoted(m.tabla) + donde, params).toLongLong();
    // Leaving here skips the commit, which loses nothing as no row has been written. The text of
    // the box has not been read yet, so an invalid number raises no error when the selection is
    // empty.
    if (total == 0)
        return;
    filas.reserva(size_t(total));
    // The rows are read as they are written, in key order: the key is never the modified field and
    // no index holds a modifiable one, so each selected row is met once, with its value as it was.
    db::Cursor sel(d, QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                          + db::quoted(m.tabla) + donde + QStringLiteral(" ORDER BY ") + db::quoted(campos[0].name),
                   params);
    // Compiled once with two null placeholders; each row then resets it with its new value and its
    // rowid.
    db::Cursor actualiza(d, QStringLiteral("UPDATE ") + db::quoted(m.tabla) + QStringLiteral(" SET ") + db::quoted(campo.name)
                                + QStringLiteral(" = ? WHERE rowid = ?"),
                         {QVariant(), QVariant()});
    // SQLite's total() gives 0.0 over no rows, where sum() would give null, so a compound article
    // without components gets a price of 0.
    std::optional<db::Cursor> composicion;
    if (m.modelo == ModoCompuestos)
        composicion.emplace(d,
                            QStringLiteral("SELECT total(\"Cantidad\" * \"Precio\") FROM \"Articulos Compuestos\" "
                                           "WHERE \"Articulo\" = ?"),
                            QVariantList{QVariant()});
    // The box's number, read once the selection has rows (only the calculated modes do without it).
    const double n = calculado ? 0.0 : numero_caja(m.valor);
    qint64 hecho = 0;
    for (; sel.next(); ++hecho) {
        // Called before each row with the number already done: for three rows it reports 0, 1 and
        // 2 of 3, never 3 of 3.
        if (progreso)
            progreso(int(hecho), int(total));
        const QVariant actual = db::fromStorage(campo.type, sel.value(3));
        const double v = actual.toDouble();
        QVariant nuevo;
        if (m.modelo == ModoCompuestos) {
            composicion->reset({db::fromStorage(segundo->type, sel.value(4))});
            // The components' sum as the money rule holds it: its single below the limit, exact
            // from it on, so a large kit is not a cent off.
            const double suma = composicion->next() ? composicion->real(0) : 0.0;
            nuevo = segun_limite(suma, decimales_tipo(moneda_principal()), [](auto x) { return double(x); });
        } else if (m.modelo == ModoBeneficio) {
            const double coste = db::fromStorage(segundo->type, sel.value(4)).toDouble();
            // The margin is a percentage on top of the cost: a cost of 80 with a margin of 25
            // gives 80 + 80 * 25 / 100 = 100.
            nuevo = coste + coste * db::fromStorage(margen->type, sel.value(5)).toDouble() / 100.0;
        } else {
            // Percentages are taken of the present value: with v = 50 and n = 10, the increase
            // gives 55 and the decrease 45.
            switch (m.opcion) {
            case NuevoValor::AumentaPorcentaje: nuevo = v + v * n / 100.0; break;
            case NuevoValor::AumentaFijo: nuevo = v + n; break;
            case NuevoValor::DisminuyePorcentaje: nuevo = v - v * n / 100.0; break;
            case NuevoValor::DisminuyeFijo: nuevo = v - n; break;
            case NuevoValor::EstableceFijo: nuevo = n; break;
            case NuevoValor::Funcion: {
                // The result comes from the operand field, and the field's own present value plays
                // no part unless both are the same field. With w = 12, operator * and n = 1.5 the
                // new value is 18.
                const double w = db::fromStorage(operando->type, sel.value(4)).toDouble();
                if (m.operador == QLatin1String("+"))
                    nuevo = w + n;
                else if (m.operador == QLatin1String("-"))
                    nuevo = w - n;
                else if (m.operador == QLatin1String("*"))
                    nuevo = w * n;
                else if (m.operador == QLatin1String("/")) {
                    // Without this test the floating-point division would give infinity or NaN,
                    // and the user would get the overflow error below instead of this one.
                    if (n == 0)
                        throw db::Error(11, QStringLiteral("División por cero"));
                    nuevo = w / n;
                } else
                    throw db::Error(db::ErrInvalidOperation, QStringLiteral("Operador no válido: '%1'").arg(m.operador));
                break;
            }
            }
        }
        // Catches a result that grew past what a double can hold before it reaches the rounding or
        // the field conversion.
        if (!std::isfinite(nuevo.toDouble()))
            throw db::Error(db::ErrOverflow, QStringLiteral("El nuevo valor de '%1' no es un número").arg(campo.name));
        // A fixed value is written as given, even with redondear on.
        const bool redondeado = redondear && !fijo;
        if (redondeado)
            nuevo = redondea_tipo(nuevo.toDouble(), moneda_principal());
        // The value must fit the field before anything is written: integers in range, and so on.
        const QVariant guardado = db::toStorage(campo, nuevo);
        actualiza.reset({guardado, sel.integer(0)});
        actualiza.run();
        // Exactly four cells must follow for each row, as texto finds them by counting; a row with
        // three would shift every later one.
        filas.anade(sel, 1);
        filas.anade(sel, 2);
        filas.anade(sel, 3);
        // The last cell follows how the value was made: the typed text for a fixed value, the
        // currency format for a rounded one, and otherwise the value as stored, shown by the
        // field's type.
        if (fijo)
            filas.anade_fijo();
        else if (redondeado)
            filas.anade_moneda(nuevo.toDouble());
        else
            filas.anade(guardado);
    }
    tx.commit();
}

} // namespace admin
