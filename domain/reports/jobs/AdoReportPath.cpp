/*
 * Prints and samples report tables from database rows read through ADO record bindings. A caller
 * opens a binding, on its own SELECT or with a sort clause added, then hands it to the table
 * printer, which walks the cursor, defines each row's variables on the job and prints the line.
 * When the library announces a child table, the printer calls itself with a fresh binding on the
 * same connection and goes on from the code that call returns. The designer's samples use the same
 * open, define and close steps for a single row.
 */
#include "domain/reports/jobs/AdoReportPath.h"

#include "data/datafile/DataFileErrors.h"
#include "platform/ado/AdoDatabase.h"
#include "platform/reportlib/ReportLib.h"
#include "records/items/ItemSortMap.h"
#include "records/lookups/AdoCategorySet.h"
#include "records/lookups/AdoContactSets.h"
#include "records/lookups/AdoEmployeesSet.h"
#include "records/lookups/AdoLocationTableSet.h"
#include "records/lookups/AdoVehicleSet.h"
#include "domain/reports/feed/AdoItemsSet.h"
#include "domain/reports/jobs/AdoReportRows.h"

#include <memory>
#include <new>
#include <vector>
#include <wx/log.h>

namespace reportruns {

using namespace reportlib;

namespace {

constexpr const char* kStaticTable = "LLStaticTable";
constexpr const char* kProgressText = "Printing report...";

// A text getter of the library: the length first, then the text.
template <typename Getter> wxString FetchText(Getter get) {
    const int length = get(nullptr, 0, 1);
    if (length <= 0)
        return {};
    // One character more than the reported length leaves room for the terminator. The buffer
    // starts zeroed, so the text is terminated even if the second call writes nothing.
    std::vector<wchar_t> buffer(size_t(length) + 1, L'\0');
    get(buffer.data(), length + 1, 0);
    return wxString(buffer.data());
}

int EndFieldsRepeated(int job) {
    int rc = EndFields(job);
    // The engine clips a footer that can never fit, so -998 does not come back for ever.
    while (rc == kCallAgain)
        rc = EndFields(job);
    return rc;
}

// A table without data: its fixed lines, then its footers.
int PrintStaticTable(int job) {
    int rc = PrintFields(job);
    // The call-again code means the line has not been printed yet: Print moves the output on, and
    // the same line is then tried again.
    while (rc == kCallAgain) {
        Print(job);
        rc = PrintFields(job);
    }
    return EndFieldsRepeated(job);
}

template <typename Binding> wxString SelectOf(const Binding& binding) {
    return binding.GetSelectSQL();
}

// Defines the row the cursor stands on right after opening; there is no loop, since one row is
// enough for a sample. The check is off, so the "." prefix is never looked at. Closing is harmless
// after a failed open because it tests for an open set first.
template <typename Binding>
void DeclareSample(int job, CADODatabase& connection, const feed::ReportFeedContext& context) {
    auto binding = std::make_unique<Binding>(&connection);
    if (OpenAdoReportSet(binding.get(), connection) && !binding->IsEOF())
        DefineAdoRowVariables(job, false, *binding, ".", false, context);
    CloseAdoReportSet(binding.get());
}

} // namespace

ReportRecordKind RecordKindOfProjectInfo(const wxString& info) {
    static const std::pair<const char*, ReportRecordKind> kinds[] = {
        {"Employee", ReportRecordKind::Employee},
        {"Vehicle", ReportRecordKind::Vehicle},
        {"Manufacturer", ReportRecordKind::Manufacturer},
        {"Customer", ReportRecordKind::Customer},
        {"Dealer", ReportRecordKind::Dealer},
        {"Insurer", ReportRecordKind::Insurer},
        {"Location", ReportRecordKind::Location},
        {"Category", ReportRecordKind::Category},
    };
    // No entry is a prefix of another, so the order does not affect the result. A text such as
    // "Vehicle list" gives Vehicle, while "vehicle list" matches nothing and falls through to
    // Asset.
    for (const auto& [prefix, kind] : kinds)
        if (info.StartsWith(prefix))
            return kind;
    return ReportRecordKind::Asset;
}

ReportRecordKind RecordKindOfProject(int job, const wxString& projectPath) {
    std::vector<wchar_t> buffer(2048, L'\0');
    if (GetProjectInfo(job, projectPath, kProjectInfoKind, buffer.data(), int(buffer.size())) < 0)
        return ReportRecordKind::Asset;
    return RecordKindOfProjectInfo(wxString(buffer.data()));
}

namespace {

// A binding that is already open is left as it is and `sql` is ignored, so a new sort order takes
// effect only after the binding has been closed. A null binding counts as success, so callers that
// may pass one must test it themselves before reading rows.
template <typename Binding> bool OpenAdoReportSetOn(Binding* binding, CADODatabase& connection, const wxString& sql) {
    if (!binding || binding->IsOpen())
        return true;
    try {
        if constexpr (std::is_same_v<Binding, CADOItemsSet>)
            wxLogDebug("\r\n%s\r\n", sql);
        binding->Open(connection.GetActiveConnection(), sql);
        binding->ClearBuffers();
        binding->BindRecord(*binding);
        return true;
    } catch (const CADOException&) {
        return false;
    } catch (const std::bad_alloc&) {
        db::ReportOutOfMemory();
        return false;
    }
}

} // namespace

template <typename Binding> bool OpenAdoReportSet(Binding* binding, CADODatabase& connection) {
    return !binding || OpenAdoReportSetOn(binding, connection, SelectOf(*binding));
}

bool OpenAdoItemReportSet(CADOItemsSet* binding, CADODatabase& connection, const wxString& sortOrder) {
    // The clause is appended to the binding's SELECT as text, so that SELECT must not end in an
    // ORDER BY of its own.
    const wxString orderBy =
        sortOrder.empty() ? wxString() : BuildItemReportOrderBy(sortOrder, FieldCaptionLookup(&DefaultFieldCaption));
    if (!binding || orderBy.empty())
        return OpenAdoReportSet(binding, connection);
    return OpenAdoReportSetOn(binding, connection, SelectOf(*binding) + " ORDER BY " + orderBy);
}

// The template body is visible only in this source file, so each binding type used elsewhere must
// be instantiated here. A new record kind without its line would fail at link time.
template bool OpenAdoReportSet(CADOItemsSet*, CADODatabase&);
template bool OpenAdoReportSet(CADOEmployeesSet*, CADODatabase&);
template bool OpenAdoReportSet(CADOVehicleSet*, CADODatabase&);
template bool OpenAdoReportSet(CADOManufacturersSet*, CADODatabase&);
template bool OpenAdoReportSet(CADOCustomersSet*, CADODatabase&);
template bool OpenAdoReportSet(CADOVendorsSet*, CADODatabase&);
template bool OpenAdoReportSet(CADOInsurersSet*, CADODatabase&);
template bool OpenAdoReportSet(CADOLocationTableSet*, CADODatabase&);
template bool OpenAdoReportSet(CADOCategorySet*, CADODatabase&);

void CloseAdoReportSet(CADORecordset* binding) {
    if (binding && binding->IsOpen())
        binding->Close();
}

int PrintAdoReportTable(int job, bool child, CADOItemsSet* binding, const wxString& sortOrder, int tableIndex,
                        CADODatabase& connection, const feed::ReportFeedContext& context) {
    if (binding && binding->IsOpen() && !binding->IsEOF()) {
        const long count = binding->GetRecordCount();
        binding->MoveFirst();
        long position = 0;
        while (!binding->IsEOF()) {
            if (!child) {
                // Each top-level table gets an equal whole-number share of the bar. With 3 tables
                // the share is 33; row position 5 of 10 in table index 1 gives 33 + 16.5, shown as
                // 49. A count of zero or less, as ADO returns when it cannot count, leaves the bar
                // at the table's start. Child tables skip this, so they do not pull the bar back.
                const int tables = GetTableCount(job);
                const int share = tables > 0 ? 100 / tables : 100;
                SetProgress(job, kProgressText,
                            int(share * tableIndex + (count > 0 ? double(share) * position / count : 0)));
            }
            // Every row is defined: the check asks only whether the project uses the table at all.
            DefineAdoRowVariables(job, child, *binding, wxString(), true, context);
            int rc = PrintFields(job);
            if (rc == kErrUserAbort) {
                EndPrint(job, 0);
                return kErrUserAbort;
            }
            // The row's variables stay defined across the page change, so the retry prints the
            // same row and the cursor must not move here.
            while (rc == kCallAgain) {
                Print(job);
                rc = PrintFields(job);
            }
            if (rc == kErrUserAbort)
                return kErrUserAbort;
            // One row can be followed by several child tables. Each pass prints one and takes its
            // end code, and another next-table code means that a further child follows before the
            // parent's next row.
            while (rc == kNextTable) {
                const wxString table =
                    FetchText([&](wchar_t* b, int c, int q) { return GetCurrentTable(job, b, c, q); });
                if (table == kStaticTable) {
                    rc = PrintStaticTable(job);
                } else {
                    FetchText([&](wchar_t* b, int c, int q) { return GetCurrentTableDetail(job, b, c, q); });
                    FetchText([&](wchar_t* b, int c, int q) { return GetCurrentSortOrder(job, b, c, q); });
                    // Every child table prints all items, on the same connection as its parent.
                    auto rows = std::make_unique<CADOItemsSet>(&connection);
                    // The parent's cursor is in the middle of its rows, so the child needs a
                    // binding of its own. If this open fails, the nested call finds a closed
                    // binding, prints no rows and still ends the table.
                    OpenAdoReportSet(rows.get(), connection);
                    rc = PrintAdoReportTable(job, true, rows.get(), sortOrder, 0, connection, context);
                    CloseAdoReportSet(rows.get());
                }
                if (rc == kErrUserAbort) {
                    EndPrint(job, 0);
                    return kErrUserAbort;
                }
            }
            binding->MoveNext();
            ++position;
        }
    }
    // Reached for a null, closed or empty binding too, so the table is ended even without rows. In
    // a nested call this code tells the parent's loop whether another child table comes next.
    return EndFieldsRepeated(job);
}

void DeclareDesignerSampleTable(int job, ReportRecordKind kind, bool defineDataModel, bool useReportDates,
                                CADODatabase& connection, const feed::ReportFeedContext& context) {
    DeclareTable(job, kStaticTable, wxString());
    if (defineDataModel)
        feed::DefineReportDataModel(job, nullptr, kind == ReportRecordKind::Asset ? useReportDates : true,
                                    context.period, &connection);
    // There is no default branch: a new kind needs a case here, a template instantiation above and
    // a row definer overload for its binding.
    switch (kind) {
    case ReportRecordKind::Asset:
        DeclareSample<CADOItemsSet>(job, connection, context);
        break;
    case ReportRecordKind::Employee:
        DeclareSample<CADOEmployeesSet>(job, connection, context);
        break;
    case ReportRecordKind::Vehicle:
        DeclareSample<CADOVehicleSet>(job, connection, context);
        break;
    case ReportRecordKind::Manufacturer:
        DeclareSample<CADOManufacturersSet>(job, connection, context);
        break;
    case ReportRecordKind::Customer:
        DeclareSample<CADOCustomersSet>(job, connection, context);
        break;
    case ReportRecordKind::Dealer:
        DeclareSample<CADOVendorsSet>(job, connection, context);
        break;
    case ReportRecordKind::Insurer:
        DeclareSample<CADOInsurersSet>(job, connection, context);
        break;
    case ReportRecordKind::Location:
        DeclareSample<CADOLocationTableSet>(job, connection, context);
        break;
    case ReportRecordKind::Category:
        DeclareSample<CADOCategorySet>(job, connection, context);
        break;
    }
}

} // namespace reportruns
