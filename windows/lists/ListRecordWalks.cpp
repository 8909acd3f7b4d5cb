// The row commands that give every selected record something of its own or show it outside the
// program: one picture added to each (Add an Image), one attachment row each (Add an
// Attachment), and each record's page opened in the desktop's browser (View in Browser).
#include "document/app/CollectApp.h"
#include "document/doc/CollectDoc.h"
#include "data/datafile/RecordPageFiles.h"
#include "data/datafile/ReportedOperations.h"
#include "windows/lists/RecordsetPositionKeeper.h"
#include "windows/lists/TesselListView.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/UserInterface.h"
#include "records/lookups/AttachmentsSet.h"

#include <memory>

namespace {

constexpr unsigned int IDS_ATTACHING_IMAGES = 758;
constexpr unsigned int IDS_RECORD_OF = 425;
constexpr unsigned int IDS_ADDING_ATTACHMENTS = 761;
constexpr unsigned int IDS_ATTACHMENT_RECORD_OF = 762;
// The notebook entries list takes no attachments.
constexpr int kNotebookListKind = 15;
// More selected rows than this get a progress dialog.
constexpr std::size_t kProgressThreshold = 5;

wxString RecordOfText(std::size_t number, std::size_t count, unsigned int textId = IDS_RECORD_OF) {
    wxString text = LoadStringResource(textId);
    text.Replace("%1", wxString::Format("%zu", number));
    text.Replace("%2", wxString::Format("%zu", count));
    return text;
}

} // namespace

bool CTesselListView::CanAddPictureToSelected() const {
    return m_services.pictureFileChooser && m_pRecordSet && GetSelectedItemCount() > 0 &&
           m_document.GetApp().CanEditRecords();
}

int CTesselListView::AddPictureToSelected() {
    const PictureFileChooser chooser = m_services.pictureFileChooser;
    if (!CanAddPictureToSelected())
        return 0;
    const wxString picture = chooser(this);
    if (picture.empty())
        return 0;
    const std::vector<long> rows = GetSelectedRows();
    ui::WaitCursor wait;
    ListRedrawOff redraw(this);
    std::unique_ptr<ui::IProgress> progress;
    if (rows.size() > kProgressThreshold) {
        progress = ui::UserInterface().CreateProgress(LoadStringResource(IDS_ATTACHING_IMAGES));
        if (progress)
            progress->SetRange(0, static_cast<int>(rows.size()));
    }
    int added = 0;
    bool lastSaved = false;
    IQueryDefRows* queries = GetQueryDefRows();
    {
        RecordsetPositionKeeper keeper(queries ? nullptr : m_pRecordSet.get());
        for (std::size_t index = 0; index < rows.size(); ++index) {
            // A cancel, or a closed progress window, ends the walk between two records.
            if (progress && !progress->ShouldContinue())
                break;
            // A saved-query row is the record taking that row's query, not a position of a set.
            const bool placed = db::RunReported(m_document.GetApp(), [&] {
                if (queries)
                    queries->TakeQueryDefAt(rows[index]);
                else
                    m_pRecordSet->SetAbsolutePosition(rows[index]);
            });
            if (!placed)
                break;
            // The record's pictures are read first, so that the new one goes into the first slot
            // that holds none, as its JPEG file with the thumbnail; a record whose 16 slots are
            // taken gets none.
            m_pRecordSet->ReloadImages();
            lastSaved = m_pRecordSet->AddImageFile(picture);
            if (lastSaved)
                ++added;
            m_pRecordSet->ReleaseImages();
            GetIconCache().erase(m_pRecordSet->GetID());
            ForgetRow(rows[index]);
            if (progress) {
                progress->SetStatus(RecordOfText(index + 1, rows.size()));
                progress->StepIt();
            }
        }
    }
    m_pRecordSet->ReleaseImages();
    progress.reset();
    if (lastSaved)
        m_document.Publish(view_event::CurrentRecordChanged{});
    Refresh();
    Update();
    return added;
}

bool CTesselListView::CanAddAttachmentToSelected() const {
    // The attachments are part of the records: the edit right.
    return m_document.GetApp().CanEditRecords() && m_services.attachmentEntryDialog && m_pRecordSet &&
           !GetQueryDefRows() && m_nListKind != kNotebookListKind && GetSelectedItemCount() > 0;
}

int CTesselListView::AddAttachmentToSelected() {
    const AttachmentEntryDialog dialog = m_services.attachmentEntryDialog;
    if (!CanAddAttachmentToSelected())
        return 0;
    AttachmentEntry entry;
    if (!dialog(this, entry))
        return 0;
    CCollectApp& app = m_document.GetApp();
    const std::vector<long> rows = GetSelectedRows();
    Update();
    ui::WaitCursor wait;
    ListRedrawOff redraw(this);
    std::unique_ptr<ui::IProgress> progress;
    if (rows.size() > kProgressThreshold) {
        progress = ui::UserInterface().CreateProgress(LoadStringResource(IDS_ADDING_ATTACHMENTS));
        if (progress)
            progress->SetRange(0, static_cast<int>(rows.size()));
    }
    CAttachmentsSet attachments(app.GetDatabase());
    if (!db::RunReported(app, [&] { attachments.Open(AFX_DAO_USE_DEFAULT_TYPE, wxString(), dbSeeChanges); }))
        return 0;
    int added = 0;
    {
        RecordsetPositionKeeper keeper(m_pRecordSet.get());
        for (std::size_t index = 0; index < rows.size(); ++index) {
            if (progress && !progress->ShouldContinue())
                break;
            if (!db::RunReported(app, [&] { m_pRecordSet->SetAbsolutePosition(rows[index]); }))
                break;
            const long owner = m_pRecordSet->GetID();
            // A row that cannot be stored is reported; the other records still get theirs.
            const bool stored = db::RunReported(app, [&] {
                attachments.AddNew();
                attachments.m_Description = entry.description;
                attachments.m_Path = entry.path;
                attachments.m_Notes = entry.notes;
                attachments.m_ParentItemID = owner;
                attachments.m_AttachmentType = m_nListKind;
                attachments.Update();
            });
            if (stored)
                ++added;
            else if (attachments.GetEditMode() != dbEditNone)
                attachments.CancelUpdate();
            if (progress) {
                progress->SetStatus(RecordOfText(index + 1, rows.size(), IDS_ATTACHMENT_RECORD_OF));
                progress->StepIt();
            }
        }
    }
    db::CloseQuietly(attachments);
    progress.reset();
    m_document.Publish(view_event::CurrentRecordChanged{});
    return added;
}

int CTesselListView::OpenSelectedRecordsInBrowser() {
    if (!m_pRecordSet || GetQueryDefRows() || m_nCurrentRow < 0)
        return 0;
    const std::vector<long> rows = GetSelectedRows();
    ui::WaitCursor wait;
    ListRedrawOff redraw(this);
    RecordsetPositionKeeper keeper(m_pRecordSet.get());
    int opened = 0;
    db::RunReported(m_document.GetApp(), [&] {
        for (long row : rows) {
            m_pRecordSet->SetAbsolutePosition(row);
            m_pRecordSet->m_nStoredKey = m_pRecordSet->GetID();
            // A record kind without a page file of its own has nothing to open.
            if (OpenRecordPageInBrowser(*m_pRecordSet))
                ++opened;
        }
    });
    return opened;
}

bool CTesselListView::CanOpenSelectedInBrowser() const {
    return m_pRecordSet && !GetQueryDefRows() && IsItemKind(m_nListKind) && GetSelectedItemCount() > 0;
}
