#pragma once
// The item records' part of the application object (document/app/CollectApp.h): item saves, state
// changes, asset numbers, links, deletion and the duplicate clean-ups. Its members are defined
// in the records/items files named in each group's heading.
#include "platform/ole/OleCurrency.h"
#include "platform/ole/OleDateTime.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>
#include <wx/arrstr.h>
#include <wx/string.h>

class CAppCore;
class ILocationList;
class CDataFileApp;
class CItemsSet;
class IItemLinkList;

// What a new item is prefilled with by the commands that open the item editor on one. IDs of
// -1 leave the new item's default.
struct NewItemPreset {
    wxString description;
    wxString assetNumber;
    wxString serialNumber;
    wxString status;
    wxString condition;
    long categoryId = -1;
    long locationId = -1;
    long roomId = -1;
    std::vector<wxString> pictureFiles; // in slot order; the files stay the caller's
};
// The preset that the editor of a new item reads from the item values it is handed (a record
// set on no row) and the request's picture files.
NewItemPreset NewItemPresetOf(const CItemsSet& values, const std::vector<wxString>& pictureFiles);
class IItemSelection;

// Where an item an operation made went: its ID and the location, room and category that show it.
// The caller shows it (the list sorted again, the node selected, the row selected).
struct PlacedItem {
    long id = 0;
    long locationId = 0;
    long roomId = 0;
    long categoryId = 0;
};

class CItemApp {
public:
    // New items without a location go to the default one of `locations`.
    CItemApp(CAppCore& core, CDataFileApp& dataFile, ILocationList& locations)
        : m_core(core), m_dataFile(dataFile), m_locations(locations) {}
    CItemApp(const CItemApp&) = delete;
    CItemApp& operator=(const CItemApp&) = delete;

public:
    // The core and the data file the items are stored in.
    CAppCore& Core() const { return m_core; }
    CDataFileApp& DataFile() const { return m_dataFile; }

    // ---- Item saves, states, numbers, links, deletion (records/items/...) ----
    // Item ID lists are std::vector<std::uint32_t> (ItemIdList of records/items/ItemsSet.h).
    // Operations that change several rows or tables run in one transaction: after a reported
    // failure nothing of the change stays.

    // Full item save (records/items/ItemSave.cpp): writes the editor's working copy of an
    // existing item to its row, the user fields UD13 to UD100 and UDDate3 too when the editor's
    // User Defined Fields page was shown. Trims the copy's asset number and stores the new
    // LastModified in it. False after the error has shown itself; the row is then unchanged.
    // With `storedRow` (the editor's record set on the item, its row kept as read when the
    // editor read it): the row is written only while the file still holds it as read; otherwise
    // nothing is written and the 3197 exception ("Data has changed; operation stopped.") goes to
    // the caller unreported, so that it can offer the stored item instead.
    bool SaveItem(class CItemsSet& workingCopy, bool userFieldsPageVisited,
                  class CDaoRecordset* storedRow = nullptr);

