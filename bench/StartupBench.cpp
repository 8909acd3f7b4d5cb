// The whole start-up of the program to its shown main window, on a data file of 100,000 or
// 1,000,000 items made with the setup program and the item record's AddNew, beside the floor of
// the same run: the sqlite3 shell's "PRAGMA quick_check" over the same file; and the resident
// memory after each start and exit in the one process. Needs a display (xvfb-run).
// A fourth start finds the file changed while the program was closed; a file too large to be
// checked at its open is then checked beside the session, and the time to the end of that check
// is printed beside the same floor.
//   bench_startup [item count]
#include "bench/BenchSupport.h"
#include "document/app/CollectApp.h"
#include "document/startup/Startup.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/ui/Prompt.h"
#include "program/services/ProgramParts.h"
#include "program/setup/SetupProgram.h"
#include "records/items/ItemsSet.h"
#include "windows/mainframe/MainFrame.h"
#include "windows/mainframe/MainFrameFactory.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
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

// Items made as the program makes them, through the item record's AddNew and Update, varied,
// with some that the start-up repairs act on (no asset number, disposed, without a location)
// and user-field values. A first start then finds nothing else to repair.
void FillItems(CDaoDatabase& db, long count) {
    db.Execute("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Main', 0)");
    CItemsSet set(&db);
    set.Open(dbOpenDynaset, set.GetSelectSQL() + " WHERE [Assets].[ID] = 0", dbSeeChanges);
    db.BeginTrans();
    for (long i = 1; i <= count; ++i) {
        const long k = (i - 1) % 1000 + 1;
        set.AddNew();
        set.m_DescriptiveName = wxString::Format("Item %ld", k);
        set.m_AssetNum = i % 1000 == 0 ? wxString() : wxString::Format("A%07ld", i);
        set.m_SerialNumber = wxString::Format("S%05ld", k);
        set.m_LocationID = i % 700 == 2 ? 0 : 1;
        set.m_Quantity = 1;
        set.m_AmountPaid = COleCurrency(k, 2500);
        set.m_DatePurchased = COleDateTime(40000.0 + k);
        set.m_Condition = wxString::Format("Good %ld", k % 7);
        set.m_Status = "In Use";
        set.m_UD1 = wxString::Format("u%ld", k);
        set.m_UD15 = wxString::Format("v%ld", k);
        if (i % 500 == 1)
            set.m_DisposalMethod = 3;
        set.Update();
        if (i % 10000 == 0) {
            db.CommitTrans();
            db.BeginTrans();
        }
    }
    db.CommitTrans();
    set.Close();
}

// The process's resident memory now, in MB.
double ResidentMb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1048576.0);
}

// The heap the process still holds allocated, in MB: unlike the resident figure it does not
// count memory that the allocator keeps free for later, so a growth here is memory not given back.
double HeapInUseMb() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / 1048576.0;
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
    double firstResident = 0;
    double firstHeap = 0;
    for (int run = 1; run <= 4; ++run) {
        // The fourth start finds the file changed since the program closed it (as a copy by hand
        // or a damage would leave it): a large file is then checked beside the session.
        if (run == 4)
            wxFileName(report.dataFilePath).Touch();
        const double floor = bench::ShellSeconds(report.dataFilePath, "PRAGMA quick_check");
        const auto at = Clock::now();
        {
            InstallProgramParts();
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
            char name[80];
            std::snprintf(name, sizeof name, "start %d to the shown main window%s", run,
                          run == 1   ? " (first, after AddNew)"
                          : run == 4 ? " (file changed while closed)"
                                     : "");
            bench::PrintRow(name, startup, floor);
            if (started && app.IsCheckingInBackground()) {
                while (app.IsCheckingInBackground()) {
                    wxTheApp->Yield();
                    wxMilliSleep(2);
                }
                bench::PrintRow("  the page check beside the session, from the start to its end", Seconds(at),
                                floor);
            }
            if (frame) {
                frame->Close();
                for (int i = 0; i < 50 && frames.GetFrame(); ++i) {
                    wxTheApp->Yield();
                    wxTheApp->ProcessIdle();
                }
            }
            startup::ExitInstance(app, programRun);
        }
        for (int i = 0; i < 10; ++i) {
            wxTheApp->Yield();
            wxTheApp->ProcessIdle();
        }
        const double resident = ResidentMb();
        const double heap = HeapInUseMb();
        if (run == 1) {
            firstResident = resident;
            firstHeap = heap;
        }
        std::printf(
            "  resident after start %d and its exit: %.1f MB (%+.1f MB beside the first); heap in use "
            "%.1f MB (%+.1f MB)\n",
            run, resident, resident - firstResident, heap, heap - firstHeap);
    }
    std::printf("  (targets: under 1 s to the window; floor, sqlite3 PRAGMA quick_check of the file)\n");
    std::printf("peak memory: %.1f MB\n", bench::PeakRssMb());
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return failures == 0 ? 0 : 1;
}
