/*
 * Prepares and opens the data files that tests work on, and reads them back past the program's own
 * layers. Construction runs from the bases down: the temporary folder and settings hives come
 * first, then the application object, then the picture folder; SetUp last copies and opens the
 * data file and collects the location IDs. RawFile queries a file on an SQLite connection of its
 * own and throws on SQL that does not compile, while ScalarOf and Run go through the DAO layer.
 */
#include "tests/support/datafile/DataFileFixture.h"

#include "tests/support/datafile/DataFileTemplate.h"

#include "core/app/AppCore.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"

#include <cstdlib>
#include <fstream>
#include <sqlite3.h>
#include <sstream>
#include <stdexcept>

namespace testing_support {

RawFile::RawFile(const wxString& path) {
    // Without SQLITE_OPEN_CREATE a missing file is an error instead of becoming a new empty
    // database.
    if (sqlite3_open_v2(path.utf8_string().c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open " + path.utf8_string());
}

RawFile::~RawFile() {
    sqlite3_close_v2(db_);
}

long long RawFile::Scalar(const std::string& sql) const {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db_) + std::string(": ") + sql);
    // No row gives 0, and so does a Null column, which SQLite converts to 0.
    long long value = 0;
    if (sqlite3_step(stmt) == SQLITE_ROW)
        value = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return value;
}

std::string RawFile::Text(const std::string& sql) const {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db_) + std::string(": ") + sql);
    std::string value;
    // SQLite returns a null pointer for Null, which std::string cannot be built from, so Null
    // reads as empty text, as a missing row does.
    if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
        value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    return value;
}

std::string RawFile::ShownText(const std::string& sql) const {
    // The query is nested in two others, so it must be a single SELECT of one column without a
    // closing semicolon. A row holding Null counts as 1 here and then meets the IS NULL test.
    if (Scalar("SELECT COUNT(*) FROM (" + sql + ")") == 0)
        return "<none>";
    if (Scalar("SELECT (" + sql + ") IS NULL") == 1)
        return "<null>";
    return Text(sql);
}

void RawFile::Exec(const std::string& sql) const {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "error";
        sqlite3_free(message);
        throw std::runtime_error(text + ": " + sql);
    }
}

std::vector<std::string> RawFile::ColumnNames(const std::string& table) const {
    sqlite3_stmt* stmt = nullptr;
    // The name is pasted between quotes, so it must not contain one; an unknown table gives an
    // empty list.
    const std::string sql = "SELECT name FROM pragma_table_info('" + table + "')";
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db_));
    std::vector<std::string> names;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return names;
}

DataFileFolderTest::DataFileFolderTest() {
    env.Set("STOWLY_USER_HIVE", dir.File("registry.user"));
    env.Set("STOWLY_MACHINE_HIVE", dir.File("registry.machine"));
    wxMkdir(DataFolder());
}

void DataFileFolderTest::CreateCurrentFile() {
    CopyCurrentDataFile(DataFile());
    ASSERT_TRUE(prompts.messages.empty()) << Texts();
}

long long DataFileFolderTest::Scalar(const std::string& sql) {
    return RawFile(DataFile()).Scalar(sql);
}

std::string DataFileFolderTest::Texts() const {
    return prompts.JoinedMessageTexts();
}

// The folder base is complete before make() runs, so the object is created with the hive variables
// already set.
DataFileAppTest::DataFileAppTest(MakeAppUnderTest make)
    : made(make()), core(*made.core), app(*made.dataFile) {
    core.SetDataDirectory(DataFolder());
}

DataFileAppTest::~DataFileAppTest() {
    // The members outlive this body, so the object held by made still exists here, and the folder
    // goes only after it.
    app.CloseDatabase(true);
}

void DataFileAppTest::CreateNewFile() {
    ASSERT_TRUE(app.CreateDataFile(DataFile())) << Texts();
    ASSERT_TRUE(prompts.messages.empty()) << Texts();
}

void DataFileAppTest::OpenQuietly() {
    ASSERT_TRUE(app.OpenDataFile(true)) << Texts();
    ASSERT_TRUE(prompts.messages.empty()) << Texts();
}

void DataFileAppTest::Run(const wxString& sql) {
    app.GetDatabase()->Execute(sql, dbFailOnError);
}

OpenedDataFileAppTest::OpenedDataFileAppTest(MakeAppUnderTest make) : DataFileAppTest(make) {
    pictures = dir.File("Pictures");
    wxMkdir(pictures);
    core.SetImagesDirectory(pictures);
}

void OpenedDataFileAppTest::SetUp() {
    CreateCurrentFile();
    ASSERT_TRUE(app.OpenDataFile(true)) << Messages();
    ASSERT_TRUE(app.EnsureDisposedLocation()) << Messages();
    disposedLocation = app.GetDisposedLocationID();
    // Every data file the program makes has its deleted-items location.
    deletedLocation = Scalar("SELECT LocationID FROM BrindleLocations WHERE Type = 666");
    app.SetDeletedItemsLocationID(deletedLocation);
    Run("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Home', 0)");
    ordinaryLocation = Scalar("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Home'");
    ASSERT_NE(disposedLocation, 0);
    ASSERT_GT(deletedLocation, 0);
    ASSERT_NE(deletedLocation, disposedLocation);
    ASSERT_TRUE(prompts.messages.empty()) << Messages();
}

long ScalarOf(CDaoDatabase* database, const wxString& sql) {
    CDaoRecordset rs(database);
    rs.Open(dbOpenSnapshot, sql);
    return rs.IsEOF() ? -1 : rs.GetFieldValue(0).AsLong();
}

} // namespace testing_support
