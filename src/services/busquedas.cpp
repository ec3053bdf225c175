/*
 * Finds a record by the first field of its table's first index and reads, describes or updates it.
 * clave_tabla holds the core, which throws, and the outer functions run it on the open company's
 * database through protegido, which decides between reporting and throwing on. Keys are converted
 * to the field's type before they are compared, and values travel as bound parameters. Stock
 * changes are relative updates, with a transaction around the components of a compound article.
 */
#include "services/busquedas.h"

#include "services/errores.h"
#include "services/formatos.h"
#include "services/globales.h"

namespace servicios {

namespace {

using db::quoted;

const QString kMaquinas = QStringLiteral("Maquinas");
const QString kArticulos = QStringLiteral("Articulos");

// Returns a reference into campos, so that list must outlive the result. Case is ignored, and
// callers build their SQL with the definition's own spelling of the name.
const db::FieldDef &campo_de(const std::vector<db::FieldDef> &campos, const QString &nombre, const QString &tabla)
{
    for (const db::FieldDef &f : campos)
        if (f.name.compare(nombre, Qt::CaseInsensitive) == 0)
            return f;
    throw db::Error(db::ErrNoSuchItem,
                    QStringLiteral("No se encontró el campo '%1' en la tabla '%2'").arg(nombre, tabla));
}

// A key value as the field compares it: texts as text (never cut), anything else as stored.
QVariant como_clave(const db::FieldDef &campo, const QVariant &clave)
{
    // A null key becomes the empty text, because in SQL a comparison with NULL matches no row.
    if (campo.type == db::FieldType::Text || campo.type == db::FieldType::Memo)
        return clave.isNull() ? QVariant(QString()) : QVariant(formatea(clave));
    return db::toStorage(campo, clave);
}

// Turns an index into an ORDER BY list: the fields "Cliente" and "-Fecha" give "Cliente", "Fecha"
// DESC, each name quoted.
QString orden_indice(const db::IndexDef &indice)
{
    QStringList partes;
    for (QString f : indice.fields) {
        const bool desc = f.startsWith(QLatin1Char('-'));
        if (desc)
            f = f.mid(1);
        partes << quoted(f) + (desc ? QStringLiteral(" DESC") : QString());
    }
    return partes.join(QStringLiteral(", "));
}

// The result refers into indices, so the caller must keep that list alive while using it. An empty
// list has no front(), hence the throw.
const db::IndexDef &primer_indice(const std::vector<db::IndexDef> &indices, const QString &tabla)
{
    if (indices.empty())
        throw db::Error(db::ErrNoSuchItem, QStringLiteral("La tabla '%1' no tiene ningún índice").arg(tabla));
    return indices.front();
}

bool en_transaccion()
{
    // Runs while another error is being handled, so it must not throw itself. If the state cannot
    // be read, the failure counts as outside a transaction and is reported.
    try {
        return db::sharedOpen() && G.BaseDatos()->inTransaction();
    } catch (...) {
        return false;
    }
}

// Runs a routine under the failure rule of this file: reported outside a transaction, thrown inside.
template <typename F, typename R>
R protegido(F &&f, R vacio)
{
    // The catch is entered after f has unwound, so a Transaction object local to f is already
    // destroyed when the state is tested. The type of vacio is also the return type, to which f's
    // result is converted.
    try {
        return f();
    } catch (const std::exception &e) {
        if (en_transaccion())
            throw;
        error_general(e);
        return vacio;
    }
}

// For routines without a result: the dummy 0 gives the other overload a type to return.
template <typename F>
void protegido(F &&f)
{
    protegido(
        [&] {
            f();
            return 0;
        },
        0);
}

// The match is exact: another word, even "Mas" with a capital, gives 0, which the callers take as
// no movement.
double signo(const QString &sentido)
{
    if (sentido == QLatin1String("mas"))
        return 1.0;
    if (sentido == QLatin1String("menos"))
        return -1.0;
    return 0.0;
}

// An empty Stock counts as 0, so a movement of -4 leaves -4. The database adds to the stored
// value, not to one read earlier.
void mueve_stock(db::Database &base, const QVariant &referencia, double movimiento)
{
    base.execute(QStringLiteral("UPDATE \"Articulos\" SET \"Stock\" = COALESCE(\"Stock\", 0) + ? WHERE \"Referencia\" = ?"),
                 {movimiento, clave_tabla::valor(base, kArticulos, referencia)});
}

} // namespace

namespace clave_tabla {

QStringList campos(db::Database &base, const QString &tabla)
{
    // Held in a local because the loop walks a list inside it; a temporary might not live through
    // the loop.
    const std::vector<db::IndexDef> indices = base.indexes(tabla);
    QStringList out;
    for (QString f : primer_indice(indices, tabla).fields)
        out << (f.startsWith(QLatin1Char('-')) ? f.mid(1) : f);
    return out;
}

QVariant valor(db::Database &base, const QString &tabla, const QVariant &clave)
{
    // Only the first key field takes part, even when the index has several.
    const QStringList clave_campos = campos(base, tabla);
    return como_clave(campo_de(base.fields(tabla), clave_campos.first(), tabla), clave);
}

// The values come back in the order of campos_leidos. With no fields asked for, the statement
// selects the constant 1 and a found record gives an empty list, which still differs from nullopt;
// existe_registro relies on this. When several records share the first key field, only one is
// read.
std::optional<QVariantList> lee(db::Database &base, const QString &tabla, const QVariant &clave,
                                const QStringList &campos_leidos)
{
    const QStringList clave_campos = campos(base, tabla);
    const std::vector<db::FieldDef> &definicion = base.fields(tabla);
    QStringList columnas;
    for (const QString &c : campos_leidos)
        columnas << quoted(campo_de(definicion, c, tabla).name);
    const QVariant k = como_clave(campo_de(definicion, clave_campos.first(), tabla), clave);
    db::Query q(base.shared_from_this(),
                QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? LIMIT 1")
                    .arg(columnas.isEmpty() ? QStringLiteral("1") : columnas.join(QStringLiteral(", ")),
                         quoted(tabla), quoted(clave_campos.first())),
                {k});
    if (!q.next())
        return std::nullopt;
    QVariantList fila;
    for (int i = 0; i < campos_leidos.size(); ++i)
        fila << q.value(i);
    return fila;
}

// A type code without a record gives an empty name, so brand "A" and model "B" then read " A B",
// with the blank in front. The call back into busca_campo is for a table other than "Maquinas", so
// it does not come here again.
QString descripcion_maquina(db::Database &base, const QVariant &tipo, const QString &marca, const QString &modelo)
{
    return busca_campo(base, QStringLiteral("Tipos de Maquinas"), formatea(tipo), QStringLiteral("Nombre"))
           + QLatin1Char(' ') + marca + QLatin1Char(' ') + modelo;
}

QString busca_campo(db::Database &base, const QString &tabla, const QVariant &clave, const QString &campo,
                    bool con_codigo, bool marca_no_existe, bool solo_marca)
{
    const bool maquinas = tabla == kMaquinas;
    const QString separador = maquinas ? QStringLiteral(". ") : QStringLiteral(" - ");
    const QString texto_clave = formatea(clave);
    const bool descripcion = maquinas && campo == QLatin1String("Marca") && !solo_marca;

    // The order matters below: 0 is the brand, 1 the type code and 2 the model.
    QStringList leidos{campo};
    if (descripcion)
        leidos << QStringLiteral("Tipo Maquina") << QStringLiteral("Modelo");
    const std::optional<QVariantList> fila = lee(base, tabla, clave, leidos);

    if (!fila) {
        // For key 12 outside "Maquinas", a missing record gives "12" with con_codigo alone and "12
        // -  ¡¡ NO EXISTE !! " with the mark too. The mark brings its own blanks, hence two after
        // the dash.
        if (con_codigo)
            return marca_no_existe ? texto_clave + separador + MarcaNoExiste : texto_clave;
        return marca_no_existe ? MarcaNoExiste : QString();
    }
    const QString valor = descripcion
                              ? descripcion_maquina(base, fila->at(1), formatea(fila->at(0)), formatea(fila->at(2)))
                              : formatea(fila->at(0));
    return con_codigo ? texto_clave + separador + valor : valor;
}

} // namespace clave_tabla

bool existe_registro(const QString &tabla, const QVariant &clave)
{
    return protegido([&] { return clave_tabla::lee(*G.BaseDatos(), tabla, clave, {}).has_value(); }, false);
}

// The reference is tried first, so a code that is both one article's reference and another's
// supplier reference stands for the first.
QString codigo_articulo(const QString &codigo)
{
    return protegido(
        [&] {
            db::Database &base = *G.BaseDatos();
            if (clave_tabla::lee(base, kArticulos, codigo, {}))
                return codigo;
            // The supplier's reference, by the fields of the index that finds it.
            for (const db::IndexDef &i : base.indexes(kArticulos)) {
                // The index is found by name and the field to search is taken from its definition.
                // If no index fits, the loop ends in the throw below.
                if (i.name.compare(QLatin1String("ART_ZRPRO"), Qt::CaseInsensitive) != 0 || i.fields.isEmpty())
                    continue;
                QString primero = i.fields.first();
                if (primero.startsWith(QLatin1Char('-')))
                    primero = primero.mid(1);
                // Several articles may share a supplier reference; ordering by the whole index
                // picks the first of them in index order.
                const QVariant r = base.scalar(QStringLiteral("SELECT \"Referencia\" FROM \"Articulos\" WHERE %1 = ? "
                                                              "ORDER BY %2 LIMIT 1")
                                                   .arg(quoted(primero), orden_indice(i)),
                                               {codigo});
                return r.isNull() ? codigo : formatea(r);
            }
            throw db::Error(db::ErrNoSuchItem, QStringLiteral("'ART_ZRPRO' no es un índice de esta tabla"));
        },
        QString());
}

QString busca_campo(const QString &tabla, const QVariant &clave, const QString &campo, bool con_codigo,
                    bool marca_no_existe, bool solo_marca)
{
    return protegido(
        [&] {
            return clave_tabla::busca_campo(*G.BaseDatos(), tabla, clave, campo, con_codigo, marca_no_existe,
                                            solo_marca);
        },
        QString());
}

QStringList busca_campos(const QString &tabla, const QVariant &clave, const QStringList &campos)
{
    // A read that fails outside a transaction looks like a missing record from here on: the loop
    // gives one empty text per field, so the result always has as many entries as campos.
    const std::optional<QVariantList> fila = protegido(
        [&] { return clave_tabla::lee(*G.BaseDatos(), tabla, clave, campos); }, std::optional<QVariantList>());
    QStringList r;
    for (qsizetype i = 0; i < campos.size(); ++i)
        r << (fila ? formatea(fila->at(i)) : QString());
    return r;
}

void actualiza_campo(const QString &tabla, const QVariant &clave, const QString &campo, const QVariant &valor,
                     bool todos)
{
    protegido([&] {
        db::Database &base = *G.BaseDatos();
        const std::vector<db::FieldDef> &definicion = base.fields(tabla);
        const db::FieldDef &destino = campo_de(definicion, campo, tabla);
        const QVariant nuevo = db::toStorage(destino, valor);
        // The key is compared here with the table's first field in definition order, which need
        // not be the first index field used below.
        if (todos) {
            const db::FieldDef &primero = definicion.front();
            base.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                             .arg(quoted(tabla), quoted(destino.name), quoted(primero.name)),
                         {nuevo, como_clave(primero, clave)});
            return;
        }
        const QString k = clave_tabla::campos(base, tabla).first();
        // The inner SELECT narrows the write to one record, since the first key field alone may
        // repeat. The bound values follow the question marks: new value, then key.
        base.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = (SELECT rowid FROM %1 WHERE %3 = ? LIMIT 1)")
                         .arg(quoted(tabla), quoted(destino.name), quoted(k)),
                     {nuevo, clave_tabla::valor(base, tabla, clave)});
    });
}

