// Moves, status and assignment changes and disposals of related items, and their notebook entries.
#include "tests/records/items/ItemOperationsFixture.h"

#include "core/app/AppCore.h"
#include "platform/dao/DaoDatabase.h"
#include "records/items/ItemsSet.h"

#include <algorithm>
#include <functional>
#include <wx/utils.h>

namespace item_ops_testing {
namespace {

// The tests call items with one item or a list and then look at the rows related to it, since the
// bulk operations work on relatives. Notebook entries are read back by the item they belong to.
class ItemStateChangesTest : public ItemOperationsTest {
protected:
    // A family: parent P (self-marked) with children A, B and C; A has a child G; L stands alone.
    void MakeFamily() {
        p = AddItemIn(ordinaryLocation, "P");
        // P's mark is its own ID, which is known only once the row exists, so it takes a second
        // statement.
        Run(wxString::Format("UPDATE Assets SET ParentItem = %ld WHERE ID = %ld", p, p));
        a = AddItem("DescriptiveName, ParentItem", wxString::Format("'A', %ld", p));
        b = AddItem("DescriptiveName, ParentItem", wxString::Format("'B', %ld", p));
        c = AddItem("DescriptiveName, ParentItem", wxString::Format("'C', %ld", p));
        // G hangs below A and not below P, which makes it the probe for how many levels an
        // operation reaches.
        g = AddItem("DescriptiveName, ParentItem", wxString::Format("'G', %ld", a));
        lone = AddItemIn(ordinaryLocation, "L");
    }
    // Makes the comparison independent of the order of collection. Duplicates are kept, so an ID
    // collected twice still fails a test.
    static std::vector<long> Sorted(const ItemIdList& ids) {
        std::vector<long> out(ids.begin(), ids.end());
        std::sort(out.begin(), out.end());
        return out;
    }
    // The query names no order, so the answer is definite only while the item has a single entry.
    // Tests that write a second one for the same item delete the first before.
    wxString EntryText(long itemId, const wxString& column) {
        return Text(
            wxString::Format("SELECT %s FROM NotebookItems WHERE ParentItemID = %ld", column, itemId));
    }
    long Entries(long itemId) {
        return CountRows("NotebookItems", wxString::Format("ParentItemID = %ld", itemId));
    }

