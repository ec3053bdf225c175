// Table definitions: tables, fields and indexes kept in their defined order.
//
// SQLite names indexes per database and keeps no order among them, while a table's indexes have
// names of their own per table and the first one is the table's key. Each index is therefore named
// "<table>~<n>~<name>", n being its position among the table's indexes.
#include "platform/db/db_internal.h"

#include <algorithm>

namespace db {

namespace {

// Reads table definitions from SQLite's catalogue into field and index lists, caches them per
// connection by lower-cased table name, and runs the statements that create or change tables.
// fields() and indexes() go through the cache, and checkSchema empties it first if the schema
// version has moved. indexSql writes an index's position and primary mark into its SQL, and
// loadIndexes reads both back, so the two have to change together.
QString tableKey(const QString &table) { return table.toLower(); }

Error noSuchTable(const QString &table)
{
    return Error(ErrNoSuchTable, QStringLiteral("No se encuentra la tabla o consulta '%1'.").arg(table));
}

std::vector<FieldDef> loadFields(Database &db, const QString &table)
{
    std::vector<FieldDef> out;
    CachedStmt st(db, QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)"));
    DatabaseAccess::bind(db, st, 1, table);
    while (st.step()) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        const QString type = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
        const bool notNull = sqlite3_column_int(st, 2) != 0;
        // dflt_value is the SQL text of the DEFAULT clause, so a text default still has its
        // quotes. A column without the clause stays a null QVariant.
        const QVariant dflt = columnValue(st, 3);
        const bool pk = sqlite3_column_int(st, 4) != 0;
        out.push_back(fieldFromColumn(name, type, notNull, dflt.isNull() ? QVariant() : QVariant(dflt.toString()), pk));
        FieldDef &f = out.back();
        // Both the type and the name decide: a Single is not flagged even if its name is that of a
        // money field.
        f.money = (f.type == FieldType::Double || f.type == FieldType::Currency) && isMoneyField(table, name);
    }
    return out;
}

// Keeps the name SQLite knows the index by, needed to ask for its columns once def.name has been
// cut down to the table's own name for it.
struct StoredIndex {
    int position;
    QString sqliteName;
    IndexDef def;
};

// Works in passes: uniqueness by index name, then names and SQL in creation order, then the
// columns of each index, and last the sort by position.
std::vector<StoredIndex> loadIndexes(Database &db, const QString &table)
{
    std::vector<StoredIndex> out;
    QHash<QString, bool> unique;
    {
        CachedStmt st(db, QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(?)"));
        DatabaseAccess::bind(db, st, 1, table);
        while (st.step())
            unique.insert(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))),
                          sqlite3_column_int(st, 1) != 0);
    }
    int foreign = 1 << 20;   // indexes made by other tools go after ours, in creation order
    {
        // The indexes SQLite makes by itself for UNIQUE and PRIMARY KEY constraints have no SQL
        // text, and are left out by the last condition.
        CachedStmt st(db, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND "
                                         "tbl_name = ? COLLATE NOCASE AND sql IS NOT NULL ORDER BY rowid"));
        DatabaseAccess::bind(db, st, 1, table);
        while (st.step()) {
            StoredIndex idx;
            idx.sqliteName = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
            const QString sql = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
            idx.position = foreign++;
            idx.def.name = idx.sqliteName;
            const QString prefix = table + QLatin1Char('~');
            if (idx.sqliteName.startsWith(prefix, Qt::CaseInsensitive)) {
                const QString rest = idx.sqliteName.mid(prefix.size());
                // For a table Clientes, "Clientes~2~Nombre" leaves "2~Nombre": position 2, name
                // "Nombre". Only the first tilde splits, so the name may hold others. Where no
                // number is found, the index keeps its full SQLite name and its place after the
                // numbered ones.
                const int tilde = rest.indexOf(QLatin1Char('~'));
                bool ok = false;
                const int n = tilde > 0 ? rest.left(tilde).toInt(&ok) : -1;
                if (ok && n >= 0) {
                    idx.position = n;
                    idx.def.name = rest.mid(tilde + 1);
                }
            }
            idx.def.unique = unique.value(idx.sqliteName, false);
            // SQLite keeps the comments inside a CREATE INDEX text, so the mark put there by
            // indexSql can be read back.
            idx.def.primary = sql.contains(QLatin1String("/*primary*/"));
            out.push_back(idx);
        }
    }
    for (auto &idx : out) {
        // index_xinfo tells which columns are descending, which index_info does not; key = 1 drops
        // the extra row it adds for the rowid.
        CachedStmt st(db, QStringLiteral("SELECT name, \"desc\" FROM pragma_index_xinfo(?) WHERE key = 1 ORDER BY seqno"));
        DatabaseAccess::bind(db, st, 1, idx.sqliteName);
        while (st.step()) {
            const QString name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
            // A leading minus stands for a descending column, the same notation indexSql takes.
            idx.def.fields << (sqlite3_column_int(st, 1) ? QLatin1Char('-') + name : name);
        }
    }
    // Stable, so that indexes with equal positions stay in creation order.
    std::stable_sort(out.begin(), out.end(),
                     [](const StoredIndex &a, const StoredIndex &b) { return a.position < b.position; });
    return out;
}

