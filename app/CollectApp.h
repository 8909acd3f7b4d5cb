#pragma once
// The application object: the one global object of the program. It owns the open data file,
// the settings read at start-up and the services every subsystem calls. It is a plain object,
// free of windows, so the non-GUI core and its tests can use it; the wx application class of
// the program owns one; the window layer reaches the core through the user-interface services
// (platform/ui/UserInterface.h), the document (app/AppDocument.h) and the record editors
// (db/RecordEditors.h), each installed once.
//
// Its members are grouped by concern; each group is defined in the .cpp file named in its
// heading, in the folder of the subsystem that owns it.

#include "app/FieldName.h"
#include "app/Subsystems.h"
#include "platform/ole/OleCurrency.h"
#include "platform/ole/OleDateTime.h"
#include "platform/ole/OleVariant.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Rect.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class IAppDocument;
class CADOConnection;
class CADODatabase;
class CCoinCollObject;
class CCollectDoc;
class CDaoDatabase;
class CDaoException;
class wxWindow;

// The answers of CCollectApp::ShellOpen, as callers test them: above 32 means opened.
constexpr int SE_ERR_FNF = 2;      // the file does not exist
constexpr int SE_ERR_NOASSOC = 31; // nothing on the desktop opens the target
constexpr int SHELL_OPEN_OK = 33;

class CCollectApp {
public:
    CCollectApp();
    virtual ~CCollectApp();
    CCollectApp(const CCollectApp&) = delete;
    CCollectApp& operator=(const CCollectApp&) = delete;

    // ---- Registry settings (app/Settings.cpp) ----
    // Settings live in two keys: the settings key (GetRegistryKeyPath), which the setup program
    // creates and this program never does, and the framework's profile key (GetProfileKeyPath)
    // with the page margins, the recent files and one placement subkey per resizable dialog.
    // Every reader and writer opens the key, works and closes it; when the key cannot be
    // opened the in-memory value stays as it is. A damaged settings file is reported once per
    // run and never written.
    struct MarginRect {
        std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    };
    static wxString GetRegistryKeyPath();
    static wxString GetProfileKeyPath();
    registry::HKEY GetSettingsHive() const { return m_SettingsHive; }

    bool LoadDataDirectory();
    // Chooses the settings hive: false when DataDirectory is in neither hive.
    bool CheckRegistrySettings();
    bool LoadImagesDirectory();
    bool LoadReportsDirectory();
    bool LoadBackupDirectory();
    void LoadShowThumbnails();
    void LoadBackupInterval();
    void LoadItemEntrySettings();
    void LoadLastWebCamUsed();
    void LoadAmazonDomain();
    // The launch counter: incremented at every start, reset after the automatic backup and
    // whenever the backup interval is saved. The running program's counter is not reset.
    void IncrementCompactCounter();
    void ResetCompactCounter();

    bool SetDataDirectory(const wxString& folder);
    bool SetImagesDirectory(const wxString& folder);
    bool SetBackupDirectory(const wxString& folder);
    bool SaveReportsDirectory(const wxString& folder);
    void SetBackupInterval(std::uint32_t starts);
    void SetFontHeight(int height);
    void SetAmazonDomain(int number);
    void SaveShowThumbnails();
    void SaveItemEntrySettings();

    // Page margins in twips, kept as the profile's binary value PageMargin.
    void LoadPageMargin();
    void SavePageMargin();
    const MarginRect& GetPageMargin() const { return m_PageMargin; }
    void SetPageMargin(const MarginRect& margin) { m_PageMargin = margin; }

    // The framework's profile: a section is a subkey of the profile key, an empty section the
    // key itself. Reads give the default when the key or value is missing; writes create them.
    bool GetProfileBinary(const wxString& section, const wxString& entry,
                          std::vector<std::uint8_t>& data) const;
    bool WriteProfileBinary(const wxString& section, const wxString& entry, const void* data, size_t size);
    wxString GetProfileString(const wxString& section, const wxString& entry,
                              const wxString& defaultValue = wxString()) const;
    bool WriteProfileString(const wxString& section, const wxString& entry, const wxString& value);
    int GetProfileInt(const wxString& section, const wxString& entry, int defaultValue) const;
    bool WriteProfileInt(const wxString& section, const wxString& entry, int value);
    // The recent-file list of four entries, most recent first.
    std::vector<wxString> GetRecentFiles() const;
    void AddToRecentFileList(const wxString& path);
    // Deletes the placement subkeys of the resizable dialogs (failures ignored).
    void DeleteDialogPlacements();

