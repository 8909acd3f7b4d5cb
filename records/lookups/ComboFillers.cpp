// Filling the editors' combo boxes with lookup values (from the data file, from the cached lists
// or from the location manager), and turning the text typed or picked in such a combo into the
// key of a lookup row.
#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/ui/StringTable.h"
#include "records/lookups/AppLookupSupport.h"
#include "records/lookups/CompanySet.h"
#include "records/lookups/ContactSet.h"
#include "records/lookups/CustomersSet.h"
#include "records/lookups/DealersSet.h"
#include "records/lookups/EmployeesSet.h"
#include "records/lookups/InsurersSet.h"
#include "records/lookups/LookupApp.h"
#include "records/lookups/LookupCaches.h"
#include "records/lookups/LookupCombo.h"
#include "records/lookups/ManufacturersSet.h"
#include "records/lookups/RoomsSet.h"
#include "records/lookups/SetsSet.h"

#include <functional>
#include <wx/log.h>

namespace {

constexpr unsigned int IDS_NO_VEHICLE = 985;
// The ids are not one run (303, then 820 to 829), so they are listed one by one.
// FillVehicleTypeCombo adds the texts in this order.
const unsigned int kVehicleTypeStrings[] = {303, 820, 821, 822, 823, 824, 825, 826, 827, 828, 829};

constexpr int kReadOnlyForwardOnly = dbReadOnly | dbForwardOnly;

// ControlOrder goes through AddString, which leaves the position to the control. AtEnd goes
// through InsertString at -1, which appends, and so keeps an order that the query or the cached
// list already has.
enum class Placement { ControlOrder, AtEnd };

// The key must be attached at the index the control reports. In a sorting control the new entry
// need not be the last one, so a counted index could put the key on another entry.
int AddEntry(ILookupCombo& combo, const wxString& text, long data, Placement placement) {
    const int index = placement == Placement::AtEnd ? combo.InsertString(-1, text) : combo.AddString(text);
    combo.SetItemData(index, data);
    return index;
}

// Opens `Set` on `sql` as a forward-only snapshot and hands every row to `row`.
template <class Set>
bool ForEachRow(CDaoDatabase* database, const wxString& sql, int options,
                const std::function<void(Set&)>& row) {
    // Open, the loop and Close form one reported operation, so a failure at any of these steps
    // ends the pass with false. Rows handed to `row` before the failure are not taken back, and a
    // combo may then be partly filled.
    return db::RunReported([&] {
        Set set(database);
        set.Open(dbOpenSnapshot, sql, options);
        while (!set.IsEOF()) {
            row(set);
            set.MoveNext();
        }
        set.Close();
    });
}

// Works for any set class that has m_Name and m_ID. The combo is emptied before the query runs, so
// after a result of 0 the old entries are gone too.
template <class Set>
int FillContactCombo(CDaoDatabase* database, ILookupCombo& combo, const wxString& sql, int options,
                     Placement placement) {
    combo.ResetContent();
    return ForEachRow<Set>(database, sql, options,
                           [&](Set& set) { AddEntry(combo, set.m_Name, set.m_ID, placement); })
               ? 1
               : 0;
}

// Adds the rooms of `sql` whose display text the combo does not list yet.
bool AddRooms(CDaoDatabase* database, ILookupCombo& combo, const wxString& sql) {
    // Does not empty the combo, so that a caller can add the rooms of a second query to those of a
    // first one.
    return ForEachRow<CRoomsSet>(database, sql, kReadOnlyForwardOnly, [&](CRoomsSet& set) {
        const wxString text = set.GetDisplayTitle();
        wxLogTrace("stowly-lookups", "%s", text);
        // The test looks at the combo as it stands, so it also catches two rooms with the same
        // display text within one query. The first of them gives the entry its key, and the later
        // one is left out.
        if (combo.FindStringExact(text) == -1)
            AddEntry(combo, text, set.m_RoomID, Placement::ControlOrder);
    });
}

// Searches from the end, so of several entries with the same data the last one is selected: with
// data 4, 9, 9 and a search for 9, index 2. Without a match the selection is left untouched.
void SelectLastWithData(ILookupCombo& combo, long data) {
    for (int i = combo.GetCount() - 1; i >= 0; --i) {
        if (combo.GetItemData(i) == data) {
            combo.SetCurSel(i);
            return;
        }
    }
}

// A listed display text "Name {code}" gives back the plain name.
void CutCodeSuffix(wxString& text) {
    // Both the closing brace at the end and a " {" before it are needed. "Desk {D7}" becomes
    // "Desk", while "Desk{D7}" has no space before the brace and stays whole.
    if (!text.EndsWith("}"))
        return;
    const int brace = text.Find(" {");
    if (brace != wxNOT_FOUND)
        text.Truncate(brace);
}

// The common road of the find-or-add operations: the listed entry's key, else the key that
// `create` finds or makes. A failed create adds no entry, so that no key of -1 can be picked
// and stored later.
long FindOrAdd(const wxString& text, ILookupCombo& combo, bool addEntry,
               const std::function<bool(const wxString&, long&)>& create) {
    // An empty text never reaches `create`, so leaving the field blank makes no row. The -1 stands
    // for no key, both here and after a failed create.
    if (text.empty())
        return -1;
    // The list is asked first, by the full display text, so a picked entry gives its own key
    // without a call of `create`.
    const int index = combo.FindStringExact(text);
    if (index != -1)
        return combo.GetItemData(index);
    long key = -1;
    if (!create(text, key))
        return -1;
    // Without addEntry the combo is not touched here, and the same text goes to `create` again
    // next time unless something else has listed it.
    if (addEntry)
        AddEntry(combo, text, key, Placement::ControlOrder);
    return key;
}

// The combo is only read. The new text goes to `add`, so the open combo does not show it as a new
// entry through this function.
void AddIfNotListed(const wxString& text, const ILookupCombo& combo,
                    const std::function<void(const wxString&)>& add) {
    if (!text.empty() && combo.FindStringExact(text) == -1)
        add(text);
}

} // namespace

