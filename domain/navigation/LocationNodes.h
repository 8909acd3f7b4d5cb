#pragma once
// CLocation and CRoom: the nodes of the collection tree. A location stands for one row of
// BrindleLocations and owns the nodes of its rooms (rows of Rooms); it knows its location type
// (ordinary, deleted items, disposed assets, no location), puts itself and its rooms into a
// tree, adds room nodes when rooms are made or used, and renames and deletes its row. The
// location manager owns the location nodes.
#include "domain/navigation/CoinCollObject.h"

#include "platform/ole/OleDateTime.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CItemsSet;
class CLocationMgr;
class CLocationTableSet;
class CNavigationApp;
class CRoom;
class INavigationItemList;

class CLocation : public CCoinCollObject {
public:
    enum : long {
        LOCATION_TYPE_DELETED = 666,
        LOCATION_TYPE_DISPOSED = 7777,
        LOCATION_TYPE_NO_LOCATION = 8888,
    };
    static constexpr int kKind = 1;

    CLocation();
    CLocation(const wxString& name, const wxString& description, long type, const wxString& extra,
              const wxString& barcode, long id);
    // From the current row of a BrindleLocations record set.
    explicit CLocation(const CLocationTableSet& row);
    ~CLocation() override;

    static const archive::RuntimeClass& Class();
    const archive::RuntimeClass& GetRuntimeClass() const override { return Class(); }
    // Description, name, selectText, type (32 bits), kind and state (16 bits each), then the
    // rooms as objects. The ID, extra text and barcode are not archived.
    void Serialize(archive::Archive& ar) override;
    // Takes over the archived fields and rooms of a location that an archive made.
    void TakeArchivedState(CLocation& loaded);

    // Stores the texts and `more` as the barcode; the tree item shows "name" or "name (extra )".
    void SetNames(const wxString& name, const wxString& description, const wxString& extra,
                  const wxString& more) override;
    bool MatchesItem(const CItemsSet& workingCopy) const override;
    bool MatchesRecord(const CItemsSet& row) const override;
    CCoinCollObject* GetOwner() override { return this; }
    wxString GetWhereClause(int forItems) const override { return m_selectText; }
    // The name, with " {" extra "}" when there is an extra text.
    wxString GetTitle() const override;
    // Deletes the location with its items (after the user confirmed); the special locations and
    // the last ordinary location are refused with a message. After true this node is gone.
    bool DeleteEntry() override;
    // Destroys the first room node with that ID.
    bool RemoveChild(long roomId) override;
    // The name against the other node's title, without regard to case.
    int Compare(const CCoinCollObject* other) const override;
    int GetListKind() const override;
    // The deleted-items location has no properties to edit.
    bool HasProperties() const override { return !IsDeletedItemsLocation(); }

    long GetLocationType() const { return m_type; }
    bool IsDeletedItemsLocation() const { return m_type == LOCATION_TYPE_DELETED; }
    bool IsDisposedLocation() const { return m_type == LOCATION_TYPE_DISPOSED; }
    bool IsNoLocation() const { return m_type == LOCATION_TYPE_NO_LOCATION; }
    bool IsOrdinary() const { return !IsDeletedItemsLocation() && !IsDisposedLocation() && !IsNoLocation(); }
    bool HasID(long id) const { return id == GetID(); }
    const wxString& GetBarcode() const { return m_barcode; }
    const std::vector<std::unique_ptr<CRoom>>& GetRooms() const { return m_rooms; }
    CRoom* FindRoom(long roomId) const;
    void RemoveAllRooms();
    // The manager whose current pointers must forget the rooms this location destroys.
    void SetManager(CLocationMgr* manager) { m_manager = manager; }

    // ---- Trees ----
    // Puts the location item at the end of the tree's top level; always true.
    bool InsertIntoTree(INavigationTree& tree, TreeItemHandle* outItem, bool insert, bool remember);
    // The same, then the room nodes from the data file, sorted by text.
    bool InsertIntoTreeWithRooms(INavigationTree& tree, bool insert, bool remember);
    // Appends the location to the main window's collection tree and remembers the item.
    bool AddToCollectionTree();
    // The room nodes of the location from the data file: its own rooms, and rooms of no
    // location that its items use. False after a reported database error.
    bool AddRoomsFromData(const CTreeItemRef& parent);
    void AddRoomFromData(const CTreeItemRef& parent, long roomId,
                         const std::optional<wxString>& locationName);
    // The room adders; each answers the new room's tree item, nullptr when it refused or when
    // nothing was inserted. See the .cpp file for where each puts the item.
    TreeItemHandle AddRoom(const CTreeItemRef& parent, long roomId, const wxString& name,
                           const wxString& extra, bool insert, bool noDuplicates);
    TreeItemHandle AddRoomNode(long roomId, const wxString& name, const wxString& extra, bool insert,
                               const std::optional<wxString>& locationName);
    TreeItemHandle AddRoomNodeAt(TreeItemHandle item, INavigationTree* tree, long roomId,
                                 const wxString& name, const wxString& extra, bool insert);
    void AddRoomNodeByID(TreeItemHandle item, INavigationTree* tree, long roomId);
    // The room of this location in which an item from `roomId` belongs, read and made through
    // the navigation part; makes sure it has a node.
    long GetRoomIDHere(CNavigationApp& app, long roomId);
    // Renames the BrindleLocations row, then the node and its tree item (to the bare name).
    // False after a reported error; the node keeps its old name then.
    bool RenameRecord(const wxString& newName);

