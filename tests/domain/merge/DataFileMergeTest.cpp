// The merge of another data file: every merged row's keys against the rows they must name, the
// marks, the entry's name check and backup, a file merged once, a protected file, and a merge
// killed at random points.
#include "domain/merge/DataFileMerge.h"

#include "core/app/AppCore.h"
#include "document/app/CollectApp.h"
#include "document/barcode/ScannedCodeLookup.h"
#include "domain/backup/LocalBackup.h"
#include "records/lookups/AttachmentOrigins.h"
#include "tests/support/datafile/DataFileTemplate.h"
#include "tests/support/datafile/ProgramDataFileTest.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <random>
#include <sqlite3.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>

using namespace testing_support;

namespace {

void WriteFileBytes(const wxString& path, const std::string& bytes) {
    wxFFile file(path, "wb");
    file.Write(bytes.data(), bytes.size());
}

class FakeBackup : public IBackupService {
public:
    bool BackupToZip(bool, bool, bool) override {
        ++calls;
        return succeed;
    }
    bool succeed = true;
    int calls = 0;
};

// Both files are copies of the data file the program's own code made; the rows are put in
// with SQLite so that their keys are exactly the ones the cases need.
class DataFileMergeTest : public ProgramDataFileTest {
protected:
    void SetUp() override {
        ProgramDataFileTest::SetUp();
        wxMkdir(dir.File("Other"));
        other = dir.File("Other/OtherASSETS.MDB");
        CopyCurrentDataFile(other);
        FillOpenFile();
        FillOtherFile();
    }

    // The open file: lookups whose names the other file's rows find in another case, under
    // the IDs the chains need, and one item of its own that holds the other file's old keys.
    void FillOpenFile() {
        for (const char* sql : {
                 "INSERT INTO Dealers (DealerId, DealerName) VALUES (5, 'Zeta Supplies')",
                 "INSERT INTO Dealers (DealerId, DealerName) VALUES (7, 'Acme')",
                 "INSERT INTO Dealers (DealerId, DealerName) VALUES (9, 'Bolt & Co')",
                 "INSERT INTO Categories (CategoryID, CategoryName) VALUES (4, 'TOOLS')",
                 "INSERT INTO Categories (CategoryID, CategoryName) VALUES (2, 'Books')",
                 "INSERT INTO Employees (EmployeeID, EmployeeNumber, LastName) VALUES (2, 'E1', 'Smith')",
                 "INSERT INTO Customers (CustomerID, CustomerName) VALUES (3, 'cust one')",
                 "INSERT INTO Vehicles (VehicleID, VIN) VALUES (2, 'VIN1')",
                 "INSERT INTO DisposalMethods (DisposalMethodID, DisposalMethodName) VALUES (8, 'scrapped')",
                 "INSERT INTO Sets (NameId, Name) VALUES (1, 'b set')",
                 "INSERT INTO Manufacturers (CompanyID, CompanyName) VALUES (1, 'Maker')",
                 "INSERT INTO Insurers (InsurerID, InsurerName) VALUES (6, 'Safe')",
                 "INSERT INTO Rooms (RoomID, DeptName, LocationID) VALUES (20, 'Closet', 3)",
                 // a negative mark as an interrupted merge of an older version left it
                 "INSERT INTO Assets (ID, AssetNum, DescriptiveName, DealerId, CategoryID, LocationID, "
                 "ImportOldID) "
                 "VALUES (500, 'OWN-1', 'Mine', 5, 2, 3, -7)",
                 "INSERT INTO Employees (EmployeeID, LastName) VALUES (30, 'Temp')",
                 "INSERT INTO NotebookItems (Description, ParentItemID) VALUES ('own entry', 10)",
             })
            Run(sql);
        ownLocation3 = Scalar("SELECT LocationID FROM Rooms WHERE RoomID = 20");
    }

