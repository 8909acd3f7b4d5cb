// The type lists of the notebook entry dialog: one for items (and any other owner), one each for
// vehicles, locations and rooms. Each starts with the types stored in the data file and the
// missing defaults, and grows as entries are saved. Two texts are one type when their upper-case
// forms are equal; the first form that entered a list stays.
#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/ui/StringTable.h"
#include "records/lookups/AppLookupSupport.h"
#include "records/lookups/LookupApp.h"
#include "records/lookups/LookupCaches.h"
#include "records/lookups/LookupCombo.h"

#include <algorithm>
#include <vector>

namespace {

// Numbers of string resources. The default types are texts read when a list is loaded, and all
// comparing is done on those texts, not on the numbers.
enum : unsigned int {
    IDS_TYPE_FUEL = 459,
    IDS_TYPE_EXPENSE = 615,
    IDS_TYPE_MAINTENANCE = 901,
    IDS_TYPE_SOFTWARE_LICENSE = 19,
    IDS_TYPE_TASK = 930,
    IDS_TYPE_RENOVATION = 446,
};

// What one list is built from.
struct TypeListRecipe {
    long parentKind; // -1: entries of every owner
    std::vector<unsigned int> defaults;
    // Types that never belong to the list, taken out after loading.
    std::vector<unsigned int> excluded;
};

// With no owner filter this list also takes in types stored for vehicles, locations and rooms, so
// it excludes nothing.
const TypeListRecipe kAssetTypes{-1,
                                 {IDS_TYPE_FUEL, IDS_TYPE_EXPENSE, IDS_TYPE_MAINTENANCE,
                                  IDS_TYPE_SOFTWARE_LICENSE, IDS_TYPE_TASK, IDS_TYPE_RENOVATION},
                                 {}};
// The owner kinds 49, 1 and 4 in these recipes are the ParentItemType values of RecordKind in
// NotebookItemSet.h and must change together with them. The exclusions here apply even when a
// vehicle's stored entry uses such a type.
const TypeListRecipe kVehicleTypes{49,
                                   {IDS_TYPE_FUEL, IDS_TYPE_EXPENSE, IDS_TYPE_MAINTENANCE, IDS_TYPE_TASK},
                                   {IDS_TYPE_SOFTWARE_LICENSE, IDS_TYPE_RENOVATION}};
const TypeListRecipe kLocationTypes{
    1, {IDS_TYPE_EXPENSE, IDS_TYPE_MAINTENANCE, IDS_TYPE_TASK, IDS_TYPE_RENOVATION}, {}};
const TypeListRecipe kRoomTypes{
    4, {IDS_TYPE_EXPENSE, IDS_TYPE_MAINTENANCE, IDS_TYPE_TASK, IDS_TYPE_RENOVATION}, {}};

bool SameType(const wxString& a, const wxString& b) {
    return a.Upper() == b.Upper();
}

bool HoldsType(const wxArrayString& list, const wxString& type) {
    return std::any_of(list.begin(), list.end(),
                       [&](const wxString& entry) { return SameType(entry, type); });
}

// Rebuilds the list from nothing, so a type that was added by AddType but is in no stored entry
// disappears on a reload. False means the read failed; the exclusions and defaults are then not
// applied.
bool LoadTypes(CDaoDatabase* database, const TypeListRecipe& recipe, wxArrayString& list) {
    list.clear();
    // The Null test doesn't catch zero-length texts; those are dropped in the loop below.
    wxString sql = "SELECT DISTINCT Type FROM NotebookItems WHERE Type IS NOT NULL AND ItemID > 0";
    if (recipe.parentKind >= 0)
        sql += wxString::Format(" AND ParentItemType = %ld", recipe.parentKind);
    const bool read = db::RunReported([&] {
        CDaoRecordset set(database);
        // A forward-only snapshot can be read just once from start to end, which is all the loop
        // needs.
        set.Open(dbOpenSnapshot, sql, dbForwardOnly | dbReadOnly | dbSeeChanges);
        while (!set.IsEOF()) {
            const COleVariant value = set.GetFieldValue("Type");
            const wxString type = value.IsNullOrEmpty() ? wxString() : value.AsInvariantText();
            if (!type.empty())
                list.Add(type);
            set.MoveNext();
        }
        set.Close();
    });
    if (!read)
        return false;
    for (unsigned int id : recipe.excluded) {
        const wxString excluded = LoadStringResource(id);
        // Runs from the end because RemoveAt moves the later entries down; counting up would skip
        // the one after each removal. The test comes before the decrement takes effect, so three
        // entries are visited as 2, 1, 0 and the unsigned index never wraps inside the loop.
        for (size_t i = list.size(); i-- > 0;) {
            if (SameType(list[i], excluded))
                list.RemoveAt(i);
        }
    }
    // Every default is looked for in the loaded types before any is appended.
    std::vector<wxString> missing;
    for (unsigned int id : recipe.defaults) {
        const wxString type = LoadStringResource(id);
        // A stored "fuel" keeps a default "Fuel" out, and the stored spelling stays. With no
        // stored types, the defaults are added in recipe order.
        if (!HoldsType(list, type))
            missing.push_back(type);
    }
    for (const wxString& type : missing)
        list.Add(type);
    return true;
}

// Changes only the list in memory; a type already held in another letter case leaves it as it is.
void AddType(wxArrayString& list, const wxString& type) {
    if (!HoldsType(list, type))
        list.Add(type);
}

// Returns the length of the list, not what the combo holds, and does not clear the combo first.
int FillCombo(const wxArrayString& list, ILookupCombo& combo) {
    for (const wxString& type : list)
        combo.AddString(type);
    return static_cast<int>(list.size());
}

} // namespace

