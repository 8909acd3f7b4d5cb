/*
 * Closes a property sheet only when its pages have been written, and looks after the notebook and
 * attachment rows added while it was open. Their ids are collected in two lists; MoveNewRows gives
 * the rows to the record's new id, and DiscardNewRows removes them. Either way the lists end up
 * empty, so the same rows are not handled twice.
 */
#include "windows/editors/OrvanePropertySheet.h"

#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/ui/Prompt.h"
#include "records/lookups/AppLookupSupport.h"
#include "records/lookups/LookupApp.h"

#include <wx/button.h>

COrvanePropertySheet::COrvanePropertySheet(const wxString& caption, wxWindow* parent, int startPage,
                                           bool showApply)
    : CPropertySheet(caption, parent, startPage) {
    SetShowApply(showApply);
}

COrvanePropertySheet::~COrvanePropertySheet() = default;

CDaoDatabase* COrvanePropertySheet::GetDatabase() {
    CLookupApp* app = AfxGetLookupApp();
    return app ? app->DataFile().GetDatabase() : nullptr;
}

void COrvanePropertySheet::OnSheetOK() {
    CPropertyPage* active = GetActivePage();
    if (active && active->IsCreated() && !active->OnKillActive())
        return;
    // Reset before the pages run, so that a refusal from an earlier OK does not keep the sheet
    // open.
    m_pNotWrittenPage = nullptr;
    for (int index = GetPageCount() - 1; index >= 0; --index) {
        CPropertyPage* page = GetPage(index);
        // Pages that were never opened have no controls to read, so they are passed over.
        if (page && page->IsCreated())
            page->OnOK();
    }
    if (m_pNotWrittenPage) {
        // The user sees what was refused and can try again or cancel.
        SetActivePage(m_pNotWrittenPage);
        return;
    }
    if (IsModalSheet())
        EndDialog(wxID_OK);
}

int COrvanePropertySheet::DoModal() {
    // A record that is gone gets a message, and the caller sees the same result as after Cancel.
    if (m_bRecordMissing) {
        AfxMessageBox(IDS_RECORD_GONE, MB_OK | MB_ICONWARNING);
        return wxID_CANCEL;
    }
    return CPropertySheet::DoModal();
}

void COrvanePropertySheet::EnableOK(bool enable) {
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->Enable(enable);
}

void COrvanePropertySheet::RunRowStatement(const wxString& sql) {
    CDaoDatabase* database = GetDatabase();
    // An empty statement means there is nothing to do, such as no new rows.
    if (sql.empty() || !database)
        return;
    db::RunReported([&] { lookup_support::RunStatement(database, sql); });
}

void COrvanePropertySheet::MoveNewNotebookItems(long newId) {
    RunRowStatement(editors::NotebookMoveStatement(newId, m_newNotebookItemIds));
}

void COrvanePropertySheet::MoveNewAttachments(long newId) {
    RunRowStatement(editors::AttachmentMoveStatement(newId, m_newAttachmentIds, GetAttachmentMoveForm()));
}

void COrvanePropertySheet::MoveNewRows(long newId) {
    MoveNewNotebookItems(newId);
    ClearNewNotebookItemIds();
    MoveNewAttachments(newId);
    ClearNewAttachmentIds();
}

void COrvanePropertySheet::DiscardNewRows() {
    // Notebook rows are removed only when the record itself is new; attachments are removed in
    // both cases.
    if (!m_bExistingRecord)
        RunRowStatement(editors::NotebookDiscardStatement(m_newNotebookItemIds));
    RunRowStatement(editors::AttachmentDiscardStatement(m_newAttachmentIds));
    ClearNewNotebookItemIds();
    ClearNewAttachmentIds();
}
