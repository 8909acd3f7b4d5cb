/*
 * Runs a modal form over one attachment record set and leaves the storing to the code that opened
 * it. DoModal calls Prepare, which builds the controls before it opens the record, because the
 * record's values are copied straight into them. A handed-over record and a new one both end up in
 * edit or add mode with m_ready true. OK copies the controls back into the record's fields; Cancel
 * gives up the pending change. The two functions at the end wrap the dialog for other callers: one
 * stores the new row, the other takes only its texts.
 */
#include "windows/editors/AttachmentPropertiesDlg.h"

#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "windows/editors/EditorExchange.h"
#include "windows/editors/model/AttachmentRules.h"
#include "platform/dao/DaoConstants.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/UserInterface.h"
#include "platform/ui/wx/DataExchange.h"
#include "records/lookups/LookupApp.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

CAttachmentPropertiesDlg::CAttachmentPropertiesDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Dialog", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {}

CAttachmentPropertiesDlg::~CAttachmentPropertiesDlg() = default;

void CAttachmentPropertiesDlg::CreateControls() {
    auto* outer = new wxBoxSizer(wxVERTICAL);
    const int gap = FromDIP(4);
    outer->Add(new wxStaticText(this, wxID_ANY, "De&scription:"), 0, wxLEFT | wxRIGHT | wxTOP, FromDIP(10));
    auto* description = new wxTextCtrl(this, IDC_DESCRIPTION);
    // Stops typing at the same length that DDV_MaxChars checks again when OK reads the fields.
    LimitTextLength(description, kDescriptionChars);
    outer->Add(description, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(10) - gap);
    outer->AddSpacer(gap);

    outer->Add(new wxStaticText(this, wxID_ANY, "&Filename or URL:"), 0, wxLEFT | wxRIGHT | wxTOP,
               FromDIP(10));
    auto* pathRow = new wxBoxSizer(wxHORIZONTAL);
    pathRow->Add(new wxTextCtrl(this, IDC_PATH), 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    auto* browse = new wxButton(this, IDC_BROWSE, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    pathRow->Add(browse, 0, wxALIGN_CENTER_VERTICAL);
    outer->Add(pathRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(10) - gap);
    outer->AddSpacer(gap);

    outer->Add(new wxStaticText(this, wxID_ANY, "&Notes:"), 0, wxLEFT | wxRIGHT | wxTOP, FromDIP(10));
    auto* notes = new wxTextCtrl(this, IDC_NOTES, wxString(), wxDefaultPosition, wxDefaultSize,
                                 wxTE_MULTILINE | wxTE_PROCESS_ENTER);
    outer->Add(notes, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(10) - gap);
    outer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, FromDIP(10));

    // The form's size in dialog units: 208 wide; the notes take what the height leaves.
    const wxSize size = ConvertDialogToPixels(wxSize(208, 146));
    notes->SetMinSize(wxSize(-1, ConvertDialogToPixels(wxSize(0, 41)).y));
    SetSizer(outer);
    // Only the width is fixed here, so Fit picks the height from the controls. The fitted size
    // then becomes the lower limit for resizing.
    SetMinSize(wxSize(size.x, -1));
    Fit();
    SetMinSize(GetSize());

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); }, IDC_BROWSE);
    // Closing by the title bar takes the Cancel path too, so the record is not left in add or edit
    // mode.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
    for (int id : {IDC_DESCRIPTION, IDC_PATH})
        Bind(
            wxEVT_TEXT, [this](wxCommandEvent&) { UpdateOkButton(); }, id);
}

// The result becomes m_ready, so an error anywhere in the lambda leaves the dialog unable to
// store. A handed-over record must already stand on its row, since its values go to the controls
// before Edit is called.
bool CAttachmentPropertiesDlg::OpenRecord() {
    CLookupApp* app = AfxGetLookupApp();
    return db::RunReported([&] {
        if (m_pRecord) {
            UpdateDialogData(*this, this, false);
            m_pRecord->Edit();
            return;
        }
        m_newRecord = std::make_unique<CAttachmentsSet>(app ? app->DataFile().GetDatabase() : nullptr);
        // m_pRecord only borrows the new set, which m_newRecord owns until TakeNewRecord hands it
        // on.
        m_pRecord = m_newRecord.get();
        m_pRecord->Open(AFX_DAO_USE_DEFAULT_TYPE, wxString(), dbSeeChanges);
        m_pRecord->AddNew();
        // The fields are set after AddNew, because they belong to the row it starts. The type 0 is
        // provisional: StoreNewRecord replaces it with the owner's type.
        m_pRecord->m_ParentItemID = m_parentId;
        m_pRecord->m_AttachmentType = 0;
        UpdateDialogData(*this, this, false);
    });
}

bool CAttachmentPropertiesDlg::Prepare() {
    CreateControls();
    SetTitle(LoadStringResource(m_titleId));
    m_ready = OpenRecord();
    // Needed even though text events update the button: those raised while OpenRecord filled the
    // controls still saw m_ready false.
    UpdateOkButton();
    if (wxWindow* top = GetParent() ? wxGetTopLevelParent(GetParent()) : nullptr)
        if (auto* frame = dynamic_cast<wxTopLevelWindow*>(top))
            SetIcons(frame->GetIcons());
    return m_ready;
}

