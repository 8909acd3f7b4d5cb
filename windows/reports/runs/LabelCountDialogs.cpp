/*
 * Asks for the values a label or card run needs and passes them to that run. A Run...Command
 * function makes its dialog on the stack and calls DoModal, which builds the controls, copies the
 * members into them and shows the window. OK copies the controls back through DoDataExchange and
 * closes the dialog only when that exchange succeeds. The command then reads the public members of
 * the closed dialog and starts the run; a result other than wxID_OK ends the command with nothing
 * printed.
 */
#include "windows/reports/runs/LabelCountDialogs.h"

#include "platform/ui/wx/DataExchange.h"
#include "platform/ui/wx/DialogIcons.h"
#include "document/reports/runs/LabelCount.h"
#include "document/reports/runs/LabelRuns.h"

#include <functional>
#include <iterator>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/fontenum.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// The OK handler does not call Skip, so wxDialog's own closing on wxID_OK does not run and onOk
// alone decides whether the dialog ends. Cancel has no handler here and is left to wxDialog, which
// ends the modal loop with wxID_CANCEL. An empty help text leaves the Help button out.
wxStdDialogButtonSizer* OkCancel(wxDialog& dialog, const wxString& ok, const wxString& cancel,
                                 const std::function<void()>& onOk, const wxString& help = {}) {
    auto* buttons = new wxStdDialogButtonSizer;
    auto* okButton = new wxButton(&dialog, wxID_OK, ok);
    okButton->SetDefault();
    // Captures a copy of onOk: the handler runs long after this call has returned, when a
    // reference to the caller's temporary function would dangle.
    okButton->Bind(wxEVT_BUTTON, [onOk](wxCommandEvent&) { onOk(); });
    buttons->AddButton(okButton);
    buttons->AddButton(new wxButton(&dialog, wxID_CANCEL, cancel));
    if (!help.empty())
        buttons->AddButton(new wxButton(&dialog, wxID_HELP, help));
    // Realize puts the buttons into the platform's order, so it has to follow the last AddButton.
    buttons->Realize();
    return buttons;
}

// The label sheets of the label projects the program ships, as the style list offers them.
struct LabelStyle {
    const char* name;
    const char* description;
};
// The position in this table is the index in the style list: FillLists appends the names in this
// order and the list is not sorted. With wxCB_SORT on that list, the descriptions would no longer
// match.
const LabelStyle kLabelStyles[] = {
    {"3 x 10 labels", "30 labels a sheet, 66.7 x 25.4 mm (2 5/8 x 1 in), 3 across"},
    {"2 x 5 labels", "10 labels a sheet, 101.6 x 50.8 mm (4 x 2 in), 2 across"},
    {"3 x 4 labels", "12 labels a sheet, 63.5 x 63.5 mm (2 1/2 x 2 1/2 in), 3 across"},
};
const char* const kFontSizes[] = {"6", "8", "9", "10", "11", "12", "14", "16", "18", "20", "22"};

// The font, size and style lists with their first choices, and the style's description.
void FillLists(wxDialog& dialog) {
    // FindWindow searches nested children too, so it reaches the controls inside the static boxes.
    // A control that is absent or of another class gives null, and its list is skipped.
    if (auto* fonts = dynamic_cast<wxChoice*>(dialog.FindWindow(CLabelSetupDlg::IDC_FONT_TYPE))) {
        wxArrayString faces = wxFontEnumerator::GetFacenames();
        faces.Sort();
        // Windows lists the vertical-writing variant of a font under its name with a leading "@";
        // those are left out.
        for (const wxString& face : faces)
            if (!face.StartsWith("@"))
                fonts->Append(face);
        // Looks the face up after filling, because the index must be the one in the sorted
        // control. Without a match the first face is chosen.
        const int standard = fonts->FindString(wxNORMAL_FONT->GetFaceName());
        fonts->SetSelection(standard != wxNOT_FOUND ? standard : 0);
    }
    if (auto* sizes = dynamic_cast<wxComboBox*>(dialog.FindWindow(CLabelSetupDlg::IDC_FONT_SIZE))) {
        for (const char* size : kFontSizes)
            sizes->Append(size);
        sizes->SetValue("10");
    }
    auto* styles = dynamic_cast<wxChoice*>(dialog.FindWindow(CLabelSetupDlg::IDC_LABEL_STYLE));
    auto* description = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CLabelSetupDlg::IDC_DESCRIPTION));
    if (!styles || !description)
        return;
    for (const LabelStyle& style : kLabelStyles)
        styles->Append(style.name);
    // Captures the two pointers by value, since the closure lives on in the event handler after
    // FillLists returns; the dialog owns both windows. No selection (-1) gives an empty
    // description. ChangeValue sets the text without sending a text event.
    const auto describe = [styles, description] {
        const int chosen = styles->GetSelection();
        description->ChangeValue(chosen >= 0 && chosen < int(std::size(kLabelStyles))
                                     ? wxString(kLabelStyles[chosen].description)
                                     : wxString());
    };
    styles->SetSelection(0);
    // SetSelection sends no wxEVT_CHOICE, so the first description has to be filled in by hand.
    describe();
    styles->Bind(wxEVT_CHOICE, [describe](wxCommandEvent&) { describe(); });
}

} // namespace

