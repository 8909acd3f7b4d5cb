/*
 * Prints the rows of an ADO item set as table lines and acts on the report library's answers: page
 * full, another table next, or user abort. PrintAdoReportTable calls itself with a fresh item set
 * for a child table and hands the last answer up to the caller's loop. The designer path shares
 * the same opening step but defines just one row as a sample.
 */
#include "reports/runs/AdoReportTable.h"

#include "platform/ado/AdoDatabase.h"
#include "platform/reportlib/ReportLib.h"
#include "records/lookups/AdoEmployeesSet.h"
#include "records/lookups/AdoItemsSet.h"
#include "reports/runs/AdoReportRows.h"

#include <new>
#include <vector>
#include <wx/log.h>

namespace reportruns {

namespace {

using namespace reportlib;

constexpr const char* kStaticTable = "LLStaticTable";

// A binding already open is kept as it is, on its current row, and the SQL is ignored. An ADO
// error gives false in silence; running out of memory is logged as well.
template <typename Binding> bool OpenBinding(Binding& binding, CADODatabase& database, const wxString& sql) {
    if (binding.IsOpen())
        return true;
    try {
        if (!binding.Open(database.GetActiveConnection(), sql))
            return false;
        binding.ClearBuffers();
        binding.BindRecord(binding);
        return true;
    } catch (const CADOException&) {
        return false;
    } catch (const std::bad_alloc&) {
        wxLogError("Not enough memory to read the report's rows.");
        return false;
    }
}

// The length is known first, then the text is fetched into a buffer with room for the terminator,
// 14 characters for a length of 13. A length of 0 or a negative error code gives an empty text.
wxString TextOf(int length, const std::function<int(wchar_t*, int)>& fetch) {
    if (length <= 0)
        return {};
    std::vector<wchar_t> buffer(size_t(length) + 1);
    fetch(buffer.data(), length + 1);
    return wxString(buffer.data());
}

wxString CurrentTableOf(int job) {
    return TextOf(GetCurrentTable(job, nullptr, 0, 1),
                  [job](wchar_t* b, int n) { return GetCurrentTable(job, b, n, 0); });
}

// print-fields, with a new page before each retry while the line does not fit.
int PrintLine(int job) {
    int rc = PrintFields(job);
    while (rc == kCallAgain) {
        Print(job);
        rc = PrintFields(job);
    }
    return rc;
}

int EndAllFields(int job) {
    int rc = EndFields(job);
    while (rc == kCallAgain)
        rc = EndFields(job);
    return rc;
}

} // namespace

bool OpenAdoReportSet(CADOItemsSet& items, CADODatabase& database) {
    const wxString sql = items.GetSelectSQL();
    wxLogTrace("sql", "\r\n%s\r\n", sql);
    return OpenBinding(items, database, sql);
}

void CloseAdoReportSet(CADOItemsSet& items) {
    if (items.IsOpen())
        items.Close();
}

int PrintAdoReportTable(int job, bool child, CADOItemsSet& items, CADODatabase& database,
                        const wxString& sortOrder, int tableIndex, const feed::ReportFeedContext& context) {
    if (items.IsOpen() && !items.IsEOF()) {
        const long count = items.GetRecordCount();
        items.MoveFirst();
        long position = 0;
        while (!items.IsEOF()) {
            // Child tables leave the progress alone, as each starts again at its first row and
            // would make the bar jump back.
            if (!child) {
                const int tables = GetTableCount(job);
                const int share = tables > 0 ? 100 / tables : 100;
                // With 2 tables the share is 50; position 10 of 40 in the table of index 1 gives
                // 50 + 12.5, passed on as 62.
                const double part = count > 0 ? double(share) * position / count : 0;
                SetProgress(job, "Printing report...", int(share * tableIndex + part));
            }
            DefineAdoRowVariables(job, child, items, wxString(), true, context);
            int rc = PrintFields(job);
            if (rc == kErrUserAbort) {
                EndPrint(job, 0);
                return kErrUserAbort;
            }
            while (rc == kCallAgain) {
                Print(job);
                rc = PrintFields(job);
            }
            if (rc == kErrUserAbort)
                return kErrUserAbort;
            while (rc == kNextTable) {
                if (CurrentTableOf(job) == kStaticTable) {
                    rc = PrintLine(job);
                    // kNextTable is negative, so it needs its own test beside rc >= 0.
                    if (rc >= 0 || rc == kNextTable)
                        rc = EndAllFields(job);
                } else {
                    // A set of its own for the child keeps the outer row position intact. The
                    // nested call may itself answer kNextTable, which this loop then handles.
                    CADOItemsSet children(&database);
                    if (OpenAdoReportSet(children, database))
                        rc = PrintAdoReportTable(job, true, children, database, sortOrder, 0, context);
                    else
                        rc = EndAllFields(job);
                    CloseAdoReportSet(children);
                }
                if (rc == kErrUserAbort) {
                    EndPrint(job, 0);
                    return kErrUserAbort;
                }
            }
            items.MoveNext();
            ++position;
        }
    }
    // Also reached with a closed or empty set, so the table is ended even without a row. A
    // kNextTable answer here goes to the caller.
    return EndAllFields(job);
}

void DeclareDesignerSampleTable(int job, SampleKind kind, bool defineDataModel, bool useReportDates,
                                CADODatabase& database, const feed::ReportFeedContext& context) {
    DeclareTable(job, kStaticTable, wxString());
    if (defineDataModel)
        feed::DefineReportDataModel(job, nullptr, useReportDates, context.period);
    if (kind == SampleKind::Employee) {
        CADOEmployeesSet employees(&database);
        if (OpenBinding(employees, database, employees.GetSelectSQL()) && !employees.IsEOF())
            DefineAdoRowVariables(job, false, employees, ".", false, context);
        // Asks the binding and not the result above, because OpenBinding can answer false after
        // Open itself succeeded.
        if (employees.IsOpen())
            employees.Close();
        return;
    }
    CADOItemsSet items(&database);
    if (OpenAdoReportSet(items, database) && !items.IsEOF())
        DefineAdoRowVariables(job, false, items, ".", false, context);
    CloseAdoReportSet(items);
}

} // namespace reportruns
