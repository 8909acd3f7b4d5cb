// The main window's depreciation and disposal commands: the depreciation report, the disposal
// dialog opened empty, the recompute of every schedule and the passing on of disposals, and the
// item lists' Dispose (their command and rows dropped on "Disposed Assets").
#include "windows/mainframe/MainFrameCommands.h"

#include "document/app/CollectApp.h"
#include "document/doc/CmdUI.h"
#include "document/doc/CollectDoc.h"
#include "domain/depreciation/DepreciationMaintenance.h"
#include "domain/depreciation/DepreciationReportRun.h"
#include "resources/menus/CommandIds.h"
#include "windows/depreciation/DepreciationReportDlg.h"
#include "windows/depreciation/DisposalDlg.h"
#include "windows/lists/TesselListView.h"
#include "windows/mainframe/MainFrame.h"

void CMainFrameCommands::AddDepreciationCommands() {
    CMainFrame& frame = m_frame;
    CCollectApp& app = frame.GetApp();
    const auto refresh = [&frame] {
        if (auto* list = dynamic_cast<CTesselListView*>(frame.GetDocument().GetActiveListView())) {
            list->Requery();
            list->NotifyCurrentRow();
        }
    };
    // The report is printed by the report runs; until they register, the command stays greyed.
    Add(
        cmd::ID_DEPRECIATION_REPORT,
        [](CCmdUI& command) { command.Enable(depreciation_runs::GetDepreciationReportRunner() != nullptr); },
        [&frame, &app] { RunDepreciationReport(app, &frame, app.GetSelectedNode()); });
    Add(
        cmd::ID_RECOMPUTE_ALL_DEPRECIATION,
        [&app](CCmdUI& command) { command.Enable(app.IsAdministrator()); },
        [&frame, &app] {
            depreciation_runs::RecomputeAllDepreciation(app.GetDatabase());
            frame.GetDocument().Publish(view_event::CurrentRecordChanged{});
        });
    Add(
        cmd::ID_PROPAGATE_DISPOSALS, [&app](CCmdUI& command) { command.Enable(app.IsAdministrator()); },
        [refresh, &app] {
            depreciation_runs::PropagateDisposals(app);
            refresh();
        });
    Add(
        cmd::ID_DISPOSE, [&app](CCmdUI& command) { command.Enable(app.CanDispose()); },
        [&frame, &app, refresh] {
            CDisposalDlg dialog(app, &frame);
            if (dialog.ShowModal() != wxID_OK || dialog.GetIds().empty() || dialog.IsPartial())
                return;
            if (app.DisposeItems(dialog.GetIds(), dialog.GetDisposalDate(), dialog.GetDisposalMethodId(),
                                 dialog.GetNotes()))
                depreciation_runs::StoreItemSchedules(app, dialog.GetIds());
            refresh();
        });
}
