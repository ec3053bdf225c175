// Whether the program's shared database is inside a transaction.
#include "platform/db/transaction.h"

namespace db {

bool sharedInTransaction()
{
    return sharedOpen() && shared()->inTransaction();
}

} // namespace db
