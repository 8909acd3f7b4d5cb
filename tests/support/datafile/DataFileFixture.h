#pragma once
// The data-file fixture family: a temporary data folder, private settings hives, the recording
// prompt layer and an application object whose data folder is that folder. A current data file
// is a byte copy of the one the program's own create-and-upgrade code made once for the test
// program (DataFileTemplate.h); helpers read files back with SQLite itself.
//
// The tests of the data layer and below work on the core and its data-file part
// (CoreAndDataFileApp; DataFileTest, OpenedDataFileTest), so that they are built without the item
// and lookup parts; the tests of the records and above on the assembled object
// (ProgramDataFileTest.h). Either object is made out of line and reached through references to
// its parts, so that a test compiles against the parts it uses only.
#include "data/datafile/DataFileApp.h"
#include "platform/dao/DaoDatabase.h"
#include "tests/support/EnvScope.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <wx/filefn.h>

class CAppCore;
class CCollectApp;
class CColumnsApp;
class CItemApp;
class CLookupApp;
class CNavigationApp;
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
    // The text of the first row, "<null>" for Null and "<none>" without a row: for comparing
    // what a column holds, Null and missing rows included.
    std::string ShownText(const std::string& sql) const;
    void Exec(const std::string& sql) const;
    std::vector<std::string> ColumnNames(const std::string& table) const;
    // Changes with every change of the tables or indexes.
    long long SchemaVersion() const { return Scalar("PRAGMA schema_version"); }

private:
    sqlite3* db_ = nullptr;
};

// The first column of the first row of a query on that database as a number; -1 without a row.
long ScalarOf(CDaoDatabase* database, const wxString& sql);

// What a data-file test has besides its application object: the temporary folder with the data
// folder in it, the settings hives pointed into it, and the prompt layer.
class DataFileFolderTest : public ::testing::Test {
protected:
    DataFileFolderTest();

    // The data folder (with a trailing "/") and the data file in it.
    wxString DataFolder() const { return dir.Path() + "/Data/"; }
    wxString DataFile() const { return DataFolder() + "ASSETS.MDB"; }
    // Puts a current data file there (a copy of the test program's template).
    void CreateCurrentFile();
    long long Scalar(const std::string& sql);
    std::string Texts() const;

    TempDir dir;
    EnvScope env;
    RecordingPrompts prompts;
};

// An application object made for one test where its type is complete (CoreAndDataFileApp.cpp,
// ProgramDataFileTest.cpp), and the parts of it that its tests reach; a part that the object
// does not have is null. Ending the last copy ends the object as the type it was made as.
struct AppUnderTest {
    std::shared_ptr<void> object;
    CAppCore* core = nullptr;
    CDataFileApp* dataFile = nullptr;
    CItemApp* items = nullptr;
    CLookupApp* lookups = nullptr;
    CNavigationApp* navigation = nullptr;
    CColumnsApp* columns = nullptr;
    CCollectApp* program = nullptr;
};
using MakeAppUnderTest = AppUnderTest (*)();

// A data folder and an application object whose data folder it is, the data file left to the
// test. The object is made once the folder and the settings hives are in place; a test that
// calls the core's own members includes core/app/AppCore.h.
class DataFileAppTest : public DataFileFolderTest {
protected:
    explicit DataFileAppTest(MakeAppUnderTest make);
    ~DataFileAppTest() override;

    // Builds a current data file there from nothing with the program's own code.
    void CreateNewFile();
    // Opens it as start-up does and fails the test on any message shown.
    void OpenQuietly();
    // Runs a statement on the open data file.
    void Run(const wxString& sql);

    AppUnderTest made;
    CAppCore& core;
    CDataFileApp& app;
};

// A current data file in the data folder with a picture folder beside it, opened by the
// application object, and the deleted-items, disposed and one ordinary location known to it.
class OpenedDataFileAppTest : public DataFileAppTest {
protected:
    explicit OpenedDataFileAppTest(MakeAppUnderTest make);

    void SetUp() override;

    CDaoDatabase* Db() const { return app.GetDatabase(); }
    // The first column of the first row as a number; -1 without a row.
    long Scalar(const wxString& sql) { return ScalarOf(Db(), sql); }
    // The texts of the message boxes shown so far, for failure output.
    std::string Messages() const { return Texts(); }

    wxString pictures;
    long ordinaryLocation = 0;
    long deletedLocation = 0;
    long disposedLocation = 0;
};

// The core and the data-file part side by side (CoreAndDataFileApp.h).
AppUnderTest MakeCoreAndDataFileApp();

// The fixtures on the data-file part of the application object.
class DataFileTest : public DataFileAppTest {
protected:
    DataFileTest() : DataFileAppTest(MakeCoreAndDataFileApp) {}
};
class OpenedDataFileTest : public OpenedDataFileAppTest {
protected:
    OpenedDataFileTest() : OpenedDataFileAppTest(MakeCoreAndDataFileApp) {}
};

} // namespace testing_support
