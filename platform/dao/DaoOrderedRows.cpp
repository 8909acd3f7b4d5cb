/*
 * Steps one statement alongside the caller's walk: Take looks first among rows passed earlier,
 * then steps on, holding each row that belongs to another key.
 */
#include "platform/dao/DaoOrderedRows.h"

#include <sqlite3.h>

namespace dao {

OrderedRows::OrderedRows(Statement statement, long skip) : statement_(std::move(statement)) {
    for (long i = 0; i < skip && !ended_; ++i)
        ended_ = !statement_.Step();
}

bool OrderedRows::Take(int64_t key, Row& values) {
    if (const auto held = held_.find(key); held != held_.end()) {
        values = std::move(held->second);
        held_.erase(held);
        return true;
    }
    const int width = statement_.ColumnCount() - 1;
    // Once 256 rows are held the loop no longer steps, so a key not among them gets false until a
    // held row is taken.
    while (!ended_ && held_.size() < kHeldRows) {
        if (!statement_.Step()) {
            ended_ = true;
            statement_.Reset(); // the statement's read of the file ends with the last row
            break;
        }
        const int64_t stepped = statement_.ColumnInt64(0);
        if (stepped == key) {
            ReadRowInto(statement_.Handle(), 1, width, values);
            return true;
        }
        ReadRowInto(statement_.Handle(), 1, width, held_[stepped]);
    }
    return false;
}

} // namespace dao
