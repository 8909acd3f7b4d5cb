// The schema's creation statements and the upgrade's statement lists, as the program runs them,
// on real files: each statement succeeds or fails with the Jet number the upgrade expects, and a
// replay on an upgraded file changes nothing but what it always changes.
#include "platform/jet/JetCatalog.h"
#include "tests/platform/jet/JetTestFile.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using jet_test::JetFile;

struct Creation {
    const char* table;
    std::vector<std::string> statements;
};

// The tables the upgrade creates, each with its primary index, in the upgrade's order.
std::vector<Creation> TableCreations() {
    return {
        {"DisposalMethods",
         {"CREATE TABLE DisposalMethods (DisposalMethodID AUTOINCREMENT NOT NULL, DisposalMethodName "
          "TEXT(255));",
          "CREATE INDEX PrimaryKey ON DisposalMethods (DisposalMethodID) WITH PRIMARY"}},
        {"Vehicles",
         {"CREATE TABLE Vehicles (VehicleID AUTOINCREMENT NOT NULL, VIN TEXT(50), VehicleMake TEXT(50), "
          "VehicleModel "
          "TEXT(50), VehicleYear INTEGER4, PurchaseOdometer INTEGER4, CurrentOdometer INTEGER4, TypeStyle "
          "TEXT(50), "
          "LocationID INTEGER4, DeptID INTEGER4, PurchaseDate DATETIME, PurchaseCost CURRENCY, VendorID "
          "INTEGER4, "
          "InsurerID INTEGER4, VehicleColor TEXT(50), VehicleLicenseNumber TEXT(50), VehicleNotes MEMO, "
          "EmployeeDriverID INTEGER4);",
          "CREATE INDEX PrimaryKey ON Vehicles (VehicleID) WITH PRIMARY"}},
        {"Attachments",
         {"CREATE TABLE Attachments (ItemID AUTOINCREMENT NOT NULL, Description TEXT(255), ParentItemID "
          "INTEGER4, "
          "Path MEMO, AttachmentType INTEGER4, Notes MEMO, Imported YESNO);",
          "CREATE INDEX PrimaryKey ON Attachments (ItemID) WITH PRIMARY"}},
        {"DepreciationInfo",
         {"CREATE TABLE DepreciationInfo (ID AUTOINCREMENT NOT NULL, AssetID INTEGER4, EndDate DATETIME, "
          "CurrentDepreciation CURRENCY, AccumulatedDepreciation CURRENCY, CarryingValue CURRENCY, Monthly "
          "YESNO);",
          "CREATE INDEX PrimaryKey ON DepreciationInfo (ID) WITH PRIMARY"}},
        {"Employees",
         {"CREATE TABLE Employees (EmployeeID AUTOINCREMENT NOT NULL, EmployeeNumber TEXT(50), LastName "
          "TEXT(50), "
          "FirstName TEXT(50), Middle TEXT(50), Title TEXT(50), TitleOf TEXT(50), BirthDate DATETIME, "
          "LocationID "
          "INTEGER4, DeptID INTEGER4, HireDate DATETIME, Address TEXT(150), City TEXT(50), Region TEXT(50), "
          "PostalCode TEXT(50), Country TEXT(50), HomePhone TEXT(50), CellPhone TEXT(50), Extension "
          "TEXT(50), "
          "DirectLine TEXT(50), Notes MEMO, ReportsTo INTEGER4, Email TEXT(255), ReleaseDate DATETIME, "
          "CompanyClientID INTEGER4);",
          "CREATE INDEX PrimaryKey ON Employees (EmployeeID) WITH PRIMARY"}},
        {"FieldNames",
         {"CREATE TABLE FieldNames (ID AUTOINCREMENT NOT NULL, OriginalFieldName TEXT(50), NewFieldName "
          "TEXT(50), "
          "FieldType INTEGER4);",
          "CREATE INDEX PrimaryKey ON FieldNames (ID) WITH PRIMARY"}},
        {"CompanyInfo",
         {"CREATE TABLE CompanyInfo (AutoID AUTOINCREMENT NOT NULL, CompanyName TEXT(255), Address1 "
          "TEXT(120), City "
          "TEXT(50), Region TEXT(50), PostalCode TEXT(50), Country TEXT(50), Phone TEXT(120), Fax TEXT(50), "
          "Email "
          "TEXT(120), Address2 TEXT(120), LogoPath TEXT(255), AssetPrefix TEXT(120), CompanyClientID "
          "INTEGER4, "
          "GenerateAssetNumber YESNO, FiscalYearStart INTEGER4, PartialYearConvention INTEGER4, "
          "StatusStrings MEMO, "
          "SectionStrings MEMO, AddAssetGeneralNotToShow TEXT(255), AddAssetAdditionalNotToShow TEXT(255));",
          "CREATE INDEX PrimaryKey ON CompanyInfo (AutoID) WITH PRIMARY",
          "INSERT INTO CompanyInfo (CompanyName) VALUES ('>> Company Name <<');",
          "INSERT INTO CompanyInfo (StatusStrings) VALUES ('Checked Out;Checked In;ACTIVE;INACTIVE;In Use;In "
          "Storage;Loaned Out;Out for Repair;Assigned;Missing;Stolen;Reserved;Awaiting Disposal;');",
          "INSERT INTO CompanyInfo (SectionStrings) VALUES ('');",
          "INSERT INTO CompanyInfo (AddAssetGeneralNotToShow) VALUES ('');",
          "INSERT INTO CompanyInfo (AddAssetAdditionalNotToShow) VALUES ('');"}},
        {"DepreciationMethods",
         {"CREATE TABLE DepreciationMethods (ID AUTOINCREMENT NOT NULL, MethodName TEXT(50), MethodComments "
          "TEXT(255), DepreciationID INTEGER4, PercentageData TEXT(255));",
          "CREATE INDEX PrimaryKey ON DepreciationMethods (ID) WITH PRIMARY",
          "INSERT INTO CompanyInfo (CompanyName) VALUES ('>> Company Name <<');"}},
        {"Sets",
         {"CREATE TABLE Sets (NameId AUTOINCREMENT NOT NULL, Name TEXT(64), Description TEXT(255));",
          "CREATE INDEX PrimaryKey ON Sets (NameId) WITH PRIMARY"}},
    };
}

