#pragma once
// The small pieces that the item operations which write the data file share: SQL text values
// with their apostrophes doubled, ID lists as SQL text and one statement run as a temporary query
// definition (CDaoTransaction in platform/dao holds a change of several statements together).
#include "platform/dao/DaoTransaction.h"
#include "records/items/ItemsSet.h"

#include <wx/string.h>

class CDaoDatabase;

namespace items {

// The IDs in decimal joined by ", " (empty for an empty list).
wxString JoinIdList(const ItemIdList& ids);
wxString JoinIdList(const std::vector<long>& ids);
// True when the list holds the ID.
bool ListHoldsId(const ItemIdList& ids, long id);

// Runs one statement through a temporary, unnamed query definition: created with the text,
// executed with `options` and closed. Throws CDaoException when the statement fails.
void RunTemporaryStatement(CDaoDatabase* database, const wxString& sql, int options);

} // namespace items