// The reference points into the cache: a later schema change, or the insertion of another table's
// indexes, may invalidate it. Use it at once or copy it.
const std::vector<IndexDef> &cachedIndexes(Database &db, const QString &table)
{
    checkSchema(db);
    auto &c = DatabaseAccess::cache(db);
    const QString key = tableKey(table);
    auto it = c.indexes.find(key);
    if (it == c.indexes.end()) {
        std::vector<IndexDef> defs;
        for (auto &s : loadIndexes(db, table))
            defs.push_back(s.def);
        it = c.indexes.insert(key, std::move(defs));
    }
    return *it;
}

QString indexSql(const QString &table, int position, const IndexDef &index)
{
    // A primary index is made unique even when its unique flag is not set.
    QString sql = index.unique || index.primary ? QStringLiteral("CREATE UNIQUE INDEX ") : QStringLiteral("CREATE INDEX ");
    sql += quoted(table + QLatin1Char('~') + QString::number(position) + QLatin1Char('~') + index.name);
    sql += QLatin1String(" ON ") + quoted(table) + QLatin1String(" (");
    if (index.primary)
        sql += QLatin1String("/*primary*/ ");
    QStringList cols;
    for (const QString &f : index.fields) {
        if (f.startsWith(QLatin1Char('-')))
            cols << quoted(f.mid(1).trimmed()) + QLatin1String(" DESC");
        else
            cols << quoted(f.trimmed());
    }
    return sql + cols.join(QLatin1String(", ")) + QLatin1Char(')');
}

// The index must be an element of def.indexes itself, not a copy: the duplicate test tells it from
// the others by address, and a copy would clash with its own entry.
void checkIndex(const TableDef &def, const IndexDef &index)
{
    if (index.name.trimmed().isEmpty())
        throw Error(ErrInvalidOperation, QStringLiteral("El índice de la tabla '%1' no tiene nombre.").arg(def.name));
    if (index.fields.isEmpty())
        throw Error(ErrInvalidOperation, QStringLiteral("El índice '%1' no tiene campos.").arg(index.name));
    for (const IndexDef &other : def.indexes)
        if (&other != &index && other.name.compare(index.name, Qt::CaseInsensitive) == 0)
            throw Error(ErrInvalidOperation,
                        QStringLiteral("Ya existe el índice '%1' en la tabla '%2'.").arg(index.name, def.name));
    // Taken by value, so that the minus can be cut off without changing the definition.
    for (QString f : index.fields) {
        if (f.startsWith(QLatin1Char('-')))
            f = f.mid(1).trimmed();
        const bool known = std::any_of(def.fields.begin(), def.fields.end(), [&](const FieldDef &fd) {
            return fd.name.compare(f, Qt::CaseInsensitive) == 0;
        });
        if (!known)
            throw Error(ErrNoSuchItem, msgNoSuchItem(f));
    }
}

} // namespace

