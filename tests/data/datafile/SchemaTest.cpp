// A new data file: every table, the Assets column positions the report path binds by, the rows
// a new file starts with, and a first open that finds it current.
#include "data/datafile/Schema.h"
#include "data/datafile/AssetsColumns.h"
#include "tests/support/datafile/DataFileFixture.h"

#include <wx/filefn.h>

using namespace testing_support;

namespace {

class SchemaTest : public DataFileTest {};

// The one test that builds a data file from nothing; the others copy the test program's.
TEST_F(SchemaTest, NewFileHasEveryTableAndOpensWithoutAnyChange) {
    CreateNewFile();
    const long long versionBefore = Scalar("PRAGMA schema_version");
    const std::string bytesBefore = ReadFileBytes(DataFile());

    OpenQuietly();
    app.CloseDatabase(false);
    EXPECT_EQ(Scalar("PRAGMA schema_version"), versionBefore) << "the open ran DDL";
    OpenQuietly();
    app.CloseDatabase(false);
    EXPECT_EQ(ReadFileBytes(DataFile()), bytesBefore) << "a second open changed the file";

    RawFile file(DataFile());
    for (const char* table :
         {"Assets", "BrindleLocations", "Rooms", "Categories", "Employees", "Customers", "Dealers",
          "Insurers", "Manufacturers", "Vehicles", "Sets", "NotebookItems", "Attachments", "DepreciationInfo",
          "DepreciationMethods", "DisposalMethods", "CompanyInfo", "FieldNames"})
        EXPECT_EQ(file.Scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = '" +
                              std::string(table) + "'"),
                  1)
            << table;
    EXPECT_GE(file.ColumnNames("Assets").size(), 224u);
    EXPECT_GE(file.ColumnNames("BrindleLocations").size(), 10u);
    EXPECT_EQ(file.ColumnNames("NotebookItems").size(), 19u);
    EXPECT_EQ(file.ColumnNames("CompanyInfo").size(), 21u);
}

TEST_F(SchemaTest, AssetsColumnsStandWhereTheItemRecordExpectsThem) {
    CreateCurrentFile();
    const std::vector<std::string> names = RawFile(DataFile()).ColumnNames("Assets");
    for (const AssetsColumnInfo& column : kItemsSetColumns) {
        if (column.IsJoined())
            continue;
        ASSERT_LE(column.filePosition, static_cast<int>(names.size()));
        EXPECT_EQ(names[column.filePosition - 1], column.name) << "position " << column.filePosition;
    }
}

// The upgrade adds columns in the order of its lists; a file it upgrades must end with the
// columns at the same positions as a new file.
TEST(SchemaData, UpgradeListsAddAssetsColumnsInFilePositionOrder) {
    std::vector<wxString> added;
    for (const wxString& entry : schema::ColumnLists().front().entries) {
        wxString rest = entry.AfterFirst(' ').AfterFirst(' ');
        rest.Replace("\t", " ");
        added.push_back(rest.BeforeFirst(' '));
    }
    const wxString addPrefix = "ALTER TABLE [Assets] ADD COLUMN ";
    for (const wxString& statement : schema::UpgradeStatements())
        if (statement.StartsWith(addPrefix))
            added.push_back(statement.Mid(addPrefix.length()).BeforeFirst(' '));

    const std::vector<schema::ColumnSpec> file = schema::AssetsFileColumns();
    ASSERT_EQ(file.size(), kAssetsFirstUpgradeListPosition - 1 + added.size());
    for (size_t i = 0; i < added.size(); ++i)
        EXPECT_EQ(file[kAssetsFirstUpgradeListPosition - 1 + i].name, added[i]) << "position " << i + 43;
}

TEST_F(SchemaTest, NewFileStartsWithOneCompleteCompanyAndTheDefaultCaptions) {
    CreateCurrentFile();
    RawFile file(DataFile());
    EXPECT_EQ(file.Scalar("SELECT COUNT(*) FROM CompanyInfo"), 1);
    EXPECT_EQ(file.Text("SELECT CompanyName FROM CompanyInfo"), ">> Company Name <<");
    EXPECT_EQ(
        file.Text("SELECT StatusStrings FROM CompanyInfo"),
        "Checked Out;Checked In;ACTIVE;INACTIVE;In Use;In Storage;Loaned Out;Out for Repair;Assigned;Missing;"
        "Stolen;Reserved;Awaiting Disposal;");

    // 28 creation rows and the 112 defaults overlap in 17 IDs.
    EXPECT_EQ(file.Scalar("SELECT COUNT(*) FROM FieldNames"), 123);
    EXPECT_EQ(file.Text("SELECT OriginalFieldName FROM FieldNames WHERE ID = 35"), "User Field 3");
    EXPECT_EQ(file.Text("SELECT OriginalFieldName FROM FieldNames WHERE ID = 271"), "User Field 100");
    EXPECT_EQ(file.Scalar("SELECT FieldType FROM FieldNames WHERE ID = 45"), 2);
    EXPECT_EQ(file.Text("SELECT NewFieldName FROM FieldNames WHERE ID = 771"), "");
    EXPECT_EQ(file.Scalar("SELECT COUNT(*) FROM DisposalMethods") + file.Scalar("SELECT COUNT(*) FROM "
                                                                                "DepreciationMethods"),
              0);
    // The deleted-items location, into which Delete moves items; start-up makes the others.
    EXPECT_EQ(file.Scalar("SELECT COUNT(*) FROM BrindleLocations"), 1);
    EXPECT_EQ(file.Text("SELECT LocationName FROM BrindleLocations WHERE Type = 666"), "Deleted Items");
}

TEST_F(SchemaTest, CreateNeverReplacesAnExistingFile) {
    CreateCurrentFile();
    const std::string before = ReadFileBytes(DataFile());
    EXPECT_FALSE(app.CreateDataFile(DataFile()));
    EXPECT_EQ(prompts.messages.size(), 1u);
    // Another case of the name is the same file.
    EXPECT_FALSE(app.CreateDataFile(DataFolder() + "Assets.MDB"));
    EXPECT_EQ(ReadFileBytes(DataFile()), before);
    EXPECT_FALSE(wxFileExists(DataFolder() + "Assets.MDB"));
}

} // namespace
