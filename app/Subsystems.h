#pragma once
// What start-up, shut-down and the data layer call of the subsystems that are built on top of
// the application core: one small interface per subsystem, each registered on the application
// object by the subsystem that implements it (CAppCore::GetSubsystems). Nothing here is
// owned by the application except the location manager, which it makes and deletes itself.
// With nothing registered each call does what its absence allows: no splash, no encryption
// hook, no columns or print font to load or save, no data file merged (the waiting files stay
// where they are), no backup made, no report job opened, no location nodes.
#include <functional>
#include <memory>
#include <wx/string.h>

// The splash window (custom controls).
class ISplashScreen {
public:
    virtual ~ISplashScreen() = default;
    // Shows the splash with a text; it closes itself after `milliseconds` (0: never).
    virtual void ShowSplashScreen(const wxString& text, int milliseconds) = 0;
    // Takes the splash down; harmless when none is shown.
    virtual void HideSplashScreen() = 0;
};

// The user store of the login feature.
class IUserStoreSetup {
public:
    virtual ~IUserStoreSetup() = default;
    // Puts the sector-encrypting file layer of the login store in place (first thing at start-up).
    virtual void InstallSectorEncryption() = 0;
    // The login of the run, once the settings are read; false ends start-up.
    virtual bool LogIn() { return true; }
    // Closes the user store (shut-down).
    virtual void Close() {}
};

// The column manager's start-up and shut-down calls (column layouts).
class IColumnManager {
public:
    virtual ~IColumnManager() = default;
    // Derives the report variable names from the field captions, once they are loaded.
    virtual void BuildReportVariableNames() = 0;
    // Reads the column-settings file; false ends start-up after the manager's own message.
    virtual bool LoadColumnSettings() = 0;
    virtual void Initialize() {}
    // Writes the column-settings file; the manager reports its own errors.
    virtual bool SaveColumnSettings() = 0;
};

// The location manager (navigation filters): made at start-up, deleted at shut-down.
class ILocationManager {
public:
    virtual ~ILocationManager() = default;
    // One node per location row; false ends start-up (the manager reports its own errors).
    virtual bool LoadLocations() = 0;
    // The category and room name lists; false ends start-up.
    virtual bool LoadCategoryAndRoomNames() = 0;
    // Puts a new location node first in the manager's list, which owns it from then on.
    virtual void InsertLocation(const wxString& name, const wxString& description, long type,
                                const wxString& text1, const wxString& text2, long locationId) = 0;
    // Remembers the current location's name in the settings (when the document closes).
    virtual void SaveLastLocation() = 0;
    // Asks for a new location in its sheet and adds it on OK.
    virtual void AddNewLocation() = 0;
    // The current location's ID, else the first location's; 0 when there is none.
    virtual long GetDefaultLocationID() const = 0;
};
using LocationManagerFactory = std::function<std::unique_ptr<ILocationManager>()>;

// The list print font and its settings file (printing and export).
class IPrintFontStore {
public:
    virtual ~IPrintFontStore() = default;
    virtual void LoadPrintFont() = 0;
    virtual void SavePrintFont() = 0;
};

// The merge of another data file of the program into the open one (import and merge).
class IDataFileMerge {
public:
    virtual ~IDataFileMerge() = default;
    // Merges the file into the open data file; true when it was merged whole.
    virtual bool MergeDataFile(const wxString& path) = 0;
    // File > Import's call for a file whose name ends in "assets.mdb": merged without a backup,
    // field captions, company record or pictures. True when merged (the caller reloads).
    virtual bool ImportDataFile(const wxString& path, bool fromImportCommand) { return false; }
};

// The local ZIP backup (backup and online services).
class IBackupService {
public:
    virtual ~IBackupService() = default;
    // The backup of the data file and pictures into the backup folder; the exit-time backup
    // asks for no file, refreshes no views and shows no messages. True when it was written.
    virtual bool BackupToZip(bool askForFile, bool refreshViews, bool silent) = 0;
    // The restore from a backup file the user chooses; true when its data is in place and open.
    virtual bool RestoreFromZip(bool refreshViews) { return false; }
};

// The report library's print job (report runs).
class IReportJobs {
public:
    virtual ~IReportJobs() = default;
    // Opens a print job in a language (-1 the default); a handle of 0 or more, or below 0
    // when no job could be opened.
    virtual int OpenJob(int language) = 0;
    virtual void CloseJob(int handle) = 0;
};

struct AppSubsystems {
    ISplashScreen* splash = nullptr;
    IUserStoreSetup* userStore = nullptr;
    IColumnManager* columns = nullptr;
    LocationManagerFactory makeLocationManager;
    IPrintFontStore* printFont = nullptr;
    IDataFileMerge* merge = nullptr;
    IBackupService* backup = nullptr;
    IReportJobs* reports = nullptr;
};