void checkSchema(Database &db)
{
    auto &c = DatabaseAccess::cache(db);
    // Reading the version is a transaction of its own: done after our own schema statements, and
    // otherwise at most once a second, which is soon enough for another program's changes.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // The last test is for a clock set back: after a jump of an hour the difference is negative,
    // thus below 1000, and the version would go unread until the clock caught up.
    if (!c.schemaDirty && c.schemaVersion >= 0 && now - c.schemaCheckedAt < 1000 && now >= c.schemaCheckedAt)
        return;
    c.schemaDirty = false;
    c.schemaCheckedAt = now;
    CachedStmt st(db, QStringLiteral("PRAGMA schema_version"));
    const int version = st.step() ? sqlite3_column_int(st, 0) : -1;
    // The version starts at -1, so the first successful reading always counts as a change. Shapes
    // and memos go together with the definitions they belong to.
    if (version != c.schemaVersion) {
        c.fields.clear();
        c.indexes.clear();
        c.shapes.clear();
        c.memos.clear();
        c.schemaVersion = version;
    }
}

// As with cachedIndexes, the reference is good only until the cache changes; fields() hands out a
// copy instead.
const std::vector<FieldDef> &Database::cachedFields(const QString &table)
{
    if (!m_db)
        throw Error(ErrInvalidOperation, msgClosed());
    checkSchema(*this);
    const QString key = tableKey(table);
    auto it = m_cache->fields.find(key);
    if (it == m_cache->fields.end()) {
        std::vector<FieldDef> defs = loadFields(*this, table);
        // SQLite tables have at least one column, so an empty list means there is no such table.
        // It is not cached.
        if (defs.empty())
            throw noSuchTable(table);
        it = m_cache->fields.insert(key, std::move(defs));
    }
    return *it;
}

std::vector<FieldDef> Database::fields(const QString &table) const
{
    return const_cast<Database *>(this)->cachedFields(table);
}

std::vector<IndexDef> Database::indexes(const QString &table) const
{
    auto *self = const_cast<Database *>(this);
    self->cachedFields(table);   // a missing table is an error, not an empty list
    return cachedIndexes(*self, table);
}

