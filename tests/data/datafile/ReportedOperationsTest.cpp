/*
 * Runs the wrappers in db:: that turn a failing database operation into a report, a rollback or a
 * fallback answer, against a real SQLite file in a temporary folder. The fixture builds the file
 * through the raw sqlite3 interface and then opens it as a CDaoDatabase. Each test hands a lambda
 * to one wrapper and judges it by the returned value, the messages caught in prompts and, where it
 * matters, the rows left in the table or the requeries counted by the shell.
 */
#include "data/datafile/ReportedOperations.h"

#include "data/datafile/DataFileApp.h"
#include "data/datafile/views/DataViews.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/TempDir.h"
#include "tests/support/datafile/DataFileFixture.h"
#include "tests/support/datafile/ScopedDataViews.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The views of the data, counting how often the active list is read again.
struct CountingShell : IDataViews {
    void OperationFailed() override { ++requeries; }
    int requeries = 0;
};

// A data file with one table T (ID, Name UNIQUE) holding the row (1, 'a').
struct ReportedOperationsTest : ::testing::Test {
    ReportedOperationsTest() {
        const wxString path = dir.File("ASSETS.MDB");
        sqlite3* raw = nullptr;
        sqlite3_open(path.utf8_str(), &raw);
        sqlite3_exec(
            raw, "CREATE TABLE T (ID INTEGER PRIMARY KEY, Name TEXT UNIQUE); INSERT INTO T VALUES (1, 'a')",
            nullptr, nullptr, nullptr);
        // The raw connection is closed before db opens the same path, so it holds no lock on the
        // file during the tests.
        sqlite3_close(raw);
        db.Open(path);
    }
    ~ReportedOperationsTest() override { db.Close(); }
    long Rows() {
        // Each call opens a new snapshot, so the count is of the table as it stands at that
        // moment, after any commit or rollback.
        CDaoRecordset rs(&db);
        rs.Open(dbOpenSnapshot, "SELECT COUNT(*) FROM T", dbReadOnly);
        return rs.GetFieldValue(0).AsLong();
    }
    void Insert(long id, const char* name) {
        // With dbFailOnError a broken constraint surfaces as an exception, which is what the
        // wrappers react to.
        db.Execute(wxString::Format("INSERT INTO T (ID, Name) VALUES (%ld, '%s')", id, name),
                   dbFailOnError | dbSeeChanges);
    }

    // Declaration order matters: app refers into made, listening refers to shell, and db is
    // destroyed before the folder that holds its file.
    testing_support::TempDir dir;
    testing_support::AppUnderTest made = testing_support::MakeCoreAndDataFileApp();
    CDataFileApp& app = *made.dataFile;
    CountingShell shell;
    testing_support::ScopedDataViews listening{shell};
    testing_support::RecordingPrompts prompts;
    CDaoDatabase db;
};

TEST_F(ReportedOperationsTest, AFailedChangeIsUndoneWholeAndReportedOnce) {
    // The second row lands, the third breaks the unique name: neither stays.
    EXPECT_FALSE(db::ChangeInTransaction(app, &db, [&] {
        Insert(2, "b");
        Insert(3, "a");
    }));
    EXPECT_EQ(Rows(), 1);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.EndsWith(" (3022)\n\n")) << prompts.messages[0].text;
    // The list is requeried after the rollback, so it shows the file as it now is.
    EXPECT_EQ(shell.requeries, 1);
}

TEST_F(ReportedOperationsTest, AChangeCommitsUnlessItAnswersFalse) {
    EXPECT_TRUE(db::ChangeInTransaction(&db, [&] { Insert(2, "b"); }));
    EXPECT_TRUE(db::ChangeInTransaction(&db, [&] {
        Insert(3, "c");
        return true;
    }));
    EXPECT_EQ(Rows(), 3);
    // A change that answers false has reported its own failure: it is undone, nothing is shown.
    EXPECT_FALSE(db::ChangeInTransaction(&db, [&] {
        // This insert succeeds by itself, so the row count staying at 3 shows that the false
        // answer alone undoes it.
        Insert(4, "d");
        return false;
    }));
    EXPECT_EQ(Rows(), 3);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ReportedOperationsTest, AReadAnswersItsResultOrTheFailedAnswerAfterTheReport) {
    EXPECT_EQ(db::ReadReported(-1L, [&] { return Rows(); }), 1);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(db::ReadReported(app, -1L,
                               [&]() -> long {
                                   CDaoRecordset rs(&db);
                                   // The open throws, so 5 is not returned; getting 5 instead of
                                   // -1 would mean that the error had been lost.
                                   rs.Open(dbOpenSnapshot, "SELECT * FROM NoSuchTable", dbReadOnly);
                                   return 5;
                               }),
              -1);
    EXPECT_EQ(prompts.messages.size(), 1u);
}

TEST_F(ReportedOperationsTest, AMemoryFailureShowsTheOutOfMemoryBoxAndCleansUp) {
    int cleanUps = 0;
    EXPECT_FALSE(db::ReadReportedCleaningUp(
        false, []() -> bool { throw std::bad_alloc(); }, [&] { ++cleanUps; }));
    EXPECT_EQ(cleanUps, 1);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].style & MB_ICONMASK, MB_ICONERROR);
    // No failure, no clean-up.
    EXPECT_TRUE(db::ReadReportedCleaningUp(
        false, [] { return true; }, [&] { ++cleanUps; }));
    // The counter is shared by both calls and still holds the 1 from the failing one.
    EXPECT_EQ(cleanUps, 1);
}

TEST_F(ReportedOperationsTest, AnotherReporterReceivesTheDatabaseError) {
    long seen = 0;
    // Row 9 has a new ID but the taken name 'a', so the unique name is what fails, and the
    // callback gets the error in place of the message box.
    EXPECT_FALSE(db::RunReportedTo([&](const CDaoException& e) { seen = db::DaoErrorCode(e); },
                                   [&] { Insert(9, "a"); }));
    EXPECT_EQ(seen, 3022);
    EXPECT_TRUE(prompts.messages.empty());
}

} // namespace
