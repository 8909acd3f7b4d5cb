#pragma once
// The list print's setup sheet ("List print"): the header, footer and page-number texts with
// the three fonts and their sizes on "Headers and Fonts", the four margins on "Margins", and
// "printer setu&p .." for the printer's own settings.
#include "domain/printing/jobs/ListCtrlPrint.h"

#include <functional>
#include <wx/dialog.h>

class wxNotebook;
class wxPageSetupDialogData;

class CListPrintSetup : public wxDialog {
public:
    enum ControlId {
        IDC_HEADER_FONT = 1052,
        IDC_HEADER_SIZE = 1053,
        IDC_FOOTER_FONT = 1054,
        IDC_FOOTER_SIZE = 1055,
        IDC_CONTENT_FONT = 1056,
        IDC_CONTENT_SIZE = 1057,
        IDC_HEADER = 1058,
        IDC_PAGE_FORMAT = 1059,
        IDC_FOOTER = 1050,
        IDC_TOP = 1030,
        IDC_RIGHT = 1031,
        IDC_LEFT = 1021,
        IDC_BOTTOM = 1027,
        IDC_PRINTER_SETUP = 1013,
    };
    static constexpr int kMaxMargin = 300;

    // Starts from the print's values; OK writes them back.
    CListPrintSetup(printing::CListCtrlPrint& print, wxWindow* parent);
    int DoModal();
    void CreateControls();
    // Takes the values of both pages; a margin outside its range keeps the sheet open.
    void OnOK();
    // "printer setu&p ..": the page setup dialog on the run's printer settings, which it changes
    // on OK, so that the printer dialog that follows starts from them.
    void OnBnClickedPrinterSetup();

    // Shows the page setup dialog modal on `data` and leaves the user's choice in it; false when
    // cancelled. The toolkit's dialog unless replaced (the previous runner is returned).
    using PageSetupRunner = std::function<bool(wxWindow* parent, wxPageSetupDialogData& data)>;
    static PageSetupRunner SetPageSetupRunner(PageSetupRunner runner);
    // The page setup dialog on the run's printer settings (File > Print Setup as well); true when
    // the user's choice replaced them.
    static bool RunPrinterSetup(wxWindow* parent);

private:
    printing::CListCtrlPrint& m_print;
    wxNotebook* m_pTabs = nullptr;
    bool m_bCreated = false;
};

// The list prints' setup step: this sheet over the print, true after OK.
bool RunListPrintSetupSheet(printing::CListCtrlPrint& print);
