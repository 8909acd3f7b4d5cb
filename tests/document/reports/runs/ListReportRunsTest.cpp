// The list report runs on a real data file and real list projects of the report folder, printed
// to PDF and read back: which rows each kind of run prints, child tables under their parent row,
// the date ranges, the failures that end a run, and the user's abort.
#include "document/reports/runs/ListReportRuns.h"
#include "core/app/AppCore.h"
#include "domain/reports/jobs/AdoReportRows.h"

#include "document/doc/CollectDoc.h"
#include "domain/navigation/CategoryNode.h"
#include "domain/navigation/LocationNodes.h"
#include "domain/navigation/QueryNodes.h"
#include "domain/navigation/ValueNodes.h"
#include "platform/reportlib/ProjectModel.h"
#include "platform/reportlib/ReportLib.h"
#include "records/items/ItemsSet.h"
#include "records/lookups/CategoriesSet.h"
#include "domain/reports/feed/AdoItemsSet.h"
#include "domain/reports/feed/CaptionNames.h"
#include "tests/support/PdfTools.h"
#include "tests/support/datafile/ProgramDataFileTest.h"
#include "tests/support/reports/ReportsDataFileTest.h"
#include "tests/support/reports/ProjectBuilder.h"
#include "tests/support/reports/WindowlessLabelRunHost.h"

#include <gtest/gtest.h>
#include <set>
#include <wx/filename.h>

namespace {

using namespace reportlib;
using testing_support::PdfText;

// Stands in for the report engine's windows and answers from the fields below. It registers itself
// on construction and clears the registration on destruction, so the engine never keeps a pointer
// to a dead object. The destructor clears whatever is registered, so two of these must not overlap
// in lifetime.
class ScriptedReportUi : public IReportUi {
public:
    ScriptedReportUi() { SetReportUi(this); }
    ~ScriptedReportUi() override { SetReportUi(nullptr); }

    // The job number and the value of option 162 are taken while the job is still open. A test can
    // then look at the option's value after the run, and use lastJob to ask whether that job was
    // closed.
    int PrintOptionsDialog(int job, void*, const wxString&, PrintChoices& choices) override {
        ++optionDialogs;
        intptr_t value = 0;
        GetOption(job, 162, value);
        drillDownDuringPrint = value;
        lastJob = job;
        // Tested only after the recording above, so a cancelled run still leaves its job number
        // and option value behind.
        if (cancelOptions)
            return kErrUserAbort;
        choices.target = target;
        choices.file = file;
        return kOk;
    }
    // Only the page count is kept: one entry for each preview shown, in order.
    int ShowPreview(int, const wxString&, const PreviewPages& pages, void*) override {
        previews.push_back(int(pages.size()));
        return kOk;
    }
    int RunDesigner(int, void*, const wxString&, int, const wxString&) override { return kOk; }
    // An empty chosen path plays a user who cancels the file selection. Runs that take no project
    // name need chosen set first.
    int SelectProjectFile(int, void*, const wxString&, int, wxString& path) override {
        if (chosen.empty())
            return kErrUserAbort;
        path = chosen;
        return kOk;
    }
    // Returning false asks the engine to stop. With abortAfter at 5 the first four calls return
    // true, and the fifth and later ones return false until the counter is reset. A negative
    // abortAfter lets the run go to its end.
    bool Progress(int, const wxString&, int) override {
        ++progressCalls;
        return abortAfter < 0 || progressCalls < abortAfter;
    }

