/*
 * Adds the Notebook and Attachments pages to the item sheet by registering a factory for each, and
 * selects an entry on the Notebook page. A static flag in each installer keeps repeated calls from
 * registering the same page again.
 */
#include "itemeditor/ItemRecordPages.h"

#include "editors/AttachmentsPage.h"
#include "editors/ItemNotebookPage.h"
#include "editors/NotebookItemList.h"
#include "itemeditor/ItemSheet.h"

namespace itemeditor {

void InstallItemNotebookPage() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // The pages find the item through their sheet (its working copy, or the new row).
    CCoinFormSheet::RegisterExtraPage([](CCoinFormSheet&) { return std::make_unique<CItemNotebookPage>(); });
}

void InstallItemAttachmentsPage() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    CCoinFormSheet::RegisterExtraPage([](CCoinFormSheet&) { return std::make_unique<CAttachmentsPage>(); });
}

void SelectNotebookEntry(CCoinFormSheet& sheet, long entryId) {
    // The cast gives null when another page is on top, so the selection is then skipped.
    if (auto* notebook = dynamic_cast<CItemNotebookPage*>(sheet.GetActivePage());
        notebook && notebook->GetList())
        notebook->GetList()->SelectByItemID(entryId);
}

} // namespace itemeditor
