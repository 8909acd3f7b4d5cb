// Jet's data definition on a real data file: types, widths, AutoNumbers, per-table index names,
// ALTER TABLE in all its forms and the error numbers of each failure.
#include "platform/jet/JetCatalog.h"
#include "tests/platform/jet/JetTestFile.h"

#include <gtest/gtest.h>

namespace {

using jet_test::JetFile;

// Runs Jet's SQL through a JetFile and checks the result from three sides: the catalog functions
// for columns, indexes and tables, the rows read back, and the error number, where 0 stands for
// success. Each test builds its own file, and its statements depend on the ones before them, so
// their order matters. Column, Names and Index turn catalog answers into something easy to
// compare; Column throws when the name is absent, so a wrong name ends the test instead of
// yielding a false match.
const jet::ColumnInfo& Column(const std::vector<jet::ColumnInfo>& columns, const char* name) {
    for (const jet::ColumnInfo& c : columns)
        if (c.name == name)
            return c;
    throw std::runtime_error(std::string("no column ") + name);
}

// Keeps the catalog's order, so comparing the result with a list checks the position of the
// columns as well as their names.
std::vector<std::string> Names(const std::vector<jet::ColumnInfo>& columns) {
    std::vector<std::string> names;
    for (const jet::ColumnInfo& c : columns)
        names.push_back(c.name.utf8_string());
    return names;
}

// The answer points into a static list that the next call replaces, so a pointer must be used up
// before Index is called again. The name is compared with its exact case; nullptr means that the
// table has no such index.
const jet::IndexInfo* Index(sqlite3* db, const char* table, const char* name) {
    static std::vector<jet::IndexInfo> indexes;
    indexes = jet::TableIndexes(db, table);
    for (const jet::IndexInfo& i : indexes)
        if (i.name == name)
            return &i;
    return nullptr;
}

// Covers the spellings of each type together with the size the catalog reports: a TEXT without a
// width gets 255, and memo and binary columns report 0.
TEST(JetDdl, CreateTableWithEveryJetType) {
    JetFile f;
    f.Exec("CREATE TABLE Everything (ID AUTOINCREMENT NOT NULL, Name TEXT(50), Plain TEXT, Notes MEMO, Flag "
           "YESNO, "
           "Other BIT, Price CURRENCY, Cost MONEY, Bought DATETIME, Count4 INTEGER4, CountL LONG, CountI "
           "INTEGER, "
           "Small SHORT, Small2 INTEGER2, Ratio DOUBLE, Ratio2 FLOAT, Tiny SINGLE, Picture LONGBINARY, "
           "Picture2 OLEOBJECT, Labels INTEGER4 NOT NULL DEFAULT 1, Active YESNO DEFAULT True, Since "
           "DATETIME DEFAULT "
           "#1/2/2024#)");
    // The table was created as Everything; asking in lower case shows that the lookup ignores
    // case.
    const std::vector<jet::ColumnInfo> columns = jet::TableColumns(f.Db(), "everything");
    // This has to stop the test on failure, because the loop below indexes into the columns
    // without a check of its own.
    ASSERT_EQ(columns.size(), 22u);
    // Holds the first 20 of the 22 columns in order of creation. Active and Since are left to the
    // checks of their default values further down.
    struct Expected {
        const char* name;
        jet::FieldType type;
        long size;
    } const expected[] = {
        {"ID", jet::FieldType::Long, 4},
        {"Name", jet::FieldType::Text, 50},
        {"Plain", jet::FieldType::Text, 255},
        {"Notes", jet::FieldType::Memo, 0},
        {"Flag", jet::FieldType::Boolean, 1},
        {"Other", jet::FieldType::Boolean, 1},
        {"Price", jet::FieldType::Currency, 8},
        {"Cost", jet::FieldType::Currency, 8},
        {"Bought", jet::FieldType::Date, 8},
        {"Count4", jet::FieldType::Long, 4},
        {"CountL", jet::FieldType::Long, 4},
        {"CountI", jet::FieldType::Long, 4},
        {"Small", jet::FieldType::Integer, 2},
        {"Small2", jet::FieldType::Integer, 2},
        {"Ratio", jet::FieldType::Double, 8},
        {"Ratio2", jet::FieldType::Double, 8},
        {"Tiny", jet::FieldType::Single, 4},
        {"Picture", jet::FieldType::LongBinary, 0},
        {"Picture2", jet::FieldType::LongBinary, 0},
        {"Labels", jet::FieldType::Long, 4},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(columns[i].name, expected[i].name);
        EXPECT_EQ(columns[i].type, expected[i].type) << expected[i].name;
        EXPECT_EQ(columns[i].size, expected[i].size) << expected[i].name;
        EXPECT_EQ(columns[i].ordinal, static_cast<int>(i));
    }
    EXPECT_TRUE(columns[0].autoIncrement);
    EXPECT_TRUE(columns[0].required);
    EXPECT_FALSE(Column(columns, "Count4").autoIncrement);
    EXPECT_TRUE(Column(columns, "Labels").required);
    EXPECT_EQ(Column(columns, "Labels").defaultValue, "1");
    // Defaults are kept as converted values, not as written: True becomes Jet's -1.
    EXPECT_EQ(Column(columns, "Active").defaultValue, "-1");
    // The date literal is read month first: #1/2/2024# is 2 January 2024, day 45293 of the date
    // count. Read day first it would be 1 February, 45323.
    EXPECT_EQ(Column(columns, "Since").defaultValue, "45293");
    // Values keep their kind: a memo of digits stays text, a long stays an integer.
    f.Exec("INSERT INTO Everything (Notes, Count4, Ratio, Name) VALUES ('007', '42', 2, '0012')");
    // The four kinds run together without a separator: text, integer, real, text. The quoted '42'
    // becomes an integer in a long column and the whole number 2 becomes a real in a double
    // column.
    EXPECT_EQ(
        f.Value("SELECT typeof(Notes) || typeof(Count4) || typeof(Ratio) || typeof(Name) FROM Everything"),
        "textintegerrealtext");
    // '007', '0012' and 1 joined. The zeros survive because both columns hold text, and the 1 is
    // the default of Labels, which the INSERT left out.
    EXPECT_EQ(f.Value("SELECT Notes || Name || Labels FROM Everything"), "00700121");
    EXPECT_EQ(f.ErrorOf("CREATE TABLE EVERYTHING (A TEXT(5))"), jet::kErrTableExists);
    EXPECT_EQ(f.ErrorOf("CREATE TABLE Broken (A WIDGET)"), jet::kErrSyntaxInFieldDefinition);
}

// The limit holds for inserts and updates alike: five characters fit a TEXT(5), six raise the
// error.
TEST(JetDdl, TextWidthIsEnforcedWithJetsError) {
    JetFile f;
    f.Exec("CREATE TABLE Rooms (RoomID AUTOINCREMENT NOT NULL, DeptName TEXT(5))");
    EXPECT_EQ(f.ErrorOf("INSERT INTO Rooms (DeptName) VALUES ('12345')"), 0);
    EXPECT_EQ(f.ErrorOf("INSERT INTO Rooms (DeptName) VALUES ('123456')"), jet::kErrFieldTooSmall);
    EXPECT_EQ(f.ErrorOf("UPDATE Rooms SET DeptName = 'ÄÖÜäö'"), 0); // characters, not bytes
    // The width is checked on the computed value: five characters and the added 'x' make six.
    EXPECT_EQ(f.ErrorOf("UPDATE Rooms SET DeptName = DeptName || 'x'"), jet::kErrFieldTooSmall);
    // The refused update left the earlier value in place.
    EXPECT_EQ(f.Value("SELECT DeptName FROM Rooms"), "ÄÖÜäö");
}

// A number that was handed out is not given again, even when the row that held it was the last
// one.
TEST(JetDdl, AutoNumbersAreNeverReused) {
    JetFile f;
    f.Exec("CREATE TABLE Sets (NameId AUTOINCREMENT NOT NULL, Name TEXT(64))");
    for (int i = 0; i < 3; ++i)
        f.Exec("INSERT INTO Sets (Name) VALUES ('s')");
    // Removes the highest number. A counter taken from the largest remaining ID would give 3
    // again; the next insert must get 4.
    f.Exec("DELETE * FROM Sets WHERE NameId = 3");
    f.Exec("INSERT INTO Sets (Name) VALUES ('t')");
    EXPECT_EQ(f.Value("SELECT MAX(NameId) FROM Sets"), "4");
    // An AutoNumber column also accepts a value given outright, and the next line changes it
    // afterwards; Exec answers the number of rows changed.
    f.Exec("INSERT INTO Sets (NameId, Name) VALUES (914, 'explicit')");
    EXPECT_EQ(f.Exec("UPDATE Sets SET NameId = 915 WHERE NameId = 914"), 1);
    // Row 1 still exists, so moving row 2 onto its number breaks the key.
    EXPECT_EQ(f.ErrorOf("UPDATE Sets SET NameId = 1 WHERE NameId = 2"), jet::kErrDuplicateKey);
}

// An index keeps the direction of each of its columns, so that a list sorted newest first and
// then by name reads the index in order instead of sorting every row.
TEST(JetDdl, AnIndexKeepsTheDirectionOfEachColumn) {
    JetFile f;
    f.Exec("CREATE TABLE Items (ID AUTOINCREMENT NOT NULL, Bought DATETIME, Name TEXT(50))");
    f.Exec("CREATE INDEX Newest ON Items (Bought DESC, Name ASC, ID)");
    // Two rows share the date 45000 and are inserted with 'b' before 'A', so only sorting by name
    // brings them into the expected order. The row without a date tests where NULL lands.
    for (const char* row : {"(45000, 'b')", "(45000, 'A')", "(46000, 'c')", "(NULL, 'd')"})
        f.Exec(std::string("INSERT INTO Items (Bought, Name) VALUES ") + row);
    // The newest date, 46000, comes first, then the tie at 45000 by name. NULL comes last, because
    // SQLite ranks it below every other value and the order is descending.
    EXPECT_EQ(f.Rows("SELECT Name FROM Items ORDER BY Bought DESC, Name, ID"),
              (std::vector<std::string>{"c", "A", "b", "d"}));
    std::string plan;
    sqlite3_stmt* stmt = nullptr;
    // Prepared directly on the SQLite handle, because the plan is SQLite's own answer about the
    // index.
    ASSERT_EQ(sqlite3_prepare_v2(f.Db(), "EXPLAIN QUERY PLAN SELECT ID FROM Items ORDER BY Bought DESC, Name, ID",
                                 -1, &stmt, nullptr),
              SQLITE_OK);
    // Column 3 of a query plan row is its readable detail text; the lines are gathered so that a
    // failure can print the whole plan.
    while (sqlite3_step(stmt) == SQLITE_ROW)
        plan += std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3))) + "\n";
    sqlite3_finalize(stmt);
    // SQLite names a temporary B-tree in the plan when it has to sort by itself. Its absence,
    // together with the index name below, shows that the order comes from the index.
    EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
    EXPECT_NE(plan.find("Newest"), std::string::npos) << plan;
}

