#include "startup/Startup.h"

#include "application/CollectApp.h"
#include "backup/LocalBackup.h"
#include "columns/HeaderMgr.h"
#include "merge/DataFileMerge.h"
#include "navigation/LocationMgr.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Prompt.h"
#include "records/lookups/CompanySet.h"

#include <clocale>
#include <cstdint>

namespace startup {

const char* const kSplashText = "www.stowly.app";
const char* const kDragClipboardFormatName = "CF_TrovellaDrag";

namespace {

// "Cannot find required Windows Registry Settings. ..."
constexpr unsigned int IDS_NO_REGISTRY_SETTINGS = 284;
constexpr int kSplashMilliseconds = 2000;

// The start-up and shut-down calls of the application's column manager.
class HeaderMgrCalls : public IColumnManager {
public:
    explicit HeaderMgrCalls(CCollectApp& app) : m_app(app) {}
    void BuildReportVariableNames() override { m_app.GetHeaderMgr().BuildReportVariableNames(); }
    bool LoadColumnSettings() override { return m_app.GetHeaderMgr().LoadColumnSettings(); }
    void Initialize() override { m_app.GetHeaderMgr().Initialize(); }
    bool SaveColumnSettings() override { return m_app.GetHeaderMgr().SaveColumnSettings(); }

private:
    CCollectApp& m_app;
};

// The settings: without a data folder the program cannot run.
bool ReadSettings(CCollectApp& app) {
    app.LoadDataDirectory();
    if (!app.CheckRegistrySettings()) {
        AfxMessageBox(IDS_NO_REGISTRY_SETTINGS, MB_OK);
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
bool LoadData(CCollectApp& app) {
    if (!app.OpenDataFile(true))
        return false;
    app.RenumberFieldNames();
    if (!app.LoadFieldCaptions())
        return false;
    app.BuildReportVariableNames();
    if (!app.LoadColumnSettings())
        return false;
    app.InitializeColumnManager();
    app.ImportDroppedDataFiles();
    if (!app.CreateLocationManager())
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

} // namespace

bool InitInstance(CCollectApp& app, Run& run) {
    // The settings are read once and written once for the whole start.
    registry::Batch settings;
    // Display texts follow the user's locale; SQL texts format in the C locale on their own.
    std::setlocale(LC_ALL, "");
    app.InstallSectorEncryption();
    // Initialising the common controls, OLE and its message filter, the taskbar interaction and
    // the framework's managers have no meaning here; the profile key's name is fixed.
    app.SetStartupComplete(false);
    if (!app.GetSubsystems().columns) {
        run.columns = std::make_unique<HeaderMgrCalls>(app);
        app.GetSubsystems().columns = run.columns.get();
    }
    if (!app.GetSubsystems().backup) {
        run.backup = std::make_unique<CLocalBackup>(app);
        app.GetSubsystems().backup = run.backup.get();
    }
    if (!app.GetSubsystems().merge) {
        run.merge = std::make_unique<merge::CDataFileMerge>(app);
        app.GetSubsystems().merge = run.merge.get();
    }
    if (!app.GetSubsystems().makeLocationManager)
        app.GetSubsystems().makeLocationManager = [&app]() -> std::unique_ptr<ILocationManager> {
            return CLocationMgr::CreateForApp(app);
        };
    if (!ReadSettings(app))
        return false;
    // With user accounts in the store nothing is opened before a user has logged in.
    if (!app.LogIn())
        return false;
    // The column manager is made once the settings are there: making it creates the product
    // folder, which a start without settings must not touch.
    if (run.columns)
        app.GetHeaderMgr();
    app.ShowSplashScreen(kSplashText, kSplashMilliseconds);
    if (!LoadData(app))
        return false;
    // A restore that was killed half-way is finished or undone before anything shows the pictures.
    if (auto* backup = dynamic_cast<CLocalBackup*>(app.GetSubsystems().backup))
        backup->RecoverInterruptedRestore();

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
    app.OpenReportJob();
    return true;
}

void ExitInstance(CCollectApp& app, Run& run) {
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
        app.SaveColumnSettings();
    } else {
        // Nothing was loaded that could be saved; the data file is closed all the same.
        app.CloseDatabase(true);
    }
    app.DeleteLocationManager();
    app.CloseReportJob();
    app.CloseUserStore();
    if (run.columns && app.GetSubsystems().columns == run.columns.get())
        app.GetSubsystems().columns = nullptr;
    if (run.backup && app.GetSubsystems().backup == run.backup.get())
        app.GetSubsystems().backup = nullptr;
    if (run.merge && app.GetSubsystems().merge == run.merge.get())
        app.GetSubsystems().merge = nullptr;
    app.SetShuttingDown(false);
}

} // namespace startup