    wxString target = "PDF", file, chosen;
    bool cancelOptions = false;
    int optionDialogs = 0, progressCalls = 0, abortAfter = -1, lastJob = 0;
    intptr_t drillDownDuringPrint = 0;
    std::vector<int> previews;
};

// The rows of a list whose record set holds the given items.
class ItemList : public IReportListRows, public IReportItemRows {
public:
    ItemList(CDaoDatabase* db, const wxString& sql) : set(db) { set.Open(dbOpenDynaset, sql, dbSeeChanges); }
    CDisplayRecord* Recordset() override { return &set; }
    // A DAO dynaset counts only the records visited so far, so the cursor goes to the last record
    // before the count is read. The old position is put back afterwards, because the caller may be
    // in the middle of the rows; if there was no current record, the first row becomes current.
    int ItemCount() override {
        // Both ends are true together only for an empty set, where MoveLast would fail.
        if (set.IsEOF() && set.IsBOF())
            return 0;
        const long here = set.GetAbsolutePosition();
        set.MoveLast();
        const int count = set.GetRecordCount();
        set.SetAbsolutePosition(here < 0 ? 0 : here);
        return count;
    }
    int SelectedCount() override { return int(selected.size()); }
    // Returns the first entry greater than the given row, so the walk starts with -1 and selected
    // must be in ascending order. {0, 2} gives 0, 2, then -1; {2, 0} would give 2 and then -1,
    // losing row 0.
    int NextSelected(int after) override {
        for (int row : selected)
            if (row > after)
                return row;
        return -1;
    }
    void SetRedraw(bool) override {}
    void Refresh() override {}
    int RowCount() override { return ItemCount(); }
    // Moves the one shared record set to the row, counted from zero. Each call returns the same
    // pointer, so what a caller reads through it belongs to the row asked for last.
    CItemsSet* RowItem(int row) override {
        set.SetAbsolutePosition(row);
        return &set;
    }

    CItemsSet set;
    std::vector<int> selected;
};

// Prepares one data file whose five items differ in location, status, dates, room and category, so
// that a wrongly chosen row shows up by name. A test writes a project into the report folder,
// starts a run, and reads the rows back from the PDF through Lines.
class ListReportRunsTest : public testing_support::ReportsDataFileTest {
protected:
    void SetUp() override {
        testing_support::ReportsDataFileTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so it has to be
        // checked here before the data file is used.
        if (HasFatalFailure())
            return;
        // Each run of a test prints to this same path. A test that needs to know whether a run
        // wrote anything must remove the file first or compare contents.
        ui.file = dir.File("out.pdf");

        // The category and the room come before the items, because Lamp is stored with both of
        // their generated ids.
        Run("INSERT INTO Categories (CategoryName) VALUES ('Lighting')");
        lighting = Scalar("SELECT CategoryID FROM Categories WHERE CategoryName = 'Lighting'");
        Run(wxString::Format("INSERT INTO Rooms (DeptName, LocationID) VALUES ('Kitchen', %ld)",
                             ordinaryLocation));
        kitchen = Scalar("SELECT RoomID FROM Rooms WHERE DeptName = 'Kitchen'");
        // The purchase dates sit on the edges of March 2021: Lamp on the first day, Sofa on the
        // last, and Clock on the day after. Only Lamp has a room and a category, so the room and
        // category runs must print it alone.
        lamp = AddItem("Lamp", ordinaryLocation, "Stored", "#3/1/2021#", kitchen, lighting);
        sofa = AddItem("Sofa", ordinaryLocation, "Used", "#3/31/2021#", 0, 0);
        AddItem("Clock", ordinaryLocation, "Used", "#4/1/2021#", 0, 0);
        // Shares Lamp's category and was bought in March, so only its location can keep it out of
        // the category and date runs.
        AddItem("Trashed", deletedLocation, "Stored", "#3/2/2021#", 0, lighting);
        // Was also bought in March, but lies in the disposed location and gets a sale date of 15
        // March below. A range over the purchase date must leave it out, and a range over the sale
        // date must find it.
        AddItem("Bike", disposedLocation, "Stored", "#3/3/2021#", 0, 0);
        Run(wxString::Format("UPDATE Assets SET [Date Sold] = #3/15/2021# WHERE ID = %ld",
                             Scalar("SELECT ID FROM Assets WHERE DescriptiveName = 'Bike'")));
        // Lamp gets one notebook entry; Sofa gets one entry and one attachment; Clock gets
        // nothing. A child row printed under the wrong parent therefore shows.
        Run(wxString::Format(
            "INSERT INTO NotebookItems (ParentItemID, ParentItemType, Description, ItemDate) "
            "VALUES (%ld, 0, 'Bulb swap', #3/20/2021#)",
            lamp));
        Run(wxString::Format(
            "INSERT INTO NotebookItems (ParentItemID, ParentItemType, Description, ItemDate) "
            "VALUES (%ld, 0, 'Cleaned', #4/1/2021#)",
            sofa));
        Run(wxString::Format("INSERT INTO Attachments (ParentItemID, AttachmentType, Description) "
                             "VALUES (%ld, 0, 'Receipt scan')",
                             sofa));
        Run(wxString::Format("INSERT INTO DepreciationInfo (AssetID, Monthly, CurrentDepreciation) "
                             "VALUES (%ld, false, 12.5)",
                             lamp));
        // Drops messages left over from the preparation, so that Texts holds only what the runs of
        // the test report.
        prompts.messages.clear();
    }

