/*
 * Builds a user's settings, report folder and data file in that order, and can also wipe the user
 * accounts. RunSetup lets one CCollectApp object answer where things are, so the settings must be
 * in place before the report and data folders are asked for. When the settings check fails,
 * WriteSettings parses the defaults file into a key tree and DefaultsWriter copies from it what
 * the user's settings lack. The first failure ends a run with its text in the result's error, and
 * what was done up to then stays.
 */
#include "program/setup/SetupProgram.h"

#include "document/app/CollectApp.h"
#include "core/Folders.h"
#include "core/app/Paths.h"
#include "data/datafile/DataFilePaths.h"
#include "data/users/SectorCipher.h"
#include "data/users/UserStore.h"
#include "platform/registry/HiveFormat.h"
#include "platform/registry/Registry.h"
#include "platform/secrets/Secrets.h"

#include <algorithm>
#include <string>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

namespace setup {
namespace {

// The settings' folder values. In the defaults, one that is not an absolute path names a folder
// inside the user's product folder.
const char* const kFolderValues[] = {"DataDirectory", "ImagesDirectory", "ReportsDirectory", "BackupDirectory"};

// Key path and value name are both compared without regard to case. A value called "DataDirectory"
// under another key is no folder value and is copied as it stands.
bool IsFolderValue(const wxString& keyPath, const wxString& name) {
    if (keyPath.CmpNoCase(CCollectApp::GetRegistryKeyPath()) != 0)
        return false;
    for (const char* folderValue : kFolderValues)
        if (name.CmpNoCase(folderValue) == 0)
            return true;
    return false;
}

// A relative value such as "Images" goes to MakeProductFolder, while an absolute path is kept and
// just passes through WithTrailingSeparator.
wxString UsersFolder(CCollectApp& app, const wxString& folder) {
    // An empty value stands for the program's own default.
    if (folder.empty() || wxFileName(folder).IsAbsolute())
        return paths::WithTrailingSeparator(folder);
    return app.MakeProductFolder(folder);
}

// Joins the result of the failed call with the settings store's own problem, if it has one, on a
// second line.
wxString CannotWrite(const wxString& what, long result) {
    wxString error = "Cannot write " + what + ": " + registry::DescribeResult(result);
    const wxString problem = registry::DescribeHiveProblem(registry::HKEY_CURRENT_USER);
    if (!problem.empty())
        error += "\n" + problem;
    return error;
}

// Writes the defaults into the current user's settings, every key and value of them that the
// settings lack; the settings key's folder values become folders of this user.
class DefaultsWriter {
public:
    // Keeps references to both arguments, so they must outlive the writer.
    DefaultsWriter(CCollectApp& app, const SetupOptions& options) : app_(app), options_(options) {}

    // Goes down the tree, creating each key and writing its values before its own subkeys. The
    // values belong to the children of `node`, so the root, passed with an empty path, just starts
    // the paths: "Software" first, then "Software\" and the next name. A failure stops the walk at
    // once; values already written stay, and a later run passes over them.
    bool Write(const registry::detail::KeyNode& node, const wxString& path) {
        for (const auto& [folded, sub] : node.subkeys) {
            const wxString subPath = path.empty() ? sub->name : path + "\\" + sub->name;
            registry::Key key;
            const long created = key.Create(registry::HKEY_CURRENT_USER, subPath);
            if (created != registry::ERROR_SUCCESS)
                return Fail("the settings key " + subPath, created);
            for (const auto& [name, value] : sub->values)
                if (!WriteValue(key, subPath, value))
                    return false;
            if (!Write(*sub, subPath))
                return false;
        }
        return true;
    }

    // The data folder, which the settings cannot do without: the one asked for, else the
    // product folder's "Data" when the defaults give none.
    bool WriteDataFolder() {
        // Has to run after Write: the Has test below must see a DataDirectory that the defaults
        // supplied. Run first, it would set the product folder's "Data", and Write would then pass
        // over the defaults' value.
        registry::Key key;
        const long opened = key.Create(registry::HKEY_CURRENT_USER, CCollectApp::GetRegistryKeyPath());
        if (opened != registry::ERROR_SUCCESS)
            return Fail("the settings key", opened);
        wxString folder;
        // A folder asked for replaces even a DataDirectory that the settings hold already.
        if (!options_.dataFolder.empty())
            folder = paths::WithTrailingSeparator(options_.dataFolder);
        else if (!Has(key, "DataDirectory"))
            folder = app_.MakeProductFolder("Data");
        else
            return true;
        const long written = key.SetStringValue("DataDirectory", folder);
        if (written != registry::ERROR_SUCCESS)
            return Fail("the setting DataDirectory", written);
        wrote = true;
        return true;
    }

    // Set once a value has been written, and still true when a later one fails. Creating a key
    // alone does not count.
    bool wrote = false;
    // The text of the failure that stopped the writing; empty while there is none.
    wxString error;

private:
    // Asks for the type alone, so a value of whatever type or content counts as present and is
    // kept.
    static bool Has(const registry::Key& key, const wxString& name) {
        registry::ValueType type = registry::REG_NONE;
        return key.QueryValueType(name, type) == registry::ERROR_SUCCESS;
    }

    // Returns false so that a caller can record the failure and leave in one statement.
    bool Fail(const wxString& what, long result) {
        error = CannotWrite(what, result);
        return false;
    }

