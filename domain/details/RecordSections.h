#pragma once
// The sections that the pages of every record kind share: the table row of a notebook entry,
// the attachments table and page, the picture links, and the two lists that several kinds put
// at the end of their pages (their notebook entries, and the items that refer to the record).
#include "data/datafile/DisplayRecord.h"

#include <cstddef>
#include <wx/string.h>

class CNotebookItemSet;

namespace record_sections {

// The attachment kinds of an item: its files (0) and its web links.
inline constexpr long kItemAttachmentType = 0;
inline constexpr long kItemLinkAttachmentType = 22;

// One table row of a notebook entry; the location pages leave out the Odometer cell.
wxString NotebookRowHtml(CDisplayRecord& record, const CNotebookItemSet& entry, bool withOdometer = true);

// The SELECT of an owner's attachments, ordered by description (an item's files and web
// links together).
wxString AttachmentQuerySql(long attachmentType, long parentId);
// The attachments table, four cells to a row under a green header. `found` is set when the
// owner has attachments and left as it was otherwise; a reported database error gives an empty
// text.
wxString BuildAttachmentsTable(CDisplayRecord& record, const wxString& title, bool& found, long attachmentType,
                               long parentId, bool withScheme);
// A whole HTML page of the attachments, a link and its notes for each.
wxString BuildAttachmentsHtml(CDisplayRecord& record, bool& found, long attachmentType, long parentId);
void AppendAttachmentCells(CDisplayRecord& record, wxString& page, const wxString& text, const wxString& target,
                           const wxString& title, bool withScheme);
// Links of the loaded pictures (picture 1, then n while `count` exceeds n - 1), each showing
// the picture `width` pixels wide.
wxString BuildImagesHtml(CDisplayRecord& record, int width, int count);

// Whose notebook entries a notebook table lists.
struct NotebookOwner {
    long parentId = 0;
    long recordKind = 0;   // the ParentItemType of the entries
    bool isItem = false;   // items also own the entries stored without a kind
    bool withOdometer = true;
};
// The notebook section: the anchor, the title and heading rows, then the entries newest
// first; at most 26 rows, and no further row once the page (of `pageLength` characters, 0 for
// no limit) and the section would pass 29000 characters. `found` is set when there are
// entries. After a reported database error the text is empty.
wxString NotebookTableHtml(CDisplayRecord& record, const NotebookOwner& owner, std::size_t pageLength, bool& found);

// The items (at most 20 shown, two to a row) whose `column` holds `key`, leaving out the
// deleted-items and disposed-assets locations, under a red header: the title string, " - "
// and the count. Empty, with `found` unchanged, when none or after a reported error.
wxString AssignedAssetsTableHtml(CDisplayRecord& record, unsigned int titleId, const wxString& column, long key,
                                 bool& found);

// True for a long key that holds a value (not 0 and not the DAO pseudo-null).
bool IsKeySet(long value);

} // namespace record_sections
