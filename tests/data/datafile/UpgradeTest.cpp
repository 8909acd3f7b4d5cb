// The schema check and upgrade: an older file is brought up to date with its rows kept and is
// current at the next open; replaying on a current file adds nothing; the early stops.
#include "data/datafile/Schema.h"
#include "platform/dao/DaoDatabase.h"
#include "tests/support/datafile/DataFileFixture.h"

using namespace testing_support;

namespace {

// Builds an older data file from the statement lists in schema::, then lets an ordinary open by
// the application find and upgrade it. The tests read the result through RawFile, apart from the
// application's own database object.
class UpgradeTest : public DataFileTest {
protected:
    // A file of an older version: the first-version tables, and the item table under its
    // legacy name with the columns of the upgrade's own list, where the picture captions were
    // 50 characters wide, and without the columns added after it.
    void CreateOlderFile(bool withFieldNamesWithoutType = false) {
        // A separate database object is used here, so the application's own open, with its schema
        // check, first meets the file when the test asks for it.
        CDaoDatabase database;
        database.Create(DataFile());
        const wxString legacy = "Brindle~Kestrow";
        database.Execute(schema::CreateTableStatement(legacy, schema::AssetsFirstVersionColumns()));
        database.Execute(schema::PrimaryKeyStatement(legacy, "ID"));
        const schema::ColumnList& assets = schema::ColumnLists().front();
        // Each entry is the tail of an ALTER TABLE statement. Running them in list order also
        // fixes the column positions, which the upgrade test compares with those of a new file.
        for (const wxString& entry : assets.entries)
            database.Execute("ALTER TABLE [" + legacy + "] " + entry);
        // Statements that mention [Assets] are left out because the item table already exists
        // under its legacy name; creating both would leave the file with two item tables.
        for (const wxString& statement : schema::FirstVersionTableStatements())
            if (!statement.Contains("[Assets]"))
                database.Execute(statement);
        if (withFieldNamesWithoutType)
            database.Execute(
                "CREATE TABLE FieldNames (ID AUTOINCREMENT NOT NULL, OriginalFieldName TEXT(50), "
                "NewFieldName TEXT(50))");

        database.Execute("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Attic', 0)");
        // The new ID is read over a second connection to the same file, so the insert above has to
        // be committed by then. The items below need the real ID to count as having a location.
        const long attic =
            RawFileId(database, "SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Attic'");
        // Lamp fills a first-version column and a caption column from the upgrade's list, so the
        // test can see that values of both kinds survive.
        database.Execute(
            wxString::Format("INSERT INTO [Brindle~Kestrow] (DescriptiveName, [Serial Number], LocationID, "
                             "Image1Caption, AssetNum) VALUES ('Lamp', 'S-1', %ld, 'front', 'A1')",
                             attic));
        database.Execute(
            wxString::Format("INSERT INTO [Brindle~Kestrow] (DescriptiveName, LocationID, AssetNum) "
                             "VALUES ('Chair', %ld, 'A2')",
                             attic));
        // An item whose location row is gone.
        database.Execute(
            "INSERT INTO [Brindle~Kestrow] (DescriptiveName, LocationID, AssetNum) VALUES ('Box', 999, "
            "'A3')");
        database.Close();
    }

