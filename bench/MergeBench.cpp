// The merge of a data file of 100,000 items (most columns filled, one notebook entry each, a few
// hundred lookup rows) into a data file that holds 1,000 items and lookups of its own, so that
// item keys, dealers, categories and the location all take other IDs. Beside it, floors measured
// in the same run by the sqlite3 shell on a copy of the same target: the fair floor attaches the
// other file and copies the same rows with INSERT ... SELECT in one transaction, finding the
// lookups by name and remapping every key the merge remaps (lookup keys, parent items, the
// entries' items) through mapping tables; the plain copy without any remapping is printed for
// reference, and so is the fair floor with the page cache the merge holds. The peak memory of the process
// during the merge is printed beside it.
//   bench_merge [item count] [rounds, 3 up to 100,000 items and 1 above]
#include "bench/BenchSupport.h"
#include "document/app/CollectApp.h"
#include "domain/merge/DataFileMerge.h"
#include "platform/dao/DaoBulkPageCache.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/ui/Prompt.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sqlite3.h>
#include <string>
#include <vector>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>

using namespace bench;

namespace {

// The columns of a table, in file order.
std::vector<std::string> ColumnsOf(sqlite3* db, const std::string& table) {
    std::vector<std::string> names;
    sqlite3_stmt* info = nullptr;
    sqlite3_prepare_v2(db, ("PRAGMA table_info(\"" + table + "\")").c_str(), -1, &info, nullptr);
    while (sqlite3_step(info) == SQLITE_ROW)
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(info, 1)));
    sqlite3_finalize(info);
    return names;
}

// The columns of a table but its key, as a list for the shell's statements.
std::string ColumnsBut(sqlite3* db, const std::string& table, const std::string& key) {
    std::string list;
    for (const std::string& name : ColumnsOf(db, table))
        if (name != key)
            list += (list.empty() ? "" : ", ") + std::string("[") + name + "]";
    return list;
}

// A lookup table the merge finds rows of by name, and the item columns that point at it.
struct Lookup {
    const char* table;
    const char* key;
    std::vector<const char*> names; // the first one the table has is its name
    std::vector<const char*> itemColumns;
};

const std::vector<Lookup> kLookups{
    {"Categories", "CategoryID", {"CategoryName", "Name"}, {"CategoryID"}},
    {"Rooms", "RoomID", {"DeptName", "Name"}, {"RoomID"}},
    {"BrindleLocations", "LocationID", {"LocationName", "Name"}, {"LocationID"}},
    {"Employees", "EmployeeID", {"EmployeeNumber"}, {"AssignedToEmployee", "LastAuditedByEmployee"}},
    {"Dealers", "DealerId", {"DealerName", "Name"}, {"DealerId"}},
    {"Manufacturers", "CompanyID", {"CompanyName"}, {"CompanyID"}},
    {"Insurers", "InsurerID", {"Name", "InsurerName"}, {"InsurerID"}},
    {"Customers", "CustomerID", {"CustomerName", "Name"}, {"CustomerID", "AssignedToCustomer"}},
    {"Sets", "NameId", {"Name"}, {"SetId", "SetId2", "SetId3"}},
    {"DisposalMethods", "DisposalMethodID", {"DisposalMethodName"}, {"DisposalMethod"}},
    {"Vehicles", "VehicleID", {"VIN"}, {"AssignedToVehicle"}},
};

