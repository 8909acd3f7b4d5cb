#include "records/lookups/ManufacturersSet.h"

#include "records/lookups/LookupApp.h"

namespace {
// An empty table needs no test of its own when opened by key: the search of the key fails and
// closes the set.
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
    CManufacturersSet::IDS_EDITOR_CAPTION,
    false,
    false,
};
} // namespace

CManufacturersSet::CManufacturersSet(CDaoDatabase* database) : CContactSet(database, TableInfo()) {}

CManufacturersSet& CManufacturersSet::operator=(const CManufacturersSet& other) {
    if (this != &other)
        CopyColumnValues(other);
    return *this;
}

const ContactTableInfo& CManufacturersSet::TableInfo() {
    return kManufacturersTable;
}

wxString CManufacturersSet::DeleteUnusedStatement(const wxString& listedKeys) {
    return "DELETE * FROM [Manufacturers] WHERE ([CompanyID] In " + listedKeys +
           NotReferencedByItems("CompanyID", "CompanyID") + ");";
}

bool CManufacturersSet::DeleteCurrent() {
    CLookupApp* app = AfxGetLookupApp();
    return app && app->DeleteManufacturerIfUnused(m_ID, m_Name);
}
