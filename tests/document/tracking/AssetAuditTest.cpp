// The asset audit without windows on a data file made by the program: which items each page
// lists for a location audit and an audit of all data, the code list of a barcode list, and the
// Finish chain with and without actions, its one transaction and a second Finish after a
// failure.
#include "document/tracking/AssetAudit.h"

#include "core/app/AppCore.h"
#include "document/app/CollectApp.h"
#include "platform/ole/OleDateTime.h"
#include "tests/support/LocaleScope.h"
#include "tests/document/tracking/AuditFixture.h"

#include <gtest/gtest.h>

using namespace tracking;
using testing_support::MemoryCombo;

namespace {

using Names = std::vector<wxString>;

// Each test gets its own data file from the base fixture's SetUp, so a Finish in one test can't
// reach another. The helpers go two ways: Listed and Page pass a scope and a scan text through the
// audit code, while ItemRow and Entries query the file directly to see what a Finish left in it.
class AssetAuditTest : public testing_support::AuditFixture {
protected:
    // A null scope means an audit of all data. The IDs come back as names sorted by NamesOf, so
    // expected lists must be written in alphabetical order, whatever order the query returns.
    Names Listed(CCoinCollObject* scope, AuditPageKind kind, const wxString& scan) {
        std::vector<long> listed;
        EXPECT_TRUE(ReadAuditItemIds(
            program, BuildAuditSelection(program, scope, kind, SplitAuditCodeList(scan)), listed))
            << Messages();
        return NamesOf(listed);
    }

    // Leaves the texts and the assignee choice at their defaults, which ask for no action; a test
    // sets them on the returned page before the Finish. The page keeps the selection, and the IDs
    // read here serve only for its count.
    AuditPageActions Page(CCoinCollObject* scope, AuditPageKind kind, const wxString& scan) {
        AuditPageActions page;
        page.kind = kind;
        page.selection = BuildAuditSelection(program, scope, kind, SplitAuditCodeList(scan));
        std::vector<long> listed;
        EXPECT_TRUE(ReadAuditItemIds(program, page.selection, listed));
        page.count = static_cast<int>(listed.size());
        // The pages borrow these combos from the fixture and all share the same four, so an entry
        // added after the pages are built is still seen by each of them.
        page.locationCombo = &locations;
        page.roomCombo = &rooms;
        page.statusCombo = &statuses;
        page.assigneeCombo = &assignees;
        return page;
    }

    // The tests address the pages by index, so this order must stay: 0 found, 1 not found, 2 wrong
    // location. With the fixture's scan they hold two, two and one items.
    std::vector<AuditPageActions> LocationAuditPages() {
        return {Page(home.get(), AuditPageKind::Found, ScanText()),
                Page(home.get(), AuditPageKind::NotFound, ScanText()),
                Page(home.get(), AuditPageKind::WrongLocation, ScanText())};
    }

    // One line per item: description, status, assignee, location, room, audited today or not.
    std::string ItemRow(const wxString& name) {
        const long id = ids[name];
        // An OLE date counts days in its whole part and the time of day in its fraction, so
        // cutting both sides to integers compares days only: 45000.75 becomes 45000.
        const long today = static_cast<long>(static_cast<double>(COleDateTime::GetCurrentTime()));
        // The fields are Status, PresentLocation, AssignedToEmployee, LocationID, RoomID and the
        // audit mark, as in "In use|Reception|0|1|0|audited". Nullable fields are wrapped in
        // IFNULL because one NULL operand of || would turn the whole row into NULL. A NULL
        // LastAudited fails the comparison and gives '-'.
        const std::string sql =
            wxString::Format("SELECT Status || '|' || IFNULL(PresentLocation, '') || '|' || "
                             "IFNULL(AssignedToEmployee, 0) || '|' || LocationID || '|' || "
                             "IFNULL(RoomID, 0) || '|' || "
                             "CASE WHEN CAST(LastAudited AS INTEGER) = %ld THEN 'audited' "
                             "ELSE '-' END FROM Assets WHERE ID = %ld",
                             today, id)
                .ToStdString();
        testing_support::RawFile raw(DataFile());
        return raw.Text(sql);
    }