    // Plain reads and writes of the members; no registry access.
    int GetFontHeight() const { return m_FontHeight; }
    int GetAmazonDomain() const { return m_AmazonDomain; }
    std::uint32_t GetBackupInterval() const { return m_BackupInterval; }
    std::uint32_t GetLaunchCounter() const { return m_LaunchCounter; }
    int GetThumbnailMode(int listKind = 0) const { return m_ShowThumbnails; }
    void SetThumbnailMode(int mode) { m_ShowThumbnails = mode; }
    int GetListDisplayMode(int listType) const;
    int GetMultiplyBaseCost() const { return m_MultiplyBaseCost; }
    void SetMultiplyBaseCost(int value) { m_MultiplyBaseCost = value; }
    int GetAutoShrinkImages() const { return m_AutoShrinkImages; }
    void SetAutoShrinkImages(int value) { m_AutoShrinkImages = value; }
    int GetUseWebcam() const { return m_UseWebcam; }
    void SetUseWebcam(int value) { m_UseWebcam = value; }
    bool GetDefaultTrackLocation() const { return m_DefaultTrackLocation; }
    void SetDefaultTrackLocation(bool value) { m_DefaultTrackLocation = value; }
    bool GetDefaultTrackStatus() const { return m_DefaultTrackStatus; }
    void SetDefaultTrackStatus(bool value) { m_DefaultTrackStatus = value; }
    int GetLastWebCamUsed() const { return m_LastWebCamUsed; }
    const wxString& GetDataDirectory() const { return m_DataDirectory; }
    const wxString& GetImagesDirectory() const { return m_ImagesDirectory; }
    const wxString& GetBackupDirectory() const { return m_BackupDirectory; }
    const wxString& GetReportsFolder() const { return m_ReportsDirectory; }

private:
    // Opens the settings key; a damaged settings file is reported (once per hive and run).
    bool OpenSettingsKey(registry::Key& key, registry::HKEY hive, registry::REGSAM rights);
    void ReportDamagedSettings(registry::HKEY hive);

    registry::HKEY m_SettingsHive = registry::HKEY_CURRENT_USER;
    wxString m_DataDirectory;
    wxString m_ImagesDirectory;
    wxString m_ReportsDirectory;
    wxString m_BackupDirectory;
    int m_FontHeight = 16; // the constructor chooses it from the screen size
    int m_AmazonDomain = 1;
    int m_LastWebCamUsed = 0;
    int m_MultiplyBaseCost = 0;
    int m_AutoShrinkImages = 1;
    int m_UseWebcam = 0;
    bool m_DefaultTrackLocation = true;
    bool m_DefaultTrackStatus = true;
    std::uint32_t m_BackupInterval = 0;
    std::uint32_t m_LaunchCounter = 0;
    int m_ShowThumbnails = 1;
    MarginRect m_PageMargin;
    bool m_SettingsDamageReported[2] = {false, false};

public:
    // ---- Program folders and paths (app/Folders.cpp) ----
    // Folder texts end in "/" where they stand for a folder to put files in (the product
    // folder and its sub-folders, the data folder once completed); the program folder and
    // the exports folder have none.
    wxString MakeProductFolder(const wxString& sub);
    void CreateExportsFolder();
    const wxString& GetExportsFolder() const { return m_ExportsFolder; }
    // The data file in the data folder; an empty data folder text becomes the default Data
    // folder and a missing "/" is added, both to the stored text itself.
    wxString GetDataFilePath();
    static wxString GetProgramFolder();
    static int FolderExists(const wxString& path);
    // Asks for a folder. Cancel empties `folder` and answers false.
    bool BrowseForFolder(wxString& folder, const wxString& title, wxWindow* owner,
                         const wxString& initialFolder);
    // The user's documents folder ($XDG_DOCUMENTS_DIR, else the XDG user directory).
    static wxString GetDocumentsFolder();

private:
    wxString m_ExportsFolder;

public:
    // ---- Formatters and small helpers (app/Formatters.cpp) ----
    // Money texts. Modes of FormatCurrency for a null amount: 0 empty, 1 "----", 2 "0.00".
    // An invalid amount leaves `text` as it was. Display texts follow the current locale;
    // the SQL texts always have a decimal point.
    static void FormatCurrency(const COleCurrency& currency, wxString& text, int mode);
    static void FormatCurrencyPadded(const COleCurrency& currency, wxString& text, int mode);
    static void FormatDoubleForSQL(double value, wxString& text);
    static void FormatCurrencyForSQL(const COleCurrency& currency, wxString& text);
    // The display text of a list cell's value, at most size - 1 characters. A by-reference
    // value (or no room at all) leaves `buffer` as it was.
    static void VariantToDisplayText(wxString& buffer, size_t size, const COleVariant& variant);
    // Shortens `text` for a cell of `width` pixels: "..." is appended, then one character
    // before it goes per pass until the text fits; below four characters the dots go too.
    // `textWidth` measures a text in the list's font.
    static void ShortenTextWithEllipsis(wxString& text, int width,
                                        const std::function<int(const wxString&)>& textWidth);
    // English month name of 1..12; any other number gives an empty text.
    static void GetMonthName(wxString& text, int month);
    // Days of the date's month; 0 for a date that is not valid.
    static int GetDaysInMonth(const COleDateTime& date);
    // Decimal digits of n (of its magnitude for a negative n; 0 has one digit).
    static int CountDigits(int64_t n);
    static bool GetProductTitle(wxString& text);
    // Adds the company's section names that `list` lacks (compared without case).
    bool SplitCompanyList(wxArrayString& list) const;
    // The company record's ";"-separated section list; the company record sets it when loaded.
    void SetCompanySectionStrings(const wxString& sections) { m_companySectionStrings = sections; }
    const wxString& GetCompanySectionStrings() const { return m_companySectionStrings; }
    // Opens a file with its default application or a web address with the browser. Answers
    // above 32 on success, SE_ERR_FNF for a missing file, SE_ERR_NOASSOC when nothing opened it.
    // The show command has no meaning here and is accepted for the callers' sake.
    int ShellOpen(const wxString& target, int showCommand);
    // True for a target that names a web address rather than a file.
    static bool IsWebAddress(const wxString& target);
    bool IsSmallScreen();
    // Drives the progress bar of status-bar pane 33206: on at 0, off at 100; quiet at shut-down.
    void SetStatusBarProgress(int percent);
    void RefreshViewByListIfActive();
    // Set for the whole of the shut-down; progress and refreshes stay quiet meanwhile.
    void SetShuttingDown(bool shuttingDown) { m_bShuttingDown = shuttingDown; }
    bool IsShuttingDown() const { return m_bShuttingDown; }
    static constexpr int kProgressPaneId = 33206;

private:
    wxString m_companySectionStrings;
    bool m_bShuttingDown = false;

public:
    // ---- Item profit and aspect-ratio rectangles (app/Geometry.cpp, app/Profit.cpp) ----
    // Profit = sale - cost into `profit` and the percentage of the cost as "%10.02f" into
    // `text`. When either amount is zero, null or invalid, both are left as they were.
    static void CalcProfit(COleCurrency& profit, const COleCurrency& cost, const COleCurrency& sale,
                           wxString& text);
    // The largest rectangle of the aspect that fills the full width or height of `rect`,
    // centred in the other direction.
    static CRect CenterRectWithAspectRatio(const CRect& rect, int aspectWidth, int aspectHeight);
    // `rect` shrunk symmetrically on two opposite sides to the aspect.
    static CRect FitRectToAspectRatio(int aspectWidth, int aspectHeight, const CRect& rect);

