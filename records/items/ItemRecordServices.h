#pragma once
// What the item record needs of the subsystems around it: the names of lookup rows by ID, the
// find-or-create of lookup rows by name (the import), the field captions, the sort order of the
// list shown for the selected navigation node, the natural order of asset numbers, the item
// editor and the item page. The application and the window layer register one object at
// start-up. Until then the defaults work on the data file directly (plain reads and inserts of
// the lookup tables), give the string table's captions, sort ascending and open no editor or
// page, so the record works without a display.
#include "db/FieldCode.h"

#include <vector>
#include <wx/string.h>

class CDaoDatabase;
class CDetailsView;
class CItemsSet;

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
    // The application's caption list in its order, and the item field code of a caption ID
    // (0 for an ID that is no user field).
    virtual std::vector<ItemUserFieldCaption> GetUserFieldList();
    virtual FieldCode GetItemFieldIndex(long captionId);

    // The sort state (1 ascending, 2 descending) of the list type of the selected node.
    virtual int GetSelectedListSortOrder();
    // Negative, 0 or positive: the natural order of two asset numbers (ascending when the flag
    // is set, else descending).
    virtual int CompareAssetNumbers(const wxString& a, const wxString& b, bool ascending);

    // Opens the modeless item editor on the item with the caption and start page, selecting
    // the notebook entry when it is not 0; false when no editor was opened.
    virtual bool OpenItemEditor(CItemsSet& item, const wxString& caption, int startPage, long entryId);
    // Builds the item's page without pictures and shows it in the detail view.
    virtual void ShowItemPage(CItemsSet& item, CDetailsView* view);
};

// Installs the services (not owned; null restores the defaults) and answers the previous ones.
ItemRecordServices* SetItemRecordServices(ItemRecordServices* services);
ItemRecordServices& GetItemRecordServices();
