// The duplicate clean-ups and the free asset number scan on a current data file of 100,000
// items made by the item record itself (CItemsSet AddNew and Update). The asset numbers
// PC-100001 to PC-200000 are all taken, so the new item 100,001 scans 100,000 candidates before
// it finds a free number; half the serial numbers are shared. Prints the time of each
// operation; the target is under two seconds each.
//   bench_item_cleanup [item count]
#include "document/app/CollectApp.h"
#include "bench/BenchSupport.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/ui/Prompt.h"
#include "records/items/ItemsSet.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sqlite3.h>
#include <string>
#include <wx/filename.h>
#include <wx/init.h>

using namespace bench;

namespace {

long Count(CDaoDatabase* db, const wxString& sql) {
    CDaoRecordset rs(db);
    rs.Open(dbOpenSnapshot, sql);
    return rs.GetFieldValue(0).AsLong();
}

void FillItems(CCollectApp& app, long count, long homeLocation) {
    CDaoDatabase* db = app.GetDatabase();
    db->BeginTrans();
    CItemsSet set(db);
    set.Open(dbOpenDynaset, set.GetSelectSQL() + " WHERE [Assets].[ID] = 0", dbSeeChanges);
    for (long i = 1; i <= count; ++i) {
        set.AddNew();
        set.m_DescriptiveName = wxString::Format("Item %ld", i % 1000);
        set.m_AssetNum = wxString::Format("PC-%ld", 100000 + i);
        set.m_SerialNumber = wxString::Format("S%ld", i % (count / 2 + 1));
        set.m_LocationID = homeLocation;
        set.m_Quantity = 1;
        set.m_AmountPaid = COleCurrency(i % 500, 2500);
        set.m_DatePurchased = COleDateTime(40000.0 + i % 3000);
        set.Update();
    }
    set.Close();
    db->CommitTrans();
    // The attachments and employees in one transaction too, as an import adds them.
    db->BeginTrans();
    for (long i = 1; i <= count / 10; ++i)
        db->Execute(wxString::Format("INSERT INTO Attachments (Description, ParentItemID, AttachmentType) "
                                     "VALUES ('manual', %ld, 0)",
                                     i % (count / 20 + 1)));
    for (long i = 1; i <= 2000; ++i)
        db->Execute(wxString::Format("INSERT INTO Employees (LastName, FirstName) VALUES ('Name %ld', 'Jo')",
                                     i % 1000));
    db->CommitTrans();
}

} // namespace

int main(int argc, char** argv) {
    wxInitializer initializer(argc, argv);
    const long items = argc > 1 ? std::atol(argv[1]) : 100000;
    YesPrompts prompts;
    ui::SetUserInterface(&prompts);

    const wxString folder = MakeBenchFolder();

    CCollectApp app;
    app.SetDataDirectory(folder);
    auto start = Clock::now();
    if (!app.CreateDataFile(app.GetDataFilePath()) || !app.OpenDataFile(true) ||
        !app.EnsureDisposedLocation())
        return 1;
    CDaoDatabase* db = app.GetDatabase();
    db->Execute("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Deleted Items', 666)");
    app.SetDeletedItemsLocationID(Count(db, "SELECT LocationID FROM BrindleLocations WHERE Type = 666"));
    db->Execute("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Home', 0)");
    const long home = Count(db, "SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Home'");
    FillItems(app, items, home);
    std::printf("made a data file with %ld items through the item record in %.2f s\n", items, Seconds(start));

    // The free number of a new item whose ID starts a run of numbers that are all taken.
    {
        app.SetAssetPrefix("PC-");
        CItemsSet set(db);
        set.Open(dbOpenDynaset, set.GetSelectSQL() + " WHERE [Assets].[ID] = 0", dbSeeChanges);
        set.AddNew();
        set.m_DescriptiveName = "new";
        set.m_LocationID = home;
        set.Update();
        set.SetBookmark(set.GetLastModifiedBookmark());
        const double before = MemoryMb("VmRSS:");
        ResetPeakMemory();
        const auto scan = Clock::now();
        const bool ok = app.AssignFreeAssetNumber(set);
        const double seconds = Seconds(scan);
        const double peak = MemoryMb("VmHWM:") - before;
        std::printf("%-34s %7.3f s  %.1f MB above the resident memory before (target under 0.3 s, 40 MB)"
                    "  (item %ld got %s)\n",
                    "free asset number scan", seconds, peak, set.m_ID,
                    ok ? (set.Requery(), set.m_AssetNum.utf8_string().c_str()) : "nothing");
        set.Close();
        // The floor: raw SQLite reading every asset number once on the same connection.
        const auto raw = Clock::now();
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db->GetHandle(), "SELECT AssetNum FROM Assets WHERE AssetNum IS NOT NULL", -1,
                           &stmt, nullptr);
        long bytes = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            bytes += sqlite3_column_bytes(stmt, 0);
        sqlite3_finalize(stmt);
        std::printf("%-34s %7.3f s  (raw SQLite reading every asset number, %ld bytes)\n", "  floor",
                    Seconds(raw), bytes);
    }

    struct Step {
        const char* name;
        std::function<bool()> call;
    };
    const Step steps[] = {
        {"MoveDuplicateItems", [&] { return app.MoveDuplicateItems(); }},
        {"MoveDuplicateAssetNumberItems", [&] { return app.MoveDuplicateAssetNumberItems(); }},
        {"MoveDuplicateSerialNumberItems", [&] { return app.MoveDuplicateSerialNumberItems(); }},
        {"DeleteDuplicateAttachments", [&] { return app.DeleteDuplicateAttachments(); }},
        {"DeleteDuplicateEmployees", [&] { return app.DeleteDuplicateEmployees(); }},
    };
    for (const Step& step : steps) {
        const auto t = Clock::now();
        const bool ok = step.call();
        std::printf("%-34s %7.3f s  %s\n", step.name, Seconds(t), ok ? "" : "FAILED");
    }
    std::printf("items in Deleted Items afterwards: %ld\n",
                Count(db, wxString::Format("SELECT COUNT(*) FROM Assets WHERE LocationID = %ld",
                                           app.GetDeletedItemsLocationID())));
    app.CloseDatabase(true);
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    return 0;
}