    std::string Entries() {
        testing_support::RawFile raw(DataFile());
        // The inner query orders by rowid so that the entries join up in the order they were
        // written. Without entries GROUP_CONCAT yields NULL, which becomes an empty string here.
        return raw.Text(
            "SELECT IFNULL(GROUP_CONCAT(e, ' / '), '') FROM (SELECT a.DescriptiveName || ': ' || n.Type || "
            "' ' || n.Description AS e FROM NotebookItems n JOIN Assets a ON a.ID = n.ParentItemID "
            "ORDER BY n.rowid)");
    }

    MemoryCombo locations, rooms, statuses, assignees;
};

TEST_F(AssetAuditTest, CodeListDropsEmptyLinesAndKeepsCodesAsTyped) {
    struct Case {
        const char* text;
        Names codes;
    };
    // The third case shows that a lone carriage return ends a line too, and that spaces and letter
    // case survive. The fourth shows that repeated codes are not merged at this stage.
    const Case cases[] = {
        {"A1\r\nA2\r\n", {"A1", "A2"}},
        {"A1\n\n\nA2", {"A1", "A2"}},
        {" a1 \rA1\r\n", {" a1 ", "A1"}},
        {"A1\r\nA1\r\n", {"A1", "A1"}},
        {"\r\n\r\n", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const wxArrayString codes = SplitAuditCodeList(c.text);
        EXPECT_EQ(std::vector<wxString>(codes.begin(), codes.end()), c.codes) << c.text;
    }
    EXPECT_EQ(QuoteAuditCodeList(SplitAuditCodeList("O'Neil-7\nB1")), "'O''Neil-7','B1'");
    // An empty list still has to give valid SQL between the brackets of an IN, and comparing with
    // NULL matches no row.
    EXPECT_EQ(QuoteAuditCodeList(wxArrayString()), "NULL");
}

TEST_F(AssetAuditTest, EachPageListsExactlyItsItems) {
    struct Case {
        const char* audit;
        CCoinCollObject* scope;
        AuditPageKind kind;
        Names expected;
    };
    // Of the scanned codes, A1 and O'Neil-7 belong to Home and B1 to Office, so B1 is misplaced
    // for Home and the other two are misplaced for Office. A9 and A8 belong to the disposed and
    // the deleted item, which appear on no page, not even in an audit of all data.
    const Case cases[] = {
        // The rug has no asset number: the blank line of the scan does not find it.
        {"Home found", home.get(), AuditPageKind::Found, {"Home clock", "Home desk"}},
        {"Home not found", home.get(), AuditPageKind::NotFound, {"Home lamp", "Home rug"}},
        {"Home wrong location", home.get(), AuditPageKind::WrongLocation, {"Office chair"}},
        {"Office found", office.get(), AuditPageKind::Found, {"Office chair"}},
        {"Office not found", office.get(), AuditPageKind::NotFound, {"Office shelf"}},
        {"Office wrong location", office.get(), AuditPageKind::WrongLocation, {"Home clock", "Home desk"}},
        {"All found", nullptr, AuditPageKind::Found, {"Home clock", "Home desk", "Office chair"}},
        {"All not found", nullptr, AuditPageKind::NotFound, {"Home lamp", "Home rug", "Office shelf"}},
        {"All wrong location", nullptr, AuditPageKind::WrongLocation, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Listed(c.scope, c.kind, ScanText()), c.expected) << c.audit;
    // An audit of all data has no wrong-location page at all.
    EXPECT_TRUE(
        BuildAuditSelection(program, nullptr, AuditPageKind::WrongLocation, SplitAuditCodeList(ScanText()))
            .statement.empty());
    EXPECT_FALSE(IsLocationAudit(nullptr));
    EXPECT_TRUE(IsLocationAudit(home.get()));
    // A scan of nothing but blank lines finds nothing, also not the item without asset number.
    EXPECT_EQ(Listed(home.get(), AuditPageKind::Found, "\r\n\r\n"), Names{});
    // In SQL a NOT IN over a list holding NULL is never true, so the empty code list needs care
    // here: all four items must be listed, not none.
    EXPECT_EQ(Listed(home.get(), AuditPageKind::NotFound, "\r\n"),
              (Names{"Home clock", "Home desk", "Home lamp", "Home rug"}));
    // Rules out that one of the empty lists above came from a reported read error.
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(AssetAuditTest, RepeatedCodeListsItsItemOnce) {
    EXPECT_EQ(Listed(home.get(), AuditPageKind::Found, "A1\nA1\nA1\n"), Names{"Home desk"});
    EXPECT_EQ(Listed(office.get(), AuditPageKind::WrongLocation, "A1\nA1\n"), Names{"Home desk"});
    // Two items with one asset number are both found by one scan.
    AddItem("Home desk twin", "A1", ordinaryLocation, false);
    // The twin needs a description of its own, because ids is keyed by it: a repeated one would
    // replace the first desk's ID and NamesOf could no longer name that item.
    EXPECT_EQ(Listed(home.get(), AuditPageKind::Found, "A1"), (Names{"Home desk", "Home desk twin"}));
}

TEST_F(AssetAuditTest, FinishWithoutActionsStampsFoundAndMisplacedItemsOnly) {
    std::vector<AuditPageActions> pages = LocationAuditPages();
    wxString message;
    ASSERT_TRUE(FinishAssetAudit(program, home.get(), pages, message)) << Messages() << message;
    struct Row {
        const char* name;
        const char* row;
    };
    // Location IDs are known only at run time, so %H, %O and %D stand for Home, Office and the
    // disposed-assets location until the loop fills them in. The chair is stamped but stays in
    // Office, since no new location was chosen. The sold table is not stamped although its code A9
    // was scanned.
    const Row rows[] = {
        {"Home desk", "In use|Reception|0|%H|0|audited"},
        {"Home clock", "In use|Reception|0|%H|0|audited"},
        {"Office chair", "In use|Reception|0|%O|0|audited"},
        {"Home lamp", "In use|Reception|0|%H|0|-"},
        {"Home rug", "In use|Reception|0|%H|0|-"},
        {"Office shelf", "In use|Reception|0|%O|0|-"},
        {"Sold table", "In use|Reception|0|%D|0|-"},
    };
    for (const Row& r : rows) {
        wxString expected(r.row);
        expected.Replace("%H", wxString::Format("%ld", ordinaryLocation));
        expected.Replace("%O", wxString::Format("%ld", officeLocation));
        expected.Replace("%D", wxString::Format("%ld", disposedLocation));
        EXPECT_EQ(ItemRow(r.name), expected.ToStdString()) << r.name;
    }
    // The desk and the chair track their status, yet an audit stamp alone writes no entry.
    EXPECT_EQ(Entries(), "");
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(AssetAuditTest, FinishAppliesEveryPagesActionsWithTheirEntries) {
    // The dates go into SQL as fixed-format literals: a day-first locale changes nothing.
    PIN_LOCALE_OR_SKIP(locale, "de_DE.UTF-8");
    std::vector<AuditPageActions> pages = LocationAuditPages();
    pages[0].statusText = "FOUND";
    pages[0].choice = AssigneeChoice::Other;
    // The apostrophe must survive the way into SQL. A typed assignee ends up in PresentLocation,
    // while AssignedToEmployee stays 0.
    pages[0].assigneeText = "O'Brien";
    pages[1].statusText = "MISSING";
    pages[2].locationText = "Home";
    pages[2].roomText = "Attic";
    locations.AddString("Home");
    // The item data gives the typed "Home" its location ID. Index 0 is right because the combo was
    // empty before.
    locations.SetItemData(0, ordinaryLocation);
    wxString message;
    ASSERT_TRUE(FinishAssetAudit(program, home.get(), pages, message)) << Messages() << message;

    const long attic = Scalar("SELECT RoomID FROM Rooms WHERE DeptName = 'Attic'");
    struct Row {
        const char* name;
        wxString row;
    };
    // The clock changes like the desk but does not track its status, and the chair tracks it but
    // only moves, so neither appears in the entries checked below.
    const Row rows[] = {
        {"Home desk", wxString::Format("FOUND|O'Brien|0|%ld|0|audited", ordinaryLocation)},
        {"Home clock", wxString::Format("FOUND|O'Brien|0|%ld|0|audited", ordinaryLocation)},
        {"Home lamp", wxString::Format("MISSING|Reception|0|%ld|0|-", ordinaryLocation)},
        {"Home rug", wxString::Format("MISSING|Reception|0|%ld|0|-", ordinaryLocation)},
        // The misplaced chair moves home into the chosen room and is stamped as audited.
        {"Office chair", wxString::Format("In use|Reception|0|%ld|%ld|audited", ordinaryLocation, attic)},
        {"Office shelf", wxString::Format("In use|Reception|0|%ld|0|-", officeLocation)},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ItemRow(r.name), r.row.ToStdString()) << r.name;
    // Only the items that track their status get entries: the desk's assignment and status (it
    // has no child items, which would get entries of their own).
    EXPECT_EQ(
        Entries(),
        "Home desk: Assignment Change O'Brien << Reception / Home desk: Status Change FOUND <--  In use");
    // The typed texts join the application's lists.
    EXPECT_NE(lookups.GetStatusList().Index("MISSING"), wxNOT_FOUND);
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(AssetAuditTest, FailedFinishLeavesTheFileAsBeforeAndASecondFinishAppliesOnce) {
    std::vector<AuditPageActions> pages = LocationAuditPages();
    pages[0].statusText = "FOUND";
    pages[1].statusText = "MISSING";
    // The not-found page's batch fails after the found page's changes were made.
    testing_support::RawFile(DataFile())
        .Exec("CREATE TRIGGER refuse_missing BEFORE UPDATE OF Status ON Assets WHEN NEW.Status = 'MISSING' "
              "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // One item from each page, so that a partial rollback on any of them would show.
    const std::string before = ItemRow("Home desk") + ItemRow("Home lamp") + ItemRow("Office chair");
    wxString message;
    EXPECT_FALSE(FinishAssetAudit(program, home.get(), pages, message));
    EXPECT_FALSE(message.empty());
    EXPECT_FALSE(prompts.messages.empty()) << "the failure is reported";
    EXPECT_EQ(ItemRow("Home desk") + ItemRow("Home lamp") + ItemRow("Office chair"), before);
    // The desk's status entry must be undone together with the status itself.
    EXPECT_EQ(Entries(), "");

    testing_support::RawFile(DataFile()).Exec("DROP TRIGGER refuse_missing");
    // The same pages are used again, so a failed Finish must leave them fit for another try.
    ASSERT_TRUE(FinishAssetAudit(program, home.get(), pages, message)) << message;
    EXPECT_EQ(ItemRow("Home desk"), wxString::Format("FOUND|Reception|0|%ld|0|audited", ordinaryLocation));
    EXPECT_EQ(ItemRow("Home lamp"), wxString::Format("MISSING|Reception|0|%ld|0|-", ordinaryLocation));
    // A leftover of the first try would show as a second entry, or as an old value other than "In
    // use".
    EXPECT_EQ(Entries(), "Home desk: Status Change FOUND <--  In use");
}

TEST_F(AssetAuditTest, AuditorIsTheEmployeeNamedLikeTheUser) {
    core.SetCurrentUser("Ann Auditor", true, true, true, true, true, true, true, true, true, true, true,
                        true);
    // The employee is added after the user was set, so the lookup has to find a row that did not
    // exist at that moment.
    Run("INSERT INTO Employees (FirstName, LastName) VALUES ('Ann', 'Auditor')");
    const long ann = Scalar("SELECT EmployeeID FROM Employees WHERE LastName = 'Auditor'");
    EXPECT_EQ(FindAuditorEmployeeID(program), ann);
    std::vector<AuditPageActions> pages = LocationAuditPages();
    wxString message;
    ASSERT_TRUE(FinishAssetAudit(program, home.get(), pages, message)) << message;
    EXPECT_EQ(
        Scalar(wxString::Format("SELECT LastAuditedByEmployee FROM Assets WHERE ID = %ld", ids["Home desk"])),
        ann);
    // The lamp was not found and gets no auditor. Mapping NULL to -5 tells an untouched field from
    // a stored 0 or an employee ID.
    EXPECT_EQ(
        Scalar(wxString::Format("SELECT IIf(LastAuditedByEmployee IS NULL, -5, LastAuditedByEmployee) FROM "
                                "Assets WHERE ID = %ld",
                                ids["Home lamp"])),
        -5);
}

} // namespace
