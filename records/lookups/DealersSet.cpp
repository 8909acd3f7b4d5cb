#include "records/lookups/DealersSet.h"

#include "records/lookups/LookupApp.h"
#include "platform/ui/Prompt.h"

namespace {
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
};
} // namespace

CDealersSet::CDealersSet(CDaoDatabase* database) : CContactSet(database) {
    InitContactSet();
}

CDealersSet::~CDealersSet() = default;

CDealersSet& CDealersSet::operator=(const CDealersSet& other) {
    if (this != &other)
        CopyColumnValues(other);
    return *this;
}

const ContactTableInfo& CDealersSet::TableInfo() {
    return kDealersTable;
}

const ContactTableInfo& CDealersSet::GetContactTable() const {
    return TableInfo();
}

void CDealersSet::EditRecord(int, long) {
    // The dealer's views are told to show this very record.
    RunKindEditor({wxString(), IDS_EDITOR_CAPTION}, this);
}

bool CDealersSet::DeleteCurrent() {
    CLookupApp* app = AfxGetLookupApp();
    return app && app->DeleteDealerIfUnused(m_ID, m_Name);
}

bool CDealersSet::OpenByID(long id) {
    return OpenWholeTableAndSeekKey(id, true);
}

long CDealersSet::FindIDByName(const wxString& name) {
    return OpenWholeTableAndSeekName(name);
}
