// The shipped report projects print what their names promise, on a data file made by the
// program: each command runs as the Reporting menu starts it, prints to PDF, and the text read
// back holds the rows its selection takes, none of the others, and totals that add up what the
// printed rows hold.
#include "document/import/ImportFields.h"
#include "document/import/ImportRun.h"
#include "document/reports/runs/FeedLabelFields.h"
#include "document/reports/runs/ReportCommands.h"
#include "document/reports/runs/ReportDateFields.h"
#include "document/reports/runs/ReportRunSet.h"
#include "resources/menus/CommandIds.h"

#include "data/worksheet/WorksheetFile.h"
#include "platform/reportlib/Formula.h"
#include "platform/reportlib/ProjectModel.h"
#include "records/items/ItemsSet.h"
#include "tests/support/PdfTools.h"
#include "tests/support/datafile/ProgramDataFileTest.h"
#include "tests/support/reports/PdfReportUi.h"
#include "tests/support/reports/ReportsDataFileTest.h"
#include "tests/support/reports/WindowlessLabelRunHost.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <wx/dir.h>
#include <wx/ffile.h>

namespace {

using report_commands::CReportCommands;

// The notebook report settings answer the year 2021, the date range dialog what the test set
// (cancelled when it set nothing); the other dialogs are cancelled.
class Year2021Dialogs : public report_commands::IReportDialogs {
public:
    bool AskNotebookDates(const wxString&, bool, COleDateTime& start, COleDateTime& end) override {
        start = COleDateTime(2021, 1, 1, 0, 0, 0);
        end = COleDateTime(2021, 12, 31, 0, 0, 0);
        return true;
    }
    bool AskDateRange(report_commands::DateRangeChoice& choice) override {
        if (!dateRange)
            return false;
        choice = *dateRange;
        return true;
    }
    bool AskAuditDue(CCoinCollObject*, report_commands::DueChoice&) override { return false; }

