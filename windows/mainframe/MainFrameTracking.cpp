// The main window's check-out and check-in: the document's four commands and the check-out
// receipt, which the window's report runs print over the rows of a check-out list; the window
// gives the receipt's printer to the program (MainFrameServices.h). (The item lists' four are
// among the list services the window gives its lists.)
#include "windows/mainframe/MainFrameCommands.h"

#include "document/app/CollectApp.h"
#include "document/doc/CmdUI.h"
#include "document/doc/CollectDoc.h"
#include "resources/menus/CommandIds.h"
#include "windows/lists/TesselListView.h"
#include "windows/mainframe/MainFrame.h"
#include "windows/mainframe/MainFrameReports.h"
#include "windows/tracking/CheckOutCommands.h"
#include "windows/tracking/CheckOutReceipt.h"

void CMainFrameCommands::AddTrackingCommands() {
    CMainFrame& frame = m_frame;
    CCollectApp& app = frame.GetApp();
    Add(
        cmd::ID_CHECK_OUT, [&app](CCmdUI& command) { command.Enable(app.CanCheckOut()); },
        [&frame, &app] { tracking::RunCheckOutDialog(app, &frame, wxArrayString()); });
    Add(
        cmd::ID_CHECK_IN, [&app](CCmdUI& command) { command.Enable(app.CanCheckIn()); },
        [&frame, &app] { tracking::RunCheckInDialog(app, &frame, wxArrayString()); });
    Add(
        cmd::ID_EMPLOYEE_CHECK_OUT, [&app](CCmdUI& command) { command.Enable(app.CanCheckOut()); },
        [&frame, &app] { tracking::RunEmployeeCheckOutDialog(app, &frame, wxString()); });
    Add(
        cmd::ID_EMPLOYEE_CHECK_IN, [&app](CCmdUI& command) { command.Enable(app.CanCheckIn()); },
        [&frame, &app] { tracking::RunEmployeeCheckInDialog(app, &frame, wxString()); });
}

tracking::ReceiptPrinter CMainFrameCommands::CheckOutReceiptPrinter() {
    CMainFrame& frame = m_frame;
    return [&frame](const wxString& assignee, const wxString& note, CItemLst& rows) {
        frame.SetReceiptTexts(assignee, note);
        frame.GetReports().RunReportOnItems(tracking::kCheckOutReceiptProject, rows,
                                            tracking::CheckOutReceiptTitle(assignee, note));
    };
}
