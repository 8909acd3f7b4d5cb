// The item values of real item rows of a data file: as the variables of the ADO item record
// (report threads, designer samples), of the DAO item record (list runs) and as label fields.
// Each test starts a print of a project that uses the names it checks, so that the definers
// meet the is-used answers of a real job.
#include "domain/reports/feed/ItemFeed.h"
#include "domain/details/DetailPageSections.h"
#include "domain/reports/feed/ReportFeed.h"
#include "tests/domain/reports/feed/FeedTestSupport.h"

#include "records/items/ItemsSet.h"

#include <map>
#include <memory>

namespace {

using namespace feed_test;

// Holds bare pointers and owns nothing: a value built at run time needs a string that outlives the
// check, such as a named local or a temporary of the same call.
struct Expected {
    const char* name;
    const char* value; // "text|type" or "-" for not defined
};

// A test adds its rows, starts one print with Use, and then checks rows by defining them on that
// job and reading the names back. The job keeps its values from one check to the next, so a name
// that a later row does not define still shows what it held before.
class ItemRowsTest : public FeedTest {
protected:
    // Both lists go into the SQL as they are, so their order must agree and text needs its own
    // quotes: "AssetNum" with "'A-18'" gives (DescriptiveName, AssetNum) VALUES ('Item', 'A-18').
    // Two empty strings give a row with nothing but its description set. The highest ID is taken
    // as that of the new row, so it has to be read before another row is added.
    long AddItem(const wxString& columns, const wxString& values) {
        Run("INSERT INTO Assets (DescriptiveName" + (columns.empty() ? wxString() : ", " + columns) +
            ") VALUES ('Item'" + (values.empty() ? wxString() : ", " + values) + ")");
        return Scalar("SELECT MAX(ID) FROM Assets");
    }
    std::vector<wxString> Names(const std::vector<Expected>& cases) {
        std::vector<wxString> names;
        for (const Expected& c : cases)
            names.push_back(c.name);
        return names;
    }
    // Starts a print that uses the names of the cases.
    void Use(const std::vector<wxString>& names) {
        // A failed assertion here ends this helper, not the test that called it.
        ASSERT_TRUE(StartPrintUsing(job, dir.File("Uses.lst"), names));
    }
    // Defines the ADO item row of `id` and checks the cases.
    void CheckAdo(long id, const std::vector<Expected>& cases, const std::string& what) {
        // Without this stop a missing row would be compared with the values an earlier row left on
        // the job.
        ASSERT_TRUE(DefineAdoItemRow(id)) << what;
        for (const Expected& c : cases)
            EXPECT_EQ(VariableOf(c.name), c.value) << what << ": " << c.name;
    }
    enum class Kind { Variables, LabelFields };
    // The kind picks the definer and also the side of the job that is read back, fields for labels
    // and variables otherwise. The record is opened afresh for each call, so nothing a definer
    // sets on it reaches the next check.
    void CheckDao(long id, const std::vector<Expected>& cases, const std::string& what,
                  Kind kind = Kind::Variables, const feed::ReportPeriod& period = {}) {
        CItemsSet item(Db());
        ASSERT_TRUE(item.OpenByID(id));
        feed::ReportFeedContext context;
        context.period = period;
        if (kind == Kind::Variables)
            feed::DefineItemVariables(job, item, context);
        else
            feed::DefineItemLabelFields(job, item, context);
        for (const Expected& c : cases)
            EXPECT_EQ(kind == Kind::Variables ? VariableOf(c.name) : FieldOf(c.name), c.value)
                << what << ": " << c.name;
    }
};

} // namespace