void actualiza_stock(const QVariant &articulo, double cantidad, const QString &sentido)
{
    // Tested before the database is touched, so an unknown direction neither moves nor reports
    // anything.
    const double s = signo(sentido);
    if (s == 0.0)
        return;
    protegido([&] { mueve_stock(*G.BaseDatos(), articulo, s * cantidad); });
}

void actualiza_stock_compuesto(const QVariant &articulo, double cantidad, const QString &sentido)
{
    protegido([&] {
        db::Database &base = *G.BaseDatos();
        // Referencia is read back so that the components are searched by the stored value, not by
        // the key as the caller wrote it.
        const std::optional<QVariantList> fila =
            clave_tabla::lee(base, kArticulos, articulo, {QStringLiteral("Referencia"), QStringLiteral("Compuesto")});
        if (!fila || !fila->at(1).toBool())
            return;
        const double s = signo(sentido);
        if (s == 0.0)
            return;
        // The list is read to the end and its query destroyed with the block, before the
        // transaction starts and the updates run.
        std::vector<std::pair<QString, double>> componentes;
        {
            db::Query q(base.shared_from_this(),
                        QStringLiteral("SELECT \"Referencia\", \"Cantidad\" FROM \"Articulos Compuestos\" "
                                       "WHERE \"Articulo\" = ? ORDER BY \"Linea\""),
                        {fila->at(0)});
            // A line without a reference is skipped; an empty Cantidad counts as 0.
            while (q.next())
                if (!q.value(0).isNull())
                    componentes.emplace_back(q.value(0).toString(), q.value(1).toDouble());
        }
        // All the components move, or none does.
        db::Transaction t(base);
        // With "menos", 2 units of a compound that takes 3 of a component move that component by
        // -1 * 3 * 2 = -6.
        for (const auto &[referencia, unidades] : componentes)
            mueve_stock(base, referencia, s * unidades * cantidad);
        t.commit();
    });
}

