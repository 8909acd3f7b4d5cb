/*
 * Brings a user's account to the point where the program can start: settings in the registry
 * first, then a data file at the path those settings give. RunSetup works through the steps in
 * order, fills one report as it goes and returns at the first failure with the error text set.
 * WriteSettings runs only when the settings check fails, and the same check then has to pass
 * before the data file's path is asked for.
 */
#include "setup/SetupProgram.h"

#include "app/CollectApp.h"
#include "app/Paths.h"
#include "db/DataFilePaths.h"
#include "platform/registry/Registry.h"

#include <wx/filefn.h>
#include <wx/filename.h>

namespace setup {
namespace {

// Writes the settings key under the current user with the data folder and the default folders
// of pictures, reports and backups.
bool WriteSettings(CCollectApp& app, const wxString& dataFolder, wxString& error) {
    registry::Key key;
    const long rc = key.Create(registry::HKEY_CURRENT_USER, CCollectApp::GetRegistryKeyPath(),
                               registry::KEY_READ | registry::KEY_WRITE);
    if (rc != registry::ERROR_SUCCESS) {
        error = "Cannot write the settings: " + registry::DescribeResult(rc);
        const wxString problem = registry::DescribeHiveProblem(registry::HKEY_CURRENT_USER);
        if (!problem.empty())
            error += "\n" + problem;
        return false;
    }
    // The data folder gets a closing separator here, so "/srv/Inventory" is stored as
    // "/srv/Inventory/".
    const wxString data =
        paths::WithTrailingSeparator(dataFolder.empty() ? app.MakeProductFolder("Data") : dataFolder);
    const std::pair<const char*, wxString> values[] = {
        {"DataDirectory", data},
        {"ImagesDirectory", app.MakeProductFolder("AssetImages")},
        {"ReportsDirectory", app.MakeProductFolder("Reports")},
        {"BackupDirectory", app.MakeProductFolder("Backup")},
    };
    // The first value that fails ends the loop, and its name goes into the error text.
    for (const auto& [name, value] : values) {
        const long written = key.SetStringValue(name, value);
        if (written != registry::ERROR_SUCCESS) {
            error = wxString("Cannot write the setting ") + name + ": " + registry::DescribeResult(written);
            return false;
        }
    }
    return true;
}

} // namespace

SetupReport RunSetup(const SetupOptions& options) {
    SetupReport report;
    CCollectApp app;

    // A hive that cannot be used ends the run before anything is read or written.
    const wxString hiveProblem = registry::DescribeHiveProblem(registry::HKEY_CURRENT_USER);
    if (!hiveProblem.empty()) {
        report.error = hiveProblem;
        return report;
    }
    // The caller's data folder counts only in this branch; settings that pass the check keep their
    // own.
    if (!app.CheckRegistrySettings()) {
        if (!WriteSettings(app, options.dataFolder, report.error))
            return report;
        report.wroteSettings = true;
        // wroteSettings stays true if this second check fails, since the values were written.
        if (!app.CheckRegistrySettings()) {
            report.error = "The settings were written but cannot be read back.";
            return report;
        }
    }

    report.dataFilePath = app.GetDataFilePath();
    // With createdDataFile false and no error, the caller can tell that the file was already
    // there.
    if (db::DataFileExists(report.dataFilePath)) {
        report.dataFilePath = db::ResolveFileNameCase(report.dataFilePath);
        return report;
    }
    const wxFileName file(report.dataFilePath);
    // wxPATH_MKDIR_FULL also makes the missing parent folders.
    if (!wxDirExists(file.GetPath()) &&
        !wxFileName::Mkdir(file.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL)) {
        report.error = "Cannot create the data folder " + file.GetPath();
        return report;
    }
    if (!app.CreateDataFile(report.dataFilePath)) {
        report.error = "The data file could not be created at " + report.dataFilePath;
        return report;
    }
    report.createdDataFile = true;
    return report;
}

} // namespace setup