// In SQLite index names are shared by the whole schema, while Jet allows the same name once per
// table. Both tables here carry a PrimaryKey and later a VIN index, and each must be found and
// dropped on its own.
TEST(JetDdl, IndexNamesBelongToTheirTable) {
    JetFile f;
    f.Exec("CREATE TABLE Employees (EmployeeID AUTOINCREMENT NOT NULL, LastName TEXT(50))");
    f.Exec("CREATE TABLE Vehicles (VehicleID AUTOINCREMENT NOT NULL, VIN TEXT(50))");
    f.Exec("CREATE INDEX PrimaryKey ON Employees (EmployeeID) WITH PRIMARY");
    f.Exec("CREATE INDEX PrimaryKey ON Vehicles (VehicleID) WITH PRIMARY");
    // The pointer stays good for the next checks because nothing there calls Index again.
    const jet::IndexInfo* key = Index(f.Db(), "Employees", "PrimaryKey");
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->primary);
    EXPECT_EQ(key->columns, std::vector<wxString>{"EmployeeID"});
    EXPECT_EQ(jet::PrimaryIndexName(f.Db(), "vehicles"), "PrimaryKey");
    // The name is already taken on this table, which is reported as such although the index would
    // also be a second primary key. The next statement uses a free name and so reaches the primary
    // key error.
    EXPECT_EQ(f.ErrorOf("CREATE INDEX PrimaryKey ON Employees (EmployeeID) WITH PRIMARY"),
              jet::kErrIndexExists);
    EXPECT_EQ(f.ErrorOf("CREATE INDEX Other ON Employees (LastName) WITH PRIMARY"),
              jet::kErrPrimaryKeyExists);

    f.Exec("CREATE UNIQUE INDEX VIN ON Vehicles (VIN)");
    f.Exec("CREATE INDEX LastName ON Employees (LastName DESC)");
    // Same name as the unique index on Vehicles, but on another table and not unique.
    f.Exec("CREATE INDEX VIN ON Employees (LastName)");
    f.Exec("INSERT INTO Vehicles (VIN) VALUES ('abc')");
    // 'ABC' collides with 'abc': text in a unique index is compared without regard to case.
    EXPECT_EQ(f.ErrorOf("INSERT INTO Vehicles (VIN) VALUES ('ABC')"), jet::kErrDuplicateKey);
    ASSERT_NE(Index(f.Db(), "Vehicles", "VIN"), nullptr);
    EXPECT_TRUE(Index(f.Db(), "Vehicles", "VIN")->unique);

    // Only the key of Employees may go; the one on Vehicles has the same name and must remain.
    EXPECT_EQ(f.ErrorOf("DROP INDEX PrimaryKey ON Employees"), 0);
    EXPECT_EQ(Index(f.Db(), "Employees", "PrimaryKey"), nullptr);
    EXPECT_NE(Index(f.Db(), "Vehicles", "PrimaryKey"), nullptr);
    EXPECT_EQ(f.ErrorOf("DROP INDEX PrimaryKey ON Employees"), jet::kErrNoSuchIndex);
    EXPECT_EQ(f.ErrorOf("DROP INDEX VIN ON Vehicles"), 0);
    EXPECT_NE(Index(f.Db(), "Employees", "VIN"), nullptr);
    // With a missing table the error is about the table, not about the index.
    EXPECT_EQ(f.ErrorOf("DROP INDEX VIN ON Nowhere"), jet::kErrNoSuchTableOrConstraint);
    EXPECT_EQ(f.ErrorOf("CREATE INDEX X ON Employees (NoColumn)"), jet::kErrNoSuchField);

    // A primary key on a column that is not the row key is a unique index of its own.
    f.Exec("CREATE TABLE Codes (Code TEXT(10), CONSTRAINT CodeKey PRIMARY KEY (Code))");
    ASSERT_NE(Index(f.Db(), "Codes", "CodeKey"), nullptr);
    EXPECT_TRUE(Index(f.Db(), "Codes", "CodeKey")->primary);
    f.Exec("INSERT INTO Codes (Code) VALUES ('a')");
    EXPECT_EQ(f.ErrorOf("INSERT INTO Codes (Code) VALUES ('A')"), jet::kErrDuplicateKey);
    // A failing statement leaves nothing behind.
    EXPECT_EQ(f.ErrorOf("CREATE TABLE Half (A TEXT(10), CONSTRAINT K PRIMARY KEY (Missing))"),
              jet::kErrNoSuchField);
    EXPECT_FALSE(jet::TableExists(f.Db(), "Half"));
}