// The fair floor's statements: the lookups found by name or added, with an old-to-new table
// each; the items copied with new IDs and every key pointed through those tables; the entries
// copied with their items' new IDs; the items without a number given their ID as the merge does.
std::string FairFloorSql(sqlite3* db, const std::string& source) {
    std::string sql = "ATTACH '" + source + "' AS o; BEGIN;";
    std::map<std::string, std::string> mapOfColumn;
    for (const Lookup& lookup : kLookups) {
        const std::string t = lookup.table, k = lookup.key;
        const std::vector<std::string> has = ColumnsOf(db, t);
        std::string n;
        for (const char* name : lookup.names)
            if (n.empty() && std::find(has.begin(), has.end(), name) != has.end())
                n = name;
        if (n.empty())
            continue;
        const std::string columns = ColumnsBut(db, t, k);
        const std::string map = "temp.map_" + t;
        sql += " INSERT INTO main.[" + t + "] (" + columns + ") SELECT " + columns + " FROM o.[" + t +
               "] s WHERE coalesce(s.[" + n + "], '') <> '' AND NOT EXISTS (SELECT 1 FROM main.[" + t +
               "] m WHERE m.[" + n + "] = s.[" + n + "]) ORDER BY s.[" + k + "];";
        sql += " CREATE TABLE " + map + " (old INTEGER PRIMARY KEY, new INTEGER);";
        sql += " INSERT INTO " + map + " SELECT s.[" + k + "], coalesce((SELECT min(m.[" + k +
               "]) FROM main.[" + t + "] m WHERE m.[" + n + "] = s.[" + n + "]), 0) FROM o.[" + t + "] s;";
        for (const char* column : lookup.itemColumns)
            mapOfColumn[column] = map;
    }
    sql += " CREATE TABLE temp.map_items (old INTEGER PRIMARY KEY, new INTEGER);";
    sql += " INSERT INTO temp.map_items SELECT ID, max(coalesce((SELECT max(ID) FROM main.Assets), 0), "
           "coalesce((SELECT seq FROM main.sqlite_sequence WHERE name = 'Assets'), 0)) + "
           "row_number() OVER (ORDER BY ID) FROM o.Assets;";
    std::string names = "[ID]", values = "i.new";
    for (const std::string& column : ColumnsOf(db, "Assets")) {
        if (column == "ID" || column == "ImportOldID" || column.rfind("Bitmap", 0) == 0)
            continue;
        names += ", [" + column + "]";
        const auto map = mapOfColumn.find(column);
        if (map != mapOfColumn.end())
            values += ", coalesce((SELECT new FROM " + map->second + " WHERE old = s.[" + column + "]), s.[" +
                      column + "])";
        else if (column == "ParentItem")
            values +=
                ", CASE WHEN s.ParentItem <> 0 THEN coalesce((SELECT new FROM temp.map_items WHERE old = "
                "s.ParentItem), 0) ELSE s.ParentItem END";
        else
            values += ", s.[" + column + "]";
    }
    sql += " INSERT INTO main.Assets (" + names + ", [ImportOldID]) SELECT " + values +
           ", s.ID FROM o.Assets s JOIN temp.map_items i ON i.old = s.ID ORDER BY s.ID;";
    names = "[Imported], [ParentItemID]";
    values = "CASE WHEN i.new IS NULL THEN -1 ELSE 0 END, coalesce(i.new, s.ParentItemID)";
    for (const std::string& column : ColumnsOf(db, "NotebookItems")) {
        if (column == "ItemID" || column == "Imported" || column == "ParentItemID")
            continue;
        names += ", [" + column + "]";
        if (column == "AssignedToEmployee" || column == "Vendor")
            values += ", coalesce((SELECT new FROM temp.map_" +
                      std::string(column == "Vendor" ? "Dealers" : "Employees") + " WHERE old = s.[" +
                      column + "]), s.[" + column + "])";
        else
            values += ", s.[" + column + "]";
    }
    sql += " INSERT INTO main.NotebookItems (" + names + ") SELECT " + values +
           " FROM o.NotebookItems s LEFT JOIN temp.map_items i ON i.old = s.ParentItemID ORDER BY s.ItemID;";
    sql += " UPDATE main.Assets SET AssetNum = CAST(ID AS TEXT) WHERE AssetNum IS NULL OR AssetNum = '';";
    return sql + " COMMIT;";
}

// The plain copy of the same tables, no lookups found and no keys remapped.
std::string PlainCopySql(sqlite3* db, const std::string& source) {
    std::string sql = "ATTACH '" + source + "' AS o; BEGIN;";
    for (const auto& [table, key] :
         std::initializer_list<std::pair<std::string, std::string>>{{"Assets", "ID"},
                                                                    {"NotebookItems", "ItemID"},
                                                                    {"Dealers", "DealerId"},
                                                                    {"Categories", "CategoryID"},
                                                                    {"BrindleLocations", "LocationID"}}) {
        const std::string columns = ColumnsBut(db, table, key);
        sql += " INSERT INTO main.[" + table + "] (" + columns + ") SELECT " + columns + " FROM o.[" + table +
               "];";
    }
    return sql + " COMMIT;";
}

