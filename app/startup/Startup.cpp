#include "app/startup/Startup.h"

#include "app/CollectApp.h"
#include "platform/ui/Prompt.h"

#include <clocale>

namespace startup {

namespace {
// "Cannot find required Windows Registry Settings. ..."
constexpr unsigned int IDS_NO_REGISTRY_SETTINGS = 284;
} // namespace

bool InitInstance(CCollectApp& app) {
    // Display texts follow the user's locale; SQL texts format in the C locale on their own.
    std::setlocale(LC_ALL, "");

    // Folder settings: without a data folder the program cannot run.
    app.LoadDataDirectory();
    if (!app.CheckRegistrySettings()) {
        AfxMessageBox(IDS_NO_REGISTRY_SETTINGS, MB_OK);
        return false;
    }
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

    // The data file with its schema check, upgrade and orphan repair.
    if (!app.OpenDataFile(true))
        return false;
    app.RenumberFieldNames();

    app.LoadAmazonDomain();

    // Data fix-ups, in this order.
    app.FixEmptyAssetNumbers();
    app.FixLifeInYears();
    app.EnsureDisposedLocation();
    app.EnsureNoLocationLocation();

    app.RepairItemLocations();
    // Damage one of the steps above met, and the user chose to repair.
    app.RunRequestedRepair();
    return true;
}

void ExitInstance(CCollectApp& app, bool startupCompleted) {
    app.SetShuttingDown(true);
    if (startupCompleted) {
        app.SaveShowThumbnails();
        app.CloseDatabase(true);
        app.SavePageMargin();
        app.SaveItemEntrySettings();
    }
    app.SetShuttingDown(false);
}

} // namespace startup