// The four loaders differ only in recipe and target list. They need the data file's database, and
// what they load stays in the lookup caches for the Add and Fill methods below.
bool CLookupApp::LoadNotebookTypes() {
    return LoadTypes(m_dataFile.GetDatabase(), kAssetTypes, GetLookupCaches().assetNotebookTypes);
}
bool CLookupApp::LoadVehicleNotebookTypes() {
    return LoadTypes(m_dataFile.GetDatabase(), kVehicleTypes, GetLookupCaches().vehicleNotebookTypes);
}
bool CLookupApp::LoadLocationNotebookTypes() {
    return LoadTypes(m_dataFile.GetDatabase(), kLocationTypes, GetLookupCaches().locationNotebookTypes);
}
// Kind 4 is the room kind, hence the room recipe and list.
bool CLookupApp::LoadKind4NotebookTypes() {
    return LoadTypes(m_dataFile.GetDatabase(), kRoomTypes, GetLookupCaches().roomNotebookTypes);
}

void CLookupApp::AddAssetNotebookType(const wxString& type) {
    AddType(GetLookupCaches().assetNotebookTypes, type);
}
// Only the vehicle list grows here. The asset list shows the new type once it is loaded again
// after an entry with that type was stored.
void CLookupApp::AddVehicleNotebookType(const wxString& type) {
    AddType(GetLookupCaches().vehicleNotebookTypes, type);
}
void CLookupApp::AddLocationNotebookType(const wxString& type) {
    AddType(GetLookupCaches().locationNotebookTypes, type);
}
void CLookupApp::AddKind4NotebookType(const wxString& type) {
    AddType(GetLookupCaches().roomNotebookTypes, type);
}

// Reads the cached list without a query, so a list neither loaded nor added to gives 0 and an
// unchanged combo.
int CLookupApp::FillAssetNotebookTypeCombo(ILookupCombo& combo) {
    return FillCombo(GetLookupCaches().assetNotebookTypes, combo);
}
int CLookupApp::FillVehicleNotebookTypeCombo(ILookupCombo& combo) {
    return FillCombo(GetLookupCaches().vehicleNotebookTypes, combo);
}
int CLookupApp::FillLocationNotebookTypeCombo(ILookupCombo& combo) {
    return FillCombo(GetLookupCaches().locationNotebookTypes, combo);
}
int CLookupApp::FillKind4NotebookTypeCombo(ILookupCombo& combo) {
    return FillCombo(GetLookupCaches().roomNotebookTypes, combo);
}
