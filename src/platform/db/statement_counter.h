// Counting the statements a connection runs, for tests and measurements.
#pragma once

#include "platform/db/database.h"

namespace db {

// Counts the statements run on a connection while it lives (the layer's own PRAGMA look-ups of
// table definitions aside). One counter per connection at a time.
class StatementCounter {
public:
    explicit StatementCounter(Database &db);
    ~StatementCounter();
    StatementCounter(const StatementCounter &) = delete;
    StatementCounter &operator=(const StatementCounter &) = delete;
    int total() const { return m_total; }
    // The statements compiled meanwhile: a text run again from the statement cache is not compiled.
    int compiled() const;

private:
    static int trace(unsigned, void *ctx, void *, void *text);
    std::shared_ptr<Database> m_db;
    int m_total = 0;
    quint64 m_compiledAtStart = 0;
};

} // namespace db
