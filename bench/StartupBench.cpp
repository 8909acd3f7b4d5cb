// The whole start-up of the program to its shown main window, on a data file of 100,000 items
// made with the setup program and the program's own code, beside the floor of the same run:
// the sqlite3 shell's "PRAGMA quick_check" over the same file. Needs a display (xvfb-run).
//   bench_startup [item count]
#include "bench/BenchSupport.h"
#include "app/CollectApp.h"
#include "app/startup/Startup.h"
#include "mainframe/MainFrame.h"
#include "mainframe/MainFrameFactory.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/ui/Prompt.h"
#include "setup/SetupProgram.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/utils.h>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// A block of varied items doubled until the count is reached, with some that the start-up
// repairs act on (no asset number, disposed, without a location) and user-field values.
void FillItems(CDaoDatabase& db, long count) {
    const char* columns = "DescriptiveName, AssetNum, [Serial Number], LocationID, LifeInYears, "
                          "AssignedToCustomer, Quantity, [Amount Paid], [Date Purchased], Condition, Status, "
                          "UD1, UD15";
    db.Execute("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Main', 0)");
    db.BeginTrans();
    const long block = count < 1000 ? count : 1000;
    for (long i = 1; i <= block; ++i)
        db.Execute(
            wxString::Format("INSERT INTO Assets (%s) VALUES ('Item %ld', 'A%05ld', 'S%05ld', 1, 5, 0, "
                             "1, %ld.25, %ld, 'Good %ld', 'In Use', 'u%ld', 'v%ld')",
                             columns, i, i, i, i, 40000 + i, i % 7, i, i));
    db.CommitTrans();
    for (long made = block; made < count;) {
        const long more = made < count - made ? made : count - made;
        db.Execute(wxString::Format("INSERT INTO Assets (%s) SELECT %s FROM Assets WHERE ID <= %ld", columns,
                                    columns, more));
        made += more;
    }
    db.Execute("UPDATE Assets SET AssetNum = '' WHERE ID % 1000 = 0");
    db.Execute("UPDATE Assets SET DisposalMethod = 3 WHERE ID % 500 = 1");
    db.Execute("UPDATE Assets SET LocationID = 0 WHERE ID % 700 = 2");
}

} // namespace

int main(int argc, char** argv) {
    const long items = argc > 1 ? std::atol(argv[1]) : 100000;
    if (!bench::StartWindows(argv[0]))
        return 2;

    const wxString folder = wxFileName::CreateTempFileName("stowly-bench") + ".d";
    wxFileName::Mkdir(folder + "/Documents", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    ::setenv("STOWLY_USER_HIVE", (folder + "/registry.user").utf8_string().c_str(), 1);
    ::setenv("STOWLY_MACHINE_HIVE", (folder + "/registry.machine").utf8_string().c_str(), 1);
    ::setenv("XDG_DOCUMENTS_DIR", (folder + "/Documents").utf8_string().c_str(), 1);

    auto start = Clock::now();
    const setup::SetupReport report = setup::RunSetup(setup::SetupOptions{});
    if (!report.error.empty()) {
        std::fprintf(stderr, "setup: %s\n", report.error.utf8_string().c_str());
        return 1;
    }
    {
        CDaoDatabase db;
        db.Open(report.dataFilePath);
        FillItems(db, items);
        db.Close();
    }
    std::printf("made a data file with %ld items in %.2f s\n", items, Seconds(start));

    int failures = 0;
    for (int run = 1; run <= 3; ++run) {
        const double floor = bench::ShellSeconds(report.dataFilePath, "PRAGMA quick_check");
        const auto at = Clock::now();
        CCollectApp app;
        CMainFrameFactory frames;
        startup::Run programRun;
        programRun.frames = &frames;
        const bool started = startup::InitInstance(app, programRun);
        wxFrame* frame = frames.GetFrame();
        for (int i = 0; started && frame && !frame->IsShownOnScreen() && i < 1000; ++i)
            wxTheApp->Yield();
        const double startup = Seconds(at);
        if (!started || !frame)
            ++failures;
        std::printf("start %d: %.3f s to the shown main window (target under 2 s); "
                    "floor, sqlite3 PRAGMA quick_check: %.3f s\n",
                    run, startup, floor);
        if (frame) {
            frame->Close();
            for (int i = 0; i < 50 && frames.GetFrame(); ++i) {
                wxTheApp->Yield();
                wxTheApp->ProcessIdle();
            }
        }
        startup::ExitInstance(app, programRun);
    }
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return failures == 0 ? 0 : 1;
}
