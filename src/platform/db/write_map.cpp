// Rows written from a map of field to value, with the recordset's field rules and the check that
// the record is still as it was read.
#include "platform/db/records.h"

#include "platform/db/cursor.h"
#include "platform/db/db_internal.h"

namespace db {

// IS is used and not =, since in SQL a comparison with null by = is never true: a field read as
// null would make its record look changed. For a Memo field and param 4 the result is the quoted
// name followed by "IS ?4 COLLATE BINARY".
QString unchangedTest(const FieldDef &field, int param)
{
    const QString col = quoted(field.name);
    const QString p = QStringLiteral("?%1").arg(param);
    switch (field.type) {
    case FieldType::Text:
    case FieldType::Memo:
        // BINARY overrides a collation declared on the column, so an edit that alters just the
        // case, "Ana" to "ANA", still counts as a change.
        return col + QLatin1String(" IS ") + p + QLatin1String(" COLLATE BINARY");
    case FieldType::Boolean:
        // Both sides come down to 0 or 1 first, so a true stored as -1 matches a true bound as 1.
        // Null <> 0 stays null, so null still matches null alone.
        return QLatin1Char('(') + col + QLatin1String(" <> 0) IS (") + p + QLatin1String(" <> 0)");
    default:
        return col + QLatin1String(" IS ") + p;
    }
}

// Throws for an unknown name instead of returning a marker, so callers index fields with the
// result unchecked. Names match without regard to case.
int fieldPosition(const std::vector<FieldDef> &fields, const QString &name)
{
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    throw Error(ErrNoSuchItem, msgNoSuchItem(name));
}

// For an update whose key still finds a record while the values as read no longer match;
// msgRecordDeleted is for a key that finds none.
QString msgRecordChanged()
{
    return QStringLiteral("Otra estación de trabajo ha modificado este registro desde que se leyó. "
                          "Los cambios no se han guardado.");
}

QString msgRecordDeleted()
{
    return QStringLiteral("Otra estación de trabajo ha eliminado este registro desde que se leyó. "
                          "Los cambios no se han guardado.");
}

QString msgRecordNotDeleted()
{
    return QStringLiteral("Otra estación de trabajo ha modificado este registro desde que se leyó. "
                          "No se ha eliminado.");
}

namespace {

// The writing functions call this first, before they build their SQL. The closed test precedes the
// read-only one, so a closed database is reported as closed.
void checkWritable(const Database &db)
{
    if (!db.isOpen())
        throw Error(ErrInvalidOperation, msgClosed());
    if (db.readOnly())
        throw Error(ErrReadOnly, QStringLiteral("No se puede actualizar. La base de datos o el objeto es de sólo lectura."));
}

// "SET" or "VALUES" parts: each value through the field's rules, counters refused.
void assignments(const std::vector<FieldDef> &fields, const FieldValues &values, QStringList &names,
                 QVariantList &params)
{
    // names and params grow in step, so names[i] belongs to params[i]. Callers pass both empty and
    // number the SET marks from ?1 on that basis.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const FieldDef &f = fields[size_t(fieldPosition(fields, it.key()))];
        if (f.type == FieldType::Counter)
            throw Error(ErrInvalidOperation, QStringLiteral("El campo '%1' no se puede actualizar.").arg(f.name));
        names << quoted(f.name);
        params << toStorage(f, it.value());
    }
}

// "f = ?n AND ..." for key fields (compared as a seek compares them).
QString equalities(const std::vector<FieldDef> &fields, const FieldValues &key, QVariantList &params)
{
    // An empty key would give an empty condition that singles out no record, so it is refused here
    // on behalf of the callers.
    if (key.isEmpty())
        throw Error(ErrInvalidOperation, QStringLiteral("No se ha indicado qué registro se escribe."));
    QStringList parts;
    for (auto it = key.cbegin(); it != key.cend(); ++it) {
        const FieldDef &f = fields[size_t(fieldPosition(fields, it.key()))];
        const QVariant v = toKey(f, it.value());
        // Nothing equals null in SQL, so a null key value becomes IS NULL and binds no parameter.
        // Marks are therefore numbered from the size of params and not from the position in the
        // key: after two SET values, a key of A null and B 5 gives "A IS NULL AND B = ?3".
        if (v.isNull()) {
            parts << quoted(f.name) + QLatin1String(" IS NULL");
            continue;
        }
        params << v;
        parts << quoted(f.name) + QStringLiteral(" = ?%1").arg(params.size());
    }
    return parts.join(QLatin1String(" AND "));
}

// "AND f IS ?n ..." for the fields as read.
QString unchanged(const std::vector<FieldDef> &fields, const FieldValues &asRead, QVariantList &params)
{
    // The text starts with " AND ", so it has to follow another condition, here the one from
    // equalities. An empty asRead adds nothing, and the write then rests on the key alone.
    QString s;
    for (auto it = asRead.cbegin(); it != asRead.cend(); ++it) {
        const FieldDef &f = fields[size_t(fieldPosition(fields, it.key()))];
        // Nulls are bound like other values, since IS can compare them; equalities has to leave
        // them out.
        params << toKey(f, it.value());
        s += QLatin1String(" AND ") + unchangedTest(f, int(params.size()));
    }
    return s;
}

// A table as the map writes and reads see it, worked out once per definition of the table: its
// fields, their quoted names and the start of the statement that reads a record whole.
struct TableMap {
    std::vector<FieldDef> fields;
    QStringList names;    // quoted, in definition order
    QString table;        // quoted
    QString selectAll;    // "SELECT <every field> FROM <table> WHERE "
};

// The "map\n" prefix keeps this memo key apart from the ones insertShape builds with "insert\n".
std::shared_ptr<const TableMap> tableMap(Database &db, const QString &table)
{
    return schemaMemo<TableMap>(db, QLatin1String("map\n") + table, [&] {
        TableMap m;
        m.fields = DatabaseAccess::cachedFields(db, table);
        for (const FieldDef &f : m.fields)
            m.names << quoted(f.name);
        m.table = quoted(table);
        // Columns follow the order of fields, so column i of a row is fields[i]; readRecord
        // depends on it. The text ends at WHERE, so a condition must be appended.
        m.selectAll = QLatin1String("SELECT ") + m.names.join(QLatin1String(", ")) + QLatin1String(" FROM ") + m.table
                      + QLatin1String(" WHERE ");
        return m;
    });
}

// An insert of one set of fields: its text and the fields' positions, in the map's order.
struct InsertShape {
    // Held so that the fields which positions index live as long as the shape.
    std::shared_ptr<const TableMap> map;
    std::vector<int> positions;
    QString sql;
};

// The memo key lists the table and the field names but not the values, so one statement serves
// other inserts of the same fields. Names go in as the caller spells them: "Id" and "ID" make two
// keys.
std::shared_ptr<const InsertShape> insertShape(Database &db, const QString &table, const FieldValues &values)
{
    // The 7 is the length of "insert\n", and each name adds one for its line break. Table Clientes
    // with Id and Nombre gives 8 + 7 + 3 + 7 = 25, the exact length of the key.
    qsizetype size = table.size() + 7;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        size += it.key().size() + 1;
    QString key;
    key.reserve(size);
    key += QLatin1String("insert\n");
    key += table;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        key += QLatin1Char('\n');
        key += it.key();
    }
    return schemaMemo<InsertShape>(db, key, [&] {
        InsertShape s;
        s.map = tableMap(db, table);
        QStringList names, marks;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            const int i = fieldPosition(s.map->fields, it.key());
            if (s.map->fields[size_t(i)].type == FieldType::Counter)
                throw Error(ErrInvalidOperation, QStringLiteral("El campo '%1' no se puede actualizar.").arg(s.map->fields[size_t(i)].name));
            s.positions.push_back(i);
            names << s.map->names.at(i);
            marks << QStringLiteral("?%1").arg(names.size());
        }
        // SQLite does not accept an empty column list; DEFAULT VALUES makes a row from the
        // columns' defaults.
        s.sql = names.isEmpty() ? QLatin1String("INSERT INTO ") + s.map->table + QLatin1String(" DEFAULT VALUES")
                                : QLatin1String("INSERT INTO ") + s.map->table + QLatin1String(" (") + names.join(QLatin1String(", "))
                                      + QLatin1String(") VALUES (") + marks.join(QLatin1String(", ")) + QLatin1Char(')');
        return s;
    });
}

