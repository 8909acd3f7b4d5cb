/*
 * Builds and maintains the location and room nodes that the navigation trees show, and keeps them
 * in step with the rows of the data file. A location owns its rooms; the paths that add a room
 * make the node, ask the tree for an item when there is one, and finish in AttachRoom, which ties
 * node, item and location together. Tree items and the manager hold plain pointers to nodes, so a
 * room is taken out of the manager's pointers before it is destroyed. Renames and deletions go to
 * the database first and touch the node only when that succeeded. The archive forms at the end
 * store texts, kinds and states but no IDs.
 */
#include "domain/navigation/LocationNodes.h"

#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "domain/navigation/LocationMgr.h"
#include "domain/navigation/NavigationApp.h"
#include "domain/navigation/NavigationSql.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/jet/SqlQuoting.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "records/items/ItemsSet.h"
#include "records/lookups/AppLookupSupport.h"
#include "records/lookups/LocationTableSet.h"
#include "records/lookups/NodeLookups.h"
#include "records/lookups/RoomsSet.h"

#include <algorithm>

namespace {

using nav_sql::Decimal;

constexpr unsigned int IDS_NO_OWNER_LOCATION = 348;
constexpr unsigned int IDS_SPECIAL_LOCATION_KEPT = 62020;
constexpr int kRoomImage = 2, kRoomSelectedImage = 3;

CDaoDatabase* Database() {
    CNavigationApp* app = AfxGetNavigationApp();
    return app ? app->DataFile().GetDatabase() : nullptr;
}

// The code goes in braces after the name: "Attic" with "B2" gives "Attic {B2}", and without a code
// the name stands alone.
wxString TitleWithCode(const wxString& name, const wxString& extra) {
    return extra.empty() ? name : name + " {" + extra + "}";
}

// The IDs of the first column of a query, in the order the rows come.
std::vector<long> ReadIds(const wxString& sql) {
    // The whole list is collected and the recordset closed before anything is returned, so a
    // caller can open a recordset per ID without this one still being open. A null value becomes
    // 0. Nothing is caught here, which is why AddRoomsFromData calls it inside RunReported.
    std::vector<long> ids;
    CDaoRecordset rs(Database());
    rs.Open(dbOpenSnapshot, sql, dbForwardOnly | dbReadOnly);
    while (!rs.IsEOF()) {
        const COleVariant value = rs.GetFieldValue(0);
        ids.push_back(value.IsNullOrEmpty() ? 0 : value.AsLong());
        rs.MoveNext();
    }
    rs.Close();
    return ids;
}

} // namespace

bool RenameNavigationRow(const wxString& sql) {
    return db::RunReported([&] { lookup_support::RunStatement(Database(), sql); });
}

// ---- CLocation ----

CLocation::CLocation() {
    m_kind = kKind;
}

// The node is built from values alone, without reading or writing a row; `id` must already be that
// of the row it stands for, since matching, renaming and deleting all go by it.
CLocation::CLocation(const wxString& name, const wxString& description, long type, const wxString& extra,
                     const wxString& barcode, long id)
    : m_selectText("Select * From [" + name + "]"), m_barcode(barcode), m_type(type) {
    m_kind = kKind;
    m_name = name;
    m_description = description;
    m_extra = extra;
    m_id = id;
}

CLocation::CLocation(const CLocationTableSet& row)
    : m_selectText("Select * From [Assets]"), m_barcode(row.m_LocationBarcode), m_type(row.m_Type) {
    m_kind = kKind;
    m_name = row.m_LocationName;
    m_description = row.m_LocationNotes;
    m_extra = row.m_NumberOrCode;
    m_id = row.m_LocationID;
}

CLocation::~CLocation() {
    RemoveAllRooms();
}

// For a location the fourth text is the barcode, which has a field of its own beside those the
// base class handles.
void CLocation::SetNames(const wxString& name, const wxString& description, const wxString& extra,
                         const wxString& more) {
    CCoinCollObject::SetNames(name, description, extra, more);
    m_barcode = more;
}

bool CLocation::MatchesItem(const CItemsSet& workingCopy) const {
    return workingCopy.m_LocationID == GetID();
}

bool CLocation::MatchesRecord(const CItemsSet& row) const {
    return row.m_LocationID == GetID();
}

wxString CLocation::GetTitle() const {
    return TitleWithCode(m_name, m_extra);
}

