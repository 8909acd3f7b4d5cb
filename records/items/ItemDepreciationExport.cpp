// The item's depreciation export: the schedule written into a worksheet of a workbook the user
// chooses, from the detail view (one item, with a worksheet name to edit) and from the lists
// (each selected item into one workbook).
#include "app/AppCore.h"
#include "platform/ui/DepreciationExportPrompt.h"
#include "platform/ui/Prompt.h"
#include "records/items/ItemApp.h"
#include "records/items/ItemsSet.h"

namespace {

constexpr int kShowNormal = 1;

} // namespace

CDepreciationCalc::SheetExport
CItemsSet::WriteDepreciationTable(const wxString& filePath, const wxString& sheetName, wxString* failure) {
    // A row copy or an edited record carries its own values: the calculator takes them first.
    LoadFromItem(m_DepreciationCalc, *this);
    return m_DepreciationCalc.WriteScheduleToSpreadsheet(filePath, sheetName, GetDisplayTitle(), failure);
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
        AfxGetAppCore()->ShellOpen(choice.path, kShowNormal);
}
