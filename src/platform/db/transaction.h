// Running a piece of work in one transaction, and whether the program's database is inside one.
#pragma once

#include "platform/db/database.h"

#include <type_traits>
#include <utility>

namespace db {

// Runs f in one transaction on db (inside the open one, through a savepoint, when there is one):
// committed when f returns, rolled back when it throws anything, the exception going on.
template <typename F>
auto inTransaction(Database &db, F &&f) -> decltype(f())
{
    Transaction t(db);
    if constexpr (std::is_void_v<decltype(f())>) {
        std::forward<F>(f)();
        t.commit();
    } else {
        auto r = std::forward<F>(f)();
        t.commit();
        return r;
    }
}

// True while the program's shared database is open with a transaction under way.
bool sharedInTransaction();

} // namespace db
