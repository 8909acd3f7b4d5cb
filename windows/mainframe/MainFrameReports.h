#pragma once
// The main window's side of the report runs: it is the runs' host (the parent window, the
// caption, the current list), holds the runs over its report state, answers the report
// commands' parameter dialogs with the real windows, and is the runner that the trees' context
// menus and the depreciation report dialog reach once the program has put it in place
// (MainFrameServices.h).
#include "document/doc/NodeReportRunner.h"
#include "domain/depreciation/DepreciationReportRun.h"
#include "document/reports/runs/ReportCommands.h"
#include "document/reports/runs/ReportRunSet.h"

class CItemLst;
class CMainFrame;
namespace tracking {
struct AuditResultReports;
}
class CTesselListView;

class CMainFrameReports : public ILabelRunHost,
                          public INodeReportRunner,
                          public depreciation_runs::IDepreciationReportRunner,
                          public report_commands::IReportDialogs {
public:
    explicit CMainFrameReports(CMainFrame& frame);
    CMainFrameReports(const CMainFrameReports&) = delete;
    CMainFrameReports& operator=(const CMainFrameReports&) = delete;

    CReportRunSet& Runs() { return m_runs; }
    report_commands::CReportCommands& Commands() { return m_commands; }

    // A report command of the item list's context menu over that list; false when the list
    // does not handle the id.
    bool RunListReportCommand(int id, CTesselListView& view);
    // Whether the list views' context menus run the command through the report runs, and the run.
    static bool ListViewHandles(int id);
    void RunListViewCommand(int id, CTesselListView& view);
    // The new-report wizard ("Output Options") over an item list with rows: the chosen fields
    // as a report over its rows or its selected rows. File > Print of every list, the item list
    // among them, is the list print, as its preview is.
    static bool CanShowOutputOptions(CTesselListView* view);
    void ShowOutputOptions(CTesselListView& view);
    // "Output Report Using...", "Output Labels Using..." and "Output File Cards Using..." of a
    // list view: a chosen project over its selected rows.
    void OutputReportUsing(CTesselListView& view);
    void OutputLabelsUsing(CTesselListView& view);
    void OutputFileCardsUsing(CTesselListView& view);
    // The employee badge labels of the selected rows of an employee list.
    void OutputEmployeeBadges(CTesselListView& view);
    // A list project, or a label project, over every row of a list of found items (the search
    // dialog's results).
    // The project over the items; `printedTitle` replaces the caption bar's text as the title.
    void RunReportOnItems(const wxString& project, CItemLst& items, const wxString& printedTitle = wxString());
    void PrintSearchResults(const wxString& project, CItemLst& items);
    // The audit wizard's result pages printed through the runs: a found or not-found page's
    // result list, the wrong-location page's items.
    tracking::AuditResultReports AuditReports();

    // ILabelRunHost
    void* ParentWindow() override;
    wxString CaptionText() override;
    int CurrentListType() override;

    // INodeReportRunner
    void RunReportCommand(int commandId, CCoinCollObject* node) override;
    void OutputReportForNode(CCoinCollObject* node) override;

    // IDepreciationReportRunner
    void PrintDepreciationReport(const depreciation_runs::DepreciationReportRequest& request) override;

    // IReportDialogs
    bool AskNotebookDates(const wxString& caption, bool yearBack, COleDateTime& start,
                          COleDateTime& end) override;
    bool AskDateRange(report_commands::DateRangeChoice& choice) override;
    bool AskAuditDue(CCoinCollObject* node, report_commands::DueChoice& choice) override;

private:
    CMainFrame& m_frame;
    CReportRunSet m_runs;
    report_commands::CReportCommands m_commands;
};
