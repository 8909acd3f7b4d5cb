// The location and room nodes' moves, copies and disposals of the items selected in an item
// list. Moves take an item's linked items along (its child items, or its parent with the
// parent's other child items) into the rooms of the same names in the target location; copies
// leave linked items where they are. A move resets the disposal columns only of an item that
// leaves the disposed-assets location, so a sold item keeps its date of sale.
#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "domain/navigation/ItemCopyMaker.h"
#include "domain/navigation/LocationMgr.h"
#include "domain/navigation/LocationNodes.h"
#include "domain/navigation/NavigationApp.h"
#include "domain/navigation/NavigationSql.h"
#include "domain/navigation/SelectionWalk.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/UserInterface.h"
#include "records/items/ItemApp.h"
#include "records/items/ItemStatements.h"
#include "records/items/ItemsSet.h"
#include "records/lookups/NodeLookups.h"

namespace {

using nav_sql::Decimal;

constexpr unsigned int IDS_COPYING_RECORDS = 5;
constexpr unsigned int IDS_MOVING_RECORDS = 6;
constexpr unsigned int IDS_DISPOSAL_QUANTITY = 62021;
// The disposal method whose disposals are sales: the disposed part gets the date of sale too.
constexpr long kSoldDisposalMethod = 5;

void Run(CNavigationApp& app, const wxString& sql) {
    items::RunTemporaryStatement(app.DataFile().GetDatabase(), sql, dbSeeChanges);
}

// A long column's value with the empty-column value as 0.
long Plain(long value) {
    return value == LINK_ID_SENTINEL ? 0 : value;
}

// The clause that undoes a disposal, for an item that leaves the disposed-assets location.
wxString DisposalReset(const CNavigationApp& app, const CItemsSet& row) {
    const long disposed = app.DataFile().GetDisposedLocationID();
    return Plain(row.m_LocationID) == disposed && disposed != 0
               ? wxString(", DisposalMethod = 0, PlacedOutService = NULL, [Date Sold] = NULL")
               : wxString();
}

// Opens the item row with that ID; false when there is none. Database errors are thrown.
bool OpenItem(CItemsSet& row, long id) {
    row.Open(dbOpenDynaset, row.GetSelectSQL(false) + " WHERE [ID] = " + Decimal(id), dbSeeChanges);
    return !row.IsEOF();
}

std::vector<long> ChildIds(CNavigationApp& app, long parentId) {
    std::vector<long> ids;
    CDaoRecordset rs(app.DataFile().GetDatabase());
    rs.Open(dbOpenSnapshot, wxString::Format("SELECT ID FROM [Assets] WHERE [ParentItem] = %ld;", parentId),
            dbForwardOnly | dbReadOnly);
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const COleVariant value = rs.GetFieldValue(0);
        ids.push_back(value.IsNullOrEmpty() ? 0 : value.AsLong());
    }
    rs.Close();
    return ids;
}

} // namespace

// ---- Linked items ----

bool CLocation::MoveLinkedItemsHere(CNavigationApp& app, const std::vector<long>& ids) {
    bool allMoved = true;
    for (long id : ids) {
        bool moved = false;
        db::RunReported([&] {
            CItemsSet row(app.DataFile().GetDatabase());
            if (!OpenItem(row, id)) {
                moved = true; // gone meanwhile: nothing to move
                return;
            }
            long roomId = Plain(row.m_RoomID);
            // The room look-up reports its own failure.
            if (!row.m_DeptName.empty() &&
                !app.Lookups().GetOrCreateRoomID(row.m_DeptName, roomId, GetID(), false))
                return;
            row.Close();
            GetRoomIDHere(app, roomId);
            Run(app,
                wxString::Format("UPDATE [Assets] SET [LocationID] = %ld, [RoomID] = %ld WHERE [ID] = %ld;",
                                 GetID(), roomId, id));
            moved = true;
        });
        allMoved = allMoved && moved;
    }
    return allMoved;
}

int CLocation::MoveChildItemsHere(CNavigationApp& app, long itemId) {
    ui::WaitCursor wait;
    m_workIDs.clear();
    if (!db::RunReported([&] { m_workIDs = ChildIds(app, itemId); }))
        return 0;
    MoveLinkedItemsHere(app, m_workIDs);
    return static_cast<int>(m_workIDs.size());
}

int CLocation::MoveParentGroupHere(CNavigationApp& app, long parentId, long itemId) {
    ui::WaitCursor wait;
    m_workIDs.clear();
    MoveLinkedItemsHere(app, {parentId});
    if (!db::RunReported([&] {
            for (long id : ChildIds(app, parentId))
                if (id != itemId)
                    m_workIDs.push_back(id);
        }))
        return 0;
    MoveLinkedItemsHere(app, m_workIDs);
    return static_cast<int>(m_workIDs.size());
}

