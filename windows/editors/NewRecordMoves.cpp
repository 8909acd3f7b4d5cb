#include "windows/editors/NewRecordMoves.h"

#include "records/items/ItemStatements.h"

namespace editors {

namespace {
wxString KeyText(long id) {
    return wxString::Format("%ld", id);
}
} // namespace

wxString NotebookMoveStatement(long newId, const std::vector<long>& ids) {
    if (ids.empty())
        return wxString();
    return "UPDATE [NotebookItems]" + wxString(" SET [ParentItemID] = ") + KeyText(newId) +
           " WHERE [NotebookItems].[ItemID] In (" + items::JoinIdList(ids) + ");";
}

wxString AttachmentMoveStatement(long newId, const std::vector<long>& ids, AttachmentMoveForm form) {
    if (ids.empty())
        return wxString();
    const wxString head = "UPDATE [Attachments]" + wxString(" SET [ParentItemID] = ") + KeyText(newId);
    switch (form) {
    case AttachmentMoveForm::ItemPlaceholder:
        return head +
               " WHERE [Attachments].[ParentItemID] = 9999999 AND ([AttachmentType] = 0 OR [AttachmentType] "
               "= " +
               "22" + "); ";
    case AttachmentMoveForm::CategoryPlaceholder:
        return head + " WHERE [Attachments].[ParentItemID] = 9999999 AND [AttachmentType] = " + "20" + ";";
    case AttachmentMoveForm::ByCollectedIds:
        break;
    }
    return head + " WHERE [Attachments].[ItemID] In (" + items::JoinIdList(ids) + ");";
}

wxString NotebookDiscardStatement(const std::vector<long>& ids) {
    if (ids.empty())
        return wxString();
    return "DELETE * FROM [NotebookItems] WHERE [NotebookItems].[ItemID] In (" + items::JoinIdList(ids) +
           ");";
}

wxString AttachmentDiscardStatement(const std::vector<long>& ids) {
    if (ids.empty())
        return wxString();
    return "DELETE * FROM [Attachments] WHERE [Attachments].[ParentItemID] = " + KeyText(NewRecordParentID) +
           " AND [Attachments].[ItemID] In (" + items::JoinIdList(ids) + ");";
}

} // namespace editors
