/*
 * Connects the shared pictures page to the item sheet through an owner object, and opens a
 * new-item sheet already filled with preset values and pictures. For the latter the sheet prepares
 * its new row first, then the place and the pictures go into that row, and only then is the window
 * created.
 */
#include "windows/itemeditor/ItemPictures.h"

#include "windows/editors/PicturesPage.h"
#include "records/pictures/RecordImage.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/UserInterface.h"

#include <wx/app.h>

namespace itemeditor {

namespace {

// What the pictures page asks of the item sheet: the sheet's item (read after the page was
// made), the captions where the save takes them from, and the visited flag that makes the save
// of a stored item rewrite all its picture files.
class ItemPicturesOwner : public IPicturePageOwner {
public:
    explicit ItemPicturesOwner(CCoinFormSheet& sheet) : m_sheet(sheet) {}

    CDisplayRecord* GetPictureRecord() override { return m_sheet.GetItemSet(); }
    // GetItemTarget returns a reference and cannot say that there is no item, so the set is tested
    // first and null stands for none.
    CDisplayRecord* GetCaptionStore() override {
        return m_sheet.GetItemSet() ? &m_sheet.GetItemTarget() : nullptr;
    }
    void OnPicturesPageActivated() override { m_sheet.m_bPicturesPageVisited = true; }
    void OnPicturesPageApplied() override {
        CCoin1Page& general = m_sheet.GetGeneralPage();
        // The General page is brought to the front before the focus moves, since a control on a
        // hidden page cannot take it.
        m_sheet.SetActivePage(&general);
        if (wxWindow* description = general.FindWindow(CCoin1Page::IDC_DESCRIPTION))
            description->SetFocus();
    }

private:
    CCoinFormSheet& m_sheet;
};

} // namespace

std::unique_ptr<CPropertyPage> MakeItemPicturesPage(CCoinFormSheet& sheet) {
    auto page = std::make_unique<CMyPicturePage>();
    // The page owns the owner object, which keeps only a reference to the sheet, so the sheet must
    // outlive the page.
    page->SetOwner(std::make_unique<ItemPicturesOwner>(sheet));
    return page;
}

int LoadPicturesIntoNewItem(CItemsSet& item, const std::vector<wxString>& files) {
    int slot = 0;
    for (const wxString& file : files) {
        if (slot == CDisplayRecord::kPictureSlots)
            break;
        auto picture = std::make_unique<imaging::RecordImage>();
        if (!picture->Load(file))
            continue;
        // Places count from 1 but the changed flags from 0, and slot grows only for a file that
        // loaded. With three files of which the first is no picture, the second goes to place 1
        // with flag 0 and the third to place 2 with flag 1.
        item.SetCachedImage(++slot, std::move(picture));
        item.m_bImageChanged[static_cast<std::size_t>(slot - 1)] = true;
    }
    return slot;
}

bool OpenNewItemSheetWithPictures(CCollectApp& app, const NewItemPreset& preset, unsigned int captionId,
                                  wxWindow* parent) {
    ui::WaitCursor wait;
    if (!parent && wxTheApp)
        parent = wxTheApp->GetTopWindow();
    // The window deletes the sheet when it closes.
    auto* sheet = new CCoinFormSheet(app, LoadStringResource(captionId), false, parent);
    NewItemPresets presets;
    presets.description = preset.description;
    presets.assetNumber = preset.assetNumber;
    presets.serialNumber = preset.serialNumber;
    presets.status = preset.status;
    presets.condition = preset.condition;
    // In the preset -1 means not given, so the sheet's own choice of category, location or room
    // stays.
    if (preset.categoryId != -1)
        presets.categoryId = preset.categoryId;
    CItemsSet* item = sheet->PrepareNewItem(true, presets);
    if (!item) {
        delete sheet;
        return false;
    }
    if (preset.locationId != -1)
        item->m_LocationID = preset.locationId;
    if (preset.roomId != -1)
        item->m_RoomID = preset.roomId;
    LoadPicturesIntoNewItem(*item, preset.pictureFiles);
    // Until the window exists nothing else deletes the sheet, so both failure paths delete it
    // here.
    if (!sheet->CreateSheet()) {
        delete sheet;
        return false;
    }
    return true;
}

} // namespace itemeditor
