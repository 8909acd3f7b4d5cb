// The item sheet on a data file of 100,000 items: the time from "Item Properties" to the shown
// sheet with its General page filled, and the time of its OK (the full save of the item and the
// refresh). The floor of each is raw SQLite on the same connection: the item's row read by ID
// with the lookup joins, and one UPDATE of the row. Needs a display (xvfb-run).
//   bench_item_sheet [item count]
#include "document/app/CollectApp.h"
#include "document/doc/CollectDoc.h"
#include "bench/BenchSupport.h"
#include "windows/itemeditor/ItemEditorInstall.h"
#include "platform/dao/DaoDatabase.h"
#include "records/items/ItemsSet.h"

#include <clocale>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/textctrl.h>

namespace {

using bench::Clock;
using bench::Seconds;

void Pump() {
    for (int i = 0; i < 3; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
    }
}

CCoinFormSheet* OpenSheet() {
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* sheet = dynamic_cast<CCoinFormSheet*>(window); sheet && !sheet->IsBeingDeleted())
            return sheet;
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    const long items = argc > 1 ? std::atol(argv[1]) : 100000;
    if (!bench::StartWindows(argv[0]))
        return 2;
    // Money and dates as a user in the United States writes them.
    std::setlocale(LC_ALL, "en_US.UTF-8");
    bench::YesPrompts prompts;
    ui::SetUserInterface(&prompts);
    const wxString folder = bench::MakeBenchFolder();

    int failures = 0;
    {
        CCollectApp app;
        app.SetDataDirectory(folder);
        app.SetImagesDirectory(folder);
        if (!app.CreateDataFile(app.GetDataFilePath()) || !app.OpenDataFile(true) ||
            !app.EnsureDisposedLocation() || !app.EnsureNoLocationLocation())
            return 1;
        const bench::Raw raw(app.GetDatabase()->GetHandle());
        app.SetDeletedItemsLocationID(bench::NewLocation(raw, "Deleted Items", 666));
        const long home = bench::NewLocation(raw, "Home");
        auto start = Clock::now();
        bench::FillQuick(raw, items, home);
        std::printf("made a data file with %ld items in %.2f s\n", items, Seconds(start));
        CCollectDoc document(app);
        document.OnNewDocument();
        // What start-up reads once: the captions, the locations and the lookup lists.
        if (!app.LoadFieldCaptions() || !app.CreateLocationMgr() || !app.LoadStatusList() ||
            !app.LoadSectionList() || !app.LoadConditionList() || !app.LoadAssignedToList())
            return 1;
        // The item sheet with its further pages, as the program installs it.
        itemeditor::ItemEditorParts parts = itemeditor::ItemEditor();
        CCoinFormSheet::SetExtraPages(std::move(parts.extraPages));
        RecordKinds().PutEditor(CItemsSet::kListKind, std::move(parts.editor));
        const long id = items / 2;
        CItemsSet probe(app.GetDatabase());
        // SQLite reads the item SELECT's bracketed names as they are.
        const std::string floorRead =
            (probe.GetSelectSQL(false) + wxString::Format(" WHERE [Assets].[ID] = %ld", id)).utf8_string();

        // The first sheet of the run: it is on the screen with its first page once the open
        // returns; its other pages, which no sheet of the run has measured yet, are made at
        // the next idle time (the pumping), as a user sees the sheet grow to them if they are
        // larger.
        {
            const auto at = Clock::now();
            if (!itemeditor::OpenItemProperties(app, id, 0, nullptr))
                ++failures;
            const double shown = Seconds(at);
            Pump();
            const double whole = Seconds(at);
            std::printf("first sheet of the run: shown in %.4f s, every page made in %.4f s\n", shown, whole);
            if (CCoinFormSheet* sheet = OpenSheet()) {
                sheet->OnSheetCancel();
                Pump();
            }
        }

        int round = 0;
        const bench::Best open = bench::BestOfRounds(
            [&] {
                const auto at = Clock::now();
                if (!itemeditor::OpenItemProperties(app, id, 0, nullptr))
                    ++failures;
                Pump();
                const double seconds = Seconds(at);
                if (CCoinFormSheet* sheet = OpenSheet()) {
                    sheet->OnSheetCancel();
                    Pump();
                }
                return seconds;
            },
            [&] {
                const auto at = Clock::now();
                sqlite3_stmt* stmt = raw.Prepare(floorRead);
                while (sqlite3_step(stmt) == SQLITE_ROW)
                    ;
                sqlite3_finalize(stmt);
                return Seconds(at);
            });
        const bench::Best save = bench::BestOfRounds(
            [&] {
                itemeditor::OpenItemProperties(app, id, 0, nullptr);
                Pump();
                CCoinFormSheet* sheet = OpenSheet();
                if (!sheet) {
                    ++failures;
                    return 0.0;
                }
                static_cast<wxTextCtrl*>(sheet->GetGeneralPage().FindWindow(CCoin1Page::IDC_DESCRIPTION))
                    ->SetValue(wxString::Format("Edited %d", ++round));
                const auto at = Clock::now();
                sheet->OnSheetOK();
                Pump();
                return Seconds(at);
            },
            [&] {
                const auto at = Clock::now();
                raw.Exec("UPDATE Assets SET DescriptiveName = 'Floor " + std::to_string(round) +
                         "' WHERE ID = " + std::to_string(id));
                return Seconds(at);
            });
        bench::PrintRow("open the sheet of one item", open.program, open.floor);
        bench::PrintRow("OK: save the item and refresh", save.program, save.floor);
        std::printf("  (target under 0.3 s each, over %ld items)\n", items);
        if (open.program > 0.3 || save.program > 0.3)
            ++failures;
        document.OnCloseDocument();
    }
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return failures == 0 ? 0 : 1;
}