    // The purchase date is passed as a complete Access date literal with its # marks, month first,
    // and goes into the statement unquoted. The id is looked up by name afterwards, so each name
    // must be unique for the result to be the new row.
    long AddItem(const wxString& name, long location, const wxString& status, const wxString& bought,
                 long room, long category) {
        Run(wxString::Format("INSERT INTO Assets (DescriptiveName, LocationID, Status, [Date Purchased], "
                             "RoomID, CategoryID) VALUES ('%s', %ld, '%s', %s, %ld, %ld)",
                             name, location, status, bought, room, category));
        return Scalar("SELECT ID FROM Assets WHERE DescriptiveName = '" + name + "'");
    }

    // A list project: a title text on the page, and either the item table (with child tables of
    // notebook entries and attachments) or a line of a project without tables.
    wxString WriteProject(const wxString& name, bool withTable = true,
                          const wxString& itemCell = "Asset.Description") {
        Project project = NewProject(ProjectType::List);
        ProjectObject& root = *project.root;
        // The title goes in first and the table container after it. Tests that edit a written
        // project rely on this and reach the container with items.back().
        root.Member("Objects")->items.push_back(
            report_test::TextObject(10000, 5000, 190000, 8000, "'Title: ' + Trovella_Report_Title"));
        if (withTable) {
            auto container = report_test::PlacedObject("ReportContainer", 10000, 20000, 190000, 250000);
            auto table = report_test::CellTable("Asset", "'item ' + " + itemCell);
            // The order matters: notebook entries print before attachments, and the nested-table
            // test takes SubTables item 0 to be the notebook table.
            const std::pair<const char*, const char*> children[] = {
                {"NotebookItem", "'  note ' + NotebookItem.Description"},
                {"Attachment", "'  file ' + Attachment.Description"}};
            for (const auto& [childName, contents] : children)
                table->Member("SubTables")->items.push_back(report_test::CellTable(childName, contents));
            // Ownership of the table passes to the container here, so its child tables have to be
            // attached before this line.
            container->Member("SubItems")->items.push_back(std::move(table));
            root.Member("Objects")->items.push_back(std::move(container));
        } else {
            root.Member("Lines")->Member("Data")->items.push_back(report_test::CellLine("'item ' + " + itemCell));
        }
        const wxString path = reports + "/" + name;
        wxString error;
        // A failed write is reported but does not stop the helper, so the caller gets the path
        // either way.
        EXPECT_TRUE(WriteProjectFile(path, project, error)) << error;
        return path;
    }

    // The printed lines that begin with the prefix, without it.
    std::vector<std::string> Lines(const std::string& prefix) const {
        std::vector<std::string> found;
        const std::string text = PdfText(ui.file);
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            // The last line of the text may have no line break, and is then taken up to the end.
            if (end == std::string::npos)
                end = text.size();
            std::string line = text.substr(start, end - start);
            // The first line of a page can start with a form feed, and child rows are indented by
            // their own cell text. Without stripping both, the prefix test below would miss these
            // lines.
            const size_t first = line.find_first_not_of(" \f");
            line = first == std::string::npos ? std::string() : line.substr(first);
            while (!line.empty() && line.back() == ' ')
                line.pop_back();
            // Searching backwards from position 0 can match only at the start of the line. With
            // the prefix "item ", the line "item Lamp" yields "Lamp"; an empty prefix accepts each
            // line, blank ones included.
            if (line.rfind(prefix, 0) == 0)
                found.push_back(line.substr(prefix.size()));
            start = end + 1;
        }
        return found;
    }
    std::vector<std::string> Items() const { return Lines("item "); }
    // Loses both order and repeats, so a test that cares about a row printed twice must also
    // compare the size of Items.
    std::set<std::string> ItemSet() const {
        const auto items = Items();
        return {items.begin(), items.end()};
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& m : prompts.messages)
            texts.push_back(m.text.utf8_string());
        return texts;
    }

    // The order of these members counts: runs takes references to host and state, so both must be
    // constructed before it and destroyed after it.
    ScriptedReportUi ui;
    testing_support::WindowlessLabelRunHost host;
    CReportState state;
    CListReportRuns runs{program, host, state};
    long lighting = 0, kitchen = 0, lamp = 0, sofa = 0;
};

