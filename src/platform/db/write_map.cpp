// Rows written from a map of field to value, with the recordset's field rules and the check that
// the record is still as it was read.
#include "platform/db/records.h"

#include "platform/db/db_internal.h"

namespace db {

QString unchangedTest(const FieldDef &field, int param)
{
    const QString col = quoted(field.name);
    const QString p = QStringLiteral("?%1").arg(param);
    switch (field.type) {
    case FieldType::Text:
    case FieldType::Memo:
        return col + QLatin1String(" IS ") + p + QLatin1String(" COLLATE BINARY");
    case FieldType::Boolean:
        return QLatin1Char('(') + col + QLatin1String(" <> 0) IS (") + p + QLatin1String(" <> 0)");
    default:
        return col + QLatin1String(" IS ") + p;
    }
}

int fieldPosition(const std::vector<FieldDef> &fields, const QString &name)
{
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    throw Error(ErrNoSuchItem, msgNoSuchItem(name));
}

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
    if (key.isEmpty())
        throw Error(ErrInvalidOperation, QStringLiteral("No se ha indicado qué registro se escribe."));
    QStringList parts;
    for (auto it = key.cbegin(); it != key.cend(); ++it) {
        const FieldDef &f = fields[size_t(fieldPosition(fields, it.key()))];
        const QVariant v = toKey(f, it.value());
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
    QString s;
    for (auto it = asRead.cbegin(); it != asRead.cend(); ++it) {
        const FieldDef &f = fields[size_t(fieldPosition(fields, it.key()))];
        params << toKey(f, it.value());
        s += QLatin1String(" AND ") + unchangedTest(f, int(params.size()));
    }
    return s;
}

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
    const auto &fields = DatabaseAccess::cachedFields(db, table);
    QStringList names;
    QVariantList params;
    assignments(fields, values, names, params);
    if (names.isEmpty()) {
        db.execute(QLatin1String("INSERT INTO ") + quoted(table) + QLatin1String(" DEFAULT VALUES"));
        return db.lastInsertId();
    }
    QStringList marks;
    for (int i = 1; i <= names.size(); ++i)
        marks << QStringLiteral("?%1").arg(i);
    db.execute(QLatin1String("INSERT INTO ") + quoted(table) + QLatin1String(" (") + names.join(QLatin1String(", "))
                   + QLatin1String(") VALUES (") + marks.join(QLatin1String(", ")) + QLatin1Char(')'),
               params);
    return db.lastInsertId();
}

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
    for (int i = 0; i < names.size(); ++i)
        sets << names.at(i) + QStringLiteral(" = ?%1").arg(i + 1);
    QString sql = QLatin1String("UPDATE ") + quoted(table) + QLatin1String(" SET ") + sets.join(QLatin1String(", "));
    if (!where.isEmpty())
        sql += QLatin1String(" WHERE ") + equalities(fields, where, params);
    return db.execute(sql, params);
}

FieldValues readRecord(Database &db, const QString &table, const FieldValues &key)
{
    const auto fields = DatabaseAccess::cachedFields(db, table);
    QVariantList params;
    const QString where = equalities(fields, key, params);
    QStringList cols;
    for (const FieldDef &f : fields)
        cols << quoted(f.name);
    CachedStmt st(db, QLatin1String("SELECT ") + cols.join(QLatin1String(", ")) + QLatin1String(" FROM ")
                          + quoted(table) + QLatin1String(" WHERE ") + where + QLatin1String(" LIMIT 2"));
    bindParams(db, st, params);
    FieldValues r;
    if (!st.step())
        return r;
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
    const QString where = equalities(fields, key, params) + unchanged(fields, asRead, params);
    const qint64 n = db.execute(QLatin1String("UPDATE ") + quoted(table) + QLatin1String(" SET ")
                                    + sets.join(QLatin1String(", ")) + QLatin1String(" WHERE ") + where,
                                params);
    if (n > 1)
        throw Error(ErrInvalidOperation, QStringLiteral("La clave no identifica un solo registro de '%1'.").arg(table));
    if (n == 0)
        throw Error(ErrRecordChanged, countWhere(db, table, key) ? msgRecordChanged() : msgRecordDeleted());
    t.commit();
}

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
