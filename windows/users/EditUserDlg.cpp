#include "windows/users/EditUserDlg.h"

#include "core/app/AppCore.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "windows/users/AccountForm.h"
#include "windows/users/ModifyPwdDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CEditUserDlg::CEditUserDlg(CAppCore& app, bool firstUser, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, LoadStringResource(IDS_CAPTION_NEW)), m_app(app), m_firstUser(firstUser) {}

bool CEditUserDlg::LoadUser(std::int64_t id) {
    m_id = id;
    return id >= 0 && GetUserStore().GetUserByIndex(id, m_record);
}

void CEditUserDlg::CreateControls() {
    if (m_name)
        return;
    users::CAccountForm form(*this);
    SetTitle(LoadStringResource(m_id < 0 ? IDS_CAPTION_NEW : IDS_CAPTION_EXISTING));
    const int gap = form.Gap();
    m_name = form.AddEntry(IDC_NAME_LABEL, LoadStringResource(IDS_NAME_LABEL), IDC_NAME, 140);
    // The letters as stored; the editor rebuilds them from the boxes on OK.
    m_rightsText = form.AddEntry(IDC_RIGHTS_LABEL, LoadStringResource(IDS_RIGHTS_LABEL), IDC_RIGHTS_TEXT, -1,
                                 wxTE_READONLY);

    auto* rights = new wxStaticBoxSizer(wxVERTICAL, this, wxString());
    wxWindow* box = rights->GetStaticBox();
    m_root = new wxCheckBox(box, IDC_ROOT, LoadStringResource(IDS_ROOT));
    m_root->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnRootClicked(); });
    rights->Add(m_root, 0, wxALL, gap);
    auto* boxes = new wxFlexGridSizer(2, gap, gap * 3);
    for (int position = 0; position < kRightLetterCount; ++position) {
        m_rights[position] =
            new wxCheckBox(box, kRightBoxIds[position], LoadStringResource(kRightLabelIds[position]));
        boxes->Add(m_rights[position]);
    }
    rights->Add(boxes, 0, wxALL, gap);

    wxStdDialogButtonSizer* buttons =
        form.MakeButtons(m_ok, wxID_OK, LoadStringResource(IDS_OK), [this] { OnOK(); });

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(form.Entries(), 0, wxEXPAND | wxALL, gap * 2);
    sizer->Add(rights, 0, wxEXPAND | wxLEFT | wxRIGHT, gap * 2);
    sizer->Add(buttons, 0, wxEXPAND | wxALL, gap * 2);
    SetSizerAndFit(sizer);
    ShowRecord();
    m_name->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnNameChanged(); });
    OnNameChanged();
    m_name->SetFocus();
    CentreOnParent();
}

void CEditUserDlg::ShowRecord() {
    m_name->ChangeValue(m_record.name);
    m_rightsText->ChangeValue(wxString::FromUTF8(m_record.rightsText.substr(0, kMaxRightsTextLength)));
    // An existing user's boxes always show what is stored, so that opening and saving a user
    // changes nothing. A new user starts with every right while the login is off (the stored
    // rights are not in use then) and with none once it is on. Only the first user is root
    // from the start: any other becomes one only by a tick of the administrator's.
    const bool presetAll = m_id < 0 && !m_app.GetUseStoredRights();
    const bool root = m_firstUser || m_record.root;
    m_root->SetValue(root);
    for (int position = 0; position < kRightLetterCount; ++position)
        m_rights[position]->SetValue(presetAll || (m_firstUser && m_id < 0) ||
                                     RightLetterGranted(m_record.rightsText, position));
    // The first user keeps the root state: the store always has an administrator.
    m_root->Enable(!m_firstUser);
}

void CEditUserDlg::OnNameChanged() {
    m_ok->Enable(!m_name->GetValue().empty());
}

void CEditUserDlg::OnRootClicked() {
    if (!m_root->GetValue())
        return;
    for (wxCheckBox* right : m_rights)
        right->SetValue(true);
}

void CEditUserDlg::OnOK() {
    if (m_name->GetValue().empty())
        return;
    CUserRecord record = m_record;
    record.name = m_name->GetValue();
    record.root = m_root->GetValue();
    if (record.rightsText.size() < static_cast<std::size_t>(kRightLetterCount))
        record.rightsText.resize(kRightLetterCount, 'N');
    for (int position = 0; position < kRightLetterCount; ++position)
        record.rightsText[position] = m_rights[position]->GetValue() ? 'Y' : 'N';

    bool saved;
    unsigned int message = 0;
    if (m_id < 0) {
        // A new user is added together with its password.
        CModifyPwdDlg password(m_app, this);
        password.SetUser(-1, record);
        saved = password.DoModal() == wxID_OK;
        if (!saved)
            message = IDS_NOT_SAVED;
    } else {
        saved = GetUserStore().UpdateUser(m_id, record);
        if (!saved)
            message = IDS_SAVE_FAILED;
    }
    if (!saved) {
        AfxMessageBox(message, MB_OK);
        return;
    }
    m_record = record;
    EndModal(wxID_OK);
}

int CEditUserDlg::DoModal() {
    CreateControls();
    return ShowModal();
}
