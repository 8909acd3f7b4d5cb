/*
 * Asks for a user name and a password and keeps them in two public strings for the caller. DoModal
 * builds the controls and shows the dialog; each change of text updates the OK button, and OnOK
 * copies the entries out before it ends the dialog.
 */
#include "windows/users/LoginDlg.h"

#include "platform/ui/StringTable.h"
#include "windows/users/AccountForm.h"
#include "windows/users/UserIcon.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

CLoginDlg::CLoginDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, LoadStringResource(IDS_CAPTION)) {}

void CLoginDlg::CreateControls() {
    // The name entry doubles as the mark that the controls exist, so a second DoModal keeps them
    // and their text.
    if (m_userName)
        return;
    users::CAccountForm form(*this);
    const int gap = form.Gap();
    m_userName =
        form.AddEntry(IDC_USER_NAME_LABEL, LoadStringResource(IDS_USER_NAME_LABEL), IDC_USER_NAME, 110);
    m_password = form.AddEntry(IDC_PASSWORD_LABEL, LoadStringResource(IDS_PASSWORD_LABEL), IDC_PASSWORD, 110,
                               wxTE_PASSWORD);
    wxStdDialogButtonSizer* buttons =
        form.MakeButtons(m_ok, wxID_OK, LoadStringResource(IDS_OK), [this] { OnOK(); });

    // The dialog's picture beside the entries, where every desktop shows it.
    auto* entries = new wxBoxSizer(wxHORIZONTAL);
    entries->Add(new wxStaticBitmap(this, IDC_ICON, users::UserAccountsBitmap(FromDIP(32))), 0,
                 wxALIGN_CENTRE_VERTICAL | wxRIGHT, gap * 3);
    entries->Add(form.Entries(), 1, wxEXPAND);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(entries, 0, wxEXPAND | wxALL, gap * 2);
    sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, gap * 2);
    SetSizerAndFit(sizer);
    for (wxTextCtrl* edit : {m_userName, m_password})
        edit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateOkButton(); });
    // Both entries start empty, so this first call disables OK until something is typed in each.
    UpdateOkButton();
    m_userName->SetFocus();
    CentreOnScreen();
}

void CLoginDlg::UpdateOkButton() {
    m_ok->Enable(!m_userName->GetValue().empty() && !m_password->GetValue().empty());
}

void CLoginDlg::OnOK() {
    // Repeats the button's rule, because OnOK is public and can be called without the button.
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
