/*
 * Hands database exceptions to the application's error report and checks the message text and the
 * calls that follow. The fixture builds the application, then a shell that records prompts, window
 * enabling and requeries, and then the object that has the shell listen as the data views.
 * Exceptions come from three sources: built by hand with error records, built from a bare error
 * code, and raised by a statement that fails on a real file.
 */
#include "data/datafile/DataFileApp.h"
#include "data/datafile/views/DataViews.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoException.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/TempDir.h"
#include "tests/support/datafile/DataFileFixture.h"
#include "tests/support/datafile/ScopedDataViews.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

// The main window and the views of the data, recording what the report asks of them in one list.
class RecordingShell : public testing_support::RecordingPrompts, public IDataViews {
public:
    void EnableMainWindow(bool enable) override { calls.push_back(enable ? "enable" : "disable"); }
    void OperationFailed() override { calls.push_back("requery"); }
    // Window and view calls share one list because the first test compares their order. Messages
    // go to the inherited prompts list instead, so this list does not show when the box appeared.
    std::vector<std::string> calls;
};

struct DaoErrorReportTest : ::testing::Test {
    // Members are built in this order and destroyed in reverse, so the listening ends before the
    // shell it refers to is gone.
    testing_support::AppUnderTest made = testing_support::MakeCoreAndDataFileApp();
    CDataFileApp& app = *made.dataFile;
    RecordingShell shell;
    testing_support::ScopedDataViews listening{shell};
    testing_support::RecordingPrompts& prompts = shell;
};

TEST_F(DaoErrorReportTest, ShowsDescriptionAndNumberAroundADisabledWindowThenRequeries) {
    try {
        throw CDaoException(3022, "The changes you requested to the table were not successful.");
    } catch (CDaoException& e) {
        app.ReportDaoError(&e);
    }
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text,
              "The changes you requested to the table were not successful. (3022)\n\n");
    // The mask keeps only the button bits, so an icon flag in the style would not disturb the
    // comparison.
    EXPECT_EQ(prompts.messages[0].style & MB_TYPEMASK, MB_OK);
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"disable", "enable", "requery"}));
}

TEST_F(DaoErrorReportTest, OnlyTheFirstErrorRecordIsShown) {
    CDaoException e(3061, "Too few parameters. Expected 1.");
    // The added record comes second; 3061 from the constructor stays first and is the one expected
    // in the text.
    e.AddError(3000, "Reserved error.");
    app.ReportDaoError(&e);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Too few parameters. Expected 1. (3061)\n\n");
}

TEST_F(DaoErrorReportTest, AnExceptionWithoutErrorRecordShowsItsOwnText) {
    const CDaoException e(CDaoException::AFX_DAO_ERROR_OBJECT_NOT_OPEN);
    app.ReportDaoError(&e);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, e.GetErrorMessage());
    EXPECT_EQ(prompts.messages[0].text.Find("("), wxNOT_FOUND);
    EXPECT_EQ(shell.calls.back(), "requery");
}

TEST_F(DaoErrorReportTest, ReportsTheErrorOfARealFailingStatement) {
    testing_support::TempDir dir;
    const wxString path = dir.File("ASSETS.MDB");
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.utf8_str(), &raw), SQLITE_OK);
    sqlite3_exec(raw,
                 "CREATE TABLE T (ID INTEGER PRIMARY KEY, Name TEXT UNIQUE); INSERT INTO T VALUES (1, 'a')",
                 nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    CDaoDatabase db;
    db.Open(path);
    try {
        // ID 2 is new, but the name 'a' is already in row 1, so the UNIQUE column rejects the row.
        db.Execute("INSERT INTO T (ID, Name) VALUES (2, 'a')", dbFailOnError | dbSeeChanges);
        FAIL() << "the duplicate was accepted";
    } catch (CDaoException& e) {
        app.ReportDaoError(&e);
    }
    ASSERT_EQ(prompts.messages.size(), 1u);
    // Only the number and line ends are compared, which leaves the engine's wording free.
    EXPECT_TRUE(prompts.messages[0].text.EndsWith(" (3022)\n\n")) << prompts.messages[0].text;
}

} // namespace