    // ---- Database error reporting (db/DaoErrorReport.cpp) ----
    // Shows a DAO error as "<description> (<number>)" with the main window disabled, then has
    // the active item list read again. An exception without an error record shows its own
    // text. Never throws; the caller keeps the exception.
    void ReportDaoError(const CDaoException* e);
    // The text after the first "WHERE " of `sql` without its statement-ending semicolons
    // (db/ExtractWhere.cpp).
    static wxString ExtractWhereClause(const wxString& sql);

public:
    // ---- Opening, checking and compacting the data file (db/...) ----
    // Opening (db/DataFileOpen.cpp). OpenDataFile answers true when the data file is open and
    // has passed the schema check (and the upgrade when it was behind); false when it is not
    // open, the user having been told why or having cancelled. createDatabaseObject is true
    // only at start-up.
    bool OpenDataFile(bool createDatabaseObject);
    // Closes the data file; with deleteObject the database object goes too.
    bool CloseDatabase(bool deleteObject);
    CDaoDatabase* GetDatabase() const { return m_pDatabase.get(); }
    // Table helpers. Names compare exactly (case-sensitive); the flag is not used.
    bool TableExists(const wxString& name, int flag, CDaoDatabase* database);
    bool DataFileHasTable(const wxString& name);
    bool RenameTable(const wxString& oldName, const wxString& newName);
    bool CountAssets(long& count);
    // The password last typed at the password prompt; kept in memory only.
    void SetDataFilePassword(const wxString& password) { m_strDataFilePassword = password; }
    const wxString& GetDataFilePassword() const { return m_strDataFilePassword; }
    // The login name of the user, read at every open.
    const wxString& GetWindowsUserName() const { return m_strWindowsUserName; }
    // Makes a new data file at `path` with every table of a current file (never over an
    // existing file); the application's database object is left closed. False after telling
    // the user why.
    bool CreateDataFile(const wxString& path);

    // Schema check and upgrade (db/SchemaUpgrade.cpp). CheckSchema answers true when the
    // file needs the upgrade.
    bool CheckSchema();
    bool UpgradeSchema();
    // Makes the indexes of the schema's list that the file lacks (a current file skips the
    // upgrade, so an index added to the list later reaches it here).
    void AddMissingIndexes();
    bool AddFieldNameRow();
    bool EnsureLabelAndStatusColumns();

    // Start-up data repairs (db/StartupRepairs.cpp).
    bool RenumberFieldNames();
    bool FixEmptyAssetNumbers();
    bool FixLifeInYears();
    bool EnsureDisposedLocation();
    bool EnsureNoLocationLocation();
    bool RepairItemLocations();
    bool MoveOrphanedRecords(bool showMessages);
    long GetDisposedLocationID() const { return m_lDisposedLocationID; }
    long GetNoLocationID() const { return m_lNoLocationID; }

    // Compaction and repair (db/Compaction.cpp); the launch counter is with the settings.
    bool CompactDataFile(const wxString& targetFolder, bool noReopen, bool reloadDocument);
    bool RepairDataFile();
    bool IsCompacting() const { return m_bIsCompacting; }
    // After an operation met 3049: runs the quick check on the open file and, when it finds
    // damage, offers the repair (once per open file). A repair the user accepts runs at the
    // next RunRequestedRepair, when no operation holds records of the file.
    void OfferRepairOfDamagedFile();
    // Runs the repair the user accepted; answers whether one ran. Start-up calls it after its
    // data steps, the main window when it is idle.
    bool RunRequestedRepair();

private:
    // Runs one statement of the Jet dialect as a temporary query definition (see changes).
    void RunTemporaryQuery(const wxString& sql);
    // Reopens the data file after a failed compaction or repair, telling the user when that fails.
    void ReopenAfterFailure();
    // The compaction whose target is the data file itself (db/Compaction.cpp).
    bool CompactIntoItself(const wxString& source, const wxString& keptCopy, const wxString& password,
                           bool noReopen);