// Rows of its own in the target, so that the other file's keys take other IDs there: items,
// dealers and categories of which some have the other file's names, and a location.
void FillTarget(const Raw& raw) {
    const long shop = NewLocation(raw, "Shop");
    FillQuick(raw, 1000, shop);
    raw.Exec("BEGIN");
    for (int i = 1; i <= 60; ++i) {
        const std::string name = std::to_string(i <= 30 ? i * 5 : 1000 + i);
        raw.Exec("INSERT INTO Dealers (DealerName) VALUES ('Dealer " + name + "')");
        raw.Exec("INSERT INTO Categories (CategoryName) VALUES ('Category " + name + "')");
    }
    raw.Exec("COMMIT");
}

long long Count(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &count, nullptr);
    const long long n = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int64(count, 0) : -1;
    sqlite3_finalize(count);
    return n;
}

} // namespace

int main(int argc, char** argv) {
    wxInitializer initializer(argc, argv);
    const long items = argc > 1 ? std::atol(argv[1]) : 100000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : items > 100000 ? 1 : 3;
    YesPrompts prompts;
    ui::SetUserInterface(&prompts);

    const wxString folder = wxFileName::CreateTempFileName("stowly-bench") + ".d/";
    const wxString from = folder + "source/", into = folder + "target/";
    for (const wxString& f : {from + "images/", into + "images/"})
        wxFileName::Mkdir(f, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    ::setenv("STOWLY_USER_HIVE", (folder + "registry.user").utf8_string().c_str(), 1);
    ::setenv("STOWLY_MACHINE_HIVE", (folder + "registry.machine").utf8_string().c_str(), 1);

    const wxString source = from + "ASSETS.MDB";
    {
        CCollectApp app;
        app.SetDataDirectory(from);
        app.SetImagesDirectory(from + "images/");
        if (!app.CreateDataFile(source) || !app.OpenDataFile(true))
            return 1;
        const Raw raw(app.GetDatabase()->GetHandle());
        const long home = NewLocation(raw, "Home");
        const auto start = Clock::now();
        FillQuick(raw, items, home);
        raw.Exec("BEGIN");
        for (int i = 1; i <= 200; ++i) {
            raw.Exec("INSERT INTO Dealers (DealerName) VALUES ('Dealer " + std::to_string(i) + "')");
            raw.Exec("INSERT INTO Categories (CategoryName) VALUES ('Category " + std::to_string(i) + "')");
        }
        raw.Exec("UPDATE Assets SET DealerId = (SELECT min(DealerId) FROM Dealers) + ID % 200, "
                 "CategoryID = (SELECT min(CategoryID) FROM Categories) + ID % 200");
        // Every tenth item belongs to the item before it.
        raw.Exec("UPDATE Assets SET ParentItem = ID - 1 WHERE ID % 10 = 0");
        raw.Exec(
            "INSERT INTO NotebookItems (Description, ParentItemID, ItemDate) SELECT 'Serviced', ID, 45000 "
            "FROM Assets");
        raw.Exec("COMMIT");
        std::printf("%ld items with one notebook entry each filled in %.2f s\n\n", items, Seconds(start));
        app.CloseDatabase(true);
    }

    // The target with rows of its own, and copies of it for the floors.
    CCollectApp app;
    app.SetDataDirectory(into);
    app.SetImagesDirectory(into + "images/");
    if (!app.CreateDataFile(app.GetDataFilePath()) || !app.OpenDataFile(true))
        return 1;
    FillTarget(Raw(app.GetDatabase()->GetHandle()));
    app.CloseDatabase(true);
    const wxString pristine = folder + "target.mdb", floorFile = folder + "floor.mdb";
    wxCopyFile(app.GetDataFilePath(), pristine);

    // Each round merges into a fresh copy of the target and runs each floor on another; the
    // best of each side is kept, so that a pause the shared machine imposes on one run does not
    // decide a figure. The last round's merged file stays open for the check below.
    merge::CDataFileMerge merge(app, nullptr);
    merge.SetProgressFactory(nullptr);
    double program = 1e300, fairFloor = 1e300, plainFloor = 1e300, cachedFloor = 1e300, peak = 0;
    double residentBefore = 0;
    long long itemsBefore = 0;
    const std::string sourcePath = source.utf8_string();
    const std::string cacheSize = "PRAGMA cache_size = -" + std::to_string(CDaoBulkPageCache::kKiB) + "; ";
    // A fresh copy of the target, without the log of the file it replaces.
    auto freshCopy = [&pristine](const wxString& path) {
        for (const char* log : {"-wal", "-shm"})
            if (wxFileExists(path + log))
                wxRemoveFile(path + log);
        wxCopyFile(pristine, path, true);
    };
    auto floorSeconds = [&](const std::string& sql) {
        freshCopy(floorFile);
        return ShellSeconds(floorFile, sql);
    };
    for (int round = 0; round < rounds; ++round) {
        if (app.GetDatabase() && app.GetDatabase()->IsOpen())
            app.CloseDatabase(true);
        freshCopy(app.GetDataFilePath());
        if (!app.OpenDataFile(true))
            return 1;
        itemsBefore = Count(app.GetDatabase()->GetHandle(), "SELECT count(*) FROM Assets");
        residentBefore = MemoryMb("VmRSS:");
        ResetPeakMemory();
        const auto start = Clock::now();
        const merge::MergeResult result = merge.Merge(source, true);
        program = std::min(program, Seconds(start));
        peak = std::max(peak, MemoryMb("VmHWM:"));
        if (result != merge::MergeResult::Merged) {
            std::fprintf(stderr, "the merge failed\n");
            return 1;
        }
        sqlite3* db = app.GetDatabase()->GetHandle();
        fairFloor = std::min(fairFloor, floorSeconds(FairFloorSql(db, sourcePath)));
        plainFloor = std::min(plainFloor, floorSeconds(PlainCopySql(db, sourcePath)));
        cachedFloor = std::min(cachedFloor, floorSeconds(cacheSize + FairFloorSql(db, sourcePath)));
    }
    // The fair floor's rows once more, for the check.
    floorSeconds(FairFloorSql(app.GetDatabase()->GetHandle(), sourcePath));
    sqlite3* db = app.GetDatabase()->GetHandle();

    std::printf("best of %d rounds\n%-58s %10s %10s %8s\n", rounds, "", "program", "floor", "ratio");
    std::printf("%-58s %9.2fs %9.2fs %7.2fx  (target within 1.3x)\n",
                "merge beside ATTACH, INSERT ... SELECT with the remapping", program, fairFloor,
                fairFloor > 0 ? program / fairFloor : 0.0);
    std::printf("%-58s %9.2fs %9.2fs %7.2fx  (for reference)\n",
                "merge beside the plain copy, nothing remapped", program, plainFloor,
                plainFloor > 0 ? program / plainFloor : 0.0);
    std::printf("%-58s %9.2fs %9.2fs %7.2fx  (for reference)\n",
                "merge beside the same with the merge's page cache", program, cachedFloor,
                cachedFloor > 0 ? program / cachedFloor : 0.0);
    std::printf(
        "peak memory of the process during the merge %.0f MB (%.0f MB before it; target under 200 MB)\n",
        peak, residentBefore);

    // The merged rows, checked against the fair floor's, so that both did the same work.
    const std::string check = "ATTACH '" + floorFile.utf8_string() + "' AS f";
    sqlite3_exec(db, check.c_str(), nullptr, nullptr, nullptr);
    const long long differing = Count(
        db, "SELECT count(*) FROM (SELECT ID, LocationID, DealerId, CategoryID, ParentItem, AssetNum FROM "
            "main.Assets EXCEPT SELECT ID, LocationID, DealerId, CategoryID, ParentItem, AssetNum FROM "
            "f.Assets)");
    const long long entries =
        Count(db, "SELECT count(*) FROM (SELECT ParentItemID, Imported FROM main.NotebookItems EXCEPT SELECT "
                  "ParentItemID, Imported FROM f.NotebookItems)");
    sqlite3_exec(db, "DETACH f", nullptr, nullptr, nullptr);
    std::printf(
        "\nitems in the open file: %lld before the merge, %lld after; items that differ from the fair "
        "floor's: %lld; entries whose item differs: %lld\n",
        itemsBefore, Count(db, "SELECT count(*) FROM Assets"), differing, entries);
    app.CloseDatabase(true);
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    return 0;
}