// Three items take away one source after another. Asset.BarCode_128 shows the barcode BC-1, then
// the asset number A-18 where there is no barcode, then the item's ID where there is neither. The
// plain Asset.BarCode has no such chain and stays empty. The two asset number forms differ as
// well: for the last item the 3OF9 one falls back to the ID, while the 128 one is empty.
TEST_F(ItemRowsTest, BarcodeNamesFollowTheirChains) {
    const long both = AddItem("BarCode, AssetNum, [Serial Number]", "'BC-1', 'A-17', 'S-9'");
    const long assetNumberOnly = AddItem("AssetNum", "'A-18'");
    const long neither = AddItem("", "");
    const wxString id = wxString::Format("%ld", neither);
    struct Row {
        long item;
        std::vector<Expected> cases;
    };
    // The ID is known only once the row is stored, so these texts are built here, in locals that
    // outlive the rows pointing into them.
    const std::string idBarcode128 = (id + "|4000000d").utf8_string();
    const std::string idCode39 = (id + "|40000004").utf8_string();
    const std::string idPdf = (id + "|40000040").utf8_string();
    const std::vector<Row> rows = {
        {both,
         {{"Asset.BarCode", "BC-1|0"},
          {"Asset.BarCode_128", "BC-1|4000000d"},
          {"Asset.Barcode_EAN13", "BC-1|40000000"},
          {"Asset.AssetNumber_3OF9", "A-17|40000004"},
          {"Asset.AssetNumber_128", "A-17|4000000d"},
          {"Asset.SerialNumber_128", "S-9|4000000d"},
          {"Asset.Barcode_POSTNET10", "BC-1|40000009"}}},
        {assetNumberOnly,
         {{"Asset.BarCode", "|0"},
          {"Asset.BarCode_128", "A-18|4000000d"},
          {"Asset.AssetNumber_3OF9", "A-18|40000004"},
          {"Asset.AssetNumber_128", "A-18|4000000d"}}},
        {neither,
         {{"Asset.BarCode", "|0"},
          {"Asset.BarCode_128", idBarcode128.c_str()},
          {"Asset.Barcode_LLXSTART", idPdf.c_str()},
          {"Asset.Barcode_PDF417", idPdf.c_str()},
          {"Asset.AssetNumber_3OF9", idCode39.c_str()},
          {"Asset.AssetNumber_128", "|4000000d"},
          {"Asset.SerialNumber_128", "|4000000d"}}},
    };
    std::vector<wxString> names;
    for (const Row& row : rows)
        for (const Expected& c : row.cases)
            names.push_back(c.name);
    // In the project although no row above lists it: the ADO check at the end must find it missing
    // because the definer does not define it, not because the project does not use it.
    names.push_back("Asset.Barcode_128");
    Use(names);
    // Each check follows its own definition at once, as the next row puts its values under the
    // same names.
    for (const Row& row : rows) {
        CheckAdo(row.item, row.cases, "ADO row " + std::to_string(row.item));
        CheckDao(row.item, row.cases, "DAO row " + std::to_string(row.item));
        CheckDao(row.item, row.cases, "label " + std::to_string(row.item), Kind::LabelFields);
    }
    // The label names have a second Code 128 spelling; the list rows do not.
    CheckDao(both, {{"Asset.Barcode_128", "BC-1|4000000d"}}, "label", Kind::LabelFields);
    // StartPrintUsing gave the name an empty variable, which would read as "|0"; after the reset
    // "-" shows that the ADO row does not define it.
    reportlib::ResetVariables(job);
    CheckAdo(both, {{"Asset.Barcode_128", "-"}}, "ADO row");
}

