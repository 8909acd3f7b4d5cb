#pragma once
// The item sheet's pages that it shares with the entity sheets: Notebook and Attachments, put
// among the sheet's further pages (CCoinFormSheet::RegisterExtraPage). Once per run however
// often it is called; the item editor's installation calls it.
class CCoinFormSheet;

namespace itemeditor {

void InstallItemRecordPages();
// Selects and focuses the row of that notebook entry when the Notebook page is on top (the
// sheet opened for a notebook entry's Properties); nothing otherwise.
void SelectNotebookEntry(CCoinFormSheet& sheet, long entryId);

} // namespace itemeditor
