/*
 * Owns the location nodes and keeps the collection tree, the lookup helpers, the combos and the
 * remembered selection in step with them. LoadLocations builds the nodes from the database.
 * FillCollectionTree then creates their tree items and records the special location IDs, which
 * SelectLastLocation needs to skip those locations, so the three run in that order. The manager
 * also holds plain pointers to current, default and disposed nodes. ForgetNode clears these before
 * a node is destroyed, and the removal methods go through it.
 */
#include "domain/navigation/LocationMgr.h"

#include "core/app/AppCore.h"
#include "core/AppParts.h"
#include "data/datafile/DaoVariantText.h"
#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "domain/navigation/NavigationApp.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "records/lookups/AppLookupSupport.h"
#include "records/lookups/LocationTableSet.h"
#include "records/lookups/LookupCaches.h"
#include "records/lookups/LookupCombo.h"
#include "records/lookups/NodeLookups.h"

#include <algorithm>

namespace {

constexpr unsigned int IDS_LAST_LOCATION = 150;
constexpr unsigned int IDS_NEW_LOCATION = 600;
// SelectLastLocation reads this value and SaveLastLocation writes it, so both must use the same
// name.
constexpr const char* kLastLocationValue = "LastLocation";
constexpr size_t kLastLocationMaxChars = 260;

// Stands in when no host is registered, so GetHost can return a reference and its callers need no
// null check.
ILocationMgrHost& NoHost() {
    static ILocationMgrHost none;
    return none;
}

// The helpers of records/lookups keep the manager's nodes and the tree in step through this.
class ManagerLookupNodes : public ILocationNodes {
public:
    explicit ManagerLookupNodes(CLocationMgr& manager) : m_manager(manager) {}

    void AddLocation(const wxString& name, long locationId, const wxString& numberOrCode,
                     bool select) override {
        m_manager.AddLocation(name, locationId, numberOrCode, select);
    }
    bool DeleteLocation(long locationId) override { return m_manager.DeleteLocation(locationId); }
    void FillLocationCombo(ILookupCombo& combo, bool selectCurrent) override {
        if (selectCurrent)
            m_manager.FillLocationComboSelect(combo, false);
        else
            m_manager.FillLocationCombo(combo, false);
    }
    void RemoveRoomNode(long roomId) override {
        // Every node of the room goes, with the tree item that shows it.
        for (const auto& location : m_manager.GetLocations()) {
            // A location may hold more than one node for the room, so the search repeats until
            // none is found.
            while (CRoom* room = location->FindRoom(roomId)) {
                // The tree item is copied out first, because the room must not be used once
                // RemoveChild has taken it away.
                const CTreeItemRef item = room->GetTreeItem();
                location->RemoveChild(roomId);
                if (item.IsSet())
                    item.GetTree()->DeleteItem(item.GetItem());
            }
        }
    }

private:
    CLocationMgr& m_manager;
};

} // namespace

// The adapter is made here but not registered with the lookup caches; CreateForApp does that. A
// manager constructed directly leaves the caches as they are.
CLocationMgr::CLocationMgr(CDataFileApp& dataFile, INodeLookups& lookups)
    : m_dataFile(dataFile), m_lookups(lookups), m_lookupNodes(std::make_unique<ManagerLookupNodes>(*this)) {}

std::unique_ptr<CLocationMgr> CLocationMgr::CreateForApp(CDataFileApp& dataFile, INodeLookups& lookups) {
    auto manager = std::make_unique<CLocationMgr>(dataFile, lookups);
    // The caches get a plain pointer into the manager. Returning the unique_ptr does not move the
    // manager itself, so the pointer stays good until the destructor withdraws it.
    lookups.GetLookupCaches().locationNodes = manager->m_lookupNodes.get();
    return manager;
}

CLocationMgr::~CLocationMgr() {
    LookupCaches& caches = m_lookups.GetLookupCaches();
    // The entry is cleared only if it is still this manager's; another manager may have registered
    // its own adapter since.
    if (caches.locationNodes == m_lookupNodes.get())
        caches.locationNodes = nullptr;
    RemoveAllLocations();
}

const archive::RuntimeClass& CLocationMgr::Class() {
    // Made by the archive only when loading a manager, which then has the running application's.
    static const archive::RuntimeClass runtimeClass{
        "CLocationMgr", kSchema,
        [] { return std::unique_ptr<archive::Serializable>(new CLocationMgr(*AfxGetDataFileApp(), *AfxGetNodeLookups())); }};
    return runtimeClass;
}