// ---- Fillers from the data file ----

int CLookupApp::FillEmployeeCombo(ILookupCombo& combo, bool withContact) {
    combo.ResetContent();
    // The probe is never opened. It only supplies the SELECT text of its class, to which the ORDER
    // BY is added.
    CEmployeesSet probe(m_dataFile.GetDatabase());
    const bool ok = ForEachRow<CEmployeesSet>(m_dataFile.GetDatabase(), probe.GetSelectSQL() + " ORDER BY LastName",
                                              dbForwardOnly, [&](CEmployeesSet& set) {
                                                  // With the last name Lee, first name Ann, number 12,
                                                  // extension 34 and no email, the entry reads "Lee,
                                                  // Ann  (12)", and with withContact "Lee, Ann  (12)
                                                  // Ext:34". Empty parts leave out their brackets and
                                                  // labels as well.
                                                  wxString text = set.m_LastName + ", " + set.m_FirstName;
                                                  if (!set.m_EmployeeNumber.empty())
                                                      text += "  (" + set.m_EmployeeNumber + ")";
                                                  if (withContact) {
                                                      if (!set.m_Email.empty())
                                                          text += " " + set.m_Email;
                                                      if (!set.m_Extension.empty())
                                                          text += " Ext:" + set.m_Extension;
                                                  }
                                                  // Appending keeps the order by LastName that the
                                                  // query has set up.
                                                  AddEntry(combo, text, set.m_EmployeeID, Placement::AtEnd);
                                              });
    return ok ? 1 : 0;
}

int CLookupApp::FillCustomerCombo(ILookupCombo& combo) {
    // Again an unopened set that only gives its SELECT text. The sorting is done by the query,
    // hence the placement at the end.
    CCustomersSet probe(m_dataFile.GetDatabase());
    return FillContactCombo<CCustomersSet>(m_dataFile.GetDatabase(), combo,
                                           probe.GetSelectSQL() + " ORDER BY CustomerName", dbForwardOnly,
                                           Placement::AtEnd);
}

