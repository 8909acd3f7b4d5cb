// The translation of Jet statements into SQLite's, case by case, and the translated statements
// running on a real data file.
#include "platform/jet/JetTranslator.h"
#include "platform/ole/OleDateTime.h"
#include "tests/platform/jet/JetTestFile.h"
#include "tests/support/LocaleScope.h"

#include <gtest/gtest.h>

namespace {

using jet_test::JetFile;

// An items table with date, yes/no and text columns, and the lookup tables of the item join.
void CreateItemTables(JetFile& f) {
    // The column types matter to the tests: a quoted date beside a DATETIME column becomes a
    // number, while the same text beside Description stays text. YESNO holds -1 for true and 0 for
    // false.
    f.Exec("CREATE TABLE Assets (ID AUTOINCREMENT NOT NULL, Description TEXT(50), [Date Sold] DATETIME, "
           "LastAudited DATETIME, Want YESNO, Quantity INTEGER4, RoomID INTEGER4, CategoryID INTEGER4, "
           "LocationID INTEGER4, DealerId INTEGER4, CustomerID INTEGER4, CompanyID INTEGER4, InsurerID "
           "INTEGER4, "
           "DisposalMethod INTEGER4)");
    f.Exec("CREATE TABLE Rooms (RoomID AUTOINCREMENT NOT NULL, DeptName TEXT(50))");
    f.Exec("CREATE TABLE Categories (CategoryID AUTOINCREMENT NOT NULL, CategoryName TEXT(50))");
    f.Exec("CREATE TABLE BrindleLocations (LocationID AUTOINCREMENT NOT NULL, LocationName TEXT(50))");
    f.Exec("CREATE TABLE Dealers (DealerId AUTOINCREMENT NOT NULL, DealerName TEXT(50))");
    f.Exec("CREATE TABLE Customers (CustomerID AUTOINCREMENT NOT NULL, CustomerName TEXT(50))");
    f.Exec("CREATE TABLE Manufacturers (CompanyID AUTOINCREMENT NOT NULL, CompanyName TEXT(50))");
    f.Exec("CREATE TABLE Insurers (InsurerID AUTOINCREMENT NOT NULL, InsurerName TEXT(50))");
    // The key here is DisposalMethodID, while Assets calls its side of the join DisposalMethod.
    f.Exec("CREATE TABLE DisposalMethods (DisposalMethodID AUTOINCREMENT NOT NULL, DisposalMethodName "
           "TEXT(255))");
}

struct TranslationCase {
    const char* jet;
    const char* sqlite;
};

TEST(JetTranslator, TranslatesJetFormsAndLeavesEverythingElse) {
    JetFile f;
    // The tables come first because the expected results depend on their column types. The
    // statements below are translated but not run, so they may also name things that were never
    // created, such as NotebookItems.
    CreateItemTables(f);
    const TranslationCase cases[] = {
        {"DELETE * FROM [Assets] WHERE [ID] = 5", "DELETE FROM [Assets] WHERE [ID] = 5"},
        {"DELETE [Assets].* FROM [Assets] WHERE [ID] In (4, 17);",
         "DELETE FROM [Assets] WHERE [ID] In (4, 17);"},
        {"SELECT * FROM Assets WHERE [Date Sold] <= #12/31/2020#",
         "SELECT * FROM Assets WHERE [Date Sold] <= 44196"},
        {"SELECT * FROM Assets WHERE [Date Sold] >= #2/1/2024# AND [Date Sold] <= #02/29/2024#",
         "SELECT * FROM Assets WHERE [Date Sold] >= 45323 AND [Date Sold] <= 45351"},
        {"SELECT * FROM Assets WHERE [Date Sold] = #1/2/2024 12:00:00#",
         "SELECT * FROM Assets WHERE [Date Sold] = 45293.5"},
        {"SELECT * FROM Assets WHERE [Date Sold] = #1/2/2024 6:00:00 PM#",
         "SELECT * FROM Assets WHERE [Date Sold] = 45293.75"},
        {"UPDATE [Assets] SET LastAudited = '2024-01-02' WHERE ID = 1",
         "UPDATE [Assets] SET LastAudited = 45293 WHERE ID = 1"},
        {"UPDATE [Assets] SET LastAudited = '', Description = '' WHERE ID = 1",
         "UPDATE [Assets] SET LastAudited = NULL, Description = '' WHERE ID = 1"},
        {"UPDATE Assets SET [Assets].[LastAudited] = '2024-01-02 12:00:00'",
         "UPDATE Assets SET [Assets].[LastAudited] = 45293.5"},
        {"UPDATE Assets SET LastAudited = '01/02/2024' WHERE LastAudited = '' OR Description = '01/02/2024'",
         "UPDATE Assets SET LastAudited = 45293 WHERE LastAudited = '' OR Description = '01/02/2024'"},
        {"INSERT INTO Assets (Description, LastAudited, Quantity) VALUES ('It''s 2024-01-02', '2024-01-02', "
         "1)",
         "INSERT INTO Assets (Description, LastAudited, Quantity) VALUES ('It''s 2024-01-02', 45293, 1)"},
        {"INSERT INTO Assets ([Date Sold], Description) VALUES ('', 'x'), (Date('now'), '2024-01-02')",
         "INSERT INTO Assets ([Date Sold], Description) VALUES (NULL, 'x'), (Date('now'), '2024-01-02')"},
        {"SELECT * FROM Assets AS a WHERE a.LastAudited > '2024-01-02'",
         "SELECT * FROM Assets AS a WHERE a.LastAudited > 45293"},
        {"SELECT * FROM Assets WHERE '2024-01-02' < [Assets].[LastAudited]",
         "SELECT * FROM Assets WHERE 45293 < [Assets].[LastAudited]"},
        {"SELECT * FROM Assets WHERE LastAudited BETWEEN '2024-01-01' AND '2024-01-31'",
         "SELECT * FROM Assets WHERE LastAudited BETWEEN 45292 AND 45322"},
        {"SELECT * FROM Assets WHERE LastAudited NOT IN ('2024-01-01', '2024-01-02') AND Description IN "
         "('2024-01-02')",
         "SELECT * FROM Assets WHERE LastAudited NOT IN (45292, 45293) AND Description IN ('2024-01-02')"},
        {"SELECT * FROM Assets WHERE Description = '2024-01-02'",
         "SELECT * FROM Assets WHERE Description = '2024-01-02'"},
        {"UPDATE [Assets] SET [Status] = 'In Use', [Want] = true WHERE [ID] IN (12, 15 );",
         "UPDATE [Assets] SET [Status] = 'In Use', [Want] = -1 WHERE [ID] IN (12, 15 );"},
        {"SELECT * FROM Assets WHERE Want = false OR Want = Yes OR Want = no",
         "SELECT * FROM Assets WHERE Want = 0 OR Want = -1 OR Want = 0"},
        {"SELECT Description & ' (' & Quantity & ')' AS Label FROM Assets",
         "SELECT _stowly_concat(Description , ' (' , Quantity , ')') AS Label FROM Assets"},
        {"SELECT * FROM Assets WHERE Description & 'x' = 'ax'",
         "SELECT * FROM Assets WHERE _stowly_concat(Description , 'x') = 'ax'"},
        {"SELECT Str(ID + 1) & '-' & Description FROM Assets",
         "SELECT _stowly_concat(Str(ID + 1) , '-' , Description) FROM Assets"},
        // Faults of the SQL stay as written.
        {"SELECT DISTINCT Type FROM NotebookItems WHERE Type <> NULL AND ItemID > 0;",
         "SELECT DISTINCT Type FROM NotebookItems WHERE Type <> NULL AND ItemID > 0;"},
        // Strings, comments and names hide what looks like Jet.
        {"SELECT '#1/2/2024#', 'true & false', [true] FROM Assets -- it's a comment",
         "SELECT '#1/2/2024#', 'true & false', [true] FROM Assets -- it's a comment"},
        {"UPDATE Assets SET Description = 'O''Brien''s * ' WHERE Description LIKE '*Brien*'",
         "UPDATE Assets SET Description = 'O''Brien''s * ' WHERE Description LIKE '*Brien*'"},
        // SQLite's own SQL passes through byte for byte.
        {"SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY 1",
         "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY 1"},
        {"PRAGMA table_info(\"Assets\")", "PRAGMA table_info(\"Assets\")"},
        {"PRAGMA secure_delete = true", "PRAGMA secure_delete = true"},
        {"WITH t AS (SELECT 1 & 3 AS v) SELECT v FROM t", "WITH t AS (SELECT 1 & 3 AS v) SELECT v FROM t"},
        {"  WHERE\t[Assets].[ID] = 3", "  WHERE\t[Assets].[ID] = 3"},
    };
    // The whole text is compared, so a changed space or a lost semicolon fails as well.
    for (const TranslationCase& c : cases)
        EXPECT_EQ(f.Connection().Translate(wxString::FromUTF8(c.jet)), c.sqlite) << c.jet;
}

TEST(JetTranslator, LocaleDateTextsReachDateColumnsAsNumbers) {
    JetFile f;
    CreateItemTables(f);
    // This text is written in the locale in force before the blocks below pin their own, and
    // VAR_DATEVALUEONLY leaves the time out.
    const wxString cText = COleDateTime(45293.0).Format(COleDateTime::VAR_DATEVALUEONLY);
    EXPECT_EQ(f.Connection().Translate("UPDATE Assets SET LastAudited = '" + cText + "'"),
              "UPDATE Assets SET LastAudited = 45293");
    {
        PIN_LOCALE_OR_SKIP(us, "en_US.UTF-8");
        // 45293.75 is 6 PM, so this text carries a time that must come back as the same fraction.
        const wxString text = COleDateTime(45293.75).Format();
        EXPECT_EQ(f.Connection().Translate("UPDATE Assets SET LastAudited = '" + text + "'"),
                  "UPDATE Assets SET LastAudited = 45293.75");
    }
    {
        PIN_LOCALE_OR_SKIP(german, "de_DE.UTF-8");
        const wxString text = COleDateTime(45293.0).Format(COleDateTime::VAR_DATEVALUEONLY);
        // Checks the day-first form before relying on it: read month first, this text would mean 1
        // February and give 45323 instead of 45293.
        EXPECT_EQ(text, "02.01.2024");
        EXPECT_EQ(f.Connection().Translate("UPDATE Assets SET LastAudited = '" + text + "'"),
                  "UPDATE Assets SET LastAudited = 45293");
        // A literal between # signs may also be in the locale's form when it does not fit the US
        // one.
        EXPECT_EQ(f.Connection().Translate("SELECT * FROM Assets WHERE LastAudited < #02.01.2024#"),
                  "SELECT * FROM Assets WHERE LastAudited < 45293");
        const wxString withTime = COleDateTime(45293.75).Format();
        EXPECT_EQ(f.Connection().Translate("UPDATE Assets SET LastAudited = '" + withTime + "'"),
                  "UPDATE Assets SET LastAudited = 45293.75");
        // The US form of a literal wins over the locale's.
        EXPECT_EQ(f.Connection().Translate("SELECT * FROM Assets WHERE LastAudited < #2/1/2024#"),
                  "SELECT * FROM Assets WHERE LastAudited < 45323");
    }
}

TEST(JetTranslator, StatementsItCannotReadFailWithJetErrors) {
    JetFile f;
    CreateItemTables(f);
    // Quoted text that is no date beside a date column is a type mismatch, in a comparison as in
    // an assignment. A malformed # literal or an & with no left side is a syntax error instead.
    EXPECT_EQ(f.QueryErrorOf("SELECT * FROM Assets WHERE [Date Sold] = 'not a date'"), jet::kErrTypeMismatch);
    EXPECT_EQ(f.ErrorOf("UPDATE Assets SET LastAudited = 'soon'"), jet::kErrTypeMismatch);
    // Neither 13 nor 45 can be a month, so no order of day and month rescues this literal.
    EXPECT_EQ(f.QueryErrorOf("SELECT * FROM Assets WHERE [Date Sold] < #13/45/2024#"), jet::kErrSyntax);
    EXPECT_EQ(f.QueryErrorOf("SELECT & Description FROM Assets"), jet::kErrSyntax);
}

TEST(JetTranslator, TranslatedStatementsKeepJetMeaningOnAFile) {
    JetFile f;
    CreateItemTables(f);
    // Execute answers with the number of rows changed. The plain 0 in [Date Sold] is a stored date
    // number, not a missing value, and the queries below tell it from NULL.
    EXPECT_EQ(
        f.Exec(
            "INSERT INTO Assets (Description, LastAudited, [Date Sold], Want) VALUES ('Lamp', '2024-01-02', "
            "0, true)"),
        1);
    f.Exec("INSERT INTO Assets (Description, LastAudited, [Date Sold], Want) VALUES ('Desk', '', #3/1/2024#, "
           "false)");
    f.Exec("INSERT INTO Rooms (DeptName) VALUES ('Kitchen')");
    // Finds 'Lamp' because text columns compare without case. RoomID 1 is the Kitchen row, the
    // first one inserted into Rooms.
    f.Exec("UPDATE Assets SET RoomID = 1 WHERE Description = 'lamp'");
    EXPECT_EQ(f.Value("SELECT LastAudited FROM Assets WHERE Description = 'Lamp'"), "45293");
    EXPECT_EQ(f.Value("SELECT LastAudited FROM Assets WHERE Description = 'Desk'"), "<null>");
    EXPECT_EQ(f.Value("SELECT Want FROM Assets WHERE Description = 'Lamp'"), "-1");
    // Desk was sold on 3/1/2024, stored as 45352, so it passes the test above 0; Lamp has exactly
    // 0.
    EXPECT_EQ(f.Rows("SELECT Description FROM Assets WHERE [Date Sold] > 0"),
              std::vector<std::string>{"Desk"});
    EXPECT_EQ(f.Rows("SELECT Description FROM Assets WHERE [Date Sold] = 0"),
              std::vector<std::string>{"Lamp"});
    // The range runs from 45293 up to but not including 45294. Desk stays out because its
    // LastAudited is NULL, and no comparison with NULL is true.
    EXPECT_EQ(
        f.Rows(
            "SELECT Description FROM Assets WHERE LastAudited >= '2024-01-02' AND LastAudited < #1/3/2024#"),
        std::vector<std::string>{"Lamp"});
    // The eight nested joins of the item query, exactly as the item record set writes them.
    const std::string itemSelect =
        "SELECT [Assets].*, BrindleLocations.LocationName, Dealers.DealerName, Customers.CustomerName, "
        "Manufacturers.CompanyName, Insurers.InsurerName, Rooms.DeptName, "
        "DisposalMethods.DisposalMethodName, "
        "Categories.CategoryName FROM (((((((([Assets] LEFT JOIN Rooms ON [Assets].RoomID = Rooms.RoomID) "
        "LEFT JOIN "
        "Categories ON [Assets].[CategoryID] = [Categories].[CategoryID]) LEFT JOIN BrindleLocations ON "
        "[Assets].[LocationID] = [BrindleLocations].[LocationID]) LEFT JOIN Dealers ON [Assets].[DealerId] = "
        "[Dealers].[DealerId]) LEFT JOIN Customers ON [Assets].[CustomerID] = [Customers].[CustomerID]) LEFT "
        "JOIN "
        "Manufacturers ON [Assets].[CompanyID] = [Manufacturers].[CompanyID]) LEFT JOIN Insurers ON "
        "[Assets].[InsurerID] = [Insurers].[InsurerID]) LEFT JOIN DisposalMethods ON "
        "[Assets].[DisposalMethod] = "
        "[DisposalMethods].[DisposalMethodID])";
    // The joins hold nothing of Jet's own, so the text must come back unchanged, brackets and
    // parentheses included.
    EXPECT_EQ(f.Connection().Translate(itemSelect), itemSelect);
    // The LEFT JOINs keep the Lamp row although Rooms is the only lookup table with a row in it;
    // inner joins would return nothing.
    EXPECT_EQ(f.Rows(itemSelect + " WHERE [Assets].[LastAudited] = '2024-01-02' ORDER BY Description").size(),
              1u);
    // The search for eight opening parentheses finds where the joins start, so the same FROM part
    // serves a different column list.
    EXPECT_EQ(f.Value("SELECT Rooms.DeptName FROM " + itemSelect.substr(itemSelect.find("((((((((")) +
                      " WHERE [Assets].[Description] = 'Lamp'"),
              "Kitchen");
    // The navigation tree's chain: six parentheses, the last join left open.
    const std::string chain =
        "(((((([Assets] LEFT JOIN Rooms ON [Assets].RoomID = Rooms.RoomID) LEFT JOIN Categories ON "
        "[Assets].[CategoryID] = [Categories].[CategoryID]) LEFT JOIN BrindleLocations ON "
        "[Assets].[LocationID] = "
        "[BrindleLocations].[LocationID]) LEFT JOIN Dealers ON [Assets].[DealerId] = [Dealers].[DealerId]) "
        "LEFT JOIN "
        "Customers ON [Assets].[CustomerID] = [Customers].[CustomerID]) LEFT JOIN Manufacturers ON "
        "[Assets].[CompanyID] = [Manufacturers].[CompanyID]) LEFT JOIN Insurers ON [Assets].[InsurerID] = "
        "[Insurers].[InsurerID]";
    // true becomes -1, the value Lamp was stored with, so one row is found.
    EXPECT_EQ(f.Rows("SELECT [Assets].ID FROM " + chain + " WHERE [Assets].[Want] = true").size(), 1u);
    // Quantity was never set and is NULL. Jet's & takes NULL as empty text and gives "Lamp x",
    // where SQLite's || would make the whole result NULL.
    EXPECT_EQ(f.Value("SELECT Description & ' x' & Quantity FROM Assets WHERE ID = 1"), "Lamp x");
    // Covers the Jet form DELETE * and the caseless match of 'DESK' with 'Desk' together; the
    // answer is the number of rows deleted.
    EXPECT_EQ(f.Exec("DELETE * FROM [Assets] WHERE [Description] = 'DESK'"), 1);
    EXPECT_EQ(f.Value("SELECT COUNT(*) FROM Assets"), "1");
}

TEST(JetTranslator, DateLiteralForms) {
    // A two-digit 24 means 2024, 12:00:00 AM is midnight and adds nothing, and a time alone falls
    // on day 0, so noon is 0.5.
    struct Case {
        const char* text;
        double date;
    } const cases[] = {
        {"1/2/2024", 45293}, {"01/02/2024", 45293},        {"2024-01-02", 45293},           {"1/2/24", 45293},
        {"12/30/1899", 0},   {"1/2/2024 06:00", 45293.25}, {"1/2/2024 12:00:00 AM", 45293}, {"12:00:00", 0.5},
    };
    for (const Case& c : cases) {
        // Starts at -1, which no case expects, so a parser that answers true without setting the
        // date is caught even where the date is 0.
        double d = -1;
        EXPECT_TRUE(jet::ParseDateLiteral(c.text, d)) << c.text;
        EXPECT_DOUBLE_EQ(d, c.date) << c.text;
    }
    double d = 0;
    // The shape is right but the day does not exist: February 2024 has 29 days.
    EXPECT_FALSE(jet::ParseDateLiteral("2/30/2024", d));
    EXPECT_FALSE(jet::ParseDateLiteral("tomorrow", d));
}

} // namespace
