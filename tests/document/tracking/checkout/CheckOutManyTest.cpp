// Check-out and check-in of thousands of items, and of a selection whose process is killed half
// way: every item ends whole, its status, assignment, entry and dates changed together or not
// at all.
#include "document/tracking/CheckOut.h"

#include "document/app/CollectApp.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "tests/document/tracking/checkout/CheckOutFixture.h"
#include "tests/support/KilledChild.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>

using namespace tracking;

namespace {

// The state of an item as the check-out columns and its entries tell it, for SQL over Assets.
struct ItemState {
    const char* name;
    std::string condition;
};

class CheckOutManyTest : public testing_support::CheckOutFixture {
protected:
    // `count` items "listed", every fifth with a child of its own ("child"), all "Stored" in the
    // hands of "Front desk"; the request lists them all.
    CheckOutRequest AddListedItems(long count) {
        Run(wxString::Format("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %ld) "
                             "INSERT INTO Assets (DescriptiveName, AssetNum, LocationID, ParentItem, Status, "
                             "PresentLocation, AssignedToEmployee, AssignedToCustomer) "
                             "SELECT 'listed', 'L-' || i, %ld, 0, 'Stored', 'Front desk', 0, 0 FROM n",
                             count, ordinaryLocation));
        Run(wxString::Format("INSERT INTO Assets (DescriptiveName, AssetNum, LocationID, ParentItem, Status, "
                             "PresentLocation, AssignedToEmployee, AssignedToCustomer) "
                             "SELECT 'child', 'C-' || ID, %ld, ID, 'Stored', 'Front desk', 0, 0 FROM Assets "
                             "WHERE DescriptiveName = 'listed' AND ID %% 5 = 0",
                             ordinaryLocation));
        CheckOutRequest request;
        CDaoRecordset set(Db());
        set.Open(dbOpenSnapshot,
                 "SELECT ID, AssetNum FROM Assets WHERE DescriptiveName = 'listed' ORDER BY ID",
                 dbForwardOnly);
        for (; !set.IsEOF(); set.MoveNext()) {
            request.assetIds.push_back(set.GetFieldValue(0).AsLong());
            request.assetNumbers.push_back(set.GetFieldValue(1).AsInvariantText());
        }
        set.Close();
        request.employeeId = anna;
        request.note = "Inventory";
        request.dueTime.SetTime(0, 0, 0);
        return request;
    }

