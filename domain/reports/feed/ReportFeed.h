#pragma once
// The report data feed: what the report runs call on a job of the report library to declare
// the data model of list projects and the fields of label and card projects, and to hand over
// the values of each printed row or record. Every definer asks the job whether the project
// uses a name before it reads, looks up or formats anything for it; the job, the records and
// the connections belong to the caller, and nothing is kept between calls.
//
// Threads: the declarations and the ADO definers also run on the report threads (designer
// preview, drill-down, quick report); each such thread passes its own job and its own ADO
// connection (ReportFeedContext), so calls on different threads share nothing here. The DAO
// definers run on the window thread, on the application's data file.
#include "platform/ole/OleDateTime.h"

#include <wx/string.h>

class CADODatabase;
class CDaoDatabase;

namespace feed {

struct CaptionNames;
class NamePlan;
struct RowReads;
class LabelPicturePaths;

// The main window's report state that the feed reads: the report period that the report
// commands set, and the period ends of the last depreciation report. All four hold the valid
// date zero until they are set.
struct ReportPeriod {
    COleDateTime start{0.0};
    COleDateTime end{0.0};
    COleDateTime yearlyPeriodEnd{0.0};
    COleDateTime monthlyPeriodEnd{0.0};
    // Both report dates are valid: the notebook questions use their range forms.
    bool HasRange() const {
        return start.GetStatus() == COleDateTime::valid && end.GetStatus() == COleDateTime::valid;
    }
};

// Where a definer reads what is not in its row.
struct ReportFeedContext {
    ReportPeriod period;
    // The calling thread's report connection, for the ADO definers' look-ups by ID.
    CADODatabase* ado = nullptr;
    // The data file of the DAO definers' look-ups and yes-or-no questions (the application's
    // when null).
    CDaoDatabase* dao = nullptr;
    // The names the user's captions give, formed once by a caller that defines many rows (a
    // print run); null: each item row forms them from the current captions.
    const CaptionNames* names = nullptr;
    // The answers of the job to the item row's questions, kept by a caller that defines the rows
    // of one print; null: each row asks the job.
    NamePlan* itemPlan = nullptr;
    // Where the item row definer notes the members of the row that its defined values read, for
    // a caller that reads only those of its next rows; null: nothing is noted.
    RowReads* reads = nullptr;
    // The picture paths of the item labels of a print run (LabelPicturePaths, ItemFeed.h); null:
    // each label defines its sixteen paths, reading the folder from the settings for each.
    LabelPicturePaths* picturePaths = nullptr;
};

// ---- Declarations ----

// The data model of a list project: tables, relations, job-level fields (the title, the report
// dates when `useReportDates`, the company record), sort orders and every row variable with a
// sample. `title` null gives "Trovella Report Title". With a report connection (a report
// thread's own) the company record is read through it; without one, the application's copy of
// it is declared, which only the window thread may read.
void DefineReportDataModel(int job, const wxString* title, bool useReportDates, const ReportPeriod& period,
                           CADODatabase* connection = nullptr);
// The company record's fields ("Company_Name" to "Company_Logo"), declared on a list or a label
// job with their values: read through the report connection when one is given, else the
// application's copy of the record.
void DeclareCompanyFields(int job, CADODatabase* connection = nullptr);
// Walks the identifiers of the job's project and counts those of the item, attachment,
// notebook and depreciation tables; 0 after a complete walk, -1 at the first identifier of
// another table (with the counts made so far).
int CountUsedReportIdentifiers(int job, int& assetCount, int& attachmentCount, int& notebookCount,
                               int& depreciationCount);
// Every field that label and card projects may use, with a sample, and the company record's
// fields, which labels without record data (a return address) print.
void DefineLabelDesignFields(int job);

} // namespace feed
