#include "windows/itemeditor/ItemRecordPages.h"

#include "windows/editors/AttachmentsPage.h"
#include "windows/editors/ItemNotebookPage.h"
#include "windows/editors/NotebookItemList.h"
#include "windows/itemeditor/ItemSheet.h"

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
    if (auto* notebook = dynamic_cast<CItemNotebookPage*>(sheet.GetActivePage());
        notebook && notebook->GetList())
        notebook->GetList()->SelectByItemID(entryId);
}

} // namespace itemeditor
