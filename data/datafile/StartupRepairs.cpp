// The repairs that bring the rows of an opened data file into the shape the rest of the
// program takes for granted: asset numbers, the special locations and the items that belong
// to them, old caption IDs and a few null values.
#include "data/datafile/DataFileApp.h"
#include "data/datafile/DataFileErrors.h"
#include "data/datafile/LocationList.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/jet/SqlQuoting.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/UserInterface.h"

#include <new>
#include <utility>
#include <vector>
#include <wx/log.h>

namespace {

constexpr unsigned int IDS_ORPHANS_FOUND = 81;
constexpr unsigned int IDS_NO_ORPHANS = 668;

constexpr long LOCATION_TYPE_DELETED = 666;
constexpr long LOCATION_TYPE_DISPOSED = 7777;
constexpr long LOCATION_TYPE_NO_LOCATION = 8888;

// The name of the deleted-items location, as its tree node and the command that empties it
// ("Empty 'Deleted Items' Folder") call it.
const char* const kDeletedItemsLocationName = "Deleted Items";

const char* const kOrphanedRecordsLocation = "Orphaned Records";

// Moves a caption row to its current ID. A file can hold both IDs (its FieldNames was made by
// the upgrade, whose two row lists overlap); the old row then stays where it is, since moving
// it would fail on the duplicate key at every start.
wxString RenumberStatement(long newId, long oldId) {
    return wxString::Format("UPDATE [FieldNames] SET ID = %ld WHERE ID = %ld AND NOT EXISTS "
                            "(SELECT 1 FROM [FieldNames] WHERE ID = %ld)",
                            newId, oldId, newId);
}

// The LocationID of the first location of a type, or 0 when there is none.
long LocationIdOfType(CDaoDatabase* database, long type) {
    CDaoRecordset locations(database);
    locations.Open(dbOpenDynaset, wxString::Format("SELECT * FROM [BrindleLocations] WHERE Type = %ld", type),
                   dbSeeChanges);
    long id = 0;
    if (!locations.IsEOF())
        id = locations.GetFieldValue("LocationID").AsLong();
    locations.Close();
    return id;
}

} // namespace

bool CDataFileApp::RenumberFieldNames() {
    ui::WaitCursor wait;
    // The last eight moves give user fields 15, 25 and 27 to 32 of older files the caption IDs
    // under which the captions and the item pages look them up.
    static const std::pair<long, long> moves[] = {{904, 35},  {905, 36},  {906, 37},  {914, 45},
                                                  {90, 83},   {915, 100}, {918, 105}, {919, 106},
                                                  {920, 107}, {921, 108}, {929, 112}, {922, 113}};
    return db::RunReported(*this, [&] {
        for (const auto& [newId, oldId] : moves)
            RunTemporaryQuery(RenumberStatement(newId, oldId));
    });
}

bool CDataFileApp::FixEmptyAssetNumbers() {
    ui::WaitCursor wait;
    return db::RunReported(*this, [&] {
        // The ID without the blank that Str puts before a positive number, so that a scanned
        // "57" finds item 57.
        RunTemporaryQuery("UPDATE [Assets] SET AssetNum = Trim(Str(ID))  WHERE [Assets].[AssetNum] = '' OR "
                          "[Assets].[AssetNum] IS NULL;");
        RunTemporaryQuery(
            "UPDATE [Assets] SET AssignedToCustomer = 0  WHERE [Assets].[AssignedToCustomer] IS NULL;");
        RunTemporaryQuery("UPDATE [FieldNames] SET OriginalFieldName = 'User Date Field 3' WHERE ID = 45");
        for (long oldId = 35; oldId <= 44; ++oldId)
            RunTemporaryQuery(RenumberStatement(oldId + 869, oldId));
    });
}

bool CDataFileApp::FixLifeInYears() {
    ui::WaitCursor wait;
    return db::RunReported(*this, [&] {
        RunTemporaryQuery("UPDATE [Assets] SET LifeInYears = 0  WHERE [Assets].[LifeInYears] IS NULL;");
    });
}

namespace {

// The shared steps of the special locations: make the location when the file has none of its
// type, keep its ID, and move into it the items that belong there (none for an empty
// condition). The move leaves out the items that are there already, which changes nothing but
// saves rewriting them at every start.
bool EnsureSpecialLocation(ILocationList& locations, CDataFileApp& app, long type, const char* name, const wxString& itemCondition,
                           long& locationId, const std::function<void(const wxString&)>& run) {
    CDaoDatabase* database = app.GetDatabase();
    const bool created = LocationIdOfType(database, type) == 0;
    if (created)
        run(wxString::Format("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('%s', %ld)", name,
                             type));
    const long id = LocationIdOfType(database, type);
    if (id != 0)
        locationId = id;
    // The new location's node goes first in the location manager's list. It gets the row's
    // own ID, so that selecting it shows the items that are moved there below.
    if (created && id != 0)
        locations.InsertLocation(name, wxString(), type, wxString(), wxString(), id);
    if (itemCondition.empty())
        return true;
    run(wxString::Format(
        "UPDATE [Assets] SET LocationID = %ld WHERE (%s) AND ([LocationID] <> %ld OR [LocationID] IS "
        "NULL)",
        locationId, itemCondition, locationId));
    return true;
}

} // namespace

