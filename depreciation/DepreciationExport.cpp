// The yearly schedule written into a worksheet of a workbook: one row per year with its end
// date, depreciation, the running total and the book value, under a header row.
#include "depreciation/DepreciationCalc.h"
#include "worksheet/WorksheetFile.h"
#include "worksheet/XlsxWriter.h"
#include "platform/dao/DaoException.h"
#include "platform/ui/Prompt.h"

CDepreciationCalc::SheetExport CDepreciationCalc::WriteScheduleToSpreadsheet(const wxString& filePath,
                                                                             const wxString& sheetName,
                                                                             const wxString& title,
                                                                             wxString* failure) {
    auto fail = [failure](const wxString& text) {
        if (failure)
            *failure = text;
        else
            AfxMessageBox(text, MB_OK);
        return SheetExport::Failed;
    };
    if (!HasDepreciationData())
        return SheetExport::NoSchedule;
    // The rows as the yearly list shows them; a refused computation writes nothing.
    const std::vector<ScheduleRow> rows = ListAnnualPeriods();
    if (m_lastRefusal != Refusal::None)
        return SheetExport::NoSchedule;
    // The sheet a workbook can take: the proposed "Asset#: " prefix has a colon, which sheet
    // names cannot hold.
    const wxString sheet = worksheet::FittedSheetName(
        sheetName.empty() ? GetAssetNumberPrefix() + title : sheetName, "Depreciation");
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
            if (!workbook.PutRow(cells, 0, false))
                return fail(workbook.GetLastErrorText());
        }
        if (!workbook.WriteBatch())
            return fail(workbook.GetLastErrorText());
    } catch (const CDaoException& error) {
        // The workbook could not be reached at all (a file that is no workbook, a folder that
        // cannot be read): the reader's own text.
        return fail(error.GetErrorMessage());
    }
    return SheetExport::Written;
}
