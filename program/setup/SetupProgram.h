#pragma once
// The setup program's work for the current user: the settings from the installed defaults when
// they name no data folder yet, an empty, current data file in the data folder when that folder
// has none, and the report projects that ship with the program in the report folder. Nothing
// that exists is overwritten (a setting or a project the user changed stays as it is), so
// running it again changes nothing. The program does the same at a user's first start.
#include <wx/string.h>

namespace setup {

struct SetupOptions {
    // Say nothing when the settings and the data file are there already.
    bool quietWhenPresent = false;
    // The data folder to write into new settings; empty: the product folder's "Data".
    wxString dataFolder{};
    // The folder of the shipped report projects; empty: the installed one.
    wxString shippedReportsFolder{};
    // The defaults of new settings (a settings file); empty: the installed one.
    wxString defaultsFile{};
};

struct SetupReport {
    bool wroteSettings = false;
    bool createdDataFile = false;
    wxString dataFilePath;
    int installedReports = 0; // report projects copied into the report folder
    wxString error; // empty on success
};

SetupReport RunSetup(const SetupOptions& options);

// The setup's work done quietly at a user's first start, before the program reads its settings;
// false with `error` set when it could not be done.
bool PrepareFirstStart(wxString& error);

struct AccountsReset {
    wxString storeFile;
    bool removedStore = false; // the store file was there and is gone
    bool removedKey = false;   // the secrets held the store's key and no longer do
    wxString error;            // empty on success
};

// Deletes the current user's user accounts, for when nobody can log in any more (the store or its
// key is lost or damaged): the store file with its journal, the store's key among the secrets and
// the settings' mark that accounts exist. The program then starts with the login off, as a new
// installation, and the accounts are made anew. Files that the login kept aside stay.
AccountsReset ResetUserAccounts();

// Copies every report project of the shipped folder into the report folder that lacks it; the
// number copied, or -1 with the error set.
int InstallReportProjects(const wxString& shippedFolder, const wxString& reportsFolder, wxString& error);

// The installed report projects ("share/stowly/report-projects").
wxString DefaultShippedReportsFolder();
// The installed defaults of new settings ("share/stowly/defaults/registry.user").
wxString DefaultSettingsFile();

} // namespace setup
