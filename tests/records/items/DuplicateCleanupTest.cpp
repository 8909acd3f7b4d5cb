// Moving duplicate items into the deleted-items location, deleting duplicate attachments and
// employees, and the audit mark of chosen items.
#include "tests/records/items/ItemOperationsFixture.h"

#include "platform/ui/Prompt.h"

namespace item_ops_testing {
namespace {

// Adds rows that agree in the compared columns, and tells whether a cleanup has moved them.
class DuplicateCleanupTest : public ItemOperationsTest {
protected:
    // Each call inserts the same desk, and the extra columns make a copy differ where a test wants
    // it to. UD1 is Null on purpose: Null = Null is not true in SQL, yet two such rows must still
    // count as identical. An extra column must not repeat one of the base columns.
    long Copy(const wxString& extraColumns = wxString(), const wxString& extraValues = wxString()) {
        wxString columns = "DescriptiveName, AssetNum, [Amount Paid], [Date Purchased], UD1, LocationID";
        wxString values = wxString::Format("'Desk', 'D-1', 12.5, #3/4/2020#, NULL, %ld", ordinaryLocation);
        // The values are added only together with their columns, and must come in the same order.
        if (!extraColumns.empty()) {
            columns += ", " + extraColumns;
            values += ", " + extraValues;
        }
        return AddItem(columns, values);
    }
    // A moved item keeps its row and its ID; only its LocationID changes, so that is what tells.
    bool IsDeleted(long id) { return ItemLong(id, "LocationID") == deletedLocation; }
};

// The item added first stays and its later copies move. Location and room are part of the
// comparison, so the same desk in another office or in room 4 is no duplicate, while a different
// comment does not save a copy.
TEST_F(DuplicateCleanupTest, IdenticalItemsBeyondTheFirstAreMoved) {
    const long first = Copy("Comments", "'one'");
    const long second = Copy("Comments", "'two'"); // differs only where it does not count
    const long third = Copy();
    Run("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Office', 0)");
    const long office = Scalar("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Office'");
    // Written out in full because Copy always uses the ordinary location.
    const long elsewhere =
        AddItem("DescriptiveName, AssetNum, [Amount Paid], [Date Purchased], UD1, LocationID",
                wxString::Format("'Desk', 'D-1', 12.5, #3/4/2020#, NULL, %ld", office));
    const long otherRoom = Copy("RoomID", "4");

    // No, and a box closed without an answer, move nothing.
    for (const int answer : {IDNO, IDCANCEL}) {
        // The answer has to be queued before the call, since the command asks while it runs.
        prompts.QueueAnswer(answer);
        EXPECT_FALSE(items.MoveDuplicateItems());
        EXPECT_EQ(CountRows("Assets", wxString::Format("LocationID = %ld", deletedLocation)), 0);
    }

    prompts.QueueAnswer(IDYES);
    EXPECT_TRUE(items.MoveDuplicateItems()) << Messages();
    EXPECT_FALSE(IsDeleted(first));
    EXPECT_TRUE(IsDeleted(second));
    EXPECT_TRUE(IsDeleted(third));
    EXPECT_FALSE(IsDeleted(elsewhere));
    EXPECT_FALSE(IsDeleted(otherRoom));
    ASSERT_EQ(prompts.messages.size(), 3u); // No, a closed box, then Yes
    EXPECT_TRUE(prompts.messages[0].text.StartsWith("This should only be used"));
    EXPECT_TRUE(prompts.messages[0].style & MB_ICONERROR);
}

// Both commands must follow the same rules, so the same eight rows run through each by way of a
// member pointer. 'N1' and 'n1' are one number and the higher ID moves; empty and Null numbers are
// not duplicates of each other.
TEST_F(DuplicateCleanupTest, SharedNumbersKeepTheLowestLiveItem) {
    struct Case {
        const char* column;
        bool (CItemApp::*move)();
    };
    for (const Case& c : {Case{"AssetNum", &CItemApp::MoveDuplicateAssetNumberItems},
                          Case{"[Serial Number]", &CItemApp::MoveDuplicateSerialNumberItems}}) {
        // The second round starts from an empty table, so rows left or moved by the first cannot
        // affect it.
        Run("DELETE * FROM Assets");
        const wxString columns = wxString("DescriptiveName, LocationID, ") + c.column;
        const long low = AddItem(columns, wxString::Format("'a', %ld, 'N1'", ordinaryLocation));
        const long high = AddItem(columns, wxString::Format("'b', %ld, 'n1'", ordinaryLocation));
        const long emptyA = AddItem(columns, wxString::Format("'c', %ld, ''", ordinaryLocation));
        const long emptyB = AddItem(columns, wxString::Format("'d', %ld, ''", ordinaryLocation));
        const long nullA = AddItem(columns, wxString::Format("'e', %ld, NULL", ordinaryLocation));
        const long nullB = AddItem(columns, wxString::Format("'f', %ld, NULL", ordinaryLocation));
        // A copy already in the deleted-items location does not push out the only live item.
        const long deletedCopy = AddItem(columns, wxString::Format("'g', %ld, 'N2'", deletedLocation));
        const long onlyLive = AddItem(columns, wxString::Format("'h', %ld, 'N2'", ordinaryLocation));
        prompts.QueueAnswer(IDYES);
        // The inner parentheses are needed, because a call binds tighter than .* does.
        EXPECT_TRUE((items.*c.move)()) << Messages();
        EXPECT_FALSE(IsDeleted(low)) << c.column;
        EXPECT_TRUE(IsDeleted(high)) << c.column;
        for (long id : {emptyA, emptyB, nullA, nullB, onlyLive})
            EXPECT_FALSE(IsDeleted(id)) << c.column << " " << id;
        EXPECT_TRUE(IsDeleted(deletedCopy));
    }
}

// Attachments are duplicates only within one parent: of the two manuals of item 5 one goes, while
// its receipt and the manual of item 6 stay, which leaves 3 of 4 rows.
TEST_F(DuplicateCleanupTest, DuplicateAttachmentsAndEmployeesAreDeleted) {
    for (const char* description : {"manual", "manual", "receipt"})
        Run(wxString::Format(
            "INSERT INTO Attachments (Description, ParentItemID, AttachmentType) VALUES ('%s', 5, 0)",
            description));
    Run("INSERT INTO Attachments (Description, ParentItemID, AttachmentType) VALUES ('manual', 6, 0)");
    EXPECT_TRUE(items.DeleteDuplicateAttachments()) << Messages();
    EXPECT_EQ(CountRows("Attachments"), 3);
    EXPECT_EQ(CountRows("Attachments", "Description = 'manual' AND ParentItemID = 5"), 1);

    for (const char* last : {"Smith", "Smith", "Jones"})
        Run(wxString::Format("INSERT INTO Employees (LastName, FirstName, Email) VALUES ('%s', 'Jo', NULL)",
                             last));
    // Read before the cleanup, so that the test can tell which Smith survives: the one with the
    // lowest ID. Both have a Null e-mail, which must not keep them apart.
    const long firstSmith = Scalar("SELECT MIN(EmployeeID) FROM Employees");
    EXPECT_TRUE(items.DeleteDuplicateEmployees()) << Messages();
    EXPECT_EQ(CountRows("Employees"), 2);
    EXPECT_EQ(CountRows("Employees", wxString::Format("EmployeeID = %ld", firstSmith)), 1);
}

// Each item with a listed number is stamped, including the twin in the deleted-items location. A
// number listed twice does no harm, and one with a quote in it must still match.
TEST_F(DuplicateCleanupTest, AuditMarkStampsTodayWithoutTime) {
    const long chosen = AddItem("AssetNum, LocationID", wxString::Format("'A''1', %ld", ordinaryLocation));
    const long deletedTwin =
        AddItem("AssetNum, LocationID", wxString::Format("'A''1', %ld", deletedLocation));
    const long other = AddItem("AssetNum, LocationID", wxString::Format("'B2', %ld", ordinaryLocation));
    const long third = AddItem("AssetNum, LocationID", wxString::Format("'C3', %ld", ordinaryLocation));
    wxArrayString numbers;
    numbers.Add("A'1");
    numbers.Add("A'1");
    numbers.Add("C3");
    EXPECT_TRUE(items.MarkItemsAudited(numbers)) << Messages();
    // Date literals between # signs are read month first. Comparing for equality with a bare date
    // also proves that no time was stored, since 3 PM today would not equal today.
    const wxString today = COleDateTime::GetCurrentTime().Format(wxString("%m/%d/%Y"));
    for (long id : {chosen, deletedTwin, third})
        EXPECT_EQ(CountRows("Assets", wxString::Format("ID = %ld AND LastAudited = #%s#", id, today)), 1)
            << id;
    EXPECT_EQ(ItemText(other, "LastAudited"), "<null>");
    // An empty list marks nothing and is reported as false.
    EXPECT_FALSE(items.MarkItemsAudited(wxArrayString()));
}

} // namespace
} // namespace item_ops_testing