    long p = 0, a = 0, b = 0, c = 0, g = 0, lone = 0;
};

TEST_F(ItemStateChangesTest, RelatedItemsAreChildrenParentAndSiblingsOneLevelDeep) {
    MakeFamily();
    ItemIdList related;
    items.CollectRelatedItemIDs(a, related);
    // From A these are its parent P, its siblings B and C and its child G. A itself is left out.
    EXPECT_EQ(Sorted(related), (std::vector<long>{p, b, c, g}));
    related.clear();
    // A self-marked parent is not its own parent: only its children.
    items.CollectRelatedItemIDs(p, related);
    // P's own row also matches ParentItem = P and has to be dropped from its children. G is a
    // grandchild and stays out.
    EXPECT_EQ(Sorted(related), (std::vector<long>{a, b, c}));
    related.clear();
    items.CollectRelatedItemIDs(lone, related);
    EXPECT_TRUE(related.empty());

    ItemIdList fromList;
    // B brings in P, A and C, and C brings in P, A and B; the union holds each once. The casts are
    // needed because a braced list does not allow narrowing from long.
    items.CollectChildItemIDs({static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(c)}, fromList);
    EXPECT_EQ(Sorted(fromList), (std::vector<long>{p, a, b, c})); // b and c are each other's siblings
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(ItemStateChangesTest, MovesTakeTheRelatedItemsButNotTheItemNorGrandchildren) {
    MakeFamily();
    // GG lies two levels below A, one further than the related items reach.
    const long grandchild = AddItem("DescriptiveName, ParentItem", wxString::Format("'GG', %ld", g));
    Run("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Office', 0)");
    const long office = Scalar("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Office'");
    // The ID names the item whose relatives move. A's own row keeps its place, so a caller that
    // wants A moved must write that itself.
    EXPECT_TRUE(items.MoveItemsToLocationAndRoom(a, office, 42));
    for (long id : {p, b, c, g}) {
        EXPECT_EQ(ItemLong(id, "LocationID"), office) << id;
        EXPECT_EQ(ItemLong(id, "RoomID"), 42) << id;
    }
    EXPECT_NE(ItemLong(a, "LocationID"), office);
    EXPECT_NE(ItemLong(grandchild, "LocationID"), office);
    // An item without relatives is no failure: the call answers true and changes nothing, not even
    // the item.
    EXPECT_TRUE(items.MoveItemsToLocation(lone, office));
    EXPECT_EQ(ItemLong(lone, "LocationID"), ordinaryLocation);
    EXPECT_EQ(CountRows("NotebookItems"), 0);
}

TEST_F(ItemStateChangesTest, StatusChangesWriteOneEntryPerRelatedItem) {
    MakeFamily();
    // An empty status succeeds without writing an entry.
    EXPECT_TRUE(items.SetItemsStatus(p, "", true));
    EXPECT_EQ(CountRows("NotebookItems"), 0);

    EXPECT_TRUE(items.SetItemsStatus(p, "In Use", true));
    for (long id : {a, b, c}) {
        EXPECT_EQ(ItemText(id, "Status"), "In Use");
        ASSERT_EQ(Entries(id), 1) << id;
        EXPECT_EQ(EntryText(id, "Description"), "In Use");
        EXPECT_EQ(EntryText(id, "Type"), "Status Change");
        EXPECT_EQ(EntryText(id, "ChangedByUser"), app.GetWindowsUserName());
        EXPECT_EQ(EntryText(id, "ParentItemType"), "<null>");
        EXPECT_NE(EntryText(id, "ItemDate"), "<null>");
    }
    // P was the item passed in, so it gets no entry, just as its row is not part of the update.
    EXPECT_EQ(Entries(p), 0);

    // Equal old and new status counts as no change and leaves no entry.
    EXPECT_TRUE(items.LogStatusChange(lone, "In Use", "In Use"));
    EXPECT_EQ(Entries(lone), 0);
    EXPECT_TRUE(items.LogStatusChange(lone, "It's old", "Lent"));
    // The new status stands before the arrow and the old one after it, the reverse of the argument
    // order. The apostrophe checks that the text survives the way into SQL.
    EXPECT_EQ(EntryText(lone, "Description"), "Lent <--  It's old");
    // The entry is dated today, without a time of day.
    EXPECT_EQ(Scalar(wxString::Format(
                  "SELECT COUNT(*) FROM NotebookItems WHERE ParentItemID = %ld AND ItemDate = #%s#", lone,
                  COleDateTime::GetCurrentTime().Format(wxString("%m/%d/%Y")))),
              1);
}

TEST_F(ItemStateChangesTest, FailedBulkUpdateChangesNothingAndLogsNothing) {
    MakeFamily();
    EXPECT_FALSE(items.SetItemsStatus(p, wxString('x', 60), true)); // wider than Status
    EXPECT_EQ(prompts.messages.size(), 1u) << Messages();
    EXPECT_EQ(CountRows("NotebookItems"), 0);
    // Rows with a Null status are not counted either, because comparing Null with '' is not true.
    EXPECT_EQ(CountRows("Assets", "Status <> ''"), 0);

    // An entry that the database refuses undoes the update it would have told of.
    prompts.messages.clear();
    // Renaming the table makes the entry fail while Assets can still be written. A missing 'Lent'
    // below therefore means that the update was rolled back together with the entry.
    Run("ALTER TABLE NotebookItems RENAME TO NotebookKept");
    EXPECT_FALSE(items.SetItemsStatus(p, "Lent", true));
    EXPECT_EQ(prompts.messages.size(), 1u) << Messages();
    EXPECT_EQ(CountRows("Assets", "Status = 'Lent'"), 0);
    EXPECT_FALSE(items.SetItemsAssignment(p, "Desk", 0, 0, true));
    EXPECT_EQ(CountRows("Assets", "PresentLocation = 'Desk'"), 0);
}

TEST_F(ItemStateChangesTest, AssignmentsFollowTheEmployeeOrThePresentLocation) {
    MakeFamily();
    // B starts with a customer and a place, so that the zero and the new text below are visible
    // changes.
    Run(wxString::Format("UPDATE Assets SET AssignedToCustomer = 9, PresentLocation = 'Desk' WHERE ID = %ld",
                         b));
    // Employee 0 selects the present location: the name goes into that column, and customer 5 is
    // not stored but replaced by 0.
    EXPECT_TRUE(items.SetItemsAssignment(p, "Mary's office", 0, 5, true));
    EXPECT_EQ(ItemLong(b, "AssignedToCustomer"), 0);
    EXPECT_EQ(ItemLong(b, "AssignedToEmployee"), 0);
    EXPECT_EQ(ItemText(b, "PresentLocation"), "Mary's office");
    EXPECT_EQ(EntryText(b, "Description"), "Mary's office << ");
    EXPECT_EQ(EntryText(b, "Type"), "Assignment Change");
    EXPECT_EQ(EntryText(b, "AssignedTo"), "Mary's office");

    // With employee 3 the IDs are stored, customer 4 included, and the present location is
    // emptied. The final false suppresses the entry, so B still has one.
    EXPECT_TRUE(items.SetItemsAssignment(p, "Smith, Jo", 3, 4, false));
    EXPECT_EQ(ItemLong(b, "AssignedToEmployee"), 3);
    EXPECT_EQ(ItemLong(b, "AssignedToCustomer"), 4);
    EXPECT_EQ(ItemText(b, "PresentLocation"), "");
    EXPECT_EQ(Entries(b), 1);

    // An empty name writes no entry even though logging is asked for.
    EXPECT_TRUE(items.SetItemsAssignment(p, "", 0, 0, true));
    EXPECT_EQ(Entries(b), 1);
}

TEST_F(ItemStateChangesTest, DisposalDisposesEachItemOnceWithOneEntry) {
    MakeFamily();
    Run("INSERT INTO DisposalMethods (DisposalMethodName) VALUES ('Sold')");
    // The highest ID is taken as that of the method just added.
    const long sold = Scalar("SELECT MAX(DisposalMethodID) FROM DisposalMethods");
    const COleDateTime date(2025, 6, 30, 0, 0, 0);
    // B and C lead to P and A and to each other, so four items are disposed, each once although
    // several paths reach it. The 0 in the list is skipped.
    EXPECT_TRUE(items.DisposeItems({static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(c), 0}, date,
                                   sold, "Broken"));
    for (long id : {p, a, b, c}) {
        EXPECT_EQ(ItemLong(id, "LocationID"), disposedLocation) << id;
        EXPECT_EQ(ItemLong(id, "DisposalMethod"), sold);
        // A date literal between # signs is read as month/day/year, whatever the locale.
        EXPECT_EQ(CountRows("Assets", wxString::Format("ID = %ld AND PlacedOutService = #6/30/2025#", id)),
                  1);
        ASSERT_EQ(Entries(id), 1) << id;
        // The entry uses the locale's short date, so the expected text is formatted by the same
        // call instead of being spelled out.
        EXPECT_EQ(EntryText(id, "Description"),
                  "Sold:  " + date.Format(COleDateTime::VAR_DATEVALUEONLY) + ". Broken");
        EXPECT_EQ(EntryText(id, "Type"), "Disposal");
        EXPECT_EQ(ItemText(id, "LastModifiedBy"), app.GetWindowsUserName());
    }
    // G is a child of A, which is itself only a sibling of the listed items, so the disposal does
    // not reach it.
    EXPECT_NE(ItemLong(g, "LocationID"), disposedLocation);

    const long before = CountRows("NotebookItems");
    // An empty list and a list of zeros both succeed without touching a row.
    EXPECT_TRUE(items.DisposeItems({}, date, sold, "x"));
    EXPECT_TRUE(items.DisposeItems({0, 0}, date, sold, "x"));
    EXPECT_EQ(CountRows("NotebookItems"), before);

    // No date: NULL; an unknown method: the description starts with its separator.
    EXPECT_TRUE(items.DisposeItems({static_cast<std::uint32_t>(lone)}, COleDateTime::Null(), 999,
                                   wxString('r', 300)));
    EXPECT_EQ(ItemText(lone, "PlacedOutService"), "<null>");
    const wxString description = EntryText(lone, "Description");
    EXPECT_TRUE(description.StartsWith(":  ")) << description;
    // The 300 letters are cut so that the whole description has 254 characters: 251 of text and
    // the three dots.
    EXPECT_EQ(description.length(), 254u);
    EXPECT_TRUE(description.EndsWith("r..."));
}

TEST_F(ItemStateChangesTest, DisposalWithOriginNamesWhereTheItemCameFrom) {
    Run("INSERT INTO DisposalMethods (DisposalMethodName) VALUES ('Scrapped')");
    const long method = Scalar("SELECT MAX(DisposalMethodID) FROM DisposalMethods");
    const long item = AddItemIn(ordinaryLocation);
    const COleDateTime date(2025, 1, 2, 0, 0, 0);
    const wxString dateText = date.Format(COleDateTime::VAR_DATEVALUEONLY);
    // A quantity of 3 puts "(3)" where the colon stands otherwise, and fills the entry's own
    // column too. The empty room leaves out the " / " part of the origin.
    EXPECT_TRUE(items.LogDisposal(item, "Home", "", method, date, "Old", 3));
    EXPECT_EQ(EntryText(item, "Description"), "Scrapped (3) " + dateText + ". Old From: Home");
    EXPECT_EQ(EntryText(item, "Quantity"), "3");
    // The item gets a second entry next, and EntryText needs it to be the only one.
    Run("DELETE * FROM NotebookItems");
    EXPECT_TRUE(
        items.LogDisposal(item, "Home", "Attic", method, date, "O'Neil's", CItemApp::kNoDisposalQuantity));
    EXPECT_EQ(EntryText(item, "Description"), "Scrapped:  " + dateText + ". O'Neil's From: Home / Attic");
    EXPECT_EQ(EntryText(item, "Quantity"), "");
    EXPECT_EQ(ItemText(item, "LastModifiedBy"), app.GetWindowsUserName());
}

TEST_F(ItemStateChangesTest, DisposalDateAndMethodFollowTheItemRecord) {
    MakeFamily();
    // The record has no database; it merely carries the date and the method to the call.
    CItemsSet record(nullptr);
    record.m_PlacedOutService = COleDateTime(2024, 2, 29, 0, 0, 0);
    record.m_DisposalMethod = 4;
    EXPECT_TRUE(items.SetItemsDisposalDateAndMethod(a, record));
    // A fifth match would mean that A, the item passed in, was changed too.
    EXPECT_EQ(CountRows("Assets", "PlacedOutService = #2/29/2024# AND DisposalMethod = 4"), 4); // p, b, c, g
    EXPECT_EQ(CountRows("Assets", wxString::Format("LocationID = %ld", disposedLocation)), 4);
    // Unlike DisposeItems, this call moves the relatives to the disposed location without logging
    // anything.
    EXPECT_EQ(CountRows("NotebookItems"), 0);
}

// Every kind of entry names the user of the change: the logged-in user's name while a login set
// one, the system account's otherwise (and after the login was taken back).
TEST_F(ItemStateChangesTest, EntriesNameTheLoggedInUserElseTheSystemAccount) {
    Run("INSERT INTO DisposalMethods (DisposalMethodName) VALUES ('Sold')");
    const long sold = Scalar("SELECT MAX(DisposalMethodID) FROM DisposalMethods");
    const COleDateTime date(2025, 3, 4, 0, 0, 0);
    struct Change {
        const char* kind;
        std::function<bool(long item)> write;
    };
    const Change changes[] = {
        {"status", [&](long item) { return items.LogStatusChange(item, "In use", "Lent"); }},
        {"assignment", [&](long item) { return items.LogAssignmentChange(item, "Desk 4", 0, 0, "Desk 1"); }},
        {"disposal", [&](long item) { return items.LogDisposal(item, "Home", "", sold, date, "Old"); }},
        {"disposed item", [&](long item) { return items.LogDisposedItem(item, "3/4/2025", sold, "Old"); }},
    };
    struct Login {
        const char* name;
        bool active;
        wxString user;
        wxString expected;
    };
    const wxString system = wxGetUserId();
    // With an empty account name the comparisons below would also accept an entry that names
    // nobody.
    ASSERT_FALSE(system.empty());
    // The order counts: the last case runs on the same core after a login and shows that the
    // earlier name does not linger.
    const Login logins[] = {
        {"no login", false, "", system},
        {"logged in", true, "Marta O'Hara", "Marta O'Hara"},
        {"logged out again", false, "", system},
    };
    for (const Login& login : logins) {
        core.SetCurrentUser(login.user, true, true, true, true, true, true, true, true, true, true, true, true);
        core.SetLoginActive(login.active);
        EXPECT_EQ(core.GetCurrentUserName(), login.expected) << login.name;
        for (const Change& change : changes) {
            SCOPED_TRACE(std::string(login.name) + ", " + change.kind);
            // A fresh item for each kind of change keeps the count of entries at exactly one.
            const long item = AddItemIn(ordinaryLocation, change.kind);
            ASSERT_TRUE(change.write(item)) << Messages();
            ASSERT_EQ(Entries(item), 1);
            EXPECT_EQ(EntryText(item, "ChangedByUser"), login.expected);
        }
    }
}

} // namespace
} // namespace item_ops_testing
