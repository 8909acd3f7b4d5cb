/*
 * Builds the two-tab setup sheet of a list print from the print's current values and writes the
 * fields back once OK passes the margin check. DoModal creates the controls on its first call, and
 * OnOK finds them again by their ids. Nothing reaches the print before the check has passed, so a
 * cancelled sheet leaves it untouched. The printer button works apart from this: it runs a
 * replaceable page setup function on the shared run print data, and what it changes there stays
 * even when the sheet is cancelled afterwards.
 */
#include "windows/printing/jobs/ListCtrlPrintSetup.h"

#include "widgets/controls/ComboBoxes.h"
#include "platform/ui/Prompt.h"
#include "windows/printing/jobs/RunPrintData.h"

#include <wx/button.h>
#include <wx/cmndata.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/printdlg.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

const char* const kSizes[] = {"6", "8", "9", "10", "11", "12", "14", "16", "18", "20", "22"};

// Returns the index of the first entry that begins with the face, case included. An empty face
// finds nothing; without that test it would match entry 0, as every string begins with the empty
// one.
int FirstStartingWith(const CFontCombo& combo, const wxString& face) {
    for (unsigned i = 0; i < combo.GetCount() && !face.empty(); ++i)
        if (combo.GetString(i).StartsWith(face))
            return int(i);
    return wxNOT_FOUND;
}

// The first font whose name begins with the face; a face the desktop lacks ("Arial") takes the
// font it is printed with instead, else the first font.
void SelectFace(CFontCombo& combo, const wxString& face) {
    int found = FirstStartingWith(combo, face);
    const bool serif = face.Contains("Times") || face.Contains("Serif");
    for (const char* stand :
         {serif ? "Liberation Serif" : "Liberation Sans", serif ? "DejaVu Serif" : "DejaVu Sans"})
        if (found == wxNOT_FOUND)
            found = FirstStartingWith(combo, stand);
    if (found == wxNOT_FOUND && combo.GetCount() > 0)
        found = 0;
    // With an empty combo the index is still wxNOT_FOUND here, and no selection is made.
    if (found != wxNOT_FOUND)
        combo.SetSelection(found);
}

bool RunToolkitPageSetup(wxWindow* parent, wxPageSetupDialogData& data) {
    wxPageSetupDialog dialog(parent, &data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // The choice is copied back only after OK, so a cancelled dialog leaves the caller's data as
    // it was.
    data = dialog.GetPageSetupDialogData();
    return true;
}

// Holds the one runner of the whole program, set up on first use. It is returned by reference so
// that SetPageSetupRunner can replace it in place.
CListPrintSetup::PageSetupRunner& PageSetup() {
    static CListPrintSetup::PageSetupRunner runner = &RunToolkitPageSetup;
    return runner;
}

} // namespace

CListPrintSetup::PageSetupRunner CListPrintSetup::SetPageSetupRunner(PageSetupRunner runner) {
    PageSetupRunner previous = std::move(PageSetup());
    // An empty runner brings back the toolkit's dialog. RunPrinterSetup calls the stored function
    // without a check, and calling an empty std::function would throw.
    PageSetup() = runner ? std::move(runner) : PageSetupRunner(&RunToolkitPageSetup);
    return previous;
}

bool CListPrintSetup::RunPrinterSetup(wxWindow* parent) {
    // The dialog works on a copy of the run's print data. The shared object is assigned only after
    // OK, and only with the print data part: page margins held in the dialog data are not taken
    // over.
    wxPageSetupDialogData data(printing::RunPrintData());
    if (!PageSetup()(parent, data))
        return false;
    printing::RunPrintData() = data.GetPrintData();
    return true;
}

void CListPrintSetup::OnBnClickedPrinterSetup() {
    RunPrinterSetup(this);
}

// The print is held by reference and must outlive the sheet.
CListPrintSetup::CListPrintSetup(printing::CListCtrlPrint& print, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "List print"), m_print(print) {}