QStringList Database::tables() const
{
    auto *self = const_cast<Database *>(this);
    // The escape makes the underscore literal; in LIKE a bare one matches any character, and a
    // table named "sqlite1x" would be hidden too.
    CachedStmt st(*self, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                        "name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
    QStringList out;
    while (st.step())
        out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    return out;
}

bool Database::hasTable(const QString &table) const
{
    auto *self = const_cast<Database *>(this);
    CachedStmt st(*self,
                  QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    bind(st, 1, table);
    return st.step();
}

bool Database::hasField(const QString &table, const QString &field) const
{
    // Asked first because cachedFields throws for a missing table, while here the answer is simply
    // false.
    if (!hasTable(table))
        return false;
    const auto &defs = const_cast<Database *>(this)->cachedFields(table);
    return std::any_of(defs.begin(), defs.end(),
                       [&](const FieldDef &f) { return f.name.compare(field, Qt::CaseInsensitive) == 0; });
}

TableDef Database::tableDef(const QString &table) const
{
    auto *self = const_cast<Database *>(this);
    TableDef def;
    CachedStmt st(*self,
                  QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    bind(st, 1, table);
    if (!st.step())
        throw noSuchTable(table);
    // The definition carries the name as stored, whatever letter case the caller used.
    def.name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    def.fields = fields(table);
    def.indexes = indexes(table);
    return def;
}

void Database::createTable(const TableDef &def)
{
    if (!m_db)
        throw Error(ErrInvalidOperation, msgClosed());
    if (def.name.trimmed().isEmpty())
        throw Error(ErrInvalidOperation, QStringLiteral("La tabla no tiene nombre."));
    if (def.fields.empty())
        throw Error(ErrInvalidOperation, QStringLiteral("La tabla '%1' no tiene campos.").arg(def.name));
    if (hasTable(def.name))
        throw Error(ErrInvalidOperation, QStringLiteral("La tabla '%1' ya existe.").arg(def.name));
    QStringList cols;
    int counters = 0;
    for (size_t i = 0; i < def.fields.size(); ++i) {
        const FieldDef &f = def.fields[i];
        if (f.name.trimmed().isEmpty())
            throw Error(ErrInvalidOperation, QStringLiteral("Un campo de la tabla '%1' no tiene nombre.").arg(def.name));
        for (size_t j = 0; j < i; ++j)
            if (def.fields[j].name.compare(f.name, Qt::CaseInsensitive) == 0)
                throw Error(ErrInvalidOperation, QStringLiteral("El campo '%1' está repetido en la tabla '%2'.")
                                                     .arg(f.name, def.name));
        // The count goes up only for counter fields, as the second operand is not evaluated for
        // other types.
        if (f.type == FieldType::Counter && ++counters > 1)
            throw Error(ErrInvalidOperation,
                        QStringLiteral("La tabla '%1' sólo puede tener un campo contador.").arg(def.name));
        cols << columnDefinition(f);
    }
    // The whole definition is checked before the transaction starts, so a bad index is refused
    // before any statement has run.
    for (const IndexDef &idx : def.indexes)
        checkIndex(def, idx);

    Transaction tx(*this);
    execute(QStringLiteral("CREATE TABLE ") + quoted(def.name) + QLatin1String(" (") + cols.join(QLatin1String(", "))
            + QLatin1Char(')'));
    // The place in the list becomes the stored position, which makes the first index, number 0,
    // the table's key.
    for (size_t n = 0; n < def.indexes.size(); ++n)
        execute(indexSql(def.name, int(n), def.indexes[n]));
    tx.commit();
}

void Database::addField(const QString &table, const FieldDef &field)
{
    const auto current = fields(table);
    if (field.name.trimmed().isEmpty())
        throw Error(ErrInvalidOperation, QStringLiteral("El campo no tiene nombre."));
    for (const FieldDef &f : current)
        if (f.name.compare(field.name, Qt::CaseInsensitive) == 0)
            throw Error(ErrInvalidOperation,
                        QStringLiteral("El campo '%1' ya existe en la tabla '%2'.").arg(field.name, table));
    if (field.type == FieldType::Counter)
        throw Error(ErrInvalidOperation,
                    QStringLiteral("No se puede añadir el campo contador '%1' a la tabla existente '%2'.")
                        .arg(field.name, table));
    execute(QStringLiteral("ALTER TABLE ") + quoted(table) + QLatin1String(" ADD COLUMN ") + columnDefinition(field));
}

void Database::createIndex(const QString &table, const IndexDef &index)
{
    TableDef def;
    def.name = table;
    def.fields = fields(table);
    // Read directly rather than through cachedIndexes, which drops the positions needed here.
    auto stored = loadIndexes(*this, table);
    int next = 0;
    for (const auto &s : stored) {
        def.indexes.push_back(s.def);
        // Indexes without a number of ours have positions from 1 << 20 up and do not count. With
        // positions 0 and 2 in use the new index gets 3: a gap is not filled, so it comes after
        // the existing numbered ones.
        if (s.position < (1 << 20))
            next = std::max(next, s.position + 1);
    }
    def.indexes.push_back(index);
    checkIndex(def, def.indexes.back());
    // The stored table name keeps its own spelling in the index name.
    QString name = table;
    {
        CachedStmt st(*this,
                      QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
        bind(st, 1, table);
        if (st.step())
            name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    }
    execute(indexSql(name, next, index));
}

// Turns the named Single fields into Double by editing the CREATE text stored in sqlite_master,
// then converts the values, all inside one transaction. With a rule in value, the UPDATE calls it
// through the temporary SQL function ensancha_valor; without one, it uses corto_simple, which the
// connection must already have. Names that are not Single fields of the table are passed over.
void Database::widenToDouble(const QString &table, const QStringList &fieldNames, const Widening &value,
                             const QString &rowValue)
{
    if (!hasTable(table))
        throw noSuchTable(table);
    QStringList widened;
    for (const FieldDef &f : fields(table))
        if (f.type == FieldType::Single && fieldNames.contains(f.name, Qt::CaseInsensitive))
            widened << f.name;
    if (widened.isEmpty())
        return;
    const QString name = scalar(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                                {table}).toString();
    // Compared with exact case, which is why the stored spelling was fetched first.
    QString sql = scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {name}).toString();
    QStringList sets;
    QStringList done;
    for (const QString &f : widened) {
        // Both are stored as REAL: only the declared type changes, which SQLite allows in place.
        const QString before = quoted(f) + QLatin1String(" FLOAT");
        const qsizetype at = sql.indexOf(before);
        // A field whose declaration is not spelled exactly this way keeps its type, and its values
        // are left alone too.
        if (at < 0)
            continue;
        sql.replace(at, before.size(), quoted(f) + QLatin1String(" DOUBLE"));
        // rowValue is an SQL expression evaluated for each row, where %1 stands for the field
        // being widened. Left empty, the rule receives an invalid QVariant.
        const QString row = rowValue.isEmpty() ? QStringLiteral("NULL") : QString(rowValue).replace(QLatin1String("%1"), quoted(f));
        // The first field, say Total, gives Total = ensancha_valor(0, Total, NULL) when there is
        // no rowValue. The number is the field's index in done, so the name has to be appended
        // right after, and only for fields that got a SET clause.
        sets << (value ? QStringLiteral("%1 = ensancha_valor(%2, %1, %3)").arg(quoted(f)).arg(done.size()).arg(row)
                       : quoted(f) + QLatin1String(" = corto_simple(") + quoted(f) + QLatin1Char(')'));
        done << f;
    }
    if (sets.isEmpty())
        return;
    // The caller's rule, for this statement alone: a real that holds a single exactly becomes the
    // rule's double for its field; anything else stays.
    struct Rule {
        // References only: the rule and the list must outlive the function's registration.
        const Widening &value;
        const QStringList &fields;
    } rule{value, done};
    const auto apply = [](sqlite3_context *ctx, int, sqlite3_value **argv) {
        const auto *r = static_cast<const Rule *>(sqlite3_user_data(ctx));
        const double d = sqlite3_value_double(argv[1]);
        const int i = sqlite3_value_int(argv[0]);
        // Nulls, integers and texts go back untouched, and so does a real with more digits than a
        // single holds. A stored 0.1 stays, since 0.1f widened is 0.10000000149011612; that longer
        // value, or 0.5, does go to the rule.
        if (sqlite3_value_type(argv[1]) != SQLITE_FLOAT || double(float(d)) != d || i < 0 || i >= r->fields.size()) {
            sqlite3_result_value(ctx, argv[1]);
            return;
        }
        QVariant row;
        switch (sqlite3_value_type(argv[2])) {
        case SQLITE_INTEGER: row = QVariant(qint64(sqlite3_value_int64(argv[2]))); break;
        case SQLITE_FLOAT: row = QVariant(sqlite3_value_double(argv[2])); break;
        case SQLITE_TEXT:
            row = QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(argv[2]))));
            break;
        default: break;
        }
        sqlite3_result_double(ctx, r->value(r->fields.at(i), float(d), row));
    };
    if (value)
        sqlite3_create_function_v2(m_db, "ensancha_valor", 3, SQLITE_UTF8, &rule, apply, nullptr, nullptr, nullptr);
    // Takes the function off on every way out, exceptions included. Declared after rule and before
    // tx, it is destroyed once the transaction object is gone but while the rule the function
    // points to still exists.
    struct Unregister {
        sqlite3 *h;
        bool on;
        ~Unregister()
        {
            if (on)
                sqlite3_create_function_v2(h, "ensancha_valor", 3, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
        }
    } unregister{m_db, bool(value)};
    Transaction tx(*this);
    const qint64 version = scalar(QStringLiteral("PRAGMA schema_version")).toLongLong();
    execute(QStringLiteral("PRAGMA writable_schema = ON"));
    try {
        execute(QStringLiteral("UPDATE sqlite_master SET sql = ? WHERE type = 'table' AND name = ?"), {sql, name});
        // Editing sqlite_master by hand does not move the version. Raising it, from 41 to 42 say,
        // makes connections read the table's definition again, and makes checkSchema drop the
        // cached one.
        execute(QStringLiteral("PRAGMA schema_version = %1").arg(version + 1));
    } catch (...) {
        // The setting belongs to the connection and would outlast this call, leaving the catalogue
        // open to ordinary writes, so it is turned off on failure as well.
        execute(QStringLiteral("PRAGMA writable_schema = OFF"));
        throw;
    }
    execute(QStringLiteral("PRAGMA writable_schema = OFF"));
    // One statement converts all the widened fields in a single pass over the rows.
    execute(QStringLiteral("UPDATE %1 SET %2").arg(quoted(name), sets.join(QLatin1String(", "))));
    tx.commit();
}

void Database::dropTable(const QString &table)
{
    // Gives the layer's own ErrNoSuchTable, in any letter case of the name, before the engine is
    // asked. SQLite drops the table's indexes with it.
    if (!hasTable(table))
        throw noSuchTable(table);
    execute(QStringLiteral("DROP TABLE ") + quoted(table));
}

} // namespace db
