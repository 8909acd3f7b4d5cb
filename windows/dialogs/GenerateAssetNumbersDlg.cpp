/*
 * Collects the prefix, starting number, suffix and uniqueness option for numbering the selected
 * assets. DoModal builds the controls once and shows the dialog; DoDataExchange carries values
 * between the public members and the controls in both directions. The caller sets the members
 * before the first DoModal, because they are copied into the controls only while these are being
 * built. OK copies the fields back and closes the dialog only if that succeeds.
 */
#include "windows/dialogs/GenerateAssetNumbersDlg.h"

#include "platform/ui/wx/DataExchange.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CGenerateAssetNumbersDlg::CGenerateAssetNumbersDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Assign Asset Numbers") {}

void CGenerateAssetNumbersDlg::CreateControls() {
    // DoModal calls this each time, so a second showing of the same object must not add a second
    // set of controls.
    if (m_bCreated)
        return;
    m_bCreated = true;
    const int gap = ConvertDialogToPixels(wxSize(4, 4)).x;
    auto* intro = new wxStaticText(this, wxID_ANY,
                                   "Stowly will set the Asset Number for all selected assets, starting with the "
                                   "Prefix/Number/Suffix specified.  ");
    // Without the wrap the sentence would stay on one line and SetSizerAndFit would widen the
    // dialog to hold it.
    intro->Wrap(ConvertDialogToPixels(wxSize(220, -1)).x);

    auto* grid = new wxFlexGridSizer(2, gap, gap * 2);
    grid->AddGrowableCol(1);
    const struct {
        const char* label;
        int id;
    } edits[] = {{"Asset Number &Prefix: ", IDC_PREFIX},
                 {"Starting Asset &Number:", IDC_START_NUMBER},
                 {"Asset Number &Suffix:", IDC_SUFFIX}};
    for (const auto& edit : edits) {
        // Each label is created just before its edit, so the label's & key moves the focus to that
        // edit.
        grid->Add(new wxStaticText(this, wxID_ANY, edit.label), 0, wxALIGN_CENTRE_VERTICAL);
        grid->Add(new wxTextCtrl(this, edit.id), 1, wxEXPAND);
    }
    grid->Add(new wxStaticText(this, wxID_ANY, "# of Assets Selected for Assignment: "), 0, wxALIGN_CENTRE_VERTICAL);
    grid->Add(new wxStaticText(this, IDC_SELECTED_COUNT, wxString()), 0, wxALIGN_CENTRE_VERTICAL);

    auto* verify = new wxStaticBoxSizer(wxVERTICAL, this, wxString());
    verify->Add(new wxCheckBox(verify->GetStaticBox(), IDC_VERIFY, "&Verify Asset Number is unique before assignment"),
                0, wxALL, gap);
    auto* note = new wxStaticText(verify->GetStaticBox(), wxID_ANY,
                                  "Note:  If this option is selected, the asset number will be incremented by 1 "
                                  "until a unique number is found.");
    note->Wrap(ConvertDialogToPixels(wxSize(210, -1)).x);
    verify->Add(note, 0, wxALL, gap);

    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    // The handler does not skip the event, so wxDialog's own OK handling does not close the dialog
    // when validation fails. Cancel has no handler here and takes the default path, which copies
    // nothing back.
    ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); });
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    buttons->Realize();

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(intro, 0, wxALL, gap * 2);
    sizer->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT, gap * 2);
    sizer->Add(verify, 0, wxEXPAND | wxALL, gap * 2);
    sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, gap * 2);
    SetSizerAndFit(sizer);
    // The exchange finds its controls by ID, so it has to follow the creation of all of them.
    UpdateDialogData(*this, this, false);
    CentreOnParent();
}

void CGenerateAssetNumbersDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_PREFIX, m_strPrefix);
    // The length check belongs directly after the exchange of the same field: 100 characters pass,
    // 101 fail.
    DDV_MaxChars(pDX, m_strPrefix, kMaxAffixLength);
    DDX_Text(pDX, IDC_START_NUMBER, m_nStartNumber);
    DDX_Text(pDX, IDC_SUFFIX, m_strSuffix);
    DDV_MaxChars(pDX, m_strSuffix, kMaxAffixLength);
    DDX_Text(pDX, IDC_SELECTED_COUNT, m_nSelectedCount);
    DDX_Check(pDX, IDC_VERIFY, m_bVerify);
}

void CGenerateAssetNumbersDlg::OnOK() {
    if (UpdateDialogData(*this, this, true))
        EndModal(wxID_OK);
}

int CGenerateAssetNumbersDlg::DoModal() {
    CreateControls();
    return ShowModal();
}
