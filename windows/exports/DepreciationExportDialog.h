#pragma once
// The save dialog of the depreciation exports: CExportDepTableDlg over the main window, for
// Excel workbooks (.xlsx, the workbook kind written here), asking before it replaces a file.
// The program installs one as the item records' export dialog (SetDepreciationExportDialog).
#include "platform/ui/DepreciationExportPrompt.h"
#include "windows/exports/ExportDialogs.h"

#include <memory>

class wxWindow;

namespace printing {

class CDepreciationExportDialog : public IDepreciationExportDialog {
public:
    static constexpr const char* kFilter = "Microsoft Excel Workbook (*.xlsx)|*.xlsx||";
    static constexpr const char* kDefaultExtension = "xlsx";
    static constexpr const char* kInitialName = "*.xlsx";

    // The dialog as the exports show it; the owner is the main window when none is given.
    static std::unique_ptr<CExportDepTableDlg>
    MakeDialog(const wxString& caption, const wxString& worksheetName, wxWindow* owner = nullptr);
    bool AskForTarget(const wxString& caption, const wxString& worksheetName,
                      DepreciationExportChoice& choice) override;
};

} // namespace printing
