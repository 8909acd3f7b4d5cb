// The schema's creation statements and the upgrade's statement lists, as the program runs them,
// on real files: each statement succeeds or fails with the Jet number the upgrade expects, and a
// replay on an upgraded file changes nothing but what it always changes.
#include "data/datafile/Schema.h"
#include "platform/jet/JetCatalog.h"
#include "tests/platform/jet/JetTestFile.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using jet_test::JetFile;

// Texts of the program's schema as the engine takes them.
std::string Utf8(const wxString& text) {
    return text.utf8_string();
}

// The tables the upgrade creates, in the upgrade's order.
const std::vector<const schema::TableCreation*>& TableCreations() {
    static const std::vector<const schema::TableCreation*> tables = {&schema::kDisposalMethods,
                                                                     &schema::kVehicles,
                                                                     &schema::kAttachments,
                                                                     &schema::kDepreciationInfo,
                                                                     &schema::kEmployees,
                                                                     &schema::kFieldNames,
                                                                     &schema::kCompanyInfo,
                                                                     &schema::kDepreciationMethods,
                                                                     &schema::kSets};
    return tables;
}

std::vector<std::string> Inserts(const std::vector<schema::FieldNameRow>& rows) {
    std::vector<std::string> statements;
    for (const schema::FieldNameRow& row : rows)
        statements.push_back(Utf8(schema::FieldNameInsert(row)));
    return statements;
}

// The per-table column lists: each entry after its table's prefix.
std::vector<std::string> ColumnLists() {
    std::vector<std::string> s;
    for (const schema::ColumnList& list : schema::ColumnLists())
        for (const wxString& entry : list.entries)
            s.push_back(Utf8(list.prefix + entry));
    return s;
}

// An older data file: the tables the upgrade never creates, in an early form, and a company table
// keyed by an "ID" AutoNumber with the two indexes the upgrade drops.
void CreateOlderFile(JetFile& f) {
    std::string assets =
        "CREATE TABLE [Assets] (ID AUTOINCREMENT NOT NULL, Description TEXT(255), [Serial Number] "
        "TEXT(50), Condition TEXT(50), DescriptiveName TEXT(50), BrandName TEXT(50), ModelNum "
        "TEXT(50), Invoice TEXT(50), Quantity INTEGER4, [Date Sold] DATETIME, RoomID INTEGER4";
    for (int i = 1; i <= 16; ++i)
        assets += ", Image" + std::to_string(i) + "Caption TEXT(50)";
    const char* const statements[] = {
        "CREATE TABLE Customers (CustomerID AUTOINCREMENT NOT NULL, Name TEXT(50), Address TEXT(255))",
        "CREATE TABLE Dealers (DealerId AUTOINCREMENT NOT NULL, Name TEXT(50))",
        "CREATE TABLE BrindleLocations (LocationID AUTOINCREMENT NOT NULL, Name TEXT(50), Comments "
        "TEXT(255), Type "
        "INTEGER4)",
        "CREATE TABLE Rooms (RoomID AUTOINCREMENT NOT NULL, Name TEXT(50), Comments TEXT(255))",
        "CREATE TABLE Categories (CategoryID AUTOINCREMENT NOT NULL, Name TEXT(50), TypeID INTEGER4)",
        "CREATE INDEX TypeID ON Categories (TypeID)",
        "CREATE TABLE NotebookItems (ItemID AUTOINCREMENT NOT NULL, ItemDate DATETIME, Description MEMO, "
        "Cost "
        "CURRENCY, ParentItemID INTEGER4)",
        "CREATE TABLE CompanyInfo (ID COUNTER, CompanyName TEXT(255))",
        "CREATE UNIQUE INDEX ID ON CompanyInfo (ID)",
        "CREATE INDEX PrimaryKey ON CompanyInfo (ID) WITH PRIMARY",
        "INSERT INTO Customers (Name) VALUES ('Acme')",
        "INSERT INTO Rooms (Name, Comments) VALUES ('Kitchen', 'ground floor')",
        "INSERT INTO BrindleLocations (Name) VALUES ('Home')",
        "INSERT INTO CompanyInfo (CompanyName) VALUES ('Old Company')",
        "INSERT INTO NotebookItems (ItemDate, Description) VALUES (#3/7/2022#, 'Bought')",
    };
    f.Exec(assets + ", DepPercent INTEGER4)");
    for (const char* s : statements)
        f.Exec(s);
    f.Exec("INSERT INTO [Assets] (Description, [Serial Number], DepPercent) VALUES ('Lamp', 'SN-1', 20)");
}

