/*
 * Fills a data file with a small, known set of rows and gives tests short helpers to query it.
 * SetUp works from the referenced rows to the referring ones: locations and lookup rows first,
 * then items that carry their IDs, then notebook entries that carry the items' IDs. Each ID is
 * read back from the file before a later statement embeds it, so moving an insert above the rows
 * it names would give it an unset ID.
 */
#include "tests/domain/navigation/NavigationFixture.h"

#include "data/datafile/DaoVariantText.h"
#include "platform/dao/DaoRecordset.h"

namespace testing_support {

// All three parts are spliced into the SQL as they stand, so the caller quotes text values. The
// condition should match a single row, since one number comes back.
long NavigationDataFileTest::Id(const wxString& table, const wxString& key, const wxString& where) {
    return Scalar("SELECT " + key + " FROM " + table + " WHERE " + where);
}

// The two extra lists run in parallel, without a leading comma, and are given together or not at
// all. AddItem("bike", 5) ends in (DescriptiveName, LocationID) VALUES ('bike', 5). The name goes
// between quotes unescaped, so it must not contain an apostrophe.
long NavigationDataFileTest::AddItem(const wxString& name, long locationId, const wxString& columns,
                                     const wxString& values) {
    wxString sql = "INSERT INTO Assets (DescriptiveName, LocationID" +
                   (columns.empty() ? "" : ", " + columns) + ") VALUES ('" + name + "', " +
                   wxString::Format("%ld", locationId) + (values.empty() ? "" : ", " + values) + ")";
    Run(sql);
    // The new row is found by its name, which therefore has to be unique among the items.
    return Id("Assets", "ID", "DescriptiveName = '" + name + "'");
}

// Reads the first column. Being a set, the result ignores row order and folds duplicates into one
// entry.
std::set<std::string> NavigationDataFileTest::Names(const wxString& sql) {
    std::set<std::string> names;
    CDaoRecordset rs(Db());
    rs.Open(dbOpenSnapshot, sql);
    while (!rs.IsEOF()) {
        names.insert(DaoVariantToText(rs.GetFieldValue(0)).utf8_string());
        rs.MoveNext();
    }
    return names;
}

wxString NavigationDataFileTest::Text(const wxString& sql) {
    CDaoRecordset rs(Db());
    rs.Open(dbOpenSnapshot, sql);
    // The marker tells a query without rows from one whose value is empty.
    return rs.IsEOF() ? wxString("<no row>") : DaoVariantToText(rs.GetFieldValue(0));
}

void NavigationDataFileTest::SetUp() {
    ProgramDataFileTest::SetUp();
    // A fatal assertion leaves only the function it stands in, so the base set-up's failure has to
    // be checked here before its data is used.
    if (HasFatalFailure())
        return;
    // Has to come before the ID is read, which the "nowhere" item below is stored with.
    ASSERT_TRUE(app.EnsureNoLocationLocation()) << Messages();
    noLocation = app.GetNoLocationID();

    Run(wxString::Format(
        "INSERT INTO Rooms (DeptName, NumberOrCode, LocationID) VALUES ('Kitchen', 'K1', %ld)",
        ordinaryLocation));
    kitchen = Id("Rooms", "RoomID", "DeptName = 'Kitchen'");
    // Location 0 means the room belongs to no location. It is tied to Home only through the "sold"
    // item, which is there and uses this room.
    Run("INSERT INTO Rooms (DeptName, LocationID) VALUES ('Shed', 0)");
    looseRoom = Id("Rooms", "RoomID", "DeptName = 'Shed'");
    Run("INSERT INTO Categories (CategoryName) VALUES ('Tools')");
    category = Id("Categories", "CategoryID", "CategoryName = 'Tools'");
    Run("INSERT INTO Manufacturers (CompanyName) VALUES ('Acme')");
    acme = Id("Manufacturers", "CompanyID", "CompanyName = 'Acme'");
    Run("INSERT INTO Insurers (InsurerName) VALUES ('Shield')");
    insurer = Id("Insurers", "InsurerID", "InsurerName = 'Shield'");
    Run("INSERT INTO Customers (CustomerName) VALUES ('Buyer')");
    customer = Id("Customers", "CustomerID", "CustomerName = 'Buyer'");
    Run("INSERT INTO Dealers (DealerName) VALUES ('Shop')");
    dealer = Id("Dealers", "DealerId", "DealerName = 'Shop'");
    // The doubled quote is SQL's escape, so the stored name is O'Neil; conditions on it need the
    // same doubling.
    Run("INSERT INTO Employees (LastName, FirstName) VALUES ('O''Neil', '')");
    employee = Id("Employees", "EmployeeID", "LastName = 'O''Neil'");
    Run("INSERT INTO Vehicles (VehicleYear, VehicleMake, VehicleModel) VALUES (2005, 'Ford', 'Focus')");
    vehicle = Id("Vehicles", "VehicleID", "VehicleMake = 'Ford'");
    Run("INSERT INTO Sets (Name) VALUES ('Camping')");
    group = Id("Sets", "NameId", "Name = 'Camping'");
    Run("INSERT INTO DisposalMethods (DisposalMethodName) VALUES ('Sold off')");
    method = Id("DisposalMethods", "DisposalMethodID", "DisposalMethodName = 'Sold off'");

    auto n = [](long v) { return wxString::Format("%ld", v); };
    // Home: one item with nothing set, one with everything.
    AddItem("plain", ordinaryLocation);
    // Values follow the column order one for one, so a column added in the middle needs its value
    // at the same place. Some dates carry a time: 11:30 PM on 12/31/2023 does not equal the bare
    // date. YearMade is an empty string here, but NULL for "nowhere".
    AddItem(
        "pot", ordinaryLocation,
        "RoomID, CategoryID, CompanyID, InsurerID, DealerId, AssignedToEmployee, AssignedToVehicle, SetId2, "
        "Color, Status, Condition, YearMade, Author, MadeOf, Section, Invoice, AccountCode, PresentLocation, "
        "[Date Purchased], LastAudited, LeaseEnd",
        n(kitchen) + ", " + n(category) + ", " + n(acme) + ", " + n(insurer) + ", " + n(dealer) + ", " +
            n(employee) + ", " + n(vehicle) + ", " + n(group) +
            ", 'Light Blue', 'in use', 'Good', '', 'O''Neil', 'Iron', 'Garden', 'INV; 7', 'AC-1', "
            "'Smith', #12/31/2023 11:30 PM#, #2/29/2024 6:00 PM#, #2/1/2024#");
    // Holds the group in SetId, where "pot" holds the same one in SetId2. Its status also differs
    // from that of "pot" in case alone.
    AddItem("sold", ordinaryLocation,
            "RoomID, CustomerID, AssignedToCustomer, SetId, Status, [Date Sold], WarrantyExpire",
            n(looseRoom) + ", " + n(customer) + ", " + n(customer) + ", " + n(group) +
                ", 'In Use', #2/10/2024#, #2/29/2024 9:00 AM#");
    // The special locations.
    AddItem("trashed", deletedLocation,
            "RoomID, CompanyID, Color, Status, DealerId, SetId, [Date Purchased], PlacedOutService",
            n(kitchen) + ", " + n(acme) + ", 'Light Blue', 'In Use', " + n(dealer) + ", " + n(group) +
                ", #12/5/2023#, #3/1/2024#");
    AddItem("disposed", disposedLocation,
            "DisposalMethod, PlacedOutService, [Date Sold], CustomerID, Color, Invoice, CompanyID",
            n(method) + ", #3/31/2024 4:15 PM#, #2/20/2024#, " + n(customer) + ", 'Light Blue', 'A1', " +
                n(acme));
    // The status ends in a space and the color is in lower case, so both match the other items'
    // values only after trimming or ignoring case.
    AddItem("nowhere", noLocation, "Status, Color, YearMade", "'In Use ', 'light blue', NULL");

    // The notebook rows below need these IDs as their parents.
    const long plain = Id("Assets", "ID", "DescriptiveName = 'plain'");
    const long trashed = Id("Assets", "ID", "DescriptiveName = 'trashed'");
    const long disposed = Id("Assets", "ID", "DescriptiveName = 'disposed'");
    Run("INSERT INTO NotebookItems (Description, ParentItemID, Type, AssignedTo, DueDate) VALUES "
        "('manual', " +
        n(plain) + ", 'Owner''s Manual', 'Smith', #12/31/2024 10:00 PM#)");
    // Unlike "manual", this entry of the same item has a completion date as well as a due date.
    Run("INSERT INTO NotebookItems (Description, ParentItemID, Type, AssignedTo, DueDate, CompletionDate) "
        "VALUES "
        "('fixed', " +
        n(plain) + ", 'Repair', 'Jones', #12/2/2024#, #2/29/2024 3:00 PM#)");
    Run("INSERT INTO NotebookItems (Description, ParentItemID, Type, AssignedTo, DueDate) VALUES ('lost', " +
        n(trashed) + ", 'Repair', 'Smith', #12/3/2024#)");
    Run("INSERT INTO NotebookItems (Description, ParentItemID, Type, AssignedTo, CompletionDate) VALUES "
        "('gone', " +
        n(disposed) + ", 'Owner''s Manual', 'Jones', #2/3/2024#)");
    // The assignee is an empty string, not NULL, and both dates are left out.
    Run("INSERT INTO NotebookItems (Description, ParentItemID, Type, AssignedTo) VALUES ('blank', " +
        n(plain) + ", 'Repair', '')");
    // Tests count the messages they cause, so one left over from set-up would upset those counts;
    // it fails here instead.
    ASSERT_TRUE(prompts.messages.empty()) << Messages();
}

} // namespace testing_support
