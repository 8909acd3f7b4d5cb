#pragma once
// The writers of the list exports: the rows of a list, one value per column, into an Excel
// workbook (.xlsx), a comma- or tab-delimited text file, a plain HTML table, or a table of a data
// file of the program's own format (.mdb). The target's format follows its file name's
// extension. Every writer works on a temporary file in the target's folder and puts it in place
// only once everything is written, so a failed or cancelled export leaves the target as it was
// (no half-written file). A data file that already exists gets the new tables added; the other
// formats replace the file (the dialogs ask before that).
#include "platform/ole/OleVariant.h"

#include <functional>
#include <vector>
#include <wx/string.h>

namespace listexport {

// The rows of one table, read once from the first to the last. A value is a variant of the kinds
// record sets deliver (null or empty for no value).
class IRowSource {
public:
    virtual ~IRowSource() = default;
    virtual std::vector<wxString> Captions() const = 0;
    // The DAO field type of each column (dbText, dbLong, dbCurrency, dbDate, ...), which a data
    // file target declares; empty when unknown (the columns are then declared as text).
    virtual std::vector<short> ColumnTypes() const { return {}; }
    // The next row's values, one per caption; false after the last row.
    virtual bool NextRow(std::vector<COleVariant>& values) = 0;
};

struct ExportTable {
    wxString name; // the worksheet or table name; the formats of one table ignore it
    IRowSource* rows = nullptr;
};

enum class ExportFormat { Xlsx, CommaDelimited, TabDelimited, HtmlTable, DataFile, Unsupported };

// The format of a target file by its extension, compared without case. For an unsupported one
// `refusal` receives the message that tells the user why and what to choose instead.
ExportFormat FormatForPath(const wxString& path, wxString* refusal = nullptr);
// Whether a format writes several tables into one file (the others put the rows of every table
// one after the other under one heading row).
bool HoldsSeveralTables(ExportFormat format);

enum class ExportResult {
    Written,
    TableExists, // the data file already holds a table of that name; nothing was changed
    Cancelled,
    Failed,
};

struct ExportOutcome {
    ExportResult result = ExportResult::Failed;
    wxString message;       // for Failed: what went wrong, to show the user
    wxString clashingTable; // for TableExists
    long rowsWritten = 0;
};

// Called after every few hundred rows with the rows written so far; false cancels the export.
using RowProgress = std::function<bool(long rowsWritten)>;

// Why a data-file target cannot be written, or empty when it can: the file is open, as the
// program's own data file (openDataFile) or anywhere with its log or journal beside it. A copy of
// an open file would miss what its log holds, and the connection would go on writing to the file
// the export replaced. WriteExport checks the second; the caller that knows its data file, both.
wxString DataFileTargetRefusal(const wxString& path, const wxString& openDataFile = {});

// Writes the tables into the file. Data file targets keep their tables and get these added; a
// table name that is already there ends the export with TableExists before anything is written.
ExportOutcome WriteExport(const wxString& path, ExportFormat format, const std::vector<ExportTable>& tables,
                          const RowProgress& progress = {});

// The text of a value in the delimited formats: numbers with a decimal point whatever the
// locale, money with its four decimals trimmed to at least two, dates as "YYYY-MM-DD" (with
// " HH:MM:SS" when they carry a time), booleans as "TRUE"/"FALSE", texts as they are.
wxString DelimitedText(const COleVariant& value);
// The text of a value as the list pages show it: integers as "%d", other numbers with six
// decimals, money in the user's locale number form, dates as the locale's date, texts cut to
// 31999 characters, booleans as "TRUE"/"FALSE", an error value as "Error"; anything else empty.
wxString DisplayText(const COleVariant& value);

// A worksheet or table name that the target accepts: the characters []:*?/\ become "_", names
// are cut to 31 characters, and an empty name becomes "Sheet1".
wxString SafeTableName(const wxString& name);

} // namespace listexport
