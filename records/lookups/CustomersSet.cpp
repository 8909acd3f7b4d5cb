#include "records/lookups/CustomersSet.h"

#include "records/lookups/LookupApp.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/dao/DaoFieldExchange.h"

#include <typeinfo>

namespace {
const ContactTableInfo kCustomersTable = {
    "Customers",
    "CustomerID",
    "CustomerName",
    "Email",
    "Email2",
    "Customer",
    "Customer",
    CCustomersSet::kListKind,
    CCustomersSet::kFieldCount,
    CCustomersSet::IDS_EDITOR_CAPTION,
    false,
    true, // not read: customers open by key their own way
};
} // namespace

CCustomersSet::CCustomersSet(CDaoDatabase* database) : CContactSet(database, TableInfo()) {}

CCustomersSet& CCustomersSet::operator=(const CCustomersSet& other) {
    if (this != &other)
        CopyColumnValues(other);
    return *this;
}

const ContactTableInfo& CCustomersSet::TableInfo() {
    return kCustomersTable;
}

void CCustomersSet::ExchangeExtraColumns(CDaoFieldExchange* pFX) {
    DFX_Text(pFX, "[CompanyName]", m_CompanyName);
}

void CCustomersSet::CopyColumnValues(const CDisplayRecord& other) {
    CContactSet::CopyColumnValues(other);
    if (typeid(other) == typeid(*this))
        m_CompanyName = static_cast<const CCustomersSet&>(other).m_CompanyName;
}

wxString* CCustomersSet::FieldTextMember(FieldCode code) {
    return code == kFieldCompanyName ? &m_CompanyName : CContactSet::FieldTextMember(code);
}

wxString CCustomersSet::DeleteUnusedStatement(const wxString& listedKeys) {
    // A customer to whom items are assigned is as much in use as one they were sold to.
    return CContactSet::DeleteUnusedStatement(listedKeys) +
           " AND CustomerID NOT IN (SELECT DISTINCT AssignedToCustomer FROM Assets WHERE AssignedToCustomer "
           "IS NOT "
           "NULL)";
}

bool CCustomersSet::DeleteCurrent() {
    CLookupApp* app = AfxGetLookupApp();
    return app && app->DeleteCustomerIfUnused(m_ID, m_Name);
}

bool CCustomersSet::OpenByID(long id) {
    return db::ReadReportedCleaningUp(
        false,
        [&] {
            if (IsOpen()) {
                // An open set (the one a list passes to its editor) is sought, not trusted to stand
                // on the row: a set left on another row must not be taken for this customer.
                return FindKey(id);
            }
            Open(dbOpenDynaset, "SELECT * FROM Customers WHERE " + KeyCriterion(id), dbSeeChanges);
            if (IsEOF()) {
                Close();
                return false;
            }
            return true;
        },
        [&] { CloseQuietly(); });
}