bool CLocation::DeleteEntry() {
    // The program keeps its special locations: the items in them would go for good, and the
    // disposals and deletions of later items need them.
    if (!IsOrdinary()) {
        AfxMessageBox(FormatStringResource(IDS_SPECIAL_LOCATION_KEPT, GetTitle()),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // The manager itself tells the user why the last ordinary location stays, so no second message
    // is shown here.
    if (m_manager && m_manager->IsLastLocation(this))
        return false;
    CNavigationApp* app = AfxGetNavigationApp();
    // A successful delete has the manager destroy this node: nothing of it is read afterwards.
    return app && app->Lookups().DeleteLocationAndAssets(GetID(), GetTitle());
}

// The node is moved out of the list first and lives in the local `room` until the return, so the
// manager and the tree item can still be told about it. Clearing the item's data matters because
// the item outlives the node and would otherwise hand out a dangling pointer. False means that no
// room here has the ID.
bool CLocation::RemoveChild(long roomId) {
    const auto it =
        std::find_if(m_rooms.begin(), m_rooms.end(), [&](const auto& r) { return r->HasID(roomId); });
    if (it == m_rooms.end())
        return false;
    std::unique_ptr<CRoom> room = std::move(*it);
    m_rooms.erase(it);
    if (m_manager)
        m_manager->ForgetNode(room.get());
    // The tree item stays for the tree's own delete; it no longer points at the node.
    if (room->GetTreeItem().IsSet())
        room->GetTreeItem().SetData(nullptr);
    return true;
}

int CLocation::Compare(const CCoinCollObject* other) const {
    return other ? m_name.CmpNoCase(other->GetTitle()) : 0;
}

CRoom* CLocation::FindRoom(long roomId) const {
    for (const auto& room : m_rooms)
        if (room->HasID(roomId))
            return room.get();
    return nullptr;
}

// Every room is reported to the manager before the first is destroyed, because the manager may
// have one of them as a current node. The destructor comes through here too, so a manager that is
// set must still be alive when its locations go.
void CLocation::RemoveAllRooms() {
    if (m_manager)
        for (const auto& room : m_rooms)
            m_manager->ForgetNode(room.get());
    m_rooms.clear();
}

// ---- CLocation in the trees ----

namespace {

// Each type has a pair of neighbouring images, the plain one and the one for the selected state: a
// disposed location gets 8 and 9. A type without a case of its own is drawn as an ordinary
// location with 0 and 1.
void ImagesOfType(long type, int& image, int& selectedImage) {
    switch (type) {
    case CLocation::LOCATION_TYPE_DELETED:
        image = 6, selectedImage = 7;
        break;
    case CLocation::LOCATION_TYPE_DISPOSED:
        image = 8, selectedImage = 9;
        break;
    case CLocation::LOCATION_TYPE_NO_LOCATION:
        image = 10, selectedImage = 11;
        break;
    default:
        image = 0, selectedImage = 1;
    }
}

} // namespace

// With `insert` false no item is made, but the other outputs still follow: `outItem` receives
// nullptr, and `remember` then clears the stored tree item instead of leaving the earlier one. The
// item carries this node as its data, so the node must not be destroyed while the item still
// points at it.
bool CLocation::InsertIntoTree(INavigationTree& tree, TreeItemHandle* outItem, bool insert, bool remember) {
    int image = 0, selectedImage = 0;
    ImagesOfType(m_type, image, selectedImage);
    TreeItemHandle item = nullptr;
    if (insert)
        item = tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE | TVIF_PARAM,
                               GetTitle(), image, selectedImage, 0, TVIS_SELECTED, this, TVI_ROOT, TVI_LAST);
    if (remember)
        m_treeItem = item ? CTreeItemRef(item, &tree) : CTreeItemRef();
    if (outItem)
        *outItem = item;
    return true;
}

// Rooms are loaded even when no item was inserted; they then become nodes without tree items.
// Sorting waits until all rooms are in, because the queries name no order. The result is true
// whether or not the rooms could be read.
bool CLocation::InsertIntoTreeWithRooms(INavigationTree& tree, bool insert, bool remember) {
    TreeItemHandle item = nullptr;
    InsertIntoTree(tree, &item, insert, remember);
    const CTreeItemRef parent(item, &tree);
    AddRoomsFromData(parent);
    if (item)
        parent.SortChildren();
    return true;
}

bool CLocation::AddToCollectionTree() {
    INavigationTree* tree = m_manager ? m_manager->GetCollectionTree() : nullptr;
    // Having no collection tree is a normal state: the node forgets its earlier item and the call
    // still succeeds.
    if (!tree) {
        m_treeItem = CTreeItemRef();
        return true;
    }
    int image = 0, selectedImage = 0;
    ImagesOfType(m_type, image, selectedImage);
    TreeItemHandle item = tree->InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                                           GetTitle(), image, selectedImage, 0, 0, this, TVI_ROOT, TVI_LAST);
    m_treeItem = item ? CTreeItemRef(item, tree) : CTreeItemRef();
    return true;
}

