#include "document/startup/Startup.h"

#include "data/datafile/ItemPictureNames.h"
#include "document/app/CollectApp.h"
#include "domain/backup/LocalBackup.h"
#include "domain/merge/DataFileMerge.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "records/lookups/CompanySet.h"

#include <clocale>
#include <cstdint>

namespace startup {

Run::Run() = default;
Run::~Run() = default;

const char* const kSplashText = "www.stowly.app";
const char* const kDragClipboardFormatName = "CF_TrovellaDrag";

namespace {

// "Cannot find required settings. ..."
constexpr unsigned int IDS_NO_REGISTRY_SETTINGS = 284;
constexpr int kSplashMilliseconds = 2000;

// A user's first start: the settings from the installed defaults, when the settings file is
// sound and only names no data folder yet. A damaged file is never written over; the settings
// check has told the user about it.
bool PrepareFirstStart(CCollectApp& app, const FirstStartPreparation& prepare, wxString& error) {
    if (!prepare || !registry::DescribeHiveProblem(registry::HKEY_CURRENT_USER).empty())
        return false;
    if (!prepare(error))
        return false;
    app.LoadDataDirectory();
    return app.CheckRegistrySettings();
}

// The settings: without a data folder the program cannot run.
bool ReadSettings(CCollectApp& app, const FirstStartPreparation& prepareFirstStart) {
    app.LoadDataDirectory();
    wxString error;
    if (!app.CheckRegistrySettings() && !PrepareFirstStart(app, prepareFirstStart, error)) {
        const wxString text = LoadStringResource(IDS_NO_REGISTRY_SETTINGS);
        AfxMessageBox(error.empty() ? text : text + "\n\n" + error, MB_OK);
        return false;
    }
    // Each of these keeps its default when it cannot be read.
    app.LoadImagesDirectory();
    app.LoadReportsDirectory();
    app.LoadBackupDirectory();
    app.LoadShowThumbnails();
    app.CreateExportsFolder();
    app.LoadItemEntrySettings();
    app.LoadLastWebCamUsed();
    // Count this start for the automatic backup at exit.
    app.IncrementCompactCounter();
    app.LoadBackupInterval();
    app.LoadPageMargin();
    return true;
}

// The data file, its captions and column settings, the locations, the cached lists and the
// data fix-ups, in their order.
bool LoadData(CCollectApp& app, const Subsystems& subsystems, IColumnManager& columns) {
    if (!app.OpenDataFile(true))
        return false;
    // Pictures of an import that was killed before its rows were kept.
    items::SweepLeftBehindPendingPictures(app.GetImagesFolder());
    app.RenumberFieldNames();
    if (!app.LoadFieldCaptions())
        return false;
    columns.BuildReportVariableNames();
    if (!columns.LoadColumnSettings())
        return false;
    columns.Initialize();
    app.ImportDroppedDataFiles();
    if (!app.CreateLocationManager(subsystems.makeLocationManager))
        return false;
    if (ILocationManager* locations = app.GetLocationManager())
        if (!locations->LoadCategoryAndRoomNames())
            return false;
    app.LoadAmazonDomain();
    app.LoadNotebookTypes();
    app.LoadVehicleNotebookTypes();
    app.LoadLocationNotebookTypes();
    app.LoadKind4NotebookTypes();
    app.LoadConditionList();
    app.LoadAssignedToList();
    app.FixEmptyAssetNumbers();
    app.FixLifeInYears();
    app.EnsureDeletedItemsLocation();
    app.EnsureDisposedLocation();
    app.EnsureNoLocationLocation();
    app.GetCompanyInfo()->Load();
    app.LoadStatusList();
    app.LoadSectionList();
    app.LoadCategoryList();
    app.LoadEmployeeList();
    app.LoadVehicleList();
    app.RepairItemLocations();
    // Damage one of the steps above met, and the user chose to repair.
    app.RunRequestedRepair();
    return true;
}

// The column manager's calls of the run: the ones handed over, else the run's own.
IColumnManager& ColumnsOf(Run& run) {
    return run.subsystems.columns ? *run.subsystems.columns : *run.columns;
}

} // namespace

bool InitInstance(CCollectApp& app, Run& run) {
    // The settings are read once and written once for the whole start.
    registry::Batch settings;
    // Display texts follow the user's locale; SQL texts format in the C locale on their own.
    std::setlocale(LC_ALL, "");
    const Subsystems& subsystems = run.subsystems;
    if (subsystems.userStore)
        subsystems.userStore->InstallSectorEncryption();
    // Initialising the common controls, OLE and its message filter, the taskbar interaction and
    // the framework's managers have no meaning here; the profile key's name is fixed.
    app.SetStartupComplete(false);
    if (!subsystems.columns)
        run.columns = std::make_unique<CColumnManagerCalls>(app);
    if (!app.GetBackupService()) {
        run.backup = std::make_unique<CLocalBackup>(app);
        app.SetBackupService(run.backup.get());
    }
    if (!app.GetDataFileMerge()) {
        // The backup before a merge asks for no file and reloads the lists after.
        run.merge = std::make_unique<merge::CDataFileMerge>(app, [&app] {
            IBackupService* backup = app.GetBackupService();
            return backup && backup->BackupToZip(false, true, false);
        });
        app.SetDataFileMerge(run.merge.get());
    }
    // The opening of the data file takes the splash down before its prompts.
    app.SetSplashScreen(subsystems.splash);
    if (!ReadSettings(app, subsystems.prepareFirstStart))
        return false;
    // With user accounts in the store nothing is opened before a user has logged in.
    if (subsystems.userStore && !subsystems.userStore->LogIn())
        return false;
    // The column manager is made once the settings are there: making it creates the product
    // folder, which a start without settings must not touch.
    if (run.columns)
        app.GetHeaderMgr();
    if (subsystems.splash)
        subsystems.splash->ShowSplashScreen(kSplashText, kSplashMilliseconds);
    if (!LoadData(app, subsystems, ColumnsOf(run)))
        return false;
    // A restore that was killed half-way is finished or undone before anything shows the pictures.
    if (auto* backup = dynamic_cast<CLocalBackup*>(app.GetBackupService())) {
        backup->RecoverInterruptedRestore();
        backup->SweepLeftBehindWorkFiles();
    }

    // The document and its main window.
    run.document = std::make_unique<CCollectDoc>(app);
    if (!run.document->OnNewDocument())
        return false;
    if (run.frames) {
        if (!run.frames->CreateMainFrame(app, *run.document))
            return false;
        app.SetDragClipboardFormat(run.frames->RegisterClipboardFormat(kDragClipboardFormatName));
    }
    app.SetStartupComplete(true);
    // The report library's print job, in the default language.
    if (subsystems.reports)
        app.SetReportJob(subsystems.reports->OpenJob(-1));
    return true;
}

void ExitInstance(CCollectApp& app, Run& run) {
    const Subsystems& subsystems = run.subsystems;
    // What shut-down saves is written once, at its end.
    registry::Batch settings;
    app.SetShuttingDown(true);
    if (run.document)
        run.document->OnCloseDocument();
    if (app.IsStartupComplete()) {
        app.SaveShowThumbnails();
        // The automatic backup, when this start reached the interval. The counter starts
        // again only after a backup was written, so a failed one is tried at the next exit.
        const std::uint32_t interval = app.GetBackupInterval();
        if (interval > 0 && app.GetLaunchCounter() >= interval && run.document &&
            run.document->BackupToZip(false, false, true))
            app.ResetCompactCounter();
        app.CloseDatabase(true);
        app.SavePageMargin();
        app.SavePrintFont();
        app.SaveItemEntrySettings();
        ColumnsOf(run).SaveColumnSettings();
    } else {
        // Nothing was loaded that could be saved; the data file is closed all the same.
        app.CloseDatabase(true);
    }
    app.DeleteLocationManager();
    if (app.HasReportJob()) {
        if (subsystems.reports)
            subsystems.reports->CloseJob(app.GetReportJob());
        app.SetReportJob(-1);
    }
    if (subsystems.userStore)
        subsystems.userStore->Close();
    // What the run put in place goes with it.
    if (run.merge && app.GetDataFileMerge() == run.merge.get())
        app.SetDataFileMerge(nullptr);
    if (run.backup && app.GetBackupService() == run.backup.get())
        app.SetBackupService(nullptr);
    app.SetSplashScreen(nullptr);
    app.SetShuttingDown(false);
}

} // namespace startup
