#pragma once
// The page of an item: a title, a table of the item's fields two to a row (links where a value
// names another record), the child items, the purchasing and selling sections, the attachments,
// the comments and the notebook. With pictures it is the page file's form: the links of
// pictures 1 to 4 after the title and no attachments table.
#include <wx/string.h>

class CItemsSet;

namespace details {

wxString BuildItemPageHtml(CItemsSet& item, bool pictures);
// The "assetitemlink:" link to the item's parent, or an empty text.
wxString BuildParentItemLink(CItemsSet& item);
// The table of the items whose parent is `parentId`, four to a row; `found` set with children.
wxString BuildLinkedChildAssetsHtml(CItemsSet& item, const wxString& title, bool& found, long parentId);
// The links of the loaded pictures 1 to 4, and 1 to 16.
wxString BuildFirstImageLinksHtml(CItemsSet& item);
wxString BuildAllImageLinksHtml(CItemsSet& item);
// The thumbnail links of the loaded pictures 1 to 16, each to its full-size file: with `cells`
// always 16 table cells (empty slots leave theirs empty); with `bareNames` the thumbnail is named
// by its file name alone, as beside an exported page.
wxString BuildItemThumbnailLinksHtml(CItemsSet& item, int width, bool cells, bool bareNames);

// Writes the page file "Item_<ID>.htm" into the HTML folder of the program's documents folder:
// the page as UTF-16 little-endian code units after their byte-order mark. Answers the path (the
// page text in `page`); the path of an old file that could not be replaced (`page` unchanged);
// or an empty text when nothing could be written.
wxString WriteItemHtmlFile(CItemsSet& item, wxString& page);

} // namespace details
