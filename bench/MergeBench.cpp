// The merge of a data file of 100,000 items (most columns filled, one notebook entry each, a few
// hundred lookup rows) into an empty data file, beside a floor measured in the same run: the
// sqlite3 shell attaching the same file to a copy of the empty one and copying the same tables
// with INSERT ... SELECT in one transaction (no lookups found by name, no keys remapped).
//   bench_merge [item count]
#include "document/app/CollectApp.h"
#include "bench/BenchSupport.h"
#include "domain/merge/DataFileMerge.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/ui/Prompt.h"

#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>
#include <string>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>

using namespace bench;

namespace {

// The columns of a table but its key, as a list for the shell's statements.
std::string ColumnsBut(sqlite3* db, const std::string& table, const std::string& key) {
    std::string list;
    sqlite3_stmt* info = nullptr;
    sqlite3_prepare_v2(db, ("PRAGMA table_info(\"" + table + "\")").c_str(), -1, &info, nullptr);
    while (sqlite3_step(info) == SQLITE_ROW) {
        const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
        if (name == key)
            continue;
        list += (list.empty() ? "" : ", ") + std::string("[") + name + "]";
    }
    sqlite3_finalize(info);
    return list;
}

} // namespace

int main(int argc, char** argv) {
    wxInitializer initializer(argc, argv);
    const long items = argc > 1 ? std::atol(argv[1]) : 100000;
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
        raw.Exec("UPDATE Assets SET DealerId = 1 + ID % 200, CategoryID = 1 + ID % 200");
        raw.Exec(
            "INSERT INTO NotebookItems (Description, ParentItemID, ItemDate) SELECT 'Serviced', ID, 45000 "
            "FROM Assets");
        raw.Exec("COMMIT");
        std::printf("%ld items with one notebook entry each filled in %.2f s\n\n", items, Seconds(start));
        app.CloseDatabase(true);
    }

    // The empty target, and a copy of it for the floor.
    CCollectApp app;
    app.SetDataDirectory(into);
    app.SetImagesDirectory(into + "images/");
    if (!app.CreateDataFile(app.GetDataFilePath()))
        return 1;
    const wxString floorFile = folder + "floor.mdb";
    wxCopyFile(app.GetDataFilePath(), floorFile);
    if (!app.OpenDataFile(true))
        return 1;

    merge::CDataFileMerge merge(app, nullptr);
    merge.SetProgressFactory(nullptr);
    const auto start = Clock::now();
    const merge::MergeResult result = merge.Merge(source, true);
    const double program = Seconds(start);
    if (result != merge::MergeResult::Merged) {
        std::fprintf(stderr, "the merge failed\n");
        return 1;
    }
    sqlite3* db = app.GetDatabase()->GetHandle();
    std::string sql = "ATTACH '" + source.utf8_string() + "' AS o; BEGIN;";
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
    sql += " COMMIT;";
    const double floor = ShellSeconds(floorFile, sql);

    std::printf("%-52s %10s %10s %8s\n", "", "program", "floor", "ratio");
    std::printf("%-52s %9.2fs %9.2fs %7.2fx\n", "merge of the items, entries and lookups", program, floor,
                floor > 0 ? program / floor : 0.0);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM Assets", -1, &count, nullptr);
    sqlite3_step(count);
    std::printf("\nitems in the open file after the merge: %lld\n",
                (long long)sqlite3_column_int64(count, 0));
    sqlite3_finalize(count);
    app.CloseDatabase(true);
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    return 0;
}