using Names = std::set<std::string>;

// The cases share one fixture and run in table order. Only the PDF and the messages are cleared
// between them; the chosen project and the report dates stay as the previous case left them, so a
// case that depends on either sets it itself.
TEST_F(ListReportRunsTest, EachRunKindPrintsExactlyTheRowsThatBelongToIt) {
    WriteProject("Items.lst");
    CLocation home("Home", "", 0, "", "", ordinaryLocation);
    CRoom room("Kitchen", kitchen, CTreeItemRef(), ordinaryLocation, "", wxString("Home"));
    CCategoriesSet categoryRow(Db());
    categoryRow.Open(dbOpenDynaset, "SELECT * FROM Categories WHERE CategoryName = 'Lighting'", 0);
    CCategory category(categoryRow);
    CViewStatus used("Used");
    // A saved query holds a whole item statement.
    CQuery query("Bought early",
                 CItemsSet(Db()).GetSelectSQL(false) +
                     wxString::Format(" WHERE [Date Purchased] < #3/10/2021# AND [Assets].[LocationID] = %ld",
                                      ordinaryLocation),
                 1);
    ReportDateField purchased{0, "[Date Purchased]"};
    purchased.captionId = 0;
    ReportDateField sold{683, "[Date Sold]"};

    // The item statement has no WHERE clause here, so each case that builds its own list appends
    // its condition directly.
    const wxString itemsSql = CItemsSet(Db()).GetSelectSQL(false);
    struct Case {
        const char* kind;
        std::function<void()> run;
        Names expected;
    } const cases[] = {
        {"all items", [&] { runs.RunListReport("Items.lst", nullptr); }, {"Lamp", "Sofa", "Clock"}},
        {"all items, disposals kept",
         [&] {
             // Passing this type text instead of null is what brings Bike into the list. Trashed
             // still stays out.
             static const wxString disposals = "Disposals";
             runs.RunListReport("Items.lst", &disposals);
         },
         {"Lamp", "Sofa", "Clock", "Bike"}},
        {"location",
         [&] { runs.RunListReportForNode("Items.lst", &home, nullptr); },
         {"Lamp", "Sofa", "Clock"}},
        {"room", [&] { runs.RunListReportForNode("Items.lst", &room, nullptr); }, {"Lamp"}},
        {"category", [&] { runs.RunListReportForNode("Items.lst", &category, nullptr); }, {"Lamp"}},
        {"View By node", [&] { runs.RunListReportForNode("Items.lst", &used, nullptr); }, {"Sofa", "Clock"}},
        {"saved query", [&] { runs.RunListReportForNode("Items.lst", &query, nullptr); }, {"Lamp"}},
        {"chosen project over a node",
         [&] {
             // This run takes no project name but asks for a file, and the scripted window would
             // cancel if no path were set.
             ui.chosen = reports + "/Items.lst";
             runs.OutputReportForNode(&home);
         },
         {"Lamp", "Sofa", "Clock"}},
        {"selected rows",
         [&] {
             // Sorted by name the rows are Clock 0, Lamp 1 and Sofa 2, so the selection below
             // skips the middle row. Without the ORDER BY the row numbers would not be tied to
             // names.
             ItemList list(Db(), itemsSql + " WHERE [Assets].[LocationID] = " +
                                     wxString::Format("%ld ORDER BY DescriptiveName", ordinaryLocation));
             list.selected = {0, 2}; // Clock, Sofa
             runs.RunListReportOnView("Items.lst", list);
         },
         {"Clock", "Sofa"}},
        {"result list",
         [&] {
             ui.chosen = reports + "/Items.lst";
             // Bike is disposed and prints all the same: a result list prints the rows it holds,
             // with no further choice by location.
             ItemList list(Db(), itemsSql + " WHERE DescriptiveName IN ('Bike', 'Lamp')");
             runs.PrintReportForRecordset(list, "Found");
         },
         {"Bike", "Lamp"}},
        {"given record set",
         [&] {
             ui.chosen = reports + "/Items.lst";
             // The same holds for a given record set, even when its only row lies in the deleted
             // location.
             ItemList list(Db(), itemsSql + " WHERE DescriptiveName = 'Trashed'");
             runs.PrintReportForItemSet(list, "Wrong location");
         },
         {"Trashed"}},
        {"date range, end day included, day after left out",
         [&] {
             // The end is given as midnight at the start of 31 March. Sofa, dated that very day,
             // must print, and Clock, dated 1 April, must not.
             state.SetReportDateRange(COleDateTime(2021, 3, 1, 0, 0, 0), COleDateTime(2021, 3, 31, 0, 0, 0));
             runs.RunDateRangeReport("Items.lst", purchased);
         },
         {"Lamp", "Sofa"}},
        {"date range of Date Sold keeps disposed items",
         [&] {
             // Same days, other column: Bike was sold on 15 March, and the other items have no
             // sale date to match.
             state.SetReportDateRange(COleDateTime(2021, 3, 1, 0, 0, 0), COleDateTime(2021, 3, 31, 0, 0, 0));
             runs.RunDateRangeReport("Items.lst", sold);
         },
         {"Bike"}},
        {"date range over a room",
         [&] {
             // Sofa was bought within these days too, but it is not in the kitchen, so the node
             // has to narrow the range to Lamp.
             state.SetReportDateRange(COleDateTime(2021, 3, 1, 0, 0, 0), COleDateTime(2021, 3, 31, 0, 0, 0));
             runs.RunDateRangeReportForNode("Items.lst", &room, purchased);
         },
         {"Lamp"}},
        {"depreciation period over all items",
         [&] {
             // The last member is true here, so the room that is passed along does not limit the
             // rows, and disposed Bike is included. The next case differs only in that member and
             // prints the room's one item.
             runs.RunDepreciationReport(&room, {false, "12/31/2021", "Items.lst", true});
         },
         {"Lamp", "Sofa", "Clock", "Bike"}},
        {"depreciation period over a node",
         [&] {
             runs.RunDepreciationReport(&room, {false, "12/31/2021", "Items.lst", false});
         },
         {"Lamp"}},
    };
    for (const Case& c : cases) {
        // Without this a case that printed nothing would be judged by the pages of the case before
        // it.
        if (wxFileName::FileExists(ui.file))
            wxRemoveFile(ui.file);
        prompts.messages.clear();
        c.run();
        EXPECT_EQ(ItemSet(), c.expected) << c.kind << "\n" << PdfText(ui.file);
        // The set comparison above cannot see a row printed twice; the count can.
        EXPECT_EQ(Items().size(), c.expected.size()) << c.kind << ": each row once";
        EXPECT_TRUE(Texts().empty()) << c.kind << ": " << (Texts().empty() ? "" : Texts()[0]);
    }
}