// Looks by key without the values as read. After a write that touched no row, it tells a record
// that was changed (count above 0) from one that is gone (0).
qint64 countWhere(Database &db, const QString &table, const FieldValues &key)
{
    const auto &fields = DatabaseAccess::cachedFields(db, table);
    QVariantList params;
    const QString where = equalities(fields, key, params);
    return db.scalar(QLatin1String("SELECT count(*) FROM ") + quoted(table) + QLatin1String(" WHERE ") + where, params)
        .toLongLong();
}

} // namespace

qint64 insertRecord(Database &db, const QString &table, const FieldValues &values)
{
    checkWritable(db);
    const std::shared_ptr<const InsertShape> shape = insertShape(db, table, values);
    QVariantList params;
    params.reserve(values.size());
    size_t k = 0;
    // positions was filled by the same walk over the same field names, so entry k belongs to the
    // k-th value.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        params << toStorage(shape->map->fields[size_t(shape->positions[k++])], it.value());
    db.execute(shape->sql, params);
    return db.lastInsertId();
}

// Writes to however many rows match, with no check against values read earlier. An empty where is
// accepted and updates the whole table, whereas equalities by itself would throw.
qint64 updateRecords(Database &db, const QString &table, const FieldValues &where, const FieldValues &values)
{
    checkWritable(db);
    const auto &fields = DatabaseAccess::cachedFields(db, table);
    QStringList names;
    QVariantList params;
    assignments(fields, values, names, params);
    if (names.isEmpty())
        return 0;
    QStringList sets;
    // SET takes ?1 to ?n because assignments filled params first; the condition goes on from ?n+1.
    // Two values and one where field give ?1, ?2 and ?3.
    for (int i = 0; i < names.size(); ++i)
        sets << names.at(i) + QStringLiteral(" = ?%1").arg(i + 1);
    QString sql = QLatin1String("UPDATE ") + quoted(table) + QLatin1String(" SET ") + sets.join(QLatin1String(", "));
    if (!where.isEmpty())
        sql += QLatin1String(" WHERE ") + equalities(fields, where, params);
    return db.execute(sql, params);
}