    // True also for a value that is passed over; false stops the whole walk.
    bool WriteValue(registry::Key& key, const wxString& keyPath, const registry::detail::ValueData& value) {
        if (Has(key, value.name))
            return true;
        const bool folder = IsFolderValue(keyPath, value.name);
        // The data folder asked for wins over the defaults' (WriteDataFolder).
        if (folder && !options_.dataFolder.empty() && value.name.CmpNoCase("DataDirectory") == 0)
            return true;
        long result = registry::ERROR_SUCCESS;
        switch (value.type) {
        case registry::REG_SZ:
            result = key.SetStringValue(value.name, folder ? UsersFolder(app_, value.text) : value.text);
            break;
        case registry::REG_DWORD:
            result = key.SetDWORDValue(value.name, value.number);
            break;
        case registry::REG_BINARY:
            result = key.SetBinaryValue(value.name, value.bytes.data(), value.bytes.size());
            break;
        // Values of other types are passed over without an error and leave `wrote` as it was.
        default:
            return true;
        }
        if (result != registry::ERROR_SUCCESS)
            return Fail("the setting " + value.name, result);
        wrote = true;
        return true;
    }

    CCollectApp& app_;
    const SetupOptions& options_;
};

// Reads the whole file into memory before parsing it, with a separate message for a file that is
// missing, unreadable or malformed.
bool ReadDefaults(const wxString& file, registry::detail::KeyNode& root, wxString& error) {
    wxFFile in;
    // The existence test first keeps wxFFile::Open from logging an error of its own about a
    // missing file.
    if (!wxFileName::FileExists(file) || !in.Open(file, "rb")) {
        error = "Cannot find the defaults of new settings in " + file;
        return false;
    }
    // Length gives -1 when it fails; without the lower bound of 0 the cast would ask for an
    // enormous string.
    std::string bytes(static_cast<size_t>(std::max<wxFileOffset>(in.Length(), 0)), '\0');
    // The file is open in binary mode, so the bytes read can match the length; translated line
    // ends would make the count fall short.
    if (in.Read(bytes.data(), bytes.size()) != bytes.size()) {
        error = "Cannot read the defaults of new settings in " + file;
        return false;
    }
    wxString problem;
    if (!registry::detail::ParseHive(bytes, root, problem)) {
        error = "The defaults of new settings in " + file + " cannot be read: " + problem;
        return false;
    }
    return true;
}

// Writes the current user's settings from the defaults.
bool WriteSettings(CCollectApp& app, const SetupOptions& options, bool& wrote, wxString& error) {
    const wxString file = options.defaultsFile.empty() ? DefaultSettingsFile() : options.defaultsFile;
    registry::detail::KeyNode defaults;
    if (!ReadDefaults(file, defaults, error))
        return false;
    DefaultsWriter writer(app, options);
    // The data folder is not attempted once Write has failed, so the first error is the one kept.
    const bool written = writer.Write(defaults, wxString()) && writer.WriteDataFolder();
    // Copied on failure too, so the caller learns that some values were written.
    wrote = writer.wrote;
    error = writer.error;
    return written;
}

} // namespace

wxString DefaultShippedReportsFolder() {
    return paths::Join(folders::GetResourceFolder(), "report-projects");
}

// Builds the path without looking for the file; ReadDefaults reports one that is not there.
wxString DefaultSettingsFile() {
    return paths::Join(folders::GetResourceFolder(), "defaults/registry.user");
}

// Goes by file name alone: with three projects shipped and one of them in the report folder
// already, it copies two and returns 2. After a failure the files copied so far stay, and the next
// call passes over them.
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
    // wxDIR_FILES alone leaves out subfolders and hidden files.
    for (bool more = shipped.GetFirst(&name, wxEmptyString, wxDIR_FILES); more;
         more = shipped.GetNext(&name)) {
        // Lower case, so that "LIST.LST" is taken as well.
        const wxString extension = wxFileName(name).GetExt().Lower();
        if (extension != "lst" && extension != "crd" && extension != "lbl")
            continue;
        const wxFileName target(reportsFolder, name);
        if (target.FileExists())
            continue;
        // With overwriting off, a file that appears after the test above makes the copy fail
        // instead of being replaced.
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

    // A damaged settings store ends the run before anything is written.
    const wxString hiveProblem = registry::DescribeHiveProblem(registry::HKEY_CURRENT_USER);
    if (!hiveProblem.empty()) {
        report.error = hiveProblem;
        return report;
    }
    if (!app.CheckRegistrySettings()) {
        // The data folder and defaults file of the options matter just here; settings that pass
        // the check keep their own folder.
        if (!WriteSettings(app, options, report.wroteSettings, report.error))
            return report;
        // Checks through the same object, which is asked for the report folder and the data file
        // path below.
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
        // The count stays at -1 in the report, and the data file is not looked at.
        if (report.installedReports < 0)
            return report;
    }

    report.dataFilePath = app.GetDataFilePath();
    // An existing data file ends the work with createdDataFile still false.
    if (db::DataFileExists(report.dataFilePath)) {
        report.dataFilePath = db::ResolveFileNameCase(report.dataFilePath);
        return report;
    }
    const wxFileName file(report.dataFilePath);
    // The full flag makes missing parent folders too.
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

// `error` is assigned on success as well, which clears any text the caller left in it.
bool PrepareFirstStart(wxString& error) {
    SetupOptions options;
    options.quietWhenPresent = true;
    error = RunSetup(options).error;
    return error.empty();
}

// Works through the files, the key and the mark in turn and stops at the first failure. Files
// already gone are passed over, so they do not hinder a second attempt.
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
        // Deleting a journal alone does not count as removing the store.
        reset.removedStore = reset.removedStore || file == reset.storeFile;
    }
    // Asked before the removal, since afterwards the key's earlier presence could no longer be
    // told.
    reset.removedKey = SectorCipherKeyStored();
    if (!secrets::RemoveSecret(kSectorCipherKeyName)) {
        reset.error = "Cannot remove the key of the user accounts from " +
                      wxString::FromUTF8(secrets::SecretsPlace());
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