// The stored form is a count followed by that many location objects, and loading has to read them
// in the same order. Loading replaces the present nodes, and the current location is not part of
// the stored data.
void CLocationMgr::Serialize(archive::Archive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(m_locations.size());
        for (const auto& location : m_locations)
            ar.WriteObject(location.get());
        return;
    }
    RemoveAllLocations();
    const std::size_t count = ar.ReadCount();
    for (std::size_t i = 0; i < count; ++i) {
        auto* loaded = static_cast<CLocation*>(ar.ReadObject(CLocation::Class()));
        // An object that comes back null is skipped, so the list can end up shorter than the
        // stored count.
        if (!loaded)
            continue;
        // The manager owns a fresh node that takes over the loaded state, rather than keeping the
        // pointer the archive returned.
        auto location = std::make_unique<CLocation>();
        location->TakeArchivedState(*loaded);
        location->SetManager(this);
        m_locations.push_back(std::move(location));
    }
}

ILocationMgrHost& CLocationMgr::GetHost() const {
    ILocationMgrHost* host = CurrentAppPart<ILocationMgrHost>();
    return host ? *host : NoHost();
}

bool CLocationMgr::LoadLocations() {
    // The old nodes go: nothing may still point at them. The current location is found again
    // by its ID among the new ones.
    const long currentId = m_currentLocation ? m_currentLocation->GetID() : -1;
    RemoveAllLocations();
    const bool loaded = db::RunReported([&] {
        CLocationTableSet set(m_dataFile.GetDatabase());
        set.Open(dbOpenSnapshot, "SELECT * FROM BrindleLocations", dbSeeChanges | dbForwardOnly);
        while (!set.IsEOF()) {
            auto location = std::make_unique<CLocation>(set);
            // A location uses its manager to have dropped room nodes forgotten, so the link is set
            // before the node joins the list.
            location->SetManager(this);
            m_locations.push_back(std::move(location));
            set.MoveNext();
        }
        set.Close();
    });
    if (currentId != -1)
        m_currentLocation = FindLocation(currentId);
    // After a failed read the nodes made so far stay in the list, and the false result tells the
    // caller that it is incomplete. If the former current location has no node now, the pointer
    // stays null.
    return loaded;
}

// Besides filling the tree, this stores the special location IDs in the data file object and picks
// the default location. The ID of the deleted-items location is recorded even when its node is
// left out of the tree.
bool CLocationMgr::FillCollectionTree(INavigationTree& tree, bool attach, bool includeDeletedItems) {
    m_defaultLocation = nullptr;
    for (const auto& location : m_locations) {
        if (location->IsDeletedItemsLocation())
            m_dataFile.SetDeletedItemsLocationID(location->GetID());
        if (location->IsDisposedLocation()) {
            m_dataFile.SetDisposedLocationID(location->GetID());
            m_disposedLocation = location.get();
        }
        if (location->IsNoLocation())
            m_dataFile.SetNoLocationID(location->GetID());
        if (includeDeletedItems || !location->IsDeletedItemsLocation()) {
            location->InsertIntoTreeWithRooms(tree, true, attach);
            // A location with this exact title becomes the default; if several have it, the last
            // one in the list wins.
            if (location->GetTitle() == "My Location")
                m_defaultLocation = location.get();
        }
    }
    tree.SortChildrenByNodes(TVI_ROOT);
    tree.Repaint();
    if (!m_defaultLocation)
        ChooseLastOrdinaryAsDefault();
    return true;
}

// The loop runs on after a match, so the last ordinary location in the list wins. New nodes are
// inserted at the front, so adding one does not change this choice. With no ordinary location the
// pointer stays as it was.
void CLocationMgr::ChooseLastOrdinaryAsDefault() {
    for (const auto& location : m_locations)
        if (location->IsOrdinary())
            m_defaultLocation = location.get();
}

// The location becomes current even if it has no tree item; just the highlighting and scrolling
// are skipped then.
void CLocationMgr::ShowRestoredLocation(CLocation* location) {
    m_currentLocation = location;
    const CTreeItemRef& item = location->GetTreeItem();
    if (item.IsSet()) {
        item.SelectDropTarget();
        item.SetState(TVIS_SELECTED, TVIS_SELECTED);
        item.EnsureVisible();
    }
}

