// The workbook source: the whole workbook read at connection, its sheets listed as a workbook
// driver lists them ("Sheet1$", "'My Sheet$'"), and a statement's table reference taken as a
// sheet with a range after its "$" ("Sheet1$A1:IV65536") or the whole sheet ("Sheet1$").
#include "data/worksheet/SourceConnection.h"

#include "data/worksheet/Tables.h"
#include "data/worksheet/XlsReader.h"
#include "data/worksheet/XlsxReader.h"
#include "platform/dao/DaoException.h"
#include "platform/jet/JetError.h"

#include <algorithm>
#include <wx/filefn.h>

namespace worksheet {

// Only this exact form is taken, with case and spaces as written: "SELECT * FROM [Sheet1$A1:B2]"
// gives "Sheet1$A1:B2". On false the reference is left as it was.
bool ParseSelectAll(const wxString& statement, wxString& reference) {
    static const wxString prefix = "SELECT * FROM [";
    if (!statement.StartsWith(prefix) || !statement.EndsWith("]"))
        return false;
    reference = statement.Mid(prefix.length(), statement.length() - prefix.length() - 1);
    return true;
}

namespace {

// A range "A1:IV65536" as columns and rows from 1; false for anything else.
bool ParseRange(const wxString& text, size_t& firstColumn, size_t& firstRow, size_t& lastColumn,
                size_t& lastRow) {
    // Letters count in base 26 with A as 1, so "AZ" is 1 * 26 + 26 = 52. One to three letters and
    // then digits must use up the whole part: "A1B", "A0", "12" and "A" all fail.
    auto corner = [](const wxString& part, size_t& column, size_t& row) {
        column = row = 0;
        size_t i = 0;
        for (; i < part.length() && wxIsalpha(part[i]); ++i)
            column = column * 26 + size_t(wxToupper(part[i]) - 'A' + 1);
        const size_t letters = i;
        for (; i < part.length() && wxIsdigit(part[i]); ++i)
            row = row * 10 + size_t(part[i] - '0');
        return letters > 0 && letters <= 3 && i == part.length() && row > 0 && column > 0;
    };
    const int colon = text.Find(':');
    if (colon == wxNOT_FOUND)
        return false;
    // The corners must stand in order, first to last. The output numbers may already be
    // overwritten when this fails, so they count only on true.
    return corner(text.Left(size_t(colon)), firstColumn, firstRow) &&
           corner(text.Mid(size_t(colon) + 1), lastColumn, lastRow) && firstColumn <= lastColumn &&
           firstRow <= lastRow;
}

// Answers both calls from the workbook held in memory, so a later change to the file shows only
// through a new connection.
class CWorkbookConnection : public ISourceConnection {
public:
    CWorkbookConnection(Workbook workbook, bool firstRowHasNames)
        : m_workbook(std::move(workbook)), m_bFirstRowHasNames(firstRowHasNames) {}

    std::vector<CatalogRow> ListCatalog() override {
        std::vector<CatalogRow> rows;
        for (const WorkbookSheet& sheet : m_workbook.sheets)
            rows.push_back(
                {wxString(), wxString(), CatalogNameOfSheet(sheet.name), "SYSTEM TABLE", wxString()});
        return rows;
    }

    bool Select(const wxString& statement, QueryResult& result, wxString& error) override {
        wxString reference;
        if (!ParseSelectAll(statement, reference)) {
            error = wxString::Format("The statement %s cannot be run on a workbook.", statement);
            return false;
        }
        // The search runs from the end, so a "$" inside the sheet name stays in it: "A$B$C1:D2" is
        // sheet "A$B" with range "C1:D2".
        const int dollar = reference.Find('$', true);
        if (dollar == wxNOT_FOUND) {
            error = wxString::Format("The workbook has no sheet or range named '%s'.", reference);
            return false;
        }
        wxString sheetName = reference.Left(size_t(dollar));
        // The quotation marks come off only as a pair before the "$", as in "'Office
        // Items'$A1:AZ15000".
        if (sheetName.length() >= 2 && sheetName.StartsWith("'") && sheetName.EndsWith("'"))
            sheetName = sheetName.Mid(1, sheetName.length() - 2);
        const wxString rangeText = reference.Mid(size_t(dollar) + 1);
        const WorkbookSheet* sheet = m_workbook.Find(sheetName);
        size_t firstColumn = 1, firstRow = 1, lastColumn = 16384, lastRow = 1048576;
        if (!sheet ||
            (!rangeText.empty() && !ParseRange(rangeText, firstColumn, firstRow, lastColumn, lastRow))) {
            error = wxString::Format("The workbook has no sheet or range named '%s'.", reference);
            return false;
        }
        result = {};
        // A range of A1:IV65536 over a sheet with 3 used columns and 10 used rows reads just 3 by
        // 10 cells.
        const size_t usedColumns = std::min(lastColumn, sheet->UsedColumnCount());
        const size_t usedRows = std::min(lastRow, sheet->UsedRowCount());
        // A range that begins beyond the used columns, or a sheet without any, is a valid query
        // with no columns and no records.
        if (usedColumns < firstColumn)
            return true;
        size_t row = firstRow - 1;
        for (size_t c = firstColumn - 1; c < usedColumns; ++c) {
            wxString name;
            if (m_bFirstRowHasNames)
                if (const WorkbookCell* cell = sheet->At(row, c))
                    name = CellText(*cell);
            // c counts from 0 and firstColumn from 1: in a range starting at column 3 the first c
            // is 2, and 2 - 3 + 2 names it "F1". The unsigned step below zero wraps and comes
            // back.
            if (name.empty())
                name = wxString::Format("F%zu", c - firstColumn + 2);
            result.columns.push_back(name);
        }
        // The names row is passed over only if it was used for names; otherwise it is the first
        // record.
        if (m_bFirstRowHasNames)
            ++row;
        for (; row < usedRows; ++row) {
            std::vector<wxString> record;
            for (size_t c = firstColumn - 1; c < usedColumns; ++c) {
                const WorkbookCell* cell = sheet->At(row, c);
                record.push_back(cell ? CellText(*cell) : wxString());
            }
            result.records.push_back(std::move(record));
        }
        return true;
    }

private:
    Workbook m_workbook;
    bool m_bFirstRowHasNames;
};

} // namespace

// Does not return null: a missing or unreadable file ends in a CDaoException, which
// CWorksheetFile::Connect lets through to its caller.
std::unique_ptr<ISourceConnection> OpenWorkbookConnection(const wxString& file, bool firstRowHasNames) {
    if (!wxFileExists(file))
        throw CDaoException(jet::kErrFileNotFound,
                            wxString::Format("The workbook %s cannot be found.", file));
    Workbook workbook;
    wxString error;
    const bool read = file.Lower().EndsWith(".xls") ? ReadXlsWorkbook(file, workbook, error)
                                                    : ReadXlsxWorkbook(file, workbook, error);
    if (!read)
        throw CDaoException(jet::kErrCannotOpen, error);
    return std::make_unique<CWorkbookConnection>(std::move(workbook), firstRowHasNames);
}

} // namespace worksheet