TEST(JetDdl, AddAndDropColumns) {
    JetFile f;
    f.Exec("CREATE TABLE Assets (ID AUTOINCREMENT NOT NULL, Description TEXT(50))");
    // Inserted before the table is altered, so that the last check can show that the row outlived
    // every added and dropped column.
    f.Exec("INSERT INTO Assets (Description) VALUES ('Lamp')");
    EXPECT_EQ(f.ErrorOf("ALTER TABLE [Assets] ADD COLUMN SetId INTEGER4"), 0);
    // A tab between name and type separates them as well as a space does.
    EXPECT_EQ(f.ErrorOf("ALTER TABLE [Assets] ADD COLUMN Tax2\tCURRENCY"), 0);
    // The word COLUMN may be left out, here and in the DROP further down.
    EXPECT_EQ(f.ErrorOf("ALTER TABLE Assets ADD Notes MEMO"), 0);
    EXPECT_EQ(f.ErrorOf("ALTER TABLE [Assets] ADD COLUMN Image1Caption TEXT(50)"), 0);
    // SetId exists already; a difference in case does not make a new field.
    EXPECT_EQ(f.ErrorOf("ALTER TABLE [Assets] ADD COLUMN setid INTEGER4"), jet::kErrFieldExists);
    EXPECT_EQ(f.ErrorOf("ALTER TABLE Nowhere ADD COLUMN X INTEGER4"), jet::kErrNoSuchTableOrConstraint);
    EXPECT_EQ(Names(jet::TableColumns(f.Db(), "Assets")),
              (std::vector<std::string>{"ID", "Description", "SetId", "Tax2", "Notes", "Image1Caption"}));
    // 51 characters against a width of 50: a column added later is held to its width like one made
    // with the table.
    EXPECT_EQ(f.ErrorOf("UPDATE Assets SET Image1Caption = '" + std::string(51, 'x') + "'"),
              jet::kErrFieldTooSmall);
    EXPECT_EQ(f.ErrorOf("ALTER TABLE Assets DROP COLUMN Notes"), 0);
    EXPECT_EQ(f.ErrorOf("ALTER TABLE Assets DROP Tax2"), 0);
    EXPECT_EQ(f.ErrorOf("ALTER TABLE Assets DROP COLUMN Notes"), jet::kErrNoSuchField);
    f.Exec("CREATE INDEX SetIndex ON Assets (SetId)");
    // A column that an index uses cannot be dropped, so SetId is still in the list below.
    EXPECT_EQ(f.ErrorOf("ALTER TABLE Assets DROP COLUMN SetId"), jet::kErrCannotDeleteIndexedField);
    EXPECT_EQ(Names(jet::TableColumns(f.Db(), "Assets")),
              (std::vector<std::string>{"ID", "Description", "SetId", "Image1Caption"}));
    EXPECT_EQ(f.Value("SELECT Description FROM Assets"), "Lamp");
}

