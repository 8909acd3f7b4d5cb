#include "records/lookups/InsurersSet.h"

#include "records/lookups/LookupApp.h"
#include "db/ReportedOperations.h"
#include "platform/jet/SqlQuoting.h"
#include "platform/ui/Prompt.h"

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
};
} // namespace

CInsurersSet::CInsurersSet(CDaoDatabase* database) : CContactSet(database) {
    InitContactSet();
}

CInsurersSet::~CInsurersSet() = default;

CInsurersSet& CInsurersSet::operator=(const CInsurersSet& other) {
    if (this != &other)
        CopyColumnValues(other);
    return *this;
}

const ContactTableInfo& CInsurersSet::TableInfo() {
    return kInsurersTable;
}

const ContactTableInfo& CInsurersSet::GetContactTable() const {
    return TableInfo();
}

void CInsurersSet::EditRecord(int, long) {
    RunKindEditor({wxString(), IDS_EDITOR_CAPTION}, nullptr);
}

bool CInsurersSet::DeleteCurrent() {
    CLookupApp* app = AfxGetLookupApp();
    return app && app->DeleteInsurerIfUnused(m_ID, m_Name);
}

bool CInsurersSet::OpenByID(long id) {
    return OpenWholeTableAndSeekKey(id, true);
}

long CInsurersSet::FindIDByName(const wxString& name) {
    // The insurers are looked for by a query on the name rather than a search of the table.
    return db::ReadReported(0, [&]() -> long {
        if (!IsOpen())
            Open(dbOpenDynaset, "SELECT * FROM Insurers WHERE [InsurerName] = " + jet::QuoteSqlText(name));
        else if (!FindFirst("[InsurerName] = " + jet::QuoteSqlText(name)))
            return 0;
        return IsEOF() ? 0 : m_ID;
    });
}