// The deleted items location gets no room nodes from the data; the same test stands in
// AddRoomFromData, AddRoomNodeByID and GetRoomIDHere. For a location with a nonzero ID the two
// queries cannot return the same room, since one wants exactly this location's ID and the other 0
// or null. The first passes the location's name on, while the second passes none and leaves each
// room to look up its own.
bool CLocation::AddRoomsFromData(const CTreeItemRef& parent) {
    if (IsDeletedItemsLocation())
        return true;
    return db::RunReported([&] {
        for (long roomId : ReadIds("SELECT [RoomID] FROM [Rooms] WHERE LocationID = " + Decimal(GetID())))
            if (roomId != 0)
                AddRoomFromData(parent, roomId, m_name);
        // A room of no location shows under every location whose items use it. The rooms of no
        // location are few: each is looked up among the items by its index, rather than the
        // location's items read for the rooms they use.
        for (long roomId :
             ReadIds("SELECT [RoomID] FROM [Rooms] WHERE ([LocationID] = 0 OR [LocationID] IS NULL) AND "
                     "[RoomID] <> 0 AND [RoomID] <> " +
                     Decimal(LINK_ID_SENTINEL) +
                     " AND EXISTS (SELECT 1 FROM [Assets] WHERE [Assets].[RoomID] = [Rooms].[RoomID] AND "
                     "[Assets].[LocationID] = " +
                     Decimal(GetID()) + ")"))
            AddRoomFromData(parent, roomId, std::nullopt);
    });
}

// Nothing is added when the room has no row. The texts are copied and the row closed before the
// node is made, as the CRoom constructor may run a lookup of its own when it gets no location
// name. No check for an existing node is made here, unlike in AddRoomNode.
void CLocation::AddRoomFromData(const CTreeItemRef& parent, long roomId,
                                const std::optional<wxString>& locationName) {
    if (IsDeletedItemsLocation())
        return;
    CRoomsSet row(Database());
    if (row.OpenByID(roomId)) {
        const wxString name = row.m_DeptName, extra = row.m_NumberOrCode;
        row.Close();
        auto room = std::make_unique<CRoom>(name, roomId, CTreeItemRef(), GetID(), extra, locationName);
        if (parent.IsSet()) {
            const CTreeItemRef item = parent.AddChild(room->GetTitle());
            AttachRoom(std::move(room), item);
            parent.Expand(TVE_EXPAND);
        } else {
            AttachRoom(std::move(room), CTreeItemRef());
        }
    }
}

// Gives a new room node its tree item (when there is one) and puts it first in the rooms.
CRoom* CLocation::AttachRoom(std::unique_ptr<CRoom> room, const CTreeItemRef& item) {
    CRoom* node = room.get();
    if (item.IsSet()) {
        node->SetTreeItem(item);
        item.SetData(node);
        item.SetImage(kRoomImage, kRoomSelectedImage);
        item.GetTree()->MapRoomItem(node, item.GetItem());
    }
    node->SetLocation(this);
    m_rooms.insert(m_rooms.begin(), std::move(room));
    return node;
}

// With `insert` true, `parent` must name a real tree item, for it is used without a test. A null
// result can mean a duplicate that was refused or a room added without an item.
TreeItemHandle CLocation::AddRoom(const CTreeItemRef& parent, long roomId, const wxString& name,
                                  const wxString& extra, bool insert, bool noDuplicates) {
    if (noDuplicates && FindRoom(roomId))
        return nullptr;
    auto room = std::make_unique<CRoom>(name, roomId, CTreeItemRef(), GetID(), extra, m_name);
    const CTreeItemRef item = insert ? parent.AddChild(room->GetTitle()) : CTreeItemRef();
    AttachRoom(std::move(room), item);
    if (insert)
        parent.Expand(TVE_EXPAND);
    return item.GetItem();
}