// Changing a column's type or width must carry over everything else: rows, column order, indexes,
// the primary key record and the AutoNumber counter.
TEST(JetDdl, AlterColumnRebuildsKeepingRowsOrderIndexesAndCounter) {
    JetFile f;
    f.Exec("CREATE TABLE Assets (ID AUTOINCREMENT NOT NULL, [Serial Number] TEXT(50), AssetNum TEXT(50), "
           "Comments MEMO, Bought DATETIME)");
    f.Exec("CREATE INDEX PrimaryKey ON Assets (ID) WITH PRIMARY");
    f.Exec("CREATE UNIQUE INDEX AssetNum ON Assets (AssetNum)");
    for (int i = 1; i <= 5; ++i)
        f.Exec("INSERT INTO Assets ([Serial Number], AssetNum, Bought) VALUES ('S" + std::to_string(i) +
               "', 'A" + std::to_string(i) + "', #1/" + std::to_string(i) + "/2024#)");
    // Leaves four rows while number 5 has already been given out. That gap is what later tells a
    // kept counter from one rebuilt out of the remaining rows.
    f.Exec("DELETE * FROM Assets WHERE ID = 5");
    // The text of the last row, ID 4, is kept to compare all of its values after the change.
    const std::string before = f.Rows("SELECT * FROM Assets ORDER BY ID").back();

    EXPECT_EQ(f.Exec("ALTER TABLE [Assets] ALTER COLUMN [Serial Number] TEXT(255)"), 0);
    const std::vector<jet::ColumnInfo> columns = jet::TableColumns(f.Db(), "Assets");
    EXPECT_EQ(Names(columns),
              (std::vector<std::string>{"ID", "Serial Number", "AssetNum", "Comments", "Bought"}));
    EXPECT_EQ(Column(columns, "Serial Number").size, 255);
    EXPECT_TRUE(Column(columns, "ID").autoIncrement);
    EXPECT_EQ(f.Rows("SELECT * FROM Assets ORDER BY ID").back(), before);
    EXPECT_EQ(f.Value("SELECT COUNT(*) FROM Assets"), "4");
    EXPECT_EQ(f.ErrorOf("UPDATE Assets SET [Serial Number] = '" + std::string(255, 's') + "' WHERE ID = 1"),
              0);
    EXPECT_EQ(f.ErrorOf("UPDATE Assets SET [Serial Number] = '" + std::string(256, 's') + "' WHERE ID = 1"),
              jet::kErrFieldTooSmall);
    // Row 1 holds 255 small letters and is found by 255 capitals, so the altered column still
    // compares without regard to case.
    EXPECT_EQ(f.Value("SELECT COUNT(*) FROM Assets WHERE [serial number] = '" + std::string(255, 'S') + "'"),
              "1");
    // Indexes, the primary record and the counter survive.
    ASSERT_NE(Index(f.Db(), "Assets", "AssetNum"), nullptr);
    // 'a1' collides with 'A1' from the first loop, which shows that the unique index still works
    // and is not merely listed.
    EXPECT_EQ(f.ErrorOf("INSERT INTO Assets (AssetNum) VALUES ('a1')"), jet::kErrDuplicateKey);
    EXPECT_EQ(jet::PrimaryIndexName(f.Db(), "Assets"), "PrimaryKey");
    f.Exec("INSERT INTO Assets (AssetNum) VALUES ('A6')");
    // The row with ID 5 was deleted, yet the new row gets 6: the counter went on from 5, and not
    // from the highest remaining ID, 4.
    EXPECT_EQ(f.Value("SELECT MAX(ID) FROM Assets"), "6");

    // Nothing to change: no rebuild, and never a narrower column.
    const std::string schema = f.Value("SELECT sql FROM sqlite_master WHERE name = 'Assets'");
    EXPECT_EQ(f.Exec("ALTER TABLE [Assets] ALTER COLUMN [Serial Number] TEXT(255)"), 0);
    EXPECT_EQ(f.Exec("ALTER TABLE [Assets] ALTER COLUMN [Serial Number] TEXT(100)"), 0);
    EXPECT_EQ(f.Value("SELECT sql FROM sqlite_master WHERE name = 'Assets'"), schema);
    // Another type.
    EXPECT_EQ(f.Exec("ALTER TABLE Assets ALTER COLUMN AssetNum MEMO"), 0);
    EXPECT_EQ(Column(jet::TableColumns(f.Db(), "Assets"), "AssetNum").type, jet::FieldType::Memo);
    EXPECT_EQ(f.ErrorOf("ALTER TABLE Assets ALTER COLUMN Missing TEXT(10)"), jet::kErrNoSuchField);
    EXPECT_EQ(f.Value("PRAGMA integrity_check"), "ok");
}

