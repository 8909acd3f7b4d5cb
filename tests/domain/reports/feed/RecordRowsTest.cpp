// The values of the other report tables and record kinds on real rows: notebook entries,
// attachments, vehicles, locations, categories, employees, firms, and the barcode labels.
#include "domain/reports/feed/RecordFeed.h"
#include "tests/domain/reports/feed/FeedTestSupport.h"

#include "platform/ado/AdoDatabase.h"
#include "records/lookups/AdoContactSets.h"
#include "records/lookups/AdoEmployeesSet.h"
#include "records/lookups/AdoLocationTableSet.h"
#include "records/lookups/AdoVehicleSet.h"
#include "records/lookups/AttachmentsSet.h"
#include "records/lookups/CategoriesSet.h"
#include "records/lookups/DealersSet.h"
#include "records/lookups/EmployeesSet.h"
#include "records/lookups/NotebookItemSet.h"
#include "records/lookups/VehicleSet.h"

namespace {

using namespace feed_test;

// One expectation: a report name and the text the helpers compare it with, written as the printed
// value, a bar and the type in hex. "F|2000000" is thus the value F with type 2000000, and a lone
// "-" is expected for a name that was given no value.
struct Expected {
    const char* name;
    // Held as a bare pointer, so a text built at run time, such as a picture path, must live in a
    // named string until the comparison has run.
    const char* value;
};

// Each test inserts its rows, names what the print uses, opens a record set on those rows, runs a
// definer on the current row and then compares what the job holds.
class RecordRowsTest : public FeedTest {
protected:
    // Starts a print that uses only the given names. It has to run before a definer, because what
    // a definer gives for a name depends on this list. The assertion sits in a helper, so a failed
    // start ends this function but not the calling test.
    void Use(const std::vector<wxString>& names) {
        ASSERT_TRUE(StartPrintUsing(job, dir.File("Uses.lst"), names));
    }
    // Compares with EXPECT, so one wrong value does not hide the others; the label and the name in
    // the message tell which case failed.
    void ExpectVariables(const std::vector<Expected>& cases, const std::string& what) {
        for (const Expected& c : cases)
            EXPECT_EQ(VariableOf(c.name), c.value) << what << ": " << c.name;
    }
    // Fields are kept apart from variables, so one name can hold a different value in each:
    // Vehicle.PurchaseCost is expected as "(NULL)" among the variables and as "0" among the
    // fields.
    void ExpectFields(const std::vector<Expected>& cases, const std::string& what) {
        for (const Expected& c : cases)
            EXPECT_EQ(FieldOf(c.name), c.value) << what << ": " << c.name;
    }
};

} // namespace

TEST_F(RecordRowsTest, NotebookEntriesTellTheirOwners) {
    // The entry below stores only the number 2 as its vendor; this row supplies the name expected
    // in its place.
    Run("INSERT INTO Dealers (DealerId, DealerName) VALUES (2, 'Hardware Shop')");
    // Parent type 1 is what makes ParentIsLocation true and the other two parent flags false.
    // ItemDate is filled on purpose but left out of the used names, so its expected "-" comes from
    // the list and not from an empty column.
    Run("INSERT INTO NotebookItems (ParentItemID, ParentItemType, Type, Cost, Vendor, ItemDate, DueDate) "
        "VALUES (1, 1, 'Renovation', 0, 2, #5/3/2021 14:30:00#, NULL)");
    Use({"NotebookItem.ParentIsAsset", "NotebookItem.ParentIsVehicle", "NotebookItem.ParentIsLocation",
         "NotebookItem.Cost", "NotebookItem.Vendor", "NotebookItem.DueDate", "NotebookItem.Type"});
    CNotebookItemSet entries(Db());
    entries.Open(dbOpenDynaset, "SELECT * FROM NotebookItems", 0);
    // The definer reads the current row, so an empty set has to stop the test here.
    ASSERT_FALSE(entries.IsEOF());
    feed::DefineNotebookItemVariables(job, entries);
    ExpectVariables({{"NotebookItem.ParentIsAsset", "F|2000000"},
                     {"NotebookItem.ParentIsVehicle", "F|2000000"},
                     {"NotebookItem.ParentIsLocation", "T|2000000"},
                     {"NotebookItem.Cost", "(NULL)|8000000"}, // zero counts as none
                     {"NotebookItem.Vendor", "Hardware Shop|0"},
                     {"NotebookItem.DueDate", "(NULL)|4000008"},
                     {"NotebookItem.Type", "Renovation|0"},
                     {"NotebookItem.ItemDate", "-"}},
                    "entry");
}

