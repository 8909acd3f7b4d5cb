// The yearly schedule written into a worksheet of a workbook: one row per year with its end
// date, depreciation, the running total and the book value, under a header row.
#include "depreciation/DepreciationCalc.h"
#include "import/worksheet/WorksheetFile.h"
#include "platform/dao/DaoException.h"
#include "platform/ui/Prompt.h"

namespace {

constexpr size_t kMaxSheetNameLength = 31;

// A name a workbook takes for a sheet: without the characters that sheet names cannot hold
// (the proposed "Asset#: " prefix has a colon), without blanks or apostrophes at either end,
// at most 31 characters. A name with nothing left becomes "Depreciation".
wxString WorkbookSheetName(const wxString& name) {
    const wxString refused = "[]:*?/\\";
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
    fitted = fitted.Left(kMaxSheetNameLength);
    trimEnds(fitted);
    return fitted.empty() ? wxString("Depreciation") : fitted;
}

} // namespace

CDepreciationCalc::SheetExport CDepreciationCalc::WriteScheduleToSpreadsheet(const wxString& filePath,
                                                                             const wxString& sheetName,
                                                                             const wxString& title) {
    if (!HasDepreciationData())
        return SheetExport::NoSchedule;
    // The rows as the yearly list shows them; a refused computation writes nothing.
    const std::vector<ScheduleRow> rows = ListAnnualPeriods();
    if (m_lastRefusal != Refusal::None)
        return SheetExport::NoSchedule;
    const wxString sheet = WorkbookSheetName(sheetName.empty() ? GetAssetNumberPrefix() + title : sheetName);
    try {
        CWorksheetFile workbook(filePath, sheet, false);
        // A workbook without that sheet (or no workbook yet) only makes the drop fail.
        try {
            workbook.DropSheet(sheet);
        } catch (const CDaoException&) {
        }
        workbook.StartBatch();
        wxArrayString header;
        for (const char* name : {"Year Ending", "Depreciation", "Total Depreciation", "Book Value"})
            header.Add(name);
        workbook.AddHeaderRow(header, false);
        for (const ScheduleRow& row : rows) {
            wxArrayString cells;
            cells.Add(row.endDate);
            cells.Add(row.depreciation);
            cells.Add(row.totalDepreciation);
            cells.Add(row.bookValue);
            if (!workbook.PutRow(cells, 0, false)) {
                AfxMessageBox(workbook.GetLastErrorText(), MB_OK);
                return SheetExport::Failed;
            }
        }
        if (!workbook.WriteBatch()) {
            AfxMessageBox(workbook.GetLastErrorText(), MB_OK);
            return SheetExport::Failed;
        }
    } catch (const CDaoException& error) {
        // The workbook could not be reached at all (a file that is no workbook, a folder that
        // cannot be read): the reader's own text.
        AfxMessageBox(error.GetErrorMessage(), MB_OK);
        return SheetExport::Failed;
    }
    return SheetExport::Written;
}