// An AutoNumber added to a filled table must number the rows already there and then count on from
// them.
TEST(JetDdl, AddingAnAutoNumberNumbersTheRows) {
    JetFile f;
    f.Exec("CREATE TABLE CompanyInfo (CompanyName TEXT(255), City TEXT(50))");
    for (const char* name : {"First", "Second", "Third"})
        f.Exec(std::string("INSERT INTO CompanyInfo (CompanyName) VALUES ('") + name + "')");
    // Leaves a hole in the middle, so that the numbering can be told apart from the old row
    // positions.
    f.Exec("DELETE * FROM CompanyInfo WHERE CompanyName = 'Second'");
    f.Exec("ALTER TABLE CompanyInfo ADD COLUMN AutoID AUTOINCREMENT");
    // The two remaining rows get 1 and 2 without a gap, in the order they were inserted.
    EXPECT_EQ(f.Rows("SELECT AutoID, CompanyName FROM CompanyInfo ORDER BY AutoID"),
              (std::vector<std::string>{"1|First", "2|Third"}));
    // The new column comes last in the catalog, although it is the table's row key.
    EXPECT_EQ(Names(jet::TableColumns(f.Db(), "CompanyInfo")),
              (std::vector<std::string>{"CompanyName", "City", "AutoID"}));
    f.Exec("INSERT INTO CompanyInfo (CompanyName) VALUES ('Fourth')");
    EXPECT_EQ(f.Value("SELECT AutoID FROM CompanyInfo WHERE CompanyName = 'Fourth'"), "3");
    f.Exec("CREATE INDEX PrimaryKey ON CompanyInfo (AutoID) WITH PRIMARY");
    EXPECT_EQ(f.ErrorOf("ALTER TABLE CompanyInfo ADD COLUMN AutoID AUTOINCREMENT"), jet::kErrFieldExists);
    // Dropping the key column needs its index gone first.
    EXPECT_EQ(f.ErrorOf("ALTER TABLE CompanyInfo DROP COLUMN AutoID"), jet::kErrCannotDeleteIndexedField);
    f.Exec("DROP INDEX PrimaryKey ON CompanyInfo");
    EXPECT_EQ(f.ErrorOf("ALTER TABLE CompanyInfo DROP COLUMN AutoID"), 0);
    // The rows and their order must outlast the loss of the column that numbered them.
    EXPECT_EQ(f.Rows("SELECT CompanyName FROM CompanyInfo ORDER BY rowid"),
              (std::vector<std::string>{"First", "Third", "Fourth"}));
}