QStringList campos_tabla(db::Database &base, const QString &tabla)
{
    return protegido(
        [&] {
            QStringList nombres;
            for (const db::FieldDef &f : base.fields(tabla))
                nombres << f.name;
            return nombres;
        },
        QStringList());
}

QStringList campos_tabla(const QString &tabla)
{
    // The inner overload is protected too: outside a transaction it reports its own failure and
    // returns an empty list, so nothing is reported twice.
    return protegido([&] { return campos_tabla(*G.BaseDatos(), tabla); }, QStringList());
}

void entradas_combo(const QString &tabla, const QString &campo_codigo, const QString &campo_nombre,
                    const std::function<void(const QString &texto, const QVariant &codigo)> &entrada)
{
    protegido([&] {
        db::Database &base = *G.BaseDatos();
        const bool maquinas = tabla == kMaquinas;
        const std::vector<db::FieldDef> &definicion = base.fields(tabla);
        QStringList columnas{quoted(campo_de(definicion, campo_codigo, tabla).name),
                             quoted(campo_de(definicion, campo_nombre, tabla).name)};
        if (maquinas)
            columnas << quoted(QStringLiteral("Tipo Maquina")) << quoted(QStringLiteral("Modelo"));
        const std::vector<db::IndexDef> indices = base.indexes(tabla);
        db::Query q(base.shared_from_this(), QStringLiteral("SELECT %1 FROM %2 ORDER BY %3, rowid")
                                                 .arg(columnas.join(QStringLiteral(", ")), quoted(tabla),
                                                      orden_indice(primer_indice(indices, tabla))));
        // entrada runs while the query is open and under the same failure rule. If something
        // throws halfway, the entries already given stay with the caller.
        while (q.next()) {
            // Columns 2 and 3 are selected only for "Maquinas", where the type's name costs one
            // more lookup per row.
            if (maquinas)
                entrada(formatea(q.value(0)) + QStringLiteral(". ")
                            + clave_tabla::descripcion_maquina(base, q.value(2), formatea(q.value(1)),
                                                               formatea(q.value(3))),
                        q.value(0));
            else
                entrada(formatea(q.value(0)) + QStringLiteral(" - ") + formatea(q.value(1)), q.value(0));
        }
    });
}

} // namespace servicios
