/*
 * Gives the shared contact set the table, column and caption names of insurers, routes deletion
 * through the application's reference check, and finds an insurer's key by name. Deletion takes
 * the key and name from the bound members, so the row to delete must be current first.
 */
#include "records/lookups/InsurersSet.h"

#include "records/lookups/LookupApp.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/jet/SqlQuoting.h"

namespace {
const ContactTableInfo kInsurersTable = {
    "Insurers",
    "InsurerID",
    "InsurerName",
    "SalesEmail",
    "TechSupportEmail",
    "Insurer",
    "Insurer",
    CInsurersSet::kListKind,
    CInsurersSet::kFieldCount,
    CInsurersSet::IDS_EDITOR_CAPTION,
    false,
    true,
};
} // namespace

CInsurersSet::CInsurersSet(CDaoDatabase* database) : CContactSet(database, TableInfo()) {}

CInsurersSet& CInsurersSet::operator=(const CInsurersSet& other) {
    if (this != &other)
        CopyColumnValues(other);
    return *this;
}

const ContactTableInfo& CInsurersSet::TableInfo() {
    return kInsurersTable;
}

bool CInsurersSet::DeleteCurrent() {
    CLookupApp* app = AfxGetLookupApp();
    return app && app->DeleteInsurerIfUnused(m_ID, m_Name);
}

long CInsurersSet::FindIDByName(const wxString& name) {
    // A closed set is opened on the matching rows alone, while an open one is searched among the
    // rows it already holds. No match gives 0, as does a reported database error.
    return db::ReadReported(0, [&]() -> long {
        if (!IsOpen())
            Open(dbOpenDynaset, "SELECT * FROM Insurers WHERE [InsurerName] = " + jet::QuoteSqlText(name));
        else if (!FindFirst("[InsurerName] = " + jet::QuoteSqlText(name)))
            return 0;
        return IsEOF() ? 0 : m_ID;
    });
}
