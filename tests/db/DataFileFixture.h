#pragma once
// A test fixture for the data-file tests: a temporary data folder, private settings hives, the
// recording prompt layer and an application object whose data folder is that folder. Files are
// made by the program's own create-and-upgrade code; helpers read them back with SQLite itself.
#include "app/CollectApp.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace testing_support {

// Sets an environment variable for a scope and restores it.
class EnvVarScope {
public:
    EnvVarScope(const char* name, const wxString& value);
    ~EnvVarScope();

private:
    std::string name_;
    std::optional<std::string> previous_;
};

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
    // Makes a current data file there with the program's own code.
    void CreateCurrentFile();
    // Opens it as start-up does and fails the test on any message shown.
    void OpenQuietly();
    // Runs a statement on the open data file.
    void Run(const wxString& sql);
    long long Scalar(const std::string& sql);
    std::string Texts() const;

    TempDir dir;
    EnvVarScope userHive;
    EnvVarScope machineHive;
    RecordingPrompts prompts;
    CCollectApp app;
};

// The bytes of a file.
std::string ReadFileBytes(const wxString& path);

} // namespace testing_support
