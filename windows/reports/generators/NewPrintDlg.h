#pragma once
// CNewPrintDlg, "Output Options": the new-report wizard of the item list's print command. The
// user picks the fields to print with their order and widths, a title, the orientation, totals
// and pictures; "Print, Preview, etc.." builds "LastPrintReport.lst" in the report folder and
// prints it over the list's items (or its selected rows) on the dialog's job, and the dialog
// stays open for another try. "Design..." opens the built project in the designer.
#include "document/reports/generators/NewPrintProject.h"
#include "windows/reports/generators/PrintFieldPicker.h"

#include <functional>
#include <wx/dialog.h>

class CAppCore;
class CColumnsApp;
class wxCheckBox;
class wxRadioButton;
class wxTextCtrl;

class CNewPrintDlg : public wxDialog {
public:
    enum ControlId {
        IDC_PRINT = 1117,
        IDC_PRINT_SELECTED_ONLY = 1246,
        IDC_DESIGN = 1313,
        IDC_PORTRAIT = 1314,
        IDC_LANDSCAPE = 1315,
        IDC_TITLE = 2075,
        IDC_SHOW_TOTALS = 2139,
        IDC_SHOW_IMAGE = 2141,
    };
    // Prints the built project on the job: over all rows, or only the selected ones.
    using Printer = std::function<void(int job, bool selectedOnly)>;

    // The report folder is the application core's; the field sets are the columns part's.
    CNewPrintDlg(const CAppCore& core, CColumnsApp& columns, int availableListType, int chosenListType,
                 const wxString& title, Printer printer, wxWindow* parent);
    ~CNewPrintDlg() override;

    // Opens a new job (closing the one before) and builds the project; the build's result.
    int OpenJobAndBuildProject();
    int BuildProject();

    // The buttons' handlers.
    void OnPrint();
    void OnDesign();
    void OnClose();

    CPrintFieldPicker& Fields() { return m_fields; }
    const wxString& ProjectPath() const { return m_strProjectPath; }
    int Job() const { return m_nJob; }

    // The choices, pulled from the controls before each build.
    wxString m_strTitle;
    int m_bShowTotals = 0;
    int m_bPrintSelectedOnly = 0;
    int m_bShowImage = 0;
    wxString m_strSortOrder;

private:
    void CreateControls();
    void PullValues();
    void CloseJob();

    CPrintFieldPicker m_fields;
    Printer m_printer;
    wxString m_strProjectPath;
    int m_nJob = 0;
    wxRadioButton* m_pLandscape = nullptr;
};
