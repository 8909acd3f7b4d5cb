/*
 * Checks how combo boxes are filled from lookup tables, from a tree node or from lists in memory,
 * and how typed text is turned back into a key. The fillers store each row's key as the entry's
 * data, so a selection leads back to its row. The find-or-add calls go the other way: they look
 * for the text among the combo's entries and create a row when it is missing. The fakes hold
 * entries in memory, while the rows live in the fixture's data file.
 */
#include "tests/records/lookups/LookupTestDoubles.h"
#include "tests/records/lookups/LookupsDataFile.h"

#include "records/lookups/LookupCaches.h"

using namespace testing_support;

namespace {

class ComboFillersTest : public LookupsDataFileTest {};

TEST_F(ComboFillersTest, EmployeeComboShowsNumberAndContactWhenAsked) {
    Run("INSERT INTO Employees (LastName, FirstName, EmployeeNumber, Email, Extension) VALUES ('Smith', "
        "'John', 'E7', "
        "'js@x.org', '12')");
    Run("INSERT INTO Employees (LastName, FirstName) VALUES ('Adams', 'Ann')");
    FakeCombo combo;
    // The answer 1 means success and is not a count: two employees are listed.
    ASSERT_EQ(lookups.FillEmployeeCombo(combo, true), 1) << Messages();
    // Ann was added last but comes first by name. She has no number, mail or extension, so her
    // entry has no empty brackets or "Ext:" part.
    EXPECT_EQ(combo.Texts(), (std::vector<wxString>{"Adams, Ann", "Smith, John  (E7) js@x.org Ext:12"}));
    ASSERT_EQ(lookups.FillEmployeeCombo(combo, false), 1);
    EXPECT_EQ(combo.Texts(), (std::vector<wxString>{"Adams, Ann", "Smith, John  (E7)"}));
    EXPECT_EQ(combo.entries[1].data, Scalar("SELECT EmployeeID FROM Employees WHERE LastName = 'Smith'"));
}

TEST_F(ComboFillersTest, DisposalMethodComboStartsWithNoneAndSelectsByKey) {
    for (const char* name : {"Sold", "Scrapped", "Donated"})
        Run(wxString::Format("INSERT INTO DisposalMethods (DisposalMethodName) VALUES ('%s')", name));
    // Leaves a gap in the keys, so a key and a list position are less likely to agree by chance.
    Run("DELETE FROM DisposalMethods WHERE DisposalMethodName = 'Sold'");
    const long donated =
        Scalar("SELECT DisposalMethodID FROM DisposalMethods WHERE DisposalMethodName = 'Donated'");
    FakeCombo combo;
    ASSERT_EQ(lookups.FillDisposalMethodCombo(combo, 0), 1);
    EXPECT_EQ(combo.GetText(combo.GetCurSel()), "None");
    EXPECT_EQ(combo.entries[0].data, 0);
    lookups.FillDisposalMethodCombo(combo, donated);
    EXPECT_EQ(combo.GetText(combo.GetCurSel()), "Donated");
    // A key that no entry has clears the selection instead of falling back to "None".
    lookups.FillDisposalMethodCombo(combo, 4242);
    EXPECT_EQ(combo.GetCurSel(), -1);
}

TEST_F(ComboFillersTest, RoomComboListsEachTextOnce) {
    Run(wxString::Format("INSERT INTO Rooms (DeptName, LocationID) VALUES ('Den', %ld)", ordinaryLocation));
    Run(wxString::Format("INSERT INTO Rooms (DeptName, LocationID) VALUES ('Den', %ld)", ordinaryLocation));
    Run("INSERT INTO Rooms (DeptName, LocationID, NumberOrCode) VALUES ('Hall', 0, 'H')");
    Run("INSERT INTO Rooms (DeptName) VALUES ('Loft')");
    FakeCombo combo(true);
    // With false, only the rooms of the location are listed, and the two rows named Den share one
    // entry.
    lookups.FillRoomCombo(combo, ordinaryLocation, false);
    EXPECT_EQ(combo.Texts(), (std::vector<wxString>{"Den [Home]"}));
    // With true, the rooms without a location join in. That covers both a stored 0 (Hall) and a
    // Null (Loft).
    lookups.FillRoomCombo(combo, ordinaryLocation, true);
    EXPECT_EQ(combo.Texts(), (std::vector<wxString>{"Den [Home]", "Hall {H}", "Loft"}));
    lookups.FillRoomCombo(combo, 0, true);
    EXPECT_EQ(combo.Texts(), (std::vector<wxString>{"Hall {H}", "Loft"}));
    // Location -1 takes the rooms of all locations: four rows, three distinct texts.
    lookups.FillRoomCombo(combo, -1, false);
    EXPECT_EQ(combo.GetCount(), 3);
}

class FakeRoomTree : public IRoomTreeSelection {
public:
    bool HasSelection() const override { return selected; }
    long SelectedLocationId() const override { return location; }
    std::vector<RoomItem> RoomsOfLocation(long id) const override {
        // Rooms are given out for the selected location alone, so a filler that asked with another
        // id would end up without them.
        return id == location ? rooms : std::vector<RoomItem>{};
    }
    bool selected = true;
    long location = 0;
    std::vector<RoomItem> rooms;
};

TEST_F(ComboFillersTest, TreeRoomComboTakesTheNodesThenTheUnassignedRooms) {
    Run("INSERT INTO Rooms (DeptName, LocationID) VALUES ('Hall', 0)");
    FakeRoomTree tree;
    tree.location = ordinaryLocation;
    // Two rooms with the same text but different ids. Both must stay, unlike in the combo filled
    // from the table, because the data 4 and 5 tell them apart.
    tree.rooms = {{"Den", 4}, {"Den", 5}};
    FakeCombo combo;
    EXPECT_EQ(lookups.FillRoomComboForTreeNode(combo, tree, true), 1) << Messages();
    EXPECT_EQ(combo.Texts(), (std::vector<wxString>{"Den", "Den", "Hall"}));
    EXPECT_EQ(combo.entries[1].data, 5);
    // Without a selection the filler answers 0 and also clears the three entries left from the
    // call before.
    tree.selected = false;
    EXPECT_EQ(lookups.FillRoomComboForTreeNode(combo, tree, true), 0);
    EXPECT_EQ(combo.GetCount(), 0);
}

TEST_F(ComboFillersTest, MemoryFillersFollowTheCachedLists) {
    LookupCaches& c = lookups.GetLookupCaches();
    // The lists are set directly, with no rows in the file, which shows that these fillers read
    // the cache and not the tables.
    c.vehicles = {{3, "1990 VW Golf"}, {5, "Boat"}};
    c.employees = {{8, "Smith, John"}, {9, "Prince"}};
    FakeCombo vehicles;
    // The second argument is the key to leave out and the third the key to select. Leaving out 5
    // drops the boat, and selecting 0 lands on the "no vehicle" entry.
    lookups.FillVehicleCombo(vehicles, 5, 0);
    EXPECT_EQ(vehicles.Texts(), (std::vector<wxString>{"*** NO VEHICLE ***", "1990 VW Golf"}));
    EXPECT_EQ(vehicles.GetCurSel(), 0);
    lookups.FillVehicleCombo(vehicles, 0, 5);
    EXPECT_EQ(vehicles.GetText(vehicles.GetCurSel()), "Boat");

    FakeCombo employees;
    lookups.FillEmployeeComboFromList(employees, 8, 9);
    EXPECT_EQ(employees.Texts(), (std::vector<wxString>{"Prince"}));
    EXPECT_EQ(lookups.GetComboSelData(employees), 9);
    FakeCombo none;
    // A combo with no selection answers 0.
    EXPECT_EQ(lookups.GetComboSelData(none), 0);

    FakeCombo types;
    lookups.FillVehicleTypeCombo(types);
    ASSERT_EQ(types.GetCount(), 12);
    EXPECT_EQ(types.GetText(0), "Car");
    EXPECT_EQ(types.GetText(10), "Other");
    // The last of the twelve entries is empty, which lets the user choose no type.
    EXPECT_EQ(types.GetText(11), "");
}

TEST_F(ComboFillersTest, FindOrAddTakesTheListedKeyOrMakesTheRow) {
    FakeCombo combo;
    combo.InsertString(-1, "Acme");
    combo.SetItemData(0, 77);
    combo.InsertString(-1, "Other");
    combo.SetItemData(1, 78);
    // The other entry is selected on purpose: the search must go by the text, ignoring case, and
    // not by the selection.
    combo.SetCurSel(1);
    EXPECT_EQ(lookups.FindOrAddDealerFromCombo("ACME", combo), 77);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Dealers"), 0);
    // An empty text answers -1 and creates nothing.
    EXPECT_EQ(lookups.FindOrAddDealerFromCombo("", combo), -1);

    const long made = lookups.FindOrAddDealerFromCombo("Zenith", combo);
    EXPECT_EQ(made, Scalar("SELECT DealerId FROM Dealers WHERE DealerName = 'Zenith'"));
    // The new entry carries the new key, so the same text is found in the combo next time.
    EXPECT_EQ(combo.DataOf("Zenith"), made);

    FakeCombo people;
    const long customer = lookups.FindOrAddCustomerFromCombo("Jones", people);
    EXPECT_GT(customer, 0);
    // For customers the row is created but the combo gets no entry, unlike for dealers.
    EXPECT_EQ(people.GetCount(), 0);
}

TEST_F(ComboFillersTest, CodeSuffixIsCutAndManufacturerLosesApostrophes) {
    FakeCombo rooms;
    wxString text = "Kitchen {K1}";
    // The text is changed in place: the code suffix in braces is cut from the caller's string as
    // well.
    const long room = lookups.FindOrAddRoomFromCombo(text, rooms, ordinaryLocation);
    EXPECT_GT(room, 0);
    EXPECT_EQ(text, "Kitchen");
    wxString bracketed = "Den [Home]";
    // Square brackets are not a code suffix, so this text stays whole.
    lookups.FindOrAddRoomFromCombo(bracketed, rooms, ordinaryLocation);
    EXPECT_EQ(bracketed, "Den [Home]");

    FakeCombo makers;
    wxString maker = "O'Neil";
    // The apostrophe is removed before the row is written, so the caller's text, the stored name
    // and the combo entry all agree.
    const long id = lookups.FindOrAddManufacturerFromCombo(maker, makers);
    EXPECT_EQ(maker, "ONeil");
    EXPECT_EQ(Text(wxString::Format("SELECT CompanyName FROM Manufacturers WHERE CompanyID = %ld", id)),
              "ONeil");
    EXPECT_EQ(makers.DataOf("ONeil"), id);
}

TEST_F(ComboFillersTest, NewLocationReachesTheLocationNodes) {
    FakeLocationNodes nodes;
    lookups.GetLookupCaches().locationNodes = &nodes;
    FakeCombo combo;
    wxString text = "Barn {B}";
    const long id = lookups.FindOrAddLocationFromCombo(text, combo, true);
    EXPECT_EQ(text, "Barn");
    ASSERT_EQ(nodes.added.size(), 1u);
    EXPECT_EQ(nodes.added[0].second, id);
    EXPECT_EQ(combo.GetCount(), 0);
    // The fixture's caches outlive the local nodes, so the pointer must be cleared before this
    // test returns.
    lookups.GetLookupCaches().locationNodes = nullptr;
}

TEST_F(ComboFillersTest, AFailedCreateAddsNoEntry) {
    // Without its table the insert must fail. The caller then gets -1 and one message, and the
    // combo stays as it was.
    Run("DROP TABLE Insurers");
    FakeCombo combo;
    EXPECT_EQ(lookups.FindOrAddInsurerFromCombo("Lloyd", combo), -1);
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_EQ(prompts.messages.size(), 1u);
}

TEST_F(ComboFillersTest, TypedTextsJoinTheirListsWhenTheComboLacksThem) {
    FakeCombo combo;
    combo.AddString("Good");
    // "good" matches the entry "Good" without regard to case, and the empty text is skipped, so
    // "Worn" is the one condition added.
    lookups.AddConditionIfNew("good", combo);
    lookups.AddConditionIfNew("Worn", combo);
    lookups.AddConditionIfNew("", combo);
    EXPECT_EQ(lookups.GetLookupCaches().conditions.size(), 1u);
    lookups.AddStatusIfNew("Boxed", combo);
    // The same status in another case is not added a second time.
    lookups.AddStatusIfNew("BOXED", combo);
    EXPECT_EQ(lookups.GetStatusList().size(), 1u);
    lookups.AddSectionIfNew("Hall", combo);
    lookups.AddAssignedToIfNew("Desk", combo);
    EXPECT_EQ(lookups.GetSectionList().size(), 1u);
    EXPECT_EQ(lookups.GetLookupCaches().assignedTo.size(), 1u);
}

} // namespace
