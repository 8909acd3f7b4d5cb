#pragma once
// The saved-query list: a list view showing the data file's saved query definitions, one row per
// definition, through the saved-query record (domain/search/QueryDisplaySet.h).
class CTesselListView;

namespace search {

// Fills the list with the saved-query rows, one per query definition: a new saved-query record
// attached without being opened, the first row selected and shown (nothing shown when there is
// none). False after a reported error, the list keeping what it showed.
bool ShowSavedQueryList(CTesselListView& list);

} // namespace search
