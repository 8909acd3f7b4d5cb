#include "records/lookups/ManufacturersSet.h"

#include "records/lookups/LookupApp.h"
#include "platform/ui/Prompt.h"

namespace {
const ContactTableInfo kManufacturersTable = {
    "Manufacturers",
    "CompanyID",
    "CompanyName",
    "SalesEmail",
    "TechSupportEmail",
    "Manufacturer",
    "Manufacturer",
    CManufacturersSet::kListKind,
    CManufacturersSet::kFieldCount,
};
} // namespace

CManufacturersSet::CManufacturersSet(CDaoDatabase* database) : CContactSet(database) {
    InitContactSet();
}

CManufacturersSet::~CManufacturersSet() = default;

CManufacturersSet& CManufacturersSet::operator=(const CManufacturersSet& other) {
    if (this != &other)
        CopyColumnValues(other);
    return *this;
}

const ContactTableInfo& CManufacturersSet::TableInfo() {
    return kManufacturersTable;
}

const ContactTableInfo& CManufacturersSet::GetContactTable() const {
    return TableInfo();
}

wxString CManufacturersSet::DeleteUnusedStatement(const wxString& keyList) {
    return "DELETE * FROM [Manufacturers] WHERE ([CompanyID] In (" + keyList + ")" +
           NotReferencedByItems("CompanyID", "CompanyID") + ");";
}

void CManufacturersSet::EditRecord(int, long) {
    RunKindEditor({wxString(), IDS_EDITOR_CAPTION}, nullptr);
}

bool CManufacturersSet::DeleteCurrent() {
    CLookupApp* app = AfxGetLookupApp();
    return app && app->DeleteManufacturerIfUnused(m_ID, m_Name);
}

// An empty table needs no test of its own: the search of the key fails and closes the set.
bool CManufacturersSet::OpenByID(long id) {
    return OpenWholeTableAndSeekKey(id, false);
}

long CManufacturersSet::FindIDByName(const wxString& name) {
    return OpenWholeTableAndSeekName(name);
}
