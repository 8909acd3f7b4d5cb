/*
 * Picks an export format from the file name, turns variants into text, and runs an export from the
 * first check to the finished file. WriteExport refuses an unsupported format or a data file in
 * use, lets the writer of the format fill a temporary file, and commits that file only when the
 * writer reports Written. DelimitedText and DisplayText render the same values for two purposes:
 * the first does not depend on the locale, the second follows what the list pages show. Both send
 * integers through IsIntegerKind and IntegerOf before their own switch.
 */
#include "domain/exports/ListExport.h"

#include "domain/exports/ListExportWriters.h"
#include "platform/files/ReplacedFile.h"
#include "records/items/ItemPageRows.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <wx/filename.h>

namespace listexport {

namespace {

constexpr size_t kMaxDisplayText = 31999;
constexpr size_t kMaxTableName = 31;

const wxString kChooseAnother = "Choose Excel Workbook (*.xlsx), Stowly Data File (*.mdb), CSV (*.csv), "
                                "Text (*.txt) or HTML (*.htm) instead.";

bool IsIntegerKind(VARTYPE vt) {
    switch (vt) {
    case VT_I1:
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_UI8:
        return true;
    default:
        return false;
    }
}

// Callers test IsIntegerKind first: whatever is not listed here is read as the 64-bit member,
// which for another kind would be meaningless.
long long IntegerOf(const COleVariant& value) {
    switch (value.vt) {
    case VT_I1:
    case VT_UI1:
        return value.bVal;
    case VT_I2:
    case VT_UI2:
        return value.iVal;
    case VT_I4:
    case VT_UI4:
        return value.lVal;
    default:
        return value.llVal;
    }
}

// The shortest text of a money amount with at least two decimals. Written with snprintf: the
// exports format one for every amount of every row.
wxString MoneyText(int64_t units) {
    const bool negative = units < 0;
    // Negating in unsigned arithmetic keeps the smallest int64_t defined, whose positive
    // counterpart does not fit in the signed type.
    const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(units) : uint64_t(units);
    char text[32];
    // Units are ten-thousandths: -12345 is printed as -1.2345. The sign is written apart, so that
    // -5000 gives -0.5000 and does not lose it to the zero whole part.
    int length = std::snprintf(text, sizeof text, "%s%llu.%04llu", negative ? "-" : "",
                               static_cast<unsigned long long>(magnitude / 10000),
                               static_cast<unsigned long long>(magnitude % 10000));
    // At most two zeros go: 1.5000 becomes 1.50, 2.0000 becomes 2.00 and 1.2340 becomes 1.234.
    for (int decimals = 4; decimals > 2 && text[length - 1] == '0'; --decimals)
        --length;
    return wxString::FromAscii(text, static_cast<size_t>(length));
}

} // namespace

ExportFormat FormatForPath(const wxString& path, wxString* refusal) {
    const wxString extension = wxFileName(path).GetExt().Lower();
    wxString why;
    ExportFormat format = ExportFormat::Unsupported;
    if (extension == "xlsx")
        format = ExportFormat::Xlsx;
    else if (extension == "csv")
        format = ExportFormat::CommaDelimited;
    else if (extension == "txt" || extension == "tab")
        format = ExportFormat::TabDelimited;
    else if (extension == "htm" || extension == "html")
        format = ExportFormat::HtmlTable;
    else if (extension == "mdb")
        format = ExportFormat::DataFile;
    else if (extension == "xls")
        why = "Microsoft Excel 97 files (*.xls) cannot be written by Stowly.\n";
    else if (extension == "db")
        why = "Paradox tables (*.db) cannot be written by Stowly.\n";
    else if (extension == "wk3" || extension == "wk1" || extension == "wks")
        why = "Lotus 1-2-3 files cannot be written by Stowly.\n";
    else
        why = wxString::Format("Stowly cannot export to a file named %s.\n", wxFileName(path).GetFullName());
    // For a supported format the caller's text is cleared, so an old message does not stay in it.
    if (refusal)
        *refusal = format == ExportFormat::Unsupported ? why + kChooseAnother : wxString();
    return format;
}

bool HoldsSeveralTables(ExportFormat format) {
    return format == ExportFormat::Xlsx || format == ExportFormat::DataFile;
}

wxString DelimitedText(const COleVariant& value) {
    if (IsIntegerKind(value.vt))
        return wxString::FromAscii(std::to_string(IntegerOf(value)).c_str());
    switch (value.vt) {
    case VT_R4:
    case VT_R8: {
        const double number = value.vt == VT_R4 ? value.fltVal : value.dblVal;
        return wxString::FromCDouble(number);
    }
    case VT_CY:
        return MoneyText(value.cyVal);
    case VT_DATE: {
        const COleDateTime date(value.date);
        if (date.GetStatus() != COleDateTime::valid)
            return wxString();
        // The whole part of the value counts days and the fraction is the time of day: 45000 gives
        // 2023-03-15, 45000.25 gives 2023-03-15 06:00:00. An exact midnight is thus written
        // without a time.
        const bool hasTime = value.date != static_cast<double>(static_cast<long long>(value.date));
        return date.Format(hasTime ? "%Y-%m-%d %H:%M:%S" : "%Y-%m-%d");
    }
    case VT_BOOL:
        return value.boolVal ? "TRUE" : "FALSE";
    case VT_BSTR:
        return value.bstrVal;
    default:
        return wxString();
    }
}

wxString DisplayText(const COleVariant& value) {
    if (IsIntegerKind(value.vt))
        return wxString::Format("%lld", IntegerOf(value));
    switch (value.vt) {
    case VT_R4:
    case VT_R8:
        return wxString::Format("%f", value.vt == VT_R4 ? value.fltVal : value.dblVal);
    case VT_CY:
        return COleCurrency::FromRaw(value.cyVal).Format();
    case VT_DATE:
        return COleDateTime(value.date).Format(COleDateTime::VAR_DATEVALUEONLY);
    case VT_BSTR:
        return value.bstrVal.length() > kMaxDisplayText ? value.bstrVal.Left(kMaxDisplayText) : value.bstrVal;
    case VT_ERROR:
        return "Error";
    case VT_BOOL:
        return value.boolVal ? "TRUE" : "FALSE";
    default:
        return wxString();
    }
}

wxString SafeTableName(const wxString& name) {
    wxString safe;
    for (wxUniChar c : name)
        safe += wxString("[]:*?/\\").Find(c) == wxNOT_FOUND ? wxString(c) : wxString("_");
    // Blanks go before the cut and the empty test comes last, so a name of blanks alone also
    // becomes Sheet1. "Q1/Q2: Tools" comes out as "Q1_Q2_ Tools".
    safe.Trim().Trim(false);
    if (safe.length() > kMaxTableName)
        safe = safe.Left(kMaxTableName);
    return safe.empty() ? wxString("Sheet1") : safe;
}

namespace detail {

ExportOutcome Failure(const wxString& message) {
    ExportOutcome outcome;
    outcome.result = ExportResult::Failed;
    outcome.message = message;
    return outcome;
}

} // namespace detail

namespace {

// Compares device and inode, not the path texts, so a link or another spelling of the path still
// matches; if stat fails for either file the answer is false.
bool SameFile(const wxString& a, const wxString& b) {
    struct stat first, second;
    return ::stat(a.fn_str(), &first) == 0 && ::stat(b.fn_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

} // namespace

wxString DataFileTargetRefusal(const wxString& path, const wxString& openDataFile) {
    // A file that does not exist yet cannot be open, so a new target is accepted without looking
    // for sidecar files.
    if (!wxFileName::FileExists(path))
        return {};
    bool inUse = !openDataFile.empty() && SameFile(path, openDataFile);
    // A log, its index or a rollback journal beside the file: a connection has it open, or one
    // that crashed left what the log holds.
    for (const char* sidecar : {"-wal", "-shm", "-journal"})
        inUse = inUse || wxFileName::FileExists(path + sidecar);
    return inUse ? wxString::Format("%s is open in this program or in another one. Close it there, or export "
                                    "to another file.",
                                    path)
                 : wxString();
}

ExportOutcome WriteExport(const wxString& path, ExportFormat format, const std::vector<ExportTable>& tables,
                          const RowProgress& progress) {
    wxString refusal;
    if (format == ExportFormat::Unsupported) {
        // Called again just for its message; the format it returns is not needed.
        FormatForPath(path, &refusal);
        return detail::Failure(refusal);
    }
    if (format == ExportFormat::DataFile)
        if (const wxString inUse = DataFileTargetRefusal(path); !inUse.empty())
            return detail::Failure(inUse);
    CReplacedFile target(path, format == ExportFormat::DataFile);
    if (!target.IsReady())
        return detail::Failure(target.Error());
    // One counter serves the whole export, so the row count runs on across the tables.
    detail::RowCounter counter(progress);
    ExportOutcome outcome;
    switch (format) {
    case ExportFormat::Xlsx:
        outcome = detail::WriteXlsx(target.TempPath(), tables, counter);
        break;
    case ExportFormat::CommaDelimited:
        outcome = detail::WriteDelimited(target.TempPath(), ',', tables, counter);
        break;
    case ExportFormat::TabDelimited:
        outcome = detail::WriteDelimited(target.TempPath(), '\t', tables, counter);
        break;
    case ExportFormat::HtmlTable:
        outcome = detail::WriteHtmlTable(target.TempPath(), tables, counter);
        break;
    case ExportFormat::DataFile:
        outcome = detail::WriteDataFileTables(target.TempPath(), tables, counter);
        break;
    // Already returned above; the case keeps the switch complete.
    case ExportFormat::Unsupported:
        break;
    }
    // Set for whatever outcome the writer returns, so a cancelled export also tells how far it
    // came.
    outcome.rowsWritten = counter.Rows();
    // The user knows the file by its own name, not by the temporary one.
    outcome.message.Replace(target.TempPath(), path);
    // A failed commit gives a new Failure outcome, so its rowsWritten is 0 even though the writer
    // counted rows.
    if (outcome.result == ExportResult::Written && !target.Commit())
        return detail::Failure(target.Error());
    return outcome;
}

} // namespace listexport