TEST_F(RecordRowsTest, AttachmentCaptionsStandForUnusedNames) {
    // Path and Notes hold real values, yet only Description is used below. The expected "Path" and
    // "Notes" therefore show that the caption, not the row's value, is given for an unused name,
    // unlike the notebook's ItemDate, which is not defined at all.
    Run("INSERT INTO Attachments (ParentItemID, AttachmentType, Description, Path, Notes) "
        "VALUES (1, 0, 'Manual', '/docs/manual.pdf', 'paper copy in drawer')");
    Use({"Attachment.Description"});
    CAttachmentsSet attachments(Db());
    attachments.Open(dbOpenDynaset, "SELECT * FROM Attachments", 0);
    ASSERT_FALSE(attachments.IsEOF());
    feed::DefineAttachmentVariables(job, attachments);
    ExpectVariables({{"Attachment.Description", "Manual|0"},
                     {"Attachment.Path", "Path|0"},
                     {"Attachment.Notes", "Notes|0"}},
                    "attachment");
}

TEST_F(RecordRowsTest, VehiclesOnListsAndCards) {
    Run("INSERT INTO Dealers (DealerId, DealerName) VALUES (2, 'Car Dealer')");
    // The zero cost and the missing purchase date are deliberate: list rows and cards are expected
    // to show both differently.
    Run(wxString::Format(
        "INSERT INTO Vehicles (VehicleID, VehicleYear, VehicleMake, VehicleModel, PurchaseCost, "
        "VendorID, LocationID, PurchaseOdometer) VALUES (7, 2019, 'Volvo', 'V70', 0, 2, %ld, 1200)",
        ordinaryLocation));
    // HasAssets is true because this item is assigned to vehicle 7.
    Run("INSERT INTO Assets (DescriptiveName, AssignedToVehicle) VALUES ('Roof box', 7)");
    // Type 49 with parent 7 ties the entry to the vehicle, where the location entries use type 1.
    // Its kind turns HasMaintenance on, while HasExpenses stays false for want of an expense
    // entry.
    Run("INSERT INTO NotebookItems (ParentItemID, ParentItemType, Type) VALUES (7, 49, 'Maintenance')");
    const std::vector<wxString> names = {"Vehicle.Title",        "Vehicle.Year",
                                         "Vehicle.PurchaseCost", "Vehicle.Vendor",
                                         "Vehicle.Location",     "Vehicle.PurchaseDate",
                                         "Vehicle.HasAssets",    "Vehicle.HasMaintenance",
                                         "Vehicle.HasExpenses",  "Vehicle.PurchaseOdometer",
                                         "Vehicle.Image3"};
    Use(names);
    CVehicleSet vehicles(Db());
    vehicles.Open(dbOpenDynaset, "SELECT * FROM Vehicles", 0);
    ASSERT_FALSE(vehicles.IsEOF());
    feed::DefineVehicleVariables(job, vehicles, feed::ReportFeedContext{});
    // The file name joins the record kind, its ID and the picture number: vehicle 7, picture 3
    // gives Vehicle7(3).jpg.
    const std::string picture = (pictures + "/Vehicle7(3).jpg|20000000").utf8_string();
    ExpectVariables({{"Vehicle.Title", "2019 Volvo V70|0"},
                     {"Vehicle.Year", "2019|8000002"},
                     {"Vehicle.PurchaseCost", "(NULL)|8000000"},
                     {"Vehicle.Vendor", "Car Dealer|0"},
                     {"Vehicle.Location", "Home|0"},
                     {"Vehicle.PurchaseDate", "(NULL)|4000008"},
                     {"Vehicle.HasAssets", "T|2000000"},
                     {"Vehicle.HasMaintenance", "T|2000000"},
                     {"Vehicle.HasExpenses", "F|2000000"},
                     {"Vehicle.PurchaseOdometer", "1200|8000002"},
                     {"Vehicle.Image3", picture.c_str()}},
                    "list row");
    // Runs on the same row and under the same list of used names, so differences from the values
    // above come from the card definer alone.
    feed::DefineVehicleLabelFields(job, vehicles);
    ExpectFields({{"Vehicle.PurchaseCost", "0|8000000"}, // a card shows a zero amount
                  {"Vehicle.PurchaseDate", "|0"},
                  {"Vehicle.Title", "2019 Volvo V70|0"},
                  {"Vehicle.HasAssets", "|0"}}, // no such card field: the start value stays
                 "card");
}

