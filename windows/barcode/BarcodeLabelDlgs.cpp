/*
 * Asks which labels to print, in two modal dialogs: a range of numbers with a prefix and suffix,
 * or a set of ticked locations. Each builds its controls on the first DoModal, not in the
 * constructor, and keeps them for later calls. OK copies the controls into members before it ends
 * the modal loop, so the answer is ready when DoModal returns wxID_OK.
 */
#include "windows/barcode/BarcodeLabelDlgs.h"

#include "domain/navigation/LocationMgr.h"
#include "domain/navigation/LocationNodes.h"
#include "platform/ui/wx/DataExchange.h"
#include "platform/ui/wx/DialogIcons.h"

#include <functional>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace barcode {
namespace {

// The callback must end the modal loop itself: the handler does not Skip, so wxDialog's own OK
// handling does not run. Cancel is left to wxDialog.
wxSizer* OkCancel(wxDialog& dialog, std::function<void()> onOk) {
    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(&dialog, wxID_OK, "OK");
    ok->SetDefault();
    ok->Bind(wxEVT_BUTTON, [onOk](wxCommandEvent&) { onOk(); });
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(&dialog, wxID_CANCEL, "Cancel"));
    buttons->Realize();
    return buttons;
}

// The check list of the location dialog: every entry ticked, the node as its client data.
class CheckListLocations : public ILocationCheckList {
public:
    explicit CheckListLocations(wxCheckListBox& list) : m_list(list) {}
    void AddCheckedEntry(const wxString& text, CLocation* location) override {
        // The list is sorted, so Append returns where the entry landed: with only Cellar listed,
        // adding Attic gives 0, not 1. The tick must use that index.
        const int index = m_list.Append(text, location);
        m_list.Check(index, true);
    }

private:
    wxCheckListBox& m_list;
};

} // namespace

CBarCodeLabelsDlg::CBarCodeLabelsDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Print Sequential Barcode Labels") {}

// The guard lets DoModal run again without adding a second set of controls. Members are loaded
// into the edits on the first pass only, so starting values must be set before it.
void CBarCodeLabelsDlg::CreateControls() {
    if (m_bCreated)
        return;
    m_bCreated = true;
    ui::TakeParentIcons(*this);
    const int gap = ConvertDialogToPixels(wxSize(4, 4)).x;
    auto* grid = new wxFlexGridSizer(2, gap, gap * 2);
    grid->AddGrowableCol(1);
    const wxSize textSize = ConvertDialogToPixels(wxSize(90, -1));
    const std::pair<int, const char*> fields[] = {{IDC_PREFIX, "&Prefix:"},
                                                  {IDC_START, "&Starting #:"},
                                                  {IDC_END, "&Ending #:"},
                                                  {IDC_SUFFIX, "&Suffix:"}};
    for (const auto& [id, label] : fields) {
        grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTRE_VERTICAL);
        grid->Add(new wxTextCtrl(this, id, wxString(), wxDefaultPosition, textSize), 1, wxEXPAND);
    }
    auto* note = new wxStaticText(this, wxID_ANY,
                                  "One label is printed for each number from the Starting # to the Ending #, "
                                  "the Prefix before the number and the Suffix after it.");
    // Wrapped before the sizer measures it, so the dialog gets the height of the wrapped lines.
    note->Wrap(ConvertDialogToPixels(wxSize(160, -1)).x);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 0, wxEXPAND | wxALL, gap * 2);
    sizer->Add(note, 0, wxLEFT | wxRIGHT | wxBOTTOM, gap * 2);
    sizer->Add(OkCancel(*this, [this] { OnBnClickedOk(); }), 0, wxEXPAND | wxALL, gap * 2);
    SetSizerAndFit(sizer);
    UpdateDialogData(*this, this, false);
    CentreOnParent();
}

// Serves both directions: CreateControls passes false to fill the edits from the members,
// OnBnClickedOk passes true to read them back.
void CBarCodeLabelsDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_PREFIX, m_strPrefix);
    DDX_Text(pDX, IDC_START, m_nStart);
    DDX_Text(pDX, IDC_END, m_nEnd);
    DDX_Text(pDX, IDC_SUFFIX, m_strSuffix);
}

// A failed transfer keeps the dialog open.
void CBarCodeLabelsDlg::OnBnClickedOk() {
    if (UpdateDialogData(*this, this, true))
        EndModal(wxID_OK);
}

int CBarCodeLabelsDlg::DoModal() {
    CreateControls();
    return ShowModal();
}

CPrintLocationBarcodesDlg::CPrintLocationBarcodesDlg(CLocationMgr* locations, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Print Location Barcode Labels", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_locations(locations) {}

void CPrintLocationBarcodesDlg::CreateControls() {
    if (m_bCreated)
        return;
    m_bCreated = true;
    ui::TakeParentIcons(*this);
    const int gap = ConvertDialogToPixels(wxSize(4, 4)).x;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(
        new wxStaticText(this, wxID_ANY, "Locations: (Labels will be printed for all checked Locations)"), 0,
        wxLEFT | wxRIGHT | wxTOP, gap * 2);
    m_list = new wxCheckListBox(this, IDC_LOCATIONS, wxDefaultPosition,
                                ConvertDialogToPixels(wxSize(180, 110)), 0, nullptr, wxLB_SORT);
    sizer->Add(m_list, 1, wxEXPAND | wxALL, gap * 2);
    sizer->Add(OkCancel(*this, [this] { OnOK(); }), 0, wxEXPAND | wxALL, gap * 2);
    SetSizerAndFit(sizer);
    // Without a manager the list stays empty.
    if (m_locations) {
        CheckListLocations list(*m_list);
        m_locations->FillLocationCheckList(list);
    }
    CentreOnParent();
}

// Clearing first keeps the choices of an earlier run out. With nothing ticked the dialog still
// ends with wxID_OK, and m_chosen is empty.
void CPrintLocationBarcodesDlg::OnOK() {
    m_chosen.clear();
    for (unsigned int i = 0; i < m_list->GetCount(); ++i)
        if (m_list->IsChecked(i))
            m_chosen.push_back(static_cast<CLocation*>(m_list->GetClientData(i)));
    EndModal(wxID_OK);
}

// A second call shows the ticks as they were left, even after Cancel, since the list is filled
// once.
int CPrintLocationBarcodesDlg::DoModal() {
    CreateControls();
    return ShowModal();
}

} // namespace barcode
