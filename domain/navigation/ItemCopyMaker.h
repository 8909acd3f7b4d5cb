#pragma once
// The new item that a copy to a location, room or category, and the disposal of part of an
// item's quantity, make from a source item: every column of the source, a new asset number,
// Insured and Taxable cleared, created now by the current user, then what the target sets; with
// the item records, the source's notebook entries and attachments follow, and the new item's own
// depreciation schedule is stored. The source's pictures follow once the new item is committed.
#include "domain/navigation/SelectionWalk.h"

#include <functional>
#include <wx/string.h>

class CNavigationApp;
class CItemsSet;

namespace nav_copy {

// The first free asset number of the company prefix followed by a counter from the source's ID.
wxString NewAssetNumber(CNavigationApp& app, long sourceId);

// Adds the copy of `source` (a row of an open item record set) and answers its ID; 0 after a
// reported failure. Database errors are thrown. `setTargets` sets the columns the target owns.
// `afterCommit` receives the copy of the picture and thumbnail files.
long CopyItem(CNavigationApp& app, CItemsSet& source, bool withItemRecords,
              const std::function<void(CItemsSet& copy)>& setTargets, nav_walk::AfterCommit& afterCommit);

} // namespace nav_copy
