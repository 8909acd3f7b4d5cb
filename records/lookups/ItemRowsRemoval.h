#pragma once
// Deleting item rows outright together with what belongs to them: their notebook entries
// (ParentItemType 0 or Null), their files and web links and their depreciation rows. (Their
// picture files go afterwards, through the item part's DeleteItemPictureFiles.)
#include <cstdint>
#include <vector>
#include <wx/string.h>

class CDaoDatabase;

namespace item_rows_removal {

// The IDs of the items that match a condition on Assets (without WHERE).
std::vector<std::uint32_t> CollectItemIds(CDaoDatabase* database, const wxString& condition);

// Runs the deletes of the items that match the condition and of their dependent rows. Throws
// CDaoException; the caller holds the transaction.
void DeleteItemRowsWhere(CDaoDatabase* database, const wxString& condition);

} // namespace item_rows_removal
