/*
 * Counts the saved queries before handing their record to the list, so a failed count leaves the
 * old rows in place.
 */
#include "windows/lists/SavedQueryList.h"

#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "data/datafile/views/ViewEvents.h"
#include "document/doc/CollectDoc.h"
#include "windows/lists/TesselListView.h"
#include "platform/ui/UserInterface.h"
#include "domain/search/QueryDisplaySet.h"

namespace search {

bool ShowSavedQueryList(CTesselListView& list) {
    ui::WaitCursor wait;
    CCollectDoc& document = list.GetDocument();
    auto queries = std::make_unique<CQueryDisplaySet>(document.DataFile().GetDatabase());
    long count = 0;
    if (!db::RunReported([&] { count = queries->CountQueryDefs(); }))
        return false;
    list.ShowRecordset(std::move(queries), count);
    // ShowRecordset selects a row only when there is one, so an empty list must clear the details
    // itself.
    if (count == 0)
        document.Publish(view_event::DetailsCleared{});
    return true;
}

} // namespace search