    // State changes and their notebook entries (records/items/ItemStateChanges.cpp). The
    // related items of an item are its children, its parent and its parent's other children,
    // never the item itself nor grandchildren. The bulk operations change the related items
    // only (the caller changes the item itself) and answer false after a reported failure.
    void CollectRelatedItemIDs(long itemId, std::vector<std::uint32_t>& ids);
    void CollectChildItemIDs(const std::vector<std::uint32_t>& items, std::vector<std::uint32_t>& related);
    bool MoveItemsToLocationAndRoom(long itemId, long locationId, long roomId);
    bool MoveItemsToLocation(long itemId, long locationId);
    bool SetItemsStatus(long itemId, const wxString& status, bool writeEntries);
    bool SetItemsAssignment(long itemId, const wxString& assignee, long employeeId, long customerId,
                            bool writeEntries);
    bool SetItemsDisposalDateAndMethod(long itemId, const class CItemsSet& item);
    // Disposes of the listed items and their related items, each once, with an entry each.
    bool DisposeItems(const std::vector<std::uint32_t>& ids, const COleDateTime& disposalDate, long methodId,
                      const wxString& reason);
    bool LogStatusChange(long itemId, const wxString& oldStatus, const wxString& newStatus);
    bool LogAssignmentChange(long itemId, const wxString& newAssignee, long employeeId, long customerId,
                             const wxString& oldAssignee);
    bool LogDisposedItem(long itemId, const wxString& dateText, long methodId, const wxString& reason);
    static constexpr long kNoDisposalQuantity = -1;
    bool LogDisposal(long itemId, const wxString& originLocation, const wxString& originRoom, long methodId,
                     const COleDateTime& disposalDate, const wxString& reason,
                     long quantity = kNoDisposalQuantity);
    // Sets LastModifiedBy and LastModified of the item; false after a reported failure.
    bool StampItemModified(long itemId);
    // The name of a disposal method; no row leaves `name` as it was. False after a reported error.
    bool GetDisposalMethodName(long methodId, wxString& name);

    // Asset numbers (records/items/AssetNumbers.cpp). The lookups skip the deleted-items and
    // disposed locations; the existence test and the delete by number do not.
    bool FindImportItemByAssetNumber(const wxString& assetNumber);
    bool FindItemByAssetNumber(const wxString& assetNumber, long& id, long& locationId, long& roomId,
                               long& categoryId);
    bool FindItemBySerialNumber(const wxString& serialNumber, long& id, long& locationId, long& roomId,
                                long& categoryId);
    bool FindItemIdByAssetNumber(const wxString& assetNumber, long& id);
    bool DeleteItemByAssetNumber(const wxString& assetNumber);
    bool AssetNumberExists(const wxString& assetNumber);
    // Leading letters, the digits after them (clamped to 2147483647) and the letters after those.
    static void SplitAssetNumber(const wxString& text, wxString& prefix, long& number, wxString& suffix);
    // Natural order of two codes; ascending when the flag is not 0, else descending.
    static int CompareAssetNumbers(const wxString& a, const wxString& b, int ascending);
    // The free asset number rule on a record set standing on a new row that has no asset
    // number: the company prefix and the first unused counter from the row's ID. Then, in every
    // case, empty asset numbers become the row's ID. False after a reported failure.
    bool AssignFreeAssetNumber(class CItemsSet& newItem);
    // Creates an item for a scanned code that no lookup found, with the defaults of a new item,
    // and gives it a free asset number when it has none; answers where it went. None after a
    // reported failure (the row and its number land together or not at all).
    std::optional<PlacedItem> AddItemForScannedCode(long locationId, const wxString& assetNumber, const wxString& serialNumber,
                               const wxString& barCode);
    // Opens the closed record set on no rows and starts a new row (AddNew) with the defaults of
    // a new item; the caller fills it and calls Update.
    void BeginNewItem(class CItemsSet& newItem);

    // Items made from webcam snapshots (records/items/WebCamItems.cpp). A category, location or
    // room ID of -1 leaves the new item's default. Quick add writes the item with a copy of
    // every snapshot in the picture folder and gives it a free asset number when it has none;
    // it answers where the item went only when the item and all its pictures were stored (a
    // failure leaves neither the row nor any of its picture files). The snapshot files stay
    // where they are in both cases.
    std::optional<PlacedItem> AddItemFromWebCam(const wxString& description, const std::vector<wxString>& pictureFiles,
                           long categoryId, long locationId, long roomId, const wxString& status,
                           const wxString& condition, const wxString& assetNumber,
                           const wxString& serialNumber);
    // Opens the item kind's editor of a new record (data/datafile/RecordKinds.h) on a new item prefilled
    // with the same values and pictures; it is saved only when the user confirms the editor.
    // False when no editor could be opened (after a message).
    bool AddItemFromWebCamAndEdit(const wxString& description, const std::vector<wxString>& pictureFiles,
                                  long categoryId, long locationId, long roomId, const wxString& status,
                                  const wxString& condition, const wxString& assetNumber,
                                  const wxString& serialNumber);

