#pragma once
// CCoinFormSheet: the item editor, a modeless, resizable property sheet in which the user adds
// items ("Add Item(s)") or edits one stored item ("Item Properties"). It owns the record set of
// the item and, for a stored item, the working copy that the pages edit and the save writes;
// a new item is edited directly in the record set's new row. Its pages are General, Additional,
// User Defined Fields, the further pages the program sets (SetExtraPages: notebook, pictures,
// attachments), Linked Assets and Depreciation. The General page writes the item, last
// of all pages. The sheet restores and saves its placement and tells the main window while the
// sheet it opened is open.
#include "records/items/ItemsSet.h"
#include "windows/editors/OrvanePropertySheet.h"
#include "windows/itemeditor/AdditionalPage.h"
#include "windows/itemeditor/DepreciationPage.h"
#include "windows/itemeditor/GeneralPage.h"
#include "windows/itemeditor/ItemLinksPage.h"
#include "windows/itemeditor/NodePreset.h"
#include "windows/itemeditor/UserFieldsPage.h"

#include <functional>
#include <memory>
#include <vector>

class CCoinCollObject;
class CCollectApp;
class CDisplayRecord;

// What a lookup or a capture dialog hands to a new item.
struct NewItemPresets {
    wxString barcode;
    wxString description;
    wxString assetNumber;
    wxString serialNumber;
    long categoryId = 0;
    wxString status;
    wxString condition;
};

class CCoinFormSheet : public COrvanePropertySheet {
public:
    static constexpr unsigned int IDS_ADD_ITEMS = 122;       // "Add Item(s)"
    static constexpr unsigned int IDS_ITEM_PROPERTIES = 927; // "Item Properties"
    static constexpr unsigned int IDS_CLOSE = 141;           // "Close"
    // Where the placement is kept: the binary value "WP" of the section "AddAssetDlg".
    static constexpr const char* kPlacementSection = "AddAssetDlg";
    static constexpr const char* kPlacementEntry = "WP";

    // The sheet and its pages work on the application given: its data file, lookups, settings
    // and the user's rights.
    CCoinFormSheet(CCollectApp& app, const wxString& caption, bool existingRecord, wxWindow* parent,
                   int startPage = 0);
    ~CCoinFormSheet() override;

    // ---- Before the window ----
    // A record set on no row, with (isNew) a new row in add mode and its defaults and presets;
    // null after a reported error.
    CItemsSet* PrepareNewItem(bool isNew, const NewItemPresets& presets = {});
    // The values every new row starts with (flags off, tracking as the settings say, full
    // business use, no depreciation, created by the user now).
    static void SetNewRowDefaults(CCollectApp& app, CItemsSet& set);
    // After a save that went back: the record set on a fresh new row with these values; false
    // (reported) when it could not start one.
    bool RestartNewRow(const CItemsSet& values);
    // The stored item of that ID, in a record set of the sheet's own; false (reported) when the
    // item cannot be read.
    bool SetItemRecordSet(long itemId);
    // Makes and shows the window, applies the presets and the stored placement.
    bool CreateSheet();

    CCollectApp& App() const { return m_app; }

    // ---- The item ----
    CItemsSet* GetItemSet() const { return m_pItemSet.get(); }
    // The values the pages edit: the working copy of a stored item, the new row of a new one.
    CItemsSet& GetItemTarget();
    CItemsSet& GetWorkingCopy() { return *m_workingCopy; }
    // The shared pages (notebook, attachments) work on the values the pages edit.
    CDisplayRecord* GetEditedRecord() override { return m_pItemSet ? &GetItemTarget() : nullptr; }
    // The General page shows the status a notebook entry set.
    void OnRecordStatusChanged() override;
    // The record's values into the working copy.
    void CopyFromItemRecord();
    bool IsUserFieldsPageVisited() const { return m_userFieldsPage.IsVisited(); }
    const itemeditor::NodePreset& GetNodePreset() const { return m_nodePreset; }
    void SetPresetNode(const CCoinCollObject* node);
    // The row a new item was requested from (a category or employee row); read when the window
    // is made.
    void SetPresetRecord(CDisplayRecord* record) { m_pPresetRecord = record; }
    // The presets a node of the trees would give, from a list row that stands for one.
    void SetNodePreset(const itemeditor::NodePreset& preset) {
        m_nodePreset = preset;
        m_hasPresetNode = true;
    }

    // ---- Pages ----
    CCoin1Page& GetGeneralPage() { return m_generalPage; }
    CCoin2Page& GetAdditionalPage() { return m_additionalPage; }
    CUserFieldsPage& GetUserFieldsPage() { return m_userFieldsPage; }
    CItemLinksPage& GetLinksPage() { return m_linksPage; }
    CDepreciationPage& GetDepreciationPage() { return m_depreciationPage; }
    // After Apply: the General page on top, reset for the next item.
    void ReturnToGeneralPage();
    // The further pages, made for every sheet made from now on in their order and placed before
    // Linked Assets; they replace the ones set before.
    using PageMaker = std::function<std::unique_ptr<CPropertyPage>(CCoinFormSheet&)>;
    static void SetExtraPages(std::vector<PageMaker> makers);

    // ---- The sheet's buttons ----
    // OK saves through the pages and closes; the sheet stays open on a page that refused or on
    // the General page when its save failed.
    void OnSheetOK() override;
    void OnSheetCancel() override;
    void OnSheetApply() override;
    // The General page's save did not write the item.
    void SaveFailed() { m_bSaveFailed = true; }
    // After a save refused because the item changed elsewhere: the sheet closes without saving
    // and the item opens anew as the file now holds it, on the same page.
    void ReloadStoredItem();
    // Cancel reads "Close" once an item was stored.
    void SetCancelToClose();

    // ---- The main window ----
    // The sheet the main window waits for (opened by its Add Item(s) or Properties); the hook
    // hears when it opens (the sheet) and closes (null).
    static CCoinFormSheet* GetRegisteredSheet();
    void RegisterWithMainWindow();
    static void SetRegistrationHook(std::function<void(CCoinFormSheet*)> hook);
    // The window placement as stored, or false when there is none of the right size.
    static bool ReadPlacement(CCollectApp& app, wxRect& rect);

    bool m_bNewItemPrepared = false;
    bool m_bScanMode = false;
    bool m_bCancelled = false;
    bool m_bPicturesPageVisited = false;
    wxString m_strPresetBarcode, m_strPresetAssetNum, m_strPresetSerial;
    wxString m_strUserFieldsTitle;

private:
    void ApplyOpenerPresets();
    void SavePlacement();
    void CloseSheet();
    void ForgetSheet();

    CCollectApp& m_app;
    std::unique_ptr<CItemsSet> m_pItemSet;
    std::unique_ptr<CItemsSet> m_workingCopy;
    itemeditor::NodePreset m_nodePreset;
    bool m_hasPresetNode = false;
    CDisplayRecord* m_pPresetRecord = nullptr;
    int m_requestedStartPage = 0;
    bool m_bSaveFailed = false;
    bool m_closing = false;

    CCoin1Page m_generalPage;
    CCoin2Page m_additionalPage;
    CUserFieldsPage m_userFieldsPage;
    std::vector<std::unique_ptr<CPropertyPage>> m_extraPages;
    CItemLinksPage m_linksPage;
    CDepreciationPage m_depreciationPage;
};