// Runs the whole upgrade in its order; answers the error number of every statement, by text
// for the lists and by step for the rest.
struct UpgradeRun {
    std::vector<long> creationErrors;
    long dropConstraint = 0;
    std::vector<long> captionErrors;
    std::vector<long> statementErrors;
    std::vector<long> correctionErrors;
    std::vector<long> columnListErrors;
    long notebookUpdate = 0;
    std::vector<std::string> createdTables;
};

UpgradeRun RunUpgrade(JetFile& f) {
    UpgradeRun run;
    for (const schema::TableCreation* table : TableCreations()) {
        const std::string name = table->table;
        const bool fieldNamesStep = name == "FieldNames";
        if (!jet::TableExists(f.Db(), table->table)) {
            run.createdTables.push_back(name);
            std::vector<std::string> block = {table->create, table->primaryKey};
            if (fieldNamesStep)
                for (const std::string& row : Inserts(schema::FieldNamesCreationRows()))
                    block.push_back(row);
            if (name == "CompanyInfo")
                block.push_back(schema::kCompanyInfoDefaultRow);
            // The company record is the first row; one is added only to a file that has none.
            if (name == "DepreciationMethods" && f.Value("SELECT COUNT(*) FROM CompanyInfo") == "0")
                block.push_back(schema::kCompanyInfoPlaceholderRow);
            for (const std::string& s : block) {
                const long error = f.ErrorOf(s);
                run.creationErrors.push_back(error);
                if (error)
                    break; // the rest of the block is skipped
            }
            if (name == "DisposalMethods")
                run.dropConstraint = f.ErrorOf(schema::kDropLegacyCollectionsConstraint);
        }
        if (fieldNamesStep) {
            for (const std::string& s : Inserts(schema::DefaultCaptionRows())) {
                const long error = f.ErrorOf(s);
                run.captionErrors.push_back(error);
                if (error == jet::kErrInsertUnknownField)
                    return run;
            }
        }
    }
    for (const wxString& s : schema::UpgradeStatements())
        run.statementErrors.push_back(f.ErrorOf(Utf8(s)));
    f.ErrorOf(schema::kStatusStringsUpdate);
    for (const wxString& s : schema::FieldNamesCorrections()) {
        run.correctionErrors.push_back(f.ErrorOf(Utf8(s)));
        if (run.correctionErrors.back())
            break;
    }
    for (const std::string& s : ColumnLists())
        run.columnListErrors.push_back(f.ErrorOf(s));
    run.notebookUpdate = f.ErrorOf(schema::kNotebookParentTypeUpdate);
    return run;
}

std::map<long, int> Tally(const std::vector<long>& errors) {
    std::map<long, int> tally;
    for (long e : errors)
        ++tally[e];
    return tally;
}

long ColumnSize(JetFile& f, const char* table, const char* column) {
    jet::ColumnInfo info;
    return jet::FindColumn(f.Db(), table, column, info) ? info.size : -1;
}