    static long RawFileId(CDaoDatabase& database, const char* sql) {
        return static_cast<long>(RawFile(database.GetName()).Scalar(sql));
    }
};

TEST_F(UpgradeTest, OlderFileIsUpgradedKeepingItsRowsAndIsCurrentAtTheNextOpen) {
    CreateOlderFile();
    OpenQuietly();
    app.CloseDatabase(false);

    RawFile file(DataFile());
    // The legacy table must be gone and all three items found under Assets, so the rows moved with
    // the table and none was dropped, not even the one without a location.
    EXPECT_EQ(file.Scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Brindle~Kestrow'"), 0);
    EXPECT_EQ(file.Scalar("SELECT COUNT(*) FROM Assets"), 3);
    EXPECT_EQ(file.Text("SELECT [Serial Number] FROM Assets WHERE DescriptiveName = 'Lamp'"), "S-1");
    EXPECT_EQ(file.Text("SELECT Image1Caption FROM Assets WHERE DescriptiveName = 'Lamp'"), "front");
    EXPECT_GE(file.ColumnNames("Assets").size(), 224u);
    // The older file declared this caption 50 characters wide; finding 255 in the declared type
    // shows that the existing column was widened, not just kept.
    EXPECT_NE(
        file.Text("SELECT type FROM pragma_table_info('Assets') WHERE name = 'Image16Caption'").find("255"),
        std::string::npos);
    EXPECT_EQ(file.Scalar("SELECT COUNT(*) FROM FieldNames"), 123);
    EXPECT_EQ(file.Scalar("SELECT COUNT(*) FROM CompanyInfo"), 1);
    // The orphan repair follows the upgrade.
    EXPECT_EQ(
        file.Text(
            "SELECT L.LocationName FROM Assets A JOIN BrindleLocations L ON A.LocationID = L.LocationID "
            "WHERE A.DescriptiveName = 'Box'"),
        "Orphaned Records");

    // The upgraded file has the columns where a new file has them.
    const std::vector<std::string> names = file.ColumnNames("Assets");
    const std::vector<schema::ColumnSpec> expected = schema::AssetsFileColumns();
    // The sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(names.size(), expected.size());
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(names[i], expected[i].name.utf8_string()) << "position " << i + 1;

    // Taken after the first open and compared after the second, so an equal value means that the
    // second open left the schema alone.
    const long long version = file.SchemaVersion();
    OpenQuietly();
    app.CloseDatabase(false);
    EXPECT_EQ(RawFile(DataFile()).SchemaVersion(), version) << "the upgraded file was upgraded again";
}

TEST_F(UpgradeTest, ReplayOnACurrentFileAddsNothingAndKeepsTypedPercentages) {
    CreateCurrentFile();
    OpenQuietly();
    Run("INSERT INTO Assets (DescriptiveName, DepPercent, NewDepPercent) VALUES ('typed', 5, 7.5)");
    // The two rows differ only in NewDepPercent: the replay fills the 0 from DepPercent, giving 5,
    // and must leave the 7.5 as it was typed.
    Run("INSERT INTO Assets (DescriptiveName, DepPercent, NewDepPercent) VALUES ('old', 5, 0)");
    const size_t columns = RawFile(DataFile()).ColumnNames("Assets").size();

    // Called directly, because opening a file that is already current would not run the upgrade.
    EXPECT_TRUE(app.UpgradeSchema());
    EXPECT_TRUE(prompts.messages.empty()) << Texts();
    app.CloseDatabase(false);

    RawFile file(DataFile());
    EXPECT_EQ(file.ColumnNames("Assets").size(), columns);
    EXPECT_EQ(file.Scalar("SELECT COUNT(*) FROM CompanyInfo"), 1);
    EXPECT_EQ(file.Scalar("SELECT COUNT(*) FROM FieldNames"), 123);
    // Multiplying by 10 lets a whole number check the fraction: 7.5 gives 75, while a value
    // overwritten by DepPercent would give 50.
    EXPECT_EQ(file.Scalar("SELECT NewDepPercent * 10 FROM Assets WHERE DescriptiveName = 'typed'"), 75);
    EXPECT_EQ(file.Scalar("SELECT NewDepPercent FROM Assets WHERE DescriptiveName = 'old'"), 5);
}

TEST_F(UpgradeTest, CaptionTableWithoutFieldTypeStopsTheUpgradeAtTheFirstCaption) {
    CreateOlderFile(true);
    // The open still answers true although the upgrade stops partway, so the file stays usable in
    // its half-upgraded state.
    ASSERT_TRUE(app.OpenDataFile(true)) << Texts();
    app.CloseDatabase(false);
    RawFile file(DataFile());
    EXPECT_EQ(file.Scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Vehicles'"), 1);
    // CompanyInfo is absent, so the upgrade ended before creating it, and the empty FieldNames
    // below shows that not even one caption was stored.
    EXPECT_EQ(file.Scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'CompanyInfo'"), 0);
    EXPECT_EQ(file.Scalar("SELECT COUNT(*) FROM FieldNames"), 0);
}

TEST_F(UpgradeTest, FileWithoutPictureCaptionsIsReportedAndNotUpgraded) {
    CreateCurrentFile();
    RawFile(DataFile()).Exec("ALTER TABLE Assets DROP COLUMN Image1Caption");
    // Read after the column is dropped, since the drop itself changes the schema; only changes
    // made by the open can then make a difference.
    const long long version = RawFile(DataFile()).SchemaVersion();
    EXPECT_TRUE(app.OpenDataFile(true));
    EXPECT_EQ(prompts.messages.size(), 1u) << Texts();
    app.CloseDatabase(false);
    EXPECT_EQ(RawFile(DataFile()).SchemaVersion(), version);
}

} // namespace