// The node is added even when this location has no tree item; only the visible item is then left
// out. A room already present is left as it is, so callers may repeat the call freely.
TreeItemHandle CLocation::AddRoomNode(long roomId, const wxString& name, const wxString& extra, bool insert,
                                      const std::optional<wxString>& locationName) {
    if (FindRoom(roomId))
        return nullptr;
    auto room = std::make_unique<CRoom>(name, roomId, CTreeItemRef(), GetID(), extra, locationName);
    const CTreeItemRef item =
        insert && m_treeItem.IsSet() ? m_treeItem.AddFirstChild(room->GetTitle()) : CTreeItemRef();
    AttachRoom(std::move(room), item);
    if (item.IsSet())
        m_treeItem.Expand(TVE_EXPAND);
    return item.GetItem();
}

TreeItemHandle CLocation::AddRoomNodeAt(TreeItemHandle item, INavigationTree* tree, long roomId,
                                        const wxString& name, const wxString& extra, bool insert) {
    if (FindRoom(roomId))
        return nullptr;
    auto room = std::make_unique<CRoom>(name, roomId, CTreeItemRef(), GetID(), extra, std::nullopt);
    // Without an item the room goes in at the root of the tree. When `tree` is null this reference
    // is never used to add anything, and the room is kept as a node only.
    const CTreeItemRef parent(item ? item : TVI_ROOT, tree);
    const CTreeItemRef added = insert && tree ? parent.AddFirstChild(room->GetTitle()) : CTreeItemRef();
    AttachRoom(std::move(room), added);
    if (tree) {
        tree->SetRedraw(true);
        if (item)
            tree->Expand(item, TVE_EXPAND);
        tree->Repaint();
    }
    return added.GetItem();
}

void CLocation::AddRoomNodeByID(TreeItemHandle item, INavigationTree* tree, long roomId) {
    if (IsDeletedItemsLocation())
        return;
    CRoomsSet row(Database());
    if (row.OpenByID(roomId)) {
        const wxString name = row.m_DeptName, extra = row.m_NumberOrCode;
        row.Close();
        AddRoomNodeAt(item, tree, roomId, name, extra, true);
    }
}

// The result always holds a value, even an empty one when the lookup finds no name. CRoom then
// takes that text as given and does not run its own lookup.
std::optional<wxString> CLocation::LocationNameFromData(const CNavigationApp& app) const {
    wxString name;
    app.Lookups().GetLocationName(GetID(), name);
    return name;
}

// Answers which room ID an item should carry when it is in this location, and makes sure a node
// for that room exists. Suppose this is location 5 and room 12 belongs to location 3: the lookup
// finds or creates the room of the same name in location 5, say 40, and 40 is returned. A room of
// location 5 or of no location keeps its ID 12. The deleted items location gives 0, and a room
// without a row, or a failed lookup, gives back the ID unchanged with no node added.
long CLocation::GetRoomIDHere(CNavigationApp& app, long roomId) {
    if (IsDeletedItemsLocation())
        return 0;
    CRoomsSet row(app.DataFile().GetDatabase());
    if (!row.OpenByID(roomId))
        return roomId;
    const wxString name = row.m_DeptName, extra = row.m_NumberOrCode;
    // The sentinel counts as no location, just like 0, so both take the branch for shared rooms
    // below.
    const long roomLocation = row.m_LocationID == LINK_ID_SENTINEL ? 0 : row.m_LocationID;
    row.Close();
    if (roomLocation == 0) {
        AddRoomNode(roomId, name, extra, true, std::nullopt);
        return roomId;
    }
    if (roomLocation == GetID()) {
        AddRoomNode(roomId, name, extra, true, LocationNameFromData(app));
        return roomId;
    }
    // A room of another location: the room of that name here (made when there is none).
    long hereId = roomId;
    if (!app.Lookups().GetOrCreateRoomID(name, hereId, GetID(), false))
        return roomId;
    AddRoomNode(hereId, name, extra, true, LocationNameFromData(app));
    return hereId;
}

// The name is quoted for SQL, so an apostrophe in it cannot end the text early. The node takes the
// new name only after the update succeeded; on failure it keeps the name that is still in the row.
bool CLocation::RenameRecord(const wxString& newName) {
    if (!RenameNavigationRow("UPDATE [BrindleLocations] SET LocationName = " + jet::QuoteSqlText(newName) +
                             " WHERE LocationID = " + Decimal(GetID())))
        return false;
    TakeNewName(newName);
    return true;
}

// ---- CRoom ----

CRoom::CRoom() {
    m_kind = kKind;
}

