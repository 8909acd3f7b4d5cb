// Names and field texts by key: the application's look-ups on a real data file, with missing
// rows, the key 0, the Null pseudo-value and failures, and the same look-ups on a connection
// that drops its failures as the report path's does.
#include "records/lookups/NamesById.h"
#include "records/lookups/AdoNamesById.h"
#include "tests/records/lookups/LookupsDataFile.h"

#include "platform/ado/AdoDatabase.h"
#include "platform/dao/DaoDatabase.h"

#include <map>
#include <stdexcept>

namespace {

using testing_support::LookupsDataFileTest;

// Seeds rows by SQL and reads their keys back, so that no test depends on particular key values.
class NamesByIdTest : public LookupsDataFileTest {
protected:
    wxString Id(long id) { return wxString::Format("%ld", id); }
    // The key query must pick out the row just inserted; the callers use MAX of the key column,
    // which works because each row is read back before the next insert.
    long Insert(const wxString& sql, const wxString& keyQuery) {
        Run(sql);
        return Scalar(keyQuery);
    }
};

TEST_F(NamesByIdTest, EmployeeRoomAndVehicleNames) {
    // The comma appears only with a first name: "Smith" stays bare, while an empty last name still
    // gives ", Anna".
    const struct {
        const char* last;
        const char* first;
        const char* name;
    } people[] = {{"Smith", "", "Smith"},
                  {"Smith", "Anna", "Smith, Anna"},
                  {"", "Anna", ", Anna"},
                  {"O'Neil", "Sean", "O'Neil, Sean"}};
    for (const auto& p : people) {
        wxString last = p.last;
        // A quote inside an SQL text has to be doubled, so O'Neil is sent as O''Neil and stored
        // with one quote. The first names in the table have none and go in as they are.
        last.Replace("'", "''");
        const long id =
            Insert("INSERT INTO Employees (LastName, FirstName) VALUES ('" + last + "', '" + p.first + "')",
                   "SELECT MAX(EmployeeID) FROM Employees");
        EXPECT_EQ(lookups.GetEmployeeName(id), p.name);
    }

    // Brackets are used only when both parts are there; a code alone stands without them, and a
    // room with neither gives an empty text.
    const struct {
        const char* dept;
        const char* code;
        const char* name;
    } rooms[] = {{"Office", "12", "Office [12]"}, {"", "12", "12"}, {"Office", "", "Office"}, {"", "", ""}};
    for (const auto& r : rooms) {
        const long id =
            Insert(wxString::Format("INSERT INTO Rooms (DeptName, NumberOrCode) VALUES ('%s', '%s')", r.dept,
                                    r.code),
                   "SELECT MAX(RoomID) FROM Rooms");
        EXPECT_EQ(lookups.GetRoomName(id), r.name);
    }

    // Year, make, model and licence number are joined by single spaces that stay when a part is
    // empty. Year 0 therefore leaves a leading space, and an empty model leaves two spaces after
    // "Ford".
    const struct {
        long year;
        const char* model;
        const char* title;
    } vehicles[] = {{2015, "Focus", "2015 Ford Focus AB-123"},
                    {0, "Focus", " Ford Focus AB-123"},
                    {2015, "", "2015 Ford  AB-123"}};
    for (const auto& v : vehicles) {
        const long id =
            Insert(wxString::Format("INSERT INTO Vehicles (VehicleYear, VehicleMake, VehicleModel, "
                                    "VehicleLicenseNumber) VALUES (%ld, 'Ford', '%s', 'AB-123')",
                                    v.year, v.model),
                   "SELECT MAX(VehicleID) FROM Vehicles");
        EXPECT_EQ(lookups.GetVehicleTitle(id), v.title);
    }
    // Messages add up over the whole test, so this one check covers all three tables of cases.
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(NamesByIdTest, SingleNamesAndMissingRows) {
    // The doubled quote is SQL for a single one, so the name expected back is Bob's Bikes.
    const long customer = Insert("INSERT INTO Customers (CustomerName) VALUES ('Bob''s Bikes')",
                                 "SELECT MAX(CustomerID) FROM Customers");
    const long dealer =
        Insert("INSERT INTO Dealers (DealerName) VALUES ('D')", "SELECT MAX(DealerId) FROM Dealers");
    const long insurer =
        Insert("INSERT INTO Insurers (InsurerName) VALUES ('I')", "SELECT MAX(InsurerID) FROM Insurers");
    const long maker = Insert("INSERT INTO Manufacturers (CompanyName) VALUES ('M')",
                              "SELECT MAX(CompanyID) FROM Manufacturers");
    const long set = Insert("INSERT INTO Sets (Name) VALUES ('Silver')", "SELECT MAX(NameId) FROM Sets");
    const long category = Insert("INSERT INTO Categories (CategoryName) VALUES ('Tools')",
                                 "SELECT MAX(CategoryID) FROM Categories");
    const long room =
        Insert("INSERT INTO Rooms (DeptName, LocationID) VALUES ('Hall', " + Id(ordinaryLocation) + ")",
               "SELECT MAX(RoomID) FROM Rooms");
    // The room row exists but its location does not, which tests the second step of finding a
    // room's location name.
    const long orphanRoom = Insert("INSERT INTO Rooms (DeptName, LocationID) VALUES ('Lost', 99999)",
                                   "SELECT MAX(RoomID) FROM Rooms");

    EXPECT_EQ(lookups.GetCustomerName(customer), "Bob's Bikes");
    EXPECT_EQ(lookups.GetDealerName(dealer), "D");
    EXPECT_EQ(lookups.GetInsurerName(insurer), "I");
    EXPECT_EQ(lookups.GetManufacturerName(maker), "M");
    EXPECT_EQ(lookups.GetSetName(set), "Silver");
    // The preset text shows that a look-up that finds its row really writes the out parameter.
    wxString text = "unchanged";
    EXPECT_TRUE(lookups.GetCategoryName(category, text));
    EXPECT_EQ(text, "Tools");
    EXPECT_TRUE(lookups.GetLocationName(ordinaryLocation, text));
    EXPECT_EQ(text, "Home");
    // Needed because the line above left "Home" in the text; without the reset the next check
    // would pass even if nothing were written.
    text = "unchanged";
    EXPECT_TRUE(lookups.GetRoomLocationName(room, text));
    EXPECT_EQ(text, "Home");

    // Missing rows, the key 0 and the Null pseudo-value: empty texts or false, no message, and
    // the out text untouched.
    for (long missing : {0L, 77777L, static_cast<long>(AFX_DAO_LONG_PSEUDO_NULL), -3L}) {
        EXPECT_EQ(lookups.GetCustomerName(missing), "") << missing;
        EXPECT_EQ(lookups.GetDealerName(missing), "");
        EXPECT_EQ(lookups.GetInsurerName(missing), "");
        EXPECT_EQ(lookups.GetManufacturerName(missing), "");
        EXPECT_EQ(lookups.GetEmployeeName(missing), "");
        EXPECT_EQ(lookups.GetVehicleTitle(missing), "");
        EXPECT_EQ(lookups.GetRoomName(missing), "");
        EXPECT_EQ(lookups.GetSetName(missing), "");
        // The three calls below share one text, so a write by one of them on a missing row shows
        // in the check after them.
        text = "unchanged";
        EXPECT_FALSE(lookups.GetCategoryName(missing, text));
        EXPECT_FALSE(lookups.GetLocationName(missing, text));
        EXPECT_FALSE(lookups.GetRoomLocationName(missing, text));
        EXPECT_EQ(text, "unchanged");
    }
    // The text still holds "unchanged" from the last pass of the loop.
    EXPECT_FALSE(lookups.GetRoomLocationName(orphanRoom, text));
    EXPECT_EQ(text, "unchanged");
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(NamesByIdTest, FieldTextsByColumn) {
    const long dealer =
        Insert("INSERT INTO Dealers (DealerName) VALUES ('Car Shop')", "SELECT MAX(DealerId) FROM Dealers");
    // The zeros are deliberate: InsurerID 0 stands for no insurer and VehicleYear 0 for no year,
    // and both are expected as empty texts. VehicleNotes is left out to test a column that was
    // never filled.
    const long vehicle =
        Insert("INSERT INTO Vehicles (VehicleMake, VehicleYear, VendorID, InsurerID, PurchaseDate) "
               "VALUES ('Ford', 0, " +
                   Id(dealer) + ", 0, #3/1/2015#)",
               "SELECT MAX(VehicleID) FROM Vehicles");
    EXPECT_EQ(lookups.GetVehicleFieldText(vehicle, "VehicleMake"), "Ford");
    // A column that holds a key gives the name behind it, not the number: VendorID leads to the
    // dealer's "Car Shop".
    EXPECT_EQ(lookups.GetVehicleFieldText(vehicle, "VendorID"), "Car Shop");
    EXPECT_EQ(lookups.GetVehicleFieldText(vehicle, "InsurerID"), "");
    EXPECT_EQ(lookups.GetVehicleFieldText(vehicle, "VehicleYear"), "");
    // The expected text is made with the same date-only format because its form depends on the
    // locale. The literal in the insert is month first, so it means 1 March.
    EXPECT_EQ(lookups.GetVehicleFieldText(vehicle, "PurchaseDate"),
              COleDateTime(2015, 3, 1, 0, 0, 0).Format(COleDateTime::VAR_DATEVALUEONLY));
    EXPECT_EQ(lookups.GetVehicleFieldText(vehicle, "VehicleNotes"), "");
    EXPECT_EQ(lookups.GetVehicleFieldText(0, "VehicleMake"), "");

    const long room = Insert("INSERT INTO Rooms (DeptName, NumberOrCode) VALUES ('Sales', '3')",
                             "SELECT MAX(RoomID) FROM Rooms");
    const long boss = Insert("INSERT INTO Employees (LastName, FirstName) VALUES ('Boss', 'Big')",
                             "SELECT MAX(EmployeeID) FROM Employees");
    // The worker refers to two other tables' keys at once: ReportsTo leads to another employee and
    // DeptID to a room, so both must be inserted first. HireDate stays unset.
    const long worker =
        Insert("INSERT INTO Employees (LastName, ReportsTo, DeptID, Email) VALUES ('Worker', " + Id(boss) +
                   ", " + Id(room) + ", 'w@example.com')",
               "SELECT MAX(EmployeeID) FROM Employees");
    EXPECT_EQ(lookups.GetEmployeeFieldText(worker, "ReportsTo"), "Boss, Big");
    EXPECT_EQ(lookups.GetEmployeeFieldText(worker, "DeptID"), "Sales [3]");
    EXPECT_EQ(lookups.GetEmployeeFieldText(worker, "HireDate"), "");
    // The boss has no superior, which must give an empty text and not a stray separator such as ",
    // ".
    EXPECT_EQ(lookups.GetEmployeeFieldText(boss, "ReportsTo"), "");
    EXPECT_EQ(lookups.GetEmployeeFieldText(worker, "Email"), "w@example.com");

    const long customer = Insert("INSERT INTO Customers (CustomerName, City) VALUES ('C', 'Rome')",
                                 "SELECT MAX(CustomerID) FROM Customers");
    EXPECT_EQ(lookups.GetCustomerFieldText(customer, "City"), "Rome");
    // A key without a row is no error: the text is empty and no message appears, in contrast to
    // the unknown column further down.
    EXPECT_EQ(lookups.GetCustomerFieldText(customer + 1, "City"), "");
    // Checked before the failing look-up below, which adds a message of its own.
    EXPECT_TRUE(prompts.messages.empty()) << Messages();

    // A column the table lacks is a database error: reported, and an empty text.
    EXPECT_EQ(lookups.GetCustomerFieldText(customer, "NoSuchColumn"), "");
    // Exactly one, since the list was empty just before.
    EXPECT_EQ(prompts.messages.size(), 1u);
}

TEST_F(NamesByIdTest, EmployeeFieldForImportStoresTheTextAsGiven) {
    const long id =
        Insert("INSERT INTO Employees (LastName) VALUES ('Smith')", "SELECT MAX(EmployeeID) FROM Employees");
    // In spite of its name this call writes: it stores the given text in the named column of that
    // employee. The text holds a quote and a second statement, so it would break the SQL if it
    // were pasted in; it must arrive character for character.
    lookups.GetEmployeeFieldForImport(id, "EmployeeNumber", "E-1'); DELETE FROM Employees; --");
    EXPECT_EQ(Text("SELECT EmployeeNumber FROM Employees"), "E-1'); DELETE FROM Employees; --");
    // Neither a key without a row nor the key 0 may change an existing row or add a new one.
    lookups.GetEmployeeFieldForImport(id + 5, "Email", "nobody@example.com");
    lookups.GetEmployeeFieldForImport(0, "Email", "nobody@example.com");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Employees WHERE Email = 'nobody@example.com'"), 0);
    // The one employee left also shows that the DELETE inside the stored text did not run.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Employees"), 1);
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

// Reads the same rows through two connections to one data file: the fixture's own and an ADO
// connection opened here as for reports. The rows must be inserted before the report connection
// reads them.
TEST_F(NamesByIdTest, ReportConnectionGivesTheSameNamesAndDropsFailures) {
    const long room = Insert("INSERT INTO Rooms (DeptName, NumberOrCode) VALUES ('Office', '12')",
                             "SELECT MAX(RoomID) FROM Rooms");
    const long person = Insert(
        "INSERT INTO Employees (LastName, FirstName, DeptID) VALUES ('O''Neil', 'Sean', " + Id(room) + ")",
        "SELECT MAX(EmployeeID) FROM Employees");
    const long vehicle =
        Insert("INSERT INTO Vehicles (VehicleYear, VehicleMake, VehicleModel, VehicleLicenseNumber) "
               "VALUES (0, 'Kia', 'Ceed', 'X-1')",
               "SELECT MAX(VehicleID) FROM Vehicles");
    CADODatabase report;
    ASSERT_TRUE(
        report.Open(false, "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + dir.File("Data/ASSETS.MDB")));
    // The adapter gets the address of the report connection, which is declared earlier and so
    // outlives it.
    AdoNameQueryConnection ado(&report);
    DaoNameQueryConnection dao(Db());

    wxString adoText, daoText;
    EXPECT_TRUE(names_by_id::RoomName(ado, room, adoText));
    EXPECT_TRUE(names_by_id::RoomName(dao, room, daoText));
    // Compared with each other and not with a fixed text, since the point is that both paths
    // agree.
    EXPECT_EQ(adoText, daoText);
    EXPECT_TRUE(names_by_id::EmployeeName(ado, person, adoText));
    EXPECT_EQ(adoText, "O'Neil, Sean");
    // The preset text would show up in the result if the title were appended to the old content
    // instead of replacing it.
    adoText = "previous";
    EXPECT_TRUE(names_by_id::VehicleTitle(ado, vehicle, adoText));
    EXPECT_EQ(adoText, " Kia Ceed X-1");
    // Takes two look-ups on the same connection: the employee's DeptID, then the name of that
    // room.
    EXPECT_EQ(names_by_id::EmployeeFieldText(ado, person, "DeptID"), "Office [12]");
    EXPECT_EQ(names_by_id::EmployeeFieldText(ado, person, "HireDate"), "");
    // Put back because the title overwrote it; a look-up that finds no row has to leave it alone.
    adoText = "previous";
    EXPECT_FALSE(names_by_id::LocationName(ado, 99999, adoText));
    EXPECT_EQ(adoText, "previous");
    // A column the table lacks: no message on the report path, and an empty text.
    EXPECT_EQ(names_by_id::CustomerFieldText(ado, 1, "NoSuchColumn"), "");
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

// A connection of canned rows whose failures are dropped, as the report path's connection
// does: the look-ups give the same texts through it.
class CannedConnection : public NameQueryConnection {
public:
    // The texts stand in the order of the columns in the SELECT, because they are read by
    // position.
    struct Row {
        std::vector<wxString> texts;
    };
    std::map<wxString, Row> rows; // by the start of the statement
    std::vector<wxString> statements;

    // Notes the statement first, so failing ones are counted too, then returns the first canned
    // row in map order whose key begins the statement. Keys match as prefixes, so one that ends in
    // "= 5" would also answer for "= 50". With no match the row is at its end at once, like a
    // query without results.
    std::unique_ptr<NameQueryRow> Open(const wxString& sql, Access) override {
        statements.push_back(sql);
        // A column named FAIL ends up in the statement and so plays the part of a database error.
        if (sql.Contains("FAIL"))
            throw std::runtime_error("no such column");
        for (const auto& [start, row] : rows)
            if (sql.StartsWith(start))
                return std::make_unique<Canned>(&row);
        return std::make_unique<Canned>(nullptr);
    }
    // Turns the failure thrown by Open into false without a message; exceptions of other types
    // pass through.
    bool Guard(const std::function<void()>& work) override {
        try {
            work();
            return true;
        } catch (const std::runtime_error&) {
            return false;
        }
    }

private:
    // Points into the connection's map and copies nothing, so the map entry must stay while the
    // row is in use. IsEOF has to be asked first, as the readers use the pointer without a check.
    struct Canned : NameQueryRow {
        explicit Canned(const Row* row) : row(row) {}
        bool IsEOF() override { return row == nullptr; }
        wxString Text(int i) override { return row->texts[i]; }
        // Canned values are all texts, so numbers are parsed here: "8" gives the key 8.
        long Long(int i) override {
            long value = 0;
            row->texts[i].ToLong(&value);
            return value;
        }
        // The null status stands for an empty date field; the canned rows hold no dates.
        COleDateTime Date(int) override {
            COleDateTime none;
            none.SetStatus(COleDateTime::null);
            return none;
        }
        const Row* row;
    };
};

// Needs no data file: the look-ups see only the connection interface, and the canned rows decide
// what they find.
TEST(NamesByIdConnectionTest, LookUpsRunOnAnyConnection) {
    CannedConnection connection;
    // The key spells out the look-up's column list, and the texts follow that order: make, model,
    // year, licence number. If the columns in the look-up change, this key no longer matches and
    // the title is not found.
    connection.rows["SELECT VehicleMake, VehicleModel, VehicleYear, VehicleLicenseNumber FROM Vehicles WHERE "
                    "VehicleID = 5"] = {{"Kia", "Ceed", "0", "X"}};
    connection.rows["SELECT DeptName, NumberOrCode FROM Rooms WHERE RoomID = 8"] = {{"Office", "12"}};
    // Together with the room above this makes a chain: employee 3 has DeptID "8", and room 8 gives
    // "Office" and "12", so the text is "Office [12]".
    connection.rows["SELECT DeptID FROM Employees WHERE EmployeeID = 3"] = {{"8"}};

    wxString text = "previous";
    EXPECT_TRUE(names_by_id::VehicleTitle(connection, 5, text));
    // The title is built afresh, also when the year is 0.
    EXPECT_EQ(text, " Kia Ceed X");
    EXPECT_EQ(names_by_id::EmployeeFieldText(connection, 3, "DeptID"), "Office [12]");
    text = "previous";
    // No canned row begins this statement, so the look-up meets an empty result and returns false.
    EXPECT_FALSE(names_by_id::DealerName(connection, 9, text));
    EXPECT_EQ(text, "previous");
    // Open throws here, so an empty text means the look-up ran inside Guard; otherwise the
    // exception would end the test.
    EXPECT_EQ(names_by_id::CustomerFieldText(connection, 3, "FAIL"), "");
    // The count is taken to show that the key 0 is answered without opening a statement, which the
    // empty text alone would not prove.
    const size_t before = connection.statements.size();
    EXPECT_EQ(names_by_id::VehicleFieldText(connection, 0, "VIN"), "");
    EXPECT_EQ(connection.statements.size(), before);
}

} // namespace
