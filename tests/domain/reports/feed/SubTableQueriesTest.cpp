// The yes-or-no questions of report rows on real rows of a data file, the date conditions of
// their range forms, and the walk over the identifiers a project uses.
#include "domain/reports/feed/ReportFeed.h"
#include "domain/reports/feed/SubTableQueries.h"
#include "tests/domain/reports/feed/FeedTestSupport.h"

namespace {

using namespace feed_test;
using SubTableQueriesTest = FeedTest;

// Midnight of the given day. A row stored with the bare literal #3/1/2021# holds the same moment,
// so a range whose two ends are both 1 March still includes it.
COleDateTime Date(int year, int month, int day) {
    return COleDateTime(year, month, day, 0, 0, 0);
}

} // namespace

// A zero date leaves its side of the range open, so (1 January, zero) gives only the >= part and
// two zeros give nothing. A start that is negative or null drops the whole condition, even when
// the end is a good date.
TEST(NotebookRangeCondition, BoundsFollowTheDatesGiven) {
    COleDateTime null;
    // The status makes this date null, not its value, so the case differs from the zero date,
    // which means an open side.
    null.SetStatus(COleDateTime::null);
    struct Case {
        COleDateTime from, to;
        // The expected text begins with " AND " because it is appended to a WHERE clause that
        // already has a condition. An empty text leaves that clause as it is.
        const char* condition;
    } const cases[] = {
        {Date(2021, 1, 1), Date(2021, 12, 31),
         " AND [NotebookItems].DueDate >= #01/01/2021# AND [NotebookItems].DueDate <= #12/31/2021#"},
        {Date(2021, 1, 1), COleDateTime(0.0), " AND [NotebookItems].DueDate >= #01/01/2021#"},
        {COleDateTime(0.0), Date(2021, 12, 31), " AND [NotebookItems].DueDate <= #12/31/2021#"},
        {COleDateTime(0.0), COleDateTime(0.0), ""},
        {COleDateTime(-10.0), Date(2021, 12, 31), ""}, // a start before 30 December 1899
        {null, Date(2021, 12, 31), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(feed::NotebookRangeCondition(c.from, c.to, "DueDate"), c.condition)
            << c.from.Format("%Y-%m-%d") << " .. " << c.to.Format("%Y-%m-%d");
}

// The same numbers 5 and 6 serve as keys of items, vehicles and locations. A question that matched
// only ParentItemID and forgot the owner's type would find another owner's row and fail here.
TEST_F(SubTableQueriesTest, OwnersAnswerForTheirOwnRowsOnly) {
    // A null ParentItemType marks an item's entry. This is the only row with a CompletionDate, so
    // the questions about completed entries rest on it.
    Run("INSERT INTO NotebookItems (ParentItemID, ParentItemType, Type, ItemDate, CompletionDate) "
        "VALUES (5, NULL, 'Maintenance', #3/1/2021#, #3/2/2021#)");
    // Type 49 is what the kVehicle questions match, so this entry belongs to vehicle 6 and must
    // stay hidden from item 6.
    Run("INSERT INTO NotebookItems (ParentItemID, ParentItemType, Type, ItemDate) "
        "VALUES (6, 49, 'Expense', #3/1/2021#)");
    // The SQL literal doubles its apostrophes, while the `quoted` text below holds them single.
    // The location question is true only if the query it builds escapes them itself.
    Run("INSERT INTO NotebookItems (ParentItemID, ParentItemType, Type) VALUES (6, 1, 'O''Brien''s')");
    Run("INSERT INTO Attachments (ParentItemID, AttachmentType, Description) VALUES (5, 22, 'Web page')");
    // Attachment type 18 must not count for item 6, although the ParentItemID fits, whereas type
    // 22 above does count for item 5.
    Run("INSERT INTO Attachments (ParentItemID, AttachmentType, Description) VALUES (6, 18, 'Vehicle file')");
    // The amount is zero on purpose: the question is whether a row exists, not whether it has a
    // value.
    Run("INSERT INTO DepreciationInfo (AssetID, Monthly) VALUES (5, 0)");
    // One item assigned to both vehicle 6 and employee 8 answers for each of them, and vehicle 5
    // is left without any.
    Run("INSERT INTO Assets (DescriptiveName, AssignedToVehicle, AssignedToEmployee) VALUES ('Box', 6, 8)");
    // The questions take the entry type by pointer, with nullptr for any type, so the texts need
    // names that outlive the calls.
    const wxString maintenance = "Maintenance", expense = "Expense", quoted = "O'Brien's";
    const COleDateTime march = Date(2021, 3, 1), april = Date(2021, 4, 1);
    // The questions run while the array is being filled, so every row has to be inserted above
    // this point. The loop below only compares answers already given.
    struct Case {
        const char* what;
        bool answer;
        bool expected;
    } const cases[] = {
        {"item 5, any entry", feed::ItemHasNotebookItems(5, nullptr), true},
        {"item 5, maintenance", feed::ItemHasNotebookItems(5, &maintenance), true},
        {"item 5, expense", feed::ItemHasNotebookItems(5, &expense), false},
        {"item 6: the vehicle's entry is not an item's", feed::ItemHasNotebookItems(6, nullptr), false},
        {"vehicle 6", feed::OwnerHasNotebookItems(feed::owner::kVehicle, 6, &expense), true},
        {"vehicle 5: the item's entry", feed::OwnerHasNotebookItems(feed::owner::kVehicle, 5, nullptr), false},
        {"location 6, a type with apostrophes", feed::OwnerHasNotebookItems(feed::owner::kLocation, 6, &quoted),
         true},
        {"item 5 in March, the first day included",
         feed::ItemHasNotebookItemsInRange(5, nullptr, march, march, "ItemDate"), true},
        {"item 5 in April", feed::ItemHasNotebookItemsInRange(5, nullptr, april, april, "ItemDate"), false},
        {"vehicle 6 from April", feed::OwnerHasNotebookItemsInRange(feed::owner::kVehicle, 6, nullptr, april,
                                                                    COleDateTime(0.0), "ItemDate"),
         false},
        {"item 5 completed", feed::ItemHasCompletedNotebookItems(5), true},
        {"item 5 completed in April", feed::ItemHasCompletedNotebookItemsInRange(5, april, april), false},
        {"item 5 completed, no period yet",
         feed::ItemHasCompletedNotebookItemsInRange(5, COleDateTime(0.0), COleDateTime(0.0)), true},
        {"item 5 open reminders", feed::ItemHasDueNotebookItems(5), false},
        {"item 5 attachments (a web link)", feed::ItemHasAttachments(5), true},
        {"item 6: a vehicle's attachment", feed::ItemHasAttachments(6), false},
        {"item 5 depreciation rows", feed::ItemHasDepreciationRows(5), true},
        {"vehicle 6 items", feed::VehicleHasAssets(6), true},
        {"vehicle 5 items", feed::VehicleHasAssets(5), false},
        {"employee 8 items", feed::EmployeeHasAssets(8), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.answer, c.expected) << c.what;
    // A failed query also answers no, as the next test shows. Without this check the cases that
    // expect false could pass on a database error.
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(SubTableQueriesTest, ADatabaseErrorIsReportedAndAnswersNo) {
    // With its table gone the query cannot run, which is different from a table that has no row
    // for the item.
    Run("DROP TABLE DepreciationInfo");
    EXPECT_FALSE(feed::ItemHasDepreciationRows(5));
    EXPECT_EQ(prompts.messages.size(), 1u) << Messages();
}

TEST_F(SubTableQueriesTest, TheIdentifierWalkCountsTheFourTables) {
    // Two of the identifiers are Asset fields, one is a NotebookItem field and one an Attachment
    // field, which gives the counts 2, 1 and 1 and leaves depreciation at 0.
    ASSERT_TRUE(StartPrintUsing(job, dir.File("Walk.lst"),
                                {"Asset.Value", "Asset.Status", "NotebookItem.Cost", "Attachment.Path"}));
    int assets = 0, attachments = 0, notebook = 0, depreciation = 0;
    // The four counters are plain int references in the order assets, attachments, notebook,
    // depreciation. The compiler would accept them swapped.
    EXPECT_EQ(feed::CountUsedReportIdentifiers(job, assets, attachments, notebook, depreciation), 0);
    EXPECT_EQ(assets, 2);
    EXPECT_EQ(attachments, 1);
    EXPECT_EQ(notebook, 1);
    EXPECT_EQ(depreciation, 0);
    reportlib::EndPrint(job, 0);

    const int other = reportlib::OpenJob(-1);
    ASSERT_TRUE(StartPrintUsing(other, dir.File("Vehicle.lst"), {"Asset.Value", "Vehicle.Make"}));
    // Cleared so that the count checked below comes from this walk and not from the 2 assets of
    // the first one.
    assets = attachments = notebook = depreciation = 0;
    // Vehicle.Make belongs to none of the four tables, so the walk ends with -1. Asset.Value
    // stands before it and has already been counted.
    EXPECT_EQ(feed::CountUsedReportIdentifiers(other, assets, attachments, notebook, depreciation), -1);
    EXPECT_EQ(assets, 1) << "the counts made before the other table's identifier";
    reportlib::CloseJob(other);
}
