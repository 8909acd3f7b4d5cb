/*
 * Holds the Jet SQL that creates a data file's tables, fills default rows, adds columns and
 * indexes, and upgrades an older layout. Nothing here opens a database or runs a statement: the
 * functions answer texts and column lists, and running them is the caller's part. Their order
 * carries meaning, since a column must exist before it is filled or indexed, and an old column is
 * copied before it is dropped. Fixed lists are built on first use and handed out by reference; the
 * Assets layout is composed anew on each call. Several columns are spelled out both for new and
 * for older files, and the two must agree.
 */
#include "data/datafile/Schema.h"

#include "data/datafile/AssetsColumns.h"
#include "platform/jet/SqlQuoting.h"

#include <iterator>
#include <string>

namespace schema {

// The three texts are the table's name, its CREATE TABLE and the index that makes its key. The
// index has to run second, because it names a column of the table. WITH PRIMARY is what makes that
// column the primary key; AUTOINCREMENT alone does not.
const TableCreation kDisposalMethods{
    "DisposalMethods",
    "CREATE TABLE DisposalMethods (DisposalMethodID AUTOINCREMENT NOT NULL, DisposalMethodName TEXT(255));",
    "CREATE INDEX PrimaryKey ON DisposalMethods (DisposalMethodID) WITH PRIMARY"};

// LocationID, DeptID, VendorID, InsurerID and EmployeeDriverID are plain numbers without a
// REFERENCES clause, so Jet accepts any number in them, and deleting a record elsewhere leaves
// them unchanged.
const TableCreation kVehicles{
    "Vehicles",
    "CREATE TABLE Vehicles (VehicleID AUTOINCREMENT NOT NULL, VIN TEXT(50), VehicleMake TEXT(50), "
    "VehicleModel TEXT(50), VehicleYear INTEGER4, PurchaseOdometer INTEGER4, CurrentOdometer INTEGER4, "
    "TypeStyle TEXT(50), LocationID INTEGER4, DeptID INTEGER4, PurchaseDate DATETIME, PurchaseCost CURRENCY, "
    "VendorID INTEGER4, InsurerID INTEGER4, VehicleColor TEXT(50), VehicleLicenseNumber TEXT(50), "
    "VehicleNotes MEMO, EmployeeDriverID INTEGER4);",
    "CREATE INDEX PrimaryKey ON Vehicles (VehicleID) WITH PRIMARY"};

// Notes and Imported also stand in the Attachments list of ColumnLists, which gives them to a file
// whose table was made without them. A column added here needs an entry there too, or older files
// go without it.
const TableCreation kAttachments{
    "Attachments",
    "CREATE TABLE Attachments (ItemID AUTOINCREMENT NOT NULL, Description TEXT(255), ParentItemID INTEGER4, "
    "Path MEMO, AttachmentType INTEGER4, Notes MEMO, Imported YESNO);",
    "CREATE INDEX PrimaryKey ON Attachments (ItemID) WITH PRIMARY"};

// Monthly is repeated in ColumnLists for older files. The index that Indexes puts on AssetID is
// not unique, so one asset can have many rows here.
const TableCreation kDepreciationInfo{
    "DepreciationInfo",
    "CREATE TABLE DepreciationInfo (ID AUTOINCREMENT NOT NULL, AssetID INTEGER4, EndDate DATETIME, "
    "CurrentDepreciation CURRENCY, AccumulatedDepreciation CURRENCY, CarryingValue CURRENCY, Monthly YESNO);",
    "CREATE INDEX PrimaryKey ON DepreciationInfo (ID) WITH PRIMARY"};

// CompanyClientID is repeated in ColumnLists for older files. Indexes covers LastName and
// FirstName together, so renaming either column here would break that CREATE INDEX.
const TableCreation kEmployees{
    "Employees",
    "CREATE TABLE Employees (EmployeeID AUTOINCREMENT NOT NULL, EmployeeNumber TEXT(50), LastName TEXT(50), "
    "FirstName TEXT(50), Middle TEXT(50), Title TEXT(50), TitleOf TEXT(50), BirthDate DATETIME, "
    "LocationID INTEGER4, DeptID INTEGER4, HireDate DATETIME, Address TEXT(150), City TEXT(50), "
    "Region TEXT(50), PostalCode TEXT(50), Country TEXT(50), HomePhone TEXT(50), CellPhone TEXT(50), "
    "Extension TEXT(50), DirectLine TEXT(50), Notes MEMO, ReportsTo INTEGER4, Email TEXT(255), "
    "ReleaseDate DATETIME, CompanyClientID INTEGER4);",
    "CREATE INDEX PrimaryKey ON Employees (EmployeeID) WITH PRIMARY"};

// ID is an AutoNumber, yet FieldNameInsert writes it explicitly, which Jet permits. It has to,
// because FieldNamesCorrections addresses rows by fixed IDs, such as 701 for Room. Those inserts
// leave NewFieldName out, so it starts as Null.
const TableCreation kFieldNames{
    "FieldNames",
    "CREATE TABLE FieldNames (ID AUTOINCREMENT NOT NULL, OriginalFieldName TEXT(50), NewFieldName TEXT(50), "
    "FieldType INTEGER4);",
    "CREATE INDEX PrimaryKey ON FieldNames (ID) WITH PRIMARY"};

// The key is AutoID, the column that UpgradeStatements installs in place of an older ID, so new
// and upgraded files end with the same key. kCompanyInfoDefaultRow fills five of these columns and
// fails if one of them is renamed here alone.
const TableCreation kCompanyInfo{
    "CompanyInfo",
    "CREATE TABLE CompanyInfo (AutoID AUTOINCREMENT NOT NULL, CompanyName TEXT(255), Address1 TEXT(120), "
    "City TEXT(50), Region TEXT(50), PostalCode TEXT(50), Country TEXT(50), Phone TEXT(120), Fax TEXT(50), "
    "Email TEXT(120), Address2 TEXT(120), LogoPath TEXT(255), AssetPrefix TEXT(120), CompanyClientID "
    "INTEGER4, "
    "GenerateAssetNumber YESNO, FiscalYearStart INTEGER4, PartialYearConvention INTEGER4, StatusStrings "
    "MEMO, "
    "SectionStrings MEMO, AddAssetGeneralNotToShow TEXT(255), AddAssetAdditionalNotToShow TEXT(255));",
    "CREATE INDEX PrimaryKey ON CompanyInfo (AutoID) WITH PRIMARY"};

// ID is the key of the row. DepreciationID is a separate number that nothing here makes unique or
// ties to ID.
const TableCreation kDepreciationMethods{"DepreciationMethods",
                                         "CREATE TABLE DepreciationMethods (ID AUTOINCREMENT NOT NULL, "
                                         "MethodName TEXT(50), MethodComments TEXT(255), "
                                         "DepreciationID INTEGER4, PercentageData TEXT(255));",
                                         "CREATE INDEX PrimaryKey ON DepreciationMethods (ID) WITH PRIMARY"};

// Indexes puts a plain index on Name for the look-up by name. It is not unique, so Jet accepts two
// sets of the same name, and avoiding that is up to the code that inserts.
const TableCreation kSets{
    "Sets", "CREATE TABLE Sets (NameId AUTOINCREMENT NOT NULL, Name TEXT(64), Description TEXT(255));",
    "CREATE INDEX PrimaryKey ON Sets (NameId) WITH PRIMARY"};

// The constraint is named literally, so the statement takes effect just in a file whose
// Collections table has a constraint of exactly this name. On any other file Jet answers with an
// error.
const char* const kDropLegacyCollectionsConstraint =
    "ALTER TABLE Collections DROP CONSTRAINT CollectionsTessel2001MAINCOLLECTION";

// The table is built on the first call and lives as long as the program, so the reference stays
// valid. Its captions are string literals and need no storage of their own. The third value groups
// the user captions: 1 goes with the plain fields, 2 with the dates, 3 with the currencies and 4
// with the booleans. The order of the rows is free, since each brings its own ID.
const std::vector<FieldNameRow>& FieldNamesCreationRows() {
    static const std::vector<FieldNameRow> rows = {
        {726, "Size", 0},
        {7, "Shape", 0},
        {35, "User Field 3", 1},
        {725, "Made Of", 0},
        {724, "Color", 0},
        {708, "Number Made", 0},
        {454, "Tax 2", 0},
        {453, "Tax 1", 0},
        {67, "User Boolean Field 3", 4},
        {66, "User Boolean Field 2", 4},
        {65, "User Boolean Field 1", 4},
        {64, "User Currency Field 2", 3},
        {63, "User Currency Field 1", 3},
        {62, "User Date Field 2", 2},
        {914, "User Date Field 1", 2},
        {44, "User Field 12", 1},
        {43, "User Field 11", 1},
        {42, "User Field 10", 1},
        {41, "User Field 9", 1},
        {40, "User Field 8", 1},
        {39, "User Field 7", 1},
        {38, "User Field 6", 1},
        {37, "User Field 5", 1},
        {36, "User Field 4", 1},
        {728, "Year", 0},
        {729, "User Field 1", 1},
        {730, "User Field 2", 1},
        {771, "User Fields", 100},
    };
    return rows;
}

namespace {

// The captions "User Field n" of the default rows need a text that outlives the table.
std::vector<FieldNameRow> BuildDefaultCaptionRows() {
    // The rows keep bare pointers into these strings, hence the static storage. The function
    // appends to the vector and never clears it, so a second run would add the captions again and
    // could move the strings that the first table points to.
    static std::vector<std::string> userFieldCaptions;
    std::vector<std::pair<long, int>> userFields; // ID, n
    userFields.push_back({35, 2});
    // Fields 4 to 12 lie in one run of IDs, 32 above the field number: field 4 has ID 36 and field
    // 12 has ID 44, the same pairs as in FieldNamesCreationRows.
    for (int n = 4; n <= 12; ++n)
        userFields.push_back({n + 32, n});
    // The caption IDs by which the string table and the caption-to-field map know user fields
    // 13 to 33 (a row under any other ID would hold a name that no field shows).
    static const long ids13to33[] = {80, 82,  90,  91,  92,  93,  94,  95,  96,  97, 98,
                                     99, 915, 101, 918, 919, 920, 921, 929, 922, 147};
    // The index is the field number less 13: field 13 takes 80, field 25 takes 915 and field 33
    // takes 147, the last of the 21 entries. Raising the upper bound without lengthening the array
    // would read past its end.
    for (int n = 13; n <= 33; ++n)
        userFields.push_back({ids13to33[n - 13], n});
    // From here the IDs are regular again, 171 above the field number: 34 gives 205 and 100 gives
    // 271.
    for (int n = 34; n <= 100; ++n)
        userFields.push_back({n + 171, n});
    // Makes room for 98 captions at once (1 + 9 + 21 + 67), so that filling does not move strings
    // about. The filling loop must also end before the first c_str() is taken further down, since
    // a later push_back could invalidate it.
    userFieldCaptions.reserve(userFields.size());
    for (const auto& [id, n] : userFields)
        userFieldCaptions.push_back("User Field " + std::to_string(n));

    std::vector<FieldNameRow> rows = {
        {701, "Room", 0},   {700, "Location", 0},     {30, "Section", 0}, {706, "Warranty Expire", 0},
        {749, "Status", 0}, {723, "Manufacturer", 0},
    };
    // Both vectors were filled in the same order, so index i pairs an ID with its own caption:
    // entry 1 is ID 36 with "User Field 4". The stored pointer holds as long as userFieldCaptions
    // is neither extended nor changed.
    for (size_t i = 0; i < userFields.size(); ++i)
        rows.push_back({userFields[i].first, userFieldCaptions[i].c_str(), 1});
    const FieldNameRow rest[] = {
        {62, "User Date Field 2", 2},     {45, "User Date Field 1", 2},    {64, "User Currency Field 2", 3},
        {63, "User Currency Field 1", 3}, {65, "User Boolean Field 1", 4}, {67, "User Boolean Field 3", 4},
        {66, "User Boolean Field 2", 4},  {771, "User Fields", 100},
    };
    // The rows are copied out of the local array, and their captions are literals, so nothing
    // points into the array after the return. The finished table has 6 + 98 + 8 = 112 rows.
    rows.insert(rows.end(), std::begin(rest), std::end(rest));
    return rows;
}

} // namespace

// The static initializer runs the builder a single time, even when several threads arrive
// together. The caption pointers rely on that, so call this function and not the builder.
const std::vector<FieldNameRow>& DefaultCaptionRows() {
    static const std::vector<FieldNameRow> rows = BuildDefaultCaptionRows();
    return rows;
}

// The caption is joined on after formatting and is not part of a format string, so a percent sign
// in it would stay plain text. For {62, "User Date Field 2", 2} the values come out as 62, the
// caption as QuoteSqlText writes it, and 2. The caption is read as UTF-8.
wxString FieldNameInsert(const FieldNameRow& row) {
    return wxString::Format("INSERT INTO FieldNames (ID, OriginalFieldName, FieldType) VALUES (%ld,",
                            row.id) +
           jet::QuoteSqlText(wxString::FromUTF8(row.caption)) + wxString::Format(",%ld);", row.fieldType);
}

// Needs a CompanyInfo table that already has the status, section and AddAsset columns, as
// kCompanyInfo creates it. The statuses form one text in which a semicolon ends each of the 13
// entries, the last included. The literal is broken inside "In Use"; the blank before the break
// belongs to the text.
const char* const kCompanyInfoDefaultRow =
    "INSERT INTO CompanyInfo (CompanyName, StatusStrings, SectionStrings, AddAssetGeneralNotToShow, "
    "AddAssetAdditionalNotToShow) VALUES ('>> Company Name <<', 'Checked Out;Checked In;ACTIVE;INACTIVE;In "
    "Use;In Storage;Loaned Out;Out for Repair;Assigned;Missing;Stolen;Reserved;Awaiting Disposal;', '', '', "
    "'');";

// Names CompanyName alone, so it also works on a table that lacks the columns
// kCompanyInfoDefaultRow fills. Those columns, where present, stay unset in the new row.
const char* const kCompanyInfoPlaceholderRow =
    "INSERT INTO CompanyInfo (CompanyName) VALUES ('>> Company Name <<');";

// Holds the same 13 statuses as kCompanyInfoDefaultRow, with In Use moved ahead of ACTIVE. There
// is no WHERE clause, so it replaces the list in every row, including one the user has edited; run
// it just where that is wanted. A status added to one of the two texts belongs in the other as
// well.
const char* const kStatusStringsUpdate =
    "UPDATE CompanyInfo SET StatusStrings = 'Checked Out;Checked In;In Use;ACTIVE;INACTIVE;In Storage;Loaned "
    "Out;Out for Repair;Assigned;Missing;Stolen;Reserved;Awaiting Disposal;'";

// The statements are to be run front to back on an existing file. On a file that has been through
// them before, many fail because the new column is there or the old one is gone, so the run has to
// go on after such an error.
const std::vector<wxString>& UpgradeStatements() {
    static const std::vector<wxString> statements = [] {
        // Each new name column is added, then filled from Name, and Name is dropped last; dropping
        // it sooner would lose the names. On CompanyInfo the indexes go before column ID, because
        // Jet refuses to drop a column that an index uses, and PrimaryKey is made again once
        // AutoID exists. In a replay PrimaryKey is dropped, adding AutoID fails since it is there,
        // and the index is then put back on it.
        std::vector<wxString> s = {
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
        // AssetsColumnEntries adds these captions as TEXT(50), and this widens them. The widening
        // takes effect just where the columns already exist.
        for (int n = 1; n <= 16; ++n)
            s.push_back(wxString::Format("ALTER TABLE [Assets] ALTER COLUMN [Image%dCaption] TEXT(255)", n));
        // Each UPDATE stands after the ADD COLUMN it relies on. For an item with DepPercent 20,
        // NewDepPercent is added as Null, set to 0.0 and then to 20; an item that already has 12.5
        // matches neither condition and keeps it. DepPercent itself comes from
        // AssetsColumnEntries.
        const char* rest[] = {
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
            // Carries the old whole-number percentage over only where no new one was entered, so
            // that replaying the upgrade never overwrites a percentage the user typed.
            "UPDATE [Assets] SET NewDepPercent = DepPercent WHERE DepPercent > 0 AND "
            "(NewDepPercent IS NULL OR NewDepPercent = 0)",
            "ALTER TABLE [Assets] ADD COLUMN Author TEXT(255)",
            "ALTER TABLE [Assets] ADD COLUMN ASIN TEXT(255)",
            "ALTER TABLE [Assets] ADD COLUMN UDDate3 DATETIME",
            // The column count the schema check expects of a current file includes this column,
            // so a file this program upgrades reaches it.
            "ALTER TABLE [Assets] ADD COLUMN Reserved4 TEXT(50)",
        };
        s.insert(s.end(), std::begin(rest), std::end(rest));
        return s;
    }();
    return statements;
}

// Order matters, because the first statement gives type 1 to the whole range 35 to 67 and later
// ones correct parts of it: ID 62 becomes 1 and then 2, ID 66 becomes 1 and then 4. Moving the
// broad statement down would undo the others. The last one replaces just an empty text, so a name
// the user has given stays. Running the list again ends in the same state.
const std::vector<wxString>& FieldNamesCorrections() {
    static const std::vector<wxString> statements = {
        "UPDATE FieldNames SET FieldType = 1 WHERE ID >= 35 AND ID <= 67",
        "UPDATE FieldNames SET FieldType = 1 WHERE ID >= 729 AND ID <= 730",
        "UPDATE FieldNames SET OriginalFieldName = 'Room' WHERE ID = 701",
        "UPDATE FieldNames SET FieldType = 2 WHERE ID = 45 OR ID = 62",
        "UPDATE FieldNames SET FieldType = 3 WHERE ID = 63 OR ID = 64",
        "UPDATE FieldNames SET FieldType = 4 WHERE ID >= 65 AND ID <= 67",
        "UPDATE FieldNames SET FieldType = 100 WHERE ID = 771",
        "UPDATE FieldNames SET NewFieldName = 'User Fields' WHERE ID = 771 AND NewFieldName = ''",
    };
    return statements;
}

namespace {

// Entries leave out ALTER TABLE and the table name, which MakeList supplies as the prefix. Jet
// puts an added column behind the existing ones, so the order here becomes the order in the
// upgraded file and should not be rearranged. The list has 24 + 10 + 26 + 16 + 88 = 164 entries.
// The tab in two of them is plain white space to Jet, but code that splits an entry has to allow
// for it.
std::vector<wxString> AssetsColumnEntries() {
    std::vector<wxString> e = {
        "ADD COLUMN SetId INTEGER4",
        "ADD COLUMN SetId2 INTEGER4",
        "ADD COLUMN SetId3 INTEGER4",
        "ADD COLUMN Status TEXT(50)",
        "ADD COLUMN DepMethod INTEGER4",
        "ADD COLUMN PlacedIntoService DATETIME",
        "ADD COLUMN SalvageValue CURRENCY",
        "ADD COLUMN LifeInYears INTEGER4",
        "ADD COLUMN BusinessUsePct INTEGER4",
        "ADD COLUMN AssetNum TEXT(255)",
        "ADD COLUMN TrackStatus YESNO",
        "ADD COLUMN TrackLocation YESNO",
        "ADD COLUMN DepPercent INTEGER4",
        "ADD COLUMN DepFirstYear YESNO",
        "ADD COLUMN PlacedOutService DATETIME",
        "ADD COLUMN Tax1 CURRENCY",
        "ADD COLUMN Tax2\tCURRENCY",
        "ADD COLUMN BaseCost CURRENCY",
        "ADD COLUMN Section TEXT(255)",
        "ADD COLUMN BarCode TEXT(100)",
        "ADD COLUMN LeaseBegin DATETIME",
        "ADD COLUMN LeaseEnd DATETIME",
        "ADD COLUMN LeaseDesc TEXT(255)",
        "ADD COLUMN AssignedToEmployee INTEGER4",
    };
    // UD1 and UD2 are not among the entries; the added run begins at UD3.
    for (int n = 3; n <= 12; ++n)
        e.push_back(wxString::Format("ADD COLUMN UD%d TEXT(50)", n));
    const char* middle[] = {
        "ADD COLUMN UDDate1 DATETIME",
        "ADD COLUMN UDDate2 DATETIME",
        "ADD COLUMN UDCurr1 CURRENCY",
        "ADD COLUMN UDCurr2 CURRENCY",
        "ADD COLUMN UDBool1 YESNO",
        "ADD COLUMN UDBool2 YESNO",
        "ADD COLUMN UDBool3 YESNO",
        "ADD COLUMN DisposalAccumDepr CURRENCY",
        "ADD COLUMN DisposalMethod INTEGER4",
        "ADD COLUMN DisposalBV CURRENCY",
        "ADD COLUMN DisposalGainLoss CURRENCY",
        "ADD COLUMN CompanyClientID INTEGER4",
        "ADD COLUMN ImportOldID INTEGER4",
        "ADD COLUMN LifeInMonths INTEGER4",
        "ADD COLUMN PriorDepreciation CURRENCY",
        "ADD COLUMN PriorEndingPeriod TEXT(50)",
        "ADD COLUMN Created DATETIME",
        "ADD COLUMN CreatedBy TEXT(50)",
        "ADD COLUMN LastModified DATETIME",
        "ADD COLUMN LastModifiedBy TEXT(50)",
        "ADD COLUMN UsePrior YESNO",
        "ADD COLUMN PriorEndingOffset INTEGER4",
        "ADD COLUMN TaxSection TEXT(50)",
        "ADD COLUMN UseDisposal YESNO",
        "ADD COLUMN ParentItem INTEGER4",
        "ADD COLUMN Level3ID\tINTEGER4",
    };
    e.insert(e.end(), std::begin(middle), std::end(middle));
    for (int n = 1; n <= 16; ++n)
        e.push_back(wxString::Format("ADD COLUMN Image%dCaption TEXT(50)", n));
    // UD13 to UD100 come after the image captions and not with UD3 to UD12. Joining the two loops
    // would change the position of the columns in between.
    for (int n = 13; n <= 100; ++n)
        e.push_back(wxString::Format("ADD COLUMN UD%d TEXT(50)", n));
    return e;
}

// Prefix and entry together make one full statement: for Rooms, "ALTER TABLE [Rooms] " and "ADD
// COLUMN DeptName TEXT(50)". The blank that ends the prefix is needed for that.
// showStatementOnError is left as ColumnList sets it.
ColumnList MakeList(const wxString& table, std::vector<wxString> entries) {
    ColumnList list;
    list.table = table;
    list.prefix = "ALTER TABLE [" + table + "] ";
    list.entries = std::move(entries);
    return list;
}

} // namespace

// Some entries, such as CategoryName, DeptName and LocationName, also stand in UpgradeStatements
// as ADD COLUMN. Of two such statements the later one finds the column in place, so an existing
// column must not stop the run. A list says nothing about creating its table, which has to exist
// first.
const std::vector<ColumnList>& ColumnLists() {
    static const std::vector<ColumnList> lists = [] {
        std::vector<ColumnList> l;
        l.push_back(MakeList("Assets", AssetsColumnEntries()));

        std::vector<wxString> categories = {
            "ADD COLUMN CategoryName TEXT(50)",   "ADD COLUMN Description TEXT(50)",
            "ADD COLUMN NumberOrCode TEXT(50)",   "ADD COLUMN CatDepMethod INTEGER4",
            "ADD COLUMN CatLifeInYears INTEGER4", "ADD COLUMN CompanyClientID INTEGER4",
        };
        // Together with the six entries above this gives 31 columns. FirstVersionTableStatements
        // runs the same range of UD columns for new files, so the upper bound has to be changed in
        // both.
        for (int n = 1; n <= 25; ++n)
            categories.push_back(wxString::Format("ADD COLUMN UD%d TEXT(50)", n));
        l.push_back(MakeList("Categories", categories));

        // ParentItemType is Null in the rows that exist when it is added.
        // kNotebookParentTypeUpdate turns that into 0 and so has to run after this list.
        l.push_back(MakeList("NotebookItems",
                             {"ADD COLUMN Type TEXT(50)", "ADD COLUMN AssignedToEmployee INTEGER4",
                              "ADD COLUMN AssignedTo TEXT(50)", "ADD COLUMN DueDate DATETIME",
                              "ADD COLUMN CompletionDate DATETIME", "ADD COLUMN Imported YESNO",
                              "ADD COLUMN Vendor INTEGER4", "ADD COLUMN Invoice TEXT(50)",
                              "ADD COLUMN InvoiceDate DATETIME", "ADD COLUMN Quantity TEXT(50)",
                              "ADD COLUMN Odometer TEXT(50)", "ADD COLUMN AssignedToCustomer INTEGER4",
                              "ADD COLUMN ChangedByUser TEXT(70)", "ADD COLUMN ParentItemType INTEGER4"}));
        l.push_back(MakeList("Rooms", {"ADD COLUMN DeptName TEXT(50)", "ADD COLUMN RoomNotes TEXT(255)",
                                       "ADD COLUMN LocationID INTEGER4", "ADD COLUMN ImportID INTEGER4",
                                       "ADD COLUMN NumberOrCode TEXT(50)"}));
        l.push_back(MakeList("Attachments", {"ADD COLUMN Notes MEMO", "ADD COLUMN Imported YESNO"}));
        l.push_back(MakeList("Customers", {"ADD COLUMN CustomerName TEXT(50)"}));
        l.push_back(MakeList("Dealers", {"ADD COLUMN DealerName TEXT(50)"}));
        l.push_back(MakeList("DepreciationInfo", {"ADD COLUMN Monthly YESNO"}));

        ColumnList company = MakeList(
            "CompanyInfo", {"ADD COLUMN AssetPrefix TEXT(50)", "ADD COLUMN CompanyClientID INTEGER4",
                            "ADD COLUMN GenerateAssetNumber YESNO", "ADD COLUMN FiscalYearStart INTEGER4",
                            "ADD COLUMN PartialYearConvention INTEGER4", "ADD COLUMN SectionStrings MEMO",
                            "ADD COLUMN StatusStrings MEMO", "ADD COLUMN AddAssetGeneralNotToShow TEXT(255)",
                            "ADD COLUMN AddAssetAdditionalNotToShow TEXT(255)"});
        // Set before the push_back, which stores a copy; a change to company after it would not
        // reach the list.
        company.showStatementOnError = true;
        l.push_back(company);

        l.push_back(MakeList("Employees", {"ADD COLUMN CompanyClientID INTEGER4"}));
        l.push_back(MakeList("BrindleLocations",
                             {"ADD COLUMN LocationName TEXT(50)", "ADD COLUMN LocationNotes TEXT(255)",
                              "ADD COLUMN NumberOrCode TEXT(50)", "ADD COLUMN CompanyClientID INTEGER4",
                              "ADD COLUMN LocationBarcode TEXT(100)"}));
        return l;
    }();
    return lists;
}

// Comparisons with Null are never true in SQL, so a row left at Null would be missed by a query
// for ParentItemType = 0. Just the Null rows are touched, which makes it repeatable.
const char* const kNotebookParentTypeUpdate =
    "UPDATE NotebookItems SET ParentItemType = 0 WHERE ParentItemType IS NULL;";

// The third text goes into the statement as it stands, so a column name with a blank, such as
// [Serial Number], brings its own brackets, and DESC or several columns may be given. Index names
// need to differ within one table only. Jet allows a table 32 indexes: Assets uses 18 here besides
// its PrimaryKey, and each one makes writing an item slower.
const std::vector<IndexSpec>& Indexes() {
    static const std::vector<IndexSpec> indexes = {
        {"Assets", "AssetNum", "AssetNum"},
        {"Assets", "SerialNumber", "[Serial Number]"},
        {"Assets", "LocationID", "LocationID"},
        {"Assets", "RoomID", "RoomID"},
        {"Assets", "CategoryID", "CategoryID"},
        {"Assets", "ParentItem", "ParentItem"},
        {"Assets", "LifeInYears", "LifeInYears"},
        {"Assets", "AssignedToCustomer", "AssignedToCustomer"},
        {"Assets", "DisposalMethod", "DisposalMethod"},
        {"Assets", "PlacedOutService", "PlacedOutService"},
        {"Assets", "DateSold", "[Date Sold]"},
        {"Assets", "BarCode", "BarCode"},
        // A location's list in its default order (newest purchase first) and by description:
        // its first screen is read from the index instead of sorting every item.
        {"Assets", "LocationNewest", "LocationID, [Date Purchased] DESC, DescriptiveName, ID"},
        {"Assets", "LocationDescription", "LocationID, DescriptiveName, ID"},
        // The editors' value lists walk the distinct values of these columns.
        {"Assets", "Status", "Status"},
        {"Assets", "Section", "Section"},
        {"Assets", "Condition", "Condition"},
        {"Assets", "PresentLocation", "PresentLocation"},
        {"NotebookItems", "ParentItemID", "ParentItemID"},
        {"Attachments", "ParentItemID", "ParentItemID"},
        {"DepreciationInfo", "AssetID", "AssetID"},
        {"BrindleLocations", "Type", "Type"},
        {"Rooms", "LocationID", "LocationID"},
        // The get-or-create look-ups by name.
        {"Sets", "Name", "[Name]"},
        {"BrindleLocations", "LocationName", "LocationName"},
        {"Rooms", "DeptName", "DeptName"},
        {"Customers", "CustomerName", "CustomerName"},
        {"Dealers", "DealerName", "DealerName"},
        {"Insurers", "InsurerName", "InsurerName"},
        {"Manufacturers", "CompanyName", "CompanyName"},
        {"DisposalMethods", "DisposalMethodName", "DisposalMethodName"},
        {"Categories", "CategoryName", "CategoryName"},
        {"Employees", "LastName", "LastName, FirstName"},
    };
    return indexes;
}

// For the Rooms entry this gives "CREATE INDEX LocationID ON Rooms (LocationID)". The index is
// made without UNIQUE, so existing duplicates, two equal bar codes for example, do not make it
// fail. Name and table are not bracketed and therefore have to be plain words.
wxString IndexStatement(const IndexSpec& index) {
    return wxString::Format("CREATE INDEX %s ON %s (%s)", index.name, index.table, index.columns);
}

namespace {

// The Jet type a new file gives an Assets column; the key is the AutoNumber column.
ColumnSpec SpecOf(const AssetsColumnInfo& column) {
    wxString type = column.sqlType;
    // Gives the key the same wording as the keys of the other tables. The whole type text is
    // compared, so another spelling of the type would pass through unchanged.
    if (type == "AUTOINCREMENT")
        type += " NOT NULL";
    return {column.name, type};
}

// Positions 34, 41 and 42 hold columns of the first version that no record binds; a new file
// keeps them so that the columns after them keep their positions. The last one makes up the
// column count the schema check expects of a current file (the upgrade adds it too).
const char* const kUnboundColumnNames[] = {"Reserved1", "Reserved2", "Reserved3"};
// Name and type repeat the last ADD COLUMN of UpgradeStatements; change both together so that new
// and upgraded files match.
const ColumnSpec kLastColumn{"Reserved4", "TEXT(50)"};

} // namespace

// Merges two sequences by position: the unbound columns at their fixed places and the bound ones,
// in file order, everywhere else. With 34, 41 and 42 unbound, positions 1 to 33 take bound columns
// 0 to 32, position 34 takes Reserved1, 35 to 40 take 33 to 38, 41 and 42 take Reserved2 and
// Reserved3, and 43 goes on with 39.
std::vector<ColumnSpec> AssetsFileColumns() {
    std::vector<ColumnSpec> columns;
    size_t unbound = 0;
    const auto& bound = AssetsColumnsInFileOrder();
    size_t next = 0;
    // Positions count from 1. Should the bound columns run out early, the remaining positions add
    // nothing and the list is simply shorter, without an error.
    for (int position = 1; position <= kAssetsFileColumnCount; ++position) {
        // The size test comes first, so the array is not read once its last position is used up. A
        // single cursor walks it, so the positions have to be ascending, and kUnboundColumnNames
        // needs a name for each.
        if (unbound < std::size(kAssetsUnboundFilePositions) &&
            kAssetsUnboundFilePositions[unbound] == position) {
            columns.push_back({kUnboundColumnNames[unbound], "TEXT(50)"});
            ++unbound;
        } else if (next < bound.size()) {
            columns.push_back(SpecOf(*bound[next++]));
        }
    }
    // Comes after the loop and is not counted in kAssetsFileColumnCount: a full list is one longer
    // than that constant.
    columns.push_back(kLastColumn);
    return columns;
}

// The constant is a position counted from 1, so the columns before it number one less: a first
// upgrade position of 5 would keep 4 columns. The cut also takes off kLastColumn. The position
// must lie within the list, as resize would otherwise append empty columns.
std::vector<ColumnSpec> AssetsFirstVersionColumns() {
    std::vector<ColumnSpec> columns = AssetsFileColumns();
    columns.resize(kAssetsFirstUpgradeListPosition - 1);
    return columns;
}

// Gives, for example, "CREATE TABLE [Rooms] ([RoomID] AUTOINCREMENT NOT NULL, [DeptName]
// TEXT(50));". The brackets allow names with blanks, such as Serial Number, so callers pass names
// without brackets. At least one column is needed, or the parentheses stay empty.
wxString CreateTableStatement(const wxString& table, const std::vector<ColumnSpec>& columns) {
    wxString sql = "CREATE TABLE [" + table + "] (";
    for (size_t i = 0; i < columns.size(); ++i) {
        // The separator goes before each column but the first, which leaves no comma ahead of the
        // closing parenthesis.
        if (i)
            sql += ", ";
        sql += "[" + columns[i].name + "] " + columns[i].type;
    }
    return sql + ");";
}

// The index has the same name in each table, which Jet allows because index names belong to their
// table. UpgradeStatements relies on this name when it drops the key of CompanyInfo. Here too the
// names are passed without brackets.
wxString PrimaryKeyStatement(const wxString& table, const wxString& keyColumn) {
    return "CREATE INDEX PrimaryKey ON [" + table + "] ([" + keyColumn + "]) WITH PRIMARY";
}

namespace {

// The contact columns that dealers, insurers and manufacturers share.
std::vector<ColumnSpec> ContactColumns() {
    // A change here reaches three tables of a new file at once. Customers has its own list, with
    // CompanyName, Email and Email2, and does not follow. Existing files get nothing from this
    // list.
    return {{"ContactName", "TEXT(50)"}, {"ContactTitle", "TEXT(50)"}, {"Address", "TEXT(255)"},
            {"City", "TEXT(50)"},        {"Region", "TEXT(50)"},       {"PostalCode", "TEXT(50)"},
            {"Country", "TEXT(50)"},     {"Phone", "TEXT(50)"},        {"Fax", "TEXT(50)"},
            {"WebSite", "TEXT(255)"},    {"SalesEmail", "TEXT(255)"},  {"TechSupportEmail", "TEXT(255)"},
            {"Notes", "MEMO"},           {"Image", "LONGBINARY"}};
}

// Puts the key in front, where FirstVersionTableStatements looks for it, and the name second; the
// rest follows in the order given.
std::vector<ColumnSpec> WithKeyAndName(const wxString& key, const wxString& name,
                                       std::vector<ColumnSpec> rest) {
    std::vector<ColumnSpec> columns = {{key, "AUTOINCREMENT NOT NULL"}, {name, "TEXT(50)"}};
    columns.insert(columns.end(), rest.begin(), rest.end());
    return columns;
}

} // namespace

// Answers two statements for each of nine tables, 18 in all. The layouts already include columns
// that ColumnLists adds to older files, so a column added there belongs here as well.
std::vector<wxString> FirstVersionTableStatements() {
    struct Table {
        wxString name;
        std::vector<ColumnSpec> columns;
    };
    std::vector<ColumnSpec> categories = {
        {"CategoryID", "AUTOINCREMENT NOT NULL"},
        {"CategoryName", "TEXT(50)"},
        {"Description", "TEXT(50)"},
        {"NumberOrCode", "TEXT(50)"},
        {"CatDepMethod", "INTEGER4"},
        {"CatLifeInYears", "INTEGER4"},
        {"CompanyClientID", "INTEGER4"},
    };
    // Built apart from the table list because the numbered columns need a loop. The result has 7 +
    // 25 + 4 = 36 columns, with the picture and sort columns behind the numbered ones.
    for (int n = 1; n <= 25; ++n)
        categories.push_back({wxString::Format("UD%d", n), "TEXT(50)"});
    categories.insert(categories.end(), {{"ColumnsToShow", "LONGBINARY"},
                                         {"Picture", "LONGBINARY"},
                                         {"PictureID", "INTEGER4"},
                                         {"SortColumn", "INTEGER4"}});

    const std::vector<Table> tables = {
        {"Assets", AssetsFileColumns()},
        {"BrindleLocations",
         {{"LocationID", "AUTOINCREMENT NOT NULL"},
          {"LocationName", "TEXT(50)"},
          {"NumberOrCode", "TEXT(50)"},
          {"LocationNotes", "TEXT(255)"},
          {"Type", "INTEGER4"},
          {"CompanyClientID", "INTEGER4"},
          {"Author", "TEXT(50)"},
          {"LocationBarcode", "TEXT(100)"},
          {"DateCreated", "DATETIME"},
          // Kept for merges of other data files, and counted by the schema check.
          {"ImportID", "INTEGER4"}}},
        {"Rooms",
         {{"RoomID", "AUTOINCREMENT NOT NULL"},
          {"DeptName", "TEXT(50)"},
          {"NumberOrCode", "TEXT(50)"},
          {"RoomNotes", "TEXT(255)"},
          {"LocationID", "INTEGER4"},
          {"ImportID", "INTEGER4"}}},
        {"Categories", categories},
        {"Customers", WithKeyAndName("CustomerID", "CustomerName",
                                     {{"CompanyName", "TEXT(255)"},
                                      {"ContactName", "TEXT(50)"},
                                      {"ContactTitle", "TEXT(50)"},
                                      {"Address", "TEXT(255)"},
                                      {"City", "TEXT(50)"},
                                      {"Region", "TEXT(50)"},
                                      {"PostalCode", "TEXT(50)"},
                                      {"Country", "TEXT(50)"},
                                      {"Phone", "TEXT(50)"},
                                      {"Fax", "TEXT(50)"},
                                      {"Email", "TEXT(255)"},
                                      {"Email2", "TEXT(255)"},
                                      {"WebSite", "TEXT(255)"},
                                      {"Notes", "MEMO"},
                                      {"Image", "LONGBINARY"}})},
        {"Dealers", WithKeyAndName("DealerId", "DealerName", ContactColumns())},
        {"Insurers", WithKeyAndName("InsurerID", "InsurerName", ContactColumns())},
        {"Manufacturers", WithKeyAndName("CompanyID", "CompanyName", ContactColumns())},
        {"NotebookItems",
         {{"ItemID", "AUTOINCREMENT NOT NULL"},
          {"ItemDate", "DATETIME"},
          {"Description", "TEXT(255)"},
          {"Type", "TEXT(50)"},
          {"Cost", "CURRENCY"},
          {"ParentItemID", "INTEGER4"},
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
          {"ParentItemType", "INTEGER4"}}},
    };

    std::vector<wxString> statements;
    for (const Table& t : tables) {
        statements.push_back(CreateTableStatement(t.name, t.columns));
        // The first column of a layout is taken as its key, so the AutoNumber column must stay in
        // front. For Assets that is the first column AssetsFileColumns answers. The statement
        // follows its CREATE TABLE directly, as the table must exist by then.
        statements.push_back(PrimaryKeyStatement(t.name, t.columns.front().name));
    }
    return statements;
}

} // namespace schema
