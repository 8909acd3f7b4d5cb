#pragma once
// OrderedRows: the rows of a keyed record set read in the order of its keys by one stepped
// statement (its FROM, WHERE and ORDER BY, each row led by its key), instead of one fetch by key
// for each. A print that walks a sorted list of a table larger than SQLite's page cache would
// otherwise read the page of every row from the file again, in an order that scatters over it.
// The statement reads one state of the file from its first step on (SQLite sorts the whole
// result at once); a key the walk asks for that the statement does not give in its place (a row
// deleted since the keys were read, rows in a tie given in another order) is answered "not
// here", and the caller fetches that row by key. Internal to platform/dao.
#include "platform/dao/DaoRecordsetState.h"
#include "platform/dao/DaoStatement.h"

#include <cstdint>
#include <unordered_map>

namespace dao {

class OrderedRows {
public:
    // Rows the walk keeps that it stepped past before their key was asked for: rows of a tie
    // given in another order, and rows the keys do not hold (added since the keys were read).
    static constexpr size_t kHeldRows = 256;

    // Steps `statement` (its ?1, ?2... bound already): each row's first column is its key, the
    // columns after it its values. Its first `skip` rows are passed over unread (the walk starts
    // at the key of that index).
    OrderedRows(Statement statement, long skip);

    // The values of the row of `key`, the next key of the walk: true when the statement gave it
    // among the rows held or the next ones it may read ahead of the walk.
    bool Take(int64_t key, Row& values);

private:
    Statement statement_;
    bool ended_ = false;
    std::unordered_map<int64_t, Row> held_;
};

} // namespace dao