TEST(JetDdl, ConstraintsTablesAndRenames) {
    JetFile f;
    // The table does not exist yet. A missing table and, further down, a missing constraint give
    // the same error number.
    EXPECT_EQ(f.ErrorOf("ALTER TABLE Collections DROP CONSTRAINT CollectionsTessel2001MAINCOLLECTION"),
              jet::kErrNoSuchTableOrConstraint);
    // COUNTER is accepted as another word for an AutoNumber. The UNIQUE has no name of its own and
    // can be dropped below under the name of its column.
    f.Exec("CREATE TABLE Collections (ID COUNTER CONSTRAINT MainKey PRIMARY KEY, Name TEXT(50) UNIQUE)");
    EXPECT_TRUE(Index(f.Db(), "Collections", "MainKey")->primary);
    EXPECT_EQ(f.ErrorOf("ALTER TABLE Collections DROP CONSTRAINT Nothing"), jet::kErrNoSuchTableOrConstraint);
    EXPECT_EQ(f.ErrorOf("ALTER TABLE Collections DROP CONSTRAINT Name"), 0);
    EXPECT_EQ(f.ErrorOf("ALTER TABLE Collections ADD CONSTRAINT NameKey UNIQUE (Name)"), 0);
    EXPECT_NE(Index(f.Db(), "Collections", "NameKey"), nullptr);

    // A rename has to move what is kept by table name: the primary key record, and the SQLite name
    // of each index, which is built as table, dot, index.
    f.Exec("ALTER TABLE Collections RENAME TO Gatherings");
    EXPECT_EQ(jet::PrimaryIndexName(f.Db(), "Gatherings"), "MainKey");
    ASSERT_NE(Index(f.Db(), "Gatherings", "NameKey"), nullptr);
    EXPECT_EQ(Index(f.Db(), "Gatherings", "NameKey")->sqliteName, "Gatherings.NameKey");
    EXPECT_EQ(f.ErrorOf("DROP TABLE Gatherings"), 0);
    EXPECT_EQ(f.ErrorOf("DROP TABLE Gatherings"), jet::kErrTableDoesNotExist);
    // Dropping the table also removes its primary key record, so the lookup answers an empty name.
    EXPECT_EQ(jet::PrimaryIndexName(f.Db(), "Gatherings"), "");

    // The layer's own tables never show as user tables.
    f.Exec("CREATE TABLE Rooms (RoomID AUTOINCREMENT NOT NULL, DeptName TEXT(50))");
    f.Exec("CREATE INDEX PrimaryKey ON Rooms (RoomID) WITH PRIMARY");
    // The list must be exactly this one table, even though a primary key has just been recorded.
    EXPECT_EQ(jet::TableNames(f.Db()), std::vector<wxString>{"Rooms"});
    EXPECT_TRUE(jet::TableExists(f.Db(), "ROOMS"));
    EXPECT_EQ(jet::CanonicalTableName(f.Db(), "rooms"), "Rooms");
    EXPECT_FALSE(jet::TableExists(f.Db(), "_stowly_primary_keys"));
}