// The stored title is tried first. If it matches nothing or names a special location, a current
// location that is already set is kept; otherwise the first location that is neither deleted items
// nor disposed is taken. The result is true on each path, so finding no location does not count as
// a failure.
bool CLocationMgr::SelectLastLocation() {
    registry::Key key;
    if (key.Open(registry::HKEY_CURRENT_USER, CAppCore::GetRegistryKeyPath(), registry::KEY_READ) ==
        registry::ERROR_SUCCESS) {
        wxString title;
        // If the key or value cannot be read, m_lastLocationTitle keeps its earlier content and
        // the search uses that.
        if (key.QueryStringValue(kLastLocationValue, title) == registry::ERROR_SUCCESS)
            m_lastLocationTitle = title.Left(kLastLocationMaxChars);
        key.Close();
    }
    const long deletedId = m_dataFile.GetDeletedItemsLocationID();
    const long disposedId = m_dataFile.GetDisposedLocationID();
    for (const auto& location : m_locations) {
        if (location->GetTitle() != m_lastLocationTitle)
            continue;
        // The first title match decides: if it is a special location the search ends, and the
        // fallback below takes over.
        if (location->HasID(deletedId) || location->HasID(disposedId))
            break;
        ShowRestoredLocation(location.get());
        return true;
    }
    if (!m_currentLocation) {
        for (const auto& location : m_locations) {
            if (!location->HasID(deletedId) && !location->HasID(disposedId)) {
                ShowRestoredLocation(location.get());
                break;
            }
        }
    }
    return true;
}

void CLocationMgr::SaveLastLocation() {
    registry::Key key;
    if (key.Open(registry::HKEY_CURRENT_USER, CAppCore::GetRegistryKeyPath(), registry::KEY_WRITE) !=
        registry::ERROR_SUCCESS)
        return;
    // Without a current location the value stored earlier is left in place. The title is stored
    // rather than the ID, which is why SelectLastLocation compares titles.
    if (m_currentLocation)
        key.SetStringValue(kLastLocationValue, m_currentLocation->GetTitle());
    key.Close();
}

bool CLocationMgr::LoadCategoryAndRoomNames() {
    // Both lists are emptied first, so that a second load does not add the names twice.
    m_roomNames.clear();
    m_categoryNames.clear();
    // Each list is read in its own RunReported call, so a failure in one does not prevent the
    // other from being read. Names added before a failure stay, and the method answers true either
    // way.
    auto readColumn = [&](const wxString& sql, const wxString& column, wxArrayString& names) {
        db::RunReported([&] {
            CDaoRecordset rs(m_dataFile.GetDatabase());
            rs.Open(dbOpenSnapshot, sql, dbSeeChanges | dbForwardOnly | dbReadOnly);
            while (!rs.IsEOF()) {
                names.Add(DaoVariantToText(rs.GetFieldValue(column)));
                rs.MoveNext();
            }
            rs.Close();
        });
    };
    readColumn("SELECT * FROM [Categories]", "[CategoryName]", m_categoryNames);
    readColumn("SELECT * FROM [Rooms]", "[DeptName]", m_roomNames);
    return true;
}

// Shared by both ways of adding a location at run time. The plain pointer is taken before
// ownership moves into the list, and the node has its manager before it enters the tree. The list
// puts new nodes first while the tree has its own order, so the tree's top level is sorted again.
CLocation* CLocationMgr::AddToFront(std::unique_ptr<CLocation> location) {
    CLocation* node = location.get();
    InsertLocation(std::move(location));
    node->AddToCollectionTree();
    if (INavigationTree* tree = GetCollectionTree())
        tree->SortChildrenByNodes(TVI_ROOT);
    return node;
}

void CLocationMgr::AddNewLocation() {
    ILocationMgrHost::NewLocation entered;
    // Nothing is changed when the sheet is cancelled.
    if (!GetHost().RunNewLocationSheet(LoadStringResource(IDS_NEW_LOCATION), entered))
        return;
    // The sheet finds a location by name before it makes one: a name already there has its
    // node, which is selected instead of a second node being made.
    if (FindLocation(entered.id)) {
        GetHost().SelectLocationOrCategoryNode(entered.id, 0, 0);
        return;
    }
    CLocation* node = AddToFront(std::make_unique<CLocation>(
        entered.name, entered.description, 0, entered.numberOrCode, entered.barcode, entered.id));
    if (INavigationTree* tree = GetCollectionTree())
        tree->Repaint();
    GetHost().SelectLocationOrCategoryNode(node->GetID(), 0, 0);
    if (INavigationTree* tree = GetCollectionTree())
        tree->RebuildItemMaps();
}

