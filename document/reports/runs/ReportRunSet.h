/*
 * Passes each run a report command starts on to one of two objects it owns: list, node and
 * date-range reports go to the list runs, cards and labels to the label and card runs. The report
 * dates go straight into the shared report state, which the list runs are also built on.
 * Date-range calls carry only a project and a field, so the dates must be set before such a run
 * starts.
 */
#pragma once
// The runs of the report commands over the list runs and the label and card runs of one report
// state (the main window's): what the application's forwarders reach.
#include "document/reports/runs/LabelRuns.h"
#include "document/reports/runs/ListReportRuns.h"
#include "document/reports/runs/ReportCommands.h"

class CReportRunSet : public report_commands::IReportRuns {
public:
    // The state is held by reference and must outlive this object. Only the list runs receive it;
    // the label and card runs get just the application and the host.
    CReportRunSet(CCollectApp& app, ILabelRunHost& host, CReportState& state)
        : m_state(state), m_lists(app, host, state), m_labels(app, host) {}

    // Gives direct access to the owned object for calls outside the IReportRuns interface; the
    // reference is valid only as long as this set.
    CListReportRuns& Lists() { return m_lists; }
    CLabelCardRuns& Labels() { return m_labels; }

    // `typeText` may be null, meaning no type, and is handed on unchanged.
    void RunListReport(const wxString& project, const wxString* typeText) override {
        m_lists.RunListReport(project, typeText);
    }
    void RunNodeReport(const wxString& project, CCoinCollObject* node, const wxString* typeText) override {
        m_lists.RunListReportForNode(project, node, typeText);
    }
    void RunListReportOnView(const wxString& project, IReportListRows& view) override {
        m_lists.RunListReportOnView(project, view);
    }
    void RunReportForDateRange(const wxString& project, const ReportDateField& field) override {
        m_lists.RunDateRangeReport(project, field);
    }
    void RunNotebookDateRangeReport(const wxString& project, const ReportDateField& field) override {
        m_lists.RunNotebookDateRangeReport(project, field);
    }
    void RunDateRangeReportForNode(const wxString& project, CCoinCollObject* node,
                                   const ReportDateField& field) override {
        m_lists.RunDateRangeReportForNode(project, node, field);
    }
    void PrintItemCards(const wxString& project) override { m_labels.PrintItemCards(project); }
    void PrintLocationCards(const wxString& project) override { m_labels.PrintLocationCards(project); }
    void PrintVehicleCards(const wxString& project) override { m_labels.PrintVehicleCards(project); }
    void PrintCategoryCards(const wxString& project) override { m_labels.PrintCategoryCards(project); }
    void PrintNodeItemCards(const wxString& project, CCoinCollObject* node) override {
        m_labels.PrintNodeItemCards(project, node);
    }
    void PrintNodeItemLabels(const wxString& project, CCoinCollObject* node) override {
        m_labels.PrintNodeItemLabels(project, node);
    }
    void PrintListRowCards(const wxString& project, ILabelRowSelection& rows) override {
        m_labels.PrintListRowCards(project, rows);
    }
    // Both dates are stored as given; the end is the last day chosen and is not moved to the
    // following day here.
    void SetReportDateRange(const COleDateTime& start, const COleDateTime& end) override {
        m_state.SetReportDateRange(start, end);
    }

private:
    CReportState& m_state;
    CListReportRuns m_lists;
    CLabelCardRuns m_labels;
};
