// The projects of the new-report wizard and the quick report on a real data file: built through
// the object model, printed to PDF by the program's own runs and read back. The group totals
// must equal the data file's sums, the table of contents must list the groups, the wizard must
// leave out what the page cannot hold, and user texts must print as they were typed.
#include "core/app/AppCore.h"
#include "document/reports/generators/NewPrintProject.h"
#include "document/reports/generators/QuickReportJob.h"
#include "document/reports/generators/QuickReportProject.h"

#include "document/doc/CollectDoc.h"
#include "platform/reportlib/Formula.h"
#include "platform/reportlib/ProjectModel.h"
#include "platform/reportlib/ReportLib.h"
#include "platform/reportlib/ReportLinks.h"
#include "records/items/ItemsSet.h"
#include "document/reports/runs/ListReportRuns.h"
#include "domain/reports/jobs/ReportThreads.h"
#include "tests/support/PdfTools.h"
#include "tests/support/reports/PdfReportUi.h"
#include "tests/support/datafile/ProgramDataFileTest.h"
#include "tests/support/reports/ReportsDataFileTest.h"
#include "tests/support/reports/WindowlessLabelRunHost.h"

#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <wx/filename.h>

namespace {

using namespace reportlib;
using generators::PrintField;
using testing_support::PdfText;

using PdfUi = testing_support::PdfReportUi;

// An item list on screen: every item of the ordinary location.
class ItemList : public IReportListRows {
public:
    ItemList(CDaoDatabase* db, const wxString& sql) : set(db) { set.Open(dbOpenDynaset, sql, dbSeeChanges); }
    CDisplayRecord* Recordset() override { return &set; }
    // A DAO dynaset counts only the records visited so far, so the set goes to its last row before
    // the count is read. It then returns to the first row, where a run over the list has to start.
    int ItemCount() override {
        set.MoveLast();
        const int count = set.GetRecordCount();
        set.MoveFirst();
        return count;
    }
    // Nothing is selected in this list: the count is zero, and the search for a next selected row
    // ends at once with -1.
    int SelectedCount() override { return 0; }
    int NextSelected(int) override { return -1; }
    void SetRedraw(bool) override {}
    void Refresh() override {}
    CItemsSet set;
};

// Collapses every run of blanks to one, so that texts compare as a reader sees them.
std::string Squeezed(const std::string& text) {
    return std::regex_replace(text, std::regex("[ \t]+"), " ");
}

// Cuts the PDF's text into lines that can be compared whole with a header or footer. Runs of
// blanks become one, and the blanks and form feeds at the start and the blanks at the end go. So
// "\f  Qty:  12 " becomes "Qty: 12". Blank lines stay in the list as empty strings.
std::vector<std::string> PrintedLines(const wxString& pdf) {
    std::vector<std::string> lines;
    const std::string text = PdfText(pdf);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line may lack a line feed. It then runs to the end of the text, and start moves
        // past the end, which stops the loop.
        if (end == std::string::npos)
            end = text.size();
        std::string line = Squeezed(text.substr(start, end - start));
        const size_t first = line.find_first_not_of(" \f");
        // A line of nothing but blanks and form feeds has no first character to keep. substr would
        // throw when given npos, so this case yields an empty string.
        line = first == std::string::npos ? std::string() : line.substr(first);
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::vector<PrintField> ItemFields() {
    return {{"Description", 150, "Asset.Description"}, {"Cost", 100, "Asset.TotalCost"}};
}

class GeneratedProjectsTest : public testing_support::ReportsDataFileTest {
protected:
    void SetUp() override {
        testing_support::ReportsDataFileTest::SetUp();
        // A failed ASSERT in the base class's SetUp returns only from that function. Without this
        // check the inserts below would run against a data file that was not set up.
        if (HasFatalFailure())
            return;
        // The list runs print to this file, and each run replaces the output of the one before. A
        // test that prints twice must read what it needs between the runs.
        ui.file = dir.File("out.pdf");
        // The insert gives no CategoryID, so the number is read back by name. The names also serve
        // the tests as the header lines to look for in the print.
        for (const char* name : {"Lighting", "Tools", "Books"}) {
            Run(wxString::Format("INSERT INTO Categories (CategoryName) VALUES ('%s')", name));
            categories[name] =
                Scalar(wxString::Format("SELECT CategoryID FROM Categories WHERE CategoryName = '%s'", name));
        }
        for (const char* name : {"Kitchen", "Garage"}) {
            Run(wxString::Format("INSERT INTO Rooms (DeptName, LocationID) VALUES ('%s', %ld)", name,
                                 ordinaryLocation));
            rooms[name] = Scalar(wxString::Format("SELECT RoomID FROM Rooms WHERE DeptName = '%s'", name));
        }
        // Rows given out of category order, so that the totals need the sort by the group.
        AddItem("Lamp", "Lighting", "Kitchen", 2, 40, 30);
        // Lighting's three rows, the first, fourth and sixth, add up to quantity 13, paid 943 and
        // value 1232. Tools comes to 2, 85 and 65, and Books to 3, 15 and 9.
        AddItem("Hammer", "Tools", "Garage", 1, 25, 20);
        AddItem("Atlas", "Books", "Kitchen", 3, 15, 9);
        AddItem("Bulb", "Lighting", "Garage", 10, 3, 2);
        AddItem("Saw", "Tools", "Garage", 1, 60, 45);
        AddItem("Chandelier", "Lighting", "Kitchen", 1, 900, 1200);
        // Without a category the row gets CategoryID 0. It is missing from the category groups,
        // but its 4 pieces still count in a total over all items, which is 22.
        AddItem("Loose box", nullptr, "Garage", 4, 8, 8);
        // Messages raised while the data was set up are dropped, so that a test can require an
        // empty list after its own run.
        prompts.messages.clear();
    }

    // The room and category must be names that SetUp has added: the maps' [] would quietly yield 0
    // for an unknown one. The item's name goes into the statement between single quotes as it
    // stands, so it must not contain one.
    void AddItem(const char* name, const char* category, const char* room, int quantity, int paid,
                 int value) {
        Run(wxString::Format("INSERT INTO Assets (DescriptiveName, LocationID, RoomID, CategoryID, Quantity, "
                             "[Amount Paid], [Current Value]) VALUES ('%s', %ld, %ld, %ld, %d, %d, %d)",
                             name, ordinaryLocation, rooms[room], category ? categories[category] : 0L,
                             quantity, paid, value));
    }

    // Builds the quick report on a job of its own, as the dialog does.
    wxString BuildQuickReport(const wxString& name, const generators::QuickReportChoices& choices) {
        // This job serves only to build the project and ends with the function. The report is
        // printed afterwards from the file at the returned path, by whichever run the test
        // chooses.
        generators::CQuickReportJob job(app);
        const wxString path = generators::QuickReportPath(reports, name);
        // A negative result is an error. The failure is recorded, but the path is still returned
        // and the test goes on.
        EXPECT_GE(job.OpenJobAndBuildProject(path, choices, ItemFields()), 0);
        return path;
    }

    // Takes both the expression and the sort order from the entry, because a group is printed from
    // rows that follow one another: rows in any other order would open the same group several
    // times. The table of contents is left for the caller to switch on.
    static generators::QuickReportChoices Grouped(const generators::QuickReportEntry& entry) {
        generators::QuickReportChoices choices;
        choices.groupBy = entry.text;
        choices.groupSortOrder = entry.sortOrder;
        choices.groupTotals = true;
        return choices;
    }
    // Finds an entry by the caption a user would see, not by its expression. An unknown caption
    // fails the test here and yields an empty entry, so the caller's own checks still run.
    generators::QuickReportEntry GroupEntry(const wxString& display) {
        for (const auto& entry :
             generators::QuickReportGroupEntries(generators::QuickReportExpressions::FromCaptions(&app)))
            if (entry.display == display)
                return entry;
        ADD_FAILURE() << "no group entry " << display;
        return {};
    }

    PdfUi ui;
    testing_support::WindowlessLabelRunHost host;
    CReportState state;
    // Built from host and state, so it must stay declared after them: members are initialised in
    // the order of their declaration.
    CListReportRuns runs{program, host, state};
    std::map<std::string, long> categories, rooms;
};

TEST_F(GeneratedProjectsTest, EachCategorysPrintedTotalIsTheSumOfItsRowsInTheDataFile) {
    BuildQuickReport("By category", Grouped(GroupEntry("Category")));
    runs.RunListReport("By category.lst", nullptr);
    const std::vector<std::string> lines = PrintedLines(ui.file);
    ASSERT_FALSE(lines.empty()) << "the report printed";

    // The footer that follows each category's header.
    std::map<std::string, std::string> footers;
    // A line that equals a category's name opens that group, and a line starting with "Qty:" is
    // taken as the footer of the group opened last. Totals printed before the first header are
    // ignored, and a second such line in the same group would replace the first.
    std::string current;
    for (const std::string& line : lines) {
        if (categories.count(line))
            current = line;
        else if (line.rfind("Qty:", 0) == 0 && !current.empty())
            footers[current] = line;
    }
    // The expected footer is worked out by SQL from the stored rows, not from the report's own
    // figures. For Lighting the sums are 13, 943 and 1232. Both sides have their blanks squeezed,
    // so the spacing between the columns does not matter.
    for (const auto& [name, id] : categories) {
        const wxString where = wxString::Format(" FROM Assets WHERE CategoryID = %ld", id);
        const long quantity = Scalar("SELECT SUM(Quantity)" + where);
        const long paid = Scalar("SELECT SUM([Amount Paid])" + where);
        const long value = Scalar("SELECT SUM([Current Value])" + where);
        const std::string expected = Squeezed(wxString::Format("Qty: %ld Cost: %s Value: %s", quantity,
                                                               LocaleCurrency(paid), LocaleCurrency(value))
                                                  .utf8_string());
        // A category whose footer was not found yields an empty string here, so the check fails
        // under that category's name and the others are still compared.
        EXPECT_EQ(footers[name], expected) << name;
    }
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("Loose box"), std::string::npos) << "an item without a category is left out";
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(GeneratedProjectsTest, TwoLevelGroupingPrintsATableOfContentsOfTheLocationsAndRooms) {
    const auto entry = GroupEntry(wxString("Location > Room"));
    ASSERT_TRUE(generators::IsTwoLevelGroup(entry.text)) << entry.text;
    // The same report is printed first without contents to learn its own page count. That count
    // must be taken before the second run, which builds the project under the same name and prints
    // to the same PDF.
    generators::QuickReportChoices withoutContents = Grouped(entry);
    BuildQuickReport("Rooms", withoutContents);
    runs.RunListReport("Rooms.lst", nullptr);
    const int reportPages = testing_support::PdfPageCount(ui.file);
    ASSERT_GE(reportPages, 1);

    generators::QuickReportChoices withContents = Grouped(entry);
    withContents.tableOfContents = true;
    BuildQuickReport("Rooms", withContents);
    runs.RunListReport("Rooms.lst", nullptr);
    const int pages = testing_support::PdfPageCount(ui.file);
    ASSERT_EQ(pages, reportPages + 1) << "the contents take a page of their own";
    // The contents are read from the last page, after the pages of the report itself: with a
    // report of 1 page they are on page 2. Reading that page alone matters, since the group names
    // are printed in the report as well.
    const std::string contents = Squeezed(PdfText(ui.file, pages, pages));
    for (const char* group : {"Home", "Kitchen", "Garage"})
        EXPECT_NE(contents.find(group), std::string::npos) << group << " in\n" << contents;
    // Each room's footer comes before its location's.
    const std::string all = Squeezed(PdfText(ui.file, 1, reportPages));
    const size_t garage = all.find("Garage TOTALS:"), home = all.find("Home TOTALS:");
    // Both texts must be found before their places are compared. A missing one gives npos, the
    // largest size_t, so without the Home footer the comparison below would pass.
    ASSERT_NE(garage, std::string::npos) << all;
    ASSERT_NE(home, std::string::npos) << all;
    EXPECT_LT(garage, home);
}

TEST_F(GeneratedProjectsTest, TheVehicleGroupingGroupsByTheVehicleTheRowsDefine) {
    // The vehicles get fixed numbers, 7 and 8, so that the updates below can assign them without
    // reading anything back.
    Run("INSERT INTO Vehicles (VehicleID, VehicleYear, VehicleMake, VehicleModel) VALUES (7, 2019, 'Volvo', "
        "'V70')");
    Run("INSERT INTO Vehicles (VehicleID, VehicleYear, VehicleMake, VehicleModel) VALUES (8, 2021, 'Ford', "
        "'Focus')");
    // The Atlas is stored between the two Volvo items: only the sort keeps the Volvo's group whole.
    Run("UPDATE Assets SET AssignedToVehicle = 7 WHERE DescriptiveName IN ('Saw', 'Hammer')");
    Run("UPDATE Assets SET AssignedToVehicle = 8 WHERE DescriptiveName = 'Atlas'");
    BuildQuickReport("Vehicles", Grouped(GroupEntry("By Vehicle")));
    runs.RunListReport("Vehicles.lst", nullptr);
    const std::string text = Squeezed(PdfText(ui.file));
    const auto count = [&](const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_GT(count("Volvo V70"), 0u) << text;
    // The Volvo has two items and the Ford one, yet both names must appear equally often. A
    // heading for each item, or a Volvo group split in two, would raise only the Volvo's count.
    // Comparing the two counts spares the test from knowing how often one group prints its name.
    EXPECT_EQ(count("Volvo V70"), count("Ford Focus")) << "each vehicle's group once:\n" << text;
    EXPECT_NE(text.find("Saw"), std::string::npos) << text;
    EXPECT_EQ(text.find("Lamp"), std::string::npos) << "items without a vehicle are left out:\n" << text;
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(GeneratedProjectsTest, TheQuickReportsPreviewPrintsOnItsOwnThreadsJob) {
    generators::CQuickReportJob quick(app);
    const wxString path = generators::QuickReportPath(reports, "Preview");
    ASSERT_GE(quick.OpenJobAndBuildProject(path, Grouped(GroupEntry("Category")), ItemFields()), 0);
    // The preview gets a job from the quick report's threads, apart from the one that built the
    // project, and the test closes it once the print is done.
    int job = 0;
    ASSERT_TRUE(quick.Threads().OpenReportJob(job));
    const wxString target = "PDF";
    quick.Threads().DesignOrPrintProject(job, path, 0, &target);
    CloseJob(job);
    // This print does not go to ui.file: the PDF is expected beside the project under the same
    // name, Preview.pdf for Preview.lst.
    wxFileName pdf(path);
    pdf.SetExt("pdf");
    const std::string text = PdfText(pdf.GetFullPath());
    for (const char* item : {"Lamp", "Hammer", "Atlas"})
        EXPECT_NE(text.find(item), std::string::npos) << item << " in\n" << text;
    // The rows come in the project's sort order, so each category prints as one group.
    std::map<std::string, int> groups;
    // Counts how often each category opens a group. In the order the rows were added, Lighting
    // would open three groups and Tools two, so a count of one shows that the sort was applied.
    for (const std::string& line : PrintedLines(pdf.GetFullPath()))
        if (categories.count(line))
            ++groups[line];
    for (const auto& [name, id] : categories)
        if (Scalar(wxString::Format("SELECT COUNT(*) FROM Assets WHERE CategoryID = %ld", id)) > 0) {
            // Only a category that has items is checked, since one without rows has no group to
            // print.
            EXPECT_EQ(groups[name], 1) << name << " in\n" << text;
        }
}

TEST_F(GeneratedProjectsTest, EndingTheQuickReportWaitsForTheDrillDownsAndThePreviewItStarted) {
    const wxString path = generators::QuickReportPath(reports, "Drill");
    // The quick report must wait in both ways of ending: by an explicit Close, and by its
    // destructor at the end of the inner block.
    for (const bool byClose : {true, false}) {
        // The links are declared outside the inner block because the prints deliver to them and
        // they are still read after the quick report is gone.
        std::vector<std::unique_ptr<PreviewLink>> links;
        int job = 0;
        {
            generators::CQuickReportJob quick(app);
            ASSERT_GE(quick.OpenJobAndBuildProject(path, Grouped(GroupEntry("Category")), ItemFields()), 0);
            // The number is kept so that the job can be asked for after its owner has ended.
            job = quick.Job();
            for (int i = 0; i < 3; ++i) {
                links.push_back(std::make_unique<PreviewLink>(link_mode::kDrillDown));
                EXPECT_EQ(RequestDrillDown(job, *links.back(), path, "Lamp"), i + 1);
            }
            quick.Threads().PrepareDesignerPreview(path);
            links.push_back(std::make_unique<PreviewLink>(link_mode::kDesignerPreview));
            // The preview's request returns 1 although three drill-downs came before it, so the
            // two kinds are numbered apart. It is given a temporary copy of the project, not the
            // file that the drill-downs name.
            EXPECT_EQ(RequestDesignerPreview(job, 1, *links.back(), TemporaryProjectCopy(path)), 1);
            if (byClose)
                quick.Close();
        }
        // Every print has ended with the quick report: nothing arrives afterwards.
        const auto delivered = [&] {
            int count = 0;
            for (const auto& link : links)
                count += link->Deliveries();
            return count;
        };
        // How many deliveries arrived is left open. What counts is that the number no longer
        // changes: a print still running would add to it during the pause.
        const int atEnd = delivered();
        wxMilliSleep(300);
        EXPECT_EQ(delivered(), atEnd) << (byClose ? "Close" : "the end of the object");
        intptr_t value = 0;
        // The kept number must be refused, which shows that the job itself was closed and not just
        // that its prints had ended.
        EXPECT_EQ(GetOption(job, 7, value), kErrBadJob) << "its job is closed";
    }
}

TEST_F(GeneratedProjectsTest, QuickReportProjectsCarryTheirGroupingAndSortOrder) {
    const auto expressions = generators::QuickReportExpressions::FromCaptions(&app);
    // The group is the caption of an entry, or empty for none, and sort is the order chosen for a
    // report without groups. The other members are what the written project must contain.
    struct Case {
        const char* group;
        const char* sort;
        const char* filter;
        const char* sortOrder;
        std::vector<const char*> headers, footers;
        std::vector<long> bookmarkLevels;
    } const cases[] = {
        {"Category",
         "",
         "Asset.Category != \"\"",
         "\"Asset.Category\"",
         {"Group Header Line 1"},
         {"Group Footer Line 1"},
         {0}},
        // No filter for two levels; the room's footer first.
        {"Location > Room",
         "",
         "",
         "\"Asset.Location > Room\"",
         {"Group Header Line 1", "Group Header Line 2"},
         {"Group Footer Line 2", "Group Footer Line 1"},
         {1, 2}},
        {"", "Asset.Description", "", "\"Asset.Description\"", {}, {}, {}},
        {"", "", "", "\"\"", {}, {}, {}},
    };
    for (const Case& c : cases) {
        generators::QuickReportChoices choices;
        if (*c.group)
            choices = Grouped(GroupEntry(c.group));
        // This is a separate choice from the group's own sort order. It is empty in both grouped
        // cases, yet the project must still be sorted by the group's expression.
        choices.sortOrder = c.sort;
        choices.tableOfContents = true; // no effect without a group
        const wxString path = BuildQuickReport("Shape", choices);
        Project project;
        wxString error;
        ASSERT_TRUE(ReadProjectFile(path, project, error)) << error;
        const ProjectObject& root = *project.root;
        EXPECT_EQ(root.Property("Filter"), c.filter) << c.group;
        // A project may have no such member at all, which counts as having no contents. The
        // condition must be "True" exactly when a group was chosen, although every case asks for
        // the contents.
        const ProjectObject* toc = root.Member("ReportSections")->Member("TableOfContents");
        EXPECT_EQ(toc && toc->Property("Condition") == "True", *c.group != 0) << c.group;
        const ProjectObject* container = nullptr;
        for (const auto& object : root.Member("Objects")->items)
            if (object->type == "ReportContainer")
                container = object.get();
        // The next line follows this pointer, so the test has to stop here if the project has no
        // report container.
        ASSERT_NE(container, nullptr);
        const ProjectObject& table = *container->Member("SubItems")->items.at(0);
        EXPECT_EQ(table.Property("SortOrderID"), c.sortOrder) << c.group;
        const auto names = [&](const char* list) {
            std::vector<wxString> found;
            for (const auto& line : table.Member("Lines")->Member(list)->items)
                found.push_back(line->Property("Name"));
            return found;
        };
        EXPECT_EQ(names("GroupHeader"), std::vector<wxString>(c.headers.begin(), c.headers.end())) << c.group;
        EXPECT_EQ(names("GroupFooter"), std::vector<wxString>(c.footers.begin(), c.footers.end())) << c.group;
        // Each group header carries the level of its bookmark: 0 for a single group, 1 and 2 for a
        // location and its rooms.
        std::vector<long> levels;
        for (const auto& line : table.Member("Lines")->Member("GroupHeader")->items)
            levels.push_back(line->Member("Bookmark")->Number("Level"));
        EXPECT_EQ(levels, std::vector<long>(c.bookmarkLevels.begin(), c.bookmarkLevels.end())) << c.group;
    }
    EXPECT_EQ(expressions.locationAndRoom, "Asset.Location > Room");
}

TEST_F(GeneratedProjectsTest, TheWizardLeavesOutTheFieldsThePageWidthCannotHold) {
    // A4 is 210 mm wide, 199.5 mm of it for the columns; a landscape page 286.5 mm.
    const std::vector<PrintField> fields = {{"One", 200, "Asset.Description"},
                                            {"Two", 200, "Asset.Quantity"},
                                            {"Three", 200, "Asset.TotalCost"},
                                            {"Four", 200, "Asset.Value"},
                                            {"Five", 10, "Asset.Status"}};
    // In portrait the first three widths, 600 together, fit and 800 do not, so Four is left out,
    // and Five goes with it although it is only 10 wide. In landscape all 810 fit. The picture's
    // column costs the portrait page one more field, Three.
    struct Case {
        bool landscape, image;
        std::vector<wxString> headers;
    } const cases[] = {
        // The first field that does not fit ends the columns, though a later one would fit.
        {false, false, {"'One'", "'Two'", "'Three'"}},
        {true, false, {"'One'", "'Two'", "'Three'", "'Four'", "'Five'"}},
        // The picture's column takes its room first.
        {false, true, {"'Image'", "'One'", "'Two'"}},
    };
    const wxString path = dir.File("LastPrintReport.lst");
    for (const Case& c : cases) {
        // Each case builds on a job of its own and closes it before the project is read back. All
        // cases write to the same path, so the file must be read before the next one.
        int job = OpenJob(-1);
        ASSERT_GT(job, 0);
        generators::NewPrintChoices choices;
        choices.landscape = c.landscape;
        choices.showImage = c.image;
        EXPECT_GE(generators::BuildLastPrintReport(job, path, choices, fields), 0);
        CloseJob(job);
        Project project;
        wxString error;
        ASSERT_TRUE(ReadProjectFile(path, project, error)) << error;
        const ProjectObject& container = *project.root->Member("Objects")->items.at(0);
        const ProjectObject& table = *container.Member("SubItems")->items.at(0);
        std::vector<wxString> headers;
        // A header cell holds a formula, not plain text, which is why the expected captions stand
        // in single quotes.
        for (const auto& cell : table.Member("Lines")->Member("Header")->items.at(0)->Member("Fields")->items)
            headers.push_back(cell->Property("Contents"));
        EXPECT_EQ(headers, c.headers) << "landscape " << c.landscape << ", image " << c.image;
    }
}

TEST_F(GeneratedProjectsTest, TheWizardsTitleAndCaptionsPrintAsTypedWithTheirQuotes) {
    int job = OpenJob(-1);
    ASSERT_GT(job, 0);
    generators::NewPrintChoices choices;
    // The apostrophe here and the one in the caption would end a single-quoted text in a formula
    // too early, so both must be written as proper literals to print unchanged.
    choices.title = "Bob's items";
    choices.showTotals = true;
    const std::vector<PrintField> fields = {{"Owner's name", 150, "Asset.Description"}};
    const wxString path = generators::QuickReportPath(reports, "LastPrintReport");
    ASSERT_GE(generators::BuildLastPrintReport(job, path, choices, fields), 0);
    // The condition is appended directly to the select statement, which must therefore come
    // without a WHERE of its own.
    ItemList list(Db(), CItemsSet(Db()).GetSelectSQL(false) +
                            wxString::Format(" WHERE [Assets].[LocationID] = %ld", ordinaryLocation));
    runs.PrintLastPrintReport(job, list, false);
    CloseJob(job);
    const std::string text = Squeezed(PdfText(ui.file));
    // The quantity covers all seven items, as nothing is grouped or filtered out by category: 2 +
    // 1 + 3 + 10 + 1 + 1 + 4 = 22.
    for (const char* shown : {"Bob's items", "Owner's name", "Chandelier", "TOTALS: Quantity: 22"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << " in\n" << text;
    // The text of the first message is read only when the check fails, and then the list has at
    // least one.
    EXPECT_TRUE(prompts.messages.empty()) << prompts.messages.front().text;
}

// A formula context without names: the literals alone.
class NoNames : public FormulaContext {
public:
    Value NameValue(const wxString&) override { return {}; }
};

TEST(FormulaTextLiteral, YieldsTheTextAsItStandsWhateverQuotesItHolds) {
    // Some of these would still be valid formulas if merely put between quotes, but with another
    // result: a' + 'b would come out as ab, and x' + Page() + ' would call a function. Comparing
    // the result with the input catches that. The empty text and texts with both kinds of quotes
    // are covered too.
    for (const wxString text : {"Bob's items", "'", "''", "", "a' + 'b", "x' + Page() + '", "He said \"hi\"",
                                "\"'\"", "It's 'quoted'"}) {
        NoNames context;
        Value value;
        wxString error;
        ASSERT_TRUE(EvaluateText(
            generators::FormulaTextLiteral(text), context, [](const wxString&) { return false; }, value,
            error))
            << text << ": " << error;
        EXPECT_EQ(value.ToText(), text) << generators::FormulaTextLiteral(text);
    }
}

TEST(QuickReportName, OnlyANameThatStaysInTheReportFolderIsTaken) {
    // Blanks, brackets and apostrophes are allowed in a name. Refused are the empty name, both
    // kinds of slash, a leading dot, which also covers "..", and control characters such as a tab
    // or a line break.
    const std::pair<const char*, bool> cases[] = {
        {"Items by room", true}, {"Q3 (final)", true}, {"Bob's list", true},   {"", false},
        {"../Outside", false},   {"a/b", false},       {"a\\b", false},        {"..", false},
        {".hidden", false},      {"Tab\there", false}, {"Line\nbreak", false},
    };
    for (const auto& [name, taken] : cases)
        EXPECT_EQ(generators::CheckReportName(name).empty(), taken) << name;
    // The folder may be given with or without its final slash; the path has exactly one either
    // way.
    EXPECT_EQ(generators::QuickReportPath("/r", "Items"), "/r/Items.lst");
    EXPECT_EQ(generators::QuickReportPath("/r/", "Items"), "/r/Items.lst");
}

} // namespace
