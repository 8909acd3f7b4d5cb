// The application's cached value lists: the sections, statuses, conditions and Assigned To
// places that items already hold, and the categories, employees and vehicles, kept in memory so
// that the editors' combo boxes fill without a query of their own. Between reloads the lists
// grow by single appends.
#include "core/app/AppCore.h"
#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/dao/EngineErrors.h"
#include "platform/jet/JetEngine.h"
#include "platform/ui/UserInterface.h"
#include "records/lookups/AppLookupSupport.h"
#include "records/lookups/CategoriesSet.h"
#include "records/lookups/EmployeesSet.h"
#include "records/lookups/LookupApp.h"
#include "records/lookups/LookupCaches.h"
#include "records/lookups/LookupNames.h"
#include "records/lookups/VehicleSet.h"

#include <sqlite3.h>
#include <string>
#include <wx/tokenzr.h>

namespace {

// The statuses a company without a list of its own starts with.
const char* const kDefaultCompanyStatuses =
    "Checked Out;Checked In;In Use;ACTIVE;INACTIVE;In Storage;Loaned Out;"
    "Out for Repair;Assigned;Missing;Stolen;Reserved;Awaiting Disposal;";

void AddUnlessListed(wxArrayString& list, const wxString& text) {
    if (text.empty() || list.Index(text, false) != wxNOT_FOUND)
        return;
    list.Add(text);
}

// The items outside the deleted-items location. The unary plus keeps the planner on the index
// of the listed column, whose order the walk below follows.
std::string OutsideDeletedItems(long deletedLocationId) {
    return "+\"LocationID\" <> " + std::to_string(deletedLocationId);
}

// Appends the distinct non-empty texts of an item column, in its order, among the items that
// meet `condition` (SQLite SQL). The walk seeks each next value past the last one in the
// column's index, so it costs a step per value rather than a read of every item.
void ReadDistinctItemValues(CDaoDatabase* database, const char* column, const std::string& condition,
                            wxArrayString& list) {
    const std::string quoted = std::string("\"") + column + "\"";
    const std::string sql = "SELECT " + quoted + " FROM \"Assets\" WHERE " + quoted + " > ?1 AND " +
                            condition + " ORDER BY " + quoted + " LIMIT 1";
    dao::WithDaoErrors([&] {
        jet::KeptStatement next(database->GetConnection(), sql);
        // From the empty text on: Null and empty texts are not listed.
        std::string last;
        bool lastIsBlob = false; // bytes sort after every text, so the walk goes on among them
        for (;;) {
            next->Reset();
            if (lastIsBlob)
                next->BindBlob(1, last.data(), last.size());
            else
                next->BindText(1, last);
            if (!next->Step())
                break;
            lastIsBlob = next->ColumnType(0) == SQLITE_BLOB;
            last = next->ColumnUtf8(0);
            list.Add(wxString::FromUTF8(last));
        }
    });
}

// Reads every row of an open lookup set into `list` through `make`.
template <class Set, class Entry, class Make>
bool LoadRows(CDataFileApp& app, const wxString& sql, std::vector<Entry>& list, Make make) {
    ui::WaitCursor wait;
    list.clear();
    Set set(app.GetDatabase());
    if (!db::RunReported([&] { set.Open(dbOpenSnapshot, sql, dbReadOnly | dbForwardOnly | dbSeeChanges); }))
        return false;
    // A failure while stepping keeps the rows read before it, and is reported like any other.
    return db::RunReported([&] {
        while (!set.IsEOF()) {
            list.push_back(make(set));
            set.MoveNext();
        }
        set.Close();
    });
}

} // namespace

CachedCategory CachedCategory::FromRow(const CCategoriesSet& set) {
    CachedCategory category;
    category.id = set.m_CategoryID;
    category.name = set.m_CategoryName;
    category.description = set.m_Description;
    category.numberOrCode = set.m_NumberOrCode;
    category.lifeInYears = set.m_CatLifeInYears;
    category.depMethod = set.m_CatDepMethod;
    return category;
}

CachedLookupRow CachedLookupRow::FromEmployee(const CEmployeesSet& set) {
    return {set.m_EmployeeID, FormatEmployeeName(set.m_LastName, set.m_FirstName)};
}

CachedLookupRow CachedLookupRow::FromVehicle(const CVehicleSet& set) {
    wxArrayString parts;
    if (set.m_VehicleYear != 0 && set.m_VehicleYear != AFX_DAO_LONG_PSEUDO_NULL)
        parts.Add(wxString::Format("%ld", set.m_VehicleYear));
    // Empty texts count for nothing, so no doubled or trailing blanks come from them.
    for (const wxString& text : {set.m_VehicleMake, set.m_VehicleModel, set.m_VehicleLicenseNumber})
        if (!text.empty())
            parts.Add(text);
    return {set.m_VehicleID, wxJoin(parts, ' ', 0)};
}

