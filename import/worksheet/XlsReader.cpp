/*
 * Loads every sheet of an .xls file into a Workbook through the FreeXL library. The file is opened
 * once, then each sheet is selected, measured and copied cell by cell into rows of equal length. A
 * failure at the level of the file or a sheet empties the workbook and sets the error text.
 */
#include "import/worksheet/XlsReader.h"

#include <freexl.h>

namespace worksheet {

namespace {

// Closes the FreeXL handle on every way out of the reader, the early error returns included; a
// handle still null is left alone.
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
    // Empty cells, and types not listed above, become a default-made cell.
    default:
        return {};
    }
}

} // namespace

bool ReadXlsWorkbook(const wxString& path, Workbook& workbook, wxString& error) {
    workbook.sheets.clear();
    XlsHandle xls;
    unsigned int sheetCount = 0;
    const wxString unreadable = wxString::Format("%s is not a readable Excel 97 workbook.", path);
    // The sheet count is asked for only once the open has succeeded, as it needs the handle.
    if (freexl_open(path.utf8_string().c_str(), &xls.m_handle) != FREEXL_OK ||
        freexl_get_info(xls.m_handle, FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK) {
        error = unreadable;
        return false;
    }
    for (unsigned int index = 0; index < sheetCount; ++index) {
        WorkbookSheet sheet;
        const char* name = nullptr;
        unsigned int rows = 0;
        unsigned short columns = 0;
        // FreeXL measures and reads the active sheet, so the selection must come before the
        // dimensions and the cell values.
        if (freexl_get_worksheet_name(xls.m_handle, (unsigned short)index, &name) != FREEXL_OK ||
            freexl_select_active_worksheet(xls.m_handle, (unsigned short)index) != FREEXL_OK ||
            freexl_worksheet_dimensions(xls.m_handle, &rows, &columns) != FREEXL_OK) {
            error = unreadable;
            // Sheets already copied are dropped, so the caller never gets part of a workbook.
            workbook.sheets.clear();
            return false;
        }
        sheet.name = wxString::FromUTF8(name ? name : "");
        sheet.rows.resize(rows);
        for (unsigned int r = 0; r < rows; ++r) {
            sheet.rows[r].resize(columns);
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue value;
                // A cell that cannot be read keeps its default value and does not fail the sheet.
                if (freexl_get_cell_value(xls.m_handle, r, c, &value) == FREEXL_OK)
                    sheet.rows[r][c] = CellOf(value);
            }
        }
        workbook.sheets.push_back(std::move(sheet));
    }
    return true;
}

} // namespace worksheet