    static std::string Entries() {
        return "(SELECT COUNT(*) FROM NotebookItems WHERE ParentItemID = Assets.ID)";
    }
    ItemState Stored() const {
        return {"stored",
                "Status = 'Stored' AND AssignedToEmployee = 0 AND PresentLocation = 'Front desk' AND "
                "CheckOutDate IS NULL AND " +
                    Entries() + " = 0"};
    }
    ItemState CheckedOut(const char* kind) const {
        const std::string assignee = std::string(kind) == "listed" ? "Berg, Anna" : "";
        return {"checked out", "Status = 'Checked Out' AND AssignedToEmployee = " + std::to_string(anna) +
                                   " AND PresentLocation = '" + assignee +
                                   "' AND CheckOutDate IS NOT NULL AND " + Entries() + " = 1"};
    }
    static ItemState CheckedIn() {
        return {"checked in", "Status = 'Checked In' AND AssignedToEmployee = 0 AND PresentLocation = '' AND "
                              "CheckOutDate IS NULL AND CheckOutDueDate IS NULL AND " +
                                  Entries() + " = 2"};
    }
    // How many items of the kind are in the state.
    long long ItemsOf(const char* kind, const ItemState& state) {
        return testing_support::RawFile(DataFile())
            .Scalar("SELECT COUNT(*) FROM Assets WHERE DescriptiveName = '" + std::string(kind) + "' AND " +
                    state.condition);
    }
    long long ItemsOf(const char* kind) {
        return testing_support::RawFile(DataFile())
            .Scalar("SELECT COUNT(*) FROM Assets WHERE DescriptiveName = '" + std::string(kind) + "'");
    }
};

TEST_F(CheckOutManyTest, ThousandsOfItemsAreCheckedOutAndInWhole) {
    for (const long count : {1000L, 5000L}) {
        SCOPED_TRACE(count);
        Run("DELETE FROM Assets WHERE DescriptiveName IN ('listed', 'child')");
        Run("DELETE FROM NotebookItems");
        const CheckOutRequest request = AddListedItems(count);
        ASSERT_EQ(request.assetNumbers.size(), static_cast<size_t>(count));
        const long long children = count / 5;

        CheckOutItems(program, request);
        ASSERT_TRUE(prompts.messages.empty()) << Messages();
        EXPECT_EQ(ItemsOf("listed", CheckedOut("listed")), count);
        EXPECT_EQ(ItemsOf("child", CheckedOut("child")), children);

        CheckInItems(program, request.assetNumbers, request.assetIds, "Back");
        ASSERT_TRUE(prompts.messages.empty()) << Messages();
        EXPECT_EQ(ItemsOf("listed", CheckedIn()), count);
        EXPECT_EQ(ItemsOf("child", CheckedIn()), children);
        // The fixture's own items were not listed and stay as they were.
        EXPECT_EQ(
            Raw(wxString::Format("SELECT Status FROM Assets WHERE ID = %ld", ids["Ladder"]).ToStdString()),
            "Stored");
    }
}

// A failure in the middle of a check-out (here: the notebook table is gone) is reported and
// leaves every item as it was.
TEST_F(CheckOutManyTest, AFailedCheckOutLeavesEveryItemAsItWas) {
    const CheckOutRequest request = AddListedItems(1200);
    Run("ALTER TABLE NotebookItems RENAME TO NotebookItemsAway");
    CheckOutItems(program, request);
    EXPECT_EQ(prompts.messages.size(), 1u) << Messages();
    Run("ALTER TABLE NotebookItemsAway RENAME TO NotebookItems");
    EXPECT_EQ(ItemsOf("listed", Stored()), 1200);
    EXPECT_EQ(ItemsOf("child", Stored()), 240);
}

// The check-out runs in a child process that is killed at a row change of its work (the first,
// others spread over the whole run, the last); the next open finds every item stored as it was,
// or every item checked out.
TEST_F(CheckOutManyTest, ACheckOutKilledHalfWayLeavesEveryItemWhole) {
    const CheckOutRequest request = AddListedItems(300);
    const long long listed = ItemsOf("listed"), children = ItemsOf("child");
    const wxString counted = dir.File("changes.txt");
    app.CloseDatabase(true);

    // In the child, the row changes of the data file are counted, and at the `killAt`th the
    // process dies as a crash or a kill would end it; 0 counts them all and writes the count.
    static long long rowChanges = 0;
    static long long killAt = 0;
    const auto checkOutInChild = [&](long long killAtChange) {
        rowChanges = 0;
        killAt = killAtChange;
        return testing_support::RunThenKill([&] {
            if (!program.OpenDataFile(true))
                throw std::runtime_error("no data file");
            sqlite3_update_hook(
                program.GetDatabase()->GetHandle(),
                [](void*, int, const char* database, const char*, sqlite3_int64) {
                    if (std::string(database) != "main")
                        return;
                    if (++rowChanges == killAt)
                        std::raise(SIGKILL);
                },
                nullptr);
            CheckOutItems(program, request);
            std::ofstream(counted.utf8_string()) << rowChanges;
        });
    };
    const wxString pristine = dir.File("pristine.mdb");
    ASSERT_TRUE(wxCopyFile(DataFile(), pristine, true));
    // Killed once its work is done: all of it stays.
    ASSERT_TRUE(checkOutInChild(0));
    long long total = 0;
    std::ifstream(counted.utf8_string()) >> total;
    ASSERT_GT(total, listed * 3) << "the status, assignment, entry and date changes of every item";
    ASSERT_TRUE(app.OpenDataFile(true)) << Messages();
    EXPECT_EQ(ItemsOf("listed", CheckedOut("listed")), listed);
    EXPECT_EQ(ItemsOf("child", CheckedOut("child")), children);
    app.CloseDatabase(true);

    int untouched = 0;
    for (int step = 0; step <= 12; ++step) {
        const long long killAtChange = step == 0 ? 1 : total * step / 12;
        SCOPED_TRACE(killAtChange);
        ASSERT_TRUE(wxCopyFile(pristine, DataFile(), true));
        for (const char* log : {"-wal", "-shm"})
            if (wxFileExists(DataFile() + log))
                wxRemoveFile(DataFile() + log);
        EXPECT_FALSE(checkOutInChild(killAtChange)) << "killed before its end";

        ASSERT_TRUE(app.OpenDataFile(true)) << Messages();
        const long long stored = ItemsOf("listed", Stored()), storedChildren = ItemsOf("child", Stored());
        const long long out = ItemsOf("listed", CheckedOut("listed")),
                        outChildren = ItemsOf("child", CheckedOut("child"));
        EXPECT_EQ(stored + out, listed) << "an item half checked out";
        EXPECT_EQ(storedChildren + outChildren, children) << "a child half checked out";
        EXPECT_TRUE((stored == listed && storedChildren == children) ||
                    (out == listed && outChildren == children))
            << stored << " items stored, " << out << " checked out";
        untouched += stored == listed;
        app.CloseDatabase(true);
    }
    // Every kill fell on a row change, before the commit.
    EXPECT_EQ(untouched, 13);
    ASSERT_TRUE(app.OpenDataFile(true));
}

} // namespace
