#pragma once
// What the application's lookup helpers keep between calls: the cached value lists and lookup
// rows that fill the editors' combo boxes, the notebook entry types, the company's status list,
// and the parts of the navigation that the helpers keep in step: the Categories tree, which the
// window layer registers, and the location manager's nodes, which the application's manager
// registers while it lives. Without them nothing is kept in step and the helpers work on the
// data file alone.
#include <vector>
#include <wx/arrstr.h>
#include <wx/string.h>

class CCategoriesSet;
class CEmployeesSet;
class CVehicleSet;
class ILookupCombo;

// A category row as the cached list and the Categories tree hold it.
struct CachedCategory {
    long id = 0;
    wxString name;
    wxString description;
    wxString numberOrCode;
    long lifeInYears = 0;
    long depMethod = 0;

    static CachedCategory FromRow(const CCategoriesSet& set);
};

// An employee or vehicle row: its key and its display name.
struct CachedLookupRow {
    long id = 0;
    wxString name;

    // LastName, or LastName, ", " and FirstName when FirstName is not empty.
    static CachedLookupRow FromEmployee(const CEmployeesSet& set);
    // The year (when not 0), make, model and licence number (those not empty) joined by single
    // blanks.
    static CachedLookupRow FromVehicle(const CVehicleSet& set);
};

// The Categories tab's tree, as the window layer offers it.
class ICategoryTree {
public:
    using Item = void*;
    virtual ~ICategoryTree() = default;
    // Adds a node for the category under the root and answers its item.
    virtual Item InsertCategory(const CachedCategory& category) = 0;
    // Records the item of a category in the tree's map from category ID to item.
    virtual void MapCategoryItem(long categoryId, Item item) = 0;
    // Sorts the children of the root.
    virtual void SortRoot() = 0;
    // Deletes the item of a category, when the map knows it.
    virtual void RemoveCategoryNode(long categoryId) = 0;
};

// The location manager's side of the helpers (its nodes and the Locations tree).
class ILocationNodes {
public:
    virtual ~ILocationNodes() = default;
    // Creates a location node, puts it first and adds it to the Locations tree.
    virtual void AddLocation(const wxString& name, long locationId, const wxString& description,
                             bool select) = 0;
    // Removes the node of a location; false when there is none.
    virtual bool DeleteLocation(long locationId) = 0;
    // Fills a combo with the location names, the node's ID as item data, leaving out the
    // deleted-items and disposed-assets locations; with `selectCurrent` the current location
    // (else the default one) is selected.
    virtual void FillLocationCombo(ILookupCombo& combo, bool selectCurrent) = 0;
    // Removes a room's node from the Locations tree.
    virtual void RemoveRoomNode(long roomId) = 0;
};

// A navigation tree as the room combo of its selected location reads it.
class IRoomTreeSelection {
public:
    struct RoomItem {
        wxString text; // the tree item's text
        long roomId = 0;
    };
    virtual ~IRoomTreeSelection() = default;
    virtual bool HasSelection() const = 0;
    // The location of the selected node: a location's own ID, a room's location, else 0.
    virtual long SelectedLocationId() const = 0;
    // The room nodes directly under the location's tree item, in tree order.
    virtual std::vector<RoomItem> RoomsOfLocation(long locationId) const = 0;
};

struct LookupCaches {
    // The four value lists of free-text item columns.
    wxArrayString sections;
    wxArrayString statuses;
    wxArrayString conditions;
    wxArrayString assignedTo;
    // The three lists of lookup rows.
    std::vector<CachedCategory> categories;
    std::vector<CachedLookupRow> employees;
    std::vector<CachedLookupRow> vehicles;
    // The notebook entry types of items (any owner), vehicles, locations and rooms.
    wxArrayString assetNotebookTypes;
    wxArrayString vehicleNotebookTypes;
    wxArrayString locationNotebookTypes;
    wxArrayString roomNotebookTypes;
    // The company's ";"-separated status list.
    wxString companyStatusStrings;
    // Registered by the Categories tab and the application's location manager; not owned.
    ICategoryTree* categoryTree = nullptr;
    ILocationNodes* locationNodes = nullptr;
};
