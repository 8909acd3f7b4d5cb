// The main window's check-out and check-in: the document's four commands, the item lists' four
// (their selected items or employee), and the check-out receipt, which the window's report runs
// print over the rows of a check-out list.
#include "windows/mainframe/MainFrameCommands.h"

#include "document/app/CollectApp.h"
#include "document/doc/CmdUI.h"
#include "document/doc/CollectDoc.h"
#include "windows/lists/TesselListView.h"
#include "windows/mainframe/MainFrame.h"
#include "windows/mainframe/MainFrameReports.h"
#include "windows/tracking/CheckOutCommands.h"
#include "windows/tracking/CheckOutReceipt.h"

namespace {

constexpr int kCheckIn = 32921;
constexpr int kCheckOut = 32922;
constexpr int kEmployeeCheckOut = 33132;
constexpr int kEmployeeCheckIn = 33133;

} // namespace

void CMainFrameCommands::AddTrackingCommands() {
    CMainFrame& frame = m_frame;
    CCollectApp& app = frame.GetApp();
    Add(
        kCheckOut, [&app](CCmdUI& command) { command.Enable(app.CanCheckOut()); },
        [&frame, &app] { tracking::RunCheckOutDialog(app, &frame, wxArrayString()); });
    Add(
        kCheckIn, [&app](CCmdUI& command) { command.Enable(app.CanCheckIn()); },
        [&frame, &app] { tracking::RunCheckInDialog(app, &frame, wxArrayString()); });
    Add(
        kEmployeeCheckOut, [&app](CCmdUI& command) { command.Enable(app.CanCheckOut()); },
        [&frame, &app] { tracking::RunEmployeeCheckOutDialog(app, &frame, wxString()); });
    Add(
        kEmployeeCheckIn, [&app](CCmdUI& command) { command.Enable(app.CanCheckIn()); },
        [&frame, &app] { tracking::RunEmployeeCheckInDialog(app, &frame, wxString()); });

    CTesselListView::SetCheckOutInCommand(
        [](CTesselListView& list, int commandId) { tracking::RunListCheckOutInCommand(list, commandId); });
    tracking::SetCheckOutReceiptPrinter(
        [&frame](const wxString& assignee, const wxString& note, CItemLst& rows) {
            frame.SetReceiptTexts(assignee, note);
            frame.GetReports().RunReportOnItems(tracking::kCheckOutReceiptProject, rows,
                                                tracking::CheckOutReceiptTitle(assignee, note));
        });
}

void CMainFrameCommands::RemoveTrackingCommands() {
    CTesselListView::SetCheckOutInCommand(nullptr);
    tracking::SetCheckOutReceiptPrinter(nullptr);
}