int CLookupApp::FillDealerComboEx(ILookupCombo& combo) {
    CDealersSet probe(m_dataFile.GetDatabase());
    // The combo is not emptied here, unlike in FillDealerCombo. Entries it already holds stay in
    // front or among the new ones, so a caller who wants only the dealers has to clear it first.
    const bool ok = ForEachRow<CDealersSet>(
        m_dataFile.GetDatabase(), probe.GetSelectSQL() + " ORDER BY DealerName", dbForwardOnly,
        [&](CDealersSet& set) { combo.InsertItemWithImages(set.m_Name, set.m_ID, 2, 3, 0); });
    return ok ? 1 : 0;
}

int CLookupApp::FillInsurerCombo(ILookupCombo& combo) {
    // The bare table name serves as the source, without an ORDER BY, so the order shown is the
    // control's affair.
    return FillContactCombo<CInsurersSet>(m_dataFile.GetDatabase(), combo, "[Insurers]", dbForwardOnly,
                                          Placement::ControlOrder);
}

int CLookupApp::FillManufacturerCombo(ILookupCombo& combo) {
    return FillContactCombo<CManufacturersSet>(m_dataFile.GetDatabase(), combo, "[Manufacturers]", kReadOnlyForwardOnly,
                                               Placement::ControlOrder);
}

int CLookupApp::FillDealerCombo(ILookupCombo& combo) {
    return FillContactCombo<CDealersSet>(m_dataFile.GetDatabase(), combo, "[Dealers]", kReadOnlyForwardOnly,
                                         Placement::ControlOrder);
}

int CLookupApp::FillCustomerComboUnsorted(ILookupCombo& combo) {
    return FillContactCombo<CCustomersSet>(m_dataFile.GetDatabase(), combo, "[Customers]", kReadOnlyForwardOnly,
                                           Placement::ControlOrder);
}

int CLookupApp::FillSetCombo(ILookupCombo& combo) {
    combo.ResetContent();
    return ForEachRow<CSetsSet>(
               m_dataFile.GetDatabase(), "[Sets]", kReadOnlyForwardOnly,
               [&](CSetsSet& set) { AddEntry(combo, set.m_Name, set.m_NameId, Placement::ControlOrder); })
               ? 1
               : 0;
}

int CLookupApp::FillDisposalMethodCombo(ILookupCombo& combo, long selectedId) {
    combo.ResetContent();
    // "None" carries the key 0, so a selectedId of 0 finds this entry in the search below.
    AddEntry(combo, "None", 0, Placement::ControlOrder);
    const bool ok = ForEachRow<CDaoRecordset>(
        m_dataFile.GetDatabase(), "SELECT DisposalMethodName, DisposalMethodID FROM [DisposalMethods];",
        kReadOnlyForwardOnly, [&](CDaoRecordset& set) {
            // Columns are read by position, 0 for the name and 1 for the ID, so the order in the
            // SELECT must not change alone. A null name still gets an entry, with an empty text,
            // and its key stays selectable.
            const COleVariant name = set.GetFieldValue(0);
            AddEntry(combo, name.IsNullOrEmpty() ? wxString() : name.AsInvariantText(),
                     set.GetFieldValue(1).AsLong(), Placement::ControlOrder);
        });
    if (!ok)
        return 0;
    // Clears the selection first, so an ID that is not listed leaves nothing selected. The search
    // runs after the filling because entries may move while others are added. The first match
    // wins.
    combo.SetCurSel(-1);
    for (int i = 0; i < combo.GetCount(); ++i) {
        if (combo.GetItemData(i) == selectedId) {
            combo.SetCurSel(i);
            break;
        }
    }
    return 1;
}

