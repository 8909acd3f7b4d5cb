/*
 * Manages the attachments of the sheet's owner record, writing each change to the data file at
 * once while the list shows detached copies. Each time the page comes on top, OnSetActive reloads
 * or prunes the rows, then gives the list the parent ID and owner type, so that dropped files are
 * filed as Add files them. Edit and Delete reopen the row's own copy by its key, and Edit closes
 * it again afterwards. New keys from Add and from drops both go through RememberNewRow to the
 * sheet.
 */
#include "windows/editors/AttachmentsPage.h"

#include "core/app/AppCore.h"
#include "core/app/DesktopAddresses.h"
#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/ui/UserInterface.h"
#include "records/lookups/AttachmentOrigins.h"
#include "records/lookups/AttachmentsSet.h"
#include "records/lookups/LookupApp.h"
#include "windows/editors/AttachmentPropertiesDlg.h"
#include "windows/editors/AttachmentsList.h"
#include "windows/editors/OrvanePropertySheet.h"
#include "windows/editors/model/AttachmentRules.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/sizer.h>

CAttachmentsPage::CAttachmentsPage() : COwnerRowsPage("Attachments") {}

CAttachmentsPage::~CAttachmentsPage() = default;

// Without an owner, or with one that has no list kind, the attachments count as an item's.
long CAttachmentsPage::OwnerType() const {
    const CDisplayRecord* owner = OwnerRecord();
    const int kind = owner ? owner->GetListKind() : CDisplayRecord::kNoListKind;
    return kind == CDisplayRecord::kNoListKind ? static_cast<long>(kAttachmentOwnerItem) : kind;
}

// The sheet decides whether the owner's own key may be used: without a sheet the record counts as
// new, and a missing owner gives the key 0.
long CAttachmentsPage::GetAttachmentParentID() const {
    const COrvanePropertySheet* sheet = OwningSheet();
    CDisplayRecord* owner = OwnerRecord();
    return attachment_rules::AttachmentParentID(sheet && sheet->IsExistingRecord(),
                                                owner ? owner->GetID() : 0);
}

void CAttachmentsPage::CreateControls() {
    auto* outer = new wxBoxSizer(wxVERTICAL);
    m_list = new CAttachmentsList;
    m_list->Create(this, IDC_ATTACHMENTS, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN);
    // Room for the columns and a few rows, whatever sheet the page is on.
    m_list->SetMinSize(wxSize(FromDIP(560), FromDIP(240)));
    outer->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(8));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, IDC_ADD, "Add..."), 0, wxRIGHT, FromDIP(6));
    buttons->Add(new wxButton(this, IDC_OPEN, "Open"), 0, wxRIGHT, FromDIP(6));
    buttons->Add(new wxButton(this, IDC_EDIT, "Edit..."), 0, wxRIGHT, FromDIP(6));
    buttons->Add(new wxButton(this, IDC_DELETE, "Delete..."), 0);
    outer->Add(buttons, 0, wxALL, FromDIP(8));
    SetSizer(outer);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); }, IDC_ADD);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOpen(); }, IDC_OPEN);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnEdit(); }, IDC_EDIT);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); }, IDC_DELETE);
    BindRows(*m_list, {IDC_OPEN, IDC_EDIT, IDC_DELETE}, [this] { OnEdit(); });
    // Only drops arrive here. OnAdd calls RememberNewRow itself, because AddRow does not raise
    // this handler; calling both would note a key twice.
    m_list->SetRowAddedHandler([this](long itemId) { RememberNewRow(itemId); });
}

bool CAttachmentsPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_list->SetupColumns();
    return true;
}

bool CAttachmentsPage::OnSetActive() {
    const COrvanePropertySheet* sheet = OwningSheet();
    if (sheet && sheet->IsExistingRecord())
        LoadAttachments();
    else
        KeepOnlyRowsMadeOnSheet();
    // Set again on each activation, because the parent changes once the sheet's new record has
    // been stored.
    m_list->SetParentID(GetAttachmentParentID());
    m_list->SetOwnerType(OwnerType());
    return CPropertyPage::OnSetActive();
}

void CAttachmentsPage::LoadAttachments() {
    CDisplayRecord* owner = OwnerRecord();
    CLookupApp* app = AfxGetLookupApp();
    // Without an owner or application the present rows stay and only the buttons are updated.
    if (owner && app)
        app->FillAttachmentsList(owner->GetID(), *m_list, OwnerType());
    UpdateButtons();
}

void CAttachmentsPage::KeepOnlyRowsMadeOnSheet() {
    // After Apply stored an item, its attachments went with it; the next item starts empty.
    const COrvanePropertySheet* sheet = OwningSheet();
    if (!sheet)
        return;
    const std::vector<long>& made = sheet->GetNewAttachmentIds();
    // Runs from the bottom so that a deletion shifts only rows already checked. With four rows,
    // deleting row 2 moves row 3 to 2, and the loop goes on with row 1.
    for (int row = m_list->GetItemCount() - 1; row >= 0; --row) {
        const CAttachmentsSet* attachment = m_list->GetAttachment(row);
        if (!attachment || std::find(made.begin(), made.end(), attachment->m_ItemID) == made.end())
            m_list->DeleteRecordRow(row);
    }
}