// The form is shown even when Prepare failed; OK is then disabled and the user can leave by
// Cancel.
int CAttachmentPropertiesDlg::DoModal() {
    Prepare();
    CentreOnParent();
    return ShowModal();
}

// Serves both directions: false in UpdateDialogData fills the controls, true reads them back.
// m_pRecord must be set, which is why OnOK tests m_ready before it starts an exchange.
void CAttachmentPropertiesDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_DESCRIPTION, m_pRecord->m_Description);
    DDV_MaxChars(pDX, m_pRecord->m_Description, kDescriptionChars);
    DDX_Text(pDX, IDC_PATH, m_pRecord->m_Path);
    DDX_Text(pDX, IDC_NOTES, m_pRecord->m_Notes);
}

void CAttachmentPropertiesDlg::UpdateOkButton() {
    auto* description = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_DESCRIPTION));
    auto* path = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_PATH));
    wxWindow* ok = FindWindow(wxID_OK);
    if (!description || !path || !ok)
        return;
    // Without a record in add or edit mode there is nothing OK could store.
    ok->Enable(m_ready && attachment_rules::CanStore(description->GetValue(), path->GetValue()));
}

void CAttachmentPropertiesDlg::OnBrowse() {
    ui::FileChoice choice;
    choice.open = true;
    choice.defaultName = "*.*";
    choice.filter = "All Files (*.*)|*.*";
    choice.overwritePrompt = false;
    wxString chosen;
    // A cancelled choice leaves both fields as they were.
    if (!ui::UserInterface().ChooseFile(choice, chosen) || chosen.empty())
        return;
    auto* path = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_PATH));
    auto* description = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_DESCRIPTION));
    path->SetValue(chosen);
    // A description the user already typed is kept; only an empty one is filled from the file.
    if (description->GetValue().empty())
        description->SetValue(attachment_rules::DescriptionOfFile(chosen));
}

void CAttachmentPropertiesDlg::OnOK() {
    if (!m_ready || !UpdateDialogData(*this, this, true))
        return;
    // Tests the values that reached the record, not the button's state. When it fails, the dialog
    // stays open with the record still in add or edit mode.
    if (!attachment_rules::CanStore(m_pRecord->m_Description, m_pRecord->m_Path))
        return;
    // This also overwrites the parent of an existing attachment, so a caller that edits one must
    // call SetParentID first. Otherwise the default 0 would be stored.
    m_pRecord->m_ParentItemID = m_parentId;
    EndDialog(wxID_OK);
}

void CAttachmentPropertiesDlg::OnCancel() {
    if (m_ready)
        editors::CancelRecordChange(m_pRecord);
    // Cleared so that a second call does not cancel the same change again.
    m_ready = false;
    EndDialog(wxID_CANCEL);
}

void CAttachmentPropertiesDlg::EndDialog(int result) {
    editors::EndRecordDialog(*this, result);
}

// Expects the record still in add mode, as OK leaves it. The type has to be assigned before
// Update, which writes the row.
bool CAttachmentPropertiesDlg::StoreNewRecord(CAttachmentsSet& attachment, long ownerType) {
    attachment.m_AttachmentType = ownerType;
    return db::RunReported([&] {
        attachment.Update();
        // After Update, DAO does not stand on the added row by itself; the bookmark moves there.
        attachment.SetBookmark(attachment.GetLastModifiedBookmark());
    });
}

namespace editors {

bool AddAttachmentToRecord(CDisplayRecord& record, wxWindow* parent) {
    CAttachmentPropertiesDlg dialog(parent);
    dialog.SetParentID(record.GetID());
    dialog.SetTitleID(CAttachmentPropertiesDlg::IDS_ADD_ATTACHMENT);
    const int answer = dialog.DoModal();
    // Taken whatever the answer was, so a cancelled record is freed when this function returns.
    std::unique_ptr<CAttachmentsSet> attachment = dialog.TakeNewRecord();
    if (answer != wxID_OK || !attachment)
        return false;
    const bool stored = CAttachmentPropertiesDlg::StoreNewRecord(*attachment, record.GetListKind());
    db::CloseQuietly(*attachment);
    return stored;
}

// The dialog gets no parent ID, so the row carries parent 0, which does no harm because it is
// never stored. The three strings are overwritten even after Cancel, so the caller has to go by
// the return value.
bool EnterAttachment(wxWindow* parent, wxString& description, wxString& path, wxString& notes) {
    CAttachmentPropertiesDlg dialog(parent);
    dialog.SetTitleID(CAttachmentPropertiesDlg::IDS_ADD_ATTACHMENT);
    const int answer = dialog.DoModal();
    std::unique_ptr<CAttachmentsSet> attachment = dialog.TakeNewRecord();
    if (!attachment)
        return false;
    // The dialog's new row is only the carrier of the values: it is given up unstored.
    description = attachment->m_Description;
    path = attachment->m_Path;
    notes = attachment->m_Notes;
    // After OK the record is still in add mode. After Cancel, or when opening failed, there may be
    // no pending addition left to cancel.
    if (attachment->GetEditMode() != dbEditNone)
        editors::CancelRecordChange(attachment.get());
    db::CloseQuietly(*attachment);
    return answer == wxID_OK;
}

} // namespace editors
