/*
 * Turns lookup IDs into display names and names into IDs by running SQL on the lookup tables, and
 * passes captions and asset number comparison on to the application's code. Both lookups take
 * their table and column names from one mapping by kind, with special handling for rooms and
 * employees. Database errors inside them end in a fallback result. Nothing is cached here, so a
 * repeated lookup queries the file again.
 */
#include "records/items/ItemRecordServices.h"

#include "core/app/FieldName.h"
#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/jet/SqlQuoting.h"
#include "platform/ui/StringTable.h"
#include "records/items/ItemApp.h"
#include "records/items/ItemSortMap.h"

#include <new>

namespace {

// Where each lookup kind keeps its rows.
struct LookupTable {
    const char* table;
    const char* key;
    const char* name;
};

// These names go into the SQL as they stand, so they must stay fixed identifiers and never come
// from user text. A new kind needs its own case here.
LookupTable TableOf(ItemLookupKind kind) {
    switch (kind) {
    case ItemLookupKind::Location:
        return {"BrindleLocations", "LocationID", "LocationName"};
    case ItemLookupKind::Room:
        return {"Rooms", "RoomID", "DeptName"};
    case ItemLookupKind::Category:
        return {"Categories", "CategoryID", "CategoryName"};
    case ItemLookupKind::Customer:
        return {"Customers", "CustomerID", "CustomerName"};
    case ItemLookupKind::Dealer:
        return {"Dealers", "DealerId", "DealerName"};
    case ItemLookupKind::Manufacturer:
        return {"Manufacturers", "CompanyID", "CompanyName"};
    case ItemLookupKind::Insurer:
        return {"Insurers", "InsurerID", "InsurerName"};
    case ItemLookupKind::Set:
        return {"Sets", "NameId", "Name"};
    case ItemLookupKind::Employee:
        return {"Employees", "EmployeeID", "LastName"};
    }
    return {"", "", ""};
}

// Both 0 and the pseudo-null value that a Null long holds mean that no row is referred to.
bool NamesNoRow(long id) {
    return id == 0 || id == AFX_DAO_LONG_PSEUDO_NULL;
}

wxString KeyText(long id) {
    return wxString::Format("%ld", id);
}

// The first row's key of `sql`, or 0 when there is none. Throws on database errors.
long FirstKey(CDaoDatabase* database, const wxString& sql) {
    // The callers' queries have no ORDER BY, so the engine decides which of several matching rows
    // comes first. GetOrCreateID takes 0 as not found.
    CDaoRecordset rs(database);
    rs.Open(dbOpenSnapshot, sql, dbReadOnly);
    return rs.IsEOF() ? 0 : rs.GetFieldValue(0).AsLong();
}

// A split of "LastName, FirstName"; a text without a comma is a last name.
void SplitEmployeeName(const wxString& text, wxString& lastName, wxString& firstName) {
    // Only the first comma splits: "Doe, Jane, MD" gives "Doe" and "Jane, MD". Both parts lose
    // their outer blanks, but a text without a comma is kept untouched.
    const int comma = text.Find(',');
    if (comma == wxNOT_FOUND) {
        lastName = text;
        firstName.clear();
        return;
    }
    lastName = text.Left(comma).Strip(wxString::both);
    firstName = text.Mid(comma + 1).Strip(wxString::both);
}

} // namespace

ItemRecordServices& DefaultItemRecordServices() {
    static ItemRecordServices defaults;
    return defaults;
}

wxString ItemRecordServices::GetLookupName(CDaoDatabase* database, ItemLookupKind kind, long id) {
    if (NamesNoRow(id) || !database)
        return wxString();
    const LookupTable t = TableOf(kind);
    // The extra column must come second, since the reading below takes it by index 1.
    wxString columns = t.name;
    if (kind == ItemLookupKind::Room)
        columns += ", NumberOrCode";
    else if (kind == ItemLookupKind::Employee)
        columns += ", FirstName";
    return db::ReadReported(wxString(), [&]() -> wxString {
        CDaoRecordset rs(database);
        rs.Open(dbOpenSnapshot,
                "SELECT " + columns + " FROM [" + t.table + "] WHERE [" + t.key + "] = " + KeyText(id),
                dbReadOnly);
        if (rs.IsEOF())
            return wxString();
        const wxString name = rs.GetFieldValue(0).AsInvariantText();
        if (kind == ItemLookupKind::Room) {
            const wxString code = rs.GetFieldValue(1).AsInvariantText();
            if (!name.empty() && !code.empty())
                return name + " [" + code + "]";
            return name.empty() ? code : name;
        }
        // The joined form "Doe, Jane" is the one SplitEmployeeName takes apart, so a shown name
        // can be looked up again.
        if (kind == ItemLookupKind::Employee) {
            const wxString first = rs.GetFieldValue(1).AsInvariantText();
            return first.empty() ? name : name + ", " + first;
        }
        return name;
    });
}

