#pragma once
// The fixed report commands: each menu command id names one project file of the report folder
// and, for each place it comes from (the Reporting menu, a navigation node's context menu, the
// item list's context menu), the run that prints it and the parameters it asks first. The table
// (ReportCommands.cpp) is the one place that says so; CReportCommands carries a command out
// through the runs and the parameter dialogs it is given.
#include "platform/ole/OleDateTime.h"

#include <vector>
#include <wx/string.h>

class CCoinCollObject;
class IReportListRows;
class ILabelRowSelection;
struct ReportDateField;

namespace report_commands {

// What the Reporting menu's handler does.
enum class MenuRun {
    None,
    List,      // the list run over all items
    Dispatch,  // as a node command without a node
    ItemCards, // the card runs over all records of their kind
    LocationCards,
    VehicleCards,
    CategoryCards,
};
// What a node's context menu does (and the Reporting menu through Dispatch, without a node).
enum class NodeRun {
    None,
    Node,      // the list run over the node's items
    NodeDates, // the notebook report settings first, then the list run over the node
    NodeCards,
    NodeLabels,
    DateRange, // "Report Between Dates..."
    AuditDue,  // "Asset Audit Due..."
};
// What the item list's context menu does.
enum class ListRun {
    None,
    View,      // the list run over the list's rows
    ViewDates, // the notebook report settings first
    ViewCards,
    DateRange,
};

struct ReportCommand {
    int id;
    const char* project;
    MenuRun menu;
    NodeRun node;
    ListRun list;
    // "Disposals" where the place passes it, else none.
    const char* menuType = nullptr;
    const char* nodeType = nullptr;
    // The project the item list prints instead, when it prints another one.
    const char* listProject = nullptr;
    // The caption of the notebook report settings from a node or the menu, and from the list.
    const char* nodeCaption = nullptr;
    const char* listCaption = nullptr;
};

const std::vector<ReportCommand>& Table();
// The command of the id; none for an id no table holds.
const ReportCommand* Find(int id);
// The card project of an item card command of the item list (32920, 33125, 33127, 33187).
const char* ItemCardProjectForList(int id);

// The runs the commands start (the application's forwarders to the main window).
class IReportRuns {
public:
    virtual ~IReportRuns() = default;
    virtual void RunListReport(const wxString& project, const wxString* typeText) = 0;
    virtual void RunNodeReport(const wxString& project, CCoinCollObject* node, const wxString* typeText) = 0;
    virtual void RunListReportOnView(const wxString& project, IReportListRows& view) = 0;
    virtual void RunReportForDateRange(const wxString& project, const ReportDateField& field) = 0;
    virtual void RunNotebookDateRangeReport(const wxString& project, const ReportDateField& field) = 0;
    virtual void RunDateRangeReportForNode(const wxString& project, CCoinCollObject* node,
                                           const ReportDateField& field) = 0;
    virtual void PrintItemCards(const wxString& project) = 0;
    virtual void PrintLocationCards(const wxString& project) = 0;
    virtual void PrintVehicleCards(const wxString& project) = 0;
    virtual void PrintCategoryCards(const wxString& project) = 0;
    virtual void PrintNodeItemCards(const wxString& project, CCoinCollObject* node) = 0;
    virtual void PrintNodeItemLabels(const wxString& project, CCoinCollObject* node) = 0;
    virtual void PrintListRowCards(const wxString& project, ILabelRowSelection& rows) = 0;
    // The report dates of the date-range runs (the end as the last day chosen).
    virtual void SetReportDateRange(const COleDateTime& start, const COleDateTime& end) = 0;
};

// The answers of the parameter dialogs.
struct DateRangeChoice {
    COleDateTime start, end;
    wxString project;
    bool notebookItems = false; // the "Notebook Items" report kind
    const ReportDateField* field = nullptr;
};
struct DueChoice {
    COleDateTime start, end;
    wxString project;
    const ReportDateField* field = nullptr;
};

// The parameter dialogs; each answers false when the user cancelled.
class IReportDialogs {
public:
    virtual ~IReportDialogs() = default;
    // The notebook report settings with their caption; `yearBack` starts the range a year ago.
    virtual bool AskNotebookDates(const wxString& caption, bool yearBack, COleDateTime& start,
                                  COleDateTime& end) = 0;
    virtual bool AskDateRange(DateRangeChoice& choice) = 0;
    virtual bool AskAuditDue(CCoinCollObject* node, DueChoice& choice) = 0;
};

class CReportCommands {
public:
    CReportCommands(IReportRuns& runs, IReportDialogs& dialogs) : m_runs(runs), m_dialogs(dialogs) {}

    // The Reporting menu's handler of the command; false for an id it does not handle.
    bool RunMenuCommand(int id);
    // A command over a node's items (none: all items); false for an id the table does not hold.
    bool RunReportCommand(int id, CCoinCollObject* node);
    // A command of the item list's context menu over the list; false for an id it does not handle.
    bool RunListReportCommand(int id, IReportListRows& view, ILabelRowSelection& rows);

    // Whether a place handles the id (its menu entry is enabled).
    static bool MenuHandles(int id);
    static bool NodeHandles(int id);
    static bool ListHandles(int id);

private:
    bool AskNotebookDates(const char* caption, int id);
    void RunDateRange(CCoinCollObject* node);
    void RunAuditDue(CCoinCollObject* node, bool fromMenu);

    IReportRuns& m_runs;
    IReportDialogs& m_dialogs;
};

} // namespace report_commands