TEST_F(ListReportRunsTest, ChildTablesPrintUnderTheirParentRow) {
    WriteProject("Items.lst");
    runs.RunListReport("Items.lst", nullptr);
    const std::string text = PdfText(ui.file);
    std::vector<std::string> order;
    // The empty prefix returns all lines, already trimmed, so the indented child rows start with
    // "note" and "file" here. The title is filtered out, which leaves the rows in printed order.
    for (const std::string& line : Lines(""))
        if (line.rfind("item ", 0) == 0 || line.rfind("note ", 0) == 0 || line.rfind("file ", 0) == 0)
            order.push_back(line);
    // Each row's own notebook entries and attachments follow it, and no other row's.
    ASSERT_FALSE(order.empty()) << text;
    // A line that is missing gives order.size(). That could equal "one after the last row" and
    // pass a check below, which is why the total of six is checked as well.
    const auto at = [&](const std::string& line) {
        return std::find(order.begin(), order.end(), line) - order.begin();
    };
    EXPECT_EQ(at("note Bulb swap"), at("item Lamp") + 1) << text;
    EXPECT_EQ(at("note Cleaned"), at("item Sofa") + 1) << text;
    // Two places after the item, because the notebook table precedes the attachment table in the
    // project and Sofa has one entry.
    EXPECT_EQ(at("file Receipt scan"), at("item Sofa") + 2) << text;
    // Three items, two notebook entries and one attachment.
    EXPECT_EQ(order.size(), 6u) << text;
    EXPECT_NE(text.find("Title: All Assets"), std::string::npos) << text;
}