void CListPrintSetup::CreateControls() {
    // DoModal calls this each time, so a repeated call must do nothing: a second set of controls
    // would carry the same ids, and OnOK looks controls up by id.
    if (m_bCreated)
        return;
    m_bCreated = true;
    const int gap = ConvertDialogToPixels(wxSize(4, 4)).x;
    m_pTabs = new wxNotebook(this, 1010);

    // "Headers and Fonts"
    auto* fonts = new wxPanel(m_pTabs);
    auto* grid = new wxFlexGridSizer(3, gap, gap);
    grid->AddGrowableCol(1);
    // One row per font line. The face is a reference into the print, which is enough because the
    // table is used only while the controls are being built.
    const struct {
        const char* label;
        int fontId, sizeId;
        const wxString& face;
        int size;
    } rows[] = {
        {"&Header:", IDC_HEADER_FONT, IDC_HEADER_SIZE, m_print.m_strHeaderFont, m_print.m_nHeaderSize},
        {"Co&ntent:", IDC_CONTENT_FONT, IDC_CONTENT_SIZE, m_print.m_strContentFont, m_print.m_nContentSize},
        {"&Footer:", IDC_FOOTER_FONT, IDC_FOOTER_SIZE, m_print.m_strFooterFont, m_print.m_nFooterSize}};
    for (const auto& row : rows) {
        grid->Add(new wxStaticText(fonts, wxID_ANY, row.label), 0, wxALIGN_CENTRE_VERTICAL);
        auto* face = new CFontCombo(1);
        face->Create(fonts, row.fontId, wxDefaultPosition,
                     wxSize(ConvertDialogToPixels(wxSize(120, -1)).x, -1));
        // The fonts have to be in the list before SelectFace, which searches the entries.
        face->FillFonts();
        SelectFace(*face, row.face);
        grid->Add(face, 1, wxEXPAND);
        auto* size = new wxComboBox(fonts, row.sizeId, wxString::Format("%d", row.size), wxDefaultPosition,
                                    wxSize(ConvertDialogToPixels(wxSize(44, -1)).x, -1));
        for (const char* entry : kSizes)
            size->Append(entry);
        // The box can be typed in, so a size that kSizes lacks, such as 13, is still shown.
        size->SetValue(wxString::Format("%d", row.size));
        grid->Add(size);
    }
    auto* texts = new wxFlexGridSizer(2, gap, gap);
    texts->AddGrowableCol(1);
    const wxSize multiLine(ConvertDialogToPixels(wxSize(160, 24)));
    texts->Add(new wxStaticText(fonts, wxID_ANY, "Header text:"), 0, wxALIGN_TOP);
    texts->Add(
        new wxTextCtrl(fonts, IDC_HEADER, m_print.m_strHeader, wxDefaultPosition, multiLine, wxTE_MULTILINE),
        1, wxEXPAND);
    texts->Add(new wxStaticText(fonts, wxID_ANY, "Page for&mat:"), 0, wxALIGN_CENTRE_VERTICAL);
    texts->Add(new wxTextCtrl(fonts, IDC_PAGE_FORMAT, m_print.m_strPageFormat), 1, wxEXPAND);
    texts->Add(new wxStaticText(fonts, wxID_ANY, "Footer text:"), 0, wxALIGN_TOP);
    texts->Add(
        new wxTextCtrl(fonts, IDC_FOOTER, m_print.m_strFooter, wxDefaultPosition, multiLine, wxTE_MULTILINE),
        1, wxEXPAND);
    auto* fontsColumn = new wxBoxSizer(wxVERTICAL);
    fontsColumn->Add(grid, 0, wxEXPAND | wxALL, gap * 2);
    fontsColumn->Add(texts, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, gap * 2);
    fonts->SetSizer(fontsColumn);
    m_pTabs->AddPage(fonts, "Headers and Fonts", true);

    // "Margins", in millimetres.
    auto* margins = new wxPanel(m_pTabs);
    auto* marginGrid = new wxFlexGridSizer(4, gap, gap * 2);
    const struct {
        const char* label;
        int id;
        int value;
    } edges[] = {{"&Top:", IDC_TOP, m_print.m_nMarginTop},
                 {"&Right:", IDC_RIGHT, m_print.m_nMarginRight},
                 {"&Left:", IDC_LEFT, m_print.m_nMarginLeft},
                 {"&Bottom:", IDC_BOTTOM, m_print.m_nMarginBottom}};
    for (const auto& edge : edges) {
        marginGrid->Add(new wxStaticText(margins, wxID_ANY, edge.label), 0, wxALIGN_CENTRE_VERTICAL);
        // The range is far wider than the margins OnOK accepts. An entry of 350 therefore stays in
        // the field and gets a message there, where a control limited to 300 would change it
        // without a word.
        auto* spin = new wxSpinCtrl(margins, edge.id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                    wxSP_ARROW_KEYS, -100000, 100000, edge.value);
        marginGrid->Add(spin);
    }
    auto* marginColumn = new wxBoxSizer(wxVERTICAL);
    marginColumn->Add(new wxStaticText(margins, wxID_ANY, "The margins of the page, in millimetres."), 0,
                      wxALL, gap * 2);
    marginColumn->Add(marginGrid, 0, wxALL, gap * 2);
    margins->SetSizer(marginColumn);
    m_pTabs->AddPage(margins, "Margins");

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* setup = new wxButton(this, IDC_PRINTER_SETUP, "printer setu&p ..");
    setup->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedPrinterSetup(); });
    buttons->Add(setup);
    buttons->AddStretchSpacer();
    auto* ok = new wxButton(this, wxID_OK, "&print ..");
    ok->SetDefault();
    // The handler does not skip the event, so the dialog's own OK handling, which would close the
    // sheet, does not run. That is what lets OnOK keep it open over a bad margin.
    ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); });
    buttons->Add(ok, 0, wxRIGHT, gap);
    buttons->Add(new wxButton(this, wxID_CANCEL, "&cancel"));

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(m_pTabs, 1, wxEXPAND | wxALL, gap * 2);
    column->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, gap * 2);
    SetSizerAndFit(column);
    CentreOnParent();
}

