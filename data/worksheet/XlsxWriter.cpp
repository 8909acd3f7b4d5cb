/*
 * Turns a Workbook held in memory into an .xlsx file, leaving the old file in place until the new
 * one is complete. WriteXlsxWorkbook opens a temporary target, lets WriteSheets stream the sheets
 * into it row by row, closes the book and then commits. A failing step fills the error text and
 * returns before the commit. SheetNameProblem checks the names on the way, while FittedSheetName
 * offers callers a cleaned name beforehand.
 */
#include "data/worksheet/XlsxWriter.h"

#include "platform/files/ReplacedFile.h"
#include "platform/xlsx/XlsxStreamWriter.h"

#include <cmath>

namespace worksheet {

namespace {

// Excel keeps at most 32,767 characters in a cell and 1,048,576 rows and 16,384 columns in a
// sheet.
constexpr size_t kMaxCellText = 32767;
// Together with kMaxColumns this keeps the narrowing casts in WriteSheets lossless: the last row
// index, 1,048,575, fits 32 bits and the last column index, 16,383, fits 16.
constexpr size_t kMaxRows = 1048576;
constexpr size_t kMaxColumns = 16384;

// XML 1.0 has no place for the control characters other than tab and line breaks: they are
// taken out rather than written as the format's escapes, which not every reader undoes.
std::string XmlSafeUtf8(const wxString& text) {
    wxString safe;
    safe.reserve(text.length());
    for (wxUniChar c : text) {
        const wxUint32 code = c.GetValue();
        // U+FFFE and U+FFFF are barred from XML 1.0 as well. "A", U+0001, "B" comes out as "AB",
        // with nothing in place of the character.
        if ((code < 0x20 && code != '\t' && code != '\n' && code != '\r') || code == 0xFFFE || code == 0xFFFF)
            continue;
        safe += c;
    }
    return safe.utf8_string();
}

// Writes the sheets through the workbook writer; false with a text.
bool WriteSheets(xlsx::CXlsxStreamWriter& book, const Workbook& workbook, wxString& error) {
    using Style = xlsx::CXlsxStreamWriter::Style;
    for (const WorkbookSheet& source : workbook.sheets) {
        // Names are not repaired here: one unusable name stops the whole workbook, even when
        // earlier sheets have already been streamed.
        if (const wxString problem = SheetNameProblem(source.name); !problem.empty()) {
            error = problem;
            return false;
        }
        if (source.rows.size() > kMaxRows) {
            error = wxString::Format("The sheet %s has more rows than a workbook sheet holds (1,048,576).",
                                     source.name);
            return false;
        }
        if (!book.AddSheet(source.name.utf8_string())) {
            error = wxString::Format("The sheet %s cannot be added to the workbook: %s", source.name,
                                     wxString::FromUTF8(book.Error()));
            return false;
        }
        for (size_t r = 0; r < source.rows.size(); ++r) {
            const std::vector<WorkbookCell>& cells = source.rows[r];
            // Checked row by row, since rows may differ in length. Earlier rows are in the stream
            // by then, so the caller must not commit after a false.
            if (cells.size() > kMaxColumns) {
                error = wxString::Format(
                    "The sheet %s has more columns than a workbook sheet holds (16,384).", source.name);
                return false;
            }
            const auto row = std::uint32_t(r);
            for (size_t c = 0; c < cells.size(); ++c) {
                const WorkbookCell& cell = cells[c];
                const auto column = std::uint16_t(c);
                switch (cell.kind) {
                // Nothing is written, but the column index still moves on, so the cells to the
                // right keep their place.
                case WorkbookCell::Kind::Empty:
                    break;
                case WorkbookCell::Kind::Text:
                    // Counted before XmlSafeUtf8 takes characters out, so a text of 32,768
                    // characters is refused even if one of them would be dropped.
                    if (cell.text.length() > kMaxCellText) {
                        error = wxString::Format(
                            "A cell of the sheet %s holds more than the 32,767 characters of a "
                            "workbook cell.",
                            source.name);
                        return false;
                    }
                    if (!cell.text.empty())
                        book.Text(row, column, XmlSafeUtf8(cell.text));
                    break;
                case WorkbookCell::Kind::Number:
                    book.Number(row, column, cell.number);
                    break;
                case WorkbookCell::Kind::Date:
                    // A date is written as a serial number and only the style tells it from a
                    // plain number. 45000 has no fraction and shows as a date; 45000.25 shows with
                    // its time.
                    book.Number(row, column, cell.number,
                                cell.number == std::floor(cell.number) ? Style::Date : Style::DateTime);
                    break;
                case WorkbookCell::Kind::Boolean:
                    book.Boolean(row, column, cell.number != 0);
                    break;
                }
            }
        }
    }
    return true;
}

constexpr size_t kSheetNameMaxLength = 31;
const char* const kSheetNameRefused = "[]:*?/\\";

} // namespace

// The first rule broken gives the reason. The test for an empty name has to come first, because
// name[0] and Last() need at least one character.
wxString SheetNameProblem(const wxString& name) {
    if (name.empty() || name.length() > kSheetNameMaxLength)
        return wxString::Format("The sheet name \"%s\" cannot be used: a sheet name has 1 to 31 characters.",
                                name);
    if (name.find_first_of(kSheetNameRefused) != wxString::npos)
        return wxString::Format(
            "The sheet name \"%s\" cannot be used: a sheet name cannot hold any of [ ] : * ? / \\.", name);
    if (name[0] == '\'' || name.Last() == '\'')
        return wxString::Format(
            "The sheet name \"%s\" cannot be used: a sheet name cannot begin or end with an "
            "apostrophe.",
            name);
    return wxString();
}

wxString FittedSheetName(const wxString& name, const wxString& fallback) {
    const wxString refused = kSheetNameRefused;
    wxString fitted;
    for (wxUniChar c : name)
        if (refused.Find(c) == wxNOT_FOUND)
            fitted += c;
    const auto trimEnds = [](wxString& text) {
        while (!text.empty() && (text[0] == ' ' || text[0] == '\''))
            text.Remove(0, 1);
        while (!text.empty() && (text.Last() == ' ' || text.Last() == '\''))
            text.RemoveLast();
    };
    trimEnds(fitted);
    fitted = fitted.Left(kSheetNameMaxLength);
    // The cut can bring a blank or apostrophe to the end: when the 31st character of a longer name
    // is a blank, the first trim misses it and this one leaves 30 characters.
    trimEnds(fitted);
    // The fallback is returned as given, neither trimmed nor checked, so the caller must pass a
    // usable name.
    return fitted.empty() ? fallback : fitted;
}

bool WriteXlsxWorkbook(const wxString& path, const Workbook& workbook, wxString& error) {
    // Declared before the book, so it is destroyed after it: the writer is gone before its target
    // is.
    CReplacedFile target(path);
    if (!target.IsReady()) {
        error = wxString::Format("%s cannot be written.", path);
        return false;
    }
    // The writer's work files go beside the target too.
    xlsx::CXlsxStreamWriter book(target.TempPath().utf8_string());
    if (!WriteSheets(book, workbook, error))
        return false;
    // Close has to come before Commit, since the file must be finished before it takes the
    // target's place. An error that shows only on closing is still caught while the old file
    // stands.
    if (!book.Close()) {
        error = wxString::Format("%s cannot be written: %s", path, wxString::FromUTF8(book.Error()));
        return false;
    }
    if (!target.Commit()) {
        error = wxString::Format("%s cannot be replaced.", path);
        return false;
    }
    return true;
}

} // namespace worksheet
