/*
 * Lists the stored users and lets one be added, edited, deleted or given a new password. The list
 * holds no texts: it asks the user store for each cell it draws, so a command changes the store
 * and then has the list redrawn. Row numbers serve as the store's user indexes throughout. The
 * commands for a row run only when user management is on and exactly one row is selected, a rule
 * that the buttons, the double-click and the handlers all take from RowCommandsEnabled.
 */
#include "windows/users/ManageUsersDlg.h"

#include "core/app/AppCore.h"
#include "data/users/UserLogin.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "data/users/UserStore.h"
#include "windows/users/EditUserDlg.h"
#include "windows/users/ModifyPwdDlg.h"
#include "windows/users/UserIcon.h"

#include <wx/button.h>
#include <wx/sizer.h>

// The owner-data list: every text comes from the store row of the same number.
class CManageUsersDlg::CUserList : public wxListCtrl {
public:
    explicit CUserList(wxWindow* parent)
        : wxListCtrl(parent, IDC_USER_LIST, wxDefaultPosition, wxDefaultSize,
                     wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES | wxBORDER_SUNKEN) {}

    // Reads the record afresh for every cell, so nothing here can go stale after an edit; a row
    // the store cannot read shows as blank.
    wxString OnGetItemText(long item, long column) const override {
        CUserRecord record;
        if (!GetUserStore().GetUserByIndex(item, record))
            return wxString();
        switch (column) {
        case 0:
            return record.name;
        case 1:
            return wxString::FromUTF8(record.rightsText);
        default:
            return LoadStringResource(record.root ? IDS_ROOT_YES : IDS_ROOT_NO);
        }
    }
};

CManageUsersDlg::CManageUsersDlg(CAppCore& app, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, LoadStringResource(IDS_CAPTION), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_app(app) {}

void CManageUsersDlg::CreateControls() {
    if (m_list)
        return;
    SetIcons(users::UserAccountsIcon());
    const int gap = ConvertDialogToPixels(wxSize(4, 4)).x;
    m_list = new CUserList(this);
    const struct {
        unsigned int heading;
        int width;
    } columns[] = {{IDS_NAME_HEADING, 120}, {IDS_RIGHTS_HEADING, 135}, {IDS_ROOT_HEADING, 45}};
    int total = 0;
    for (int i = 0; i < 3; ++i) {
        const int width = FromDIP(columns[i].width);
        m_list->AppendColumn(LoadStringResource(columns[i].heading), wxLIST_FORMAT_LEFT, width);
        total += width;
    }
    // Wide enough for the three columns, 120 + 135 + 45 = 300 before scaling, plus a margin of two
    // gaps.
    m_list->SetMinSize(wxSize(total + gap * 2, ConvertDialogToPixels(wxSize(-1, 110)).y));
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) {
        // A double-click is Edit, and only where Edit could be clicked.
        if (RowCommandsEnabled())
            OnEdit();
    });

    auto* side = new wxBoxSizer(wxVERTICAL);
    const auto addButton = [&](int id, unsigned int label, void (CManageUsersDlg::*handler)()) {
        auto* button = new wxButton(this, id, LoadStringResource(label));
        button->Bind(wxEVT_BUTTON, [this, handler](wxCommandEvent&) { (this->*handler)(); });
        side->Add(button, 0, wxEXPAND | wxBOTTOM, gap);
        return button;
    };
    m_add = addButton(IDC_ADD, IDS_ADD, &CManageUsersDlg::OnAdd);
    m_edit = addButton(IDC_EDIT, IDS_EDIT, &CManageUsersDlg::OnEdit);
    m_delete = addButton(IDC_DELETE, IDS_DELETE, &CManageUsersDlg::OnDelete);
    m_password = addButton(IDC_PASSWORD, IDS_PASSWORD, &CManageUsersDlg::OnPassword);
    side->AddStretchSpacer();
    side->Add(new wxButton(this, wxID_CANCEL, LoadStringResource(IDS_CLOSE)), 0, wxEXPAND);
    SetEscapeId(wxID_CANCEL);

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_list, 1, wxEXPAND | wxALL, gap * 2);
    sizer->Add(side, 0, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, gap * 2);
    SetSizerAndFit(sizer);
    // The button states follow the selection as the list reports it.
    const auto selectionChanged = [this](wxListEvent& event) {
        event.Skip();
        // Put off until the current event is done, so that the count of selected rows is read
        // after the list has settled; moving the selection can send a deselect and a select in
        // turn.
        CallAfter([this] { UpdateButtons(); });
    };
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, selectionChanged);
    m_list->Bind(wxEVT_LIST_ITEM_DESELECTED, selectionChanged);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent&) { UpdateButtons(); });
    Reload();
    // Add needs no selection, so it is set once here and UpdateButtons leaves it alone.
    m_add->Enable(m_bUserManagement);
    m_list->SetFocus();
    CentreOnParent();
}