TEST_F(RecordRowsTest, CategoryAndEmployeeLabelsAndTheDesignerSample) {
    // The columns and report names differ: NumberOrCode is printed as Category.Number and
    // Description as Category.Comments.
    Run("INSERT INTO Categories (CategoryID, CategoryName, NumberOrCode, Description) "
        "VALUES (9, 'Tools', 'T-1', 'Hand tools')");
    // The employee's DeptID 4 leads to this row, whose name and code combine into "Garage [G]".
    Run("INSERT INTO Rooms (RoomID, DeptName, NumberOrCode) VALUES (4, 'Garage', 'G')");
    Run("INSERT INTO Employees (EmployeeID, LastName, FirstName, DeptID, HireDate) "
        "VALUES (3, 'Smith', 'Ann', 4, #4/1/2020#)");
    Use({"Category.Number", "Category.Comments", "Category.Image14", "Employee.LastName",
         "Employee.Department", "Employee.HireDate", "Employee.HasAssets"});
    CCategoriesSet categories(Db());
    // Selects by ID, so the test does not depend on which other categories the data file holds.
    categories.Open(dbOpenDynaset, "SELECT * FROM Categories WHERE CategoryID = 9", 0);
    ASSERT_FALSE(categories.IsEOF());
    feed::DefineCategoryLabelFields(job, categories, feed::ReportFeedContext{});
    const std::string picture = (pictures + "/Category9(14).jpg|20000000").utf8_string();
    ExpectFields({{"Category.Number", "T-1|0"},
                  {"Category.Comments", "Hand tools|0"},
                  {"Category.Image14", picture.c_str()}},
                 "category card");

    CEmployeesSet employees(Db());
    // No filter here: the first employee returned is taken, so another employee row added to the
    // fixture could change the result.
    employees.Open(dbOpenDynaset, employees.GetSelectSQL(), 0);
    ASSERT_FALSE(employees.IsEOF());
    feed::DefineEmployeeLabelFields(job, employees);
    ExpectFields({{"Employee.LastName", "Smith|0"},
                  {"Employee.Department", "Garage [G]|0"},
                  {"Employee.HireDate", "20200401|4000007"},
                  {"Employee.HasAssets", "F|2000000"}},
                 "badge");

    // The designer's sample row, through a connection of its own.
    CADODatabase connection;
    connection.SetConnectionString(app.BuildAdoConnectionString());
    ASSERT_TRUE(connection.Open(false));
    CADOEmployeesSet sample(&connection);
    sample.Open(connection.GetActiveConnection(), sample.GetSelectSQL());
    sample.ClearBuffers();
    // The set is its own binding, which is why the same object goes to the definer afterwards.
    sample.BindRecord(sample);
    feed::ReportFeedContext context;
    // The context keeps only a pointer, so the connection must stay open and alive through the
    // definer call.
    context.ado = &connection;
    feed::DefineEmployeeVariablesAdo(job, sample, context);
    // HasAssets is used but keeps its empty start value here, whereas the badge above gives F for
    // the same employee.
    ExpectVariables({{"Employee.LastName", "Smith|0"},
                     {"Employee.Department", "Garage [G]|0"},
                     {"Employee.HireDate", "20200401|4000007"},
                     {"Employee.HasAssets", "|0"}},
                    "sample");
}

TEST_F(RecordRowsTest, BarcodeLabelsCarryOneCode) {
    // Two of the names differ only in the case of one letter, and both must be filled.
    // Asset.BarCode is left out, hence its "-".
    Use({"Asset.AssetNum", "Asset.Barcode_EAN13", "Asset.BarCode_3OF9", "Asset.Barcode_3OF9"});
    // The leading zeros show that the code is carried as text; read as a number it would become
    // 123.
    feed::DefineItemBarcodeLabelFields(job, "000123");
    ExpectFields({{"Asset.AssetNum", "000123|0"},
                  {"Asset.Barcode_EAN13", "000123|40000000"},
                  {"Asset.BarCode_3OF9", "000123|40000004"},
                  {"Asset.Barcode_3OF9", "000123|40000004"},
                  {"Asset.BarCode", "-"}},
                 "barcode label");
    // Counted first, so that the call for a label without a record is shown to add no field to
    // those already there.
    const size_t before = Contents().fields.size();
    feed::DefineNoRecordLabelFields(job);
    EXPECT_EQ(Contents().fields.size(), before);
}

