// Every name the three item definers give a fixture item (the ADO rows of the report threads,
// the DAO rows of the list runs, the label and card fields) with its value and type, and
// the names of every shipped report and label project with the values they print, against
// golden lists checked in beside the tests. Made with the captions of a new data file and again
// with the user's captions, so that the names that follow a caption are held too.
#include "domain/details/DetailPageSections.h"
#include "domain/reports/feed/ItemFeed.h"
#include "domain/reports/feed/ReportFeed.h"
#include "tests/domain/reports/feed/FeedTestSupport.h"

#include "records/items/ItemsSet.h"

#include <algorithm>
#include <map>

namespace {

using namespace feed_test;

// One shipped project with every name it prints or selects by.
struct ShippedProject {
    const char* file;
    bool label;
    std::vector<wxString> names;
};

void AddNamesOf(const wxString& list, std::vector<wxString>& names) {
    for (const wxString& part : wxSplit(list, ';'))
        for (const wxString& column : wxSplit(part, '|')) {
            const wxString name = column.Contains("=") ? column.AfterFirst('=') : column;
            if (!name.empty())
                names.push_back(name);
        }
}

// The names a selection formula reads: every word that holds a table's dot.
void AddFormulaNamesOf(const wxString& formula, std::vector<wxString>& names) {
    wxString word;
    for (const wxUniChar c : formula + " ") {
        if (wxIsalnum(c) || c == '.' || c == '_') {
            word += c;
            continue;
        }
        if (word.Contains("."))
            names.push_back(word);
        word.clear();
    }
}

std::vector<ShippedProject> ShippedProjects() {
    std::vector<ShippedProject> projects;
#define PROJECT(file, heading, kind, tables, columns, groups, sort, page)                                    \
    {                                                                                                        \
        ShippedProject p{file, wxString(#kind) == "Labels" || wxString(#kind) == "Card", {}};                \
        AddNamesOf(columns, p.names);                                                                        \
        AddNamesOf(groups, p.names);                                                                         \
        AddNamesOf(sort, p.names);                                                                           \
        projects.push_back(p);                                                                               \
    }
#define SELECTION(selected, rows, childRows)                                                                 \
    for (ShippedProject & p : projects)                                                                      \
        if (wxString(p.file) == selected) {                                                                  \
            AddFormulaNamesOf(rows, p.names);                                                                \
            AddFormulaNamesOf(childRows, p.names);                                                           \
        }
#include "resources/reports/ReportProjects.inc"
#undef PROJECT
#undef SELECTION
    return projects;
}

class ItemValuesGoldenTest : public FeedTest {
protected:
    // An item with every kind of value set, in a location, assigned to a customer and a
    // vehicle, with a category, a dealer and a disposal method.
    long AddFixtureItem() {
        Run("INSERT INTO Vehicles (VehicleID, VehicleMake, VehicleModel, VehicleYear) VALUES (7, 'Volvo', "
            "'V70', 2019)");
        Run("INSERT INTO Customers (CustomerID, CustomerName, Phone, Email) VALUES (4, 'Jane', '555-1', "
            "'jane@example.com')");
        Run("INSERT INTO Categories (CategoryName) VALUES ('Tools')");
        const long category = Scalar("SELECT MAX(CategoryID) FROM Categories");
        Run("INSERT INTO Dealers (DealerName) VALUES ('Hardware Shop')");
        const long dealer = Scalar("SELECT MAX(DealerId) FROM Dealers");
        Run(wxString::Format(
            "INSERT INTO Assets (DescriptiveName, AssetNum, BarCode, [Serial Number], BrandName, ModelNum, "
            "[Size], Shape, WarrantyType, UD1, UD2, UD3, UD12, NumberMade, Status, Color, Section, MadeOf, "
            "YearMade, LeaseDesc, Invoice, Policy, Condition, AccountCode, Comments, Author, ASIN, "
            "CreatedBy, "
            "AppraisedBy, LastModifiedBy, [Date Purchased], [Date Sold], WarrantyExpire, LeaseBegin, "
            "LeaseEnd, "
            "PlacedIntoService, PlacedOutService, CheckOutDate, CheckOutDueDate, LastAudited, "
            "InsuranceExpire, "
            "ValuationDate, Created, LastModified, BaseCost, [Current Value], [Amount Paid], "
            "ReplacementCost, "
            "[Sold For], Profit, AskingPrice, Tax1, Tax2, Quantity, Sell, Want, TrackLocation, TrackStatus, "
            "InvoiceNum, LocationID, CategoryID, DealerId, Image1Caption, Image9Caption, UDCurr1, UDBool1, "
            "UDDate1, AssignedToVehicle, AssignedToCustomer, PresentLocation) VALUES ('Drill', 'A-17', "
            "'BC-1', 'S-9', 'Bosch', 'PSB 500', 'Small', 'Round', 'Limited', 'note one', 'note two', "
            "'note three', 'note twelve', '12', 'Stored', 'Green', 'Shelf B', 'Steel', '2018', 'Two years', "
            "'INV-5', 'P-77', 'Good', 'AC-3', 'first\r\nsecond', 'Ann', 'B000X', 'admin', 'Valuer', 'clerk', "
            "#3/5/2021#, #4/6/2023#, #7/8/2024#, #1/1/2021#, #12/31/2022#, #3/6/2021#, #4/5/2023#, "
            "#6/1/2022#, #6/15/2022#, #2/2/2022#, #9/9/2025#, #10/10/2021#, #3/5/2021#, #5/5/2022#, 120, 80, "
            "130, 150, 90, 10, 95, 2.5, 1.25, 3, -1, -1, 0, -1, 42, %ld, %ld, %ld, 'front', 'ninth', 7.5, "
            "-1, #8/8/2020#, 7, 4, 'Shelf')",
            ordinaryLocation, category, dealer));
        return Scalar("SELECT MAX(ID) FROM Assets");
    }
    // Renames every caption that gives a name of its own beside a fixed one, and two user fields.
    void RenameCaptions() {
        Rename(700, "Storage Place");
        Rename(453, "Sales Tax");
        Rename(706, "Guarantee");
        Rename(728, "Year Built");
        Rename(749, "State");
        Rename(729, "Purchase Notes");
        Rename(730, "Second Note");
        Rename(701, "Storeroom");
        Rename(723, "Maker");
        Rename(30, "Shelf");
        Rename(725, "Material");
        Rename(724, "Colour");
        Rename(708, "Made Count");
        Rename(7, "Form");
        Rename(726, "Dimensions");
        Rename(454, "Luxury Tax");
        Rename(905, "Fourth Note");
    }

    // The values of one definer on a fresh job (nothing loaded: every name is wanted), by name
    // (a print reads them by name), with the folders of this run shown as <pictures> and
    // <program> and the fixture's dates in the locale's form as <local yyyymmdd>.
    std::vector<reportlib::JobValue> Values(const std::string& definer, long id) {
        reportlib::ResetVariables(job);
        reportlib::ResetFields(job);
        feed::ReportFeedContext context;
        if (definer == "ado") {
            EXPECT_TRUE(DefineAdoItemRow(id));
        } else {
            CItemsSet item(Db());
            EXPECT_TRUE(item.OpenByID(id));
            if (definer == "dao")
                feed::DefineItemVariables(job, item, context);
            else
                feed::DefineItemLabelFields(job, item, context);
        }
        const reportlib::JobContents contents = Contents();
        std::vector<reportlib::JobValue> values = contents.variables;
        for (const reportlib::JobValue& field : contents.fields) {
            reportlib::JobValue v = field;
            v.name = "field " + v.name;
            values.push_back(v);
        }
        const wxString program = feed::GetNotCheckedBitmapPath().BeforeLast('/');
        const COleDateTime dates[] = {{2021, 3, 5, 0, 0, 0}, {2023, 4, 6, 0, 0, 0},   {2024, 7, 8, 0, 0, 0},
                                      {2021, 1, 1, 0, 0, 0}, {2022, 12, 31, 0, 0, 0}, {2021, 3, 6, 0, 0, 0},
                                      {2023, 4, 5, 0, 0, 0}, {2022, 6, 1, 0, 0, 0},   {2022, 6, 15, 0, 0, 0},
                                      {2022, 2, 2, 0, 0, 0}, {2025, 9, 9, 0, 0, 0},   {2021, 10, 10, 0, 0, 0},
                                      {2022, 5, 5, 0, 0, 0}, {2020, 8, 8, 0, 0, 0}};
        for (reportlib::JobValue& v : values) {
            for (const COleDateTime& date : dates)
                v.text.Replace(date.Format(0ul), "<local " + date.Format("%Y%m%d") + ">");
            v.text.Replace(pictures, "<pictures>");
            v.text.Replace(program, "<program>");
            v.text.Replace("\n", "\\n");
            v.text.Replace("\t", "\\t");
        }
        std::sort(values.begin(), values.end(),
                  [](const reportlib::JobValue& a, const reportlib::JobValue& b) { return a.name < b.name; });
        return values;
    }

    // The lines of both golden lists for the captions in place: every value of each definer,
    // and each shipped project's names with the value of each definer that prints it.
    void AddLines(const std::string& captions, long id, std::vector<std::string>& everyValue,
                  std::vector<std::string>& shipped) {
        std::map<std::string, std::vector<reportlib::JobValue>> byDefiner;
        for (const char* definer : {"ado", "dao", "label"}) {
            byDefiner[definer] = Values(definer, id);
            for (const reportlib::JobValue& v : byDefiner[definer])
                everyValue.push_back(
                    (captions + "\t" + definer + "\t" + v.name + wxString::Format("\t%x\t", v.type) + v.text)
                        .utf8_string());
        }
        const auto valueOf = [&](const std::string& definer, const wxString& name) {
            const auto& values = byDefiner[definer];
            for (const reportlib::JobValue& v : values)
                if (v.name == name || v.name == "field " + name)
                    return (v.text + wxString::Format("|%x", v.type)).utf8_string();
            return std::string("-");
        };
        for (const ShippedProject& project : ShippedProjects())
            for (const wxString& name : project.names) {
                std::string line = captions + "\t" + project.file + "\t" + name.utf8_string();
                for (const char* definer : {"ado", "dao"})
                    line += std::string("\t") + definer + "=" + valueOf(definer, name);
                if (project.label)
                    line += "\tlabel=" + valueOf("label", name);
                shipped.push_back(line);
            }
    }
};

} // namespace

TEST_F(ItemValuesGoldenTest, EveryDefinerGivesTheFixtureItemTheGoldenValues) {
    details::PutDetailPageSections(RecordKinds()); // the item's detail page, as the program installs it
    const long id = AddFixtureItem();
    std::vector<std::string> everyValue, shipped;
    AddLines("new", id, everyValue, shipped);
    RenameCaptions();
    AddLines("renamed", id, everyValue, shipped);
    ExpectGolden("ItemValues.golden", everyValue);
    ExpectGolden("ShippedProjectValues.golden", shipped);
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(ItemValuesGoldenTest, TheDeclarationsUnderTheUsersCaptionsAreTheGoldenList) {
    // Sorted: the designer lists the names in their order, a print reads them by name.
    RenameCaptions();
    feed::DefineReportDataModel(job, nullptr, false, feed::ReportPeriod{});
    feed::DefineLabelDesignFields(job);
    std::vector<std::string> lines = DeclarationLines(Contents());
    std::sort(lines.begin(), lines.end());
    ExpectGolden("RenamedDeclarations.golden", lines);
}