TEST(JetDdl, DataManipulationErrorsCarryJetNumbers) {
    JetFile f;
    f.Exec("CREATE TABLE Customers (CustomerID AUTOINCREMENT NOT NULL, CustomerName TEXT(50), Code TEXT(5) "
           "NOT NULL)");
    // Name is no column here. As in Jet, an unknown name in an expression counts as a parameter
    // without a value, so the error is about parameters, not about a field.
    EXPECT_EQ(f.ErrorOf("UPDATE Customers SET CustomerName = Name"), jet::kErrTooFewParameters);
    EXPECT_EQ(f.QueryErrorOf("SELECT Name FROM Customers"), jet::kErrTooFewParameters);
    // In the column list of an INSERT an unknown name cannot be a parameter, so it has an error
    // number of its own.
    EXPECT_EQ(f.ErrorOf("INSERT INTO Customers (FieldType) VALUES (1)"), jet::kErrInsertUnknownField);
    EXPECT_EQ(f.ErrorOf("UPDATE Nowhere SET A = 1"), jet::kErrTableNotFound);
    EXPECT_EQ(f.QueryErrorOf("SELECT * FROM Nowhere"), jet::kErrTableNotFound);
    // Code is NOT NULL and has no default, so leaving it out is an error.
    EXPECT_EQ(f.ErrorOf("INSERT INTO Customers (CustomerName) VALUES ('x')"), jet::kErrRequiredField);
    // One call runs one statement. A second one after the semicolon is refused, while a lone
    // semicolon at the end, tested below, is accepted.
    EXPECT_EQ(f.ErrorOf("UPDATE Customers SET Code = 'a'; DELETE FROM Customers"),
              jet::kErrCharactersAfterEnd);
    EXPECT_EQ(f.ErrorOf("SELECT * FROM Customers"), jet::kErrCannotExecuteSelect);
    EXPECT_EQ(f.ErrorOf("UPDATE Customers SET Code = 'a';"), 0);
    EXPECT_EQ(f.ErrorOf("INSERT INTO Customers (Code VALUES ('a')"), jet::kErrSyntaxInSql);
    EXPECT_EQ(f.ErrorOf("UPDATE Customers Code = 'a'"), jet::kErrSyntaxInUpdate);
    // ErrorOf gives only the number; catching the error here allows its text to be checked too,
    // and FAIL covers the case that nothing is thrown.
    try {
        f.Exec("ALTER TABLE Customers ADD COLUMN CustomerName TEXT(50)");
        FAIL();
    } catch (const jet::Error& e) {
        EXPECT_EQ(e.Number(), jet::kErrFieldExists);
        EXPECT_EQ(e.Description(), "Field 'CustomerName' already exists in table 'Customers'.");
    }
}

