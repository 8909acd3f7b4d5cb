// Opens a current data file with 100,000 items (most columns filled) as start-up does: the open with its
// schema check (no upgrade is due), then the start-up repairs in their start-up order. Prints the time of
// each step and the total; the target is under one second.
//   bench_open_data_file [item count]
#include "document/app/CollectApp.h"
#include "bench/BenchSupport.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/ui/Prompt.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Fills the file with items that fill most of their columns, with a few that the repairs act on
// (no asset number, disposed, without a location).
void FillItems(CDaoDatabase& db, long count) {
    const bench::Raw raw(db.GetHandle());
    const long main = bench::NewLocation(raw, "Main");
    bench::FillQuick(raw, count, main);
    raw.Exec("UPDATE Assets SET AssetNum = '' WHERE ID % 1000 = 0");
    raw.Exec("UPDATE Assets SET DisposalMethod = 3 WHERE ID % 500 = 1");
    raw.Exec("UPDATE Assets SET LocationID = 0 WHERE ID % 700 = 2");
}

} // namespace

int main(int argc, char** argv) {
    wxInitializer initializer(argc, argv);
    const long items = argc > 1 ? std::atol(argv[1]) : 100000;

    const wxString folder = bench::MakeBenchFolder();

    CCollectApp app;
    app.SetDataDirectory(folder);
    const wxString path = app.GetDataFilePath();
    auto start = Clock::now();
    if (!app.CreateDataFile(path))
        return 1;
    {
        CDaoDatabase db;
        db.Open(path);
        FillItems(db, items);
        db.Close();
    }
    std::printf("made a data file with %ld items in %.2f s\n", items, Seconds(start));

    for (int run = 1; run <= 2; ++run) {
        const auto total = Clock::now();
        double repairs = 0;
        struct Step {
            const char* name;
            std::function<bool()> call;
        };
        const Step steps[] = {
            {"open and schema check", [&] { return app.OpenDataFile(run == 1); }},
            {"RenumberFieldNames", [&] { return app.RenumberFieldNames(); }},
            {"FixEmptyAssetNumbers", [&] { return app.FixEmptyAssetNumbers(); }},
            {"FixLifeInYears", [&] { return app.FixLifeInYears(); }},
            {"EnsureDisposedLocation", [&] { return app.EnsureDisposedLocation(); }},
            {"EnsureNoLocationLocation", [&] { return app.EnsureNoLocationLocation(); }},
            {"RepairItemLocations", [&] { return app.RepairItemLocations(); }},
        };
        for (const Step& step : steps) {
            const auto at = Clock::now();
            const bool ok = step.call();
            if (step.name != steps[0].name)
                repairs += Seconds(at);
            std::printf("  %-26s %8.1f ms%s\n", step.name, Seconds(at) * 1000,
                        ok ? "" : "  (answered false)");
        }
        std::printf("start %d: %.3f s, of which the start-up repairs %.3f s (target: under 0.1 s)\n", run,
                    Seconds(total), repairs);
        app.CloseDatabase(false);
    }
    app.CloseDatabase(true);
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    return 0;
}
