#pragma once
// CLocationMgr: the one owner of the location nodes of the open data file. It loads every row
// of BrindleLocations as a CLocation, fills the collection tree, records the IDs of the special
// locations in the application, restores the location selected when the program last ran,
// creates and deletes locations, fills location combos and check lists, caches the category and
// room names, and holds the node selected in each navigation tree.
//
// Whatever the manager destroys it first forgets: none of its current, default or disposed
// pointers ever names a destroyed location or room.
#include "domain/navigation/LocationManager.h"
#include "domain/navigation/LocationNodes.h"

#include <memory>
#include <vector>
#include <wx/arrstr.h>

class CDataFileApp;
class INodeLookups;
class ILookupCombo;
class ILocationNodes;

// The main window's side of the manager. The main window attaches it to the application's
// table of parts (core/AppParts.h) while it lives; with none attached the manager works
// without trees and sheets.
class ILocationMgrHost {
public:
    virtual ~ILocationMgrHost() = default;
    // The collection tree (the Locations tab); nullptr when there is none.
    virtual INavigationTree* GetCollectionTree() { return nullptr; }
    // Reveals and selects the node of a location, room or category in its tree.
    virtual void SelectLocationOrCategoryNode(long locationId, long roomId, long categoryId) {}
    // Has the collection tree show a room under its location (CLocation::AddRoomNodeByID).
    virtual void AddRoomToCollectionTree(long locationId, long roomId) {}
    // True while the main window shows the Locations tab with its item list.
    virtual bool IsLocationsViewActive() { return false; }
    // The location property sheet for a new location, captioned `title`, without Help. True
    // after OK, with the texts it holds and the ID of the row it saved (0 for none).
    struct NewLocation {
        wxString name, description, numberOrCode, barcode;
        long id = 0;
    };
    virtual bool RunNewLocationSheet(const wxString& title, NewLocation& entered) { return false; }
};

// A check list box of locations (the export and barcode dialogs).
class ILocationCheckList {
public:
    virtual ~ILocationCheckList() = default;
    virtual void AddCheckedEntry(const wxString& text, CLocation* location) = 0;
};

// The manager is also the application's location manager (domain/navigation/LocationManager.h),
// through which start-up, the document and the records reach it.
class CLocationMgr : public CCoinCollObject, public ILocationManager {
public:
    // Takes the parts of the assembled application object that it works with.
    template <class App>
    explicit CLocationMgr(App& app) : CLocationMgr(app, app) {}
    CLocationMgr(CDataFileApp& dataFile, INodeLookups& lookups);
    ~CLocationMgr() override;
    // The application's manager: its nodes are registered with the lookup helpers while it
    // lives.
    template <class App>
    static std::unique_ptr<CLocationMgr> CreateForApp(App& app) {
        return CreateForApp(app, app);
    }
    static std::unique_ptr<CLocationMgr> CreateForApp(CDataFileApp& dataFile, INodeLookups& lookups);

    static const archive::RuntimeClass& Class();
    const archive::RuntimeClass& GetRuntimeClass() const override { return Class(); }
    // The locations as an object array (count, then the objects). Loading replaces the loaded
    // locations; nothing in the program archives the manager.
    void Serialize(archive::Archive& ar) override;

    // The host attached to the current application object, else one that does nothing.
    ILocationMgrHost& GetHost() const;
    INavigationTree* GetCollectionTree() const { return GetHost().GetCollectionTree(); }
    // The manager's side of the lookup helpers (records/lookups/LookupCaches.h).
    ILocationNodes& GetLookupNodes() const { return *m_lookupNodes; }