std::vector<std::string> FieldNameCreationRows() {
    const char* const values[] = {
        "(726, 'Size', 0)",
        "(7, 'Shape', 0)",
        "(35, 'User Field 3', 1)",
        "(725, 'Made Of', 0)",
        "(724, 'Color', 0)",
        "(708, 'Number Made', 0)",
        "(454, 'Tax 2', 0)",
        "(453, 'Tax 1', 0)",
        "(67, 'User Boolean Field 3', 4)",
        "(66, 'User Boolean Field 2', 4)",
        "(65, 'User Boolean Field 1', 4)",
        "(64, 'User Currency Field 2', 3)",
        "(63, 'User Currency Field 1', 3)",
        "(62, 'User Date Field 2', 2)",
        "(914, 'User Date Field 1', 2)",
        "(44, 'User Field 12', 1)",
        "(43, 'User Field 11', 1)",
        "(42, 'User Field 10', 1)",
        "(41, 'User Field 9', 1)",
        "(40, 'User Field 8', 1)",
        "(39, 'User Field 7', 1)",
        "(38, 'User Field 6', 1)",
        "(37, 'User Field 5', 1)",
        "(36, 'User Field 4', 1)",
        "(728, 'Year', 0)",
        "(729, 'User Field 1', 1)",
        "(730, 'User Field 2', 1)",
        "(771, 'User Fields', 100)",
    };
    std::vector<std::string> rows;
    for (const char* v : values)
        rows.push_back(std::string("INSERT INTO FieldNames (ID, OriginalFieldName, FieldType) VALUES ") + v);
    return rows;
}

