#include "program/setup/SetupProgram.h"

#include "document/app/CollectApp.h"
#include "core/app/Paths.h"
#include "data/datafile/DataFilePaths.h"
#include "data/users/SectorCipher.h"
#include "data/users/UserStore.h"
#include "platform/registry/Registry.h"
#include "platform/secrets/Secrets.h"

#include <wx/dir.h>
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
    const wxString data =
        paths::WithTrailingSeparator(dataFolder.empty() ? app.MakeProductFolder("Data") : dataFolder);
    const std::pair<const char*, wxString> values[] = {
        {"DataDirectory", data},
        {"ImagesDirectory", app.MakeProductFolder("AssetImages")},
        {"ReportsDirectory", app.MakeProductFolder("Reports")},
        {"BackupDirectory", app.MakeProductFolder("Backup")},
    };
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

wxString DefaultShippedReportsFolder() {
#ifdef STOWLY_SHIPPED_REPORTS_DIR
    return wxString::FromUTF8(STOWLY_SHIPPED_REPORTS_DIR);
#else
    return {};
#endif
}

int InstallReportProjects(const wxString& shippedFolder, const wxString& reportsFolder, wxString& error) {
    wxDir shipped(shippedFolder);
    if (!wxDirExists(shippedFolder) || !shipped.IsOpened()) {
        error = "Cannot find the report projects in " + shippedFolder;
        return -1;
    }
    if (!wxDirExists(reportsFolder) &&
        !wxFileName::Mkdir(reportsFolder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL)) {
        error = "Cannot create the report folder " + reportsFolder;
        return -1;
    }
    int copied = 0;
    wxString name;
    for (bool more = shipped.GetFirst(&name, wxEmptyString, wxDIR_FILES); more;
         more = shipped.GetNext(&name)) {
        const wxString extension = wxFileName(name).GetExt().Lower();
        if (extension != "lst" && extension != "crd" && extension != "lbl")
            continue;
        const wxFileName target(reportsFolder, name);
        if (target.FileExists())
            continue;
        if (!wxCopyFile(wxFileName(shippedFolder, name).GetFullPath(), target.GetFullPath(), false)) {
            error = "Cannot copy the report project " + name + " into " + reportsFolder;
            return -1;
        }
        ++copied;
    }
    return copied;
}

SetupReport RunSetup(const SetupOptions& options) {
    SetupReport report;
    CCollectApp app;

    const wxString hiveProblem = registry::DescribeHiveProblem(registry::HKEY_CURRENT_USER);
    if (!hiveProblem.empty()) {
        report.error = hiveProblem;
        return report;
    }
    if (!app.CheckRegistrySettings()) {
        if (!WriteSettings(app, options.dataFolder, report.error))
            return report;
        report.wroteSettings = true;
        if (!app.CheckRegistrySettings()) {
            report.error = "The settings were written but cannot be read back.";
            return report;
        }
    }

    const wxString shipped =
        options.shippedReportsFolder.empty() ? DefaultShippedReportsFolder() : options.shippedReportsFolder;
    if (!shipped.empty()) {
        // The report folder the user chose, else the product's (the settings check reads only the
        // data folder).
        app.LoadReportsDirectory();
        const wxString reports = app.GetReportsFolder();
        report.installedReports = InstallReportProjects(shipped, reports, report.error);
        if (report.installedReports < 0)
            return report;
    }

    report.dataFilePath = app.GetDataFilePath();
    if (db::DataFileExists(report.dataFilePath)) {
        report.dataFilePath = db::ResolveFileNameCase(report.dataFilePath);
        return report;
    }
    const wxFileName file(report.dataFilePath);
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

AccountsReset ResetUserAccounts() {
    AccountsReset reset;
    reset.storeFile = DefaultStoreFileName();
    // The journal first: one left behind would be rolled into the next store made.
    for (const wxString& file : {reset.storeFile + "-journal", reset.storeFile}) {
        if (!wxFileName::FileExists(file))
            continue;
        if (!wxRemoveFile(file)) {
            reset.error = "Cannot delete the user accounts in " + file;
            return reset;
        }
        reset.removedStore = reset.removedStore || file == reset.storeFile;
    }
    reset.removedKey = SectorCipherKeyStored();
    if (!secrets::RemoveSecret(kSectorCipherKeyName)) {
        reset.error = "Cannot remove the key of the user accounts from " +
                      wxString::FromUTF8(secrets::SecretsFilePath());
        return reset;
    }
    AppSettings settings;
    if (!settings.SetUserAccountsMark(false)) {
        reset.error = "Cannot clear the mark of the user accounts in the settings";
        const wxString problem = registry::DescribeHiveProblem(registry::HKEY_CURRENT_USER);
        if (!problem.empty())
            reset.error += "\n" + problem;
    }
    return reset;
}

} // namespace setup