// A locationId of -1 lists the rooms of all locations, 0 those without a location, and any other
// value the rooms of that location. For 7 the condition is "LocationID = 7".
int CLookupApp::FillRoomCombo(ILookupCombo& combo, long locationId, bool withUnassigned) {
    combo.ResetContent();
    wxString sql;
    if (locationId == -1)
        sql = "SELECT * FROM Rooms ";
    else {
        sql = wxString::Format("SELECT * FROM Rooms WHERE LocationID = %ld", locationId);
        // A room without a location may hold 0 or Null, and a comparison with 0 does not match
        // Null in SQL, so Null is asked for separately.
        if (locationId == 0)
            sql += " OR LocationID IS NULL;";
    }
    if (!AddRooms(m_dataFile.GetDatabase(), combo, sql))
        return 0;
    // For location 0 the first query has already brought the unassigned rooms. For other values
    // they are added after it, and AddRooms skips those whose display text is already listed.
    if (withUnassigned && locationId != 0 &&
        !AddRooms(m_dataFile.GetDatabase(), combo, "SELECT * FROM Rooms WHERE LocationID = 0 OR LocationID IS NULL"))
        return 0;
    return 1;
}

int CLookupApp::FillRoomComboForTreeNode(ILookupCombo& combo, const IRoomTreeSelection& tree,
                                         bool withUnassigned) {
    combo.ResetContent();
    // Without a selection in the tree the result is 0, the same as for a failed query, and the
    // combo is left empty.
    if (!tree.HasSelection())
        return 0;
    const long locationId = tree.SelectedLocationId();
    // These rooms come from the tree's own items, with the texts given there, and are added
    // without a test for duplicates. Only the unassigned rooms below are read from the data file.
    for (const IRoomTreeSelection::RoomItem& room : tree.RoomsOfLocation(locationId))
        AddEntry(combo, room.text, room.roomId, Placement::ControlOrder);
    if (withUnassigned && locationId != 0 &&
        !AddRooms(m_dataFile.GetDatabase(), combo, "SELECT * FROM Rooms WHERE LocationID = 0 OR LocationID IS NULL"))
        return 0;
    return 1;
}

int CLookupApp::FillUnusedCategoryList(ILookupCombo& list) {
    list.ResetContent();
    // The outer join keeps a category without assets as one row whose asset side is Null, and the
    // condition keeps just those rows. A category with two assets gives two joined rows, both with
    // a CategoryID, and both drop out.
    const wxString sql = "SELECT Categories.* FROM Categories LEFT JOIN [Assets] ON Categories.CategoryID = "
                         "[Assets].CategoryID WHERE [Assets].CategoryID Is Null;";
    return ForEachRow<CDaoRecordset>(
               m_dataFile.GetDatabase(), sql, kReadOnlyForwardOnly,
               [&](CDaoRecordset& set) {
                   const COleVariant name = set.GetFieldValue("CategoryName");
                   AddEntry(list, name.IsNullOrEmpty() ? wxString() : name.AsInvariantText(),
                            set.GetFieldValue("CategoryID").AsLong(), Placement::ControlOrder);
               })
               ? 1
               : 0;
}

int CLookupApp::FillCompanyList(ILookupCombo& list) {
    list.ResetContent();
    return ForEachRow<CCompanySet>(m_dataFile.GetDatabase(), "[CompanyInfo]", dbForwardOnly,
                                   [&](CCompanySet& set) {
                                       // The key stored with the entry is CompanyClientID, not the
                                       // AutoID of the row.
                                       AddEntry(list, set.m_CompanyName, set.m_CompanyClientID,
                                                Placement::ControlOrder);
                                   })
               ? 1
               : 0;
}

// ---- Fillers from memory ----

int CLookupApp::FillVehicleTypeCombo(ILookupCombo& combo) {
    // Adds to what the combo holds, without emptying it. No item data is set, so the text is the
    // only value such an entry carries.
    for (unsigned int id : kVehicleTypeStrings)
        combo.AddString(LoadStringResource(id));
    combo.AddString(wxString());
    return 1;
}

