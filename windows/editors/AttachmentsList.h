#pragma once
// CAttachmentsList: the list of the attachments of one owner record on the attachments pages of
// the record sheets. Each row holds (and owns) a detached copy of one attachment, drawn in the
// columns of list type 7 (description, file name or address, notes); a click on a heading sorts
// the rows by it and remembers the column. Files dropped on the list become attachments of the
// owner at once.
#include "windows/lists/itemlist/ItemLst.h"
#include "records/lookups/RecordRowList.h"

#include <functional>
#include <memory>

class CAttachmentsSet;
class wxArrayString;

class CAttachmentsList : public CItemLst, public IRecordRowList {
public:
    // The column set of the attachment lists of the editor pages.
    static constexpr int kListType = 7;

    CAttachmentsList() = default;
    ~CAttachmentsList() override;
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);
    // The columns of list type 7 with the column manager's headings, widths and sort mark.
    void SetupColumns();

    // The owner under which dropped files are filed, and its owner type (AttachmentType).
    void SetParentID(long parentId) { m_parentId = parentId; }
    long GetParentID() const { return m_parentId; }
    void SetOwnerType(long ownerType) { m_ownerType = ownerType; }
    // Hears the key of every attachment a drop added (the page tells its sheet).
    void SetRowAddedHandler(std::function<void(long itemId)> handler) { m_rowAdded = std::move(handler); }

    // Appends a row for the attachment, which the list then owns.
    void AddRow(std::unique_ptr<CAttachmentsSet> attachment);
    // Deletes the record of every row, then the rows.
    void ClearRows() { DeleteAllItemsAndData(); }
    CAttachmentsSet* GetAttachment(int row) const;
    // Takes the row out; its attachment goes back to the caller.
    std::unique_ptr<CAttachmentsSet> TakeAttachment(int row);
    // The first selected row, or -1.
    int GetFirstSelectedRow() const;
    // Sorts the rows by the column at that position (-1: nothing); the column becomes the list
    // type's sort column, or reverses its order when it is already.
    void SortByColumn(int column);
    // Adds one attachment per file (empty paths are skipped), described by the file's name, and
    // shows it; false after a reported error, which ends the drop (the rows added stay).
    bool AddDroppedFiles(const wxArrayString& paths);

    // IRecordRowList: the application's list filler hands in one attachment copy per row.
    void DeleteAllRows() override { DeleteAllItemsAndData(); }
    void AppendRow(std::unique_ptr<CDisplayRecord> record) override;

protected:
    wxString OnGetItemText(long item, long column) const override;

private:
    long m_parentId = 0;
    long m_ownerType = 0;
    std::function<void(long)> m_rowAdded;
};
