// The start-up repairs on real data files: asset numbers, null values, the special locations
// and the items that belong to them, orphans, and the caption renumbering.
#include "tests/support/datafile/DataFileFixture.h"

using namespace testing_support;

namespace {

// Every test starts from a new data file with one ordinary location, Attic. A test plants its rows
// with SQL, runs the repairs, and then reads the file to see where the items ended up.
class RepairsTest : public DataFileTest {
protected:
    void SetUp() override {
        CreateCurrentFile();
        OpenQuietly();
        Run("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Attic', 0)");
        // The ID is given by the engine, so it is read back and not assumed.
        attic = Scalar("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Attic'");
    }
    // The name also serves as the asset number and the life is 3 years, so the repairs for empty
    // numbers and null lives find nothing to do. Extra columns and values are appended as they
    // are, so each must begin with a comma, as in ", DisposalMethod" with ", 3".
    void AddItem(const std::string& name, const std::string& columns = "", const std::string& values = "") {
        Run(wxString::FromUTF8("INSERT INTO Assets (DescriptiveName, AssetNum, LifeInYears, LocationID" +
                               columns + ") VALUES ('" + name + "', '" + name + "', 3, " +
                               std::to_string(attic) + values + ")"));
    }
    long long ItemValue(const std::string& column, const std::string& name) {
        return Scalar("SELECT " + column + " FROM Assets WHERE DescriptiveName = '" + name + "'");
    }
    std::string ItemLocationName(const std::string& name) {
        // The inner join finds a name only when the item's location row exists, so an item still
        // pointing nowhere cannot pass as placed.
        return RawFile(DataFile())
            .Text("SELECT L.LocationName FROM Assets A JOIN BrindleLocations L ON "
                  "A.LocationID = L.LocationID WHERE A.DescriptiveName = '" +
                  name + "'");
    }
    // The special locations are made before RepairItemLocations runs, because that step moves
    // items into them and needs their IDs.
    void RunStartupRepairs() {
        app.RenumberFieldNames();
        app.FixEmptyAssetNumbers();
        app.FixLifeInYears();
        app.EnsureDeletedItemsLocation();
        app.EnsureDisposedLocation();
        app.EnsureNoLocationLocation();
        app.RepairItemLocations();
    }

    long long attic = 0;
};

TEST_F(RepairsTest, SoundFileKeepsItsItemsWhereTheyAre) {
    AddItem("lamp");
    AddItem("chair");
    RunStartupRepairs();
    EXPECT_TRUE(prompts.messages.empty()) << Texts();
    EXPECT_EQ(ItemLocationName("lamp"), "Attic");
    EXPECT_EQ(RawFile(DataFile()).Text("SELECT AssetNum FROM Assets WHERE DescriptiveName = 'chair'"),
              "chair");

    // A second start makes no second special location and finds the same IDs.
    const long disposed = app.GetDisposedLocationID();
    const long none = app.GetNoLocationID();
    EXPECT_NE(disposed, 0);
    EXPECT_NE(none, 0);
    RunStartupRepairs();
    EXPECT_EQ(app.GetDisposedLocationID(), disposed);
    EXPECT_EQ(app.GetNoLocationID(), none);
    // Two rows in total after two starts: the second start must find the existing locations by
    // their Type and add none.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM BrindleLocations WHERE Type IN (7777, 8888)"), 2);
    EXPECT_EQ(RawFile(DataFile()).Text("SELECT LocationName FROM BrindleLocations WHERE Type = 7777"),
              "Disposed Assets");
}

TEST_F(RepairsTest, TheDeletedItemsLocationIsKeptWhenThereAndMadeWhenMissing) {
    // A file made by the program has it; its items stay in it, and no second one is made.
    const long deleted = Scalar("SELECT LocationID FROM BrindleLocations WHERE Type = 666");
    // The statements below use this ID, so the test stops here if the new file lacks the location.
    ASSERT_GT(deleted, 0);
    AddItem("broken cup");
    Run(wxString::Format("UPDATE Assets SET LocationID = %ld WHERE DescriptiveName = 'broken cup'", deleted));
    RunStartupRepairs();
    EXPECT_TRUE(prompts.messages.empty()) << Texts();
    EXPECT_EQ(app.GetDeletedItemsLocationID(), deleted);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM BrindleLocations WHERE Type = 666"), 1);
    EXPECT_EQ(ItemLocationName("broken cup"), "Deleted Items");

    // An older file without one gets it at the next start, and a Delete has somewhere to go.
    Run("DELETE FROM Assets");
    // The items were deleted first, so none is left pointing at the location that goes now.
    Run("DELETE FROM BrindleLocations WHERE Type = 666");
    RunStartupRepairs();
    const long made = Scalar("SELECT LocationID FROM BrindleLocations WHERE Type = 666");
    EXPECT_GT(made, 0);
    // The application must answer the row that is in the file now, although the earlier start had
    // already found another.
    EXPECT_EQ(app.GetDeletedItemsLocationID(), made);
    EXPECT_EQ(RawFile(DataFile()).Text("SELECT LocationName FROM BrindleLocations WHERE Type = 666"),
              "Deleted Items");
    RunStartupRepairs();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM BrindleLocations WHERE Type = 666"), 1);
}

TEST_F(RepairsTest, MissingAssetNumbersAndNullsAreFilledIn) {
    // One item has an empty asset number and the next has none at all; both must be filled.
    // Neither gives a LifeInYears, so the same two rows also test the null repair.
    Run("INSERT INTO Assets (DescriptiveName, AssetNum, LocationID) VALUES ('blank', '', 1)");
    Run("INSERT INTO Assets (DescriptiveName, LocationID) VALUES ('null', 1)");
    RunStartupRepairs();
    const long long blankId = ItemValue("ID", "blank");
    // No blank before the number (the engine's Str leaves one for the sign), so that a scanned
    // number finds the item.
    EXPECT_EQ(RawFile(DataFile()).Text("SELECT AssetNum FROM Assets WHERE DescriptiveName = 'blank'"),
              std::to_string(blankId));
    EXPECT_EQ(RawFile(DataFile()).Text("SELECT AssetNum FROM Assets WHERE DescriptiveName = 'null'"),
              std::to_string(ItemValue("ID", "null")));
    // This counts over the whole table, so a null left in either column of any item fails the
    // test.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Assets WHERE LifeInYears IS NULL OR AssignedToCustomer IS NULL"),
              0);
}

