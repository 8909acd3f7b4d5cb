#pragma once
// The item sheet's side of the pictures: its "Item Picture(s)" page, which edits the item's
// picture cache and the captions of the item the sheet edits, and the new-item editor that the
// webcam's "Add with Details" opens with its snapshots in the item's first picture places.
#include "itemeditor/ItemSheet.h"
#include "records/items/ItemApp.h"

namespace itemeditor {

// Registers the pictures page with every item sheet made from now on (once per run).
void RegisterItemPicturesPage();

// A further new-item sheet with the preset's values and its picture files loaded into the
// item's picture places in order (the files stay the caller's); false when it did not open.
bool OpenNewItemSheetWithPictures(const NewItemPreset& preset, unsigned int captionId,
                                  wxWindow* parent = nullptr);

} // namespace itemeditor
