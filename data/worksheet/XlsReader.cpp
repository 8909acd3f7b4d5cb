#include "data/worksheet/XlsReader.h"

#include <freexl.h>
#include <new>
#include <stdexcept>

namespace worksheet {

namespace {

class XlsHandle {
public:
    ~XlsHandle() {
        if (m_handle)
            freexl_close(m_handle);
    }
    const void* m_handle = nullptr;
};

WorkbookCell CellOf(const FreeXL_CellValue& value) {
    switch (value.type) {
    case FREEXL_CELL_INT:
        return WorkbookCell::Number(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return WorkbookCell::Number(value.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        // Dates and times come as "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" and "HH:MM:SS", the
        // texts a table reader shows for them.
        return WorkbookCell::Text(wxString::FromUTF8(value.value.text_value ? value.value.text_value : ""));
    default:
        return {};
    }
}

} // namespace

namespace {

bool ReadWorkbook(const wxString& path, Workbook& workbook, wxString& error) {
    XlsHandle xls;
    unsigned int sheetCount = 0;
    const wxString unreadable = wxString::Format("%s is not a readable Excel 97 workbook.", path);
    if (freexl_open(path.utf8_string().c_str(), &xls.m_handle) != FREEXL_OK ||
        freexl_get_info(xls.m_handle, FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK) {
        error = unreadable;
        return false;
    }
    size_t cells = 0;
    size_t characters = 0;
    for (unsigned int index = 0; index < sheetCount; ++index) {
        WorkbookSheet sheet;
        const char* name = nullptr;
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_get_worksheet_name(xls.m_handle, (unsigned short)index, &name) != FREEXL_OK ||
            freexl_select_active_worksheet(xls.m_handle, (unsigned short)index) != FREEXL_OK ||
            freexl_worksheet_dimensions(xls.m_handle, &rows, &columns) != FREEXL_OK) {
            error = unreadable;
            workbook.sheets.clear();
            return false;
        }
        sheet.name = wxString::FromUTF8(name ? name : "");
        // The dimensions are the file's word: they are believed only as far as the budget goes.
        cells += size_t(rows) * columns;
        if (cells > kMaxWorkbookCells) {
            error = wxString::Format("%s cannot be read: its sheets hold more than 4,000,000 cells.", path);
            workbook.sheets.clear();
            return false;
        }
        sheet.rows.resize(rows);
        for (unsigned int r = 0; r < rows; ++r) {
            sheet.rows[r].resize(columns);
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(xls.m_handle, r, c, &value) != FREEXL_OK)
                    continue;
                sheet.rows[r][c] = CellOf(value);
                characters += sheet.rows[r][c].text.length();
                if (characters > kMaxWorkbookCharacters) {
                    error = wxString::Format(
                        "%s cannot be read: its cells hold more than 32,000,000 characters.", path);
                    workbook.sheets.clear();
                    return false;
                }
            }
        }
        workbook.sheets.push_back(std::move(sheet));
    }
    return true;
}

} // namespace

bool ReadXlsWorkbook(const wxString& path, Workbook& workbook, wxString& error) {
    workbook.sheets.clear();
    try {
        return ReadWorkbook(path, workbook, error);
    } catch (const std::bad_alloc&) {
        error = wxString::Format("%s cannot be read: it needs more memory than there is.", path);
    } catch (const std::exception& e) {
        error = wxString::Format("%s cannot be read: %s.", path, wxString::FromUTF8(e.what()));
    }
    workbook.sheets.clear();
    return false;
}

} // namespace worksheet
