#include "windows/itemeditor/ItemRecordPages.h"

#include "windows/editors/AttachmentsPage.h"
#include "windows/editors/ItemNotebookPage.h"
#include "windows/editors/NotebookItemList.h"
#include "windows/itemeditor/ItemSheet.h"

namespace itemeditor {

// The pages find the item through their sheet (its working copy, or the new row).
std::unique_ptr<CPropertyPage> MakeItemNotebookPage(CCoinFormSheet&) {
    return std::make_unique<CItemNotebookPage>();
}

std::unique_ptr<CPropertyPage> MakeItemAttachmentsPage(CCoinFormSheet&) {
    return std::make_unique<CAttachmentsPage>();
}

void SelectNotebookEntry(CCoinFormSheet& sheet, long entryId) {
    if (auto* notebook = dynamic_cast<CItemNotebookPage*>(sheet.GetActivePage());
        notebook && notebook->GetList())
        notebook->GetList()->SelectByItemID(entryId);
}

} // namespace itemeditor