TEST_F(ItemRowsTest, ValuesTakeTheFormsOfTheirKinds) {
    Run("INSERT INTO Vehicles (VehicleID, VehicleMake, VehicleYear) VALUES (7, 'Volvo', 2019)");
    Run("INSERT INTO Customers (CustomerID, CustomerName, Phone) VALUES (4, 'Jane', '555-1')");
    // The zeros are stored on purpose: a BaseCost of 0 prints as 0, while the bare item's missing
    // one prints as (NULL). TrackStatus takes -1, the database's true, and the CR LF in Comments
    // has to come out as a single line feed.
    const long item = AddItem(
        "[Date Purchased], CheckOutDate, Comments, Quantity, InvoiceNum, TrackStatus, BaseCost, Tax1, "
        "Status, "
        "AssignedToVehicle, AssignedToCustomer, PresentLocation, LocationID, UD1",
        wxString::Format("#3/5/2021#, #6/1/2022#, 'a\r\nb', 3, 0, -1, 0, 2.5, 'Stored', 7, 4, "
                         "'Shelf', %ld, 'note one'",
                         ordinaryLocation));
    const long bare = AddItem("", "");
    // Forms that the ADO and the DAO record share. The item is assigned to vehicle 7 and customer
    // 4 at once, and Asset.AssignedTo gives the customer's name. Asset.Location is Home although
    // PresentLocation holds Shelf.
    const std::vector<Expected> common = {
        {"Asset.DatePurchased", "20210305|4000007"},
        {"Asset.Comments", "a\nb|0"},
        {"Asset.Quantity", "3|8000002"},
        {"Asset.InvoiceNum", "0|0"},
        {"Asset.TrackStatus", "T|2000000"},
        {"Asset.BaseCost", "0|8000000"},
        {"Asset.Tax1", "2.5|8000000"},
        {"Asset.Status", "Stored|0"},
        {"Asset.Location", "Home|0"},
        {"Vehicle.Make", "Volvo|0"},
        {"Vehicle.Year", "2019|8000002"},
        {"Vehicle.Location", "Home|0"},
        {"Customer.Name", "Jane|0"},
        {"Customer.Phone", "555-1|0"},
        {"Asset.AssignedTo", "Jane|0"},
        {"Asset.AssignedToBeneficiary", "|0"},
        {"Employee.LastName", "|0"},
        {"Employee.HireDate", "(NULL)|4000008"},
        {"Asset.UserField1", "note one|0"},
    };
    // These names are all in the list above too, so the project already uses them.
    const std::vector<Expected> empty = {
        {"Asset.DatePurchased", "(NULL)|4000008"},
        {"Asset.BaseCost", "(NULL)|8000000"},
        {"Asset.TrackStatus", "F|2000000"},
        {"Asset.Quantity", "0|8000002"}, // a null count is no count, never the pseudo-null number
        {"Vehicle.Make", "|0"},
        {"Asset.AssignedTo", "|0"},
    };
    std::vector<wxString> names = Names(common);
    for (const char* more : {"Asset.CheckOutDate", "Asset.SerialNum", "Asset.Image2", "Vehicle.Image1"})
        names.push_back(more);
    Use(names);
    // The bare item follows the full one on the same job, so its empty values also show that the
    // definers overwrite the old ones: Vehicle.Make goes from Volvo to an empty text.
    CheckAdo(item, common, "ADO");
    CheckDao(item, common, "DAO");
    CheckAdo(bare, empty, "ADO, bare item");
    CheckDao(bare, empty, "DAO, bare item");

    // The two records give this date different texts under the same type: ADO writes the digits
    // 20220601, DAO the locale's own form. Forming the expected text at run time lets the test
    // pass whatever the locale is.
    const wxString local = COleDateTime(2022, 6, 1, 0, 0, 0).Format(0ul);
    CheckAdo(item, {{"Asset.CheckOutDate", "20220601|4000008"}, {"Asset.SerialNum", "(NULL)|10000000"}},
             "ADO");
    CheckDao(item, {{"Asset.CheckOutDate", (local + "|4000008").utf8_string().c_str()}}, "DAO");
    // The number in brackets is that of the picture, so Asset.Image2 ends in (2).jpg.
    // Vehicle.Image1 is formed from the item's ID as well, not from the vehicle's key 7.
    const std::string picture =
        (pictures + wxString::Format("/Asset%ld(2).jpg|20000000", item)).utf8_string();
    const std::string firstPicture =
        (pictures + wxString::Format("/Asset%ld(1).jpg|20000000", item)).utf8_string();
    CheckAdo(item, {{"Asset.Image2", picture.c_str()}, {"Vehicle.Image1", firstPicture.c_str()}}, "ADO");
    CheckDao(item, {{"Asset.Image2", picture.c_str()}}, "DAO");
}

TEST_F(ItemRowsTest, UserCaptionsNameTheirFields) {
    // Each Rename loads the captions again, so they must all come before the rows are defined.
    Rename(749, "State");
    Rename(729, "Purchase Notes");
    Rename(453, "Sales Tax 1");
    Rename(728, "Built");
    const long item = AddItem("Status, UD1, Tax1, YearMade", "'Stored', 'bill 12', 1.25, '1970'");
    // A caption adds a name beside the built-in one for Status, Tax1 and Year, and both hold the
    // same value. The user field is known by its caption instead. Spaces are not treated alike:
    // "Sales Tax 1" becomes Asset.SalesTax1, but "Purchase Notes" keeps its space.
    const std::vector<Expected> cases = {
        {"Asset.Status", "Stored|0"},
        {"Asset.State", "Stored|0"},
        {"Asset.Purchase Notes", "bill 12|0"},
        {"Asset.Tax1", "1.25|8000000"},
        {"Asset.SalesTax1", "1.25|8000000"},
        {"Asset.Year", "1970|0"},
        {"Asset.Built", "1970|0"},
    };
    std::vector<wxString> names = Names(cases);
    // The project uses the old name too, so its empty value at the end means that the definer left
    // it alone, not that nobody asked for it.
    names.push_back("Asset.UserField1");
    Use(names);
    CheckAdo(item, cases, "ADO");
    CheckDao(item, cases, "DAO");
    CheckAdo(item, {{"Asset.UserField1", "|0"}}, "ADO: the old name keeps its empty start value");
}