bool CLocation::WithRoomsKeptOnSuccess(const std::function<bool()>& change) {
    const std::size_t roomsBefore = m_rooms.size();
    bool done = false;
    try {
        done = change();
    } catch (...) {
        done = false;
        DropNewestRooms(m_rooms.size() - roomsBefore);
        throw;
    }
    if (!done)
        DropNewestRooms(m_rooms.size() - roomsBefore);
    return done;
}

void CLocation::DropNewestRooms(std::size_t count) {
    // New rooms go first in the list.
    for (; count > 0 && !m_rooms.empty(); --count) {
        std::unique_ptr<CRoom> room = std::move(m_rooms.front());
        m_rooms.erase(m_rooms.begin());
        if (m_manager)
            m_manager->ForgetNode(room.get());
        const CTreeItemRef& item = room->GetTreeItem();
        if (item.IsSet())
            item.GetTree()->DeleteItem(item.GetItem());
    }
}

// ---- Moves into a location and whole disposals ----

bool CLocation::MoveItemHere(CNavigationApp& app, CItemsSet& row, const long* disposalMethod,
                             const COleDateTime* disposalDate) {
    const long id = row.m_ID;
    const bool fromDeletedItems = Plain(row.m_LocationID) == app.DataFile().GetDeletedItemsLocationID();
    if (disposalMethod) {
        // The date of sale stays unless the disposal is a sale, which records it.
        wxString sold;
        if (*disposalMethod == kSoldDisposalMethod && disposalDate && disposalDate->IsValid())
            sold = ", [Date Sold] = " + disposalDate->Format("#%m/%d/%Y#");
        // The chosen date is the date placed out of service (NULL without one).
        const wxString outOfService = disposalDate && disposalDate->IsValid() && disposalDate->m_dt > 0
                                          ? disposalDate->Format("#%m/%d/%Y#")
                                          : wxString("NULL");
        Run(app,
            wxString::Format("UPDATE [Assets] SET [LocationID] = %ld, [RoomID] = 0, DisposalMethod = %ld, "
                             "PlacedOutService = ",
                             GetID(), *disposalMethod) +
                outOfService + sold + wxString::Format(" WHERE [ID] = %ld;", id));
    } else {
        long roomId = Plain(row.m_RoomID);
        if (!row.m_DeptName.empty() &&
            !app.Lookups().GetOrCreateRoomID(row.m_DeptName, roomId, GetID(), false))
            return false;
        GetRoomIDHere(app, roomId);
        Run(app, wxString::Format("UPDATE [Assets] SET [LocationID] = %ld, [RoomID] = %ld", GetID(), roomId) +
                     DisposalReset(app, row) + wxString::Format(" WHERE [ID] = %ld;", id));
    }
    if (!IsDeletedItemsLocation() && !fromDeletedItems && !app.Items().MoveItemsToLocation(id, GetID()))
        return false;
    m_workIDs.clear();
    if (row.HasParentItem() && row.m_ParentItem != id) {
        if (!MoveLinkedItemsHere(app, {row.m_ParentItem}))
            return false;
        for (long child : ChildIds(app, row.m_ParentItem))
            if (child != id)
                m_workIDs.push_back(child);
    } else {
        m_workIDs = ChildIds(app, id);
    }
    return MoveLinkedItemsHere(app, m_workIDs);
}

bool CLocation::MoveSelectedItemsHere(CNavigationApp& app, INavigationItemList& list, bool copy,
                                      long quantity) {
    nav_walk::WalkSettings settings;
    settings.captionId = copy ? IDS_COPYING_RECORDS : IDS_MOVING_RECORDS;
    settings.stopAtFailure = copy;
    settings.requeryAfter = !copy;
    const bool withItemRecords = list.HoldsItemRecords();
    return nav_walk::WalkSelectedItems(
        app.DataFile(), list, settings, [&](long id, nav_walk::AfterCommit& afterCommit) {
            CItemsSet row(app.DataFile().GetDatabase());
            if (!OpenItem(row, id))
                return true;
            if (!copy)
                return WithRoomsKeptOnSuccess([&] { return MoveItemHere(app, row, nullptr, nullptr); });
            return WithRoomsKeptOnSuccess([&] {
                return nav_copy::CopyItem(
                           app, row, withItemRecords,
                           [&](CItemsSet& newItem) {
                               newItem.m_LocationID = GetID();
                               newItem.m_RoomID = GetRoomIDHere(app, Plain(row.m_RoomID));
                               if (quantity != 0)
                                   newItem.m_Quantity = quantity;
                           },
                           afterCommit) != 0;
            });
        });
}

