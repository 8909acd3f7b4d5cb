#pragma once
// The small pieces that the item operations which write the data file share: SQL text values
// with their apostrophes doubled, ID lists as SQL text, one statement run as a temporary query
// definition, and a transaction that is rolled back unless it was committed.
#include "records/items/ItemsSet.h"

#include <wx/string.h>

class CDaoDatabase;

namespace items {

// The text with every apostrophe doubled, ready to stand between apostrophes in SQL.
wxString QuoteSqlText(const wxString& text);
// The IDs in decimal joined by ", " (empty for an empty list).
wxString JoinIdList(const ItemIdList& ids);
// True when the list holds the ID.
bool ListHoldsId(const ItemIdList& ids, long id);

// Runs one statement through a temporary, unnamed query definition: created with the text,
// executed with `options` and closed. Throws CDaoException when the statement fails.
void RunTemporaryStatement(CDaoDatabase* database, const wxString& sql, int options);

// A transaction over the operation that owns it: begun by the constructor, rolled back by the
// destructor unless Commit ran, so a change of several statements lands whole or not at all.
class ItemTransaction {
public:
    explicit ItemTransaction(CDaoDatabase* database);
    ~ItemTransaction();
    ItemTransaction(const ItemTransaction&) = delete;
    ItemTransaction& operator=(const ItemTransaction&) = delete;

    void Commit();

private:
    CDaoDatabase* database_;
    bool open_ = false;
};

} // namespace items
