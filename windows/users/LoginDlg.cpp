#include "windows/users/LoginDlg.h"

#include "platform/ui/StringTable.h"
#include "windows/users/UserIcon.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CLoginDlg::CLoginDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, LoadStringResource(IDS_CAPTION)) {}

void CLoginDlg::CreateControls() {
    if (m_userName)
        return;
    SetIcons(users::UserAccountsIcon());
    const int gap = ConvertDialogToPixels(wxSize(4, 4)).x;
    const int width = ConvertDialogToPixels(wxSize(110, -1)).x;
    auto* grid = new wxFlexGridSizer(2, gap, gap * 2);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, IDC_USER_NAME_LABEL, LoadStringResource(IDS_USER_NAME_LABEL)), 0,
              wxALIGN_CENTRE_VERTICAL);
    m_userName = new wxTextCtrl(this, IDC_USER_NAME, wxString(), wxDefaultPosition, wxSize(width, -1));
    grid->Add(m_userName, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, IDC_PASSWORD_LABEL, LoadStringResource(IDS_PASSWORD_LABEL)), 0,
              wxALIGN_CENTRE_VERTICAL);
    m_password =
        new wxTextCtrl(this, IDC_PASSWORD, wxString(), wxDefaultPosition, wxSize(width, -1), wxTE_PASSWORD);
    grid->Add(m_password, 1, wxEXPAND);

    auto* buttons = new wxStdDialogButtonSizer;
    m_ok = new wxButton(this, wxID_OK, LoadStringResource(IDS_OK));
    m_ok->SetDefault();
    m_ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); });
    buttons->AddButton(m_ok);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    buttons->Realize();

    // The dialog's picture beside the entries, where every desktop shows it.
    auto* entries = new wxBoxSizer(wxHORIZONTAL);
    entries->Add(new wxStaticBitmap(this, IDC_ICON, users::UserAccountsBitmap(FromDIP(32))), 0,
                 wxALIGN_CENTRE_VERTICAL | wxRIGHT, gap * 3);
    entries->Add(grid, 1, wxEXPAND);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(entries, 0, wxEXPAND | wxALL, gap * 2);
    sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, gap * 2);
    SetSizerAndFit(sizer);
    for (wxTextCtrl* edit : {m_userName, m_password})
        edit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateOkButton(); });
    UpdateOkButton();
    m_userName->SetFocus();
    CentreOnScreen();
}

void CLoginDlg::UpdateOkButton() {
    m_ok->Enable(!m_userName->GetValue().empty() && !m_password->GetValue().empty());
}

void CLoginDlg::OnOK() {
    if (m_userName->GetValue().empty() || m_password->GetValue().empty())
        return;
    m_strUserName = m_userName->GetValue();
    m_strPassword = m_password->GetValue();
    EndModal(wxID_OK);
}

int CLoginDlg::DoModal() {
    CreateControls();
    return ShowModal();
}
