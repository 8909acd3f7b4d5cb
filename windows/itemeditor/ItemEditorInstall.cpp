/*
 * Opens the item sheet for a new or a stored item and packs these openings into the handler tables
 * that the lists and the record kinds call. The openings written here make a sheet on the heap,
 * prepare its row or load its item, and only then create the window. A sheet that fails before its
 * window exists is deleted here; after that the window owns itself. Sheets opened for the main
 * window are registered, and while one is registered a further such request only raises it. Sheets
 * preset from a list row or a tree node skip the registration and can stand beside others.
 */
#include "windows/itemeditor/ItemEditorInstall.h"

#include "document/app/CollectApp.h"

#include "windows/editors/AttachmentPropertiesDlg.h"
#include "windows/itemeditor/EditSeveralItemsDlg.h"
#include "windows/itemeditor/ItemPictures.h"
#include "windows/itemeditor/ItemRecordPages.h"
#include "windows/itemeditor/MoveItemsDlg.h"
#include "windows/lists/TesselListView.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/UserInterface.h"

#include <wx/app.h>
#include <wx/utils.h>

namespace itemeditor {

namespace {

// A sheet of the heap: the window deletes it when it closes.
CCoinFormSheet* NewSheet(CCollectApp& app, bool existing, wxWindow* parent, int startPage) {
    return new CCoinFormSheet(
        app,
        LoadStringResource(existing ? CCoinFormSheet::IDS_ITEM_PROPERTIES : CCoinFormSheet::IDS_ADD_ITEMS),
        existing, parent, startPage);
}

// Takes over the sheet. Without a window nothing would delete it later, so a failed creation
// deletes it here, and after false the caller must not touch the pointer again.
bool Show(CCoinFormSheet* sheet) {
    if (!sheet->CreateSheet()) {
        delete sheet;
        return false;
    }
    return true;
}

// True means that a registered sheet was open and is now in front, so the caller has to drop its
// own request.
bool RaiseRegisteredSheet() {
    CCoinFormSheet* open = CCoinFormSheet::GetRegisteredSheet();
    if (!open)
        return false;
    wxBell();
    open->Raise();
    return true;
}

// The result is still null when there is neither a parent nor an application object with a top
// window.
wxWindow* DefaultParent(wxWindow* parent) {
    return parent ? parent : (wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
}

} // namespace

namespace {

// The main window's one new-item sheet, with the presets and, when given, picture files in the
// item's first picture places.
bool OpenMainNewItemSheet(CCollectApp& app, wxWindow* parent, const NewItemPresets& presets, bool scanMode,
                          const std::vector<wxString>& pictureFiles) {
    // Asked before anything is allocated, so there is nothing to clean up. False therefore also
    // stands for a request that only raised the open sheet.
    if (RaiseRegisteredSheet())
        return false;
    ui::WaitCursor wait;
    CCoinFormSheet* sheet = NewSheet(app, false, DefaultParent(parent), 0);
    // Set before the row is prepared and the window created, so that both steps already find the
    // mode.
    sheet->m_bScanMode = scanMode;
    CItemsSet* item = sheet->PrepareNewItem(true, presets);
    if (!item) {
        delete sheet;
        return false;
    }
    LoadPicturesIntoNewItem(*item, pictureFiles);
    if (!Show(sheet))
        return false;
    // Registered only after Show succeeded: Show deletes the sheet on failure, and an earlier
    // registration could leave RaiseRegisteredSheet with a pointer to a deleted sheet.
    sheet->RegisterWithMainWindow();
    return true;
}

} // namespace

bool OpenAddItemsSheet(CCollectApp& app, wxWindow* parent, const NewItemPresets& presets, bool scanMode) {
    return OpenMainNewItemSheet(app, parent, presets, scanMode, {});
}

bool OpenAddItemsSheetWithPictures(CCollectApp& app, wxWindow* parent, const std::vector<wxString>& files) {
    return OpenMainNewItemSheet(app, parent, {}, false, files);
}

// A new-item sheet beside any other, with the presets `preset` gives it.
template <class Preset> bool OpenFurtherSheet(CCollectApp& app, wxWindow* parent, Preset&& preset) {
    ui::WaitCursor wait;
    CCoinFormSheet* sheet = NewSheet(app, false, DefaultParent(parent), 0);
    if (!sheet->PrepareNewItem(true)) {
        delete sheet;
        return false;
    }
    // Runs between preparing the row and creating the window, so the presets are in place when the
    // sheet is built.
    preset(*sheet);
    return Show(sheet);
}

bool OpenAddItemSheet(CCollectApp& app, CDisplayRecord* row, wxWindow* parent) {
    // The row is tested first because the lambda dereferences it. The lambda runs before
    // OpenFurtherSheet returns, so its captured pointer is not used after this call.
    return row && OpenFurtherSheet(app, parent, [row](CCoinFormSheet& sheet) {
               sheet.SetPresetRecord(row);
               // A location, category or beneficiary row presets what its node in the trees presets.
               if (const NodePreset preset = ReadRecordPreset(*row); preset.kind != NodePreset::Kind::None)
                   sheet.SetNodePreset(preset);
           });
}

bool OpenAddItemSheetForNode(CCollectApp& app, const CCoinCollObject* node, wxWindow* parent) {
    return node &&
           OpenFurtherSheet(app, parent, [node](CCoinFormSheet& sheet) { sheet.SetPresetNode(node); });
}

bool OpenItemProperties(CCollectApp& app, long itemId, int startPage, wxWindow* parent) {
    // An open sheet wins even if it shows another item; itemId is then not looked at.
    if (RaiseRegisteredSheet())
        return false;
    ui::WaitCursor wait;
    CCoinFormSheet* sheet = NewSheet(app, true, DefaultParent(parent), startPage);
    if (!sheet->SetItemRecordSet(itemId)) {
        AfxMessageBox(COrvanePropertySheet::IDS_RECORD_GONE, MB_OK | MB_ICONWARNING);
        delete sheet;
        return false;
    }
    if (!Show(sheet))
        return false;
    sheet->RegisterWithMainWindow();
    return true;
}

ListServices ItemListDialogs(CCollectApp& app) {
    // The handlers that need the application keep its address, so the application must outlive the
    // returned table.
    ListServices dialogs;
    // The dialogs the item lists open over their selected items.
    dialogs.severalItemsEditor = [app = &app](CTesselListView& list, long selectedCount) {
        CPropertiesDlg dialog(*app, selectedCount, wxGetTopLevelParent(&list));
        // An empty text answers both a cancelled dialog and an OK without any column value, so the
        // caller sees no update in either case.
        if (dialog.DoModal() != wxID_OK || dialog.m_columnValues.empty())
            return wxString();
        return dialog.m_strUpdateSQL;
    };
    // "Add an Attachment..." of the main menu: one attachment entered for all selected rows.
    dialogs.attachmentEntryDialog = [](wxWindow* parent, ListServices::AttachmentEntry& entry) {
        return editors::EnterAttachment(wxGetTopLevelParent(parent), entry.description, entry.path,
                                        entry.notes);
    };
    // "Add Item(s) to this Location..." and its likes on a list row: a sheet preset from the row.
    dialogs.addItemsForRow = [app = &app](CDisplayRecord& row, wxWindow* parent) {
        OpenAddItemSheet(*app, &row, wxGetTopLevelParent(parent));
    };
    dialogs.pictureFilesDrop = [app = &app](CTesselListView& list, const std::vector<wxString>& files) {
        OpenAddItemsSheetWithPictures(*app, wxGetTopLevelParent(&list), files);
    };
    dialogs.moveItemsDialog = [app = &app](CTesselListView& list, bool& copy) {
        CMoveCoinsDlg dialog(*app, wxGetTopLevelParent(&list));
        dialog.SetSourceList(&list);
        // On cancel the caller's copy flag keeps the value it had.
        if (dialog.DoModal() != wxID_OK)
            return false;
        copy = dialog.GetCopy();
        return true;
    };
    return dialogs;
}

ItemEditorParts ItemEditor() {
    ItemEditorParts parts;
    parts.extraPages = {&MakeItemNotebookPage, &MakeItemPicturesPage, &MakeItemAttachmentsPage};
    parts.editor = [](CDisplayRecord& record, const RecordEditorRequest& request) {
        // IDCANCEL also covers the case where another open sheet was raised instead. The null
        // parent makes DefaultParent choose the application's top window.
        CCollectApp* app = AfxGetApp();
        if (!app || !OpenItemProperties(*app, record.GetID(), request.startPage, nullptr))
            return IDCANCEL;
        // After a successful opening the registered sheet is the one just opened, so the notebook
        // entry is selected in the right item. An entryId of 0 asks for no entry.
        if (CCoinFormSheet* sheet = CCoinFormSheet::GetRegisteredSheet(); sheet && request.entryId != 0)
            SelectNotebookEntry(*sheet, request.entryId);
        return IDOK;
    };
    parts.newRecordEditor = [](CDisplayRecord& record, const RecordEditorRequest& request) {
        // A record of another kind gives null here and ends in IDCANCEL, before its values are
        // read.
        auto* values = dynamic_cast<CItemsSet*>(&record);
        CCollectApp* app = AfxGetApp();
        return values && app &&
                       OpenNewItemSheetWithPictures(*app, NewItemPresetOf(*values, request.pictureFiles),
                                                    request.captionId)
                   ? IDOK
                   : IDCANCEL;
    };
    return parts;
}

} // namespace itemeditor
