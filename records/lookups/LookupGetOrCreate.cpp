// Get-or-create by name: a name typed by the user or read by an import becomes the key of the
// lookup row of that name, the row being added when none bears the name. Names are put into the
// SQL as quoted literals and match by the data file's text equality, which ignores letter case.
#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/dao/DaoTransaction.h"
#include "platform/jet/SqlQuoting.h"
#include "records/lookups/AppLookupSupport.h"
#include "records/lookups/CategoriesSet.h"
#include "records/lookups/CustomersSet.h"
#include "records/lookups/DealersSet.h"
#include "records/lookups/EmployeesSet.h"
#include "records/lookups/InsurersSet.h"
#include "records/lookups/LocationTableSet.h"
#include "records/lookups/LookupApp.h"
#include "records/lookups/LookupCaches.h"
#include "records/lookups/ManufacturersSet.h"
#include "records/lookups/RoomsSet.h"
#include "records/lookups/SetsSet.h"

namespace {

// Reads the key column of the first row of a lookup statement; false when it gives no row. A
// read-only forward pass reads just that row (the name columns are indexed).
bool FindKey(CDaoDatabase* database, const wxString& sql, const wxString& keyColumn, long& key,
             int openType = dbOpenSnapshot, int options = dbReadOnly | dbForwardOnly) {
    // Answers the first row the statement gives, in whatever order the engine delivers it, as the
    // statements here carry no ORDER BY.
    CDaoRecordset set(database);
    set.Open(openType, sql, options);
    const bool found = !set.IsEOF();
    // When no row comes, key keeps what the caller put there. The callers start it at 0 and go by
    // the result, not by the key.
    if (found)
        key = set.GetFieldValue(keyColumn).AsLong();
    set.Close();
    return found;
}

// Adds a row through a lookup set opened on `sql` for adding only (it reads none of the rows
// there are): `fill` assigns the columns of the new row; the key member of the stored row goes
// to `key`. The AutoNumber claimed at AddNew and the row land in one commit.
template <class Set, class Fill>
void AddRow(CDaoDatabase* database, const wxString& sql, long& key, Fill fill) {
    // The set's type decides which table and columns are bound, so fill can assign plain members
    // between AddNew and Update. An exception in any step leaves key unassigned, because it is
    // read last.
    Set set(database);
    set.Open(dbOpenDynaset, sql, dbAppendOnly);
    CDaoTransaction transaction(database);
    set.AddNew();
    fill(set);
    set.Update();
    transaction.Commit();
    // After Update, DAO does not make the added row the current one. Moving to the last modified
    // bookmark loads it, and only then does GetID read the new row's AutoNumber.
    set.SetBookmark(set.GetLastModifiedBookmark());
    key = set.GetID();
    set.Close();
}

// The common road of the simple tables: look up by name, else add a row through `Set`.
template <class Set, class Fill>
bool GetOrCreate(CDaoDatabase* database, const wxString& name, const wxString& lookupSql,
                 const wxString& keyColumn, long& id, Fill fill) {
    // An empty name neither searches nor adds a row, and id keeps the caller's value.
    if (name.empty())
        return false;
    // The work runs on a local key, and id is assigned as the last step. If the lookup or the add
    // throws, the assignment is skipped and the caller's id stays as it was.
    return db::RunReported([&] {
        long key = 0;
        if (!FindKey(database, lookupSql, keyColumn, key)) {
            // This set is never opened. It only supplies the default SQL of its table, on which
            // AddRow opens a set of its own.
            Set probe(database);
            AddRow<Set>(database, probe.GetDefaultSQL(), key, fill);
        }
        id = key;
    });
}

// Splits a typed person's name: "Last, First", "First Last..." or a last name alone.
void SplitEmployeeName(const wxString& typed, wxString& first, wxString& last) {
    wxString text = typed;
    // Trimming comes before the search for a blank. Otherwise "Smith " would be split at its
    // trailing blank into the first name "Smith" and an empty last name.
    text.Trim(true).Trim(false);
    const int comma = text.Find(',');
    const int blank = text.Find(' ');
    // The comma is tested before the blank, so "van Dyke, John" splits at the comma into last "van
    // Dyke" and first "John", although a blank comes earlier.
    if (comma != wxNOT_FOUND) {
        last = text.Left(comma);
        first = text.Mid(comma + 1);
    } else if (blank != wxNOT_FOUND) {
        // Only the first blank splits: in "John van Dyke" it is at index 4, which gives first
        // "John" and last "van Dyke".
        first = text.Left(blank);
        last = text.Mid(blank + 1);
    } else {
        last = text;
        first.clear();
    }
    // The parts still carry the blanks around the separator: "Smith, John" leaves " John" after
    // the comma. For "Smith," the first name ends up empty, and the caller then searches by last
    // name alone.
    first.Trim(true).Trim(false);
    last.Trim(true).Trim(false);
}

} // namespace

