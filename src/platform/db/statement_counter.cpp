// The statement counter: the engine's statement trace on one connection.
#include "platform/db/statement_counter.h"

#include "platform/db/db_internal.h"

namespace db {

// Hooks itself into the connection's statement trace, which calls trace() as statements start, and
// unhooks when destroyed. The compiled figure is the cache's running count less the one noted at
// the start. Holding the Database by shared_ptr lets the destructor still ask for the handle after
// the connection was closed.
StatementCounter::StatementCounter(Database &db) : m_db(db.shared_from_this())
{
    sqlite3 *h = DatabaseAccess::handle(db);
    if (!h)
        throw Error(ErrInvalidOperation, msgClosed());
    sqlite3_trace_v2(h, SQLITE_TRACE_STMT, &StatementCounter::trace, this);
    m_compiledAtStart = DatabaseAccess::cache(db).compiled;
}

int StatementCounter::compiled() const { return int(DatabaseAccess::cache(*m_db).compiled - m_compiledAtStart); }

StatementCounter::~StatementCounter()
{
    if (sqlite3 *h = DatabaseAccess::handle(*m_db))
        sqlite3_trace_v2(h, 0, nullptr, nullptr);
}

int StatementCounter::trace(unsigned, void *ctx, void *, void *text)
{
    const char *sql = static_cast<const char *>(text);
    if (!sql || qstrnicmp(sql, "PRAGMA", 6) != 0)
        ++static_cast<StatementCounter *>(ctx)->m_total;
    return 0;
}

} // namespace db