CRoom::CRoom(const wxString& name, long id, const CTreeItemRef& treeItem, long locationId,
             const wxString& extra, const std::optional<wxString>& locationName)
    : m_locationId(locationId) {
    m_kind = kKind;
    m_name = name;
    m_id = id;
    m_treeItem = treeItem;
    m_extra = extra;
    // A missing name and an empty name differ: a missing one is looked up by room ID, an empty one
    // is taken as it is. If the name ends up empty, GetTitle adds the text for a room without an
    // owner.
    if (locationName) {
        m_locationName = *locationName;
    } else if (CNavigationApp* app = AfxGetNavigationApp()) {
        app->Lookups().GetRoomLocationName(id, m_locationName);
    }
}

// The room ID alone is not enough, because a room of no location can have a node under several
// locations at once. Comparing the location too lets only the node under the item's own location
// match. A room not yet attached matches nothing.
bool CRoom::MatchesItem(const CItemsSet& workingCopy) const {
    return workingCopy.m_RoomID == GetID() && m_location && workingCopy.m_LocationID == m_location->GetID();
}

bool CRoom::MatchesRecord(const CItemsSet& row) const {
    return row.m_RoomID == GetID() && m_location && row.m_LocationID == m_location->GetID();
}

wxString CRoom::GetTitle() const {
    wxString title = TitleWithCode(m_name, m_extra);
    if (m_locationName.empty())
        title += LoadStringResource(IDS_NO_OWNER_LOCATION);
    return title;
}

bool CRoom::DeleteEntry() {
    CNavigationApp* app = AfxGetNavigationApp();
    if (!app || !m_location)
        return false;
    // The location and the ID are copied first because RemoveChild destroys this node, after which
    // no member may be read. If the row could not be deleted, the node stays in the list.
    CLocation* location = m_location;
    const long roomId = GetID();
    if (!app->Lookups().DeleteRoom(location->GetID(), roomId))
        return false;
    location->RemoveChild(roomId); // destroys this node
    return true;
}

int CRoom::Compare(const CCoinCollObject* other) const {
    return other ? m_name.CmpNoCase(other->GetTitle()) : 0;
}

void CRoom::SetTexts(const wxString& name, const wxString& description, const wxString& extra) {
    m_name = name;
    m_description = description;
    m_extra = extra;
}

// The caller gets true even when the tree gave no item. The new item is not stored in the node;
// SetTreeItem is what AttachRoom uses for that.
bool CRoom::InsertIntoTree(INavigationTree& tree, TreeItemHandle parent) {
    const TreeItemHandle item = tree.InsertItem(GetTitle(), parent ? parent : TVI_ROOT, TVI_LAST);
    if (!item)
        return true;
    tree.SetItemData(item, this);
    tree.SetItemImage(item, kRoomImage, kRoomSelectedImage);
    if (tree.HasStateImageList())
        tree.SetItemState(item, 0x1000, TVIS_STATEIMAGEMASK);
    if (m_state != 0)
        tree.Expand(item, TVE_EXPAND);
    return true;
}

// The select text depends on both the location and the ID, so it is rebuilt whenever the location
// changes. For room 12 it ends in " WHERE [RoomID] = 12".
void CRoom::SetLocation(CLocation* location) {
    m_location = location;
    m_selectText =
        (location ? location->GetWhereClause(0) : wxString()) + " WHERE [RoomID] = " + Decimal(GetID());
}

bool CRoom::RenameRecord(const wxString& newName) {
    if (!RenameNavigationRow("UPDATE [Rooms] SET DeptName = " + jet::QuoteSqlText(newName) +
                             " WHERE RoomID = " + Decimal(GetID())))
        return false;
    TakeNewName(newName);
    return true;
}

// Spaces at both ends are dropped from a copy, as Trim changes the string it is called on: "
// Attic " is saved as "Attic". A name of blanks only is refused before any statement runs, and so
// is a node that is neither a location nor a room.
bool RenameFromLabelEdit(CCoinCollObject& node, const wxString& editedText) {
    const wxString name = wxString(editedText).Trim(true).Trim(false);
    if (name.empty())
        return false;
    if (auto* location = dynamic_cast<CLocation*>(&node))
        return location->RenameRecord(name);
    if (auto* room = dynamic_cast<CRoom*>(&node))
        return room->RenameRecord(name);
    return false;
}

// ---- Archive forms ----