// The sheet needs the key to find the attachment again when the new record is saved or cancelled.
// Without a sheet only the buttons are updated.
void CAttachmentsPage::RememberNewRow(long itemId) {
    if (COrvanePropertySheet* sheet = OwningSheet())
        sheet->AddNewAttachmentId(itemId);
    UpdateButtons();
}

void CAttachmentsPage::OnAdd() {
    CAttachmentPropertiesDlg dialog(this);
    dialog.SetParentID(GetAttachmentParentID());
    dialog.SetTitleID(CAttachmentPropertiesDlg::IDS_ADD_ATTACHMENT);
    const int answer = dialog.DoModal();
    std::unique_ptr<CAttachmentsSet> attachment = dialog.TakeNewRecord();
    if (answer != wxID_OK || !attachment)
        return; // the dialog cancelled its addition
    // The row is written through the dialog's record, whose new key the list row then carries,
    // so that it can be opened, edited and deleted at once.
    if (!CAttachmentPropertiesDlg::StoreNewRecord(*attachment, OwnerType())) {
        db::CloseQuietly(*attachment);
        return;
    }
    // The list gets a separate copy, because the dialog's set is closed straight after.
    auto row = std::make_unique<CAttachmentsSet>(attachment->m_pDatabase);
    row->CopyColumnValues(*attachment);
    db::CloseQuietly(*attachment);
    // Read before the move, which empties the pointer.
    const long itemId = row->m_ItemID;
    m_list->AddRow(std::move(row));
    RememberNewRow(itemId);
}

void CAttachmentsPage::OnEdit() {
    ui::WaitCursor wait;
    const int row = m_list->GetFirstSelectedRow();
    CAttachmentsSet* attachment = m_list->GetAttachment(row);
    // Reopens the list's own copy on its stored row, because the dialog requires a record that
    // stands on one.
    if (!attachment || !attachment->OpenByID())
        return;
    CAttachmentPropertiesDlg dialog(this);
    // Needed for an existing attachment too, since the dialog's OnOK writes this parent into the
    // record.
    dialog.SetParentID(GetAttachmentParentID());
    dialog.SetTitleID(CAttachmentPropertiesDlg::IDS_ATTACHMENT_PROPERTIES);
    dialog.SetRecord(attachment);
    if (dialog.DoModal() == wxID_OK) {
        // OK left the record in edit mode with the new values in its fields; Update writes them.
        // After Cancel the dialog has already dropped the change, so this is skipped.
        db::RunReported([&] {
            attachment->Update();
            attachment->SetBookmark(attachment->GetLastModifiedBookmark());
        });
        m_list->RefreshItem(row);
    }
    // Reached after OK and Cancel alike; the row goes back to being a closed copy that keeps its
    // values for drawing.
    db::CloseQuietly(*attachment);
}

void CAttachmentsPage::OnOpen() {
    ui::WaitCursor wait;
    // The path comes from the list's copy, so the record need not be opened.
    const CAttachmentsSet* attachment = m_list->GetAttachment(m_list->GetFirstSelectedRow());
    CAppCore* app = AfxGetAppCore();
    if (!attachment || attachment->m_Path.empty() || !app)
        return;
    const wxString& path = attachment->m_Path;
    // An address goes to the browser only with a web or mail scheme; anything else must be a
    // file, handed to its default application as one argument. A failure is not reported.
    if (CAppCore::IsWebAddress(path) && !desktop::IsDesktopAddress(path))
        return;
    // With a data file open, attachments::MayOpen decides as well, for addresses and files alike.
    CDataFileApp* dataFile = AfxGetDataFileApp();
    if (dataFile && dataFile->GetDatabase() && !attachments::MayOpen(*dataFile->GetDatabase(), path))
        return;
    app->ShellOpen(path, 1);
}

void CAttachmentsPage::OnDelete() {
    ui::WaitCursor wait;
    // Asks for the first selected row again on every pass, because removing a row renumbers those
    // below it. The loop ends at -1.
    for (int row = m_list->GetFirstSelectedRow(); row >= 0; row = m_list->GetFirstSelectedRow()) {
        CAttachmentsSet* attachment = m_list->GetAttachment(row);
        // Stops instead of skipping: the row stays selected, so going on would find the same one
        // again without end.
        if (!attachment || !attachment->OpenByID())
            break;
        // Only the row goes: the attached file itself is left alone.
        if (!db::RunReported([&] {
                attachment->Delete();
                attachment->Close();
            })) {
            db::CloseQuietly(*attachment);
            break;
        }
        // Done only after the stored row is gone, so a failed deletion stays visible. The returned
        // pointer is dropped at once, which frees the copy.
        m_list->TakeAttachment(row);
    }
    UpdateButtons();
}

// Nothing is left to save, as each change was stored when it was made. The list is still null if
// the page's controls were never created.
void CAttachmentsPage::OnOK() {
    if (m_list)
        m_list->ClearRows();
}