TEST(JetSchemaUpgradeTexts, UpgradeOfAnOlderFileThenAReplay) {
    JetFile f;
    CreateOlderFile(f);

    const UpgradeRun first = RunUpgrade(f);
    EXPECT_EQ(first.createdTables,
              (std::vector<std::string>{"DisposalMethods", "Vehicles", "Attachments", "DepreciationInfo",
                                        "Employees", "FieldNames", "DepreciationMethods", "Sets"}));
    EXPECT_EQ(Tally(first.creationErrors), (std::map<long, int>{{0, 44}}));
    EXPECT_EQ(first.dropConstraint, jet::kErrNoSuchTableOrConstraint);
    // 95 new caption rows; the 17 whose IDs the creation rows took fail and are skipped.
    EXPECT_EQ(Tally(first.captionErrors), (std::map<long, int>{{0, 95}, {jet::kErrDuplicateKey, 17}}));
    // The name columns are added and filled from the old ones, the company key is rebuilt and
    // the old columns go.
    const std::vector<long> head(first.statementErrors.begin(), first.statementErrors.begin() + 23);
    EXPECT_EQ(head, std::vector<long>(23, 0));
    std::vector<long> widen(first.statementErrors.begin() + 23, first.statementErrors.begin() + 48);
    EXPECT_EQ(Tally(widen),
              (std::map<long, int>{{0, 22}, {jet::kErrNoSuchField, 3}})); // AssetNum, Section, BarCode
    std::vector<long> tail(first.statementErrors.begin() + 48, first.statementErrors.end());
    EXPECT_EQ(Tally(tail), (std::map<long, int>{{0, 22}}));
    EXPECT_EQ(first.correctionErrors, std::vector<long>(8, 0));
    EXPECT_EQ(Tally(first.columnListErrors).at(0) + Tally(first.columnListErrors).at(jet::kErrFieldExists),
              static_cast<int>(ColumnLists().size()));
    EXPECT_EQ(first.notebookUpdate, 0);

    // What the upgrade made of the data.
    EXPECT_EQ(f.Value("SELECT CustomerName FROM Customers"), "Acme");
    EXPECT_EQ(f.Value("SELECT DeptName FROM Rooms"), "Kitchen");
    EXPECT_EQ(f.Value("SELECT LocationName FROM BrindleLocations"), "Home");
    // The old company row is numbered first and stays the only one: creating DepreciationMethods
    // adds its placeholder only to a file without a company row.
    EXPECT_EQ(f.Rows("SELECT AutoID, CompanyName FROM CompanyInfo ORDER BY AutoID"),
              (std::vector<std::string>{"1|Old Company"}));
    EXPECT_EQ(jet::PrimaryIndexName(f.Db(), "CompanyInfo"), "PrimaryKey");
    EXPECT_EQ(f.Value("SELECT NewDepPercent FROM [Assets]"), "20.0");
    EXPECT_EQ(f.Value("SELECT [Serial Number] FROM [Assets]"), "SN-1");
    EXPECT_EQ(ColumnSize(f, "Assets", "Serial Number"), 255);
    EXPECT_EQ(ColumnSize(f, "Assets", "Condition"), 100);
    EXPECT_EQ(ColumnSize(f, "Assets", "Image1Caption"), 255);
    EXPECT_EQ(ColumnSize(f, "Assets", "BarCode"), 100);
    EXPECT_EQ(f.Value("SELECT COUNT(*) FROM [FieldNames];"), "123");
    EXPECT_EQ(f.Value("SELECT OriginalFieldName FROM FieldNames WHERE ID = 35"), "User Field 3");
    EXPECT_EQ(f.Value("SELECT NewFieldName FROM FieldNames WHERE ID = 771"), "<null>");
    EXPECT_EQ(f.Value("SELECT ParentItemType FROM NotebookItems"), "0");
    EXPECT_GE(jet::TableColumns(f.Db(), "NotebookItems").size(), 19u);
    EXPECT_EQ(jet::TableColumns(f.Db(), "CompanyInfo").size(),
              11u); // AutoID, CompanyName and the list's nine

    // A replay on the upgraded file: the lists add nothing and fail only with the numbers the
    // upgrade ignores; the company's primary index is dropped and made again.
    const size_t assetColumns = jet::TableColumns(f.Db(), "Assets").size();
    const UpgradeRun replay = RunUpgrade(f);
    EXPECT_TRUE(replay.createdTables.empty());
    EXPECT_EQ(Tally(replay.captionErrors), (std::map<long, int>{{jet::kErrDuplicateKey, 112}}));
    std::vector<long> expectedReplay = {jet::kErrFieldExists,      jet::kErrFieldExists,
                                        jet::kErrFieldExists,      jet::kErrFieldExists,
                                        jet::kErrFieldExists,      jet::kErrTooFewParameters,
                                        jet::kErrTooFewParameters, jet::kErrTooFewParameters,
                                        jet::kErrTooFewParameters, jet::kErrTooFewParameters,
                                        jet::kErrNoSuchIndex,      0,
                                        jet::kErrNoSuchIndex,      jet::kErrNoSuchField,
                                        jet::kErrFieldExists,      0,
                                        jet::kErrNoSuchField,      jet::kErrNoSuchField,
                                        jet::kErrNoSuchField,      jet::kErrNoSuchField,
                                        jet::kErrNoSuchField,      jet::kErrNoSuchField,
                                        jet::kErrNoSuchField};
    expectedReplay.insert(expectedReplay.end(), 25, 0);                    // ALTER COLUMN: nothing to change
    expectedReplay.insert(expectedReplay.end(), 14, jet::kErrFieldExists); // ADD COLUMN
    expectedReplay.insert(expectedReplay.end(), 4, 0);                     // the four UPDATEs
    expectedReplay.insert(expectedReplay.end(), 4, jet::kErrFieldExists);
    EXPECT_EQ(replay.statementErrors, expectedReplay);
    EXPECT_EQ(Tally(replay.columnListErrors),
              (std::map<long, int>{{jet::kErrFieldExists, static_cast<int>(ColumnLists().size())}}));
    EXPECT_EQ(jet::TableColumns(f.Db(), "Assets").size(), assetColumns);
    EXPECT_EQ(jet::PrimaryIndexName(f.Db(), "CompanyInfo"), "PrimaryKey");
    EXPECT_EQ(f.Value("PRAGMA integrity_check"), "ok");
}

