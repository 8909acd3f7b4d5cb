#pragma once
// The report side's reads through the ADO record bindings: opening and closing a binding, the
// print of a table from item rows, and the designer's sample table (the first row of a record
// kind, defined as the sample of every name of its table).
//
// Every operation takes the job and the connection it reads through: the designer's preview,
// the drill-downs and the quick report run these on worker threads, each with a job and a
// connection of its own, so no SQLite connection is shared between threads.
#include "domain/reports/feed/ReportFeed.h"

#include <wx/string.h>

class CADODatabase;
class CADORecordset;
class CADOItemsSet;

namespace reportruns {

// The record kinds the designer's sample table and the list projects know.
enum class ReportRecordKind {
    Asset,
    Employee,
    Vehicle,
    Manufacturer,
    Customer,
    Dealer,
    Insurer,
    Location,
    Category
};

// The kind a list project prints, from the record kind text of its project information: the
// first of "Employee", "Vehicle", "Manufacturer", "Customer", "Dealer", "Insurer", "Location" and
// "Category" that the text begins with (case counts), else Asset.
ReportRecordKind RecordKindOfProjectInfo(const wxString& info);
// The kind of the project at the path as the job's project information gives it.
ReportRecordKind RecordKindOfProject(int job, const wxString& projectPath);

// Opens the binding on its own SELECT (all rows with the lookup joins) through the connection
// and binds its buffers; true when it is open afterwards (also when it already was), false
// after an ADO error (a memory shortage is reported first).
template <typename Binding> bool OpenAdoReportSet(Binding* binding, CADODatabase& connection);
// The item binding opened the same way, its rows in the order of a report table's sort keys
// (tab-separated "Asset." names), so that the groups of the preview print whole; no known key
// keeps the stored order.
bool OpenAdoItemReportSet(CADOItemsSet* binding, CADODatabase& connection, const wxString& sortOrder);
// Closes the binding's record set when it is open; none is allowed.
void CloseAdoReportSet(CADORecordset* binding);

// Prints every row of an item binding as table lines on the job, then the child tables of each
// row (a static table without data, or all items again), then the footers; -99 when the user
// aborted. `sortOrder` is only handed on to the child tables.
int PrintAdoReportTable(int job, bool child, CADOItemsSet* binding, const wxString& sortOrder, int tableIndex,
                        CADODatabase& connection, const feed::ReportFeedContext& context);

// Declares the static table, the data model when asked (the item kind with the date-range flag,
// the others with 1) and the first row of the kind's table as the sample of every name of it.
// An empty table leaves the samples as the data model gave them.
void DeclareDesignerSampleTable(int job, ReportRecordKind kind, bool defineDataModel, bool useReportDates,
                                CADODatabase& connection, const feed::ReportFeedContext& context);

} // namespace reportruns
