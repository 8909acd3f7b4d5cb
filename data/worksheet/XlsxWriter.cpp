#include "data/worksheet/XlsxWriter.h"

#include "platform/files/ReplacedFile.h"

#include <cmath>
#include <memory>
#include <wx/filename.h>
#include <xlsxwriter.h>

namespace worksheet {

namespace {

// Excel keeps at most 32,767 characters in a cell and 1,048,576 rows and 16,384 columns in a
// sheet.
constexpr size_t kMaxCellText = 32767;
constexpr size_t kMaxRows = 1048576;
constexpr size_t kMaxColumns = 16384;

// XML 1.0 has no place for the control characters other than tab and line breaks.
std::string XmlSafeUtf8(const wxString& text) {
    wxString safe;
    safe.reserve(text.length());
    for (wxUniChar c : text) {
        const wxUint32 code = c.GetValue();
        if ((code < 0x20 && code != '\t' && code != '\n' && code != '\r') || code == 0xFFFE || code == 0xFFFF)
            continue;
        safe += c;
    }
    return safe.utf8_string();
}

// Writes the sheets into the library's workbook; false with a text.
bool WriteSheets(lxw_workbook* book, const Workbook& workbook, wxString& error) {
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "yyyy-mm-dd");
    lxw_format* dateTime = workbook_add_format(book);
    format_set_num_format(dateTime, "yyyy-mm-dd hh:mm:ss");
    for (const WorkbookSheet& source : workbook.sheets) {
        if (const wxString problem = SheetNameProblem(source.name); !problem.empty()) {
            error = problem;
            return false;
        }
        lxw_worksheet* sheet = workbook_add_worksheet(book, source.name.utf8_string().c_str());
        if (!sheet) {
            error = wxString::Format("The sheet %s cannot be added to the workbook.", source.name);
            return false;
        }
        if (source.rows.size() > kMaxRows) {
            error = wxString::Format("The sheet %s has more rows than a workbook sheet holds (1,048,576).",
                                     source.name);
            return false;
        }
        for (size_t r = 0; r < source.rows.size(); ++r) {
            const std::vector<WorkbookCell>& cells = source.rows[r];
            if (cells.size() > kMaxColumns) {
                error = wxString::Format(
                    "The sheet %s has more columns than a workbook sheet holds (16,384).", source.name);
                return false;
            }
            for (size_t c = 0; c < cells.size(); ++c) {
                const WorkbookCell& cell = cells[c];
                const lxw_row_t row = lxw_row_t(r);
                const lxw_col_t col = lxw_col_t(c);
                lxw_error result = LXW_NO_ERROR;
                switch (cell.kind) {
                case WorkbookCell::Kind::Empty:
                    break;
                case WorkbookCell::Kind::Text:
                    if (cell.text.length() > kMaxCellText) {
                        error = wxString::Format(
                            "A cell of the sheet %s holds more than the 32,767 characters of a "
                            "workbook cell.",
                            source.name);
                        return false;
                    }
                    if (!cell.text.empty())
                        result =
                            worksheet_write_string(sheet, row, col, XmlSafeUtf8(cell.text).c_str(), nullptr);
                    break;
                case WorkbookCell::Kind::Number:
                    result = worksheet_write_number(sheet, row, col, cell.number, nullptr);
                    break;
                case WorkbookCell::Kind::Date:
                    result = worksheet_write_number(sheet, row, col, cell.number,
                                                    cell.number == std::floor(cell.number) ? date : dateTime);
                    break;
                case WorkbookCell::Kind::Boolean:
                    result = worksheet_write_boolean(sheet, row, col, cell.number != 0, nullptr);
                    break;
                }
                if (result != LXW_NO_ERROR) {
                    error = wxString::Format("The sheet %s cannot be written: %s", source.name,
                                             wxString::FromUTF8(lxw_strerror(result)));
                    return false;
                }
            }
        }
    }
    return true;
}

constexpr size_t kSheetNameMaxLength = 31;
const char* const kSheetNameRefused = "[]:*?/\\";

} // namespace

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
    trimEnds(fitted);
    return fitted.empty() ? fallback : fitted;
}

bool WriteXlsxWorkbook(const wxString& path, const Workbook& workbook, wxString& error) {
    CReplacedFile target(path);
    if (!target.IsReady()) {
        error = wxString::Format("%s cannot be written.", path);
        return false;
    }
    // The library's own temporary files go beside the target too.
    const std::string folder = wxFileName(path).GetPath().utf8_string();
    std::vector<char> tmpdir(folder.begin(), folder.end());
    tmpdir.push_back('\0');
    lxw_workbook_options options = {};
    options.tmpdir = folder.empty() ? nullptr : tmpdir.data();
    lxw_workbook* book = workbook_new_opt(target.TempPath().utf8_string().c_str(), &options);
    if (!book) {
        error = wxString::Format("%s cannot be written.", path);
        return false;
    }
    const bool written = WriteSheets(book, workbook, error);
    const lxw_error closed = workbook_close(book);
    if (!written)
        return false;
    if (closed != LXW_NO_ERROR) {
        error = wxString::Format("%s cannot be written: %s", path, wxString::FromUTF8(lxw_strerror(closed)));
        return false;
    }
    if (!target.Commit()) {
        error = wxString::Format("%s cannot be replaced.", path);
        return false;
    }
    return true;
}

} // namespace worksheet