    // ---- Moving, copying and disposing of the selected items (domain/navigation/ItemMoves.cpp) ----
    // Each works on the data file, look-ups and item records of the navigation part it is handed.
    // Each item changes in a transaction of its own, whole or not at all; a long selection shows
    // its progress and may be cancelled between two items. False when a failure ended the walk.
    // A move takes the item into the room of its room's name here (made when missing) with its
    // linked items; a copy (copy set) adds a new item here, with `quantity` as its quantity
    // when that is not 0.
    bool MoveSelectedItemsHere(CNavigationApp& app, INavigationItemList& list, bool copy, long quantity);
    // On the disposed-assets location: the whole items, or with `partial` a new item holding
    // `quantity` of the one selected item's units, disposed of by the method on the date.
    bool DisposeSelectedItems(CNavigationApp& app, INavigationItemList& list, long methodId,
                              const COleDateTime& date, const wxString& notes, bool partial, long quantity);
    // The linked items of a moved item into same-named rooms here: its child items, or its
    // parent and the parent's other child items. Each answers the number of those items; a
    // failure on one of them is reported and the next follows.
    int MoveChildItemsHere(CNavigationApp& app, long itemId);
    int MoveParentGroupHere(CNavigationApp& app, long parentId, long itemId);

private:
    // One item's move here (`disposalMethod` set: its whole disposal); false after a reported
    // failure.
    bool MoveItemHere(CNavigationApp& app, CItemsSet& row, const long* disposalMethod,
                      const COleDateTime* disposalDate);
    bool DisposePartOfItem(CNavigationApp& app, CItemsSet& row, long methodId, const COleDateTime& date,
                           const wxString& notes, long quantity, bool withItemRecords,
                           std::function<void()>& afterCommit);
    // Gives each listed item a same-named room here; false when any of them failed.
    bool MoveLinkedItemsHere(CNavigationApp& app, const std::vector<long>& ids);
    // Runs one item's change; when it fails, the room nodes it added (for rows its undone
    // transaction takes back) go again with their tree items.
    bool WithRoomsKeptOnSuccess(const std::function<bool()>& change);
    void DropNewestRooms(std::size_t count);
    std::vector<long> m_workIDs;

    CRoom* AttachRoom(std::unique_ptr<CRoom> room, const CTreeItemRef& item);
    std::optional<wxString> LocationNameFromData(const CNavigationApp& app) const;

    std::vector<std::unique_ptr<CRoom>> m_rooms; // newest first
    wxString m_selectText;
    wxString m_barcode;
    long m_type = 0;
    CLocationMgr* m_manager = nullptr;
};

class CRoom : public CCoinCollObject {
public:
    static constexpr int kKind = 4;

    CRoom();
    // Without a location name, the name of the location the room's row names (empty for none).
    CRoom(const wxString& name, long id, const CTreeItemRef& treeItem, long locationId, const wxString& extra,
          const std::optional<wxString>& locationName);

    static const archive::RuntimeClass& Class();
    const archive::RuntimeClass& GetRuntimeClass() const override { return Class(); }
    // Description, name, selectText, kind and state (16 bits each). An archive error inside is
    // shown with its own message and goes no further.
    void Serialize(archive::Archive& ar) override;
    // Takes over the archived fields of a room that an archive made.
    void TakeArchivedState(const CRoom& loaded);

    bool MatchesItem(const CItemsSet& workingCopy) const override;
    bool MatchesRecord(const CItemsSet& row) const override;
    bool IsOwnedBy(const CCoinCollObject* node) const override { return node && node == m_location; }
    CCoinCollObject* GetOwner() override { return m_location; }
    wxString GetWhereClause(int forItems) const override { return m_selectText; }
    // The name, " {" extra "}" when there is an extra text, and " [NO OWNER LOCATION]" for a room
    // of no existing location.
    wxString GetTitle() const override;
    // Moves the room's items in its location to the deleted items and deletes the row; after
    // true this node is gone.
    bool DeleteEntry() override;
    int Compare(const CCoinCollObject* other) const override;
    int GetListKind() const override;
    // Stores the three texts without touching the tree.
    void SetTexts(const wxString& name, const wxString& description, const wxString& extra);

    // Puts an item for the room into a (copy of the) tree; the node keeps its own tree item.
    bool InsertIntoTree(INavigationTree& tree, TreeItemHandle parent);
    void SetLocation(CLocation* location);
    CLocation* GetLocation() const { return m_location; }
    bool HasID(long id) const { return id == GetID(); }
    long GetLocationID() const { return m_locationId; }
    const wxString& GetLocationName() const { return m_locationName; }
    bool RenameRecord(const wxString& newName);

    // Moves (copy clear) or copies the selected items into this room of `location`, each in a
    // transaction of its own; false when a failure ended the walk.
    bool MoveSelectedItemsHere(CNavigationApp& app, CLocation& location, INavigationItemList& list, bool copy,
                               long quantity);

private:
    friend class CLocation; // sets the location of the rooms it loads from an archive
    CLocation* m_location = nullptr;
    wxString m_selectText;
    long m_locationId = 0;
    wxString m_locationName;
};

// The statement that renames a location's or room's row (apostrophes doubled), run as a
// temporary query definition; false after a reported error.
bool RenameNavigationRow(const wxString& sql);

// The collection tree's label edit of a location or room: renames it to the edited text without
// its surrounding blanks. An empty or all-blank text, or another kind of node, changes nothing.
// True when the row and the node were renamed.
bool RenameFromLabelEdit(CCoinCollObject& node, const wxString& editedText);
