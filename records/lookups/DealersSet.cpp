/*
 * Supplies the names and settings that make the shared contact design work on the Dealers table.
 */
#include "records/lookups/DealersSet.h"

#include "records/lookups/LookupApp.h"

namespace {
// The dealer's views are told to show this very record after its editor.
const ContactTableInfo kDealersTable = {
    "Dealers",
    "DealerId",
    "DealerName",
    "SalesEmail",
    "TechSupportEmail",
    "Dealer",
    "Dealer",
    CDealersSet::kListKind,
    CDealersSet::kFieldCount,
    CDealersSet::IDS_EDITOR_CAPTION,
    true,
    true,
};
} // namespace

CDealersSet::CDealersSet(CDaoDatabase* database) : CContactSet(database, TableInfo()) {}

CDealersSet& CDealersSet::operator=(const CDealersSet& other) {
    if (this != &other)
        CopyColumnValues(other);
    return *this;
}

const ContactTableInfo& CDealersSet::TableInfo() {
    return kDealersTable;
}

// Deletes through the application's check, not directly, so a dealer still in use is kept. Without
// an application object nothing is deleted and the answer is false.
bool CDealersSet::DeleteCurrent() {
    CLookupApp* app = AfxGetLookupApp();
    return app && app->DeleteDealerIfUnused(m_ID, m_Name);
}
