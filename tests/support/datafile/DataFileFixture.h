#pragma once
// The data-file fixture family: a temporary data folder, private settings hives, the recording
// prompt layer and an application object whose data folder is that folder. A current data file
// is a byte copy of the one the program's own create-and-upgrade code made once for the test
// program (DataFileTemplate.h); helpers read files back with SQLite itself.
#include "app/CollectApp.h"
#include "tests/support/EnvScope.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace testing_support {

// Sets an environment variable for a scope and restores it.
using EnvVarScope = EnvScope;

// Reads a data file with SQLite directly, outside the program's layers.
class RawFile {
public:
    explicit RawFile(const wxString& path);
    ~RawFile();
    long long Scalar(const std::string& sql) const;
    std::string Text(const std::string& sql) const;
    void Exec(const std::string& sql) const;
    std::vector<std::string> ColumnNames(const std::string& table) const;
    // Changes with every change of the tables or indexes.
    long long SchemaVersion() const { return Scalar("PRAGMA schema_version"); }

private:
    sqlite3* db_ = nullptr;
};

class DataFileTest : public ::testing::Test {
protected:
    DataFileTest();
    ~DataFileTest() override;

    // The data folder (with a trailing "/") and the data file in it.
    wxString DataFolder() const { return dir.Path() + "/Data/"; }
    wxString DataFile() const { return DataFolder() + "ASSETS.MDB"; }
    // Puts a current data file there (a copy of the test program's template).
    void CreateCurrentFile();
    // Builds a current data file there from nothing with the program's own code.
    void CreateNewFile();
    // Opens it as start-up does and fails the test on any message shown.
    void OpenQuietly();
    // Runs a statement on the open data file.
    void Run(const wxString& sql);
    long long Scalar(const std::string& sql);
    std::string Texts() const;

    TempDir dir;
    EnvScope env;
    RecordingPrompts prompts;
    CCollectApp app;
};

// The bytes of a file.
std::string ReadFileBytes(const wxString& path);

} // namespace testing_support
