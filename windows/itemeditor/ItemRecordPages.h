#pragma once
// The item sheet's pages that it shares with the entity sheets: Notebook and Attachments, made
// for each sheet among its further pages (CCoinFormSheet::SetExtraPages).
#include <memory>

class CCoinFormSheet;
class CPropertyPage;

namespace itemeditor {

std::unique_ptr<CPropertyPage> MakeItemNotebookPage(CCoinFormSheet& sheet);
std::unique_ptr<CPropertyPage> MakeItemAttachmentsPage(CCoinFormSheet& sheet);
// Selects and focuses the row of that notebook entry when the Notebook page is on top (the
// sheet opened for a notebook entry's Properties); nothing otherwise.
void SelectNotebookEntry(CCoinFormSheet& sheet, long entryId);

} // namespace itemeditor
