/*
 * Passes the item record's database and memory failures to the shared reporters.
 */
#include "records/items/ItemsDaoErrors.h"

#include "db/DataFileErrors.h"

void ReportItemsDaoError(const CDaoException& error) {
    db::ReportDaoErrorThroughApp(error);
}

void ReportItemsOutOfMemory() {
    db::ReportOutOfMemory();
}
