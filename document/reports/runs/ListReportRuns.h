#pragma once
// The list report runs: each prints one list project (".lst") over the data file's records on a
// job of the report library. A run checks or chooses its project, opens and sets up the job,
// lets the report data feed declare the data model, starts the print, asks for the print
// options, prints the project's tables (the table loops below) or, for a project without
// tables, the item rows alone, ends the print, shows the preview when the user chose it and
// closes the job on every way out.
//
// The report state (CReportState) is the one object the runs read and write besides their
// arguments: the current report job, the report dates, the depreciation period ends and the
// record set of each report table. The main window owns one and hands it to the runs; the
// runs open no window of their own, every dialog goes through the report library's windows.
#include "domain/reports/feed/ReportFeed.h"
#include "document/reports/runs/LabelRunHost.h"

#include "document/doc/CollectDoc.h"
#include "platform/ole/OleDateTime.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>
#include <wx/string.h>

class CCoinCollObject;
class CCollectApp;
class CDaoDatabase;
class CDisplayRecord;
namespace reportruns {
class CReportThreads;
}
class CItemsSet;

// The blocks whose addresses the library receives as options while a list run prints; the
// preview and drill-down threads fill them.
struct DrillDownBlock {
    wxString texts[10];
};
struct ReportTextBlock {
    wxString texts[10];
};

class CReportState {
public:
    CReportState();
    ~CReportState();
    CReportState(const CReportState&) = delete;
    CReportState& operator=(const CReportState&) = delete;

    // The job the table loops and row definers print on; 0 when none was opened yet.
    int currentJob = 0;

    // The report range of the date-range commands. The end date is the last day the user chose:
    // the date columns hold days, so "up to and including the end" keeps the day after out.
    void SetReportDateRange(const COleDateTime& start, const COleDateTime& end);
    const feed::ReportPeriod& Period() const { return m_period; }
    void SetDepreciationPeriodEnds(const COleDateTime& yearly, const COleDateTime& monthly);

    // The record set that feeds a report table ("Asset", "NotebookItem" ...), created on the
    // database when first asked for; none for a name that is no report table, or without a
    // database. "Employee" and "Beneficiary" share one set, so do "Depreciation" and
    // "MonthlyDepreciation".
    CDisplayRecord* TableSet(const wxString& table, CDaoDatabase* database);
    // A new record set of the class that feeds the table, for a child table (never the map's,
    // which its parent table may be walking); none for a name that is no report table.
    static std::unique_ptr<CDisplayRecord> NewTableSet(const wxString& table, CDaoDatabase* database);
    // Deletes the table record sets (the main window does when it closes).
    void ReleaseTables() { m_sets.clear(); }

    // The values of the set's current row as table-line variables on the current job, by the
    // set's class (items, notebook entries, attachments, locations ...); a set of another class
    // defines nothing. The rows' fetches report their database errors through `app`.
    void DefineRowVariables(CCollectApp& app, CDisplayRecord& set);
    // The caption names of the rows, formed once for the run that prints them (they cannot
    // change while it prints); null outside a run.
    std::unique_ptr<const feed::CaptionNames> runNames;
    // What the run's job answered to the item rows' questions, for the run's later rows; null
    // outside a run.
    std::unique_ptr<feed::NamePlan> itemPlan;

    // The record set of the run's own that a print loop walks, and the members its fetches read:
    // once an item row is defined, the loop's later rows are read with only the members that
    // its values read. A row of any other set (a list on screen) is read in full.
    struct WalkedRows {
        CDisplayRecord* set = nullptr;
        std::vector<const void*> reads; // sorted; what the set's fetches hold
    };
    WalkedRows walked;
    // The item variables of a row of the run (DefineRowVariables' item form), on `job`.
    void DefineItemRowVariables(CCollectApp& app, int job, CItemsSet& item);

    DrillDownBlock drillDown;
    ReportTextBlock textBlock;
    // The report threads that answer the drill-downs of the runs' previews; none: a preview
    // of a run does not drill down.
    reportruns::CReportThreads* threads = nullptr;

private:
    feed::ReportPeriod m_period;
    std::map<wxString, std::unique_ptr<CDisplayRecord>> m_sets;
};

// The rows of a list on screen whose record set the printers walk: a list view (its selected
// rows) or a result list (all its rows).
class IReportListRows {
public:
    virtual ~IReportListRows() = default;
    virtual CDisplayRecord* Recordset() = 0;
    virtual int ItemCount() = 0;
    virtual int SelectedCount() = 0;
    // The next selected row after the row (-1: from the start); -1 when there is none.
    virtual int NextSelected(int after) = 0;
    virtual void SetRedraw(bool on) = 0;
    virtual void Refresh() = 0;
    // The item list of the Locations and Categories tabs (the new-report wizard prints only there).
    virtual bool IsItemList() { return true; }
};

// A list control whose rows carry item records (a row without one, such as "No Items Found",
// carries none).
class IReportItemRows {
public:
    virtual ~IReportItemRows() = default;
    virtual int RowCount() = 0;
    virtual CItemsSet* RowItem(int row) = 0;
};

// What the depreciation report dialog answered.
struct DepreciationReportChoice {
    bool monthly = false;
    wxString periodText; // the month or year text, read as a date of the user's locale
    wxString project;    // the chosen project file name of the report folder
    bool useAllItems = false;
};

