// Deletes of lookup rows at the user's request. A dealer, customer, manufacturer, insurer, set,
// employee or vehicle goes only when no item refers to it (in whatever location the item lies)
// and the user confirms; a location goes together with its items.
#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "records/lookups/AppLookupSupport.h"
#include "records/lookups/ItemRowsRemoval.h"
#include "records/lookups/LookupApp.h"
#include "records/lookups/LookupCaches.h"
#include "records/lookups/LookupItems.h"
#include "records/lookups/LookupSet.h"

namespace {

constexpr unsigned int IDS_CONFIRM_DELETE = 136;
constexpr unsigned int IDS_CONFIRM_LOCATION_WITH_ITEMS = 39501;

const char* const kNamedRefusal = "%s cannot be deleted as it is referenced by %ld record(s)";
const char* const kEmployeeRefusal = "This employee cannot be deleted as it is referenced by %ld record(s)";
const char* const kVehicleRefusal = "This Vehicle cannot be deleted as it is referenced by %ld record(s)";

struct ReferenceCheck {
    // The items that refer to the row; "%ld" is the key (it may appear more than once).
    const char* referenceCondition;
    const char* deleteStatement;
    // Null: the refusal names the row by its caption.
    const char* unnamedRefusal = nullptr;
};

long CountRows(CDaoDatabase* database, const wxString& sql) {
    CDaoRecordset set(database);
    set.Open(dbOpenDynaset, sql, dbSeeChanges);
    long count = 0;
    if (!set.IsEOF()) {
        set.MoveLast();
        count = set.GetRecordCount();
    }
    set.Close();
    return count;
}

wxString WithKey(const char* pattern, long id) {
    wxString text = pattern;
    text.Replace("%ld", wxString::Format("%ld", id));
    return text;
}

bool AskToDelete(const wxString& caption) {
    return AfxMessageBox(FormatStringResource(IDS_CONFIRM_DELETE, caption), MB_YESNO) == IDYES;
}

bool DeleteIfUnused(CDaoDatabase* database, const ReferenceCheck& check, long id, const wxString& caption) {
    bool deleted = false;
    const bool ran = db::RunReported([&] {
        const long references = CountRows(database, "SELECT * FROM [Assets] WHERE " +
                                                        WithKey(check.referenceCondition, id) + ";");
        if (references > 0) {
            const wxString refusal = check.unnamedRefusal
                                         ? wxString::Format(check.unnamedRefusal, references)
                                         : wxString::Format(kNamedRefusal, caption, references);
            AfxMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        if (!AskToDelete(caption))
            return;
        lookup_support::RunStatement(database, WithKey(check.deleteStatement, id));
        deleted = true;
    });
    return ran && deleted;
}

} // namespace

bool CLookupApp::DeleteDealerIfUnused(long id, const wxString& caption) {
    return DeleteIfUnused(
        m_dataFile.GetDatabase(), {"[DealerId] = %ld", "DELETE * FROM [Dealers] WHERE [DealerId] = %ld;"}, id, caption);
}

bool CLookupApp::DeleteCustomerIfUnused(long id, const wxString& caption) {
    // An item refers to a customer it was sold to and to one it is assigned to.
    return DeleteIfUnused(m_dataFile.GetDatabase(),
                          {"[CustomerId] = %ld OR [AssignedToCustomer] = %ld",
                           "DELETE * FROM [Customers] WHERE [CustomerID] = %ld;"},
                          id, caption);
}

bool CLookupApp::DeleteManufacturerIfUnused(long id, const wxString& caption) {
    return DeleteIfUnused(m_dataFile.GetDatabase(),
                          {"[CompanyID] = %ld", "DELETE * FROM [Manufacturers] WHERE [CompanyID] = %ld;"}, id,
                          caption);
}

bool CLookupApp::DeleteInsurerIfUnused(long id, const wxString& caption) {
    return DeleteIfUnused(m_dataFile.GetDatabase(),
                          {"[InsurerID] = %ld", "DELETE * FROM [Insurers] WHERE [InsurerID] = %ld;"}, id,
                          caption);
}

bool CLookupApp::DeleteSetIfUnused(long id, const wxString& caption) {
    // An item names up to three sets; each of them keeps the set.
    return DeleteIfUnused(
        m_dataFile.GetDatabase(),
        {"[SetId] = %ld OR [SetId2] = %ld OR [SetId3] = %ld", "DELETE * FROM [Sets] WHERE [NameId] = %ld;"},
        id, caption);
}

bool CLookupApp::DeleteEmployeeIfUnused(long id, const wxString& caption) {
    return DeleteIfUnused(m_dataFile.GetDatabase(),
                          {"[AssignedToEmployee] = %ld",
                           "DELETE * FROM [Employees] WHERE [EmployeeID] = %ld;", kEmployeeRefusal},
                          id, caption);
}

bool CLookupApp::DeleteVehicleIfUnused(long id, const wxString& caption) {
    return DeleteIfUnused(
        m_dataFile.GetDatabase(),
        {"[AssignedToVehicle] = %ld", "DELETE * FROM [Vehicles] WHERE [VehicleID] = %ld;", kVehicleRefusal},
        id, caption);
}

bool CLookupApp::DeleteLocationAndAssets(long locationId, const wxString& caption) {
    CDaoDatabase* database = m_dataFile.GetDatabase();
    const wxString inLocation = "[LocationID] = " + wxString::Format("%ld", locationId);
    std::vector<std::uint32_t> itemIds;
    if (!db::RunReported([&] { itemIds = item_rows_removal::CollectItemIds(database, inLocation); }))
        return false;
    // The caller asked the plain question; items that would go for good are named once more.
    if (!itemIds.empty() &&
        AfxMessageBox(
            FormatStringResource(IDS_CONFIRM_LOCATION_WITH_ITEMS, caption,
                                 wxString::Format("%lu", static_cast<unsigned long>(itemIds.size()))),
            MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
        return false;
    const bool deleted = db::ChangeInTransaction(database, [&] {
        item_rows_removal::DeleteItemRowsWhere(database, inLocation);
        lookup_support::RunStatement(database, "DELETE * FROM [BrindleLocations] WHERE " + inLocation);
    });
    if (!deleted)
        return false;
    m_items.DeleteItemPictureFiles(itemIds);
    if (ILocationNodes* nodes = GetLookupCaches().locationNodes)
        nodes->DeleteLocation(locationId);
    return true;
}
