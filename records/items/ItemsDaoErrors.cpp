#include "records/items/ItemsDaoErrors.h"

#include "app/CollectApp.h"
#include "db/DataFileErrors.h"
#include "platform/ui/Prompt.h"

void ReportItemsDaoError(const CDaoException& error) {
    // Without an application object (a tool or a test working on a data file directly) the
    // exception shows itself.
    if (CCollectApp* app = AfxGetApp())
        app->ReportDaoError(&error);
    else
        error.ReportError();
}

void ReportItemsOutOfMemory() { db::ReportOutOfMemory(); }
