#pragma once
// The item rows of a print that walks a record set of its own from its first row to its last: each
// row is defined with the members its values read noted, and the set's later fetches read only
// the members that the walk's rows have read so far (an item row has two hundred columns; a
// report or label shows a few of them).
#include "domain/reports/feed/ReportFeed.h"

#include <functional>
#include <vector>

class CItemsSet;

namespace reportruns {

// Defines the current row of `item` through `define`, noting what it reads, and narrows the
// set's fetches to every member in `walkedReads` (sorted, kept by the caller for the walk) and
// those the row read. A row that read a member its fetch left out is read again in full and
// defined anew; a row whose values read something other than named members leaves the set
// reading whole rows. `guard` runs the set's reads, which may throw the data layer's errors.
void DefineWalkedItemRow(CItemsSet& item, feed::ReportFeedContext context,
                         std::vector<const void*>& walkedReads,
                         const std::function<void(const feed::ReportFeedContext&)>& define,
                         const std::function<void(const std::function<void()>&)>& guard);

} // namespace reportruns