LookupCaches& CLookupApp::GetLookupCaches() {
    if (!m_pLookupCaches)
        m_pLookupCaches = std::make_shared<LookupCaches>();
    return *m_pLookupCaches;
}

bool CLookupApp::LoadSectionList() {
    ui::WaitCursor wait;
    wxArrayString& list = GetLookupCaches().sections;
    list.clear();
    if (!db::RunReported([&] {
            ReadDistinctItemValues(m_dataFile.GetDatabase(), "Section", OutsideDeletedItems(m_dataFile.GetDeletedItemsLocationID()),
                                   list);
        }))
        return false;
    m_core.SplitCompanyList(list);
    return true;
}

bool CLookupApp::LoadStatusList() {
    ui::WaitCursor wait;
    wxArrayString& list = GetLookupCaches().statuses;
    list.clear();
    if (!db::RunReported([&] {
            ReadDistinctItemValues(m_dataFile.GetDatabase(), "Status", OutsideDeletedItems(m_dataFile.GetDeletedItemsLocationID()),
                                   list);
        }))
        return false;
    SplitCompanyStatusList(list);
    AddStatusIfMissing("In Use");
    AddStatusIfMissing("On Loan");
    return true;
}

bool CLookupApp::LoadConditionList() {
    ui::WaitCursor wait;
    wxArrayString& list = GetLookupCaches().conditions;
    list.clear();
    return db::RunReported([&] {
        ReadDistinctItemValues(m_dataFile.GetDatabase(), "Condition", OutsideDeletedItems(m_dataFile.GetDeletedItemsLocationID()),
                               list);
    });
}

bool CLookupApp::LoadAssignedToList() {
    ui::WaitCursor wait;
    wxArrayString& list = GetLookupCaches().assignedTo;
    list.clear();
    // The places of the items assigned to no employee and no customer.
    const std::string pseudoNull = std::to_string(AFX_DAO_LONG_PSEUDO_NULL);
    const auto nobody = [&](const std::string& column) {
        const std::string c = "+" + column;
        return "(" + c + " IS NULL OR " + c + " = 0 OR " + c + " = " + pseudoNull + ")";
    };
    const std::string condition = OutsideDeletedItems(m_dataFile.GetDeletedItemsLocationID()) + " AND " +
                                  nobody("AssignedToEmployee") + " AND " + nobody("AssignedToCustomer");
    return db::RunReported(
        [&] { ReadDistinctItemValues(m_dataFile.GetDatabase(), "PresentLocation", condition, list); });
}

bool CLookupApp::LoadCategoryList() {
    CCategoriesSet probe(m_dataFile.GetDatabase());
    return LoadRows<CCategoriesSet>(m_dataFile, probe.GetDefaultSQL(), GetLookupCaches().categories,
                                    [](const CCategoriesSet& set) { return CachedCategory::FromRow(set); });
}

bool CLookupApp::LoadEmployeeList() {
    CEmployeesSet probe(m_dataFile.GetDatabase());
    return LoadRows<CEmployeesSet>(
        m_dataFile, probe.GetSelectSQL(), GetLookupCaches().employees,
        [](const CEmployeesSet& set) { return CachedLookupRow::FromEmployee(set); });
}

bool CLookupApp::LoadVehicleList() {
    CVehicleSet probe(m_dataFile.GetDatabase());
    return LoadRows<CVehicleSet>(m_dataFile, probe.GetSelectSQL(), GetLookupCaches().vehicles,
                                 [](const CVehicleSet& set) { return CachedLookupRow::FromVehicle(set); });
}

void CLookupApp::AddStatusIfMissing(const wxString& text) {
    AddUnlessListed(GetLookupCaches().statuses, text);
}

void CLookupApp::AddSectionIfMissing(const wxString& text) {
    AddUnlessListed(GetLookupCaches().sections, text);
}

void CLookupApp::AddConditionString(const wxString& text) {
    if (!text.empty())
        GetLookupCaches().conditions.Add(text);
}

void CLookupApp::AddAssignedToString(const wxString& text) {
    if (!text.empty())
        GetLookupCaches().assignedTo.Add(text);
}

wxArrayString& CLookupApp::GetStatusList() {
    return GetLookupCaches().statuses;
}

wxArrayString& CLookupApp::GetSectionList() {
    return GetLookupCaches().sections;
}

int CLookupApp::SplitCompanyStatusList(wxArrayString& list) {
    wxString& statuses = GetLookupCaches().companyStatusStrings;
    if (statuses.empty())
        statuses = kDefaultCompanyStatuses;
    wxStringTokenizer tokens(statuses, ";", wxTOKEN_STRTOK);
    while (tokens.HasMoreTokens())
        AddUnlessListed(list, tokens.GetNextToken());
    return 1;
}

void CLookupApp::SetCompanyStatusStrings(const wxString& statuses) {
    GetLookupCaches().companyStatusStrings = statuses;
}

const wxString& CLookupApp::GetCompanyStatusStrings() {
    return GetLookupCaches().companyStatusStrings;
}
