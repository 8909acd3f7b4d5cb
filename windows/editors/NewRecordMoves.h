#pragma once
// The statements that move the notebook entries and attachments made while a record was new
// (stored under a placeholder parent) to the record's key once it has one. Display-free, so that
// the texts can be checked without a window.
#include <vector>
#include <wx/string.h>

namespace editors {

// The parent under which the attachments of a record being created wait for its key.
constexpr long NewRecordParentID = 9999999;
// The attachment type of an item's web link.
constexpr long ATTACHMENT_TYPE_LINK = 22;

// How a sheet's attachment move picks its rows.
enum class AttachmentMoveForm {
    // The rows whose keys the sheet collected (locations, rooms, employees, vehicles, categories).
    ByCollectedIds,
    // Every item file (type 0) and web link (type 22) still under the placeholder (the item sheet).
    ItemPlaceholder,
    // Every category attachment (type 20) still under the placeholder.
    CategoryPlaceholder,
};

// The notebook move; an empty text when no entry was collected.
wxString NotebookMoveStatement(long newId, const std::vector<long>& ids);
// The attachment move of that form; an empty text when no attachment was collected (the
// placeholder forms list no keys, the collection only decides whether they run).
wxString AttachmentMoveStatement(long newId, const std::vector<long>& ids, AttachmentMoveForm form);

// What a cancelled sheet leaves behind: the deletes of the rows it made for a record that was
// never stored. Attachments are deleted only while they still wait under the placeholder (a
// stored record's look-up links wait there too until its save). Empty texts without keys.
wxString NotebookDiscardStatement(const std::vector<long>& ids);
wxString AttachmentDiscardStatement(const std::vector<long>& ids);

} // namespace editors
