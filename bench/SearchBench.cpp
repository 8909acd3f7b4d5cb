// The all-fields search of one word over a data file of 100,000 (and 1,000,000) items, beside
// the sqlite3 shell running the same statement as the program's translator gives it to SQLite.
// Prints the time to the first found item and to the whole result, and the peak memory.
//   bench_search [item count ...]   (default: 100000 1000000)
#include "document/app/CollectApp.h"
#include "bench/BenchSupport.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/jet/JetDialect.h"
#include "records/items/ItemsSet.h"
#include "domain/search/ItemSearch.h"

#include <wx/filename.h>
#include <wx/init.h>

namespace {

long Count(CDaoDatabase* db, const wxString& sql) {
    CDaoRecordset rs(db);
    rs.Open(dbOpenSnapshot, sql);
    return rs.GetFieldValue(0).AsLong();
}

void RunSize(long items) {
    const wxString folder = wxFileName::CreateTempFileName("stowly-bench") + ".d/";
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    CCollectApp app;
    app.SetDataDirectory(folder);
    if (!app.CreateDataFile(app.GetDataFilePath()) || !app.OpenDataFile(true) ||
        !app.EnsureDisposedLocation())
        std::exit(1);
    CDaoDatabase* db = app.GetDatabase();
    db->Execute("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Deleted Items', 666)");
    app.SetDeletedItemsLocationID(Count(db, "SELECT LocationID FROM BrindleLocations WHERE Type = 666"));
    db->Execute("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Home', 0)");
    const long home = Count(db, "SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Home'");
    const bench::Raw raw(db->GetHandle());
    bench::FillQuick(raw, items, home);
    // One item in a hundred holds the searched word in its comments.
    raw.Exec("UPDATE Assets SET Comments = 'bought with a walnut stand' WHERE ID % 100 = 7");

    const wxString where =
        search::BuildAllFieldsWhere(search::PrepareSearchText("walnut"), app.GetDeletedItemsLocationID())
            .where;
    const std::string translated = jet::TranslateStatement(
        db->GetHandle(), search::FinishSearchStatement(CItemsSet(db).GetSelectSQL() + where));
    app.CloseDatabase(true);
    app.OpenDataFile(true);

    const auto start = bench::Clock::now();
    double first = -1;
    long found = 0;
    search::RunItemSearch(app, where, [&](std::unique_ptr<CItemsSet>) {
        if (found++ == 0)
            first = bench::Seconds(start);
    });
    const double program = bench::Seconds(start);
    const double peak = bench::PeakRssMb();
    const double floor = bench::ShellSeconds(app.GetDataFilePath(), translated);
    // The same statement stepped through on the program's own connection, with its functions.
    const auto rawStart = bench::Clock::now();
    {
        const bench::Raw raw(app.GetDatabase()->GetHandle());
        sqlite3_stmt* stmt = raw.Prepare(translated);
        bench::Run(stmt);
        sqlite3_finalize(stmt);
    }
    std::printf("(the statement stepped through on the program's connection: %.3f s)\n",
                bench::Seconds(rawStart));
    std::printf("all-fields search of one word over %ld items: %ld found; program %.3f s (first row %.3f s, "
                "peak %.0f MB), floor (sqlite3 shell) %.3f s, ratio %.2f (target 1.5, first row under 1 s "
                "at 100,000)\n",
                items, found, program, first, peak, floor, floor > 0 ? program / floor : 0.0);
    app.CloseDatabase(true);
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

} // namespace

int main(int argc, char** argv) {
    wxInitializer initializer(argc, argv);
    bench::YesPrompts prompts;
    ui::SetUserInterface(&prompts);
    const wxString hives = wxFileName::CreateTempFileName("stowly-bench-hives");
    ::setenv("STOWLY_USER_HIVE", (hives + ".user").utf8_string().c_str(), 1);
    ::setenv("STOWLY_MACHINE_HIVE", (hives + ".machine").utf8_string().c_str(), 1);
    std::vector<long> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atol(argv[i]));
    if (sizes.empty())
        sizes = {100000, 1000000};
    for (long items : sizes)
        RunSize(items);
    return 0;
}
