/*
 * Carries report commands from list views, tree nodes and dialogs to the run set and the report
 * command table. A list reaches the runs through a small adapter that lives on the stack for one
 * call and holds only a reference to its list, so the runs need to know no window class. Control
 * also comes back: the runs and the table call this same object for the parent window, the
 * caption, the current list type and the parameter dialogs. Dialog answers reach the caller only
 * after OK.
 */
#include "windows/mainframe/MainFrameReports.h"

#include "document/app/CollectApp.h"
#include "document/doc/CollectDoc.h"
#include "records/items/ItemsSet.h"
#include "resources/menus/CommandIds.h"
#include "windows/editors/NotebookItemReportDlg.h"
#include "windows/lists/CoinListView.h"
#include "windows/lists/TesselListView.h"
#include "windows/lists/YearsListCtrl.h"
#include "windows/lists/itemlist/ItemLst.h"
#include "windows/mainframe/CaptionBar.h"
#include "windows/mainframe/MainFrame.h"
#include "windows/reports/generators/NewPrintDlg.h"
#include "windows/reports/runs/ReportParameterDialogs.h"
#include "windows/tracking/AssetAuditWizard.h"

namespace {

// The list type whose fields the new-report wizard offers, and the one it edits without a node.
constexpr int kPrintFieldsListType = 10, kNoNodeListType = 33;

// A list view as the report runs walk it: its record set and its selected rows.
class ListViewRows : public IReportListRows, public ILabelRowSelection {
public:
    explicit ListViewRows(CTesselListView& view) : m_view(view) {}
    CDisplayRecord* Recordset() override { return m_view.GetRecordset(); }
    int ItemCount() override { return m_view.GetItemCount(); }
    int SelectedCount() override { return m_view.GetSelectedItemCount(); }
    int NextSelected(int after) override {
        // The search starts behind `after`, so -1 begins at the first row, and -1 comes back when
        // no selected row is left. With rows 2 and 5 selected, the calls give -1 to 2, 2 to 5, and
        // 5 to -1.
        return int(m_view.GetNextItem(after, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
    }
    void SetRedraw(bool on) override { m_view.SetRedraw(on); }
    void Refresh() override { m_view.Refresh(); }
    bool IsItemList() override { return m_view.GetListType() == 0; }

private:
    CTesselListView& m_view;
};

// A list of found items as the runs over given rows walk it: every row, each with its item copy.
class ItemListRows : public IReportItemRows, public ILabelResultList {
public:
    explicit ItemListRows(CItemLst& list) : m_list(list) {}
    int RowCount() override { return m_list.GetItemCount(); }
    // The cast gives null when the record is missing or is no CItemsSet, so whoever walks the rows
    // has to expect a row without an item.
    CItemsSet* RowItem(int row) override { return dynamic_cast<CItemsSet*>(m_list.GetRecord(row)); }

private:
    CItemLst& m_list;
};

// The result list of an audit page as the report runs walk it: every row of its record set.
class ResultListRows : public IReportListRows {
public:
    explicit ResultListRows(CYearsListCtrl& list) : m_list(list) {}
    CDisplayRecord* Recordset() override { return m_list.GetRecordset(); }
    int ItemCount() override { return m_list.GetItemCount(); }
    int SelectedCount() override { return m_list.GetSelectedItemCount(); }
    int NextSelected(int after) override {
        return int(m_list.GetNextItem(after, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
    }
    void SetRedraw(bool on) override { m_list.SetRedraw(on); }
    // The run moved the set the list draws from.
    void Refresh() override {
        // The remembered row goes first, so that the repaint, whenever it comes, cannot draw from
        // it.
        m_list.ForgetReadRow();
        m_list.Refresh();
    }
    // Fixed to false, since the audit results are not the item list, which is list type 0 in
    // ListViewRows.
    bool IsItemList() override { return false; }

private:
    CYearsListCtrl& m_list;
};

} // namespace

// Members are built in the order the class declares them, not the order written here. The
// declaration has to keep m_runs ahead of m_commands, which takes a reference to it. Both receive
// this object while it is still being built.
CMainFrameReports::CMainFrameReports(CMainFrame& frame)
    : m_frame(frame), m_runs(frame.GetApp(), *this, frame.GetReportState()), m_commands(m_runs, *this) {}

// Both callbacks capture this object, so they must not be called after it is gone. The first
// prints the record set behind a result list, the second the items held by the list itself; each
// makes its adapter anew for every call.
tracking::AuditResultReports CMainFrameReports::AuditReports() {
    return {[this](CYearsListCtrl& results, const wxString& title) {
                ResultListRows rows(results);
                m_runs.Lists().PrintReportForRecordset(rows, title);
            },
            [this](CItemLst& items, const wxString& title) {
                ItemListRows rows(items);
                m_runs.Lists().PrintReportForItemSet(rows, title);
            }};
}

// Keep this in step with RunListViewCommand: an id accepted here but not named in its switch ends
// in the command table.
bool CMainFrameReports::ListViewHandles(int id) {
    return id == cmd::ID_OUTPUT_REPORT_USING || id == cmd::ID_OUTPUT_LABELS_USING ||
           id == cmd::ID_OUTPUT_FILE_CARDS_USING ||
           report_commands::CReportCommands::ListHandles(id) || report_commands::ItemCardProjectForList(id);
}

void CMainFrameReports::RunListViewCommand(int id, CTesselListView& view) {
    switch (id) {
    case cmd::ID_OUTPUT_REPORT_USING:
        OutputReportUsing(view);
        break;
    case cmd::ID_OUTPUT_LABELS_USING:
        OutputLabelsUsing(view);
        break;
    case cmd::ID_OUTPUT_FILE_CARDS_USING:
        OutputFileCardsUsing(view);
        break;
    default:
        // The table's answer is dropped here, so an id it does not handle passes without notice to
        // the caller.
        RunListReportCommand(id, view);
        break;
    }
}

bool CMainFrameReports::RunListReportCommand(int id, CTesselListView& view) {
    ListViewRows rows(view);
    // One adapter fills both row parameters, so the command sees the same view and the same
    // selection through either.
    return m_commands.RunListReportCommand(id, rows, rows);
}

void CMainFrameReports::OutputReportUsing(CTesselListView& view) {
    ListViewRows rows(view);
    m_runs.Lists().OutputReportUsing(rows);
}

void CMainFrameReports::OutputLabelsUsing(CTesselListView& view) {
    ListViewRows rows(view);
    // Null means that no project is fixed by the caller; OutputEmployeeBadges uses the same run
    // but names its project.
    m_runs.Labels().OutputLabelsUsing(rows, nullptr);
}

void CMainFrameReports::OutputEmployeeBadges(CTesselListView& view) {
    static const wxString kBadgeProject = "EmployeeBadge.lbl";
    ListViewRows rows(view);
    m_runs.Labels().OutputLabelsUsing(rows, &kBadgeProject);
}

void CMainFrameReports::OutputFileCardsUsing(CTesselListView& view) {
    ListViewRows rows(view);
    m_runs.Labels().OutputFileCardsUsing(rows);
}

bool CMainFrameReports::CanShowOutputOptions(CTesselListView* view) {
    // A null view fails the cast, and the && then keeps GetItemCount from being called on it. A
    // list of another class is refused in the same way, even when it has rows.
    return dynamic_cast<CCoinListView*>(view) && view->GetItemCount() > 0;
}

void CMainFrameReports::ShowOutputOptions(CTesselListView& view) {
    // The menu handler tests the view only for null before it calls, so the class and the row
    // count are tested here.
    if (!CanShowOutputOptions(&view))
        return;
    CCollectDoc& document = m_frame.GetDocument();
    const int kind = document.GetSelectedNodeKind();
    // A negative kind means there is no node kind to use, and list type 33 takes its place: -1
    // becomes 33, while 0 and 5 stay as they are.
    CNewPrintDlg wizard(
        m_frame.GetApp(), m_frame.GetApp(), kPrintFieldsListType, kind < 0 ? kNoNodeListType : kind,
        document.GetTitle(),
        [this, &view](int job, bool selectedOnly) {
            // The wizard runs modally inside this call, so the captured view is still there when
            // it prints. The selectedOnly flag is passed on, and the run picks the rows.
            ListViewRows rows(view);
            m_runs.Lists().PrintLastPrintReport(job, rows, selectedOnly);
        },
        &m_frame);
    wizard.ShowModal();
}

void CMainFrameReports::RunReportOnItems(const wxString& project, CItemLst& items,
                                         const wxString& printedTitle) {
    // ItemListRows knows no selection, so the report covers all rows of the list, selected or not.
    ItemListRows rows(items);
    m_runs.Lists().PrintSelectedItemsReport(project, rows, printedTitle);
}

void CMainFrameReports::PrintSearchResults(const wxString& project, CItemLst& items) {
    ItemListRows rows(items);
    // Search results go through the label runs, unlike RunReportOnItems, which takes the same kind
    // of list to the list runs.
    m_runs.Labels().PrintSearchResultLabels(project, rows);
}

void* CMainFrameReports::ParentWindow() {
    return &m_frame;
}

wxString CMainFrameReports::CaptionText() {
    CCaptionBar* bar = m_frame.GetCaptionBar();
    return bar ? bar->GetCaption() : wxString();
}

int CMainFrameReports::CurrentListType() {
    const IListView* list = m_frame.GetDocument().GetActiveListView();
    // -1 stands for no active list, because 0 is already the type of the item list.
    return list ? list->GetListType() : -1;
}

// Labels and file cards bypass the command table: they share one run and differ only in the
// project kind passed to it. Every other id goes to the table together with the node.
void CMainFrameReports::RunReportCommand(int commandId, CCoinCollObject* node) {
    constexpr int kLabelProject = 1, kCardProject = 3;
    if (commandId == cmd::ID_OUTPUT_LABELS_USING)
        m_runs.Labels().OutputNodeLabelsOrCards(node, kLabelProject);
    else if (commandId == cmd::ID_OUTPUT_FILE_CARDS_USING)
        m_runs.Labels().OutputNodeLabelsOrCards(node, kCardProject);
    else
        m_commands.RunReportCommand(commandId, node);
}

void CMainFrameReports::OutputReportForNode(CCoinCollObject* node) {
    m_runs.Lists().OutputReportForNode(node);
}

void CMainFrameReports::PrintDepreciationReport(const depreciation_runs::DepreciationReportRequest& request) {
    // The runs were built over this report state, so the period ends have to be in it before the
    // report starts.
    m_frame.GetReportState().SetDepreciationPeriodEnds(request.yearEnd, request.monthEnd);
    // useAllItems wins over a node that is also given: the run then gets null, the value the
    // all-data report passes too.
    m_runs.Lists().RunListReportForNode(request.reportFile, request.useAllItems ? nullptr : request.node,
                                        &request.reportTypeText);
}

bool CMainFrameReports::AskNotebookDates(const wxString& caption, bool yearBack, COleDateTime& start,
                                         COleDateTime& end) {
    CNotebookItemReportDlg dialog(&m_frame);
    dialog.SetTitle(caption);
    // Without yearBack the dialog opens with the dates it sets itself.
    if (yearBack) {
        // Today's month and day, one year back; the end stays today.
        const COleDateTime today = COleDateTime::GetCurrentTime();
        int year = today.GetYear() - 1, month = today.GetMonth(), day = today.GetDay();
        // The year before a leap year has no 29 February, so that date would be invalid: 29
        // February 2024 gives 28 February 2023.
        if (month == 2 && day == 29)
            day = 28;
        dialog.m_startDate = COleDateTime(year, month, day, 0, 0, 0);
    }
    // After a cancel, start and end keep the values the caller had in them.
    if (dialog.DoModal() != wxID_OK)
        return false;
    start = dialog.m_startDate;
    end = dialog.m_endDate;
    return true;
}

bool CMainFrameReports::AskDateRange(report_commands::DateRangeChoice& choice) {
    CReportDateRangeDlg dialog(m_frame.GetApp(), &m_frame);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // The dialog is a local and ends with this function, so its answers are copied out here. A
    // cancel returned earlier and left the caller's choice untouched.
    choice.start = dialog.m_startDate;
    choice.end = dialog.m_endDate;
    choice.project = dialog.m_strProject;
    // The chosen report kind is held as a control id; the command table gets it as a plain yes or
    // no.
    choice.notebookItems = dialog.m_nReportKind == CReportDateRangeDlg::IDC_NOTEBOOK_REPORT;
    choice.field = dialog.m_pDateField;
    return true;
}

// Works as AskDateRange does, but the dialog is also given the node, and notebookItems does not
// exist as a question here.
bool CMainFrameReports::AskAuditDue(CCoinCollObject* node, report_commands::DueChoice& choice) {
    CReportDueDlg dialog(m_frame.GetApp(), node, &m_frame);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    choice.start = dialog.m_startDate;
    choice.end = dialog.m_endDate;
    choice.project = dialog.m_strProject;
    choice.field = dialog.m_pDateField;
    return true;
}
