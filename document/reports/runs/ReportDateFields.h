#pragma once
// The date columns that date-range reports restrict, and the report lists the parameter dialogs
// offer: each a title with its project file. The descriptors live for the whole run, so the
// dialogs hand pointers to them to the commands and the runs.
#include "document/doc/CollectDoc.h"

#include <utility>
#include <vector>
#include <wx/string.h>

class CDaoDatabase;
class CDataFileApp;

namespace report_dates {

// Caption id of a field without a caption of its own (a user date field shows the user's).
constexpr int kNoCaption = 324;

// The item date fields in their order, the last two the user date fields.
const std::vector<ReportDateField>& AssetReportDateFields();
// The notebook date fields in their order.
const std::vector<ReportDateField>& NotebookReportDateFields();
// "Item Date", the one field of the change histories.
const ReportDateField& HistoryDateField();
// "Last Audited", the cut-off of the audit-due report.
const ReportDateField& AuditDueDateField();

// The caption text of a descriptor (empty for kNoCaption).
wxString CaptionOf(const ReportDateField& field);

// A date-field entry of a combo: its text and its descriptor.
struct DateFieldEntry {
    wxString text;
    const ReportDateField* field;
};
// The item date fields: the six fixed ones, then each user date field the user gave a caption.
std::vector<DateFieldEntry> AssetDateFieldEntries(CDataFileApp& app);
// The notebook date fields of a report kind: only "Item Date" for the change histories (3
// movements, 4 status changes, 6 assignment changes), all four for the others.
std::vector<DateFieldEntry> NotebookDateFieldEntries(int kind);

// The notebook types of the data file's entries, then "Any Type". False after a reported
// database error (the types read before it stay, "Any Type" is then missing).
bool NotebookTypes(CDaoDatabase* database, std::vector<wxString>& types);

// A report entry: its title and its project file.
using ReportEntry = std::pair<wxString, wxString>;
std::vector<ReportEntry> AssetReportEntries();
std::vector<ReportEntry> HistoryReportEntries();
std::vector<ReportEntry> AuditReportEntries();

// The history project of a notebook date column: the project with the column's name (without
// its brackets) before ".lst", except for "[ItemDate]", which keeps the project.
wxString HistoryProjectName(const wxString& project, const ReportDateField& field);

// ---- The rules of the parameter dialogs ----

// The range buttons of the date-range dialog.
enum RangeButton { kShowAll = 1715, kThisYear = 1716, kThisMonth = 1717, kBetweenDates = 1718 };
// The report range of a button from the dates the pickers hold: everything from 1899-12-31 to
// 2100-12-31; the year of the start up to the end; the month of the start; the dates as given.
void ApplyRangeButton(int button, COleDateTime& start, COleDateTime& end);

// What choosing a notebook type does: the history report it selects (by title) and the notebook
// report kind whose date fields it offers, with the first of them selected or not.
struct NotebookTypeChoice {
    wxString reportTitle;
    int kind;
    bool selectFirstField;
};
NotebookTypeChoice ChoiceForNotebookType(const wxString& type);

// The cut-off of the audit-due report from the moment the dialog opened: that day the number of
// years back (29 February becomes the 28th in a year without one), or that moment less the days.
COleDateTime AuditDueCutOff(const COleDateTime& opened, bool byYears, int years, int days);

} // namespace report_dates