// The 112 default caption rows, in the form the caption loop writes them.
std::vector<std::string> DefaultCaptionRows() {
    std::vector<std::tuple<int, std::string, int>> rows = {
        {701, "Room", 0},   {700, "Location", 0},     {30, "Section", 0},     {706, "Warranty Expire", 0},
        {749, "Status", 0}, {723, "Manufacturer", 0}, {35, "User Field 2", 1}};
    for (int n = 4; n <= 12; ++n)
        rows.emplace_back(n + 32, "User Field " + std::to_string(n), 1);
    const int ids[] = {80, 82,  83,  91,  92,  93,  94,  95,  96,  97, 98,
                       99, 100, 101, 105, 106, 107, 108, 112, 113, 147};
    for (int n = 13; n <= 33; ++n)
        rows.emplace_back(ids[n - 13], "User Field " + std::to_string(n), 1);
    for (int n = 34; n <= 100; ++n)
        rows.emplace_back(n + 171, "User Field " + std::to_string(n), 1);
    const std::tuple<int, std::string, int> rest[] = {
        {62, "User Date Field 2", 2},     {45, "User Date Field 1", 2},    {64, "User Currency Field 2", 3},
        {63, "User Currency Field 1", 3}, {65, "User Boolean Field 1", 4}, {67, "User Boolean Field 3", 4},
        {66, "User Boolean Field 2", 4},  {771, "User Fields", 100}};
    rows.insert(rows.end(), std::begin(rest), std::end(rest));
    std::vector<std::string> statements;
    for (const auto& [id, caption, type] : rows)
        statements.push_back("INSERT INTO FieldNames (ID, OriginalFieldName, FieldType) VALUES (" +
                             std::to_string(id) + ",'" + caption + "'," + std::to_string(type) + ");");
    return statements;
}

std::vector<std::string> StatementList() {
    std::vector<std::string> s = {
        "ALTER TABLE Customers ADD COLUMN CustomerName TEXT(50)",
        "ALTER TABLE Dealers ADD COLUMN DealerName TEXT(50)",
        "ALTER TABLE BrindleLocations ADD COLUMN LocationName TEXT(50)",
        "ALTER TABLE Rooms ADD COLUMN DeptName TEXT(50)",
        "ALTER TABLE Categories ADD COLUMN CategoryName TEXT(50)",
        "UPDATE Customers SET CustomerName = Name",
        "UPDATE Dealers SET DealerName = Name",
        "UPDATE Categories SET CategoryName = Name",
        "UPDATE Rooms SET DeptName = Name",
        "UPDATE BrindleLocations SET LocationName = Name",
        "DROP INDEX ID ON CompanyInfo",
        "DROP INDEX PrimaryKey ON CompanyInfo",
        "DROP INDEX TypeID ON Categories",
        "ALTER TABLE CompanyInfo DROP COLUMN ID",
        "ALTER TABLE CompanyInfo ADD COLUMN AutoID AUTOINCREMENT",
        "CREATE INDEX PrimaryKey ON CompanyInfo (AutoID) WITH PRIMARY",
        "ALTER TABLE BrindleLocations DROP COLUMN Name",
        "ALTER TABLE BrindleLocations DROP COLUMN Comments",
        "ALTER TABLE Rooms DROP COLUMN Name",
        "ALTER TABLE Customers DROP COLUMN Name",
        "ALTER TABLE Dealers DROP COLUMN Name",
        "ALTER TABLE Categories DROP COLUMN Name",
        "ALTER TABLE Rooms DROP COLUMN Comments",
        "ALTER TABLE [Assets] ALTER COLUMN [Serial Number] TEXT(255)",
        "ALTER TABLE [Assets] ALTER COLUMN [Condition] TEXT(100)",
        "ALTER TABLE [Assets] ALTER COLUMN [DescriptiveName] TEXT(255)",
        "ALTER TABLE [Assets] ALTER COLUMN [BrandName] TEXT(255)",
        "ALTER TABLE [Assets] ALTER COLUMN [ModelNum] TEXT(255)",
        "ALTER TABLE [Assets] ALTER COLUMN [Invoice] TEXT(255)",
        "ALTER TABLE [Assets] ALTER COLUMN [AssetNum] TEXT(255)",
        "ALTER TABLE [Assets] ALTER COLUMN [Section] TEXT(255)",
        "ALTER TABLE [Assets] ALTER COLUMN [BarCode] TEXT(100)",
    };
    for (int i = 1; i <= 16; ++i)
        s.push_back("ALTER TABLE [Assets] ALTER COLUMN [Image" + std::to_string(i) + "Caption] TEXT(255)");
    const char* const rest[] = {
        "ALTER TABLE [Assets] ADD COLUMN NewDepPercent DOUBLE",
        "ALTER TABLE [Assets] ADD COLUMN AssignedToCustomer INTEGER4",
        "ALTER TABLE [Assets] ADD COLUMN CheckOutDate DATETIME",
        "ALTER TABLE [Assets] ADD COLUMN CheckOutDueDate DATETIME",
        "ALTER TABLE [Assets] ADD COLUMN LastAudited DATETIME",
        "ALTER TABLE [Assets] ADD COLUMN AccountCode TEXT(100)",
        "ALTER TABLE [Assets] ADD COLUMN LabelLastPrinted DATETIME",
        "ALTER TABLE [Assets] ADD COLUMN NumLabelsToPrint INTEGER4",
        "ALTER TABLE [Assets] ADD COLUMN LastAuditedByEmployee INTEGER4",
        "ALTER TABLE [Assets] ADD COLUMN ValuationDate DATETIME",
        "ALTER TABLE [Assets] ADD COLUMN AppraisedBy TEXT(255)",
        "ALTER TABLE [Assets] ADD COLUMN InsuranceExpire DATETIME",
        "ALTER TABLE [Assets] ADD COLUMN AssignedToVehicle INTEGER4",
        "ALTER TABLE [Assets] ADD COLUMN AskingPrice CURRENCY",
        "UPDATE [Assets] SET AssignedToCustomer = 0 WHERE AssignedToCustomer IS NULL",
        "UPDATE [Assets] SET AssignedToVehicle = 0 WHERE AssignedToVehicle IS NULL",
        "UPDATE [Assets] SET NewDepPercent = 0.0 WHERE NewDepPercent IS NULL",
        "UPDATE [Assets] SET NewDepPercent = DepPercent WHERE DepPercent > 0",
        "ALTER TABLE [Assets] ADD COLUMN Author TEXT(255)",
        "ALTER TABLE [Assets] ADD COLUMN ASIN TEXT(255)",
        "ALTER TABLE [Assets] ADD COLUMN UDDate3 DATETIME",
    };
    s.insert(s.end(), std::begin(rest), std::end(rest));
    return s;
}