CLabelSetupDlg::CLabelSetupDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Label Setup") {}

// Runs once per dialog, guarded by m_bCreated. The members are copied into the boxes on this first
// call, so starting values have to be set before the first DoModal.
void CLabelSetupDlg::CreateControls() {
    if (m_bCreated)
        return;
    m_bCreated = true;
    const int gap = ConvertDialogToPixels(wxSize(4, 4)).x;
    // Adds a label and its control as two neighbouring cells, which makes one row of a two-column
    // grid.
    const auto labelled = [&](wxWindow* parent, wxSizer* grid, const wxString& label, wxWindow* control) {
        grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTRE_VERTICAL);
        grid->Add(control, 1, wxEXPAND);
    };

    auto* font = new wxStaticBoxSizer(wxVERTICAL, this, "Font information");
    auto* fontGrid = new wxFlexGridSizer(2, gap, gap * 2);
    fontGrid->AddGrowableCol(1);
    // Controls within a static box are made children of the box, not of the dialog, as
    // wxStaticBoxSizer expects.
    wxWindow* fontBox = font->GetStaticBox();
    labelled(fontBox, fontGrid, "&Type:",
             new wxChoice(fontBox, IDC_FONT_TYPE, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_SORT));
    labelled(fontBox, fontGrid, "&Size:",
             new wxComboBox(fontBox, IDC_FONT_SIZE, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                            wxCB_DROPDOWN));
    font->Add(fontGrid, 1, wxEXPAND | wxALL, gap);

    auto* start = new wxStaticBoxSizer(wxVERTICAL, this, "Starting label:");
    auto* startGrid = new wxFlexGridSizer(2, gap, gap * 2);
    startGrid->AddGrowableCol(1);
    wxWindow* startBox = start->GetStaticBox();
    const wxSize numberSize = ConvertDialogToPixels(wxSize(40, -1));
    labelled(startBox, startGrid,
             "&Row:", new wxTextCtrl(startBox, IDC_START_ROW, wxString(), wxDefaultPosition, numberSize));
    labelled(startBox, startGrid, "C&olumn:",
             new wxTextCtrl(startBox, IDC_START_COLUMN, wxString(), wxDefaultPosition, numberSize));
    start->Add(startGrid, 1, wxEXPAND | wxALL, gap);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(font, 3, wxEXPAND | wxRIGHT, gap * 2);
    top->Add(start, 2, wxEXPAND);

    auto* styleGrid = new wxFlexGridSizer(2, gap, gap * 2);
    styleGrid->AddGrowableCol(1);
    labelled(this, styleGrid, "Style:", new wxChoice(this, IDC_LABEL_STYLE));
    labelled(this, styleGrid, "Description:", new wxTextCtrl(this, IDC_DESCRIPTION));

    auto* preview = new wxStaticBoxSizer(wxVERTICAL, this, "Label preview:");
    auto* area = new wxPanel(preview->GetStaticBox(), IDC_PREVIEW, wxDefaultPosition,
                             ConvertDialogToPixels(wxSize(-1, 60)), wxBORDER_SUNKEN);
    area->SetBackgroundColour(*wxWHITE);
    preview->Add(area, 1, wxEXPAND | wxALL, gap);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(top, 0, wxEXPAND | wxALL, gap * 2);
    sizer->Add(styleGrid, 0, wxEXPAND | wxLEFT | wxRIGHT, gap * 2);
    sizer->Add(preview, 1, wxEXPAND | wxALL, gap * 2);
    sizer->Add(OkCancel(
                   *this, "O&k", "&Cancel", [this] { OnOK(); }, "&Help"),
               0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, gap * 2);
    SetSizer(sizer);
    // The minimum is set before Fit, so that Fit can enlarge the dialog for long font names but
    // not shrink it below this size.
    SetMinClientSize(ConvertDialogToPixels(wxSize(315, 223)));
    // Needs the controls built above and comes before Fit, because the filled lists help decide
    // the width.
    FillLists(*this);
    Fit();
    UpdateDialogData(*this, this, false);
    // The starting position is what the user comes here for.
    if (wxWindow* row = FindWindow(IDC_START_ROW))
        row->SetFocus();
    CentreOnParent();
}