TEST_F(ItemRowsTest, UnusedNamesAreNeitherComputedNorDefined) {
    const long item = AddItem("AssetNum", "'A-1'");
    // With this entry stored, a definer that did ask the notebook question would have something to
    // find.
    Run("INSERT INTO NotebookItems (ParentItemID, ParentItemType, Type) VALUES (" +
        wxString::Format("%ld", item) + ", 0, 'Maintenance')");
    Use({"Asset.AssetNum"});
    CheckAdo(item, {{"Asset.AssetNum", "A-1|0"}}, "ADO");
    // StartPrintUsing defined this one variable, so a second one could come only from the definer.
    EXPECT_EQ(Contents().variables.size(), 1u) << "only the used name holds a value";
    // The notebook questions are not asked for a project that does not use them: with the
    // notebook table gone, asking would report a database error.
    Run("DROP TABLE NotebookItems");
    CheckDao(item, {{"Asset.AssetNum", "A-1|0"}, {"Asset.HasMaintenance", "-"}}, "DAO");
    CheckDao(item, {{"Asset.AssetNum", "A-1|0"}}, "label", Kind::LabelFields);
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(ItemRowsTest, NotebookFlagsFollowTheReportPeriod) {
    const long item = AddItem("[Amount Paid], [Sold For]", "200, 250");
    const wxString id = wxString::Format("%ld", item);
    // The entry's own date lies before 2021 and its due date within it, which lets the period tell
    // the two flags apart. Its missing parent type still counts as an item's, unlike the 49 of the
    // expense below.
    Run("INSERT INTO NotebookItems (ParentItemID, ParentItemType, Type, ItemDate, DueDate) VALUES (" + id +
        ", NULL, 'Maintenance', #2/1/2020#, #6/1/2021#)");
    Run("INSERT INTO NotebookItems (ParentItemID, ParentItemType, Type, ItemDate) VALUES (" + id +
        ", 49, 'Expense', #2/1/2021#)");
    const std::vector<wxString> names = {"Asset.HasMaintenance", "Asset.HasMaintenanceDueDate",
                                         "Asset.HasExpenses",    "Asset.HasNotebookItems",
                                         "Asset.HasReminders",   "Asset.ProfitPct",
                                         "Asset.Profit"};
    Use(names);
    feed::ReportPeriod year2021;
    year2021.start = COleDateTime(2021, 1, 1, 0, 0, 0);
    year2021.end = COleDateTime(2021, 12, 31, 0, 0, 0);
    // With a null end there is no range: the entry of February 2020 still counts, though it is
    // older than the start.
    feed::ReportPeriod startOnly = year2021;
    startOnly.end.SetStatus(COleDateTime::null);
    struct Case {
        const char* what;
        feed::ReportPeriod period;
        std::vector<Expected> cases;
    } const cases[] = {
        {"no range",
         {},
         {{"Asset.HasMaintenance", "T|2000000"},
          {"Asset.HasExpenses", "F|2000000"}, // the vehicle's entry is not the item's
          {"Asset.HasNotebookItems", "T|2000000"},
          {"Asset.HasReminders", "T|2000000"}}},
        {"only a start date", startOnly, {{"Asset.HasMaintenance", "T|2000000"}}},
        {"2021",
         year2021,
         {{"Asset.HasMaintenance", "F|2000000"},
          {"Asset.HasMaintenanceDueDate", "T|2000000"},
          {"Asset.HasReminders", "T|2000000"}}},
    };
    for (const Case& c : cases) {
        CheckDao(item, c.cases, c.what, Kind::Variables, c.period);
        CheckDao(item, c.cases, std::string("label, ") + c.what, Kind::LabelFields, c.period);
    }
    // A list row shows the stored profit; a label computes the percentage first, which sets it.
    CheckDao(item, {{"Asset.ProfitPct", "     25.00|8000000"}, {"Asset.Profit", "(NULL)|8000000"}},
             "row profit");
    CheckDao(item, {{"Asset.ProfitPct", "     25.00|8000000"}, {"Asset.Profit", "50|8000000"}},
             "label profit", Kind::LabelFields);
}

TEST_F(ItemRowsTest, LabelsGetThePicturePathsWithoutBeingAsked) {
    const long item = AddItem("Created", "#12/30/1899#");
    // Asset.Image1 is left out on purpose, as the label must define it unasked. The path says
    // nothing about a picture being there: HasImage is F and the count 0 for the same item. The
    // date stored in Created is the zero day of OLE dates and prints as null.
    Use({"Asset.Created", "Asset.HasImage", "Asset.GetNumImages"});
    const std::string first = (pictures + wxString::Format("/Asset%ld(1).jpg|20000000", item)).utf8_string();
    CheckDao(item,
             {{"Asset.Image1", first.c_str()},
              {"Asset.Created", "(NULL)|4000008"},
              {"Asset.HasImage", "F|2000000"},
              {"Asset.GetNumImages", "0|8000002"}},
             "label", Kind::LabelFields);
    // The print started with this variable empty, so the 0 with its type must come from the label
    // definer.
    EXPECT_EQ(VariableOf("Asset.GetNumImages"), "0|8000002") << "asked as a variable too";
}

// A print run defines the sixteen picture fields once and forms their paths when they are read:
// each label's paths are those the item's settings give, as when every label defines its own,
// the job keeps the last label's paths after the run, and a label defined outside a run takes
// the names back with its own paths.
TEST_F(ItemRowsTest, ARunsPicturePathsAreThoseTheSettingsGiveForEachLabel) {
    const long first = AddItem("", "");
    const long second = AddItem("", "");
    const auto expected = [&](long item, int picture) {
        return (pictures + wxString::Format("/Asset%ld(%d).jpg|20000000", item, picture)).utf8_string();
    };
    // The record is closed when this returns, and the fields are read afterwards, so paths formed
    // on reading cannot depend on the open record. No project is started here, and without one the
    // job counts every name as used.
    const auto defineLabel = [&](long item, feed::LabelPicturePaths* run) {
        CItemsSet record(Db());
        ASSERT_TRUE(record.OpenByID(item));
        feed::ReportFeedContext context;
        context.picturePaths = run;
        feed::DefineItemLabelFields(job, record, context);
    };
    // Held by pointer so that the test can end the run at a chosen moment with reset.
    auto run = std::make_unique<feed::LabelPicturePaths>(pictures + "/");
    for (feed::LabelPicturePaths* paths : {static_cast<feed::LabelPicturePaths*>(nullptr), run.get()}) {
        SCOPED_TRACE(paths ? "the run's paths" : "each label's own paths");
        // Coming back to the first item shows that the paths follow the current label and are not
        // stuck at an earlier one. The picture numbers take in both ends of the sixteen and the
        // step from one digit to two.
        for (const long item : {first, second, first}) {
            defineLabel(item, paths);
            for (int i : {1, 2, 9, 10, 16})
                EXPECT_EQ(FieldOf(wxString::Format("Asset.Image%d", i)), expected(item, i))
                    << "item " << item << ", picture " << i;
        }
    }
    // The loop ended on the first item, so a path of the second one after the reset can come only
    // from this label.
    defineLabel(second, run.get());
    run.reset();
    EXPECT_EQ(FieldOf("Asset.Image16"), expected(second, 16)) << "after the run";
    defineLabel(first, nullptr);
    EXPECT_EQ(FieldOf("Asset.Image3"), expected(first, 3)) << "a label outside the run";
}

// The item's attachment and notebook tables are the detail pages' own tables, as the program
// installs them at start-up; an item without either prints the empty page.
TEST_F(ItemRowsTest, AttachmentAndNotebookTablesAreTheDetailPagesTables) {
    details::PutDetailPageSections(RecordKinds());
    const long item = AddItem("", "");
    const long bare = AddItem("", "");
    const wxString id = wxString::Format("%ld", item);
    Run("INSERT INTO Attachments (ParentItemID, AttachmentType, Description, Path, Notes) VALUES (" + id +
        ", 0, 'Owner manual', '/docs/manual.pdf', 'paper copy in drawer')");
    Run("INSERT INTO NotebookItems (ParentItemID, ParentItemType, Type, Description) VALUES (" + id +
        ", 0, 'Maintenance', 'Oiled the hinges')");
    Use({"Asset.AttachmentsTable", "Asset.NotebookItemsTable"});
    // Gives the whole table as the variable's text. The checks below search it for the description
    // of the entry, so they do not depend on how the page is laid out.
    const auto tableOf = [&](long row, const wxString& name) {
        CItemsSet record(Db());
        EXPECT_TRUE(record.OpenByID(row));
        feed::ReportFeedContext context;
        feed::DefineItemVariables(job, record, context);
        return VariableOf(name);
    };
    EXPECT_NE(tableOf(item, "Asset.AttachmentsTable").find("Owner manual"), std::string::npos);
    EXPECT_NE(tableOf(item, "Asset.NotebookItemsTable").find("Oiled the hinges"), std::string::npos);
    // The bare item is defined on the job that has just held the other item's tables, so a table
    // left over from that item would show here.
    EXPECT_EQ(tableOf(bare, "Asset.AttachmentsTable").find("Owner manual"), std::string::npos);
    EXPECT_EQ(tableOf(bare, "Asset.NotebookItemsTable").find("Oiled the hinges"), std::string::npos);
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}