TEST(JetSchemaUpgradeTexts, TablesCreatedByTheUpgradeHoldTheirDefaultRows) {
    JetFile f;
    const UpgradeRun run = [&] {
        CreateOlderFile(f);
        f.Exec("DROP TABLE CompanyInfo");
        return RunUpgrade(f);
    }();
    EXPECT_EQ(run.createdTables.size(), 9u);
    // One company row carries the name and the lists together.
    EXPECT_EQ(f.Value("SELECT COUNT(*) FROM CompanyInfo"), "1");
    EXPECT_EQ(f.Value("SELECT CompanyName FROM CompanyInfo ORDER BY AutoID"), ">> Company Name <<");
    EXPECT_EQ(
        f.Value(
            "SELECT COUNT(*) FROM CompanyInfo WHERE StatusStrings LIKE 'Checked Out;Checked In;In Use;*'"),
        "1");
    const std::vector<jet::ColumnInfo> vehicles = jet::TableColumns(f.Db(), "Vehicles");
    ASSERT_EQ(vehicles.size(), 18u);
    EXPECT_TRUE(vehicles[0].autoIncrement);
    EXPECT_EQ(vehicles[11].type, jet::FieldType::Currency);
    EXPECT_EQ(vehicles[16].type, jet::FieldType::Memo);
    for (const char* table : {"Vehicles", "Sets", "Employees", "Attachments", "DepreciationInfo",
                              "DisposalMethods", "DepreciationMethods", "FieldNames", "CompanyInfo"})
        EXPECT_EQ(jet::PrimaryIndexName(f.Db(), table), "PrimaryKey") << table;
    f.Exec("INSERT INTO Sets (Name) VALUES ('Kitchen things')");
    EXPECT_EQ(f.Value("SELECT NameId FROM Sets"), "1");
}

TEST(JetSchemaUpgradeTexts, CaptionRowsStopAtAnUnknownField) {
    JetFile f;
    CreateOlderFile(f);
    f.Exec("CREATE TABLE FieldNames (ID AUTOINCREMENT NOT NULL, OriginalFieldName TEXT(50), NewFieldName "
           "TEXT(50))");
    const UpgradeRun run = RunUpgrade(f);
    EXPECT_EQ(run.captionErrors, std::vector<long>{jet::kErrInsertUnknownField});
    EXPECT_TRUE(run.statementErrors.empty());
}

} // namespace