    std::optional<report_commands::DateRangeChoice> dateRange;
};

// The PDF's lines with every run of blanks made one, as a reader sees them.
std::vector<std::string> PrintedLines(const wxString& pdf) {
    std::vector<std::string> lines;
    const std::string text = testing_support::PdfText(pdf);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = std::regex_replace(text.substr(start, end - start), std::regex("[ \t\f]+"), " ");
        const size_t first = line.find_first_not_of(' ');
        line = first == std::string::npos ? std::string() : line.substr(first);
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::string Money(double amount) {
    return reportlib::LocaleCurrency(amount).utf8_string();
}

class ShippedReportsTest : public testing_support::ReportsDataFileTest {
protected:
    void SetUp() override {
        testing_support::ReportsDataFileTest::SetUp();
        if (HasFatalFailure())
            return;
        wxDir shipped(STOWLY_SHIPPED_REPORTS_DIR);
        ASSERT_TRUE(shipped.IsOpened());
        wxString name;
        for (bool more = shipped.GetFirst(&name, wxEmptyString, wxDIR_FILES); more;
             more = shipped.GetNext(&name))
            ASSERT_TRUE(wxCopyFile(wxString(STOWLY_SHIPPED_REPORTS_DIR) + "/" + name, reports + "/" + name));
        ui.file = dir.File("out.pdf");
        prompts.messages.clear();
    }

    long AddItem(const wxString& name, const wxString& columns = {}, const wxString& values = {}) {
        Run(wxString::Format("INSERT INTO Assets (DescriptiveName, LocationID%s) VALUES ('%s', %ld%s)",
                             columns.empty() ? wxString() : ", " + columns, name, ordinaryLocation,
                             values.empty() ? wxString() : ", " + values));
        return Scalar("SELECT ID FROM Assets WHERE DescriptiveName = '" + name + "'");
    }
    void AddEntry(long item, const wxString& description, const wxString& columns = {},
                  const wxString& values = {}) {
        Run(wxString::Format(
            "INSERT INTO NotebookItems (ParentItemID, ParentItemType, Description, ItemDate%s) "
            "VALUES (%ld, 0, '%s', #6/1/2021#%s)",
            columns.empty() ? wxString() : ", " + columns, item, description,
            values.empty() ? wxString() : ", " + values));
    }

    // The lines the command prints from the Reporting menu; empty when it printed nothing.
    std::vector<std::string> Print(int commandId) {
        if (wxFileExists(ui.file))
            wxRemoveFile(ui.file);
        prompts.messages.clear();
        EXPECT_TRUE(commands.RunMenuCommand(commandId)) << commandId;
        EXPECT_EQ(prompts.MessageTexts(), std::vector<wxString>{}) << commandId;
        return wxFileExists(ui.file) ? PrintedLines(ui.file) : std::vector<std::string>{};
    }

    // The names among `names` that some printed line holds as a word of its own.
    static std::set<std::string> Shown(const std::vector<std::string>& lines,
                                       const std::set<std::string>& names) {
        std::set<std::string> shown;
        for (const std::string& line : lines)
            for (const std::string& name : names)
                if (std::regex_search(line, std::regex("(^| )" + name + "( |$)")))
                    shown.insert(name);
        return shown;
    }

    static std::string Joined(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        return text;
    }

    testing_support::PdfReportUi ui;
    testing_support::WindowlessLabelRunHost host;
    CReportState state;
    CReportRunSet runs{program, host, state};
    Year2021Dialogs dialogs;
    CReportCommands commands{runs, dialogs};
};

// Each item's entries end with the total of their own costs: an item whose entries cost nothing
// totals nothing, whatever the items before it cost.
TEST_F(ShippedReportsTest, TheNotebookReportsTotalTheCostsOfEachItemsOwnEntries) {
    const long clock = AddItem("Clock");
    const long lamp = AddItem("Lamp");
    const long sofa = AddItem("Sofa");
    AddEntry(clock, "Rewound", "Type, Cost", "'Maintenance', 25");
    AddEntry(lamp, "Rewired", "Type, Cost", "'Expense', 150");
    AddEntry(lamp, "Shade", "Type, Cost", "'Expense', 50");
    AddEntry(sofa, "Cleaned", "Type", "'Maintenance'");
    AddEntry(sofa, "Vacuumed", "Type, Cost", "'Maintenance', 0");
    const std::vector<std::string> expected = {"Total " + Money(25), "Total " + Money(200),
                                               "Total " + Money(0)};
    // Expense Report, Maintenance Report, Notebook Items Report.
    for (const int command : {32961, 32962, 32965}) {
        SCOPED_TRACE(command);
        const std::vector<std::string> lines = Print(command);
        std::vector<std::string> totals;
        for (const std::string& line : lines)
            if (line.rfind("Total ", 0) == 0)
                totals.push_back(line);
        EXPECT_EQ(totals, expected) << Joined(lines);
    }
}

// Each report lists the items (and, for the tasks, the entries) that its selection takes and
// none of the others.
TEST_F(ShippedReportsTest, EachReportListsOnlyTheRowsItsSelectionTakes) {
    AddItem("Plain");
    AddItem("Copier", "LeaseDesc, LeaseBegin, LeaseEnd", "'36 months', #1/1/2020#, #12/31/2022#");
    AddItem("Forklift", "LeaseDesc", "'Rental'");
    AddItem("Scanner", "LeaseBegin", "#2/1/2021#");
    AddItem("Laptop", "WarrantyType, WarrantyExpire", "'Extended', #6/1/2023#");
    AddItem("Radio", "WarrantyExpire", "#3/1/2022#");
    AddItem("Kettle", "WarrantyType", "'Store'");
    const long binder = AddItem("Binder");
    Run(wxString::Format("INSERT INTO Attachments (ParentItemID, AttachmentType, Description) "
                         "VALUES (%ld, 0, 'Receipt')",
                         binder));
    const long lamp = AddItem("Lamp");
    const long sofa = AddItem("Sofa");
    const long clock = AddItem("Clock");
    // Tasks: done in the chosen year, still open, done before it, and an entry that is no task.
    AddEntry(lamp, "Rewired", "DueDate, CompletionDate", "#3/1/2021#, #3/5/2021#");
    AddEntry(lamp, "Reshade", "DueDate", "#4/1/2021#");
    AddEntry(sofa, "Reupholster", "DueDate", "#5/1/2021#");
    AddEntry(sofa, "Note", "", "");
    AddEntry(clock, "Rewound", "DueDate, CompletionDate", "#3/1/2019#, #3/2/2019#");

    const std::set<std::string> items = {"Plain",  "Copier", "Forklift", "Scanner", "Laptop", "Radio",
                                         "Kettle", "Binder", "Lamp",     "Sofa",    "Clock"};
    const std::set<std::string> entries = {"Rewired", "Reshade", "Reupholster", "Note", "Rewound"};
    struct Case {
        int command;
        const char* report;
        std::set<std::string> items, entries;
    } const cases[] = {
        {32953, "Items with Expiring Leases", {"Copier"}, {}},
        {33031, "Item Lease Information", {"Copier", "Forklift", "Scanner"}, {}},
        {33030, "Item Warranty Information", {"Laptop", "Radio", "Kettle"}, {}},
        {33184, "Assets With Attachments", {"Binder"}, {}},
        {33007, "Completed Tasks", {"Lamp"}, {"Rewired"}},
        {33006, "Uncompleted Tasks", {"Lamp", "Sofa"}, {"Reshade", "Reupholster"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        const std::vector<std::string> lines = Print(c.command);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(Shown(lines, {c.report}), std::set<std::string>{c.report}) << Joined(lines);
        EXPECT_EQ(Shown(lines, items), c.items) << Joined(lines);
        EXPECT_EQ(Shown(lines, entries), c.entries) << Joined(lines);
    }
}

// Items imported with their total cost print that cost, and the total of the purchases.
TEST_F(ShippedReportsTest, ThePurchasesReportShowsTheCostsOfImportedItems) {
    const wxString csv = dir.File("purchases.csv");
    {
        wxFFile file(csv, "wb");
        file.Write(wxString("Description,Date Purchased,Total Cost\n"
                            "Desk,2/1/2021,250.00\n"
                            "Chair,2/2/2021,139.99\n"));
    }
    CWorksheetFile source(csv, "", false);
    ASSERT_TRUE(source.OpenSource(true));
    wxArrayString columns;
    source.CopyFieldNames(columns);
    const import_fields::FieldTable table =
        import_fields::MatchTableFor(import_fields::kItems, [this](long id, bool only) {
            wxString caption;
            return app.GetFieldCaption(caption, id, only);
        });
    import_run::ImportMapping mapping;
    for (const wxString& column : columns) {
        const int row = import_fields::AutoMatch(table, column);
        ASSERT_GE(row, 0) << column;
        mapping.push_back(table[size_t(row)].code);
    }
    ASSERT_EQ(import_run::ImportItems(program, {source, true}, mapping, {}).rowsStored, 2);

    const std::vector<std::string> lines = Print(32966); // Purchases Report
    const std::string text = Joined(lines);
    for (const std::string& row :
         {"Desk " + Money(250), "Chair " + Money(139.99), "Total " + Money(389.99)}) {
        bool found = false;
        for (const std::string& line : lines)
            found = found || line.find(row) != std::string::npos;
        EXPECT_TRUE(found) << row << " in\n" << text;
    }
}

// The check-out receipt over the items of a check-out, each as the check-out dialog hands it to
// the receipt (the assignee, the checked-out status and the due date already given): the PDF
// shows them, and the title the assignee and the note.
TEST_F(ShippedReportsTest, TheCheckOutReceiptShowsTheAssigneeStatusDueDateAndNote) {
    const long drill = AddItem("Drill", "AssetNum, Status", "'T-7', 'Checked In'");
    CItemsSet item(app.GetDatabase());
    item.Open(dbOpenDynaset, item.GetSelectSQL(false) + wxString::Format(" WHERE [Assets].[ID] = %ld", drill));
    ASSERT_FALSE(item.IsEOF());
    item.m_Status = "Checked Out";
    item.m_PresentLocation = "Van 3";
    item.m_CheckOutDueDate = COleDateTime(2031, 5, 17, 0, 0, 0);
    struct OneRow : IReportItemRows {
        CItemsSet* item;
        int RowCount() override { return 1; }
        CItemsSet* RowItem(int) override { return item; }
    } rows;
    rows.item = &item;
    if (wxFileExists(ui.file))
        wxRemoveFile(ui.file);
    runs.Lists().PrintSelectedItemsReport("CheckOutReceipt.lst", rows, "Checked out to Van 3: for the fair");
    EXPECT_EQ(prompts.MessageTexts(), std::vector<wxString>{});
    ASSERT_TRUE(wxFileExists(ui.file));
    const std::vector<std::string> lines = PrintedLines(ui.file);
    const std::string text = Joined(lines);
    EXPECT_NE(text.find("Checked out to Van 3: for the fair"), std::string::npos) << text;
    EXPECT_NE(text.find("Van 3"), std::string::npos) << text;
    EXPECT_NE(text.find("Checked Out"), std::string::npos) << text;
    EXPECT_NE(text.find("2031"), std::string::npos) << "the due date\n" << text;
    EXPECT_EQ(text.find("Checked In"), std::string::npos) << text;
}

// A report between two dates prints its whole title, the dates at its end included, and every
// line of the title keeps above the report's heading below it.
TEST_F(ShippedReportsTest, ADateRangeTitleShowsWholeAboveTheHeading) {
    AddItem("Desk", "WarrantyExpire", "#6/1/2022#");
    report_commands::DateRangeChoice choice;
    choice.start = COleDateTime(2020, 1, 1, 0, 0, 0);
    choice.end = COleDateTime(2024, 12, 31, 0, 0, 0);
    choice.project = "AssetList.lst";
    choice.field = &report_dates::AssetReportDateFields()[1]; // the warranty's end
    dialogs.dateRange = choice;
    const std::vector<std::string> lines = Print(cmd::ID_REPORT_BETWEEN_DATES);
    ASSERT_FALSE(lines.empty());
    const std::string text = Joined(lines);
    const std::vector<testing_support::PdfWord> words = testing_support::PdfWords(ui.file);
    const auto find = [&](const std::string& word) {
        return std::find_if(words.begin(), words.end(), [&](const auto& w) { return w.text == word; });
    };
    // "All Assets with <caption> between <start> and <end>", then the heading "List of Items".
    const auto first = find("All"),
               last = find(choice.end.Format(COleDateTime::VAR_DATEVALUEONLY).utf8_string());
    const auto heading = find("List");
    ASSERT_NE(first, words.end()) << text;
    ASSERT_NE(last, words.end()) << "the end date is cut off the title\n" << text;
    ASSERT_NE(heading, words.end()) << text;
    EXPECT_GT(last->top, first->top) << "the title fits one line: the test needs a longer one\n" << text;
    for (auto word = first; word <= last; ++word)
        EXPECT_LE(word->bottom, heading->top + 0.01) << word->text << " reaches into the heading";
    EXPECT_EQ(text.find("\xE2\x80\xA6"), std::string::npos) << text;
    EXPECT_NE(text.find("Desk"), std::string::npos) << text;
}

} // namespace

// A description that wraps onto a second line on the album labels keeps above the location line
// below it: no word of it is printed into that line, whole or cut off, and its first line shows.
TEST_F(ShippedReportsTest, AWrappedDescriptionOnTheAlbumLabelsKeepsAboveTheLocationLine) {
    AddItem("Grandfather clock with walnut case and brass pendulum");
    // The label fields as the program defines them on the report feed.
    CFeedLabelFieldDefiner fields;
    SetLabelFieldDefiner(&fields);
    const bool ran = commands.RunReportCommand(32947, nullptr);
    SetLabelFieldDefiner(nullptr);
    ASSERT_TRUE(ran);
    EXPECT_EQ(prompts.MessageTexts(), std::vector<wxString>{});
    ASSERT_TRUE(wxFileExists(ui.file));
    const std::vector<testing_support::PdfWord> words = testing_support::PdfWords(ui.file);
    const auto home = std::find_if(words.begin(), words.end(), [](const auto& w) { return w.text == "Home"; });
    ASSERT_NE(home, words.end()) << PrintedLines(ui.file).size();
    const std::set<std::string> description = {"Grandfather", "clock", "with", "walnut", "case", "and", "brass",
                                               "pendulum"};
    bool firstShown = false;
    for (const auto& word : words) {
        if (!description.count(word.text))
            continue;
        firstShown = firstShown || word.text == "Grandfather";
        EXPECT_LE(word.bottom, home->top + 0.01) << word.text << " reaches into the location line";
    }
    EXPECT_TRUE(firstShown) << Joined(PrintedLines(ui.file));
}

// The album label's description takes the lines of room between the picture and the location
// line: a description of two lines shows whole, a longer one shows the lines that fit, the last
// ending with the cut mark after a whole word, and none reaches into the location line.
TEST_F(ShippedReportsTest, TheAlbumLabelsDescriptionShowsTheLinesItHasRoomForAndMarksACut) {
    const struct {
        const char* description;
        bool cut;
    } cases[] = {
        {"Grandfather clock with walnut case", false},
        {"Grandfather clock with walnut case, brass pendulum, moon phase dial, Westminster chimes and the "
         "original key kept in the drawer",
         true}};
    const std::string mark = "\xE2\x80\xA6";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        Run("DELETE FROM Assets");
        if (wxFileExists(ui.file))
            wxRemoveFile(ui.file);
        AddItem(c.description);
        CFeedLabelFieldDefiner fields;
        SetLabelFieldDefiner(&fields);
        const bool ran = commands.RunReportCommand(32947, nullptr);
        SetLabelFieldDefiner(nullptr);
        ASSERT_TRUE(ran);
        const std::vector<testing_support::PdfWord> words = testing_support::PdfWords(ui.file);
        const auto home =
            std::find_if(words.begin(), words.end(), [](const auto& w) { return w.text == "Home"; });
        ASSERT_NE(home, words.end()) << Joined(PrintedLines(ui.file));
        std::vector<std::string> shown;
        std::set<double> lineTops;
        for (const auto& word : words) {
            if (&word == &*home || word.top >= home->top)
                continue;
            shown.push_back(word.text);
            lineTops.insert(std::round(word.top * 10) / 10);
            EXPECT_LE(word.bottom, home->top + 0.01) << word.text << " reaches into the location line";
        }
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(lineTops.size(), 2u) << Joined(PrintedLines(ui.file));
        const bool marked = shown.back().size() > mark.size() &&
                            shown.back().compare(shown.back().size() - mark.size(), mark.size(), mark) == 0;
        EXPECT_EQ(marked, c.cut) << shown.back();
        if (marked) {
            // The first words, whole and in their order, the mark after the last.
            shown.back().erase(shown.back().size() - mark.size());
        }
        const wxArrayString given = wxSplit(c.description, ' ');
        ASSERT_LE(shown.size(), given.size());
        EXPECT_EQ(shown.size() < given.size(), c.cut);
        for (size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(shown[i], given[i].utf8_string()) << i;
    }
}

// Labels of every item, as the program's feed defines their fields: each label shows its own
// item's values, whether the project names only plain columns (the walk then fetches only
// those) or also one whose value needs the whole row.
TEST_F(ShippedReportsTest, EachItemLabelShowsItsOwnValuesWhateverTheLabelReads) {
    Run("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Attic', 0)");
    const long attic = Scalar("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Attic'");
    AddItem("Kettle", "AssetNum, [Serial Number], Comments", "'K-7', 'SN-K', 'steel kettle'");
    AddItem("Mirror", "AssetNum, [Serial Number], Comments", "'M-3', 'SN-M', 'round mirror'");
    Run(wxString::Format("UPDATE Assets SET LocationID = %ld WHERE DescriptiveName = 'Mirror'", attic));
    AddItem("Ladder", "AssetNum, [Serial Number], Comments", "'L-9', 'SN-L', 'wooden ladder'");
    const struct {
        const char* file;
        std::vector<const char*> names;
    } projects[] = {
        {"Columns.lbl", {"Asset.Description", "Asset.AssetNum", "Asset.Location"}},
        {"Rows.lbl", {"Asset.Description", "Asset.Comments", "Asset.SerialNum"}},
    };
    const std::map<std::string, std::vector<std::string>> shownOf = {
        {"Kettle", {"K-7", "SN-K", "steel kettle", "Home"}},
        {"Mirror", {"M-3", "SN-M", "round mirror", "Attic"}},
        {"Ladder", {"L-9", "SN-L", "wooden ladder", "Home"}},
    };
    for (const auto& project : projects) {
        SCOPED_TRACE(project.file);
        reportlib::Project label = reportlib::NewProject(reportlib::ProjectType::Label);
        label.root->SetProperty("Label.Columns", "1");
        label.root->SetProperty("Label.Rows", "3");
        label.root->SetProperty("Label.Width", "150000");
        label.root->SetProperty("Label.Height", "60000");
        long top = 0;
        for (const char* name : project.names) {
            auto text = reportlib::MakeObject("Text");
            text->SetProperty("Position.Top", wxString::Format("%ld", top));
            text->SetProperty("Position.Width", "140000");
            text->SetProperty("Position.Height", "8000");
            auto paragraph = reportlib::MakeObject("Paragraph");
            paragraph->SetProperty("Contents", name);
            text->Member("Paragraphs")->items.push_back(std::move(paragraph));
            label.root->Member("Objects")->items.push_back(std::move(text));
            top += 10000;
        }
        wxString error;
        ASSERT_TRUE(reportlib::WriteProjectFile(reports + "/" + project.file, label, error)) << error;
        if (wxFileExists(ui.file))
            wxRemoveFile(ui.file);
        CFeedLabelFieldDefiner fields;
        SetLabelFieldDefiner(&fields);
        runs.PrintNodeItemLabels(project.file, nullptr);
        SetLabelFieldDefiner(nullptr);
        EXPECT_EQ(prompts.MessageTexts(), std::vector<wxString>{});
        ASSERT_TRUE(wxFileExists(ui.file));
        // One label a line group: the description, then what the project shows of that item.
        const std::vector<std::string> lines = PrintedLines(ui.file);
        std::string item;
        std::map<std::string, std::vector<std::string>> printed;
        for (const std::string& line : lines) {
            if (shownOf.count(line))
                item = line;
            else if (!item.empty())
                printed[item].push_back(line);
        }
        ASSERT_EQ(printed.size(), 3u) << Joined(lines);
        for (const auto& [name, values] : printed) {
            for (const std::string& value : values)
                EXPECT_NE(std::find(shownOf.at(name).begin(), shownOf.at(name).end(), value),
                          shownOf.at(name).end())
                    << name << " shows " << value << "\n"
                    << Joined(lines);
            EXPECT_EQ(values.size(), project.names.size() - 1) << name << "\n" << Joined(lines);
        }
    }
}
