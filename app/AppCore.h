#pragma once
// The application object's own part: the settings read at start-up, the program folders, the
// formatters and small helpers, the start-up state and the calls into the subsystems built on
// top of it, and the hooks to the window layer. The application object of the program
// (CCollectApp, app/CollectApp.h) is assembled from this part and the parts of the subsystems
// above it, each derived from the one below; code of a subsystem uses its own part and the ones
// below it, never the whole. The part is a plain object, free of windows, so the non-GUI core
// and its tests can use it; the wx application class of the program owns the object; the window
// layer reaches the core through the user-interface services (platform/ui/UserInterface.h), the
// document (app/AppDocument.h) and the record editors (db/RecordEditors.h), each installed once.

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
#include <memory>
#include <vector>

class IAppDocument;
class CCollectDoc;
class wxWindow;

// The answers of CAppCore::ShellOpen, as callers test them: above 32 means opened.
constexpr int SE_ERR_FNF = 2;      // the file does not exist
constexpr int SE_ERR_NOASSOC = 31; // nothing on the desktop opens the target
constexpr int SHELL_OPEN_OK = 33;

class CAppCore {
public:
    CAppCore();
    virtual ~CAppCore();
    CAppCore(const CAppCore&) = delete;
    CAppCore& operator=(const CAppCore&) = delete;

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

protected:
    // Changes the picture folder's text of this run only (no settings write), as the item part's
    // default picture folder does.
    void SetImagesDirectoryForRun(const wxString& folder) { m_ImagesDirectory = folder; }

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
    // The folder of the last export becomes the one the next export starts in.
    void SetExportsFolder(const wxString& folder) { m_ExportsFolder = folder; }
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

public:
    // ---- Start-up and shut-down, document, rights ----
    // Defined in app/AppLifecycle.cpp (start-up state and the calls into later subsystems) and
    // app/UserRights.cpp. The sequence itself is app/startup.

    // The later subsystems' call points (app/Subsystems.h); each registers itself here.
    AppSubsystems& GetSubsystems() { return m_subsystems; }
    // Set once the main window is up and the drag clipboard format registered; never cleared.
    bool IsStartupComplete() const { return m_bStartupComplete; }
    void SetStartupComplete(bool complete) { m_bStartupComplete = complete; }
    void InstallSectorEncryption();
    // The login of the run (false: start-up ends) and the user store's close at shut-down.
    bool LogIn();
    void CloseUserStore();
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

    // ---- Login state and rights of the current user (app/UserRights.cpp) ----
    // Twelve rights, numbered as UserRights holds them. While the login is off (LoginActive
    // clear, as at start) every accessor grants; once a login has set the current user and
    // switched the login on, the stored rights decide.
    static constexpr int kUserRightCount = 12;
    // The rights as bits (bit n = right n), for SetUserRights.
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
    // Copies the name and the twelve rights; the argument order is not the rights' numbering.
    // The login state (LoginActive) stays as it is.
    void SetCurrentUser(const wxString& name, bool administrator, bool add, bool deleteRecords,
                        bool viewBeneficiaries, bool edit, bool checkIn, bool checkOut, bool dispose,
                        bool audit, bool importOrRestore, bool reports, bool backup);
    // Sets the login state and every right at once from a set of UserRight bits.
    void SetUserRights(bool loginActive, unsigned int rights);
    const wxString& GetCurrentUserName() const { return CurrentUserName; }
    bool IsLoginActive() const { return LoginActive; }
    void SetLoginActive(bool active) { LoginActive = active; }
    // Whether the user editor shows the stored rights of a user.
    bool GetUseStoredRights() const { return UseStoredRights; }
    void SetUseStoredRights(bool use) { UseStoredRights = use; }
    // Whether the user list enables its Add, Edit, Delete and Password buttons.
    bool GetUserManagementEnabled() const { return UserManagementEnabled; }
    void SetUserManagementEnabled(bool enabled) { UserManagementEnabled = enabled; }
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
    // Right `number` of the current user; granted while the login is off.
    bool HasRight(int number) const { return !LoginActive || UserRights[number]; }

    AppSubsystems m_subsystems;
    bool m_bStartupComplete = false;
    // The assembled application object drops it before its parts go, as the lookup caches its
    // nodes are registered with must still exist.
    std::unique_ptr<ILocationManager> m_pLocationManager;
    int m_nReportJob = -1;
    unsigned int m_nDragClipboardFormat = 0;
    CCollectDoc* m_pDocument = nullptr;
    IAppDocument* m_pAppDocument = nullptr;
    // The login state of the run.
    wxString CurrentUserName;
    bool UserRights[kUserRightCount] = {};
    bool UserManagementEnabled = false;
    bool LoginActive = false;
    bool UseStoredRights = false;
};

// The application object of the run: the most recently constructed one that still exists; null
// when there is none.
CAppCore* AfxGetAppCore();
