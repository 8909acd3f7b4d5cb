// The main window's check-out and check-in: the document's four commands, the item lists' four
// (their selected items or employee), and the check-out receipt, which the window's report runs
// print over the rows of a check-out list.
#include "mainframe/MainFrameCommands.h"

#include "app/CollectApp.h"
#include "app/document/CmdUI.h"
#include "app/document/CollectDoc.h"
#include "controls/ItemLst.h"
#include "lists/TesselListView.h"
#include "mainframe/CaptionBar.h"
#include "mainframe/MainFrame.h"
#include "records/items/ItemsSet.h"
#include "reports/runs/ListReportRuns.h"
#include "tracking/wx/CheckOutCommands.h"
#include "tracking/wx/CheckOutReceipt.h"

namespace {

constexpr int kCheckIn = 32921;
constexpr int kCheckOut = 32922;
constexpr int kEmployeeCheckOut = 33132;
constexpr int kEmployeeCheckIn = 33133;

// The main window as the report runs see it.
class CFrameReportHost : public ILabelRunHost {
public:
    explicit CFrameReportHost(CMainFrame& frame) : m_frame(frame) {}
    void* ParentWindow() override { return &m_frame; }
    wxString CaptionText() override {
        const CCaptionBar* bar = m_frame.GetCaptionBar();
        return bar ? bar->GetCaption() : wxString();
    }
    int CurrentListType() override {
        const IListView* list = m_frame.GetDocument().GetActiveListView();
        return list ? list->GetListType() : 0;
    }

private:
    CMainFrame& m_frame;
};

// The rows of a check-out list, each with its item copy (or none for a placeholder row).
class CItemListRows : public IReportItemRows {
public:
    explicit CItemListRows(CItemLst& list) : m_list(list) {}
    int RowCount() override { return m_list.GetItemCount(); }
    CItemsSet* RowItem(int row) override { return dynamic_cast<CItemsSet*>(m_list.GetRecord(row)); }

private:
    CItemLst& m_list;
};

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
            CFrameReportHost host(frame);
            CListReportRuns runs(host, frame.GetReportState());
            CItemListRows items(rows);
            runs.PrintSelectedItemsReport(tracking::kCheckOutReceiptProject, items);
        });
}

void CMainFrameCommands::RemoveTrackingCommands() {
    CTesselListView::SetCheckOutInCommand(nullptr);
    tracking::SetCheckOutReceiptPrinter(nullptr);
}