// A key that finds nothing gives an empty map and no error; a key that matches several records
// throws.
FieldValues readRecord(Database &db, const QString &table, const FieldValues &key)
{
    const std::shared_ptr<const TableMap> map = tableMap(db, table);
    const std::vector<FieldDef> &fields = map->fields;
    QVariantList params;
    const QString where = equalities(fields, key, params);
    // Two rows are enough to tell a unique key from an ambiguous one without reading further
    // matches.
    CachedStmt st(db, map->selectAll + where + QLatin1String(" LIMIT 2"));
    bindParams(db, st, params);
    FieldValues r;
    if (!st.step())
        return r;
    // The first row is copied out before the second step, which moves the statement off it.
    for (size_t i = 0; i < fields.size(); ++i)
        r.insert(fields[i].name, fromStorage(fields[i].type, columnValue(st, int(i))));
    if (st.step())
        throw Error(ErrInvalidOperation, QStringLiteral("La clave no identifica un solo registro de '%1'.").arg(table));
    return r;
}

void updateRecord(Database &db, const QString &table, const FieldValues &key, const FieldValues &asRead,
                  const FieldValues &values)
{
    checkWritable(db);
    const auto fields = DatabaseAccess::cachedFields(db, table);
    QStringList names;
    QVariantList params;
    assignments(fields, values, names, params);
    // Opened before the write, so that the count which explains a failure runs in the same
    // transaction.
    Transaction t(db);
    if (names.isEmpty()) {
        // Nothing to write: the record must still be there as read all the same.
        QVariantList p;
        const QString where = equalities(fields, key, p) + unchanged(fields, asRead, p);
        if (db.scalar(QLatin1String("SELECT count(*) FROM ") + quoted(table) + QLatin1String(" WHERE ") + where, p)
                .toLongLong()
            == 0)
            throw Error(ErrRecordChanged, countWhere(db, table, key) ? msgRecordChanged() : msgRecordDeleted());
        t.commit();
        return;
    }
    QStringList sets;
    for (int i = 0; i < names.size(); ++i)
        sets << names.at(i) + QStringLiteral(" = ?%1").arg(i + 1);
    // C++ does not fix which operand of + runs first. Either order works, since each function
    // numbers its marks from params as it finds it and so keeps mark and value paired. What
    // matters is that assignments ran earlier, because SET takes ?1 to ?n.
    const QString where = equalities(fields, key, params) + unchanged(fields, asRead, params);
    const qint64 n = db.execute(QLatin1String("UPDATE ") + quoted(table) + QLatin1String(" SET ")
                                    + sets.join(QLatin1String(", ")) + QLatin1String(" WHERE ") + where,
                                params);
    // A key that is not unique shows only once the rows are written; the throw leaves before
    // commit.
    if (n > 1)
        throw Error(ErrInvalidOperation, QStringLiteral("La clave no identifica un solo registro de '%1'.").arg(table));
    if (n == 0)
        throw Error(ErrRecordChanged, countWhere(db, table, key) ? msgRecordChanged() : msgRecordDeleted());
    t.commit();
}

// Unlike in updateRecord, a record that is already gone is no error: no row is deleted, countWhere
// gives 0 and the call ends normally. It throws when the key still finds a record whose values
// differ from asRead.
void deleteRecord(Database &db, const QString &table, const FieldValues &key, const FieldValues &asRead)
{
    checkWritable(db);
    const auto fields = DatabaseAccess::cachedFields(db, table);
    QVariantList params;
    const QString where = equalities(fields, key, params) + unchanged(fields, asRead, params);
    Transaction t(db);
    const qint64 n = db.execute(QLatin1String("DELETE FROM ") + quoted(table) + QLatin1String(" WHERE ") + where, params);
    if (n > 1)
        throw Error(ErrInvalidOperation, QStringLiteral("La clave no identifica un solo registro de '%1'.").arg(table));
    if (n == 0 && countWhere(db, table, key) > 0)
        throw Error(ErrRecordChanged, msgRecordNotDeleted());
    t.commit();
}

} // namespace db
