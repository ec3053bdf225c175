// Watches on the rows table recordsets stand on: the connection's update hook marks a watched row
// its own connection writes.
#include "platform/db/db_internal.h"

#include <cstring>

namespace db {

namespace {

// SQLite's update hook looks up the rowid just written by this connection among the watches, which
// are keyed by rowid, and marks those whose table also matches. watchRow registers the hook on
// first use and files the caller's RowWatch by address, so the watch has to be taken off with
// unwatchRow before that object goes away.
void onRowWritten(void *arg, int, const char *database, const char *table, sqlite3_int64 rowid)
{
    auto &watches = *static_cast<std::unordered_multimap<qint64, RowWatch *> *>(arg);
    if (watches.empty() || std::strcmp(database, "main") != 0)
        return;
    const auto range = watches.equal_range(rowid);
    if (range.first == range.second)
        return;
    const QString name = QString::fromUtf8(table);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second->table.compare(name, Qt::CaseInsensitive) == 0)
            it->second->changed = true;
}

} // namespace

void unwatchRow(Database &db, RowWatch &w)
{
    if (!w.watching)
        return;
    auto &c = DatabaseAccess::cache(db);
    const auto range = c.watches.equal_range(w.rowid);
    // Several watches may share a rowid, so the entry is picked by address; erasing by key would
    // drop the others.
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == &w) {
            c.watches.erase(it);
            break;
        }
    w.watching = false;
}

void watchRow(Database &db, RowWatch &w, qint64 rowid)
{
    auto &c = DatabaseAccess::cache(db);
    if (!c.watchHook) {
        sqlite3 *h = DatabaseAccess::handle(db);
        if (!h)
            throw Error(ErrInvalidOperation, msgClosed());
        sqlite3_update_hook(h, &onRowWritten, &c.watches);
        c.watchHook = true;
    }
    if (!w.watching || w.rowid != rowid) {
        // Must come before w.rowid is overwritten, because unwatchRow finds the old entry by it.
        unwatchRow(db, w);
        c.watches.emplace(rowid, &w);
        w.rowid = rowid;
        w.watching = true;
    }
    w.changed = false;
}

} // namespace db