// Any result other than OK is reported as cancel, so callers have just two cases to tell apart.
int CListPrintSetup::DoModal() {
    CreateControls();
    return ShowModal() == wxID_OK ? wxID_OK : wxID_CANCEL;
}

void CListPrintSetup::OnOK() {
    // The lookups below use what FindWindow returns without a check, so CreateControls must have
    // run before.
    const auto text = [this](int id) { return static_cast<wxTextCtrl*>(FindWindow(id))->GetValue(); };
    const auto combo = [this](int id) { return static_cast<wxComboBox*>(FindWindow(id))->GetValue(); };
    // Surrounding blanks are dropped, and text that is not a whole number as it stands counts as
    // 0: " 12 " gives 12, while "12pt" and an empty box give 0.
    const auto number = [](const wxString& value) {
        long n = 0;
        return value.Strip(wxString::both).ToLong(&n) ? int(n) : 0;
    };
    const auto margin = [this](int id) { return static_cast<wxSpinCtrl*>(FindWindow(id))->GetValue(); };
    // Bottom, right and left lie within 0 to 300 millimetres; the top takes any number.
    for (int id : {int(IDC_BOTTOM), int(IDC_RIGHT), int(IDC_LEFT)}) {
        const int value = margin(id);
        if (value < 0 || value > kMaxMargin) {
            // The margins are on the second tab, index 1, which has to be in front before the
            // field can take the focus. Only the first bad edge is reported, in the order bottom,
            // right, left.
            m_pTabs->SetSelection(1);
            AfxMessageBox(wxString::Format("Please enter an integer between 0 and %d.", kMaxMargin),
                          MB_OK | MB_ICONEXCLAMATION);
            FindWindow(id)->SetFocus();
            return;
        }
    }
    // From here on nothing can be refused, so the print gets either all the new values or none.
    m_print.m_strHeader = text(IDC_HEADER);
    m_print.m_strFooter = text(IDC_FOOTER);
    m_print.m_strPageFormat = text(IDC_PAGE_FORMAT);
    m_print.m_strHeaderFont = static_cast<CFontCombo*>(FindWindow(IDC_HEADER_FONT))->GetValue();
    m_print.m_strFooterFont = static_cast<CFontCombo*>(FindWindow(IDC_FOOTER_FONT))->GetValue();
    m_print.m_strContentFont = static_cast<CFontCombo*>(FindWindow(IDC_CONTENT_FONT))->GetValue();
    m_print.m_nHeaderSize = number(combo(IDC_HEADER_SIZE));
    m_print.m_nFooterSize = number(combo(IDC_FOOTER_SIZE));
    m_print.m_nContentSize = number(combo(IDC_CONTENT_SIZE));
    m_print.m_nMarginBottom = margin(IDC_BOTTOM);
    m_print.m_nMarginRight = margin(IDC_RIGHT);
    m_print.m_nMarginLeft = margin(IDC_LEFT);
    m_print.m_nMarginTop = margin(IDC_TOP);
    // EndModal may be called only while the sheet runs modally; otherwise just the return code is
    // recorded and the window is left as it is.
    if (IsModal())
        EndModal(wxID_OK);
    else
        SetReturnCode(wxID_OK);
}

bool RunListPrintSetupSheet(printing::CListCtrlPrint& print) {
    CListPrintSetup sheet(print, print.m_pParent);
    return sheet.DoModal() == wxID_OK;
}