// ---- Disposals ----

bool CLocation::DisposePartOfItem(CNavigationApp& app, CItemsSet& row, long methodId,
                                  const COleDateTime& date, const wxString& notes, long quantity,
                                  bool withItemRecords, std::function<void()>& afterCommit) {
    wxString locationName;
    app.Lookups().GetLocationName(Plain(row.m_LocationID), locationName);
    const wxString roomName = app.Lookups().GetRoomName(Plain(row.m_RoomID));
    const long newId = nav_copy::CopyItem(
        app, row, withItemRecords,
        [&](CItemsSet& part) {
            // The disposed part carries the disposal the user chose, not the moment of the copy.
            part.m_PlacedOutService = date;
            part.m_DisposalMethod = methodId;
            if (methodId == kSoldDisposalMethod)
                part.m_DateSold = date;
            part.m_LocationID = GetID();
            part.m_RoomID = GetRoomIDHere(app, Plain(row.m_RoomID));
            part.m_Quantity = quantity;
        },
        afterCommit);
    if (newId == 0)
        return false;
    if (!withItemRecords)
        return true;
    return row.ReduceQuantity(quantity) &&
           app.Items().LogDisposal(row.m_ID, locationName, roomName, methodId, date, notes, quantity) &&
           app.Items().LogDisposal(newId, locationName, roomName, methodId, date, notes, quantity);
}

bool CLocation::DisposeSelectedItems(CNavigationApp& app, INavigationItemList& list, long methodId,
                                     const COleDateTime& date, const wxString& notes, bool partial,
                                     long quantity) {
    nav_walk::WalkSettings settings;
    settings.captionId = IDS_MOVING_RECORDS;
    settings.stopAtFailure = partial;
    settings.requeryAfter = true;
    const bool withItemRecords = list.HoldsItemRecords();
    return nav_walk::WalkSelectedItems(
        app.DataFile(), list, settings, [&](long id, nav_walk::AfterCommit& afterCommit) {
            CItemsSet row(app.DataFile().GetDatabase());
            if (!OpenItem(row, id))
                return true;
            if (!partial)
                return WithRoomsKeptOnSuccess([&] { return MoveItemHere(app, row, &methodId, &date); });
            // A part is at least one unit and no more than the item holds: a part of 0 units would
            // copy the whole item into the disposed assets and leave the original as it was.
            const long held = Plain(row.m_Quantity);
            if (quantity < 1 || (held > 0 && quantity > held)) {
                AfxMessageBox(FormatStringResource(IDS_DISPOSAL_QUANTITY, Decimal(held)),
                              MB_OK | MB_ICONEXCLAMATION);
                return false;
            }
            return WithRoomsKeptOnSuccess([&] {
                return DisposePartOfItem(app, row, methodId, date, notes, quantity, withItemRecords,
                                         afterCommit);
            });
        });
}

// ---- Moves and copies into a room ----

bool CRoom::MoveSelectedItemsHere(CNavigationApp& app, CLocation& location, INavigationItemList& list,
                                  bool copy, long quantity) {
    nav_walk::WalkSettings settings;
    settings.captionId = copy ? IDS_COPYING_RECORDS : IDS_MOVING_RECORDS;
    settings.stopAtFailure = copy;
    const bool withItemRecords = list.HoldsItemRecords();
    return nav_walk::WalkSelectedItems(
        app.DataFile(), list, settings, [&](long id, nav_walk::AfterCommit& afterCommit) {
            CItemsSet row(app.DataFile().GetDatabase());
            if (!OpenItem(row, id))
                return true;
            if (copy)
                return nav_copy::CopyItem(
                           app, row, withItemRecords,
                           [&](CItemsSet& newItem) {
                               newItem.m_LocationID = location.GetID();
                               newItem.m_RoomID = GetID();
                               if (quantity != 0)
                                   newItem.m_Quantity = quantity;
                           },
                           afterCommit) != 0;
            const bool fromDeletedItems =
                Plain(row.m_LocationID) == app.DataFile().GetDeletedItemsLocationID();
            Run(app, wxString::Format("UPDATE [Assets] SET [LocationID] = %ld", location.GetID()) +
                         DisposalReset(app, row) + wxString::Format(" WHERE [ID] = %ld;", id));
            Run(app, wxString::Format("UPDATE [Assets] SET [RoomID] = %ld WHERE [ID] = %ld;", GetID(), id));
            return fromDeletedItems || app.Items().MoveItemsToLocationAndRoom(id, GetLocationID(), GetID());
        });
}