// Serves both directions: UpdateDialogData runs it with false to fill the boxes and with true to
// read them. The font, size and style choices are not part of the exchange.
void CLabelSetupDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_START_ROW, m_nStartRow);
    DDX_Text(pDX, IDC_START_COLUMN, m_nStartColumn);
}

void CLabelSetupDlg::OnOK() {
    if (UpdateDialogData(*this, this, true))
        EndModal(wxID_OK);
}

// Builds the controls here and not in the constructor, so that a caller can change the members
// between the two.
int CLabelSetupDlg::DoModal() {
    CreateControls();
    return ShowModal();
}

// The texts are kept until CreateControls needs them, since the constructor builds no controls.
CNumberCountDlg::CNumberCountDlg(wxWindow* parent, const wxString& caption, const wxString& intro,
                                 const wxString& prompt)
    : wxDialog(parent, wxID_ANY, caption), m_intro(intro), m_prompt(prompt) {}

void CNumberCountDlg::CreateControls() {
    if (m_bCreated)
        return;
    m_bCreated = true;
    ui::TakeParentIcons(*this);
    const int gap = ConvertDialogToPixels(wxSize(4, 4)).x;
    auto* intro = new wxStaticText(this, wxID_ANY, m_intro);
    // Wraps the text before Fit measures it; unwrapped, the one long line would set the width of
    // the dialog.
    intro->Wrap(ConvertDialogToPixels(wxSize(180, -1)).x);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, m_prompt), 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, gap * 2);
    row->Add(new wxTextCtrl(this, IDC_COUNT, wxString(), wxDefaultPosition,
                            ConvertDialogToPixels(wxSize(50, -1)), wxTE_DONTWRAP),
             0, wxALIGN_CENTRE_VERTICAL);
    // The up-down control of the count stays hidden.
    auto* spin = new wxSpinButton(this, IDC_COUNT_SPIN);
    spin->Hide();

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(intro, 0, wxALL, gap * 2);
    sizer->Add(row, 0, wxLEFT | wxRIGHT, gap * 2);
    // Takes up the spare height that the minimum size leaves and so keeps the buttons at the
    // bottom edge.
    sizer->AddStretchSpacer();
    sizer->Add(OkCancel(*this, "OK", "Cancel", [this] { OnOK(); }), 0, wxEXPAND | wxALL, gap * 2);
    SetSizer(sizer);
    SetMinClientSize(ConvertDialogToPixels(wxSize(203, 106)));
    Fit();
    UpdateDialogData(*this, this, false);
    CentreOnParent();
}

// The count travels as text, so a text that is no number is not turned away here; ReadLabelCount
// interprets it after the dialog has closed.
void CNumberCountDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_COUNT, m_strCount);
}

void CNumberCountDlg::OnOK() {
    if (UpdateDialogData(*this, this, true))
        EndModal(wxID_OK);
}

int CNumberCountDlg::DoModal() {
    CreateControls();
    return ShowModal();
}

CNumberLabelsDlg::CNumberLabelsDlg(wxWindow* parent)
    : CNumberCountDlg(
          parent, "Print Number of Labels",
          "Stowly will print the specified number of labels using the label template file chosen in the "
          "next step.",
          "Number of Labels to Print:") {}

CNumberFileCardsDlg::CNumberFileCardsDlg(wxWindow* parent)
    : CNumberCountDlg(
          parent, "Print Number of File Cards",
          "Stowly will print the specified number of file cards using the file card template file "
          "chosen in the next step.",
          "Number of File Cards to Print:") {}

void RunOutputLabelsFromPositionCommand(CLabelCardRuns& runs, wxWindow* parent) {
    CLabelSetupDlg dialog(parent);
    if (dialog.DoModal() != wxID_OK)
        return;
    // The dialog object outlives its modal loop, so the members written by OnOK can still be read
    // here.
    runs.OutputLabelsFromPosition(dialog.m_nStartRow, dialog.m_nStartColumn, nullptr,
                                  CLabelCardRuns::kLabelProject);
}

void RunNumberedLabelsCommand(CLabelCardRuns& runs, wxWindow* parent) {
    CNumberLabelsDlg dialog(parent);
    if (dialog.DoModal() != wxID_OK)
        return;
    // A count read as 0 starts no run, and the user gets no message from here.
    if (const long count = ReadLabelCount(dialog.m_strCount); count != 0)
        runs.PrintNumberedLabels(count);
}

void RunNumberedFileCardsCommand(CLabelCardRuns& runs, wxWindow* parent) {
    CNumberFileCardsDlg dialog(parent);
    if (dialog.DoModal() != wxID_OK)
        return;
    if (const long count = ReadLabelCount(dialog.m_strCount); count != 0)
        runs.PrintNumberedFileCards(count);
}