int CLookupApp::FillSectionCombo(ILookupCombo& combo) {
    for (const wxString& text : GetLookupCaches().sections)
        combo.AddString(text);
    return 1;
}

int CLookupApp::FillStatusCombo(ILookupCombo& combo) {
    combo.ResetContent();
    // Called before the cached statuses are read. The fillers for sections and assigned-to texts
    // use their cached lists as they stand.
    LoadStatusList();
    for (const wxString& text : GetLookupCaches().statuses)
        combo.AddString(text);
    return 1;
}

int CLookupApp::FillAssignedToCombo(ILookupCombo& combo) {
    combo.ResetContent();
    for (const wxString& text : GetLookupCaches().assignedTo)
        combo.InsertString(-1, text);
    // Appended, so the entries keep the order of the cached list.
    return 1;
}

int CLookupApp::FillCategoryCombo(ILookupCombo& combo) {
    for (const CachedCategory& category : GetLookupCaches().categories)
        AddEntry(combo, category.name, category.id, Placement::ControlOrder);
    return 1;
}

int CLookupApp::FillEmployeeComboFromList(ILookupCombo& combo, long excludedId, long selectedId) {
    // The combo is not emptied here, so a second call without a reset would list the employees
    // twice.
    for (const CachedLookupRow& employee : GetLookupCaches().employees) {
        if (employee.id != excludedId)
            AddEntry(combo, employee.name, employee.id, Placement::ControlOrder);
    }
    // Must come after the loop, since only listed entries can be selected. An employee left out by
    // excludedId is not among those added, even when selectedId names the same one.
    SelectLastWithData(combo, selectedId);
    return 1;
}

int CLookupApp::FillVehicleCombo(ILookupCombo& combo, long excludedId, long selectedId) {
    combo.ResetContent();
    // The "no vehicle" entry stays first whatever the control's order.
    AddEntry(combo, LoadStringResource(IDS_NO_VEHICLE), 0, Placement::AtEnd);
    for (const CachedLookupRow& vehicle : GetLookupCaches().vehicles) {
        if (vehicle.id != excludedId)
            AddEntry(combo, vehicle.name, vehicle.id, Placement::ControlOrder);
    }
    // With a selectedId of 0 the search comes down to the "no vehicle" entry, provided no cached
    // vehicle has the ID 0.
    SelectLastWithData(combo, selectedId);
    return 1;
}

int CLookupApp::FillLocationCombo(ILookupCombo& combo) {
    combo.ResetContent();
    // Without location nodes the combo simply stays empty, and the result is still 1.
    if (ILocationNodes* nodes = GetLookupCaches().locationNodes)
        nodes->FillLocationCombo(combo, false);
    return 1;
}

int CLookupApp::FillLocationComboSelected(ILookupCombo& combo) {
    combo.ResetContent();
    if (ILocationNodes* nodes = GetLookupCaches().locationNodes)
        nodes->FillLocationCombo(combo, true);
    return 1;
}

long CLookupApp::GetComboSelData(const ILookupCombo& combo) {
    const int index = combo.GetCurSel();
    // No selection gives 0, which is also the data of the "None" and "no vehicle" entries, so a
    // caller cannot tell these cases apart by the result.
    return index == -1 ? 0 : combo.GetItemData(index);
}

// ---- Find-or-add ----

long CLookupApp::FindOrAddInsurerFromCombo(const wxString& text, ILookupCombo& combo) {
    return FindOrAdd(text, combo, true,
                     [this](const wxString& name, long& key) { return GetOrCreateInsurerID(name, key); });
}

long CLookupApp::FindOrAddRoomFromCombo(wxString& text, ILookupCombo& combo, long locationId) {
    const long key = FindOrAdd(text, combo, true, [&](const wxString& name, long& id) {
        return GetOrCreateRoomID(name, id, locationId, false);
    });
    // The suffix is cut only after the search, because the combo lists the full display text. With
    // "Lab {L2}" listed under key 14, the result is 14 and the caller's text becomes "Lab".
    // Cutting first would miss that entry.
    CutCodeSuffix(text);
    return key;
}

