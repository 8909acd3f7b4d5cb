/*
 * Turns a scanned list into moves of items between locations. RunLocationScan splits the text into
 * codes and cuts them into groups, each a location code with the asset numbers after it.
 * MoveScannedAssetsToLocation resolves the location, then moves the group's items inside one
 * transaction, with MoveScannedItem settling the room and location of each. The numbers without an
 * item come back to form the group's result block.
 */
#include "document/barcode/LocationScan.h"

#include "document/app/CollectApp.h"
#include "data/datafile/DaoVariantText.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/jet/SqlQuoting.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/UserInterface.h"
#include "records/items/ItemStatements.h"
#include "records/items/ItemsSet.h"

namespace barcode {

// Both characters end a piece and empty pieces are dropped, so "L1\r\n\r\nA7" gives just "L1" and
// "A7".
wxArrayString SplitScannedLines(const wxString& text) {
    wxArrayString codes;
    wxString piece;
    for (const wxUniChar c : text) {
        if (c == '\r' || c == '\n') {
            if (!piece.empty())
                codes.Add(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.empty())
        codes.Add(piece);
    return codes;
}

bool IsLocationCode(const wxString& code) {
    return !code.empty() && code[0] == 'L';
}

// For A1 and O'N the result is ('A1','O''N').
wxString BuildQuotedInList(const wxArrayString& values) {
    wxString list = "(";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            list += ",";
        list += jet::QuoteSqlText(values[i]);
    }
    return list + ")";
}

bool FindLocationByBarcode(CCollectApp& app, const wxString& locationCode, long& locationId,
                           wxString& locationName) {
    // Stays false when the query fails inside RunReported or returns no row; the two output values
    // are then not to be used.
    bool found = false;
    db::RunReported(app, [&] {
        CDaoRecordset set(app.GetDatabase());
        set.Open(dbOpenSnapshot,
                 "SELECT LocationName, LocationID FROM BrindleLocations WHERE LocationBarcode = " +
                     jet::QuoteSqlText(locationCode) + ";");
        if (!set.IsEOF()) {
            locationName = DaoVariantToText(set.GetFieldValue(0));
            locationId = set.GetFieldValue(1).AsLong();
            found = true;
        }
        set.Close();
    });
    return found;
}

namespace {

// A null key in a record reads as the pseudo-null number; as 0 it can be compared like "no room"
// or "no location".
long KeyOrZero(long key) {
    return key == AFX_DAO_LONG_PSEUDO_NULL ? 0 : key;
}

// The room's own name (without its number or code), by which it is found or made again in the
// new location.
wxString PlainRoomName(CDaoDatabase* database, long roomId) {
    CDaoRecordset set(database);
    set.Open(dbOpenSnapshot, wxString::Format("SELECT DeptName FROM Rooms WHERE RoomID = %ld;", roomId));
    const wxString name = set.IsEOF() ? wxString() : DaoVariantToText(set.GetFieldValue(0));
    set.Close();
    return name;
}

// One scanned asset number of the group: its room in the new location, then the move with its
// child items. False after a reported failure.
bool MoveScannedItem(CCollectApp& app, const wxString& assetNum, long locationId, wxArrayString& notFound) {
    CDaoDatabase* database = app.GetDatabase();
    CItemsSet set(database);
    set.Open(dbOpenDynaset, set.GetSelectSQL() + " WHERE [Assets].AssetNum = " + jet::QuoteSqlText(assetNum),
             dbSeeChanges);
    // An unknown number is noted but is no failure: returning true lets the rest of the group go
    // on.
    if (set.IsEOF()) {
        set.Close();
        notFound.Add(assetNum);
        return true;
    }
    const long itemId = set.m_ID;
    const long oldLocation = KeyOrZero(set.m_LocationID);
    // A room ID belongs to one location, so the item needs the ID of the same-named room in the
    // new one. When the old room has no name, newRoom stays 0 and the item ends without a room.
    if (const long roomId = KeyOrZero(set.m_RoomID); roomId != 0) {
        const wxString roomName = PlainRoomName(database, roomId);
        long newRoom = 0;
        if (!roomName.empty()) {
            if (!app.GetOrCreateRoomID(roomName, newRoom, locationId, false)) {
                set.Close();
                return false;
            }
        }
        set.Edit();
        set.m_RoomID = newRoom;
        set.Update();
    }
    set.Close();
    // An item already in the location skips the move, though its room was still settled above. An
    // item without a location has 0 here and is moved.
    if (oldLocation != locationId && !app.MoveItemsToLocation(itemId, locationId))
        return false;
    return true;
}

} // namespace

bool MoveScannedAssetsToLocation(CCollectApp& app, const wxString& locationCode,
                                 const wxArrayString& assetNums, wxArrayString& notFound) {
    ui::WaitCursor wait;
    long locationId = 0;
    wxString locationName;
    if (!FindLocationByBarcode(app, locationCode, locationId, locationName)) {
        AfxMessageBox("A Location with the Barcode: " + locationCode + " was not found.", MB_OK);
        return false;
    }
    if (assetNums.empty())
        return true; // a location code without items moves nothing
    // Collected apart from the caller's list, so that a group that is undone adds nothing to
    // notFound.
    wxArrayString missing;
    const bool moved = db::ChangeInTransaction(app, app.GetDatabase(), [&] {
        for (const wxString& assetNum : assetNums)
            if (!MoveScannedItem(app, assetNum, locationId, missing))
                return false;
        // MoveScannedItem handles just the first row it finds for a number; this statement sets
        // the location on every row that carries one of the numbers. It runs within the same
        // transaction as the moves.
        items::RunTemporaryStatement(
            app.GetDatabase(),
            wxString::Format("UPDATE [Assets] SET LocationID = %ld WHERE AssetNum IN ", locationId) +
                BuildQuotedInList(assetNums),
            dbSeeChanges);
        return true;
    });
    if (!moved)
        return false;
    for (const wxString& number : missing)
        notFound.Add(number);
    return true;
}

wxString LocationScanResultBlock(const wxString& locationCode, const wxArrayString& notFound) {
    wxString block = LoadStringResource(IDS_SCAN_BLOCK_LOCATION) + locationCode + "\r\n";
    if (notFound.empty())
        return block + LoadStringResource(IDS_SCAN_ALL_FOUND);
    for (const wxString& number : notFound)
        block += number + " > NOT FOUND\r\n";
    return block;
}

bool RunLocationScan(CCollectApp& app, const wxString& codeList, wxArrayString& codes, wxString& results) {
    codes = SplitScannedLines(codeList);
    results.clear();
    if (codes.empty())
        return true;
    if (!IsLocationCode(codes[0])) {
        AfxMessageBox(IDS_SCAN_MUST_START_WITH_LOCATION, MB_OK);
        return false;
    }
    // The body advances i itself: L1, A1, A2, L2 gives the group A1, A2 for L1 and an empty group
    // for L2. Since the first code is a location code, every asset number falls under one.
    for (size_t i = 0; i < codes.size();) {
        const wxString locationCode = codes[i++];
        wxArrayString group;
        while (i < codes.size() && !IsLocationCode(codes[i]))
            group.Add(codes[i++]);
        wxArrayString notFound;
        if (!MoveScannedAssetsToLocation(app, locationCode, group, notFound))
            return false;
        results += kResultSeparator + LocationScanResultBlock(locationCode, notFound);
    }
    return true;
}

} // namespace barcode