TEST_F(ListReportRunsTest, AProjectWithoutTablesPrintsTheItemRowsInItsSortOrder) {
    WriteProject("Lines.lst", false);
    runs.RunListReport("Lines.lst", nullptr);
    EXPECT_EQ(ItemSet(), (Names{"Lamp", "Sofa", "Clock"}));
    // The sort text of a project becomes a column for ORDER BY: the table prefix goes, and a
    // "(Descending)" suffix turns into DESC. The column can be named quite differently, as
    // TotalCost shows below, and an unknown name gives an empty text.
    EXPECT_EQ(runs.InlineOrderBy("Asset.DateSold (Descending)"), "[Date Sold] DESC");
    EXPECT_EQ(runs.InlineOrderBy("Asset.DatePurchased"), "[Date Purchased]");
    EXPECT_EQ(runs.InlineOrderBy("Asset.TotalCost"), "[Amount Paid]");
    EXPECT_EQ(runs.InlineOrderBy("Asset.Nothing"), "");

    // An empty node: the message, and the page objects only.
    CLocation empty("Empty", "", 0, "", "", 99999);
    // No item has location 99999, so the node has no rows. The project is set as the chosen file
    // because this run asks for one.
    ui.chosen = reports + "/Lines.lst";
    runs.OutputReportForNode(&empty);
    EXPECT_EQ(Texts(), std::vector<std::string>{"There is no Data to print"});
    // The PDF of the first run held three rows at the same path, so finding none shows that this
    // run did not leave the old pages in place.
    EXPECT_TRUE(Items().empty());
}

TEST_F(ListReportRunsTest, FailuresEndTheRunAndCloseTheJob) {
    // A missing project: the message and no job.
    runs.RunListReport("Missing.lst", nullptr);
    EXPECT_EQ(Texts(),
              std::vector<std::string>{("ERROR: " + reports + "/Missing.lst Does Not Exist").utf8_string()});
    EXPECT_EQ(state.currentJob, 0);
    EXPECT_EQ(ui.optionDialogs, 0);

    // A project naming a variable nobody declares: -23 and its text.
    prompts.messages.clear();
    WriteProject("Bad.lst", true, "Asset.NoSuchName");
    runs.RunListReport("Bad.lst", nullptr);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].rfind("One of the expresssions used has an error.", 0), 0u) << Texts()[0];
    EXPECT_NE(Texts()[0].find("\r\n\r\n" + (reports + "/Bad.lst").utf8_string()), std::string::npos);
    intptr_t value = 0;
    // An engine call on a closed job returns kErrBadJob, so reading an option serves as the test
    // for closing.
    EXPECT_EQ(GetOption(state.currentJob, 162, value), kErrBadJob) << "the job is closed";

    // A cancelled print-options dialog: nothing written, the job closed, the drill-down option
    // was set for the print.
    prompts.messages.clear();
    WriteProject("Items.lst");
    ui.cancelOptions = true;
    runs.RunListReport("Items.lst", nullptr);
    EXPECT_NE(ui.drillDownDuringPrint, 0);
    // Means something only because the two runs before this one failed without writing a PDF
    // either.
    EXPECT_FALSE(wxFileName::FileExists(ui.file));
    EXPECT_EQ(GetOption(ui.lastJob, 162, value), kErrBadJob);
    // Cancelling is the user's own choice, so unlike the two failures above it must bring up no
    // message.
    EXPECT_TRUE(Texts().empty());
}