// Texts taken from the schema are already in SQLite's own form and must pass through the layer
// unchanged.
TEST(JetDdl, SqlitesOwnDefinitionsRunUnchanged) {
    JetFile f;
    f.Exec("CREATE TABLE Rooms (RoomID AUTOINCREMENT NOT NULL, DeptName TEXT(50))");
    f.Exec("CREATE UNIQUE INDEX DeptName ON Rooms (DeptName)");
    // Both texts have to be read before the table is dropped, since its index goes with it.
    std::string table = f.Value("SELECT sql FROM sqlite_master WHERE name = 'Rooms'");
    std::string index = f.Value("SELECT sql FROM sqlite_master WHERE tbl_name = 'Rooms' AND type = 'index'");
    f.Exec("DROP TABLE Rooms");
    // The schema's own texts, replayed as a copy of a file would replay them.
    f.Exec(table);
    // Runs after the table, which it needs. Its text already carries the full name Rooms.DeptName,
    // and the prefix must not be added a second time.
    f.Exec(index);
    EXPECT_EQ(f.Value("SELECT sql FROM sqlite_master WHERE name = 'Rooms'"), table);
    ASSERT_NE(Index(f.Db(), "Rooms", "DeptName"), nullptr);
    EXPECT_EQ(Index(f.Db(), "Rooms", "DeptName")->sqliteName, "Rooms.DeptName");
    // A definition in plain SQLite syntax is accepted too, but a table with this prefix stays
    // hidden from TableExists.
    EXPECT_EQ(f.ErrorOf("CREATE TABLE IF NOT EXISTS _stowly_notes (name TEXT PRIMARY KEY, body TEXT)"), 0);
    EXPECT_FALSE(jet::TableExists(f.Db(), "_stowly_notes"));
}

TEST(JetDdl, TheCatalogFollowsChangesOfOtherConnections) {
    JetFile f;
    f.Exec("CREATE TABLE Rooms (RoomID AUTOINCREMENT NOT NULL, DeptName TEXT(50))");
    // Reads the catalog once before the other connection changes it, so that an answer remembered
    // from here would show up as wrong below.
    ASSERT_EQ(jet::TableColumns(f.Db(), "Rooms").size(), 2u);
    jet::OpenOptions options;
    auto other = jet::Connection::Open(f.Dir().File("ASSETS.MDB"), options);
    other->Execute("ALTER TABLE Rooms ADD COLUMN RoomNotes TEXT(255)");
    other->Execute("CREATE TABLE Sets (NameId AUTOINCREMENT NOT NULL)");
    other->Close();
    // The first connection was not told of the changes; it must notice the new column and the new
    // table by itself.
    EXPECT_EQ(Names(jet::TableColumns(f.Db(), "Rooms")),
              (std::vector<std::string>{"RoomID", "DeptName", "RoomNotes"}));
    EXPECT_TRUE(jet::TableExists(f.Db(), "Sets"));
}

// The file has to stay usable without this layer, so its schema may rely only on what SQLite
// itself provides.
TEST(JetDdl, PlainSqliteStillOpensTheFile) {
    JetFile f;
    f.Exec("CREATE TABLE Rooms (RoomID AUTOINCREMENT NOT NULL, DeptName TEXT(50))");
    f.Exec("CREATE INDEX DeptName ON Rooms (DeptName)");
    f.Exec("INSERT INTO Rooms (DeptName) VALUES ('Kitchen')");
    sqlite3* plain = nullptr;
    // A bare SQLite handle that has none of the layer's additions, opened for reading only.
    ASSERT_EQ(sqlite3_open_v2(f.Dir().File("ASSETS.MDB").utf8_str(), &plain, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // The capitals must find 'Kitchen'. Comparing without regard to case therefore has to come
    // from the schema in the file, and not from something set up on the layer's connection.
    ASSERT_EQ(sqlite3_prepare_v2(plain, "SELECT COUNT(*) FROM Rooms WHERE DeptName = 'KITCHEN'", -1, &stmt,
                                 nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 1);
    sqlite3_finalize(stmt);
    sqlite3_close(plain);
}

} // namespace