    // Shared so that the owner's destructor needs no complete type; only this object holds it.
    std::shared_ptr<CDaoDatabase> m_pDatabase;
    wxString m_strDataFilePassword;
    wxString m_strWindowsUserName;
    long m_lDisposedLocationID = 0;
    long m_lNoLocationID = 0;
    bool m_bIsCompacting = false;
    bool m_bRepairOffered = false;
    bool m_bRepairRequested = false;

public:
    // ---- Lookup records (records/lookups/...) ----
    // The ID of the deleted-items location (Type 666), which the location manager records when
    // it fills the Locations tree; 0 until then.
    long GetDeletedItemsLocationID() const { return m_lDeletedItemsLocationID; }
    void SetDeletedItemsLocationID(long id) { m_lDeletedItemsLocationID = id; }
    // Looks an employee up by number (records/lookups/EmployeesSet.cpp): the first employee
    // with exactly that number gives its ID and display name; no employee gives the ID 0 and
    // leaves the name. An empty number, or a database error, leaves both outputs as they were.
    void FindEmployeeByNumber(const wxString& number, long& employeeId, wxString& name);

private:
    long m_lDeletedItemsLocationID = 0;

public:
    // ---- Lookup names and maps (records/lookups/...) ----
    // Names and field texts by key (records/lookups/AppNamesById.cpp), one query each on the
    // data file. A key without a row gives an empty text or false with no message; a database
    // error is reported and gives the same. The BOOL forms change `text` only when they answer
    // true; the category, location and room-location names and the field texts answer the key
    // 0 without a query.
    wxString GetVehicleTitle(long vehicleId);
    wxString GetEmployeeName(long employeeId);
    wxString GetCustomerName(long customerId);
    wxString GetDealerName(long dealerId);
    wxString GetInsurerName(long insurerId);
    wxString GetManufacturerName(long manufacturerId);
    wxString GetRoomName(long roomId);
    wxString GetSetName(long nameId);
    bool GetCategoryName(long categoryId, wxString& text);
    bool GetLocationName(long locationId, wxString& text);
    bool GetRoomLocationName(long roomId, wxString& text);
    wxString GetVehicleFieldText(long vehicleId, const wxString& column);
    wxString GetEmployeeFieldText(long employeeId, const wxString& column);
    wxString GetCustomerFieldText(long customerId, const wxString& column);
    // Stores a text into one column of an employee row (the import's employee number or e-mail).
    void GetEmployeeFieldForImport(long employeeId, const wxString& column, const wxString& value);

    // A category's texts and depreciation defaults (records/lookups/CategoriesSet.cpp). False
    // when no category has the key (the outputs stay); a Null method or life leaves its output.
    bool GetCategoryFields(long categoryId, wxString& name, wxString& description, wxString& numberOrCode,
                           long& depMethod, long& lifeInYears);
    // Gives every item of the category that depreciation method and life.
    bool ApplyCategoryDepreciation(long categoryId, long depMethod, long lifeInYears);

    // The company whose rows new locations are stamped with (CompanyClientID); 0 until the
    // company record sets it.
    long GetCurrentCompanyID() const { return m_lCurrentCompanyID; }
    void SetCurrentCompanyID(long id) { m_lCurrentCompanyID = id; }

private:
    long m_lCurrentCompanyID = 0;

public:
    // ---- Item saves, states, numbers, links, deletion (records/items/...) ----
    // Item ID lists are std::vector<std::uint32_t> (ItemIdList of records/items/ItemsSet.h).
    // Operations that change several rows or tables run in one transaction: after a reported
    // failure nothing of the change stays.

    // Full item save (records/items/ItemSave.cpp): writes the editor's working copy of an
    // existing item to its row, the user fields UD13 to UD100 and UDDate3 too when the editor's
    // User Defined Fields page was shown. Trims the copy's asset number and stores the new
    // LastModified in it. False after the error has shown itself; the row is then unchanged.
    bool SaveItem(class CItemsSet& workingCopy, bool userFieldsPageVisited);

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
    // gives it a free asset number when it has none and shows it in the item list. False after
    // a reported failure (what was written by then stays).
    bool AddItemForScannedCode(long locationId, const wxString& assetNumber, const wxString& serialNumber,
                               const wxString& barCode);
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

    // Duplicate clean-up and audit marks (records/items/DuplicateCleanup.cpp).
    bool MoveDuplicateItems();
    bool MoveDuplicateAssetNumberItems();
    bool MoveDuplicateSerialNumberItems();
    bool DeleteDuplicateAttachments();
    bool DeleteDuplicateEmployees();
    bool MarkItemsAudited(const wxArrayString& assetNumbers);

private:
    // Runs the statement of a bulk update of related items; false after a reported failure.
    bool RunItemStatements(const std::vector<wxString>& statements);
    bool InsertNotebookEntry(const wxString& sql);
    bool DisposeOneItem(long itemId, const COleDateTime& disposalDate, long methodId);
    bool AskAndRunCleanup(unsigned int questionId, const wxString& sql);
    bool RunCleanup(const wxString& sql);