// Unlike AddNewLocation, this does not look for an existing node with the ID, so the caller must
// pass one that has none yet. Selection is skipped, without an error, when the locations view is
// not active or the node has no tree item.
void CLocationMgr::AddLocation(const wxString& name, long id, const wxString& numberOrCode, bool select) {
    CLocation* node =
        AddToFront(std::make_unique<CLocation>(name, wxString(), 0, numberOrCode, wxString(), id));
    if (select && GetHost().IsLocationsViewActive() && node->GetTreeItem().IsSet())
        node->GetTreeItem().Select();
    if (INavigationTree* tree = GetCollectionTree()) {
        tree->Repaint();
        tree->RebuildItemMaps();
    }
}

// The list takes ownership and puts the node first, so GetFirstLocation then returns the newest
// one. No tree item is made here; AddToFront does that.
void CLocationMgr::InsertLocation(std::unique_ptr<CLocation> location) {
    location->SetManager(this);
    m_locations.insert(m_locations.begin(), std::move(location));
}

// An ID that already has a node is left alone, so a repeated call neither adds a duplicate nor
// updates the existing node's texts.
void CLocationMgr::InsertLocation(const wxString& name, const wxString& description, long type,
                                  const wxString& text1, const wxString& text2, long locationId) {
    if (!FindLocation(locationId))
        InsertLocation(std::make_unique<CLocation>(name, description, type, text1, text2, locationId));
}

// The choice is the current location, then the first in the list; m_defaultLocation plays no part
// here. 0 means that there are no locations.
long CLocationMgr::GetDefaultLocationID() const {
    const CLocation* location = m_currentLocation ? m_currentLocation : GetFirstLocation();
    return location ? location->GetID() : 0;
}

void CLocationMgr::RemoveAllLocations() {
    // The nodes must still exist while they are forgotten, since ForgetNode walks their rooms;
    // clearing the list first would leave it reading destroyed objects.
    for (const auto& location : m_locations)
        ForgetNode(location.get());
    m_locations.clear();
    m_disposedLocation = nullptr;
}

// Gives the disposed and no-location IDs a node when the list has none. An ID of 0 counts as not
// set and is skipped. The nodes join the list without a tree item.
void CLocationMgr::AddMissingSpecialLocations() {
    const struct {
        long id;
        const char* name;
        long type;
    } specials[] = {{m_dataFile.GetDisposedLocationID(), "Disposed Assets", CLocation::LOCATION_TYPE_DISPOSED},
                    {m_dataFile.GetNoLocationID(), "NO LOCATION", CLocation::LOCATION_TYPE_NO_LOCATION}};
    for (const auto& special : specials)
        if (special.id != 0 && !FindLocation(special.id))
            InsertLocation(std::make_unique<CLocation>(special.name, wxString(), special.type, wxString(),
                                                       wxString(), special.id));
}

// A true answer also shows the user a message, so this suits the moment before a delete, not a
// silent check. With one ordinary location and the disposed one in the list, asking about the
// ordinary one gives true. A null node, or one that is not an ordinary location, gives false
// without a message.
bool CLocationMgr::IsLastLocation(const CCoinCollObject* node) {
    const auto* location = dynamic_cast<const CLocation*>(node);
    if (!location || !location->IsOrdinary())
        return false;
    // The special locations are always there, so the rule counts the user's own locations.
    const bool anotherOrdinary = std::any_of(m_locations.begin(), m_locations.end(), [&](const auto& other) {
        return other.get() != location && other->IsOrdinary();
    });
    if (anotherOrdinary)
        return false;
    AfxMessageBox(IDS_LAST_LOCATION, MB_OK);
    return true;
}