TEST_F(RecordRowsTest, DesignerSamplesOfFirmsVehiclesAndLocations) {
    Run("INSERT INTO Dealers (DealerId, DealerName, SalesEmail, TechSupportEmail) "
        "VALUES (2, 'Car Dealer', 'sales@dealer', 'help@dealer')");
    Run("INSERT INTO Vehicles (VehicleID, VehicleYear, VehicleMake, VehicleModel, PurchaseCost, VendorID, "
        "PurchaseDate) VALUES (7, 2019, 'Volvo', 'V70', 12500.5, 2, #5/4/2019#)");
    // Gives the location a renovation entry and no expense, so one flag is expected true and the
    // other false.
    Run("INSERT INTO NotebookItems (ParentItemID, ParentItemType, Type) VALUES (" +
        wxString::Format("%ld", ordinaryLocation) + ", 1, 'Renovation')");
    Use({"Dealer.Name", "Dealer.SalesEmail", "Dealer.SupportEmail", "Dealer.Image2", "Vehicle.Title",
         "Vehicle.PurchaseCost", "Vehicle.PurchaseDate", "Vehicle.Vendor", "Vehicle.GetNumImages",
         "Location.Name", "Location.HasRenovation", "Location.HasExpenses", "Location.Image5"});
    // Declared before the sets that take its address, so it is destroyed after them.
    CADODatabase connection;
    connection.SetConnectionString(app.BuildAdoConnectionString());
    ASSERT_TRUE(connection.Open(false));
    feed::ReportFeedContext context;
    context.ado = &connection;
    // Opens a set and binds its first row for three different set types, hence the auto parameter.
    // A false result means that no row was found, and the caller's assertion then stops before a
    // definer reads it.
    const auto bind = [&](auto& binding, const wxString& sql) {
        binding.Open(connection.GetActiveConnection(), sql);
        binding.ClearBuffers();
        binding.BindRecord(binding);
        return !binding.IsEOF();
    };
    CADOVendorsSet dealers(&connection);
    ASSERT_TRUE(bind(dealers, dealers.GetSelectSQL()));
    feed::DefineDealerVariablesAdo(job, dealers);
    CADOVehicleSet vehicles(&connection);
    ASSERT_TRUE(bind(vehicles, vehicles.GetSelectSQL()));
    feed::DefineVehicleVariablesAdo(job, vehicles, context);
    CADOLocationTableSet locations(&connection);
    // The condition is appended to the set's own query, which works only while that query ends
    // where a WHERE may follow.
    ASSERT_TRUE(bind(locations, locations.GetSelectSQL() +
                                    wxString::Format(" WHERE LocationID = %ld", ordinaryLocation)));
    feed::DefineLocationVariablesAdo(job, locations, context);
    const std::string picture = (pictures + "/Dealer2(2).jpg|20000000").utf8_string();
    ExpectVariables({{"Dealer.Name", "Car Dealer|0"},
                     {"Dealer.SalesEmail", "sales@dealer|0"},
                     {"Dealer.SupportEmail", "help@dealer|0"},
                     {"Dealer.Image2", picture.c_str()},
                     {"Vehicle.Title", "2019 Volvo V70|0"},
                     {"Vehicle.PurchaseCost", "12500.5|8000000"},
                     {"Vehicle.PurchaseDate", "20190504|4000007"},
                     {"Vehicle.Vendor", "Car Dealer|0"},
                     {"Vehicle.GetNumImages", "|0"}, // a name of the list rows only
                     {"Location.Name", "Home|0"},
                     {"Location.HasRenovation", "T|2000000"},
                     {"Location.HasExpenses", "F|2000000"},
                     {"Location.Image5", "|0"}}, // the sample gives pictures 1 to 4
                    "designer samples");
}