class CListReportRuns {
public:
    // The runs print from the application object's data file, for its document's lists.
    CListReportRuns(CCollectApp& app, ILabelRunHost& host, CReportState& state)
        : m_app(app), m_host(host), m_state(state) {}

    // ---- Runs over a project of the report folder (a file name, or a full path chosen elsewhere) ----
    void RunListReport(const wxString& fileName, const wxString* reportType);
    void RunListReportForNode(const wxString& fileName, CCoinCollObject* node, const wxString* typeText);
    void RunDateRangeReport(const wxString& fileName, const ReportDateField& field);
    void RunNotebookDateRangeReport(const wxString& fileName, const ReportDateField& field);
    void RunDateRangeReportForNode(const wxString& fileName, CCoinCollObject* node,
                                   const ReportDateField& field);
    // Stores the period end of the dialog's choice and prints its project over the node (all
    // items with the use-all-items choice), disposed items included.
    void RunDepreciationReport(CCoinCollObject* node, const DepreciationReportChoice& choice);

    // ---- Runs over rows the caller holds ----
    // The new-report wizard's "LastPrintReport.lst" on the wizard's own job.
    void PrintLastPrintReport(int job, IReportListRows& view, bool selectedOnly);
    // The project over the rows; `printedTitle` is the title the report prints (empty: the
    // caption bar's text).
    void PrintSelectedItemsReport(const wxString& fileName, IReportItemRows& rows,
                                  const wxString& printedTitle = wxString());
    void OutputReportUsing(IReportListRows& view);
    void RunListReportOnView(const wxString& fileName, IReportListRows& view);
    void PrintReportForRecordset(IReportListRows& results, const wxString& title);
    void PrintReportForItemSet(IReportItemRows& rows, const wxString& title);
    void OutputReportForNode(CCoinCollObject* node);

    // ---- Table record sets and the table print loop ----
    enum class Filter { Node, AssetDates, NotebookDates, NodeAndDates };
    struct TableRequest {
        Filter filter = Filter::Node;
        CCoinCollObject* node = nullptr;
        const ReportDateField* field = nullptr;
        const wxString* typeText = nullptr;
        wxString projectSortOrder;
    };
    // Opens the record set of a table: `owned` receives a set made for this call (child
    // tables), else the map's set is opened. None when the table has no set or the query failed
    // (reported).
    CDisplayRecord* OpenReportTableSet(wxString& table, const TableRequest& request,
                                       const wxString& sortOrder, long parentId, const wxString& parentTable,
                                       std::unique_ptr<CDisplayRecord>& owned);
    void CloseReportSet(CDisplayRecord* set);
    // The statement of a table's set (for the openers and the tests).
    wxString TableSQL(const wxString& table, CDisplayRecord& set, const TableRequest& request,
                      const wxString& sortOrder, long parentId, const wxString& parentTable);
    int PrintReportTable(bool child, CDisplayRecord* set, const wxString& sortOrder, const wxString& table,
                         const TableRequest& request, int tableIndex);
    // One table line of the set's current record with its child tables.
    int PrintReportRecord(CDisplayRecord& set, const wxString& table, const TableRequest& request,
                          int tableIndex);
    // One table line for each row of a list control that carries an item.
    int PrintReportListRows(const wxString& table, int tableIndex, IReportItemRows& rows,
                            const TableRequest& request);
    // The values of the set's current row on the current job, by the set's class.
    void DefineReportRowVariables(CDisplayRecord& set);

    // ---- Printers of projects without tables ----
    void PrintItemsInline(int job, CCoinCollObject* node, const wxString& projectSortOrder);
    // The ORDER BY text of a project's sort order for the inline item rows; empty for none.
    wxString InlineOrderBy(const wxString& sortOrder) const;

private:
    struct RunSpec;
    void ExecuteTableRun(const RunSpec& spec);
    int PrintTables(int job, const TableRequest& request);
    int PrintChildTables(int result, CDisplayRecord& set, const wxString& table, const TableRequest& request,
                         int tableIndex);
    void ProgressStep(int job, int tableIndex, double position, double count);
    bool ChooseProject(int job, wxString& path);
    void SetListOptions(int job, const wxString& path, bool withDrillDown);
    void PrintItemLines(int job, const std::function<bool()>& atEnd,
                        const std::function<void(int job)>& defineRow, const std::function<void()>& next,
                        const std::function<wxString()>& title, long total, long firstCounter);
    // Runs 3 to 6 over rows the caller holds: a chosen (or named) project on a job of their own.
    void ExecuteRowsRun(const wxString* fileName, const wxString* dataModelTitle, const wxString& title,
                        const std::function<void(int job)>& printer);
    // The selected rows of the view, each with the caption bar's title, over a chosen project
    // (null) or the named one.
    void PrintSelectedRows(const wxString* fileName, IReportListRows& view);
    wxString ProjectPath(const wxString& fileName) const;
    feed::ReportFeedContext Context() const;
    // Forms the caption names for the rows of one run and forgets them, and what the rows
    // learned of the job, when it ends.
    class RunNames {
    public:
        explicit RunNames(CReportState& state);
        ~RunNames();

    private:
        CReportState& state_;
        bool owner_;
    };

    CCollectApp& m_app;
    ILabelRunHost& m_host;
    CReportState& m_state;
};
