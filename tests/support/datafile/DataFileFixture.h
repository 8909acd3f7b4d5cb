#pragma once
// The data-file fixture family: a temporary data folder, private settings hives, the recording
// prompt layer and an application object whose data folder is that folder. A current data file
// is a byte copy of the one the program's own create-and-upgrade code made once for the test
// program (DataFileTemplate.h); helpers read files back with SQLite itself.
//
// The application object is a template argument: the tests of the data layer and below take the
// core and its data-file part (CoreAndDataFileApp; DataFileTest, OpenedDataFileTest), so that
// they are built without the item and lookup parts; the tests of the records and above take the
// assembled object (ProgramDataFileTest.h).
#include "db/DataFileApp.h"
#include "platform/dao/DaoDatabase.h"
#include "tests/support/EnvScope.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/TempDir.h"
#include "tests/support/datafile/CoreAndDataFileApp.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>
#include <wx/filefn.h>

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

template <class App> class DataFileTestOn : public DataFileFolderTest {
protected:
    DataFileTestOn() { app.SetDataDirectory(DataFolder()); }
    ~DataFileTestOn() override { app.CloseDatabase(true); }

    // Builds a current data file there from nothing with the program's own code.
    void CreateNewFile() {
        ASSERT_TRUE(app.CreateDataFile(DataFile())) << Texts();
        ASSERT_TRUE(prompts.messages.empty()) << Texts();
    }
    // Opens it as start-up does and fails the test on any message shown.
    void OpenQuietly() {
        ASSERT_TRUE(app.OpenDataFile(true)) << Texts();
        ASSERT_TRUE(prompts.messages.empty()) << Texts();
    }
    // Runs a statement on the open data file.
    void Run(const wxString& sql) { app.GetDatabase()->Execute(sql, dbFailOnError); }

    App app;
};

// A current data file in the data folder with a picture folder beside it, opened by the
// application object, and the deleted-items, disposed and one ordinary location known to it.
template <class App> class OpenedDataFileTestOn : public DataFileTestOn<App> {
protected:
    OpenedDataFileTestOn() {
        pictures = this->dir.File("Pictures");
        wxMkdir(pictures);
        this->app.SetImagesDirectory(pictures);
    }

    void SetUp() override {
        this->CreateCurrentFile();
        ASSERT_TRUE(this->app.OpenDataFile(true)) << Messages();
        ASSERT_TRUE(this->app.EnsureDisposedLocation()) << Messages();
        disposedLocation = this->app.GetDisposedLocationID();
        // Every data file the program makes has its deleted-items location.
        deletedLocation = Scalar("SELECT LocationID FROM BrindleLocations WHERE Type = 666");
        this->app.SetDeletedItemsLocationID(deletedLocation);
        this->Run("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Home', 0)");
        ordinaryLocation = Scalar("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Home'");
        ASSERT_NE(disposedLocation, 0);
        ASSERT_GT(deletedLocation, 0);
        ASSERT_NE(deletedLocation, disposedLocation);
        ASSERT_TRUE(this->prompts.messages.empty()) << Messages();
    }

    CDaoDatabase* Db() const { return this->app.GetDatabase(); }
    // The first column of the first row as a number; -1 without a row.
    long Scalar(const wxString& sql) { return ScalarOf(Db(), sql); }
    // The texts of the message boxes shown so far, for failure output.
    std::string Messages() const { return this->Texts(); }

    wxString pictures;
    long ordinaryLocation = 0;
    long deletedLocation = 0;
    long disposedLocation = 0;
};

// The fixtures on the data-file part of the application object.
using DataFileTest = DataFileTestOn<CoreAndDataFileApp>;
using OpenedDataFileTest = OpenedDataFileTestOn<CoreAndDataFileApp>;

} // namespace testing_support
