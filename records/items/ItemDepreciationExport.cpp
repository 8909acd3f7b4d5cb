// The item's depreciation export: the schedule written into a worksheet of a workbook the user
// chooses, from the detail view (one item, with a worksheet name to edit) and from the lists
// (each selected item into one workbook).
#include "core/app/AppCore.h"
#include "platform/dao/DaoException.h"
#include "platform/ui/DepreciationExportPrompt.h"
#include "platform/ui/Prompt.h"
#include "records/items/ItemApp.h"
#include "records/items/ItemsSet.h"
#include "data/worksheet/WorksheetFile.h"
#include "data/worksheet/XlsxWriter.h"

namespace {

constexpr int kShowNormal = 1;

// The yearly schedule written into the worksheet `sheetName` of the workbook `filePath` (empty:
// the asset-number prefix and `title`): one row per year with its end date, depreciation, the
// running total and the book value, under a header row. A sheet of that name is replaced, the
// file's other sheets stay. A failure's text goes to `failure`, or without one is shown.
CDepreciationCalc::SheetExport WriteYearlySchedule(CDepreciationCalc& calc, const wxString& filePath,
                                                   const wxString& sheetName, const wxString& title,
                                                   wxString* failure) {
    auto fail = [failure](const wxString& text) {
        if (failure)
            *failure = text;
        else
            AfxMessageBox(text, MB_OK);
        return CDepreciationCalc::SheetExport::Failed;
    };
    if (!calc.HasDepreciationData())
        return CDepreciationCalc::SheetExport::NoSchedule;
    // The rows as the yearly list shows them; a refused computation writes nothing.
    const std::vector<CDepreciationCalc::ScheduleRow> rows = calc.ListAnnualPeriods();
    if (calc.GetLastRefusal() != CDepreciationCalc::Refusal::None)
        return CDepreciationCalc::SheetExport::NoSchedule;
    // The sheet a workbook can take: the proposed "Asset#: " prefix has a colon, which sheet
    // names cannot hold.
    const wxString sheet = worksheet::FittedSheetName(
        sheetName.empty() ? calc.GetAssetNumberPrefix() + title : sheetName, "Depreciation");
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
        for (const CDepreciationCalc::ScheduleRow& row : rows) {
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
    return CDepreciationCalc::SheetExport::Written;
}

} // namespace

CDepreciationCalc::SheetExport
CItemsSet::WriteDepreciationTable(const wxString& filePath, const wxString& sheetName, wxString* failure) {
    // A row copy or an edited record carries its own values: the calculator takes them first.
    LoadFromItem(m_DepreciationCalc, *this);
    return WriteYearlySchedule(m_DepreciationCalc, filePath, sheetName, GetDisplayTitle(), failure);
}

void CItemsSet::ExportDepreciationTable() {
    if (!HasDepreciationData())
        return;
    IDepreciationExportDialog* dialog = GetDepreciationExportDialog();
    if (!dialog)
        return;
    const wxString worksheetName = GetAssetNumberHeader() + GetDisplayTitle();
    DepreciationExportChoice choice;
    if (!dialog->AskForTarget("Export " + worksheetName + " to", worksheetName, choice))
        return;
    switch (WriteDepreciationTable(choice.path, choice.worksheetName)) {
    case CDepreciationCalc::SheetExport::Written:
        break;
    case CDepreciationCalc::SheetExport::NoSchedule:
        AfxMessageBox(m_DepreciationCalc.GetNoScheduleText(), MB_OK | MB_ICONEXCLAMATION);
        return;
    case CDepreciationCalc::SheetExport::Failed: // shown with the workbook's own text
        return;
    }
    if (!choice.showAfterExport)
        return;
    if (CItemApp* app = AfxGetItemApp())
        app->Core().ShellOpen(choice.path, kShowNormal);
}