TEST_F(ListReportRunsTest, AnAbortFromTheProgressEndsTheRunCleanly) {
    // Enough extra rows that an early stop is clearly visible. The numbered names keep AddItem's
    // lookup by name unique.
    for (int i = 0; i < 30; ++i)
        AddItem(wxString::Format("Extra%02d", i), ordinaryLocation, "Used", "#1/1/2020#", 0, 0);
    WriteProject("Items.lst");
    ui.abortAfter = 5;
    runs.RunListReport("Items.lst", nullptr);
    // Thirty-three items exist. The bound is loose because the test does not fix how many rows are
    // printed between two progress calls.
    EXPECT_LT(Items().size(), 10u) << "the rows after the abort are not printed";
    intptr_t value = 0;
    EXPECT_EQ(GetOption(ui.lastJob, 162, value), kErrBadJob) << "the job is closed";
    EXPECT_EQ(EndPrint(ui.lastJob, 0), kErrBadJob) << "a further end-print is harmless";
    // The next run prints again in full.
    ui.abortAfter = -1;
    ui.progressCalls = 0;
    runs.RunListReport("Items.lst", nullptr);
    // The thirty extra items and the three of SetUp that count as present, which also shows that
    // the aborted run left nothing behind to disturb the next one.
    EXPECT_EQ(Items().size(), 33u);
}

TEST_F(ListReportRunsTest, ThePreviewIsShownWhenChosenAndDateTitlesShowTheChosenDays) {
    WriteProject("Items.lst");
    ui.target = "PRV";
    // Set once for both runs of this test; the second one reads the same dates from the shared
    // state.
    state.SetReportDateRange(COleDateTime(2021, 3, 1, 0, 0, 0), COleDateTime(2021, 3, 31, 0, 0, 0));
    runs.RunDateRangeReport("Items.lst", ReportDateField{0, "[Date Purchased]"});
    // Fatal on failure, because the next line reads the first entry.
    ASSERT_EQ(ui.previews.size(), 1u);
    EXPECT_GE(ui.previews[0], 1);

    // The title of the date run names the last day the user chose.
    ui.target = "PDF";
    ReportDateField sold{683, "[Date Sold]"};
    runs.RunDateRangeReport("Items.lst", sold);
    const std::string text = PdfText(ui.file);
    // Formatted by the same date class instead of being written out, so that the comparison
    // follows the regional settings of the machine.
    const std::string end =
        COleDateTime(2021, 3, 31, 0, 0, 0).Format(COleDateTime::VAR_DATEVALUEONLY).utf8_string();
    EXPECT_NE(text.find("All Assets with Date Sold between"), std::string::npos) << text;
    EXPECT_NE(text.find(end), std::string::npos) << text;
}

TEST_F(ListReportRunsTest, AProjectChosenOutsideTheReportFolderPrintsThatFile) {
    const wxString elsewhere = dir.File("Elsewhere");
    wxMkdir(elsewhere);
    // Written into the report folder first and then moved, because WriteProject always writes
    // there.
    const wxString inFolder = WriteProject("Items.lst");
    wxRenameFile(inFolder, elsewhere + "/Items.lst");
    WriteProject("Items.lst", false); // a different project of the same name in the report folder
    runs.RunListReport(elsewhere + "/Items.lst", nullptr);
    const std::string text = PdfText(ui.file);
    // Only the moved project has child tables. Both projects print the item rows, so looking for
    // an item would not tell which file was used.
    EXPECT_NE(text.find("note Bulb swap"), std::string::npos) << "the chosen file's child tables\n" << text;
}

