#pragma once
// The item sheet's side of the pictures: its "Item Picture(s)" page, which edits the item's
// picture cache and the captions of the item the sheet edits, and the new-item editor that the
// webcam's "Add with Details" opens with its snapshots in the item's first picture places.
#include "windows/itemeditor/ItemSheet.h"
#include "records/items/ItemApp.h"

namespace itemeditor {

// The item sheet's pictures page (one of its further pages, CCoinFormSheet::SetExtraPages).
std::unique_ptr<CPropertyPage> MakeItemPicturesPage(CCoinFormSheet& sheet);

// A further new-item sheet with the preset's values and its picture files loaded into the
// item's picture places in order (the files stay the caller's); false when it did not open.
bool OpenNewItemSheetWithPictures(CCollectApp& app, const NewItemPreset& preset, unsigned int captionId,
                                  wxWindow* parent = nullptr);

// Loads the picture files in order into the free picture places of a new item, marking each
// place changed so that the save writes it; a file that is not a picture is skipped. Answers
// how many were loaded (at most the 16 places).
int LoadPicturesIntoNewItem(CItemsSet& item, const std::vector<wxString>& files);

} // namespace itemeditor
