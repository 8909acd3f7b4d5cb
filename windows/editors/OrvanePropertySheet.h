#pragma once
// COrvanePropertySheet: the base sheet of every record editor (the entity sheets, the item
// sheet, the Preferences sheet). Beyond the property sheet it gives:
// - one OK procedure: the page on top is asked to be left (its data exchange with validation),
//   then every page that was shown stores its data, from the last to the first, so that the
//   first page, which writes the record, runs after the others; a modal sheet then ends with OK.
//   A page that could not write the record says so (RecordNotWritten) and the sheet stays open
//   on it, so that nothing the user typed is lost;
// - a help entry point;
// - the keys of the notebook entries and attachments made while the record is new, moved to
//   the record's key once it has one.
// A sheet whose record could not be opened (its row was deleted elsewhere) tells the user and
// does not open.
#include "windows/editors/NewRecordMoves.h"
#include "platform/ui/wx/PropertySheet.h"

#include <vector>

class CDaoDatabase;
class CDisplayRecord;

class COrvanePropertySheet : public CPropertySheet {
public:
    // The message shown instead of a sheet whose record no longer exists.
    static constexpr unsigned int IDS_RECORD_GONE = 42601;

    COrvanePropertySheet(const wxString& caption, wxWindow* parent, int startPage, bool showApply);
    ~COrvanePropertySheet() override;

    void OnSheetOK() override;
    // The sheets that have a help book override it.
    virtual void ShowHelp() {}

    // Runs the sheet modally; a sheet whose record is missing shows IDS_RECORD_GONE and answers
    // wxID_CANCEL without opening.
    int DoModal();

    // ---- Rows made while the record is new ----
    void AddNewNotebookItemId(long id) { m_newNotebookItemIds.push_back(id); }
    void AddNewAttachmentId(long id) { m_newAttachmentIds.push_back(id); }
    const std::vector<long>& GetNewNotebookItemIds() const { return m_newNotebookItemIds; }
    const std::vector<long>& GetNewAttachmentIds() const { return m_newAttachmentIds; }
    void ClearNewNotebookItemIds() { m_newNotebookItemIds.clear(); }
    void ClearNewAttachmentIds() { m_newAttachmentIds.clear(); }
    // Each moves the collected rows to the record's key; nothing when none was collected. A
    // database error is reported and the rows stay where they were.
    void MoveNewNotebookItems(long newId);
    void MoveNewAttachments(long newId);
    // Both moves, notebook entries first, each list emptied after its move; the entity sheets'
    // first page runs them once the record has its key.
    void MoveNewRows(long newId);
    // A cancelled sheet deletes what it made for a record that was never stored: its notebook
    // entries (for a new record) and the attachments still under the placeholder. Both lists
    // are emptied; a database error is reported and the rest stays.
    void DiscardNewRows();

    // The record kind (RecordKind) that owns the notebook entries made on this sheet: the item
    // kind unless the sheet edits another kind of record.
    virtual long GetNotebookRecordKind() const { return 0; }
    // The record the sheet edits, whose notebook entries and attachments its shared pages show;
    // null before the sheet has one.
    virtual CDisplayRecord* GetEditedRecord() { return nullptr; }
    // A shared page changed the edited record's status (a check-in or check-out entry); a sheet
    // whose pages show the status shows it again, so that their save keeps it.
    virtual void OnRecordStatusChanged() {}

    // ---- The record's state ----
    bool IsExistingRecord() const { return m_bExistingRecord; }
    // The page could not write its record: the OK procedure keeps the sheet open on it.
    void RecordNotWritten(CPropertyPage* page) { m_pNotWrittenPage = page; }
    // The record to edit could not be opened: the sheet will not open.
    void MarkRecordMissing() { m_bRecordMissing = true; }
    bool IsRecordMissing() const { return m_bRecordMissing; }
    // Enables or disables the OK button (once the window exists).
    void EnableOK(bool enable);

    bool m_bExistingRecord = false;

protected:
    // How this sheet's attachment move picks its rows.
    virtual editors::AttachmentMoveForm GetAttachmentMoveForm() const {
        return editors::AttachmentMoveForm::ByCollectedIds;
    }
    static CDaoDatabase* GetDatabase();

    std::vector<long> m_newNotebookItemIds;
    std::vector<long> m_newAttachmentIds;

private:
    void RunRowStatement(const wxString& sql);

    CPropertyPage* m_pNotWrittenPage = nullptr;
    bool m_bRecordMissing = false;
};
