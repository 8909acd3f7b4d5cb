#pragma once
// The application object: the one global object of the program. It owns the open data file,
// the settings read at start-up and the services every subsystem calls. It is a plain object,
// free of windows, so the non-GUI core and its tests can use it; the wx application class of
// the program owns one and gives it the main window through CCollectApp::SetShell.
//
// Its members are grouped by concern; each group is defined in the .cpp file named in its
// heading, in the folder of the subsystem that owns it.

#include "platform/ole/OleCurrency.h"
#include "platform/ole/OleDateTime.h"
#include "platform/ole/OleVariant.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Rect.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <memory>

class IAppShell;
class CDaoDatabase;
class CDaoException;
class wxWindow;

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
    // The main window's side of the application (app/AppShell.h); a null shell until set.
    void SetShell(IAppShell* shell) { m_shell = shell; }
    IAppShell& GetShell() const;
    // Set for the whole of the shut-down; progress and refreshes stay quiet meanwhile.
    void SetShuttingDown(bool shuttingDown) { m_bShuttingDown = shuttingDown; }
    bool IsShuttingDown() const { return m_bShuttingDown; }
    static constexpr int kProgressPaneId = 33206;

private:
    wxString m_companySectionStrings;
    IAppShell* m_shell = nullptr;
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

private:
    // Runs one statement of the Jet dialect as a temporary query definition (see changes).
    void RunTemporaryQuery(const wxString& sql);
    // Reopens the data file after a failed compaction or repair, telling the user when that fails.
    void ReopenAfterFailure();

    // Shared so that the owner's destructor needs no complete type; only this object holds it.
    std::shared_ptr<CDaoDatabase> m_pDatabase;
    wxString m_strDataFilePassword;
    wxString m_strWindowsUserName;
    long m_lDisposedLocationID = 0;
    long m_lNoLocationID = 0;
    bool m_bIsCompacting = false;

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
};

// The application object of the run: the most recently constructed one that still exists.
CCollectApp* AfxGetApp();