// Differs from its siblings on an empty name: id is set to 0 here, where the others leave it
// untouched.
bool CLookupApp::GetOrCreateSetID(const wxString& name, long& id) {
    if (name.empty()) {
        id = 0;
        return false;
    }
    return GetOrCreate<CSetsSet>(m_dataFile.GetDatabase(), name,
                                 "SELECT NameId FROM Sets WHERE [Name] = " + jet::QuoteSqlText(name) + ";",
                                 "NameId", id, [&](CSetsSet& set) { set.m_Name = name; });
}

// Number, barcode and notes go only into a newly added row. When the name is found, the stored
// location keeps its own values and these arguments have no effect. The lookup goes by name alone,
// whatever company the location belongs to, while a new row gets the current company's ID.
bool CLookupApp::GetOrCreateLocationID(const wxString& name, long& id, const wxString& numberOrCode,
                                       const wxString& barcode, const wxString& notes) {
    const long company = GetCurrentCompanyID();
    return GetOrCreate<CLocationTableSet>(
        m_dataFile.GetDatabase(), name,
        "SELECT LocationID FROM BrindleLocations WHERE [LocationName] = " + jet::QuoteSqlText(name) + ";",
        "LocationID", id, [&](CLocationTableSet& set) {
            set.m_LocationName = name;
            set.m_NumberOrCode = numberOrCode;
            set.m_LocationBarcode = barcode;
            set.m_LocationNotes = notes;
            set.m_CompanyClientID = company;
        });
}

// Looks for the room in the given location first, then among the rooms whose LocationID is 0, and
// adds one only when both fail. A room found under 0 is answered as it stands and is not moved to
// the location.
bool CLookupApp::GetOrCreateRoomID(const wxString& name, long& id, long locationId, bool importMark) {
    if (name.empty())
        return false;
    CDaoDatabase* database = m_dataFile.GetDatabase();
    return db::RunReported([&] {
        const wxString byName =
            "SELECT RoomID FROM Rooms WHERE [DeptName] = " + jet::QuoteSqlText(name) + " AND LocationID = ";
        long key = 0;
        const int snapshot = dbOpenSnapshot;
        const int options = dbReadOnly | dbForwardOnly;
        // For location 7 the statement ends in "LocationID = 7", then in "LocationID = 0". The &&
        // runs the second lookup only after the first found nothing, so the location's own room
        // wins over a room of that name under 0.
        if (!FindKey(database, byName + wxString::Format("%ld", locationId), "RoomID", key, snapshot,
                     options) &&
            !FindKey(database, byName + "0", "RoomID", key, snapshot, options)) {
            CRoomsSet probe(database);
            AddRow<CRoomsSet>(database, probe.GetDefaultSQL(), key, [&](CRoomsSet& set) {
                set.m_DeptName = name;
                set.m_LocationID = locationId;
                // Marks only rooms added by this call; a room that was already there keeps its
                // ImportID.
                if (importMark)
                    set.m_ImportID = 1;
            });
        }
        id = key;
    });
}

// A new row gets its name and nothing else here. The key column is passed as text besides standing
// in the SELECT, and the two must agree, since FindKey fetches the value by that name.
bool CLookupApp::GetOrCreateCustomerID(const wxString& name, long& id) {
    return GetOrCreate<CCustomersSet>(
        m_dataFile.GetDatabase(), name,
        "SELECT CustomerID FROM Customers WHERE [CustomerName] = " + jet::QuoteSqlText(name) + ";",
        "CustomerID", id, [&](CCustomersSet& set) { set.m_Name = name; });
}

bool CLookupApp::GetOrCreateDealerID(const wxString& name, long& id) {
    return GetOrCreate<CDealersSet>(
        m_dataFile.GetDatabase(), name,
        "SELECT DealerId FROM Dealers WHERE [DealerName] = " + jet::QuoteSqlText(name) + ";", "DealerId", id,
        [&](CDealersSet& set) { set.m_Name = name; });
}

bool CLookupApp::GetOrCreateInsurerID(const wxString& name, long& id) {
    return GetOrCreate<CInsurersSet>(
        m_dataFile.GetDatabase(), name,
        "SELECT InsurerID FROM Insurers WHERE [InsurerName] = " + jet::QuoteSqlText(name) + ";", "InsurerID",
        id, [&](CInsurersSet& set) { set.m_Name = name; });
}

// The key of this table is called CompanyID. It identifies a manufacturer row and is not the ID
// that GetCurrentCompanyID answers.
bool CLookupApp::GetOrCreateManufacturerID(const wxString& name, long& id) {
    return GetOrCreate<CManufacturersSet>(
        m_dataFile.GetDatabase(), name,
        "SELECT CompanyID FROM Manufacturers WHERE [CompanyName] = " + jet::QuoteSqlText(name) + ";",
        "CompanyID", id, [&](CManufacturersSet& set) { set.m_Name = name; });
}

