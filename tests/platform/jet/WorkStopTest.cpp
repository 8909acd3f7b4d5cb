// A stop interrupts the statement its work runs through a connection only while the work's read
// guard lives: once the guard ends (the work returned, or threw on its way), the connection may
// run other statements, which a later stop must leave alone.
#include "platform/jet/BackgroundWork.h"
#include "tests/platform/jet/JetTestFile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdexcept>

namespace {

TEST(WorkStopTest, AStopInterruptsTheConnectionOnlyWhileTheWorkReadsThroughIt) {
    jet_test::JetFile file;
    file.Exec("CREATE TABLE Rows (ID INTEGER PRIMARY KEY)");
    file.Exec("INSERT INTO Rows (ID) VALUES (1)");
    file.Exec("INSERT INTO Rows (ID) VALUES (2)");
    sqlite3* db = file.Db();

    const struct {
        const char* what;
        bool guardEnded;
        bool throws;
        int secondStep;
    } cases[] = {
        {"the work still reads", false, false, SQLITE_INTERRUPT},
        {"the work returned", true, false, SQLITE_ROW},
        {"the work threw", true, true, SQLITE_ROW},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        jet::WorkStop stop;
        sqlite3_stmt* stmt = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT ID FROM Rows ORDER BY ID", -1, &stmt, nullptr), SQLITE_OK);
        const auto stepAfterStop = [&] {
            // A statement of the connection's own, stopped between its rows when the stop comes.
            EXPECT_EQ(sqlite3_step(stmt), SQLITE_ROW);
            stop.Request();
            return sqlite3_step(stmt);
        };
        int second = 0;
        if (!c.guardEnded) {
            const jet::WorkStop::ReadGuard reading = stop.Reading(db);
            ASSERT_TRUE(reading);
            second = stepAfterStop();
        } else {
            try {
                const jet::WorkStop::ReadGuard reading = stop.Reading(db);
                ASSERT_TRUE(reading);
                if (c.throws)
                    throw std::runtime_error("the work failed");
            } catch (const std::runtime_error&) {
            }
            second = stepAfterStop();
        }
        EXPECT_EQ(second, c.secondStep);
        sqlite3_finalize(stmt);
        // A stop asked for already: the work is told not to read at all.
        EXPECT_FALSE(stop.Reading(db));
    }
}

} // namespace
