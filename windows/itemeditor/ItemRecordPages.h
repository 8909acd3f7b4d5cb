#pragma once
// The item sheet's pages that it shares with the entity sheets: Notebook and Attachments, put
// among the sheet's further pages (CCoinFormSheet::RegisterExtraPage), with the pages that are
// registered between the two calls (Pictures) in between. Each once per run however often it is
// called; the item editor's installation calls them.
class CCoinFormSheet;

namespace itemeditor {

void InstallItemNotebookPage();
void InstallItemAttachmentsPage();
// Selects and focuses the row of that notebook entry when the Notebook page is on top (the
// sheet opened for a notebook entry's Properties); nothing otherwise.
void SelectNotebookEntry(CCoinFormSheet& sheet, long entryId);

} // namespace itemeditor