    wxString m_strAssetPrefix;
    bool m_bEmptyingDeletedItems = false;

public:
    // ---- Item record operations (records/items/ItemSummaryTexts.cpp) ----
    // CalcProfit over an item record: its Profit member receives sale - cost and `text` the
    // percentage; both stay as they were when either amount is zero or has no value.
    static void CalcItemProfit(class CItemsSet& record, const COleCurrency& cost, const COleCurrency& sale,
                               wxString& text);

public:
    // ---- Lookup helpers (records/lookups/...) ----
    // The helpers' state (records/lookups/LookupCaches.h), made on first use. The window layer
    // registers its Categories tree and location nodes there.
    struct LookupCaches& GetLookupCaches();

    // Category tree loading (records/lookups/CategoryTreeLoader.cpp): one node per category,
    // mapped by its ID; false after a reported failure to read the table.
    bool LoadCategoryTree(class ICategoryTree& tree);

    // Attachment rows (records/lookups/AttachmentRows.cpp). Texts are stored as given.
    // One row per non-empty path, described by the file's name and extension.
    bool AddDroppedFilesAsAttachments(const wxArrayString& paths, long parentId, long ownerType);
    bool InsertAttachment(const wxString& description, const wxString& path, const wxString& notes,
                          long parentId, long ownerType);
    bool InsertAttachment(long parentId, const wxString& description, const wxString& path,
                          const wxString& notes, long ownerType);
    bool InsertAttachment(long parentId, const wxString& path, const wxString& description, long ownerType,
                          const wxString& notes);
    bool DeleteAttachmentsOfParent(long parentId, long ownerType);
    // The item's files and web links.
    bool DeleteItemAttachments(long itemId);
    // A web link of the item being edited, stored under the new-record parent until the item is
    // saved; the new row's key goes to `newId`. False without an item and after a failure.
    bool AddLinkAttachment(const wxString& description, const wxString& url, class CDisplayRecord* item,
                           long& newId);
    bool AddLinkAttachmentToParent(const wxString& description, const wxString& url, long parentId,
                                   long& newId);

    // Cached value lists (records/lookups/CachedLists.cpp). The loaders rebuild a list from the
    // data file and answer false after a reported failure.
    bool LoadSectionList();
    bool LoadCategoryList();
    bool LoadEmployeeList();
    bool LoadVehicleList();
    bool LoadStatusList();
    bool LoadConditionList();
    bool LoadAssignedToList();
    // Status and section: appended unless empty or already listed (letter case aside).
    void AddStatusIfMissing(const wxString& text);
    void AddSectionIfMissing(const wxString& text);
    // Condition and Assigned To: appended unless empty.
    void AddConditionString(const wxString& text);
    void AddAssignedToString(const wxString& text);
    wxArrayString& GetStatusList();
    wxArrayString& GetSectionList();
    // Appends the company's statuses that `list` lacks; an empty company list first becomes the
    // built-in default list for the rest of the run.
    int SplitCompanyStatusList(wxArrayString& list);
    // The company record's ";"-separated status list; the company record sets it when loaded.
    void SetCompanyStatusStrings(const wxString& statuses);
    const wxString& GetCompanyStatusStrings();

    // Get-or-create by name (records/lookups/LookupGetOrCreate.cpp). True with the row's key in
    // `id` when a row of that name was found (letter case aside) or added; false for an empty
    // name or after a reported failure, `id` then as it was.
    bool GetOrCreateSetID(const wxString& name, long& id);
    bool GetOrCreateLocationID(const wxString& name, long& id, const wxString& numberOrCode,
                               const wxString& barcode, const wxString& notes);
    bool GetOrCreateRoomID(const wxString& name, long& id, long locationId, bool importMark);
    bool GetOrCreateCustomerID(const wxString& name, long& id);
    bool GetOrCreateDisposalMethodID(const wxString& name, long& id);
    bool GetOrCreateDealerID(const wxString& name, long& id);
    bool GetOrCreateEmployeeID(const wxString& name, long& id);
    bool GetOrCreateInsurerID(const wxString& name, long& id);
    bool GetOrCreateManufacturerID(const wxString& name, long& id);
    bool GetOrCreateCategory(const wxString& name, const wxString& description, long& id,
                             const wxString& numberOrCode, long lifeInYears, long depMethod, bool addToTree);
    bool GetOrCreateCategoryID(const wxString& name, long& id);

    // Record copies (records/lookups/RecordCopies.cpp): a new row with the source's values and a
    // key of its own in `id`; employees and vehicles also get the source's pictures 1 to 4.
    bool AddSetRecord(class CSetsSet& source, long& id);
    bool AddCustomerRecord(class CCustomersSet& source, long& id);
    bool AddDealerRecord(class CDealersSet& source, long& id);
    bool AddManufacturerRecord(class CManufacturersSet& source, long& id);
    bool AddInsurerRecord(class CInsurersSet& source, long& id);
    bool InsertEmployeeRecord(class CEmployeesSet& source, long& id);
    bool AddVehicleRecord(class CVehicleSet& source, long& id);

