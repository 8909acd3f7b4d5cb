#pragma once
// How the rest of the program opens the item sheet: the main window's "Add Item(s)", the lists'
// context menus, and Properties of an item (CItemsSet::EditRecord through the item kind's editor
// in the table of record kinds, which the program fills with ItemEditor()'s).
#include "data/datafile/RecordKinds.h"
#include "windows/itemeditor/ItemSheet.h"
#include "windows/lists/ListServices.h"

#include <functional>
#include <vector>

class CCoinCollObject;
class CCollectApp;
class CDisplayRecord;
class wxWindow;

namespace itemeditor {

// Each sheet works on the application given (its data file, lookups, settings and rights).
// A new-item sheet for the main window. While the sheet the main window opened is open, a
// second request beeps and raises it. False when the sheet could not start (the error is shown).
bool OpenAddItemsSheet(CCollectApp& app, wxWindow* parent, const NewItemPresets& presets = {},
                       bool scanMode = false);
// The "Add Item(s)" sheet of files dropped on a list: a new item with the selected node's presets
// and the files as its pictures, in order (those that are not pictures are skipped).
bool OpenAddItemsSheetWithPictures(CCollectApp& app, wxWindow* parent, const std::vector<wxString>& files);
// A further new-item sheet with the presets of a list row (a category's depreciation, an
// employee's assignment); nothing happens without a row.
bool OpenAddItemSheet(CCollectApp& app, CDisplayRecord* row, wxWindow* parent);
// A further new-item sheet with the presets of a navigation node (a tree's own "Add Item(s) to
// this Location..." and the like).
bool OpenAddItemSheetForNode(CCollectApp& app, const CCoinCollObject* node, wxWindow* parent);
// "Item Properties" of a stored item. An open sheet the main window waits for is raised instead
// (with a beep), so that its unsaved changes are not lost.
bool OpenItemProperties(CCollectApp& app, long itemId, int startPage, wxWindow* parent);

// The item editor as the program installs it: the sheet's further pages in their order
// (Notebook, Pictures, Attachments; CCoinFormSheet::SetExtraPages), and the item kind's editors
// in the table of record kinds: Properties of a stored item (`editor`) and the sheet of a new
// item from a preset and picture files (`newRecordEditor`). The table is filled before the
// application object is made and its editors are handed only the record, so they open their
// sheets on the current application object.
struct ItemEditorParts {
    std::vector<CCoinFormSheet::PageMaker> extraPages;
    RecordEditor editor;
    RecordEditor newRecordEditor;
};
ItemEditorParts ItemEditor();

// The item editor's dialogs over a list's rows (ListServices): Properties of several items, Move
// or Copy Items, the attachment entry, the item sheet preset from a row, and a new item from
// picture files dropped on the list; their sheets work on the application given.
ListServices ItemListDialogs(CCollectApp& app);

} // namespace itemeditor
