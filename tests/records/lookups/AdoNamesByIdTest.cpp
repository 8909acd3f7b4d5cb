// The report path's names and field texts by key, read through the ADO connection of a real
// data file, against the same rows the DAO forms read.
#include "records/lookups/AdoNamesById.h"
#include "platform/ado/AdoDatabase.h"
#include "tests/records/lookups/LookupsDataFile.h"
#include "tests/support/LocaleScope.h"

#include <gtest/gtest.h>

namespace {

using testing_support::AdoLookupsDataFileTest;

// A key that must be answered like 0, as one that names no row. In decimal it is 1246576928, the
// value the assigned-to list also takes for no customer.
constexpr long kPseudoNull = 0x4A4D4120;

class AdoNamesByIdTest : public AdoLookupsDataFileTest {
protected:
    // Runs the insert and then asks for the key in a second query. The MAX queries passed in find
    // the new row because the keys grow and nothing else inserts in between.
    long Insert(const wxString& sql, const wxString& keyQuery) {
        Run(sql);
        return Scalar(keyQuery);
    }
    long AddEmployee(const wxString& last, const wxString& first) {
        return Insert("INSERT INTO Employees (LastName, FirstName) VALUES ('" + last + "', '" + first + "')",
                      "SELECT MAX(EmployeeID) FROM Employees");
    }
};

TEST_F(AdoNamesByIdTest, EmployeeNamesAndMissingRows) {
    struct Case {
        const char* last;
        const char* first;
        const char* name;
    };
    // The comma belongs to the first name: it appears when there is a first name, even if the last
    // name is empty, which gives ", Anna". Without a first name the last name stands alone, with
    // no comma after it.
    const Case cases[] = {{"Smith", "", "Smith"}, {"Smith", "Anna", "Smith, Anna"}, {"", "Anna", ", Anna"}};
    for (const Case& c : cases) {
        const long id = AddEmployee(c.last, c.first);
        // The text starts with a marker, so a call that answered true without writing to it would
        // be caught.
        wxString text = "unchanged";
        EXPECT_TRUE(ado_names::GetEmployeeNameADO(&ado, id, text));
        EXPECT_EQ(text, c.name);
        // The DAO lookups must give the same name for the same row, so that reports and forms
        // agree.
        EXPECT_EQ(text, lookups.GetEmployeeName(id));
    }
    // Three kinds of key without a row: zero, one far above the few keys inserted here, and the
    // pseudo Null. Each must answer false and leave the caller's text as it was.
    for (const long missing : {0L, 9999L, kPseudoNull}) {
        wxString text = "unchanged";
        EXPECT_FALSE(ado_names::GetEmployeeNameADO(&ado, missing, text)) << missing;
        EXPECT_EQ(text, "unchanged");
    }
    // A missing row is an ordinary answer, so none of the calls above may have shown a message.
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(AdoNamesByIdTest, ContactAndLocationNames) {
    // The doubled quote is the SQL way to write one quote inside a literal, so the stored name is
    // O'Brien with a single one.
    const long customer = Insert("INSERT INTO Customers (CustomerName) VALUES ('O''Brien')",
                                 "SELECT MAX(CustomerID) FROM Customers");
    const long dealer =
        Insert("INSERT INTO Dealers (DealerName) VALUES ('Shop')", "SELECT MAX(DealerId) FROM Dealers");
    const long insurer =
        Insert("INSERT INTO Insurers (InsurerName) VALUES ('Cover')", "SELECT MAX(InsurerID) FROM Insurers");
    wxString text;
    EXPECT_TRUE(ado_names::GetCustomerNameADO(&ado, customer, text));
    EXPECT_EQ(text, "O'Brien");
    EXPECT_TRUE(ado_names::GetDealerNameADO(&ado, dealer, text));
    EXPECT_EQ(text, "Shop");
    EXPECT_TRUE(ado_names::GetInsurerNameADO(&ado, insurer, text));
    EXPECT_EQ(text, "Cover");
    // This test inserts no location. The row named Home comes with the fixture's data file.
    EXPECT_TRUE(ado_names::GetLocationNameADO(&ado, ordinaryLocation, text));
    EXPECT_EQ(text, "Home");
    text = "kept";
    // The key lies above the greatest one in the table, so no customer can match. The text is
    // checked once, after both failing calls.
    EXPECT_FALSE(ado_names::GetCustomerNameADO(&ado, customer + 100, text));
    EXPECT_FALSE(ado_names::GetLocationNameADO(&ado, 0, text));
    EXPECT_EQ(text, "kept");
}

TEST_F(AdoNamesByIdTest, VehicleTitleKeepsItsBlanks) {
    // The title joins year, make, model and license number with a blank between each two, whether
    // or not a part is empty.
    const long full =
        Insert("INSERT INTO Vehicles (VehicleYear, VehicleMake, VehicleModel, VehicleLicenseNumber) "
               "VALUES (2015, 'Ford', 'Focus', 'AB-12')",
               "SELECT MAX(VehicleID) FROM Vehicles");
    const long noYear =
        Insert("INSERT INTO Vehicles (VehicleYear, VehicleMake, VehicleModel, VehicleLicenseNumber) "
               "VALUES (0, 'Ford', '', 'AB-12')",
               "SELECT MAX(VehicleID) FROM Vehicles");
    wxString text;
    EXPECT_TRUE(ado_names::GetVehicleTitleADO(&ado, full, text));
    EXPECT_EQ(text, "2015 Ford Focus AB-12");
    EXPECT_TRUE(ado_names::GetVehicleTitleADO(&ado, noYear, text));
    // Year 0 becomes an empty text but its blank stays in front, and the empty model leaves two
    // blanks in a row. Trimming or collapsing them would make the report's title differ from the
    // DAO one checked next.
    EXPECT_EQ(text, " Ford  AB-12");
    EXPECT_EQ(text, lookups.GetVehicleTitle(noYear));
}

TEST_F(AdoNamesByIdTest, FieldTextsWithTheirSpecialColumns) {
    // The cost below is expected as $1,234.50, whose sign and separators come from the locale, so
    // the locale has to be fixed before any text is made.
    PIN_LOCALE_OR_SKIP(locale, "en_US.UTF-8");
    const long dealer =
        Insert("INSERT INTO Dealers (DealerName) VALUES ('Shop')", "SELECT MAX(DealerId) FROM Dealers");
    // One row serves several special columns: a year of 0, a vendor key that has a dealer, an
    // insurer key of 0, a date and a cost.
    const long vehicle =
        Insert(wxString::Format("INSERT INTO Vehicles (VehicleYear, VehicleMake, VendorID, InsurerID, "
                                "PurchaseDate, PurchaseCost) VALUES (0, 'Ford', %ld, 0, #6/1/2020#, 1234.5)",
                                dealer),
               "SELECT MAX(VehicleID) FROM Vehicles");
    // Only the make is given, so the purchase date of this row is Null.
    const long bare =
        Insert("INSERT INTO Vehicles (VehicleMake) VALUES ('Bare')", "SELECT MAX(VehicleID) FROM Vehicles");
    EXPECT_EQ(ado_names::GetVehicleFieldTextADO(&ado, vehicle, "VehicleMake"), "Ford");
    // Key columns are shown as the name of the row they point to, and vendor keys are looked up
    // among the dealers. A key of 0, as in InsurerID, gives an empty text and not "0".
    EXPECT_EQ(ado_names::GetVehicleFieldTextADO(&ado, vehicle, "VendorID"), "Shop");
    EXPECT_EQ(ado_names::GetVehicleFieldTextADO(&ado, vehicle, "InsurerID"), "");
    EXPECT_EQ(ado_names::GetVehicleFieldTextADO(&ado, vehicle, "VehicleYear"), "");
    EXPECT_EQ(ado_names::GetVehicleFieldTextADO(&ado, vehicle, "PurchaseDate"),
              lookups.GetVehicleFieldText(vehicle, "PurchaseDate"));
    EXPECT_EQ(ado_names::GetVehicleFieldTextADO(&ado, vehicle, "PurchaseCost"), "$1,234.50");
    EXPECT_EQ(ado_names::GetVehicleFieldTextADO(&ado, bare, "PurchaseDate"), "");
    // The special rules compare with letter case; the general text of a date shows its time too.
    EXPECT_NE(ado_names::GetVehicleFieldTextADO(&ado, vehicle, "purchasedate"), "");
    EXPECT_EQ(ado_names::GetVehicleFieldTextADO(&ado, 0, "VehicleMake"), "");

    Run("INSERT INTO Rooms (DeptName, NumberOrCode, LocationID) VALUES ('Office', '12', 0)");
    const long room = Scalar("SELECT MAX(RoomID) FROM Rooms");
    const long boss = AddEmployee("Boss", "Bea");
    Run(wxString::Format("INSERT INTO Employees (LastName, ReportsTo, DeptID) VALUES ('Worker', %ld, %ld)",
                         boss, room));
    const long worker = Scalar("SELECT MAX(EmployeeID) FROM Employees");
    // ReportsTo goes through the employee name and DeptID through the room name, which puts the
    // code in brackets after the department.
    EXPECT_EQ(ado_names::GetEmployeeFieldTextADO(&ado, worker, "ReportsTo"), "Boss, Bea");
    EXPECT_EQ(ado_names::GetEmployeeFieldTextADO(&ado, worker, "DeptID"), "Office [12]");
    EXPECT_EQ(ado_names::GetEmployeeFieldTextADO(&ado, worker, "HireDate"), "");
    // The boss was inserted without a superior, so there is no key to resolve and the text is
    // empty.
    EXPECT_EQ(ado_names::GetEmployeeFieldTextADO(&ado, boss, "ReportsTo"), "");

    const long customer = Insert("INSERT INTO Customers (CustomerName, City) VALUES ('C', 'Lyon')",
                                 "SELECT MAX(CustomerID) FROM Customers");
    EXPECT_EQ(ado_names::GetCustomerFieldTextADO(&ado, customer, "City"), "Lyon");
    EXPECT_EQ(ado_names::GetCustomerFieldTextADO(&ado, customer, "Fax"), "");
    // A column the table lacks gives an empty text and no message.
    EXPECT_EQ(ado_names::GetCustomerFieldTextADO(&ado, customer, "NoSuchColumn"), "");
    // The check covers the whole test: Null columns, a missing row and an unknown column all end
    // in an empty text silently.
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(AdoNamesByIdTest, RoomAndSetNamesLetErrorsThrough) {
    struct Case {
        const char* dept;
        const char* code;
    };
    // All four combinations of empty and filled name and code. The expected text is whatever the
    // DAO lookups answer for the same room, so the two paths are held together without repeating
    // the format here.
    const Case cases[] = {{"Office", "12"}, {"", "12"}, {"Office", ""}, {"", ""}};
    for (const Case& c : cases) {
        Run(wxString::Format("INSERT INTO Rooms (DeptName, NumberOrCode) VALUES ('%s', '%s')", c.dept,
                             c.code));
        const long room = Scalar("SELECT MAX(RoomID) FROM Rooms");
        EXPECT_EQ(ado_names::GetRoomNameADO(&ado, room), lookups.GetRoomName(room))
            << c.dept << "/" << c.code;
    }
    Run("INSERT INTO Sets (Name) VALUES ('Silver')");
    const long set = Scalar("SELECT MAX(NameId) FROM Sets");
    EXPECT_EQ(ado_names::GetSetNameADO(&ado, set), "Silver");
    // One above the greatest key: a missing set gives an empty text and does not throw.
    EXPECT_EQ(ado_names::GetSetNameADO(&ado, set + 1), "");

    // Closing the connection makes every later ADO call fail, so this has to stay behind the
    // checks that read rows.
    ado.Close();
    // Set and room names are returned directly and have no success flag, so a failure reaches the
    // caller as an exception. Callers must be ready to catch it, while an empty text means only
    // that there was nothing to show.
    EXPECT_THROW(ado_names::GetSetNameADO(&ado, set), CADOException);
    EXPECT_THROW(ado_names::GetRoomNameADO(&ado, 1), CADOException);
    wxString text = "kept";
    // Here the answer is the same false that a missing row gives.
    EXPECT_FALSE(ado_names::GetEmployeeNameADO(&ado, 1, text)); // dropped without a message
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

} // namespace
