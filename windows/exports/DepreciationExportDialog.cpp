/*
 * Builds the save dialog for depreciation exports and, once the user accepts it, copies the path,
 * worksheet name and show-after-export choice into the caller's structure.
 */
#include "windows/exports/DepreciationExportDialog.h"

#include <wx/app.h>

namespace printing {

std::unique_ptr<CExportDepTableDlg> CDepreciationExportDialog::MakeDialog(const wxString& caption,
                                                                          const wxString& worksheetName,
                                                                          wxWindow* owner) {
    // wxTheApp is null while no application object exists; the dialog then has no parent.
    if (!owner && wxTheApp)
        owner = wxTheApp->GetTopWindow();
    return std::make_unique<CExportDepTableDlg>(false, worksheetName, caption, kDefaultExtension,
                                                kInitialName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter,
                                                owner);
}

bool CDepreciationExportDialog::AskForTarget(const wxString& caption, const wxString& worksheetName,
                                             DepreciationExportChoice& choice) {
    std::unique_ptr<CExportDepTableDlg> dialog = MakeDialog(caption, worksheetName);
    // On cancel the caller's choice stays as it was, so its contents count only after true.
    if (dialog->DoModal() != wxID_OK)
        return false;
    choice.path = dialog->GetPathName();
    choice.worksheetName = dialog->m_strWorksheetName;
    choice.showAfterExport = dialog->m_bShowAfterExport != 0;
    return true;
}

} // namespace printing