    // Combo fillers (records/lookups/ComboFillers.cpp): 1, or 0 after a reported failure.
    int FillEmployeeCombo(class ILookupCombo& combo, bool withContact);
    int FillCustomerCombo(ILookupCombo& combo);
    int FillDealerComboEx(ILookupCombo& combo);
    int FillInsurerCombo(ILookupCombo& combo);
    int FillManufacturerCombo(ILookupCombo& combo);
    int FillDealerCombo(ILookupCombo& combo);
    int FillCustomerComboUnsorted(ILookupCombo& combo);
    int FillSetCombo(ILookupCombo& combo);
    int FillDisposalMethodCombo(ILookupCombo& combo, long selectedId);
    // locationId -1: every room; 0: the rooms without a location.
    int FillRoomCombo(ILookupCombo& combo, long locationId, bool withUnassigned);
    // The rooms of the location selected in a navigation tree; 0 when nothing is selected.
    int FillRoomComboForTreeNode(ILookupCombo& combo, const class IRoomTreeSelection& tree,
                                 bool withUnassigned);
    int FillUnusedCategoryList(ILookupCombo& list);
    int FillCompanyList(ILookupCombo& list);
    int FillVehicleTypeCombo(ILookupCombo& combo);
    int FillSectionCombo(ILookupCombo& combo);
    int FillStatusCombo(ILookupCombo& combo);
    int FillAssignedToCombo(ILookupCombo& combo);
    int FillCategoryCombo(ILookupCombo& combo);
    int FillEmployeeComboFromList(ILookupCombo& combo, long excludedId, long selectedId);
    int FillVehicleCombo(ILookupCombo& combo, long excludedId, long selectedId);
    int FillLocationCombo(ILookupCombo& combo);
    int FillLocationComboSelected(ILookupCombo& combo);
    long GetComboSelData(const ILookupCombo& combo);
    // Find-or-add from a combo's text: the listed entry's key, else the key of the row found or
    // made by name; -1 for an empty text or a failure. Where noted the text is changed.
    long FindOrAddInsurerFromCombo(const wxString& text, ILookupCombo& combo);
    // Rooms, locations and categories: a text ending in " {code}" comes back without it.
    long FindOrAddRoomFromCombo(wxString& text, ILookupCombo& combo, long locationId);
    long FindOrAddLocationFromCombo(wxString& text, ILookupCombo& combo, bool select);
    long FindOrAddCategoryFromCombo(wxString& text, ILookupCombo& combo);
    long FindOrAddDisposalMethodFromCombo(const wxString& text, ILookupCombo& combo);
    long FindOrAddDealerFromCombo(const wxString& text, ILookupCombo& combo);
    // The text loses every apostrophe first.
    long FindOrAddManufacturerFromCombo(wxString& text, ILookupCombo& combo);
    long FindOrAddCustomerFromCombo(const wxString& text, ILookupCombo& combo);
    long FindOrAddEmployeeFromCombo(const wxString& text, ILookupCombo& combo);
    long FindOrAddSetFromCombo(const wxString& text, ILookupCombo& combo);
    // A typed text that the combo does not list goes into the cached list.
    void AddStatusIfNew(const wxString& text, const ILookupCombo& combo);
    void AddConditionIfNew(const wxString& text, const ILookupCombo& combo);
    void AddSectionIfNew(const wxString& text, const ILookupCombo& combo);
    void AddAssignedToIfNew(const wxString& text, const ILookupCombo& combo);

    // Reference-checked deletes (records/lookups/ReferenceCheckedDeletes.cpp): the row goes
    // only when no item refers to it and the user confirms; true when it was deleted.
    bool DeleteDealerIfUnused(long id, const wxString& caption);
    bool DeleteCustomerIfUnused(long id, const wxString& caption);
    bool DeleteManufacturerIfUnused(long id, const wxString& caption);
    bool DeleteInsurerIfUnused(long id, const wxString& caption);
    bool DeleteSetIfUnused(long id, const wxString& caption);
    bool DeleteEmployeeIfUnused(long id, const wxString& caption);
    bool DeleteVehicleIfUnused(long id, const wxString& caption);
    // Deletes a location with its items and their notebook entries, attachments, depreciation
    // rows and picture files, in one transaction, after the user confirmed the number of items.
    bool DeleteLocationAndAssets(long locationId, const wxString& caption);

    // Lookup maintenance (records/lookups/LookupMaintenance.cpp). Each delete runs in one
    // transaction: after a reported failure nothing of it stays.
    bool DeleteRoom(long locationId, long roomId);
    bool DeleteCategory(long categoryId);
    bool DeleteRoomByID(long roomId);
    bool FillNotebookList(long parentId, class IRecordRowList& list, long parentKind);
    bool FillAttachmentsList(long parentId, IRecordRowList& list, long ownerType);