bool CDataFileApp::EnsureDeletedItemsLocation() {
    ui::WaitCursor wait;
    // Without this location a deleted item would get the LocationID 0 and come back under
    // "NO LOCATION" at the next start. A file made by the program has it from the start; an
    // older or imported one that lacks it gets it here. Its items are the ones the user moved
    // there, so none is moved in.
    return db::ReadReported(*this, false, [&] {
        return EnsureSpecialLocation(m_locations, *this, LOCATION_TYPE_DELETED, kDeletedItemsLocationName, wxString(),
                                     m_lDeletedItemsLocationID,
                                     [this](const wxString& sql) { RunTemporaryQuery(sql); });
    });
}

bool CDataFileApp::EnsureDisposedLocation() {
    ui::WaitCursor wait;
    return db::ReadReported(*this, false, [&] {
        return EnsureSpecialLocation(
            m_locations, *this, LOCATION_TYPE_DISPOSED, "Disposed Assets",
            "([DisposalMethod] > 0 AND [DisposalMethod] <= 7) OR [PlacedOutService] > 0 OR "
            "[Date Sold] > 0",
            m_lDisposedLocationID, [this](const wxString& sql) { RunTemporaryQuery(sql); });
    });
}

bool CDataFileApp::EnsureNoLocationLocation() {
    ui::WaitCursor wait;
    return db::ReadReported(*this, false, [&] {
        return EnsureSpecialLocation(m_locations, *this, LOCATION_TYPE_NO_LOCATION, "NO LOCATION",
                                     "[Assets].[LocationID] = 0", m_lNoLocationID,
                                     [this](const wxString& sql) { RunTemporaryQuery(sql); });
    });
}

bool CDataFileApp::RepairItemLocations() {
    // The items whose location is 0 or does not exist. Rather than test every item, the
    // statement walks the distinct location IDs the items use, one step of the LocationID index
    // each (there are few locations and many items), and moves the items of the IDs that name
    // no location.
    const wxString sql =
        "WITH RECURSIVE used(id) AS (SELECT (SELECT min(LocationID) FROM Assets) UNION ALL "
        "SELECT (SELECT min(LocationID) FROM Assets WHERE LocationID > used.id) FROM used WHERE used.id IS "
        "NOT NULL) "
        "UPDATE [Assets] SET LocationID = " +
        wxString::Format("%ld", m_lNoLocationID) +
        " WHERE LocationID IN (SELECT id FROM used WHERE id IS NOT NULL AND (id = 0 OR id NOT IN (SELECT "
        "LocationID FROM BrindleLocations)))";
    wxLogTrace("stowly-db", "%s", sql);
    db::RunReported(*this, [&] { RunTemporaryQuery(sql); });
    return true;
}

namespace {

// The ID of the location of that name, made when the file has none.
long FindOrCreateLocation(CDaoDatabase* database, const wxString& name) {
    CDaoRecordset locations(database);
    locations.Open(dbOpenDynaset,
                   "SELECT * FROM BrindleLocations WHERE [LocationName] = " + jet::QuoteSqlText(name) + ";",
                   dbSeeChanges);
    if (locations.IsEOF()) {
        locations.AddNew();
        locations.SetFieldValue("LocationName", name);
        locations.SetFieldValue("CompanyClientID", COleVariant(0L));
        locations.Update();
        locations.SetBookmark(locations.GetLastModifiedBookmark());
    }
    const long id = locations.GetFieldValue("LocationID").AsLong();
    locations.Close();
    return id;
}

} // namespace

bool CDataFileApp::MoveOrphanedRecords(bool showMessages) {
    // Orphans are the items whose location does not exist; those assigned to a vehicle are
    // not counted (new items carry 0 for "no vehicle", older files Null).
    const wxString orphans = " (SELECT LocationID FROM BrindleLocations))";
    CDaoRecordset items(m_pDatabase.get());
    // False only when no item is orphaned; after a reported failure the answer is true.
    return db::ReadReportedCleaningUp(
        *this, true,
        [&] {
            items.Open(dbOpenDynaset,
                       "Select * From [Assets] WHERE ([LocationID] NOT IN " + orphans +
                           " AND ([AssignedToVehicle] IS NULL OR [AssignedToVehicle] = 0)",
                       dbSeeChanges);
            if (items.IsEOF()) {
                if (showMessages)
                    AfxMessageBox(IDS_NO_ORPHANS, MB_OK);
                items.Close();
                return false;
            }
            items.MoveLast();
            const long count = items.GetRecordCount();
            items.MoveFirst();
            if (count > 0) {
                const long locationId = FindOrCreateLocation(m_pDatabase.get(), kOrphanedRecordsLocation);
                RunTemporaryQuery(
                    wxString::Format("UPDATE [Assets] SET LocationID = %ld", locationId) +
                    " WHERE LocationID IN (SELECT LocationID From [Assets] WHERE [LocationID] NOT IN " +
                    orphans);
            }
            const wxString message = FormatStringResource(IDS_ORPHANS_FOUND, wxString::Format("%ld", count));
            if (showMessages)
                AfxMessageBox(message, MB_OK);
            items.Close();
            return true;
        },
        [&] { db::CloseQuietly(items); });
}
