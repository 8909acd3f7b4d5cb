/*
 * Keeps detached attachment copies as list rows, supplies their texts, sorts them and turns
 * dropped files into stored attachments. Rows come in through AddRow, whether from the page, the
 * list filler or a drop, and belong to the list until they are taken out or deleted. SetParentID
 * and SetOwnerType must be called before a drop, because AddDroppedFiles files new rows under
 * those two values.
 */
#include "windows/editors/AttachmentsList.h"

#include "domain/columns/ColumnsApp.h"
#include "domain/columns/HeaderMgr.h"
#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "windows/editors/model/AttachmentRules.h"
#include "platform/dao/DaoConstants.h"
#include "records/lookups/AttachmentsSet.h"
#include "records/lookups/LookupApp.h"

#include <wx/dnd.h>

namespace {

// Null while there is no columns application, so callers test the result.
CHeaderMgr* HeaderMgr() {
    CColumnsApp* app = AfxGetColumnsApp();
    return app ? &app->GetHeaderMgr() : nullptr;
}

// Hands the files dropped on the list to it.
class AttachmentDropTarget : public wxFileDropTarget {
public:
    explicit AttachmentDropTarget(CAttachmentsList& list) : m_list(list) {}
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& paths) override {
        m_list.AddDroppedFiles(paths);
        // True even when a file could not be stored; that error has already been reported.
        return true;
    }

private:
    CAttachmentsList& m_list;
};

} // namespace

CAttachmentsList::~CAttachmentsList() {
    DeleteAllItemsAndData();
}

bool CAttachmentsList::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                              long style) {
    SetListType(kListType);
    if (!CItemLst::Create(parent, id, pos, size, style | wxLC_HRULES | wxLC_VRULES))
        return false;
    Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& event) { SortByColumn(event.GetColumn()); });
    // The window owns its drop target and deletes it, so the target's reference to the list stays
    // valid.
    SetDropTarget(new AttachmentDropTarget(*this));
    return true;
}

void CAttachmentsList::SetupColumns() {
    if (CHeaderMgr* headers = HeaderMgr())
        headers->SetupListColumns(kListType, *this, true);
}

void CAttachmentsList::AddRow(std::unique_ptr<CAttachmentsSet> attachment) {
    InsertRecord(GetItemCount(), attachment.release());
}

CAttachmentsSet* CAttachmentsList::GetAttachment(int row) const {
    return dynamic_cast<CAttachmentsSet*>(GetRecord(row));
}

std::unique_ptr<CAttachmentsSet> CAttachmentsList::TakeAttachment(int row) {
    CDisplayRecord* record = RemoveRow(row);
    auto* attachment = dynamic_cast<CAttachmentsSet*>(record);
    // The row is already out of the list, so a record of another kind has to be deleted here or it
    // would leak. The caller then gets null.
    if (!attachment)
        delete record;
    return std::unique_ptr<CAttachmentsSet>(attachment);
}

void CAttachmentsList::AppendRow(std::unique_ptr<CDisplayRecord> record) {
    if (auto* attachment = dynamic_cast<CAttachmentsSet*>(record.get())) {
        // Released before it is wrapped again, so that two pointers never own the same record. A
        // record of another kind is not released and is destroyed on return.
        record.release();
        AddRow(std::unique_ptr<CAttachmentsSet>(attachment));
    }
}

int CAttachmentsList::GetFirstSelectedRow() const {
    return static_cast<int>(GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

wxString CAttachmentsList::OnGetItemText(long item, long column) const {
    const CAttachmentsSet* attachment = GetAttachment(static_cast<int>(item));
    if (!attachment)
        return CItemLst::OnGetItemText(item, column);
    // The position on screen is translated into the column's ID, which is what GetColumnText
    // expects.
    return attachment->GetColumnText(GetColumnSubItem(static_cast<int>(column)));
}

void CAttachmentsList::SortByColumn(int column) {
    if (column < 0)
        return;
    const int columnId = GetColumnSubItem(column);
    CHeaderMgr* headers = HeaderMgr();
    // Comes before GetSortOrder, because choosing the current sort column again reverses the order
    // read below. Without a header manager the order is 1.
    if (headers)
        headers->SetSortColumn(*this, kListType, column);
    const int order = headers ? headers->GetSortOrder(kListType) : 1;
    const long parameter = attachment_rules::SortParameter(order, columnId);
    // The comparison gives a negative, zero or positive number; "< 0" turns it into the "comes
    // before" answer a sort needs, so equal rows count as neither before nor after each other.
    SortRows([parameter](CDisplayRecord* a, CDisplayRecord* b) {
        return attachment_rules::CompareAttachments(dynamic_cast<CAttachmentsSet*>(a),
                                                    dynamic_cast<CAttachmentsSet*>(b), parameter) < 0;
    });
}

bool CAttachmentsList::AddDroppedFiles(const wxArrayString& paths) {
    CLookupApp* app = AfxGetLookupApp();
    for (const wxString& path : paths) {
        if (path.empty())
            continue;
        // Two sets per file: a short-lived one writes the row and is closed, while this one stays
        // unopened and becomes the list row.
        auto row = std::make_unique<CAttachmentsSet>(app ? app->DataFile().GetDatabase() : nullptr);
        const bool stored = db::RunReported([&] {
            CAttachmentsSet set(app ? app->DataFile().GetDatabase() : nullptr);
            set.Open(AFX_DAO_USE_DEFAULT_TYPE, wxString(), dbSeeChanges);
            set.AddNew();
            set.m_Description = attachment_rules::DescriptionOfFile(path);
            set.m_Path = path;
            set.m_ParentItemID = m_parentId;
            set.m_AttachmentType = m_ownerType;
            set.Update();
            // Makes the added row current, so that the copied columns include its new key.
            set.SetBookmark(set.GetLastModifiedBookmark());
            row->CopyColumnValues(set);
            set.Close();
        });
        if (!stored)
            return false;
        // Read before the move, which leaves the pointer empty.
        const long itemId = row->m_ItemID;
        AddRow(std::move(row));
        // Called once the row is in the list, so the handler already sees it there.
        if (m_rowAdded)
            m_rowAdded(itemId);
    }
    return true;
}
