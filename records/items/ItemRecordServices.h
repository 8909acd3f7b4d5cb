#pragma once
// What the item record needs of the subsystems around it: the names of lookup rows by ID, the
// find-or-create of lookup rows by name (the import), the field captions and the natural order
// of asset numbers. The defaults work on the data file directly (plain reads and inserts of the
// lookup tables) and give the application's captions (the string table's without an
// application). An item set is made with the services it uses: the defaults unless its maker
// hands it others (the import's, which remember the rows they found or made).
#include "data/datafile/FieldCode.h"

#include <vector>
#include <wx/string.h>

class CDaoDatabase;

// The lookup tables an item refers to by ID.
enum class ItemLookupKind {
    Location,
    Room,
    Category,
    Customer,
    Dealer,
    Manufacturer,
    Insurer,
    Set,
    Employee
};

// One entry of the application's caption list: the caption ID and the name the user gave it.
struct ItemUserFieldCaption {
    long id = 0;
    wxString newName;
};

class ItemRecordServices {
public:
    virtual ~ItemRecordServices() = default;

    // The display name of a lookup row; empty for 0, the Null pseudo-value, no row or a reported
    // database error. Rooms give "name [number or code]" when they have both, employees
    // "LastName, FirstName" (the last name alone without a first name).
    virtual wxString GetLookupName(CDaoDatabase* database, ItemLookupKind kind, long id);
    // The ID of the row of that name, the row added when there is none. A room is looked for in
    // `locationId` (then among rooms of no location) and added there; an employee's text may be
    // "LastName, FirstName". False for an empty name or after a reported database error.
    virtual bool GetOrCreateID(CDaoDatabase* database, ItemLookupKind kind, const wxString& name,
                               long locationId, long& id);

    // The caption of a field by caption ID: the user's name for it, else the built-in caption
    // of the string table with its blanks removed.
    virtual wxString GetFieldCaption(unsigned int captionId);
    // The caption by which the report sort keys name a field (ItemSortMap.h); with
    // `emptyWhenNone` an empty text when no caption record has the id.
    virtual wxString GetSortKeyCaption(unsigned int captionId, bool emptyWhenNone);
    // The application's caption list in its order, and the item field code of a caption ID
    // (0 for an ID that is no user field).
    virtual std::vector<ItemUserFieldCaption> GetUserFieldList();
    virtual FieldCode GetItemFieldIndex(long captionId);

    // Negative, 0 or positive: the natural order of two asset numbers (ascending when the flag
    // is set, else descending).
    virtual int CompareAssetNumbers(const wxString& a, const wxString& b, bool ascending);
};

// The default services, one object for the process.
ItemRecordServices& DefaultItemRecordServices();