TEST_F(ListReportRunsTest, AdoRowsDefineTheirValuesOnlyForAProjectThatUsesTheirTable) {
    ASSERT_TRUE(app.OpenAdoConnection(true));
    Run(wxString::Format("UPDATE Assets SET UDDate3 = #7/4/2022# WHERE ID = %ld", lamp));
    const wxString userDate3 = feed::CaptionNames::Build().userDate[2];
    // Does by hand what a run does for one row: it declares the names, starts the print on the
    // project, and then defines Lamp's values from an ADO row. The result is the text of the third
    // user date afterwards, or "-" if the job has no such variable.
    const auto valueOn = [&](const wxString& project) {
        const int job = OpenJob(-1);
        feed::DefineReportDataModel(job, nullptr, false, {});
        // Declared before the print starts, because an expression that uses an undeclared name
        // makes the start fail, as the Bad.lst case shows.
        DefineVariable(job, userDate3, "");
        EXPECT_EQ(StartPrintSilent(job, 2, project, 0x800, nullptr), kOk);
        CADOItemsSet items(app.GetAdoDatabase());
        items.Open(app.GetAdoConnection(),
                   items.GetSelectSQL() + wxString::Format(" WHERE [Assets].ID = %ld", lamp));
        items.ClearBuffers();
        items.BindRecord(items);
        feed::ReportFeedContext context;
        context.ado = app.GetAdoDatabase();
        reportruns::DefineAdoRowVariables(job, false, items, "Asset.", true, context);
        JobContents contents;
        // The variables are copied out while the job is open; after CloseJob its number is no
        // longer valid, and the search below works on the copy.
        GetJobContents(job, contents);
        CloseJob(job);
        for (const JobValue& v : contents.variables)
            if (v.name == userDate3)
                return v.text.utf8_string();
        return std::string("-");
    };
    // The third user date reads from its column (it read "(NULL)" while it was not bound).
    EXPECT_EQ(valueOn(WriteProject("Dates.lst", false, userDate3)), "20220704");
    // A project without any item name gets no item values.
    EXPECT_NE(valueOn(WriteProject("Title.lst", false, "Trovella_Report_Title")), "20220704");
}

TEST_F(ListReportRunsTest, ALineTallerThanAPageIsPrintedOnceAndTheRunEnds) {
    Project project;
    wxString error;
    const wxString path = WriteProject("Tall.lst");
    ASSERT_TRUE(ReadProjectFile(path, project, error)) << error;
    // The container is the last page object, after the title, and the item table is its only
    // sub-item.
    ProjectObject* table = project.root->Member("Objects")->items.back()->Member("SubItems")->items[0].get();
    ProjectObject* cell = table->Member("Lines")->Member("Data")->items[0]->Member("Fields")->items[0].get();
    // Only the cell of the outer item table grows, which means that each of the three rows on its
    // own is too tall for a page.
    cell->SetProperty("Height", "400000"); // taller than the page
    ASSERT_TRUE(WriteProjectFile(path, project, error)) << error;
    runs.RunListReport("Tall.lst", nullptr);
    // Each row must come out exactly once. Moving such a line to a new page again and again would
    // never end, and skipping it would lose the item.
    EXPECT_EQ(Items().size(), 3u) << PdfText(ui.file);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(ListReportRunsTest, AChildTableOfTheParentsOwnKindGetsARecordSetOfItsOwn) {
    // Items > their notebook entries > the entries' items: the innermost table is "Asset" again,
    // and the walk over the outer item rows goes on after it.
    Project project;
    wxString error;
    const wxString path = WriteProject("Nested.lst");
    ASSERT_TRUE(ReadProjectFile(path, project, error)) << error;
    ProjectObject* items = project.root->Member("Objects")->items.back()->Member("SubItems")->items[0].get();
    ProjectObject* notes = items->Member("SubTables")->items[0].get();
    // The "of" prefix keeps these inner rows out of Items, which then counts only the outer ones.
    notes->Member("SubTables")->items.push_back(report_test::CellTable("Asset", "'    of ' + Asset.Description"));
    ASSERT_TRUE(WriteProjectFile(path, project, error)) << error;
    runs.RunListReport("Nested.lst", nullptr);
    EXPECT_EQ(ItemSet(), (Names{"Lamp", "Sofa", "Clock"})) << PdfText(ui.file);
    // If the inner table moved the record set of the outer one, the outer walk would skip or
    // repeat rows. Sofa's entry, for example, leads back to Sofa while the outer walk still stands
    // on it.
    EXPECT_EQ(Items().size(), 3u);
}

} // namespace
