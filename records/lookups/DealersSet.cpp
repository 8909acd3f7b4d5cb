#include "records/lookups/DealersSet.h"

#include "platform/ui/Prompt.h"
#include "records/lookups/LookupServices.h"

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
    if (GetLookupRecordServices().RunDealerEditor(IDS_EDITOR_CAPTION, *this) == IDOK)
        GetLookupRecordServices().UpdateAllViews(kViewHintShowRecord, this);
}

bool CDealersSet::DeleteCurrent() {
    return GetLookupRecordServices().DeleteDealerIfUnused(m_ID, m_Name);
}

bool CDealersSet::OpenByID(long id) {
    return OpenWholeTableAndSeekKey(id, true);
}

long CDealersSet::FindIDByName(const wxString& name) {
    return OpenWholeTableAndSeekName(name);
}