    // Appends a node per BrindleLocations row; false after a reported database error. A reload
    // calls RemoveAllLocations first.
    bool LoadLocations() override;
    // Fills the tree and records the special locations' IDs; always true.
    bool FillCollectionTree(INavigationTree& tree, bool attach, bool includeDeletedItems);
    bool SelectLastLocation();
    void SaveLastLocation() override;
    bool LoadCategoryAndRoomNames() override;
    // The New Location command.
    void AddNewLocation() override;
    void AddLocation(const wxString& name, long id, const wxString& numberOrCode, bool select);
    // Puts the node first; the manager owns it from then on.
    void InsertLocation(std::unique_ptr<CLocation> location);
    // A node for a location row that start-up made, unless the manager has one of that ID.
    void InsertLocation(const wxString& name, const wxString& description, long type, const wxString& text1,
                        const wxString& text2, long locationId) override;
    long GetDefaultLocationID() const override;
    void RemoveAllLocations();
    // After the start-up fix-ups made "Disposed Assets" or "NO LOCATION": puts a node first for
    // each special location whose ID the application holds and the manager lacks, with that ID.
    void AddMissingSpecialLocations();
    // True, after telling the user, when the node is the only ordinary location left.
    bool IsLastLocation(const CCoinCollObject* node);
    // Destroys the node of a location whose row is gone; false when no node has the ID.
    bool DeleteLocation(long locationId);
    // The first location, nullptr when none is loaded.
    CLocation* GetFirstLocation() const;
    CLocation* FindLocation(long locationId) const;
    const std::vector<std::unique_ptr<CLocation>>& GetLocations() const { return m_locations; }
    void FillLocationCombo(ILookupCombo& combo, bool includeSpecial) const;
    void FillLocationComboSelect(ILookupCombo& combo, bool includeSpecial) const;
    bool FillLocationCheckList(ILocationCheckList& list) const;
    void AddCollectionRoomNode(long locationId, long roomId);
    // Clears every pointer of the manager that names the node (or, for a location, one of its
    // rooms). The trees call it too before they destroy a node they own.
    void ForgetNode(const CCoinCollObject* node);

    CCoinCollObject* GetViewByNode() const { return m_currentViewByNode; }
    void SetViewByNode(CCoinCollObject* node) { m_currentViewByNode = node; }
    CLocation* GetCurrentLocation() const { return m_currentLocation; }
    void SetCurrentLocation(CLocation* location) { m_currentLocation = location; }
    CLocation* GetDefaultLocation() const { return m_defaultLocation; }
    CCoinCollObject* GetCollectionNode() const { return m_currentCollectionNode; }
    void SetCollectionNode(CCoinCollObject* node) { m_currentCollectionNode = node; }
    CLocation* GetDisposedLocation() const { return m_disposedLocation; }
    void SetDisposedLocation(CLocation* location) { m_disposedLocation = location; }
    CCoinCollObject* GetCategoriesNode() const { return m_currentCategoriesNode; }
    void SetCategoriesNode(CCoinCollObject* node) { m_currentCategoriesNode = node; }
    const wxString& GetLastLocationTitle() const { return m_lastLocationTitle; }
    const wxArrayString& GetRoomNames() const { return m_roomNames; }
    const wxArrayString& GetCategoryNames() const { return m_categoryNames; }

private:
    void ShowRestoredLocation(CLocation* location);
    void ChooseLastOrdinaryAsDefault();
    // Puts a new location first and into the collection tree, sorted.
    CLocation* AddToFront(std::unique_ptr<CLocation> location);

    CDataFileApp& m_dataFile;
    INodeLookups& m_lookups;
    std::unique_ptr<ILocationNodes> m_lookupNodes;
    std::vector<std::unique_ptr<CLocation>> m_locations;
    CCoinCollObject* m_currentViewByNode = nullptr;
    CLocation* m_currentLocation = nullptr;
    CLocation* m_defaultLocation = nullptr;
    wxString m_lastLocationTitle;
    CCoinCollObject* m_currentCollectionNode = nullptr;
    CLocation* m_disposedLocation = nullptr;
    CCoinCollObject* m_currentCategoriesNode = nullptr;
    wxArrayString m_roomNames;
    wxArrayString m_categoryNames;
};