// Removes the node from the manager, not the row from the database; false means that no node has
// this ID.
bool CLocationMgr::DeleteLocation(long locationId) {
    const auto it = std::find_if(m_locations.begin(), m_locations.end(),
                                 [&](const auto& location) { return location->HasID(locationId); });
    if (it == m_locations.end())
        return false;
    // Ownership moves to a local variable, so the node and its rooms stay alive until the function
    // returns. ForgetNode and the loop over the rooms below depend on that.
    std::unique_ptr<CLocation> location = std::move(*it);
    m_locations.erase(it);
    ForgetNode(location.get());
    // The items stay for the tree's own delete; none of them points at the nodes any more.
    for (const auto& room : location->GetRooms())
        if (room->GetTreeItem().IsSet())
            room->GetTreeItem().SetData(nullptr);
    if (location->GetTreeItem().IsSet())
        location->GetTreeItem().SetData(nullptr);
    // The fallback of the location combos must name a location that is still there.
    if (!m_defaultLocation)
        ChooseLastOrdinaryAsDefault();
    return true;
}

CLocation* CLocationMgr::GetFirstLocation() const {
    return m_locations.empty() ? nullptr : m_locations.front().get();
}

// Null means that no node has the ID; callers use that to detect duplicates and missing nodes.
CLocation* CLocationMgr::FindLocation(long locationId) const {
    for (const auto& location : m_locations)
        if (location->HasID(locationId))
            return location.get();
    return nullptr;
}

void CLocationMgr::FillLocationCombo(ILookupCombo& combo, bool includeSpecial) const {
    for (const auto& location : m_locations) {
        // The special locations left out here are deleted items and disposed; the no-location node
        // is listed in either case.
        if (!includeSpecial && (location->IsDeletedItemsLocation() || location->IsDisposedLocation()))
            continue;
        // The ID is stored with the entry because a sorted combo need not keep the list's order.
        combo.SetItemData(combo.AddString(location->GetTitle()), location->GetID());
    }
}

void CLocationMgr::FillLocationComboSelect(ILookupCombo& combo, bool includeSpecial) const {
    // Without a current location the default one is selected instead. If that location is filtered
    // out or neither is set, the combo's selection is left unchanged.
    const CLocation* wanted = m_currentLocation ? m_currentLocation : m_defaultLocation;
    int selection = -1;
    for (const auto& location : m_locations) {
        if (!includeSpecial && (location->IsDeletedItemsLocation() || location->IsDisposedLocation()))
            continue;
        // This index can go stale: an entry added at index 2 moves to 3 when a later title sorts
        // in before it. In the end it just shows that the wanted location was added.
        const int index = combo.AddString(location->GetTitle());
        combo.SetItemData(index, location->GetID());
        if (wanted && location->GetID() == wanted->GetID())
            selection = index;
    }
    // A sorted combo moves earlier entries when it adds one: select by the ID, not the index.
    if (selection != -1 && wanted)
        for (int i = 0; i < combo.GetCount(); ++i)
            if (combo.GetItemData(i) == wanted->GetID())
                selection = i;
    if (selection != -1)
        combo.SetCurSel(selection);
}

// The entries carry plain node pointers, not IDs, and ForgetNode does not reach them. The list
// must therefore not be used after its locations are deleted or reloaded.
bool CLocationMgr::FillLocationCheckList(ILocationCheckList& list) const {
    for (const auto& location : m_locations)
        if (!location->IsDeletedItemsLocation() && !location->IsDisposedLocation())
            list.AddCheckedEntry(location->GetTitle(), location.get());
    return true;
}

void CLocationMgr::AddCollectionRoomNode(long locationId, long roomId) {
    GetHost().AddRoomToCollectionTree(locationId, roomId);
}

// Call this while the node is still alive, because its type and rooms are examined. A location's
// rooms are forgotten with it, since they are destroyed together and a current-node pointer may
// name a room. A new member that points at a node needs its own check in the lambda, or it would
// be left dangling after a delete.
void CLocationMgr::ForgetNode(const CCoinCollObject* node) {
    if (!node)
        return;
    auto forget = [&](const CCoinCollObject* gone) {
        if (m_currentViewByNode == gone)
            m_currentViewByNode = nullptr;
        if (m_currentLocation == gone)
            m_currentLocation = nullptr;
        if (m_defaultLocation == gone)
            m_defaultLocation = nullptr;
        if (m_currentCollectionNode == gone)
            m_currentCollectionNode = nullptr;
        if (m_disposedLocation == gone)
            m_disposedLocation = nullptr;
        if (m_currentCategoriesNode == gone)
            m_currentCategoriesNode = nullptr;
    };
    forget(node);
    if (const auto* location = dynamic_cast<const CLocation*>(node))
        for (const auto& room : location->GetRooms())
            forget(room.get());
}