// Adds its row with an INSERT statement instead of a record set, so there is no bookmark to read
// the new key from. The same lookup is run a second time to fetch it.
bool CLookupApp::GetOrCreateDisposalMethodID(const wxString& name, long& id) {
    if (name.empty())
        return false;
    CDaoDatabase* database = m_dataFile.GetDatabase();
    const wxString lookup = "SELECT DisposalMethodID FROM DisposalMethods WHERE [DisposalMethodName] = " +
                            jet::QuoteSqlText(name) + ";";
    // Without a key read back the add did not give the caller a row, so it is no success.
    bool haveKey = false;
    const bool ran = db::RunReported([&] {
        long key = 0;
        if (!FindKey(database, lookup, "DisposalMethodID", key)) {
            lookup_support::RunStatement(database,
                                         "INSERT INTO DisposalMethods (DisposalMethodName) VALUES (" +
                                             jet::QuoteSqlText(name) + ")");
            if (!FindKey(database, lookup, "DisposalMethodID", key))
                return;
        }
        id = key;
        haveKey = true;
    });
    // Leaving the lambda early is not an exception, so the run's result alone would not reveal a
    // missing key.
    return ran && haveKey;
}

bool CLookupApp::GetOrCreateEmployeeID(const wxString& name, long& id) {
    if (name.empty())
        return false;
    wxString first, last;
    SplitEmployeeName(name, first, last);
    // A name without a first part matches on the last name alone, so "Smith" can answer the row of
    // a John Smith. With both parts, both columns must match.
    const wxString lookup =
        first.empty() ? "SELECT EmployeeID FROM Employees WHERE [LastName] = " + jet::QuoteSqlText(last)
                      : "SELECT EmployeeID FROM Employees WHERE [FirstName] = " + jet::QuoteSqlText(first) +
                            " AND LastName = " + jet::QuoteSqlText(last);
    CDaoDatabase* database = m_dataFile.GetDatabase();
    return db::RunReported([&] {
        long key = 0;
        if (!FindKey(database, lookup, "EmployeeID", key)) {
            CEmployeesSet probe(database);
            AddRow<CEmployeesSet>(database, probe.GetSelectSQL(), key, [&](CEmployeesSet& set) {
                set.m_FirstName = first;
                set.m_LastName = last;
            });
        }
        id = key;
    });
}

// Does the add itself instead of through AddRow, because the cache and the tree need the whole
// stored row and not just its key. For a category that exists, only id is set: the other arguments
// are ignored, and cache and tree stay as they are.
bool CLookupApp::GetOrCreateCategory(const wxString& name, const wxString& description, long& id,
                                     const wxString& numberOrCode, long lifeInYears, long depMethod,
                                     bool addToTree) {
    if (name.empty())
        return false;
    CDaoDatabase* database = m_dataFile.GetDatabase();
    const wxString lookup =
        "SELECT CategoryID FROM Categories WHERE [CategoryName] = " + jet::QuoteSqlText(name) + ";";
    return db::RunReported([&] {
        long key = 0;
        if (FindKey(database, lookup, "CategoryID", key)) {
            id = key;
            return;
        }
        CCategoriesSet set(database);
        set.Open(dbOpenDynaset, set.GetDefaultSQL(), dbAppendOnly);
        CDaoTransaction transaction(database);
        set.AddNew();
        set.m_CategoryName = name;
        set.m_Description = description;
        set.m_NumberOrCode = numberOrCode;
        set.m_CatLifeInYears = lifeInYears;
        set.m_CatDepMethod = depMethod;
        set.Update();
        transaction.Commit();
        set.SetBookmark(set.GetLastModifiedBookmark());
        // Taken after the move to the new row, so that it carries the new key, and before the set
        // is closed.
        const CachedCategory category = CachedCategory::FromRow(set);
        set.Close();
        id = category.id;
        LookupCaches& caches = GetLookupCaches();
        // The cache is extended only after the commit, so a failed add leaves no entry behind. The
        // entry goes to the end of the list, whatever its name.
        caches.categories.push_back(category);
        // The cached list grows even when no node is wanted or no tree is registered.
        if (addToTree && caches.categoryTree) {
            ICategoryTree::Item item = caches.categoryTree->InsertCategory(category);
            caches.categoryTree->SortRoot();
            // Ties the new item to the category's ID, by which RemoveCategoryNode later finds the
            // node to delete.
            caches.categoryTree->MapCategoryItem(category.id, item);
        }
    });
}

// Adds a category with only a name and without a tree node, though the cached list still receives
// it.
bool CLookupApp::GetOrCreateCategoryID(const wxString& name, long& id) {
    return GetOrCreateCategory(name, wxString(), id, wxString(), 0, 0, false);
}