    void FillOtherFile() {
        RawFile raw(other);
        for (const char* sql : {
                 "INSERT INTO Dealers (DealerId, DealerName) VALUES (3, 'New Dealer')",
                 "INSERT INTO Dealers (DealerId, DealerName) VALUES (5, 'ACME')",
                 "INSERT INTO Dealers (DealerId, DealerName) VALUES (7, 'BOLT & CO')",
                 "INSERT INTO Categories (CategoryID, CategoryName) VALUES (2, 'tools')",
                 "INSERT INTO Categories (CategoryID, CategoryName) VALUES (4, 'Garden')",
                 "INSERT INTO BrindleLocations (LocationID, LocationName, Type) VALUES (3, 'Garage', 0)",
                 "INSERT INTO Rooms (RoomID, DeptName, LocationID) VALUES (4, 'Shelf', 3)",
                 "INSERT INTO Employees (EmployeeID, EmployeeNumber, LastName) VALUES (1, 'e1', 'Smith')",
                 "INSERT INTO Employees (EmployeeID, EmployeeNumber, LastName, ReportsTo, LocationID, "
                 "DeptID) "
                 "VALUES (2, 'E2', 'Jones', 1, 3, 4)",
                 // no number: always added, then removed as a duplicate of the open file's Temp
                 "INSERT INTO Employees (EmployeeID, LastName) VALUES (3, 'Temp')",
                 "INSERT INTO Customers (CustomerID, CustomerName) VALUES (1, 'CUST ONE')",
                 "INSERT INTO Customers (CustomerID, CustomerName) VALUES (2, 'Cust Two')",
                 "INSERT INTO Vehicles (VehicleID, VIN, LocationID) VALUES (1, 'vin1', 3)",
                 "INSERT INTO DisposalMethods (DisposalMethodID, DisposalMethodName) VALUES (1, 'Scrapped')",
                 "INSERT INTO Sets (NameId, Name) VALUES (1, 'A Set')",
                 "INSERT INTO Sets (NameId, Name) VALUES (2, 'B SET')",
                 "INSERT INTO Manufacturers (CompanyID, CompanyName) VALUES (1, 'Other Maker')",
                 "INSERT INTO Insurers (InsurerID, InsurerName) VALUES (6, 'Safe')",
                 // Parent 10 and child 11; 12 chained on the dealers; 13 with no asset number.
                 "INSERT INTO Assets (ID, AssetNum, DescriptiveName, DealerId, CategoryID, LocationID, "
                 "RoomID, "
                 "AssignedToEmployee, LastAuditedByEmployee, CustomerID, AssignedToCustomer, "
                 "AssignedToVehicle, "
                 "DisposalMethod, SetId, SetId2, CompanyID, InsurerID) "
                 "VALUES (10, 'P-10', 'Parent', 5, 2, 3, 4, 1, 2, 1, 2, 1, 1, 1, 2, 1, 6)",
                 "INSERT INTO Assets (ID, AssetNum, DescriptiveName, DealerId, CategoryID, ParentItem, "
                 "SetId, SetId2) "
                 "VALUES (11, 'C-11', 'Child', 7, 4, 10, 2, 1)",
                 "INSERT INTO Assets (ID, AssetNum, DescriptiveName, DealerId, ParentItem, "
                 "AssignedToEmployee) "
                 "VALUES (12, 'D-12', 'Chain', 3, 99, 3)",
                 "INSERT INTO Assets (ID, DescriptiveName) VALUES (13, 'No number')",
                 "INSERT INTO NotebookItems (Description, ParentItemID, AssignedToEmployee) VALUES ('of "
                 "parent', 10, 2)",
                 "INSERT INTO NotebookItems (Description, ParentItemID) VALUES ('of child', 11)",
                 "INSERT INTO NotebookItems (Description, ParentItemID) VALUES ('of a location', 777)",
                 "INSERT INTO Attachments (Description, ParentItemID, Path) VALUES ('manual', 11, "
                 "'/tmp/m.pdf')",
             })
            raw.Exec(sql);
    }

    long Id(const char* assetNum) {
        return Scalar(wxString("SELECT ID FROM Assets WHERE AssetNum = '") + assetNum + "'");
    }

    // A merged row, a column of it (or a condition on it), and SQL that gives what it must hold.
    struct KeyCase {
        const char* row;
        const char* column;
        const char* expected;
    };
    void ExpectMergedKeys(std::initializer_list<KeyCase> cases) {
        for (const KeyCase& c : cases) {
            SCOPED_TRACE(std::string(c.row) + "." + c.column);
            const long expected = Scalar(c.expected);
            ASSERT_GT(expected, -1);
            EXPECT_EQ(
                Scalar(wxString("SELECT ") + c.column + " FROM Assets WHERE AssetNum = '" + c.row + "'"),
                expected);
        }
    }