const archive::RuntimeClass& CLocation::Class() {
    static const archive::RuntimeClass runtimeClass{
        "CLocation", kSchema, [] { return std::unique_ptr<archive::Serializable>(new CLocation); }};
    return runtimeClass;
}

// Reading must follow exactly the order of writing, since the fields carry no names. The ID, code
// and barcode are not stored, so a loaded location does not get them from the archive.
void CLocation::Serialize(archive::Archive& ar) {
    if (ar.IsStoring()) {
        ar.WriteString(m_description);
        ar.WriteString(m_name);
        ar.WriteString(m_selectText);
        ar.WriteDWord(static_cast<std::uint32_t>(m_type));
        ar.WriteWord(static_cast<std::uint16_t>(m_kind));
        ar.WriteWord(static_cast<std::uint16_t>(m_state));
        ar.WriteCount(m_rooms.size());
        for (const auto& room : m_rooms)
            ar.WriteObject(room.get());
        return;
    }
    m_description = ar.ReadString();
    m_name = ar.ReadString();
    m_selectText = ar.ReadString();
    m_type = static_cast<std::int32_t>(ar.ReadDWord());
    // The value was stored as an unsigned word; going through a signed 16-bit type brings
    // negatives back, so -1 is written as 0xFFFF and read as -1 rather than 65535.
    m_kind = static_cast<std::int16_t>(ar.ReadWord());
    m_state = static_cast<std::int16_t>(ar.ReadWord());
    RemoveAllRooms();
    const std::size_t count = ar.ReadCount();
    for (std::size_t i = 0; i < count; ++i) {
        // The archive owns what it made; the location keeps rooms of its own with those fields.
        const auto* loaded = static_cast<const CRoom*>(ar.ReadObject(CRoom::Class()));
        // A null entry is skipped, so fewer rooms than `count` may result.
        if (!loaded)
            continue;
        auto room = std::make_unique<CRoom>();
        room->TakeArchivedState(*loaded);
        // The field is set directly because SetLocation would replace the select text that was
        // just taken from the archive. Appending keeps the stored order, whereas AttachRoom puts
        // rooms in front.
        room->m_location = this;
        m_rooms.push_back(std::move(room));
    }
}

// The rooms are moved, not copied, so `loaded` is left without any and its destruction cannot
// affect them. Their back pointers still name `loaded` at that point and must be turned to this
// location before `loaded` goes away.
void CLocation::TakeArchivedState(CLocation& loaded) {
    m_description = loaded.m_description;
    m_name = loaded.m_name;
    m_selectText = loaded.m_selectText;
    m_type = loaded.m_type;
    m_kind = loaded.m_kind;
    m_state = loaded.m_state;
    RemoveAllRooms();
    m_rooms = std::move(loaded.m_rooms);
    loaded.m_rooms.clear();
    for (const auto& room : m_rooms)
        room->m_location = this;
}

const archive::RuntimeClass& CRoom::Class() {
    static const archive::RuntimeClass runtimeClass{
        "CRoom", kSchema, [] { return std::unique_ptr<archive::Serializable>(new CRoom); }};
    return runtimeClass;
}

// Neither the ID nor the owning location is written; CLocation::Serialize sets the location for
// each room it loads.
void CRoom::Serialize(archive::Archive& ar) {
    try {
        if (ar.IsStoring()) {
            ar.WriteString(m_description);
            ar.WriteString(m_name);
            ar.WriteString(m_selectText);
            ar.WriteWord(static_cast<std::uint16_t>(m_kind));
            ar.WriteWord(static_cast<std::uint16_t>(m_state));
            return;
        }
        m_description = ar.ReadString();
        m_name = ar.ReadString();
        m_selectText = ar.ReadString();
        m_kind = static_cast<std::int16_t>(ar.ReadWord());
        m_state = static_cast<std::int16_t>(ar.ReadWord());
    } catch (const archive::ArchiveException& e) {
        AfxMessageBox(e.GetErrorMessage(), MB_OK | MB_ICONEXCLAMATION);
    }
}

// Copies just the fields that Serialize stores, leaving the ID, location and tree item of this
// node untouched.
void CRoom::TakeArchivedState(const CRoom& loaded) {
    m_description = loaded.m_description;
    m_name = loaded.m_name;
    m_selectText = loaded.m_selectText;
    m_kind = loaded.m_kind;
    m_state = loaded.m_state;
}

int CLocation::GetListKind() const {
    return CLocationTableSet::kListKind;
}

int CRoom::GetListKind() const {
    return CRoomsSet::kListKind;
}