bool ItemRecordServices::GetOrCreateID(CDaoDatabase* database, ItemLookupKind kind, const wxString& name,
                                       long locationId, long& id) {
    if (name.empty() || !database)
        return false;
    const LookupTable t = TableOf(kind);
    const wxString select = wxString("SELECT [") + t.key + "] FROM [" + t.table + "] WHERE ";
    // For kinds other than employees lastName carries the whole name unsplit; the general query
    // and the insert below rely on that.
    wxString lastName = name, firstName;
    if (kind == ItemLookupKind::Employee)
        SplitEmployeeName(name, lastName, firstName);
    const long location = NamesNoRow(locationId) ? 0 : locationId;
    return db::ReadReported(false, [&] {
        long found = 0;
        if (kind == ItemLookupKind::Room) {
            const wxString byName = select + "[DeptName] = " + jet::QuoteSqlText(name);
            found = FirstKey(database, byName + " AND [LocationID] = " + KeyText(location));
            // For "Attic" in location 5, rooms of location 5 are tried first, then those with
            // location 0 or NULL; only if both fail is a new "Attic" added under 5.
            if (found == 0 && location != 0)
                found = FirstKey(database, byName + " AND ([LocationID] = 0 OR [LocationID] IS NULL)");
        } else if (kind == ItemLookupKind::Employee && !firstName.empty()) {
            found = FirstKey(database, select + "[LastName] = " + jet::QuoteSqlText(lastName) +
                                           " AND [FirstName] = " + jet::QuoteSqlText(firstName));
        } else {
            // An employee given without a first name matches on the last name alone, whatever
            // first name the row has.
            found = FirstKey(database, select + "[" + t.name + "] = " + jet::QuoteSqlText(lastName));
        }
        if (found != 0) {
            id = found;
            return true;
        }
        // A new row: the record set gives it its AutoNumber key at once.
        CDaoRecordset rs(database);
        // Key 0 stands for no row, so the condition keeps existing rows out of a record set needed
        // only for the insert.
        rs.Open(dbOpenDynaset, wxString("SELECT * FROM [") + t.table + "] WHERE [" + t.key + "] = 0");
        rs.AddNew();
        rs.SetFieldValue(t.name, lastName);
        if (kind == ItemLookupKind::Employee && !firstName.empty())
            rs.SetFieldValue("FirstName", firstName);
        if (kind == ItemLookupKind::Room)
            rs.SetFieldValue("LocationID", COleVariant(location));
        // The key is read before Update, because afterwards DAO no longer has the new row as its
        // current one.
        const long newId = rs.GetFieldValue(t.key).AsLong();
        rs.Update();
        // Set only once Update has succeeded, so a failed insert leaves the caller's id unchanged.
        id = newId;
        return true;
    });
}

// The captions are the application's (the names the user gave the fields); without an
// application object the string table's.
wxString ItemRecordServices::GetFieldCaption(unsigned int captionId) {
    wxString caption;
    if (CItemApp* app = AfxGetItemApp())
        return app->DataFile().GetFieldCaption(caption, static_cast<long>(captionId), false);
    caption = LoadStringResource(captionId);
    caption.Replace(" ", "");
    return caption;
}

wxString ItemRecordServices::GetSortKeyCaption(unsigned int captionId, bool emptyWhenNone) {
    return DefaultFieldCaption(captionId, emptyWhenNone);
}

std::vector<ItemUserFieldCaption> ItemRecordServices::GetUserFieldList() {
    std::vector<ItemUserFieldCaption> list;
    if (CItemApp* app = AfxGetItemApp())
        for (const CFieldName& entry : app->DataFile().GetFieldCaptionList())
            list.push_back({entry.m_ID, entry.m_strNewFieldName});
    return list;
}

FieldCode ItemRecordServices::GetItemFieldIndex(long captionId) {
    CItemApp* app = AfxGetItemApp();
    // Without an application the answer is 0, the same as for an ID that is no user field.
    return app ? static_cast<FieldCode>(app->DataFile().GetItemFieldIndex(captionId)) : 0;
}

int ItemRecordServices::CompareAssetNumbers(const wxString& a, const wxString& b, bool ascending) {
    return CItemApp::CompareAssetNumbers(a, b, ascending ? 1 : 0);
}