const char* const kFieldNameCorrections[] = {
    "UPDATE FieldNames SET FieldType = 1 WHERE ID >= 35 AND ID <= 67",
    "UPDATE FieldNames SET FieldType = 1 WHERE ID >= 729 AND ID <= 730",
    "UPDATE FieldNames SET OriginalFieldName = 'Room' WHERE ID = 701",
    "UPDATE FieldNames SET FieldType = 2 WHERE ID = 45 OR ID = 62",
    "UPDATE FieldNames SET FieldType = 3 WHERE ID = 63 OR ID = 64",
    "UPDATE FieldNames SET FieldType = 4 WHERE ID >= 65 AND ID <= 67",
    "UPDATE FieldNames SET FieldType = 100 WHERE ID = 771",
    "UPDATE FieldNames SET NewFieldName = 'User Fields' WHERE ID = 771 AND NewFieldName = ''",
};

// The per-table column lists: each entry after its table's prefix.
std::vector<std::string> ColumnLists() {
    std::vector<std::pair<std::string, std::string>> assets = {
        {"SetId", "INTEGER4"},        {"SetId2", "INTEGER4"},      {"SetId3", "INTEGER4"},
        {"Status", "TEXT(50)"},       {"DepMethod", "INTEGER4"},   {"PlacedIntoService", "DATETIME"},
        {"SalvageValue", "CURRENCY"}, {"LifeInYears", "INTEGER4"}, {"BusinessUsePct", "INTEGER4"},
        {"AssetNum", "TEXT(255)"},    {"TrackStatus", "YESNO"},    {"TrackLocation", "YESNO"},
        {"DepPercent", "INTEGER4"},   {"DepFirstYear", "YESNO"},   {"PlacedOutService", "DATETIME"},
        {"Tax1", "CURRENCY"},         {"Tax2", "CURRENCY"},        {"BaseCost", "CURRENCY"},
        {"Section", "TEXT(255)"},     {"BarCode", "TEXT(100)"},    {"LeaseBegin", "DATETIME"},
        {"LeaseEnd", "DATETIME"},     {"LeaseDesc", "TEXT(255)"},  {"AssignedToEmployee", "INTEGER4"}};
    for (int i = 3; i <= 12; ++i)
        assets.emplace_back("UD" + std::to_string(i), "TEXT(50)");
    const std::pair<const char*, const char*> more[] = {{"UDDate1", "DATETIME"},
                                                        {"UDDate2", "DATETIME"},
                                                        {"UDCurr1", "CURRENCY"},
                                                        {"UDCurr2", "CURRENCY"},
                                                        {"UDBool1", "YESNO"},
                                                        {"UDBool2", "YESNO"},
                                                        {"UDBool3", "YESNO"},
                                                        {"DisposalAccumDepr", "CURRENCY"},
                                                        {"DisposalMethod", "INTEGER4"},
                                                        {"DisposalBV", "CURRENCY"},
                                                        {"DisposalGainLoss", "CURRENCY"},
                                                        {"CompanyClientID", "INTEGER4"},
                                                        {"ImportOldID", "INTEGER4"},
                                                        {"LifeInMonths", "INTEGER4"},
                                                        {"PriorDepreciation", "CURRENCY"},
                                                        {"PriorEndingPeriod", "TEXT(50)"},
                                                        {"Created", "DATETIME"},
                                                        {"CreatedBy", "TEXT(50)"},
                                                        {"LastModified", "DATETIME"},
                                                        {"LastModifiedBy", "TEXT(50)"},
                                                        {"UsePrior", "YESNO"},
                                                        {"PriorEndingOffset", "INTEGER4"},
                                                        {"TaxSection", "TEXT(50)"},
                                                        {"UseDisposal", "YESNO"},
                                                        {"ParentItem", "INTEGER4"},
                                                        {"Level3ID", "INTEGER4"}};
    for (const auto& m : more)
        assets.emplace_back(m.first, m.second);
    for (int i = 1; i <= 16; ++i)
        assets.emplace_back("Image" + std::to_string(i) + "Caption", "TEXT(50)");
    for (int i = 13; i <= 100; ++i)
        assets.emplace_back("UD" + std::to_string(i), "TEXT(50)");
    std::vector<std::string> s;
    for (const auto& [name, type] : assets) {
        const char* gap = (name == "Tax2" || name == "Level3ID") ? "\t" : " ";
        s.push_back("ALTER TABLE [Assets] ADD COLUMN " + name + gap + type);
    }
    auto list = [&](const std::string& table, std::vector<std::pair<std::string, std::string>> entries) {
        for (const auto& [name, type] : entries)
            s.push_back("ALTER TABLE [" + table + "] ADD COLUMN " + name + " " + type);
    };
    std::vector<std::pair<std::string, std::string>> categories = {
        {"CategoryName", "TEXT(50)"}, {"Description", "TEXT(50)"},    {"NumberOrCode", "TEXT(50)"},
        {"CatDepMethod", "INTEGER4"}, {"CatLifeInYears", "INTEGER4"}, {"CompanyClientID", "INTEGER4"}};
    for (int i = 1; i <= 25; ++i)
        categories.emplace_back("UD" + std::to_string(i), "TEXT(50)");
    list("Categories", categories);
    list("NotebookItems", {{"Type", "TEXT(50)"},
                           {"AssignedToEmployee", "INTEGER4"},
                           {"AssignedTo", "TEXT(50)"},
                           {"DueDate", "DATETIME"},
                           {"CompletionDate", "DATETIME"},
                           {"Imported", "YESNO"},
                           {"Vendor", "INTEGER4"},
                           {"Invoice", "TEXT(50)"},
                           {"InvoiceDate", "DATETIME"},
                           {"Quantity", "TEXT(50)"},
                           {"Odometer", "TEXT(50)"},
                           {"AssignedToCustomer", "INTEGER4"},
                           {"ChangedByUser", "TEXT(70)"},
                           {"ParentItemType", "INTEGER4"}});
    list("Rooms", {{"DeptName", "TEXT(50)"},
                   {"RoomNotes", "TEXT(255)"},
                   {"LocationID", "INTEGER4"},
                   {"ImportID", "INTEGER4"},
                   {"NumberOrCode", "TEXT(50)"}});
    list("Attachments", {{"Notes", "MEMO"}, {"Imported", "YESNO"}});
    list("Customers", {{"CustomerName", "TEXT(50)"}});
    list("Dealers", {{"DealerName", "TEXT(50)"}});
    list("DepreciationInfo", {{"Monthly", "YESNO"}});
    list("CompanyInfo", {{"AssetPrefix", "TEXT(50)"},
                         {"CompanyClientID", "INTEGER4"},
                         {"GenerateAssetNumber", "YESNO"},
                         {"FiscalYearStart", "INTEGER4"},
                         {"PartialYearConvention", "INTEGER4"},
                         {"SectionStrings", "MEMO"},
                         {"StatusStrings", "MEMO"},
                         {"AddAssetGeneralNotToShow", "TEXT(255)"},
                         {"AddAssetAdditionalNotToShow", "TEXT(255)"}});
    list("Employees", {{"CompanyClientID", "INTEGER4"}});
    list("BrindleLocations", {{"LocationName", "TEXT(50)"},
                              {"LocationNotes", "TEXT(255)"},
                              {"NumberOrCode", "TEXT(50)"},
                              {"CompanyClientID", "INTEGER4"},
                              {"LocationBarcode", "TEXT(100)"}});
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
    for (const Creation& c : TableCreations()) {
        const bool fieldNamesStep = std::string(c.table) == "FieldNames";
        if (!jet::TableExists(f.Db(), c.table)) {
            run.createdTables.push_back(c.table);
            std::vector<std::string> block = c.statements;
            if (fieldNamesStep)
                for (const std::string& row : FieldNameCreationRows())
                    block.push_back(row);
            for (const std::string& s : block) {
                const long error = f.ErrorOf(s);
                run.creationErrors.push_back(error);
                if (error)
                    break; // the rest of the block is skipped
            }
            if (std::string(c.table) == "DisposalMethods")
                run.dropConstraint =
                    f.ErrorOf("ALTER TABLE Collections DROP CONSTRAINT CollectionsTessel2001MAINCOLLECTION");
        }
        if (fieldNamesStep) {
            for (const std::string& s : DefaultCaptionRows()) {
                const long error = f.ErrorOf(s);
                run.captionErrors.push_back(error);
                if (error == jet::kErrInsertUnknownField)
                    return run;
            }
        }
    }
    for (const std::string& s : StatementList())
        run.statementErrors.push_back(f.ErrorOf(s));
    f.ErrorOf("UPDATE CompanyInfo SET StatusStrings = 'Checked Out;Checked In;In Use;ACTIVE;INACTIVE;In "
              "Storage;Loaned "
              "Out;Out for Repair;Assigned;Missing;Stolen;Reserved;Awaiting Disposal;'");
    for (const char* s : kFieldNameCorrections) {
        run.correctionErrors.push_back(f.ErrorOf(s));
        if (run.correctionErrors.back())
            break;
    }
    for (const std::string& s : ColumnLists())
        run.columnListErrors.push_back(f.ErrorOf(s));
    run.notebookUpdate =
        f.ErrorOf("UPDATE NotebookItems SET ParentItemType = 0 WHERE ParentItemType IS NULL;");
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
    EXPECT_EQ(Tally(first.creationErrors), (std::map<long, int>{{0, 45}}));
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
    EXPECT_EQ(Tally(tail), (std::map<long, int>{{0, 21}}));
    EXPECT_EQ(first.correctionErrors, std::vector<long>(8, 0));
    EXPECT_EQ(Tally(first.columnListErrors).at(0) + Tally(first.columnListErrors).at(jet::kErrFieldExists),
              static_cast<int>(ColumnLists().size()));
    EXPECT_EQ(first.notebookUpdate, 0);

    // What the upgrade made of the data.
    EXPECT_EQ(f.Value("SELECT CustomerName FROM Customers"), "Acme");
    EXPECT_EQ(f.Value("SELECT DeptName FROM Rooms"), "Kitchen");
    EXPECT_EQ(f.Value("SELECT LocationName FROM BrindleLocations"), "Home");
    // The old company row is numbered first; creating DepreciationMethods added one more.
    EXPECT_EQ(f.Rows("SELECT AutoID, CompanyName FROM CompanyInfo ORDER BY AutoID"),
              (std::vector<std::string>{"1|Old Company", "2|>> Company Name <<"}));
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
    expectedReplay.insert(expectedReplay.end(), 3, jet::kErrFieldExists);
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
    EXPECT_EQ(f.Value("SELECT COUNT(*) FROM CompanyInfo"), "6");
    EXPECT_EQ(f.Value("SELECT CompanyName FROM CompanyInfo ORDER BY AutoID"), ">> Company Name <<");
    EXPECT_EQ(
        f.Value(
            "SELECT COUNT(*) FROM CompanyInfo WHERE StatusStrings LIKE 'Checked Out;Checked In;In Use;*'"),
        "6");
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