    // The current company's asset-number prefix, which the company record sets when loaded.
    const wxString& GetAssetPrefix() const { return m_strAssetPrefix; }
    void SetAssetPrefix(const wxString& prefix) { m_strAssetPrefix = prefix; }

    // Item links (records/items/ItemLinks.cpp); the lists are the Linked Assets page's.
    bool MarkItemAsParent(long itemId);
    bool SaveChildLinks(class CItemsSet& record);
    void FillParentItemList(class CItemsSet* record, class IItemLinkList& list);
    void FillChildItemList(class CItemsSet* record, class IItemLinkList& list);
    void LinkChildItems(class IItemSelection& mainList, class CItemsSet* record);
    wxString PickParentItem(class IItemSelection& mainList, class CItemsSet* record);
    void LinkToParentByAssetNumber(const wxString& assetNumber, class CItemsSet* record);
    void AddChildByAssetNumber(const wxString& assetNumber, class CItemsSet* record);
    void UnlinkFromParent(class CItemsSet* record, class IItemLinkList& parentList);
    void UnlinkSelectedChildren(class IItemLinkList& childList);

    // Item deletion (records/items/ItemDeletion.cpp). Emptying deletes the rows of the items in
    // the deleted-items location with their notebook entries, attachments and depreciation rows
    // in one transaction, then their picture files, and broadcasts view hint 7.
    void EmptyDeletedItemsLocation();
    bool IsEmptyingDeletedItems() const { return m_bEmptyingDeletedItems; }
    bool DeleteItemNotebookEntries(const std::vector<std::uint32_t>& ids);
    bool DeleteItemAttachments(const std::vector<std::uint32_t>& ids);
    bool DeleteItemDepreciationRows(const std::vector<std::uint32_t>& ids);
    bool DeleteItemPictureFiles(const std::vector<std::uint32_t>& ids);
    // "Are you sure you want to delete '<name>'?" with Yes and No; false for No.
    bool ConfirmDelete(const wxString& name);
    // The system's text of the error code in an OK box captioned `caption` ("ERROR" when empty).
    void ShowLastError(int errorCode, const wxString& caption);
    // The picture folder, ending in "/": the ImagesDirectory setting, else the product's
    // "AssetImages" folder, which then becomes the setting's text.
    wxString GetImagesFolder();

    // Duplicate clean-up and audit marks (records/items/DuplicateCleanup.cpp). A move answers
    // true when the user confirmed it and it ran; the caller then reads the lists again.
    bool MoveDuplicateItems();
    bool MoveDuplicateAssetNumberItems();
    bool MoveDuplicateSerialNumberItems();
    bool DeleteDuplicateAttachments();
    bool DeleteDuplicateEmployees();
    bool MarkItemsAudited(const wxArrayString& assetNumbers);

    // ---- Item record operations (records/items/ItemSummaryTexts.cpp) ----
    // CalcProfit over an item record: its Profit member receives sale - cost and `text` the
    // percentage; both stay as they were when either amount is zero or has no value.
    static void CalcItemProfit(class CItemsSet& record, const COleCurrency& cost, const COleCurrency& sale,
                               wxString& text);

private:
    // Runs the statement of a bulk update of related items; false after a reported failure.
    bool RunItemStatements(const std::vector<wxString>& statements);
    bool InsertNotebookEntry(const wxString& sql);
    bool DisposeOneItem(long itemId, const COleDateTime& disposalDate, long methodId);
    bool AskAndRunCleanup(unsigned int questionId, const wxString& sql);
    bool RunCleanup(const wxString& sql);

    CAppCore& m_core;
    CDataFileApp& m_dataFile;
    ILocationList& m_locations;
    wxString m_strAssetPrefix;
    bool m_bEmptyingDeletedItems = false;
};

// The running application object's item part; null without an application object.
CItemApp* AfxGetItemApp();