long CLookupApp::FindOrAddLocationFromCombo(wxString& text, ILookupCombo& combo, bool select) {
    // FindOrAdd adds no entry here. The location is passed on to the location nodes instead, which
    // also fill the location combos, and only once a key has been obtained.
    const long key = FindOrAdd(text, combo, false, [&](const wxString& name, long& id) {
        if (!GetOrCreateLocationID(name, id, wxString(), wxString(), wxString()))
            return false;
        if (ILocationNodes* nodes = GetLookupCaches().locationNodes)
            nodes->AddLocation(name, id, wxString(), select);
        return true;
    });
    CutCodeSuffix(text);
    return key;
}

long CLookupApp::FindOrAddCategoryFromCombo(wxString& text, ILookupCombo& combo) {
    const long key = FindOrAdd(text, combo, true, [this](const wxString& name, long& id) {
        return GetOrCreateCategory(name, wxString(), id, wxString(), 0, 0, true);
    });
    CutCodeSuffix(text);
    return key;
}

long CLookupApp::FindOrAddDisposalMethodFromCombo(const wxString& text, ILookupCombo& combo) {
    // The combo does not receive a new method; the caller gets just the key. The same holds for
    // customers and employees below.
    return FindOrAdd(text, combo, false, [this](const wxString& name, long& key) {
        return GetOrCreateDisposalMethodID(name, key);
    });
}

long CLookupApp::FindOrAddDealerFromCombo(const wxString& text, ILookupCombo& combo) {
    return FindOrAdd(text, combo, true,
                     [this](const wxString& name, long& key) { return GetOrCreateDealerID(name, key); });
}

long CLookupApp::FindOrAddManufacturerFromCombo(wxString& text, ILookupCombo& combo) {
    if (text.empty())
        return -1;
    // The apostrophes go before the search, so the list lookup and the new row use the same text,
    // and the caller sees it changed as well: "O'Neil" becomes "ONeil". A text of apostrophes only
    // ends up empty and gives -1 from FindOrAdd.
    text.Replace("'", wxString());
    return FindOrAdd(text, combo, true, [this](const wxString& name, long& key) {
        return GetOrCreateManufacturerID(name, key);
    });
}

long CLookupApp::FindOrAddCustomerFromCombo(const wxString& text, ILookupCombo& combo) {
    return FindOrAdd(text, combo, false,
                     [this](const wxString& name, long& key) { return GetOrCreateCustomerID(name, key); });
}

long CLookupApp::FindOrAddEmployeeFromCombo(const wxString& text, ILookupCombo& combo) {
    return FindOrAdd(text, combo, false,
                     [this](const wxString& name, long& key) { return GetOrCreateEmployeeID(name, key); });
}

long CLookupApp::FindOrAddSetFromCombo(const wxString& text, ILookupCombo& combo) {
    return FindOrAdd(text, combo, true,
                     [this](const wxString& name, long& key) { return GetOrCreateSetID(name, key); });
}

// ---- Typed texts into the cached lists ----

void CLookupApp::AddStatusIfNew(const wxString& text, const ILookupCombo& combo) {
    AddIfNotListed(text, combo, [this](const wxString& t) { AddStatusIfMissing(t); });
}

void CLookupApp::AddConditionIfNew(const wxString& text, const ILookupCombo& combo) {
    AddIfNotListed(text, combo, [this](const wxString& t) { AddConditionString(t); });
}

void CLookupApp::AddSectionIfNew(const wxString& text, const ILookupCombo& combo) {
    AddIfNotListed(text, combo, [this](const wxString& t) { AddSectionIfMissing(t); });
}

void CLookupApp::AddAssignedToIfNew(const wxString& text, const ILookupCombo& combo) {
    AddIfNotListed(text, combo, [this](const wxString& t) { AddAssignedToString(t); });
}
