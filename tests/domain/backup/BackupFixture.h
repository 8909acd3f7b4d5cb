#pragma once
// What the backup tests share: the program's data file opened with a documents folder and a
// backup folder in the test's folder, and what the folders and the data file hold.
#include "core/app/AppCore.h"
#include "tests/support/datafile/ProgramDataFileTest.h"

#include <algorithm>
#include <string>
#include <vector>
#include <wx/dir.h>
#include <wx/filefn.h>

namespace backup_test {

// The names in a folder (files and folders, hidden ones too), sorted.
inline std::vector<std::string> Names(const wxString& folder) {
    std::vector<std::string> names;
    wxDir dir(folder);
    wxString name;
    for (bool more =
             dir.IsOpened() && dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
         more; more = dir.GetNext(&name))
        names.push_back(name.utf8_string());
    std::sort(names.begin(), names.end());
    return names;
}

class BackupTest : public testing_support::ProgramDataFileTest {
protected:
    void SetUp() override {
        testing_support::ProgramDataFileTest::SetUp();
        env.Set("XDG_DOCUMENTS_DIR", dir.File("Documents"));
        wxMkdir(dir.File("Documents"));
        backupFolder = dir.File("Backup") + "/";
        wxMkdir(backupFolder);
        core.SetBackupDirectory(backupFolder);
        images = pictures + "/";
    }

    void AddLocation(const wxString& name) {
        Run("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('" + name + "', 0)");
    }
    // How many locations of that name the data file holds.
    long Locations(const wxString& name) {
        return Scalar("SELECT count(*) FROM BrindleLocations WHERE LocationName = '" + name + "'");
    }

    // The backup folder and the picture folder, each with a trailing "/".
    wxString backupFolder;
    wxString images;
};

} // namespace backup_test
