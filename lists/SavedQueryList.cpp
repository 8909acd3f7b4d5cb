/*
 * Fills the list with the saved queries. They are counted first, and a reported failure there
 * returns before the list is touched; with none to show, the document is also told that the
 * details are cleared.
 */
#include "lists/SavedQueryList.h"

#include "db/DataFileApp.h"
#include "db/ReportedOperations.h"
#include "db/views/ViewEvents.h"
#include "document/CollectDoc.h"
#include "lists/TesselListView.h"
#include "platform/ui/UserInterface.h"
#include "search/QueryDisplaySet.h"

namespace search {

bool ShowSavedQueryList(CTesselListView& list) {
    ui::WaitCursor wait;
    CCollectDoc& document = list.GetDocument();
    auto queries = std::make_unique<CQueryDisplaySet>(AfxGetDataFileApp()->GetDatabase());
    long count = 0;
    if (!db::RunReported([&] { count = queries->CountQueryDefs(); }))
        return false;
    list.ShowRecordset(std::move(queries), count);
    if (count == 0)
        document.Publish(view_event::DetailsCleared{});
    return true;
}

} // namespace search