bool CManageUsersDlg::RowCommandsEnabled() const {
    return m_bUserManagement && m_list && m_list->GetSelectedItemCount() == 1;
}

void CManageUsersDlg::UpdateButtons() {
    const bool enabled = RowCommandsEnabled();
    // This also runs on every UI update event, so a button is touched only when its state really
    // changes.
    for (wxButton* button : {m_edit, m_delete, m_password})
        if (button->IsEnabled() != enabled)
            button->Enable(enabled);
}

void CManageUsersDlg::Reload() {
    // A virtual list knows only its row count, which has to be set again whenever users are added
    // or deleted.
    m_list->SetItemCount(static_cast<long>(GetUserStore().GetCount()));
    m_list->Refresh();
    UpdateButtons();
}

// Gives the first selected row, or -1 when there is none; the handlers check RowCommandsEnabled
// before they use it.
std::int64_t CManageUsersDlg::SelectedRow() const {
    return m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void CManageUsersDlg::OnAdd() {
    if (!m_bUserManagement)
        return;
    // An empty list means that the new user is the first one, which the editor makes root.
    CEditUserDlg editor(m_app, m_list->GetItemCount() == 0, this);
    editor.DoModal();
    Reload();
}

void CManageUsersDlg::OnEdit() {
    if (!RowCommandsEnabled())
        return;
    CEditUserDlg editor(m_app, false, this);
    if (!editor.LoadUser(SelectedRow())) {
        AfxMessageBox(IDS_READ_FAILED, MB_OK);
        return;
    }
    // Any result but OK brings the message, Cancel included.
    if (editor.DoModal() != wxID_OK)
        AfxMessageBox(IDS_NOT_SAVED, MB_OK);
    // An edit leaves the number of rows as it was, so redrawing is enough and the selection stays.
    m_list->Refresh();
}

void CManageUsersDlg::OnDelete() {
    if (!RowCommandsEnabled())
        return;
    if (AfxMessageBox(IDS_CONFIRM_DELETE, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    const std::int64_t row = SelectedRow();
    if (!GetUserStore().DeleteUserByIndex(row)) {
        AfxMessageBox(IDS_DELETE_FAILED, MB_OK);
        return;
    }
    // Without accounts the login is off again at the next start.
    UpdateUserAccountsMark(m_app, GetUserStore());
    // The selection belongs to the row number, not to the user: left set, it would pass to whoever
    // has that number after the delete. It is cleared before Reload shortens the list, while the
    // row still exists.
    m_list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
    Reload();
    // The row buttons are disabled now: the keyboard stays with the list.
    m_list->SetFocus();
}

void CManageUsersDlg::OnPassword() {
    if (!RowCommandsEnabled())
        return;
    const std::int64_t row = SelectedRow();
    CUserRecord record;
    if (!GetUserStore().GetUserByIndex(row, record))
        return;
    CModifyPwdDlg password(m_app, this);
    // The row index marks this as an existing user; the user editor passes -1 for a new one.
    password.SetUser(row, record);
    if (password.DoModal() != wxID_OK)
        AfxMessageBox(IDS_NOT_SAVED, MB_OK);
    m_list->Refresh();
}

int CManageUsersDlg::DoModal() {
    CreateControls();
    return ShowModal();
}