    FakeBackup backup;
    merge::CDataFileMerge merge{program, [this] { return backup.BackupToZip(false, true, false); }};
    wxString other;
    long ownLocation3 = 0;
};

TEST_F(DataFileMergeTest, EveryKeyOfAMergedRowNamesTheRightRowOfTheOpenFile) {
    ASSERT_EQ(merge.Merge(other, false), merge::MergeResult::Merged) << Messages();

    // Each row: the merged row, its key column, and the row of the open file it must name.
    ExpectMergedKeys({
        // dealers 5 -> 7 and 7 -> 9: a chain is followed once, not twice
        {"P-10", "DealerId", "SELECT DealerId FROM Dealers WHERE DealerName = 'Acme'"},
        {"C-11", "DealerId", "SELECT DealerId FROM Dealers WHERE DealerName = 'Bolt & Co'"},
        {"D-12", "DealerId", "SELECT DealerId FROM Dealers WHERE DealerName = 'New Dealer'"},
        // categories 2 -> 4 and 4 -> new
        {"P-10", "CategoryID", "SELECT CategoryID FROM Categories WHERE CategoryName = 'TOOLS'"},
        {"C-11", "CategoryID", "SELECT CategoryID FROM Categories WHERE CategoryName = 'Garden'"},
        {"P-10", "LocationID", "SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Garage'"},
        {"P-10", "RoomID", "SELECT RoomID FROM Rooms WHERE DeptName = 'Shelf'"},
        {"P-10", "AssignedToEmployee", "SELECT EmployeeID FROM Employees WHERE EmployeeNumber = 'E1'"},
        {"P-10", "LastAuditedByEmployee", "SELECT EmployeeID FROM Employees WHERE EmployeeNumber = 'E2'"},
        {"P-10", "CustomerID", "SELECT CustomerID FROM Customers WHERE CustomerName = 'cust one'"},
        {"P-10", "AssignedToCustomer", "SELECT CustomerID FROM Customers WHERE CustomerName = 'Cust Two'"},
        {"P-10", "AssignedToVehicle", "SELECT VehicleID FROM Vehicles WHERE VIN = 'VIN1'"},
        {"P-10", "DisposalMethod",
         "SELECT DisposalMethodID FROM DisposalMethods WHERE DisposalMethodName = 'scrapped'"},
        {"P-10", "CompanyID", "SELECT CompanyID FROM Manufacturers WHERE CompanyName = 'Other Maker'"},
        {"P-10", "InsurerID", "SELECT 6"},
        // sets 1 -> new and 2 -> 1, in all three set columns
        {"P-10", "SetId", "SELECT NameId FROM Sets WHERE Name = 'A Set'"},
        {"P-10", "SetId2", "SELECT NameId FROM Sets WHERE Name = 'b set'"},
        {"C-11", "SetId", "SELECT NameId FROM Sets WHERE Name = 'b set'"},
        {"C-11", "SetId2", "SELECT NameId FROM Sets WHERE Name = 'A Set'"},
        // parent links follow the items; one to an item the other file did not hold is cleared
        {"C-11", "ParentItem", "SELECT ID FROM Assets WHERE AssetNum = 'P-10'"},
        {"D-12", "ParentItem", "SELECT 0"},
        // the duplicate employee goes after its items were pointed at the one that stays
        {"D-12", "AssignedToEmployee", "SELECT 30"},
        // no mark of an earlier merge is left, negative or positive
        {"OWN-1", "ImportOldID", "SELECT 0"},
        // the open file's own item keeps the keys it had
        {"OWN-1", "DealerId", "SELECT 5"},
        {"OWN-1", "CategoryID", "SELECT 2"},
        {"OWN-1", "LocationID", "SELECT 3"},
    });

    // Every item once, the lookups found by name or added once.
    EXPECT_EQ(Scalar("SELECT count(*) FROM Assets WHERE ImportOldID > 0"), 4);
    EXPECT_EQ(Scalar("SELECT count(*) FROM Assets WHERE ImportOldID < 0"), 0);
    EXPECT_EQ(Scalar("SELECT count(*) FROM Dealers"), 4);
    EXPECT_EQ(Scalar("SELECT count(*) FROM Categories"), 3);
    EXPECT_EQ(Scalar("SELECT count(*) FROM Customers"), 2);
    EXPECT_EQ(Scalar("SELECT count(*) FROM Vehicles"), 1);
    EXPECT_EQ(Scalar("SELECT count(*) FROM Sets"), 2);
    EXPECT_EQ(Scalar("SELECT count(*) FROM Employees WHERE LastName = 'Temp'"), 1);
    // An item without an asset number gets its ID, without a blank, and a scan of it finds it.
    const long noNumber = Scalar("SELECT ID FROM Assets WHERE DescriptiveName = 'No number'");
    EXPECT_EQ(
        Scalar("SELECT count(*) FROM Assets WHERE AssetNum = '" + wxString::Format("%ld", noNumber) + "'"),
        1);
    barcode::ScannedItem scanned;
    EXPECT_EQ(barcode::FindScannedItem(program, barcode::SearchIn::AssetNumber,
                                       wxString::Format("%ld", noNumber), scanned),
              barcode::ScanMatch::Found);
    EXPECT_EQ(scanned.id, noNumber);

    // The added employee's own keys, and the added room's location.
    const long garage = Scalar("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Garage'");
    EXPECT_NE(garage, 3);
    EXPECT_EQ(Scalar("SELECT ReportsTo FROM Employees WHERE EmployeeNumber = 'E2'"), 2);
    EXPECT_EQ(Scalar("SELECT LocationID FROM Employees WHERE EmployeeNumber = 'E2'"), garage);
    EXPECT_EQ(Scalar("SELECT DeptID FROM Employees WHERE EmployeeNumber = 'E2'"),
              Scalar("SELECT RoomID FROM Rooms WHERE DeptName = 'Shelf'"));
    EXPECT_EQ(Scalar("SELECT LocationID FROM Rooms WHERE DeptName = 'Shelf'"), garage);
    EXPECT_EQ(Scalar("SELECT LocationID FROM Rooms WHERE RoomID = 20"), ownLocation3);
    // A vehicle found by its VIN is left as the open file has it.
    EXPECT_EQ(Scalar("SELECT count(*) FROM Vehicles WHERE VIN = 'VIN1' AND LocationID IS NULL"), 1);

    // Entries and attachments once each, on their new parents.
    EXPECT_EQ(Scalar("SELECT ParentItemID FROM NotebookItems WHERE Description = 'of parent'"), Id("P-10"));
    EXPECT_EQ(Scalar("SELECT ParentItemID FROM NotebookItems WHERE Description = 'of child'"), Id("C-11"));
    EXPECT_EQ(Scalar("SELECT AssignedToEmployee FROM NotebookItems WHERE Description = 'of parent'"),
              Scalar("SELECT EmployeeID FROM Employees WHERE EmployeeNumber = 'E2'"));
    EXPECT_EQ(Scalar("SELECT ParentItemID FROM NotebookItems WHERE Description = 'of a location'"), 777);
    EXPECT_NE(Scalar("SELECT Imported FROM NotebookItems WHERE Description = 'of a location'"), 0);
    EXPECT_EQ(Scalar("SELECT ParentItemID FROM NotebookItems WHERE Description = 'own entry'"), 10);
    EXPECT_EQ(Scalar("SELECT ParentItemID FROM Attachments WHERE Description = 'manual'"), Id("C-11"));
    EXPECT_EQ(Scalar("SELECT count(*) FROM NotebookItems"), 4);
}

// Items whose keys the copy cannot point at the open file's rows as it stores them: an item
// copied before its parent, a parent copied before its item, keys the other file holds as text,
// and keys it leaves empty.
TEST_F(DataFileMergeTest, KeysThatCannotBePointedAtOnceNameTheRightRowsToo) {
    {
        RawFile raw(other);
        for (const char* sql : {
                 "INSERT INTO Assets (ID, AssetNum, DealerId, ParentItem) VALUES (40, 'EARLY', 5, 41)",
                 "INSERT INTO Assets (ID, AssetNum, DealerId, ParentItem) VALUES (41, 'LATE', 7, 40)",
                 "INSERT INTO Assets (ID, AssetNum, DealerId, ParentItem) VALUES (42, 'TEXT', 'x5', 'p41')",
                 "INSERT INTO Assets (ID, AssetNum, DealerId, CategoryID, ParentItem) "
                 "VALUES (43, 'EMPTY', NULL, NULL, NULL)",
             })
            raw.Exec(sql);
    }
    ASSERT_EQ(merge.Merge(other, false), merge::MergeResult::Merged) << Messages();

    ExpectMergedKeys({
        {"EARLY", "ParentItem", "SELECT ID FROM Assets WHERE AssetNum = 'LATE'"},
        {"LATE", "ParentItem", "SELECT ID FROM Assets WHERE AssetNum = 'EARLY'"},
        {"EARLY", "DealerId", "SELECT DealerId FROM Dealers WHERE DealerName = 'Acme'"},
        {"LATE", "DealerId", "SELECT DealerId FROM Dealers WHERE DealerName = 'Bolt & Co'"},
        // a text key names no row of the other file and stays; a text parent link is cleared
        {"TEXT", "DealerId = 'x5'", "SELECT 1"},
        {"TEXT", "ParentItem", "SELECT 0"},
        // empty keys stay empty
        {"EMPTY", "DealerId IS NULL", "SELECT 1"},
        {"EMPTY", "CategoryID IS NULL", "SELECT 1"},
        {"EMPTY", "ParentItem IS NULL", "SELECT 1"},
    });
}

// Every value of a merged item but its keys goes across as the other file holds it: texts empty
// or not, numbers whole or not, and nulls.
TEST_F(DataFileMergeTest, EveryOtherValueOfAMergedItemGoesAcrossAsItWas) {
    std::vector<std::string> columns;
    {
        RawFile raw(other);
        for (const char* sql : {
                 "INSERT INTO Assets (ID, AssetNum, DescriptiveName, Comments, BaseCost, Quantity) "
                 "VALUES (60, 'V-60', '', 'say \"hi\" ''twice'' \xc3\xa9t\xc3\xa9', 12.75, 3)",
                 "INSERT INTO Assets (ID, AssetNum, DescriptiveName, Comments, BaseCost, Quantity) "
                 "VALUES (61, 'V-61', 'plain', NULL, NULL, 9007199254740993)",
             })
            raw.Exec(sql);
        for (const std::string& column : raw.ColumnNames("Assets")) {
            const bool remapped = column == "ID" || column == "ImportOldID" || column == "AssetNum" ||
                                  column.rfind("Bitmap", 0) == 0 || column.find("ID") != std::string::npos ||
                                  column.find("Id") != std::string::npos || column == "ParentItem" ||
                                  column.find("Employee") != std::string::npos ||
                                  column.find("Customer") != std::string::npos ||
                                  column == "AssignedToVehicle" || column == "DisposalMethod";
            if (!remapped)
                columns.push_back("[" + column + "]");
        }
    }
    ASSERT_EQ(merge.Merge(other, false), merge::MergeResult::Merged) << Messages();
    ASSERT_GT(columns.size(), 50u);
    std::string list;
    for (const std::string& column : columns)
        list += (list.empty() ? "" : ", ") + column;
    sqlite3* handle = Db()->GetHandle();
    ASSERT_EQ(sqlite3_exec(handle, ("ATTACH '" + other.utf8_string() + "' AS o").c_str(), nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    // Each merged item beside its row in the other file, value by value (IS compares nulls too).
    std::string same;
    for (const std::string& column : columns)
        same += (same.empty() ? "" : " AND ") + std::string("m.") + column + " IS s." + column;
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(handle,
                                 ("SELECT count(*), sum(" + same +
                                  ") FROM main.Assets m JOIN o.Assets s ON s.ID = m.ImportOldID")
                                     .c_str(),
                                 -1, &statement, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int64(statement, 0), 6);
    EXPECT_EQ(sqlite3_column_int64(statement, 1), 6);
    sqlite3_finalize(statement);
    sqlite3_exec(handle, "DETACH o", nullptr, nullptr, nullptr);
}

// Attachments of the other file that lead outside the picture and data folders are marked with
// that file's name and open only after a Yes; those inside the folders, and every attachment of
// the open file, open without a question. The attachment rows keep their columns.
TEST_F(DataFileMergeTest, MergedAttachmentsLeadingOutsideTheFoldersAskBeforeTheyOpen) {
    const wxString pictures = core.GetImagesDirectory();
    const wxString inside = pictures + "/Asset11(1).jpg";
    const wxString climbingOut = pictures + "/../../../etc/passwd";
    const wxString inData = core.GetDataDirectory() + "/notes.txt";
    {
        RawFile raw(other);
        for (const wxString& path : {inside, climbingOut, inData, wxString("https://example.com/x")})
            raw.Exec("INSERT INTO Attachments (Description, ParentItemID, Path) VALUES ('more', 11, '" +
                     path.utf8_string() + "')");
    }
    Run("INSERT INTO Attachments (Description, ParentItemID, Path) VALUES ('own', 500, '/tmp/m.pdf')");
    EXPECT_EQ(attachments::OtherFileOf(*app.GetDatabase(), "/tmp/m.pdf"), "") << "no marks before a merge";
    ASSERT_EQ(merge.Merge(other, false), merge::MergeResult::Merged) << Messages();

    const struct {
        wxString path;
        bool marked;
    } cases[] = {
        {"/tmp/m.pdf", true}, // the merged one; the open file's own row of that path does not lift it
        {climbingOut, true},  {"https://example.com/x", true}, {inside, false}, {inData, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.utf8_string());
        EXPECT_EQ(attachments::OtherFileOf(*app.GetDatabase(), c.path), c.marked ? "OtherASSETS.MDB" : "");
        prompts.messages.clear();
        if (c.marked) {
            prompts.QueueAnswer(IDNO);
            EXPECT_FALSE(attachments::MayOpen(*app.GetDatabase(), c.path));
            ASSERT_EQ(prompts.messages.size(), 1u);
            EXPECT_TRUE(prompts.messages[0].text.Contains("OtherASSETS.MDB")) << Messages();
            EXPECT_TRUE(prompts.messages[0].text.Contains(c.path)) << Messages();
            prompts.QueueAnswer(IDYES);
            EXPECT_TRUE(attachments::MayOpen(*app.GetDatabase(), c.path));
        } else {
            EXPECT_TRUE(attachments::MayOpen(*app.GetDatabase(), c.path));
            EXPECT_TRUE(prompts.messages.empty()) << Messages();
        }
    }
    EXPECT_EQ(RawFile(DataFile()).ColumnNames("Attachments"), RawFile(other).ColumnNames("Attachments"));
}

TEST_F(DataFileMergeTest, AFileMergedOnceIsNotMergedAgain) {
    ASSERT_EQ(merge.Merge(other, false), merge::MergeResult::Merged) << Messages();
    const long items = Scalar("SELECT count(*) FROM Assets");
    EXPECT_EQ(merge.Merge(other, false), merge::MergeResult::AlreadyMerged);
    EXPECT_EQ(Scalar("SELECT count(*) FROM Assets"), items);
    // The drop folder may remove it; File > Import says why nothing happened.
    EXPECT_TRUE(merge.ImportDataFile(other, true));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "This data file has already been merged into the open data file.");
}

TEST_F(DataFileMergeTest, TheEntryChecksTheNameAndBacksUpFirst) {
    struct Case {
        const char* name;
        bool backupWorks;
        bool merged;
        int backups;
    };
    const Case cases[] = {
        {"Other/Backup.mdb", true, false, 0},
        {"Other/MyAssets.mdb", false, false, 1},
        {"Other/MyAssets.mdb", true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = dir.File(c.name);
        ASSERT_TRUE(wxCopyFile(other, path, true));
        backup.succeed = c.backupWorks;
        backup.calls = 0;
        prompts.messages.clear();
        const long before = Scalar("SELECT count(*) FROM Assets");
        EXPECT_EQ(merge.MergeDataFile(path), c.merged);
        EXPECT_EQ(backup.calls, c.backups);
        EXPECT_EQ(Scalar("SELECT count(*) FROM Assets"), before + (c.merged ? 4 : 0));
        if (!c.backupWorks) {
            ASSERT_EQ(prompts.messages.size(), 1u);
            EXPECT_EQ(prompts.messages[0].text, "Backup Failed, aborting Import");
        }
    }
}

TEST_F(DataFileMergeTest, TheImportCommandKeepsCaptionsAndCompanyRecord) {
    RawFile(other).Exec("UPDATE CompanyInfo SET CompanyName = 'O''Brien Ltd'");
    Run("UPDATE CompanyInfo SET CompanyName = 'Mine'");
    ASSERT_TRUE(merge.ImportDataFile(dir.File("Other/OtherASSETS.MDB"), true));
    EXPECT_EQ(backup.calls, 0);
    EXPECT_EQ(RawFile(DataFile()).Text("SELECT CompanyName FROM CompanyInfo"), "Mine");
}

TEST_F(DataFileMergeTest, TheDropFolderMergeTakesTheCompanyRecord) {
    RawFile(other).Exec("UPDATE CompanyInfo SET CompanyName = 'O''Brien Ltd'");
    ASSERT_TRUE(merge.MergeDataFile(other));
    EXPECT_EQ(RawFile(DataFile()).Text("SELECT CompanyName FROM CompanyInfo"), "O'Brien Ltd");
}

TEST_F(DataFileMergeTest, AFailureLeavesTheOpenFileAsItWas) {
    // A dealer name wider than the open file's column fails the merge half-way through.
    RawFile(other).Exec("INSERT INTO Dealers (DealerId, DealerName) VALUES (40, 'short')");
    Run("UPDATE Dealers SET DealerName = DealerName");
    const long assets = Scalar("SELECT count(*) FROM Assets");
    RawFile raw(other);
    raw.Exec("PRAGMA ignore_check_constraints = 1");
    raw.Exec("UPDATE Dealers SET DealerName = '" + std::string(80, 'x') + "' WHERE DealerId = 40");
    EXPECT_EQ(merge.Merge(other, false), merge::MergeResult::Failed);
    EXPECT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(Scalar("SELECT count(*) FROM Assets"), assets);
    EXPECT_EQ(Scalar("SELECT count(*) FROM Dealers"), 3);
    EXPECT_EQ(Scalar("SELECT count(*) FROM NotebookItems"), 1);
}

// The merge works with a larger page cache; the connection has its own size back after a merge
// that went through and after one that failed half-way.
TEST_F(DataFileMergeTest, TheConnectionKeepsItsPageCacheSizeAfterAMerge) {
    sqlite3* handle = Db()->GetHandle();
    auto cacheSize = [handle] {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(handle, "PRAGMA cache_size", -1, &statement, nullptr);
        const long long size = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
        sqlite3_finalize(statement);
        return size;
    };
    ASSERT_EQ(sqlite3_exec(handle, "PRAGMA cache_size = -3000", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        RawFile raw(other);
        raw.Exec("PRAGMA ignore_check_constraints = 1");
        raw.Exec("INSERT INTO Dealers (DealerId, DealerName) VALUES (40, '" + std::string(80, 'x') + "')");
    }
    EXPECT_EQ(merge.Merge(other, false), merge::MergeResult::Failed);
    EXPECT_EQ(cacheSize(), -3000);
    RawFile(other).Exec("DELETE FROM Dealers WHERE DealerId = 40");
    ASSERT_EQ(merge.Merge(other, false), merge::MergeResult::Merged) << Messages();
    EXPECT_EQ(cacheSize(), -3000);
}

// The child merges and is killed at a random moment; the parent then opens the file and finds
// either nothing of the merge or all of it.
TEST_F(DataFileMergeTest, AMergeKilledAtRandomLeavesTheFileWholeOrUntouched) {
    {
        RawFile raw(other);
        raw.Exec("WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < 9000) "
                 "INSERT INTO Assets (ID, AssetNum, DealerId, CategoryID) SELECT i, 'N' || i, 5, 2 FROM n");
        raw.Exec("INSERT INTO NotebookItems (Description, ParentItemID) SELECT 'n', ID FROM Assets WHERE ID "
                 ">= 1000");
    }
    const long before = Scalar("SELECT count(*) FROM Assets");
    const long notesBefore = Scalar("SELECT count(*) FROM NotebookItems");
    app.CloseDatabase(true);
    const wxString pristine = dir.File("pristine.mdb");
    ASSERT_TRUE(wxCopyFile(DataFile(), pristine, true));

    std::mt19937 random(20261216);
    int untouched = 0, whole = 0;
    for (int round = 0; round < 8; ++round) {
        ASSERT_TRUE(wxCopyFile(pristine, DataFile(), true));
        for (const char* log : {"-wal", "-shm"})
            if (wxFileExists(DataFile() + log))
                wxRemoveFile(DataFile() + log);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            CCollectApp childApp;
            childApp.SetDataDirectory(DataFolder());
            childApp.SetImagesDirectory(pictures);
            if (!childApp.OpenDataFile(true))
                _exit(2);
            merge::CDataFileMerge childMerge(childApp, nullptr);
            childMerge.SetProgressFactory(nullptr);
            _exit(childMerge.Merge(other, false) == merge::MergeResult::Merged ? 0 : 1);
        }
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 600)(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        ASSERT_TRUE(app.OpenDataFile(true)) << Messages();
        const long assets = Scalar("SELECT count(*) FROM Assets");
        const long notes = Scalar("SELECT count(*) FROM NotebookItems");
        if (assets == before) {
            ++untouched;
            EXPECT_EQ(notes, notesBefore);
            EXPECT_EQ(Scalar("SELECT count(*) FROM Dealers"), 3);
        } else {
            ++whole;
            EXPECT_EQ(assets, before + 4 + 8001);
            EXPECT_EQ(notes, notesBefore + 3 + 8001);
            EXPECT_EQ(Scalar("SELECT count(*) FROM Assets WHERE AssetNum LIKE 'N%' AND DealerId = 7"), 8001);
        }
        app.CloseDatabase(true);
    }
    std::cout << "killed before the end: " << untouched << ", finished: " << whole << "\n";
    ASSERT_TRUE(app.OpenDataFile(true));
}

TEST_F(DataFileMergeTest, AProtectedFileAsksForItsPassword) {
    // The other file protected with a password that is not the setting's default.
    {
        CDaoDatabase protectedFile;
        const wxString path = dir.File("Other/LockedASSETS.MDB");
        protectedFile.Create(path, ";LANGID=0x0409;CP=1252;COUNTRY=0;PWD=s3cret");
        protectedFile.Close();
    }
    const wxString locked = dir.File("Other/LockedASSETS.MDB");
    // Cancelled: nothing is merged and nothing is shown but the question.
    merge.SetPasswordPrompt([](const wxString&, wxString&) { return false; });
    EXPECT_EQ(merge.Merge(locked, true), merge::MergeResult::Failed);
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
    int asked = 0;
    merge.SetPasswordPrompt([&](const wxString&, wxString& password) {
        ++asked;
        password = asked == 1 ? "wrong" : "s3cret";
        return asked <= 2;
    });
    EXPECT_EQ(merge.Merge(locked, true), merge::MergeResult::Merged) << Messages();
    EXPECT_EQ(asked, 2);
}

TEST_F(DataFileMergeTest, TheMergeShowsProgressAndCopiesThePicturesUnderTheNewIds) {
    const wxString backupFolder = dir.File("Backup");
    wxMkdir(backupFolder);
    core.SetBackupDirectory(backupFolder + "/"); // the settings hive may refuse it; the folder holds
    WriteFileBytes(backupFolder + "/Asset10(1).jpg", "picture one of item 10");
    WriteFileBytes(backupFolder + "/Asset10(5).jpg", "only numbers 1 to 4 travel");
    ASSERT_TRUE(merge.MergeDataFile(other)) << Messages();

    const wxString parent = wxString::Format("%ld", Id("P-10"));
    ASSERT_NE(parent, "10");
    EXPECT_EQ(ReadFileBytes(pictures + "/Asset" + parent + "(1).jpg"), "picture one of item 10");
    EXPECT_FALSE(wxFileExists(pictures + "/Asset" + parent + "(5).jpg"));

    ASSERT_EQ(prompts.progress.size(), 1u);
    EXPECT_EQ(prompts.progress[0].caption, "Stowly Import");
    const std::vector<wxString>& statuses = prompts.progress[0].statuses;
    for (const char* table : {"Assets", "Categories", "Dealers", "NotebookItems"})
        EXPECT_NE(std::find(statuses.begin(), statuses.end(), wxString("Importing Table '") + table + "'"),
                  statuses.end())
            << table;
}

TEST_F(DataFileMergeTest, TheImportFolderIsMergedAndEmptiedOfWhatWasMerged) {
    program.SetDataFileMerge(&merge);
    const wxString folder = core.MakeProductFolder("IMPORT");
    ASSERT_TRUE(wxCopyFile(other, folder + "MyAssets.mdb", true));
    ASSERT_TRUE(wxCopyFile(other, folder + "Backup.mdb", true));
    const long before = Scalar("SELECT count(*) FROM Assets");
    program.ImportDroppedDataFiles();
    program.SetDataFileMerge(nullptr);
    EXPECT_FALSE(wxFileExists(folder + "MyAssets.mdb"));
    EXPECT_TRUE(wxFileExists(folder + "Backup.mdb"));
    EXPECT_EQ(backup.calls, 1);
    EXPECT_EQ(Scalar("SELECT count(*) FROM Assets"), before + 4);
}

TEST_F(DataFileMergeTest, TheRealLocalBackupIsTakenBeforeTheMerge) {
    const wxString backupFolder = dir.File("Backup");
    wxMkdir(backupFolder);
    core.SetBackupDirectory(backupFolder + "/");
    CLocalBackup local(program);
    merge::CDataFileMerge merge(program, [&local] { return local.BackupToZip(false, true, false); });
    const long before = Scalar("SELECT count(*) FROM Assets");
    EXPECT_TRUE(merge.MergeDataFile(other)) << Messages();
    wxArrayString archives;
    wxDir::GetAllFiles(backupFolder, &archives, "*.zip", wxDIR_FILES);
    EXPECT_EQ(archives.size(), 1u);
    EXPECT_EQ(Scalar("SELECT count(*) FROM Assets"), before + 4);
}

} // namespace