    // Notebook entry types (records/lookups/NotebookTypeLists.cpp): the types stored in the
    // data file, then the missing defaults; the adders append a type not yet listed.
    bool LoadNotebookTypes();
    bool LoadVehicleNotebookTypes();
    bool LoadLocationNotebookTypes();
    bool LoadKind4NotebookTypes();
    void AddAssetNotebookType(const wxString& type);
    void AddVehicleNotebookType(const wxString& type);
    void AddLocationNotebookType(const wxString& type);
    void AddKind4NotebookType(const wxString& type);
    int FillAssetNotebookTypeCombo(ILookupCombo& combo);
    int FillVehicleNotebookTypeCombo(ILookupCombo& combo);
    int FillLocationNotebookTypeCombo(ILookupCombo& combo);
    int FillKind4NotebookTypeCombo(ILookupCombo& combo);

private:
    // Shared so that the owner's destructor needs no complete type.
    std::shared_ptr<struct LookupCaches> m_pLookupCaches;

public:
    // ---- ADO, notebook and company records (records/lookups/CompanySet.cpp) ----
    // The in-memory company record, made on first use; empty texts and zero numbers until
    // CCompanyInfo::Load fills it at start-up.
    class CCompanyInfo* GetCompanyInfo();
    // Copies the set's current row into the company record (and the settings made from it).
    void SetCompanyInfo(class CCompanySet* set);
    // Writes the in-memory status list into StatusStrings of every CompanyInfo row; a database
    // error is reported.
    void SaveStatusStrings();

private:
    // Shared so that the owner's destructor needs no complete type.
    std::shared_ptr<class CCompanyInfo> m_pCompanyInfo;

public:
    // ---- Column layouts (columns/HeaderMgrAccess.cpp) ----
    // The column manager of the run, made on the first call; start-up calls it before any
    // setting is read, so that a first run widens the columns for the desktop.
    class CHeaderMgr& GetHeaderMgr();

private:
    // Shared so that the owner's destructor needs no complete type.
    std::shared_ptr<class CHeaderMgr> m_pHeaderMgr;

public:
    // ---- Navigation: the location manager and the special locations (navigation/AppNavigation.cpp) ----
    // The application's one location manager (GetLocationManager) as the navigation code sees
    // it; null before it is made, or while the manager in place is another kind. CreateLocationMgr
    // puts a new CLocationMgr in place (replacing an earlier manager) and loads the locations:
    // false after a reported database error.
    class CLocationMgr* GetLocationMgr() const;
    bool CreateLocationMgr();
    // Empties the manager and loads every location again; false after a reported error.
    bool ReloadLocations();
    void SetDisposedLocationID(long id);
    void SetNoLocationID(long id);
    // " AND [Assets].[LocationID] <> " with the deleted-items ID, then with the disposed-assets ID.
    wxString GetSpecialLocationFilter() const;

    // The View By branch fillers (navigation/BranchFillers.cpp): one child node per distinct
    // value, month or date of the branch's column under the branch, else one placeholder child
    // without a node; the children end sorted by text. A child whose node has the ID
    // `selectId` (-1: none) is selected and becomes the current View By node. False (0) after
    // a reported failure, with the children read by then left unsorted.
    bool AddNotebookTypeNodes(const class CTreeItemRef& branch, long selectId);
    bool AddNotebookAssigneeNodes(const class CTreeItemRef& branch, long selectId);
    bool AddNotebookCompletedMonthNodes(const class CTreeItemRef& branch, long selectId);
    bool AddNotebookDueMonthNodes(const class CTreeItemRef& branch, long selectId);
    bool AddDepreciationEndDateNodes(const class CTreeItemRef& branch);
    bool AddPurchaseMonthNodes(const class CTreeItemRef& branch);
    bool AddAuditMonthNodes(const class CTreeItemRef& branch);
    bool AddSaleMonthNodes(const class CTreeItemRef& branch);
    bool AddDisposalMonthNodes(const class CTreeItemRef& branch);
    bool AddWarrantyMonthNodes(const class CTreeItemRef& branch);
    bool AddLeaseMonthNodes(const class CTreeItemRef& branch);
    int AddStatusValueNodes(const class CTreeItemRef& branch, long selectId);
    int AddAuthorValueNodes(const class CTreeItemRef& branch, long selectId);
    int AddConditionValueNodes(const class CTreeItemRef& branch, long selectId);
    int AddAssignedToValueNodes(const class CTreeItemRef& branch, long selectId);
    int AddYearMadeValueNodes(const class CTreeItemRef& branch, long selectId);
    int AddColorValueNodes(const class CTreeItemRef& branch, long selectId);
    int AddMadeOfValueNodes(const class CTreeItemRef& branch, long selectId);
    int AddSectionValueNodes(const class CTreeItemRef& branch, long selectId);
    int AddInvoiceValueNodes(const class CTreeItemRef& branch, long selectId);
    int AddAccountCodeValueNodes(const class CTreeItemRef& branch, long selectId);
    // Appends the application's Condition list to the combo in list order; always 1.
    int FillConditionCombo(class ILookupCombo& combo);

public:
    // ---- Start-up and shut-down, document, field captions, report connection, rights ----
    // Defined in app/AppLifecycle.cpp (start-up state and the calls into later subsystems),
    // app/UserRights.cpp, app/document/CollectDoc.cpp (the document), db/FieldCaptions.cpp and
    // db/AdoConnection.cpp. The sequence itself is app/startup.

