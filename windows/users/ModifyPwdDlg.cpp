/*
 * Takes a new password typed twice and stores its hash in a user's record, as a new row or over an
 * existing one. SetUser and SetAskCurrentPassword must come before DoModal, which builds the
 * controls from that state and then runs the dialog. Typing only switches the save button; OnSave
 * does the checks, and the dialog ends with wxID_OK only once the store has accepted the record.
 */
#include "windows/users/ModifyPwdDlg.h"

#include "core/app/AppCore.h"
#include "data/users/UserLogin.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "windows/users/AccountForm.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

CModifyPwdDlg::CModifyPwdDlg(CAppCore& app, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, LoadStringResource(IDS_CAPTION)), m_app(app) {}

void CModifyPwdDlg::SetUser(std::int64_t id, const CUserRecord& record) {
    m_id = id;
    m_record = record;
}

// Builds the controls once, so a repeated DoModal keeps the first layout, whatever m_askCurrent
// says by then.
void CModifyPwdDlg::CreateControls() {
    if (m_password)
        return;
    users::CAccountForm form(*this);
    const int gap = form.Gap();
    const auto addEdit = [&](int labelId, unsigned int text, int editId) {
        return form.AddEntry(labelId, LoadStringResource(text), editId, 110, wxTE_PASSWORD);
    };
    // Unless asked for, m_current stays null, and OnSave takes that as no check being needed.
    if (m_askCurrent)
        m_current = addEdit(IDC_CURRENT_LABEL, IDS_CURRENT_LABEL, IDC_CURRENT);
    m_password = addEdit(IDC_PASSWORD_LABEL, IDS_PASSWORD_LABEL, IDC_PASSWORD);
    m_confirm = addEdit(IDC_CONFIRM_LABEL, IDS_CONFIRM_LABEL, IDC_CONFIRM);

    wxStdDialogButtonSizer* buttons =
        form.MakeButtons(m_save, IDC_SAVE, LoadStringResource(IDS_SAVE), [this] { OnSave(); });

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(form.Entries(), 0, wxEXPAND | wxALL, gap * 2);
    sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, gap * 2);
    SetSizerAndFit(sizer);
    // The current password is not watched: a wrong or empty one shows up only in OnSave.
    for (wxTextCtrl* edit : {m_password, m_confirm})
        edit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateSaveButton(); });
    UpdateSaveButton();
    (m_current ? m_current : m_password)->SetFocus();
    CentreOnParent();
}

bool CModifyPwdDlg::EntriesMatch() const {
    const wxString password = m_password->GetValue();
    return !password.empty() && password == m_confirm->GetValue();
}

void CModifyPwdDlg::UpdateSaveButton() {
    m_save->Enable(EntriesMatch());
}

void CModifyPwdDlg::OnSave() {
    if (!EntriesMatch())
        return;
    if (m_current && !VerifyPassword(m_record.hash, m_current->GetValue())) {
        AfxMessageBox(IDS_WRONG_CURRENT_PASSWORD, MB_OK | MB_ICONEXCLAMATION);
        m_current->Clear();
        m_current->SetFocus();
        return;
    }
    // Works on a copy, so after a failed save m_record still has the old hash for the next check.
    CUserRecord record = m_record;
    record.hash = HashPassword(m_password->GetValue());
    CUserStore& store = GetUserStore();
    // An empty hash counts as a failure and never reaches the store. Id -1 appends; 0 and up
    // rewrites that row.
    const bool saved =
        !record.hash.empty() && (m_id < 0 ? store.AddUser(record) : store.UpdateUser(m_id, record));
    if (!saved) {
        AfxMessageBox(IDS_SAVE_FAILED, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The first account switches the login on for every later start.
    if (m_id < 0)
        UpdateUserAccountsMark(m_app, store);
    m_record = record;
    EndModal(wxID_OK);
}

int CModifyPwdDlg::DoModal() {
    CreateControls();
    return ShowModal();
}