TEST_F(RepairsTest, DisposedItemsMoveIntoDisposedAssets) {
    struct Case {
        const char* name;
        const char* columns;
        const char* values;
        bool moves;
    };
    // Disposal methods 3 and 7 move an item, while 8 does not. A sale date counts only when it is
    // neither null nor 0. An out-of-service date is enough by itself, also with a fraction for the
    // time of day.
    const Case cases[] = {
        {"method3", ", DisposalMethod", ", 3", true},
        {"method7", ", DisposalMethod", ", 7", true},
        {"method8", ", DisposalMethod", ", 8", false},
        {"sold", ", [Date Sold]", ", 45000", true},
        {"unsold", ", [Date Sold]", ", NULL", false},
        {"zero date", ", [Date Sold]", ", 0", false},
        {"out of service", ", PlacedOutService", ", 45000.5", true},
    };
    for (const Case& c : cases)
        AddItem(c.name, c.columns, c.values);
    RunStartupRepairs();
    // All items went through the same run, so the ones that must stay are checked beside those
    // that move.
    for (const Case& c : cases)
        EXPECT_EQ(ItemLocationName(c.name), c.moves ? "Disposed Assets" : "Attic") << c.name;
}

TEST_F(RepairsTest, ItemsWithoutALocationEndInNoLocation) {
    AddItem("kept");
    Run("INSERT INTO Assets (DescriptiveName, LocationID) VALUES ('zero', 0)");
    Run("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Shed', 0)");
    // The item is stored while the shed exists and the shed is deleted afterwards, which leaves an
    // ID that was once valid. The other bad item has 0, which never named a location.
    const long long shed = Scalar("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Shed'");
    Run(wxString::Format("INSERT INTO Assets (DescriptiveName, LocationID) VALUES ('gone', %lld)", shed));
    Run(wxString::Format("DELETE FROM BrindleLocations WHERE LocationID = %lld", shed));
    RunStartupRepairs();
    EXPECT_EQ(ItemLocationName("zero"), "NO LOCATION");
    EXPECT_EQ(ItemLocationName("gone"), "NO LOCATION");
    EXPECT_EQ(ItemLocationName("kept"), "Attic");
}

TEST_F(RepairsTest, OrphanCommandReportsAndMovesOrphans) {
    AddItem("kept");
    // The start-up repairs are not run in this test, since they would already have put such items
    // into NO LOCATION. With nothing to move, the command answers false and makes no Orphaned
    // Records location.
    EXPECT_FALSE(app.MoveOrphanedRecords(true));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "No Orphaned Records Found.");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM BrindleLocations WHERE LocationName = 'Orphaned Records'"), 0);

    // Five items are given the location IDs 900 to 904, for which the test makes no locations.
    for (int i = 0; i < 5; ++i)
        Run(wxString::Format(
            "INSERT INTO Assets (DescriptiveName, LocationID, AssignedToVehicle) VALUES ('orphan', "
            "%d, 0)",
            900 + i));
    EXPECT_TRUE(app.MoveOrphanedRecords(true));
    // The list still holds the first message, so the new one is at index 1.
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(prompts.messages[1].text, "5 Orphaned Records Found");
    EXPECT_EQ(
        Scalar("SELECT COUNT(*) FROM Assets A JOIN BrindleLocations L ON A.LocationID = L.LocationID WHERE "
               "L.LocationName = 'Orphaned Records'"),
        5);
    EXPECT_EQ(ItemLocationName("kept"), "Attic");
}

TEST_F(RepairsTest, CaptionRenumberingSkipsIDsThatAreTaken) {
    // A file made by the upgrade holds both 45 and 914.
    ASSERT_EQ(Scalar("SELECT COUNT(*) FROM FieldNames WHERE ID IN (45, 914)"), 2);
    // The second run works on rows that are already renumbered and must change nothing.
    RunStartupRepairs();
    RunStartupRepairs();
    EXPECT_TRUE(prompts.messages.empty()) << Texts();
    // The ten IDs from 35 to 44 are empty and the ten from 904 to 913 are filled, while 45 keeps
    // its own caption.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM FieldNames WHERE ID BETWEEN 35 AND 44"), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM FieldNames WHERE ID BETWEEN 904 AND 913"), 10);
    EXPECT_EQ(RawFile(DataFile()).Text("SELECT OriginalFieldName FROM FieldNames WHERE ID = 904"),
              "User Field 3");
    EXPECT_EQ(RawFile(DataFile()).Text("SELECT OriginalFieldName FROM FieldNames WHERE ID = 45"),
              "User Date Field 3");
    // The total shows that no caption row was lost or doubled on the way.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM FieldNames"), 123);
}

} // namespace
