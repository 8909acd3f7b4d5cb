#pragma once
// IDepreciationExportDialog: what an item's depreciation export asks of the windows: the save dialog with
// the worksheet's name and "S&how after export". The printing subsystem's window layer installs
// the dialog at start-up; while none is installed the export asks nothing and writes nothing.
#include <wx/string.h>

struct DepreciationExportChoice {
    wxString path;
    wxString worksheetName; // as the user left it; empty: the item's own title
    bool showAfterExport = false;
};

class IDepreciationExportDialog {
public:
    virtual ~IDepreciationExportDialog() = default;
    // Asks for the workbook under `caption`; `worksheetName` is the name proposed for editing
    // (empty: no name to edit). False when the user cancelled.
    virtual bool AskForTarget(const wxString& caption, const wxString& worksheetName,
                              DepreciationExportChoice& choice) = 0;
};

// Installs the dialog (not owned; null: none) and answers the one it replaces.
IDepreciationExportDialog* SetDepreciationExportDialog(IDepreciationExportDialog* dialog);
IDepreciationExportDialog* GetDepreciationExportDialog();
