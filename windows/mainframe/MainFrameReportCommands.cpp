// The main window's report commands: every fixed report of the Reporting menu through the
// report command table, the chosen-project outputs, the label and card commands, and the totals
// and warranty dialogs of the Tools menu.
#include "windows/mainframe/MainFrameCommands.h"

#include "document/app/CollectApp.h"
#include "document/doc/CmdUI.h"
#include "document/doc/CollectDoc.h"
#include "resources/menus/CommandIds.h"
#include "windows/lists/TesselListView.h"
#include "windows/mainframe/MainFrame.h"
#include "windows/mainframe/MainFrameReports.h"
#include "windows/reports/generators/QuickReportDlg.h"
#include "windows/reports/runs/LabelCountDialogs.h"
#include "windows/reports/runs/TotalsDlg.h"
#include "windows/reports/runs/WarrantyDlg.h"

namespace {
constexpr int kFileCardProject = 3;
// The quick report offers the fields of the item lists and edits the chosen fields of list type 33.
constexpr int kQuickReportAvailableFields = 10, kQuickReportChosenFields = 33;

void Always(CCmdUI& command) {
    command.Enable(true);
}
} // namespace

void CMainFrameCommands::AddReportCommands() {
    CMainFrame& frame = m_frame;
    for (const report_commands::ReportCommand& command : report_commands::Table())
        if (command.menu != report_commands::MenuRun::None)
            Add(command.id, Always,
                [&frame, id = command.id] { frame.GetReports().Commands().RunMenuCommand(id); });
    Add(cmd::ID_OUTPUT_REPORT_ALL_DATA, Always,
        [&frame] { frame.GetReports().OutputReportForNode(nullptr); });
    // The chosen report over the node the list shows.
    Add(cmd::ID_OUTPUT_REPORT_USING, Always,
        [&frame] { frame.GetReports().OutputReportForNode(frame.GetApp().GetSelectedNode()); });
    Add(cmd::ID_OUTPUT_LABELS_USING, Always,
        [&frame] { RunOutputLabelsFromPositionCommand(frame.GetReports().Runs().Labels(), &frame); });
    Add(cmd::ID_OUTPUT_FILE_CARDS_USING, Always,
        [&frame] { frame.GetReports().Runs().Labels().OutputNodeLabelsOrCards(nullptr, kFileCardProject); });
    Add(cmd::ID_OUTPUT_NUMBER_OF_LABELS, Always,
        [&frame] { RunNumberedLabelsCommand(frame.GetReports().Runs().Labels(), &frame); });
    Add(cmd::ID_OUTPUT_NUMBER_OF_FILE_CARDS, Always,
        [&frame] { RunNumberedFileCardsCommand(frame.GetReports().Runs().Labels(), &frame); });
    // The badges of the employees selected in the View By list; the document decides when.
    Add(
        cmd::ID_EMPLOYEE_BADGES,
        [&frame](CCmdUI& command) {
            command.Enable(false);
            frame.GetDocument().OnUpdateCommand(command);
        },
        [&frame] {
            if (auto* list = dynamic_cast<CTesselListView*>(frame.GetDocument().GetActiveListView()))
                frame.GetReports().OutputEmployeeBadges(*list);
        });
    // The totals of the list in the upper pane, while it shows items and has rows.
    const auto totalsList = [&frame]() -> CTesselListView* {
        auto* list = dynamic_cast<CTesselListView*>(frame.GetDocument().GetActiveListView());
        return list && list->GetListType() == 0 && list->GetItemCount() > 0 ? list : nullptr;
    };
    Add(
        ID_SHOW_TOTALS, [totalsList](CCmdUI& command) { command.Enable(totalsList() != nullptr); },
        [totalsList] {
            if (CTesselListView* list = totalsList())
                ShowTotalsDialog(*list);
        });
    // The quick report, for users who may edit reports.
    Add(
        cmd::ID_GENERATE_ITEM_REPORT,
        [&frame](CCmdUI& command) { command.Enable(frame.GetApp().CanEditReports()); },
        [&frame] {
            CQuickReportDlg dialog(frame.GetApp(), frame.GetApp(), kQuickReportAvailableFields,
                                   kQuickReportChosenFields, &frame);
            dialog.ShowModal();
        });
    // The new-report wizard over the item list in the upper pane.
    Add(
        cmd::ID_LIST_OUTPUT_OPTIONS,
        [&frame](CCmdUI& command) {
            command.Enable(CMainFrameReports::CanShowOutputOptions(frame.GetListView()));
        },
        [&frame] {
            if (CTesselListView* list = frame.GetListView())
                frame.GetReports().ShowOutputOptions(*list);
        });
    Add(cmd::ID_CHECK_WARRANTIES, Always, [&frame] {
        ShowWarrantyDialog(frame.GetApp(), &frame, [&frame](IReportItemRows& rows, const wxString& title) {
            frame.GetReports().Runs().Lists().PrintReportForItemSet(rows, title);
        });
    });
}