    // The later subsystems' call points (app/Subsystems.h); each registers itself here.
    AppSubsystems& GetSubsystems() { return m_subsystems; }
    // Set once the main window is up and the drag clipboard format registered; never cleared.
    bool IsStartupComplete() const { return m_bStartupComplete; }
    void SetStartupComplete(bool complete) { m_bStartupComplete = complete; }
    void InstallSectorEncryption();
    void ShowSplashScreen(const wxString& text, int milliseconds);
    void HideSplashScreen();
    void BuildReportVariableNames();
    bool LoadColumnSettings();
    void InitializeColumnManager();
    bool SaveColumnSettings();
    void LoadPrintFont();
    void SavePrintFont();
    // Merges each "*.MDB" file of the IMPORT folder into the open data file and deletes the
    // file once it was merged whole; a file that was not merged stays for the next start.
    void ImportDroppedDataFiles();
    // The location manager: made after the data file is open and kept until shut-down; null
    // before. The start-up step makes it with the registered maker and loads its locations,
    // then the print font; false when the locations could not be loaded (the manager stays
    // until shut-down). SetLocationManager puts one in place, replacing an earlier one.
    bool CreateLocationManager();
    ILocationManager* GetLocationManager() const { return m_pLocationManager.get(); }
    void SetLocationManager(std::unique_ptr<ILocationManager> manager);
    void DeleteLocationManager();
    // The report library's print job, opened in the default language; closed at exit.
    bool OpenReportJob();
    void CloseReportJob();
    bool HasReportJob() const { return m_nReportJob >= 0; }
    // The drag clipboard format's number, registered at the end of start-up.
    void SetDragClipboardFormat(unsigned int format) { m_nDragClipboardFormat = format; }
    unsigned int GetDragClipboardFormat() const { return m_nDragClipboardFormat; }

    // The document, stored by the document when it is created (null before and after).
    CCollectDoc* GetDocument() const { return m_pDocument; }
    // The document as the core reaches it (app/AppDocument.h); the null document before.
    IAppDocument& GetAppDocument() const;
    void SetDocument(CCollectDoc* document, IAppDocument* views) {
        m_pDocument = document;
        m_pAppDocument = views;
    }
    // The node selected in the Locations tree, whichever tab is active; null when none.
    CCoinCollObject* GetSelectedNode() const;

    // Field captions (db/FieldCaptions.cpp). The load answers false after a reported error,
    // keeping the rows read so far.
    bool LoadFieldCaptions();
    // The caption of a field: the user's name for it, the built-in name of a built-in row
    // ("Dept." shows as "Department"), else the string-table caption with every blank removed,
    // or with `renamedOnly` an empty text. The answer is also put into `result`.
    wxString GetFieldCaption(wxString& result, long captionId, bool renamedOnly = false) const;
    // The loaded rows in the order the load read them.
    const std::vector<CFieldName>& GetFieldCaptionList() const { return m_fieldCaptions; }
    // The item field code of a caption ID; an ID not in the map is added with 0.
    long GetItemFieldIndex(long fieldNamesID);

    // The report path's ADO connection (db/AdoConnection.cpp). Each open with `create` makes a
    // new connection object, which the accessors answer from then on; the earlier ones stay
    // alive (a report thread may still read through one) until the application goes.
    bool OpenAdoConnection(bool create);
    CADODatabase* GetAdoDatabase() const;
    // The connection of the current ADO database; empty when there is none or it is closed.
    std::shared_ptr<CADOConnection> GetAdoConnection() const;
    // The connection text of the data file: the provider, the data folder and "ASSETS.MDB".
    wxString BuildAdoConnectionString() const;

    // Rights of the current user (app/UserRights.cpp): every right is granted while the login
    // feature is off. The login sets the flags of the user who logged in.
    enum UserRight : unsigned int {
        kRightAdministrator = 1u << 0,
        kRightDeleteRecords = 1u << 1,
        kRightViewBeneficiaries = 1u << 2,
        kRightEditRecords = 1u << 3,
        kRightDispose = 1u << 4,
        kRightCheckIn = 1u << 5,
        kRightCheckOut = 1u << 6,
        kRightAddRecords = 1u << 7,
        kRightImportOrRestore = 1u << 8,
        kRightAudit = 1u << 9,
        kRightBackup = 1u << 10,
        kRightEditReports = 1u << 11,
    };
    void SetUserRights(bool loginActive, unsigned int rights);
    bool IsLoginActive() const { return m_bLoginActive; }
    bool IsAdministrator() const;
    bool CanDeleteRecords() const;
    bool CanViewBeneficiaries() const;
    bool CanEditRecords() const;
    bool CanDispose() const;
    bool CanCheckIn() const;
    bool CanCheckOut() const;
    bool CanAddRecords() const;
    bool CanImportOrRestore() const;
    bool CanAudit() const;
    bool CanBackup() const;
    bool CanEditReports() const;

private:
    bool HasRight(unsigned int right) const { return !m_bLoginActive || (m_nUserRights & right) != 0; }

    AppSubsystems m_subsystems;
    bool m_bStartupComplete = false;
    int m_nReportJob = -1;
    unsigned int m_nDragClipboardFormat = 0;
    CCollectDoc* m_pDocument = nullptr;
    IAppDocument* m_pAppDocument = nullptr;
    std::vector<CFieldName> m_fieldCaptions;
    std::map<long, long> m_itemFieldIndexByCaption;
    mutable std::mutex m_adoMutex;
    std::vector<std::shared_ptr<CADODatabase>> m_adoDatabases;
    bool m_bLoginActive = false;
    unsigned int m_nUserRights = 0;
    // Declared last so that it goes first, while the lookup caches its nodes are registered
    // with exist.
    std::unique_ptr<ILocationManager> m_pLocationManager;
};

// The application object of the run: the most recently constructed one that still exists.
CCollectApp* AfxGetApp();
