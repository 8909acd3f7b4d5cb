// The Excel writer: one worksheet per table, the captions in bold in the first row, numbers,
// money and dates as numbers with their formats, booleans as booleans, texts as texts.
#include "printing/ListExportWriters.h"

#include <map>
#include <memory>
#include <set>
#include <wx/filename.h>
#include <xlsxwriter.h>

namespace listexport::detail {

namespace {

// Excel keeps at most 32,767 characters in a cell.
constexpr size_t kMaxCellText = 32767;
constexpr lxw_row_t kMaxRows = 1048576;

struct WorkbookCloser {
    void operator()(lxw_workbook* workbook) const {
        if (workbook)
            workbook_close(workbook);
    }
};

// Worksheet names are unique without case in a workbook.
wxString UniqueSheetName(const wxString& name, std::set<wxString>& used) {
    wxString candidate = SafeTableName(name);
    for (int n = 2; used.count(candidate.Lower()); ++n) {
        const wxString suffix = wxString::Format(" (%d)", n);
        candidate = SafeTableName(name).Left(31 - suffix.length()) + suffix;
    }
    used.insert(candidate.Lower());
    return candidate;
}

} // namespace

ExportOutcome WriteXlsx(const wxString& file, const std::vector<ExportTable>& tables, RowCounter& counter) {
    // The library's own temporary files go beside the target too.
    const std::string folder = wxFileName(file).GetPath().utf8_string();
    std::vector<char> tmpdir(folder.begin(), folder.end());
    tmpdir.push_back('\0');
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = tmpdir.data();
    options.use_zip64 = LXW_TRUE;
    std::unique_ptr<lxw_workbook, WorkbookCloser> workbook(
        workbook_new_opt(file.utf8_string().c_str(), &options));
    if (!workbook)
        return Failure(wxString::Format("%s cannot be written.", file));
    lxw_format* bold = workbook_add_format(workbook.get());
    format_set_bold(bold);
    lxw_format* money = workbook_add_format(workbook.get());
    format_set_num_format(money, "#,##0.00");
    lxw_format* date = workbook_add_format(workbook.get());
    format_set_num_format(date, "yyyy-mm-dd");
    lxw_format* dateTime = workbook_add_format(workbook.get());
    format_set_num_format(dateTime, "yyyy-mm-dd hh:mm:ss");

    std::set<wxString> used;
    std::vector<COleVariant> values;
    for (const ExportTable& table : tables) {
        const std::string sheetName = UniqueSheetName(table.name, used).utf8_string();
        lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), sheetName.c_str());
        if (!sheet)
            return Failure(
                wxString::Format("The worksheet %s cannot be added.", wxString::FromUTF8(sheetName)));
        const std::vector<wxString> captions = table.rows->Captions();
        for (size_t c = 0; c < captions.size(); ++c)
            worksheet_write_string(sheet, 0, lxw_col_t(c), captions[c].utf8_string().c_str(), bold);
        lxw_row_t row = 1;
        while (table.rows->NextRow(values)) {
            if (row >= kMaxRows)
                return Failure("The list has more rows than an Excel worksheet holds (1,048,576).");
            for (size_t c = 0; c < values.size(); ++c) {
                const COleVariant& value = values[c];
                const lxw_col_t col = lxw_col_t(c);
                switch (value.vt) {
                case VT_EMPTY:
                case VT_NULL:
                    break;
                case VT_CY:
                    worksheet_write_number(sheet, row, col, double(value.cyVal) / 10000.0, money);
                    break;
                case VT_DATE:
                    if (value.date != 0)
                        worksheet_write_number(
                            sheet, row, col, value.date,
                            value.date == static_cast<double>(static_cast<long long>(value.date)) ? date
                                                                                                  : dateTime);
                    break;
                case VT_BOOL:
                    worksheet_write_boolean(sheet, row, col, value.boolVal ? 1 : 0, nullptr);
                    break;
                case VT_R4:
                    worksheet_write_number(sheet, row, col, value.fltVal, nullptr);
                    break;
                case VT_R8:
                    worksheet_write_number(sheet, row, col, value.dblVal, nullptr);
                    break;
                case VT_BSTR: {
                    if (value.bstrVal.empty())
                        break;
                    const wxString text = value.bstrVal.length() > kMaxCellText
                                              ? value.bstrVal.Left(kMaxCellText)
                                              : value.bstrVal;
                    worksheet_write_string(sheet, row, col, text.utf8_string().c_str(), nullptr);
                    break;
                }
                default: {
                    const wxString text = DelimitedText(value);
                    if (value.vt != VT_ERROR && !text.empty())
                        worksheet_write_number(sheet, row, col, wxAtof(text), nullptr);
                    break;
                }
                }
            }
            ++row;
            if (!counter.Count()) {
                ExportOutcome cancelled;
                cancelled.result = ExportResult::Cancelled;
                return cancelled;
            }
        }
    }
    const lxw_error closed = workbook_close(workbook.release());
    if (closed != LXW_NO_ERROR)
        return Failure(
            wxString::Format("%s cannot be written: %s", file, wxString::FromUTF8(lxw_strerror(closed))));
    ExportOutcome outcome;
    outcome.result = ExportResult::Written;
    return outcome;
}

} // namespace listexport::detail
