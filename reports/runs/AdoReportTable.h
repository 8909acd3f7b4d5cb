#pragma once
// The ADO report path's tables: the print loop that prints every item of a binding as table
// lines (with child tables, each of which prints every item again), and the designer's sample
// table. They run on the report threads, so the job and the connection are always handed in.
#include "reports/feed/ReportFeed.h"

#include <wx/string.h>

class CADODatabase;
class CADOItemsSet;

namespace reportruns {

// True when the binding is open afterwards (opened on its SELECT, its buffers cleared and bound);
// false after an ADO error, without a message.
bool OpenAdoReportSet(CADOItemsSet& items, CADODatabase& database);
void CloseAdoReportSet(CADOItemsSet& items);

// Prints every row of the binding on the job; the result of the last library call (-99 after a
// user abort, -996 when a further table follows).
int PrintAdoReportTable(int job, bool child, CADOItemsSet& items, CADODatabase& database,
                        const wxString& sortOrder, int tableIndex, const feed::ReportFeedContext& context);

// The record kinds the designer's sample table can take its first row from.
enum class SampleKind { Asset, Employee };
// Declares "LLStaticTable", the data model when asked, and the first row of the kind as sample values.
void DeclareDesignerSampleTable(int job, SampleKind kind, bool defineDataModel, bool useReportDates,
                                CADODatabase& database, const feed::ReportFeedContext& context);

} // namespace reportruns
