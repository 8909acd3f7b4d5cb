// Printing list, label and card projects through the print protocol of the program's loops: page
// objects and table headers on every page, groups with sums, the project's filter, child tables,
// lines too tall for a page, the table of contents, and the output targets.
#include "platform/reportlib/ReportLib.h"
#include "tests/support/LocaleScope.h"
#include "tests/support/PdfTools.h"
#include "tests/support/TempDir.h"
#include "tests/support/reports/ProjectBuilder.h"

#include <gtest/gtest.h>
#include <set>
#include <thread>
#include <tuple>
#include <wx/filename.h>

namespace {

using namespace reportlib;
using namespace report_test;
using pagedevice::RecordedPage;
using testing_support::PdfPageCount;
using testing_support::PdfText;
using testing_support::TempDir;

// Flattens the pages in page order into one list, so a test can compare the printed text without
// depending on where the page breaks fall.
std::vector<wxString> AllTexts(const std::vector<RecordedPage>& pages) {
    std::vector<wxString> texts;
    for (const RecordedPage& page : pages)
        for (const wxString& text : page.Texts())
            texts.push_back(text);
    return texts;
}

// Prints 150 rows to a PDF and reads the text back page by page. The page objects and the table
// header have to be on each page, while the data rows have to run on across the breaks.
TEST(ListLayout, PageObjectsAndTableHeadersOnEveryPage) {
    TempDir dir;
    ProjectJob p(dir, "Headers.lst", {"Asset.Description", "Asset.Value"});
    Dom& dom = p.dom;
    // Positions and sizes are in thousandths of a millimetre: the label test below places an
    // object at 2000 and finds it 2.0 mm inside its label. The first argument is a formula, here
    // the bare name of a field.
    dom.TextObject("Trovella_Report_Title", 10000, 5000, 120000, 10000);
    // Str$ with a width of 20 pads the number with blanks. Atrim$ takes them off again, otherwise
    // the search for "Page: 1" below would not match.
    dom.TextObject("'Page: ' + Atrim$(str$(Page(),20))", 150000, 5000, 50000, 10000);
    const int table = dom.Table("Asset");
    const int header = dom.Line(table, "Header");
    const int caption = dom.Cell(header, "'Description'", 100000);
    dom.Set(caption, "Filling.Style", "1");
    dom.Set(caption, "Filling.Color", "RGB(204,204,255)");
    dom.Set(caption, "Font.Bold", "True");
    dom.Cell(header, "'Value'", 40000);
    const int data = dom.Line(table, "Data", "Data Line 1");
    dom.Cell(data, "Asset.Description", 100000);
    dom.Cell(data, "Asset.Value", 40000);
    const wxString pdf = dir.File("headers.pdf");
    p.Start("PDF", pdf);
    // Defined once, before the first page begins. The value stays with the job, so each later page
    // shows the same title without a new definition.
    DefineField(p.job, "Trovella_Report_Title", "All Assets");
    ASSERT_EQ(Print(p.job), kOk);
    std::vector<Row> rows;
    for (int i = 1; i <= 150; ++i)
        rows.push_back({{"Asset.Description", wxString::Format("Item %03d", i)},
                        {"Asset.Value", wxString::Format("%d", i * 10)}});
    ASSERT_EQ(PrintTableRows(p.job, rows), kOk);
    // Read while the job is still printing, then compared with the page count of the finished
    // file. A difference would mean a page was counted but not written, or the other way round.
    const int lastPage = GetCurrentPage(p.job);
    ASSERT_EQ(EndPrint(p.job, 0), kOk);

    const int pages = PdfPageCount(pdf);
    EXPECT_GE(pages, 3);
    EXPECT_EQ(pages, lastPage);
    std::string all;
    for (int page = 1; page <= pages; ++page) {
        const std::string text = PdfText(pdf, page, page);
        EXPECT_NE(text.find("All Assets"), std::string::npos) << "page " << page;
        EXPECT_NE(text.find("Page: " + std::to_string(page)), std::string::npos) << "page " << page;
        EXPECT_NE(text.find("Description"), std::string::npos) << "header on page " << page;
        all += text;
    }
    // Every row once, in order, none lost at a page break.
    size_t at = 0;
    for (int i = 1; i <= 150; ++i) {
        // The number is padded to three digits so that no item's text is the beginning of
        // another's. Unpadded, "Item 1" would also be found inside "Item 10" and the check for
        // double printing would fail.
        const std::string item = wxString::Format("Item %03d", i).utf8_string();
        // The search starts at the place of the previous item, so an item printed before its
        // predecessor is not found and the test stops there.
        const size_t found = all.find(item, at);
        ASSERT_NE(found, std::string::npos) << item;
        EXPECT_EQ(all.find(item, found + 1), std::string::npos) << item << " printed twice";
        at = found;
    }
}

TEST(ListLayout, GroupsWithSumsAndTheProjectFilter) {
    TempDir dir;
    ProjectJob p(dir, "Groups.lst", {"Asset.Category", "Asset.Description", "Asset.Value"});
    Dom& dom = p.dom;
    // The row without a category must leave no trace. It prints no line, adds nothing to the sums
    // (its 1000 would show at once), and does not end group B, whose two rows lie on either side
    // of it.
    dom.Set(dom.Root(), "Filter", "Asset.Category != \"\"");
    // Two sums over the same field, because only one of them is named in the group footer's
    // GroupSums. That one starts again with each group, and @TotalValue runs on to the table's
    // end.
    dom.SumVariable("@TotalValue", "Asset.Value");
    dom.SumVariable("@GroupTotalValue", "Asset.Value");
    const int table = dom.Table("Asset");
    const int groupHeader = dom.Line(table, "GroupHeader", "Group Header Line 1");
    dom.Set(groupHeader, "GroupBy", "Asset.Category");
    dom.Cell(groupHeader, "Asset.Category");
    const int groupFooter = dom.Line(table, "GroupFooter", "Group Footer Line 1");
    dom.Set(groupFooter, "GroupBy", "Asset.Category");
    // Starts the sum again once the group's footer has printed. Group A gives 10 + 20 = 30 and
    // group B gives 5 + 25 = 30; without the reset B would show 60.
    dom.Set(groupFooter, "GroupSums", "@GroupTotalValue");
    // FStr$ fills the number up to the length of its picture: 30 with "###" becomes " 30", which
    // is where the blank after the colon in the expected text comes from.
    dom.Cell(groupFooter, "\"Group \" + Asset.Category + \":\" + FStr$(@GroupTotalValue,\"###\")", 100000);
    dom.Cell(dom.Line(table, "Data", "Data Line 1"), "Asset.Description");
    const int footer = dom.Line(table, "Footer", "Footer Line 1");
    dom.Set(footer, "Condition", "LastPage()");
    // Sum(Asset.Value) written in the formula and the declared variable must agree. Both are 10 +
    // 20 + 5 + 25 = 60, padded to four characters as "  60".
    dom.Cell(footer, "\"TOTALS:\" + FStr$(Sum(Asset.Value),\"####\") + \" /\" + FStr$(@TotalValue,\"####\")",
             150000);
    p.Start("PRV");
    ASSERT_EQ(Print(p.job), kOk);
    ASSERT_EQ(
        PrintTableRows(p.job,
                       {{{"Asset.Category", "A"}, {"Asset.Description", "a1"}, {"Asset.Value", "10"}},
                        {{"Asset.Category", "A"}, {"Asset.Description", "a2"}, {"Asset.Value", "20"}},
                        {{"Asset.Category", "B"}, {"Asset.Description", "b1"}, {"Asset.Value", "5"}},
                        {{"Asset.Category", ""}, {"Asset.Description", "filtered"}, {"Asset.Value", "1000"}},
                        {{"Asset.Category", "B"}, {"Asset.Description", "b2"}, {"Asset.Value", "25"}}}),
        kOk);
    const std::vector<wxString> expected{"A",  "a1", "a2",          "Group A: 30",      "B",
                                         "b1", "b2", "Group B: 30", "TOTALS:  60 /  60"};
    EXPECT_EQ(AllTexts(p.PreviewPages()), expected);
}

// The rows are chosen so that each kind of change occurs: the room alone (Kitchen to Attic), the
// location with the same room name (Home to Shed, both Attic), and a location whose room is empty
// (Yard).
TEST(ListLayout, NestedGroupsCloseInnerFirstAndWhenTheOuterOneChanges) {
    TempDir dir;
    ProjectJob p(dir, "Rooms.lst", {"Asset.Location", "Asset.Room", "Asset.Description", "Asset.Value"});
    Dom& dom = p.dom;
    // Each footer needs a sum of its own, since closing a group clears the sum it names. With one
    // shared variable, closing Kitchen would clear its 3 and the Home total could not reach 1 + 2
    // + 4 = 7.
    dom.SumVariable("@GroupTotalValue", "Asset.Value");
    dom.SumVariable("@GroupTotalValue2", "Asset.Value");
    const int table = dom.Table("Asset");
    const int location = dom.Line(table, "GroupHeader");
    dom.Set(location, "GroupBy", "Asset.Location");
    dom.Cell(location, "Asset.Location");
    const int room = dom.Line(table, "GroupHeader");
    // The location is part of the key so that the Attic of Shed gets its own header although the
    // row before it was also in an Attic.
    dom.Set(room, "GroupBy", "Asset.Location + Asset.Room");
    dom.Cell(room, "Asset.Room");
    // As the quick report builds them: the room footer is inserted before the location footer.
    const int locationFooter = dom.Line(table, "GroupFooter");
    dom.Set(locationFooter, "GroupBy", "Asset.Location");
    dom.Set(locationFooter, "GroupSums", "@GroupTotalValue");
    dom.Cell(locationFooter, "Asset.Location + \" total\" + FStr$(@GroupTotalValue,\"###\")");
    const int roomFooter = dom.Insert(dom.Member(dom.Member(table, "Lines"), "GroupFooter"), 0, "Line");
    // The footer's key is the room alone, which does not change from Home/Attic to Shed/Attic. The
    // footer must still close there because the outer group changes: it prints 4 and then 8, not
    // one total of 12.
    dom.Set(roomFooter, "GroupBy", "Asset.Room");
    // Suppresses the footer of a group without a room. The header has no such condition, so Yard
    // still prints an empty header cell, the "" in the expected list.
    dom.Set(roomFooter, "Condition", "Asset.Room != ''");
    dom.Set(roomFooter, "GroupSums", "@GroupTotalValue2");
    dom.Cell(roomFooter, "Asset.Room + \" total\" + FStr$(@GroupTotalValue2,\"###\")");
    dom.Cell(dom.Line(table, "Data"), "Asset.Description");
    p.Start("PRV");
    Print(p.job);
    ASSERT_EQ(PrintTableRows(p.job, {{{"Asset.Location", "Home"},
                                      {"Asset.Room", "Kitchen"},
                                      {"Asset.Description", "r1"},
                                      {"Asset.Value", "1"}},
                                     {{"Asset.Location", "Home"},
                                      {"Asset.Room", "Kitchen"},
                                      {"Asset.Description", "r2"},
                                      {"Asset.Value", "2"}},
                                     {{"Asset.Location", "Home"},
                                      {"Asset.Room", "Attic"},
                                      {"Asset.Description", "r3"},
                                      {"Asset.Value", "4"}},
                                     {{"Asset.Location", "Shed"},
                                      {"Asset.Room", "Attic"},
                                      {"Asset.Description", "r4"},
                                      {"Asset.Value", "8"}},
                                     {{"Asset.Location", "Yard"},
                                      {"Asset.Room", ""},
                                      {"Asset.Description", "r5"},
                                      {"Asset.Value", "16"}}}),
              kOk);
    const std::vector<wxString> expected{"Home",
                                         "Kitchen",
                                         "r1",
                                         "r2",
                                         "Kitchen total  3",
                                         "Attic",
                                         "r3",
                                         "Attic total  4",
                                         "Home total  7",
                                         "Shed",
                                         "Attic",
                                         "r4",
                                         "Attic total  8",
                                         "Shed total  8",
                                         "Yard",
                                         "",
                                         "r5",
                                         "Yard total 16"};
    EXPECT_EQ(AllTexts(p.PreviewPages()), expected);
}

// Walks through the table changes by their return codes. kNextTable tells the caller that another
// table now takes the rows, and TableName says which one; kOk after a child means the parent table
// is current again, or that nothing follows.
TEST(ListLayout, ChildTablesAndTablesThatFollow) {
    TempDir dir;
    ProjectJob p(dir, "Children.lst", {"Asset.Description", "NotebookItem.Description", "Attachment.File"});
    Dom& dom = p.dom;
    const int asset = dom.Table("Asset");
    dom.Cell(dom.Line(asset, "Data"), "Asset.Description");
    const int subTables = dom.Member(asset, "SubTables");
    for (const char* name : {"NotebookItem", "Attachment"}) {
        const int child = dom.Append(subTables, "Table");
        dom.Set(child, "SourceTablePath", name);
        dom.Set(child, "TableID", name);
        const bool notes = wxString(name) == "NotebookItem";
        dom.Cell(dom.Line(child, "Data"),
                 notes ? "'  note ' + NotebookItem.Description" : "'  file ' + Attachment.File");
    }
    // A second top-level table after the container's first.
    const int container = dom.Item(dom.Member(dom.Root(), "Objects"), 0);
    const int second = dom.Append(dom.Member(container, "SubItems"), "Table");
    dom.Set(second, "SourceTablePath", "NotebookItem");
    dom.Set(second, "TableID", "NotebookItem");
    dom.Cell(dom.Line(second, "Data"), "'all notes ' + NotebookItem.Description");
    // The job's names belong to Asset, NotebookItem and Attachment, so a table path of Customer is
    // refused. The refusal leaves the table usable: it still runs as NotebookItem at the end of
    // the test.
    EXPECT_EQ(ObjectSetProperty(second, "SourceTablePath", "Customer"), kErrUnknownTable);
    p.Start("PRV");
    const int job = p.job;
    ASSERT_EQ(Print(job), kOk);
    // Only top-level tables count. The two child tables are reached through the rows of Asset and
    // are not included.
    EXPECT_EQ(GetTableCount(job), 2);
    EXPECT_EQ(TableName(job), "Asset");

    DefineVariable(job, "Asset.Description", "Chair");
    // The parent row itself is printed by this call. The answer kNextTable asks for the child
    // tables' rows before the next parent row may be defined.
    ASSERT_EQ(PrintFields(job), kNextTable);
    EXPECT_EQ(TableName(job), "NotebookItem");
    EXPECT_EQ(PrintTableRows(job, {{{"NotebookItem.Description", "repaired"}},
                                   {{"NotebookItem.Description", "painted"}}}),
              kNextTable)
        << "another child table of the row follows";
    EXPECT_EQ(TableName(job), "Attachment");
    EXPECT_EQ(PrintTableRows(job, {{{"Attachment.File", "receipt.pdf"}}}), kOk) << "the last child table";
    EXPECT_EQ(TableName(job), "Asset");

    DefineVariable(job, "Asset.Description", "Desk");
    // The child tables start over with each parent row, so both must be filled or ended again for
    // Desk, even though neither has rows this time.
    ASSERT_EQ(PrintFields(job), kNextTable);
    EXPECT_EQ(PrintTableRows(job, {}), kNextTable) << "an empty child table prints no line";
    EXPECT_EQ(PrintTableRows(job, {}), kOk);
    EXPECT_EQ(EndFields(job), kNextTable) << "the second top-level table follows";
    EXPECT_EQ(TableName(job), "NotebookItem");
    // The same source table as the first child, but printed by its own line layout, hence the "all
    // notes" prefix in the expected text.
    EXPECT_EQ(PrintTableRows(job, {{{"NotebookItem.Description", "inventory taken"}}}), kOk);

    const std::vector<wxString> expected{"Chair",          "  note repaired",
                                         "  note painted", "  file receipt.pdf",
                                         "Desk",           "all notes inventory taken"};
    EXPECT_EQ(AllTexts(p.PreviewPages()), expected);
}

// A sum adds up the rows of the table it reads, never the values the other table's rows leave
// behind; a child table's footer totals the rows under its own parent row.
TEST(ListLayout, SumsAddUpTheRowsOfTheirOwnTableAndAChildsFooterItsParentsRows) {
    TempDir dir;
    ProjectJob p(dir, "Costs.lst", {"Asset.Description", "Asset.Value", "NotebookItem.Cost"});
    Dom& dom = p.dom;
    // The first two sums read the same field and differ only in which footer shows them.
    // @EntryCosts stands in the child's footer and starts again under each parent row; @AllCosts
    // stands in the parent's footer and keeps adding to the end.
    dom.SumVariable("@EntryCosts", "NotebookItem.Cost");
    dom.SumVariable("@AllCosts", "NotebookItem.Cost");
    dom.SumVariable("@Values", "Asset.Value");
    const int asset = dom.Table("Asset");
    dom.Cell(dom.Line(asset, "Data"), "Asset.Description");
    dom.Cell(dom.Line(asset, "Footer"), "'costs ' + Str$(@AllCosts) + ', values ' + Str$(@Values)", 150000);
    const int notes = dom.Append(dom.Member(asset, "SubTables"), "Table");
    dom.Set(notes, "SourceTablePath", "NotebookItem");
    dom.Set(notes, "TableID", "NotebookItem");
    dom.Cell(dom.Line(notes, "Data"), "'  ' + Str$(NotebookItem.Cost)");
    dom.Cell(dom.Line(notes, "Footer"), "'  total ' + Str$(@EntryCosts)");
    p.Start("PRV");
    const int job = p.job;
    ASSERT_EQ(Print(job), kOk);
    const struct {
        const char* item;
        const char* value;
        std::vector<Row> entries;
    } items[] = {
        {"Chair", "100", {{{"NotebookItem.Cost", "30"}}, {{"NotebookItem.Cost", "20"}}}},
        {"Desk", "7", {{{"NotebookItem.Cost", ""}}}},
        {"Lamp", "1", {{{"NotebookItem.Cost", "5"}}}},
    };
    for (const auto& item : items) {
        // The parent's value stays defined while the child rows print. That leftover is what a sum
        // over Asset.Value must not pick up again.
        DefineRow(job, {{"Asset.Description", item.item}, {"Asset.Value", item.value}});
        ASSERT_EQ(PrintFields(job), kNextTable) << item.item;
        ASSERT_EQ(PrintTableRows(job, item.entries), kOk) << item.item;
    }
    ASSERT_EQ(EndFields(job), kOk);
    // The costs are 30 + 20 + 0 + 5 = 55 and the values 100 + 7 + 1 = 108. The child totals 50, 0
    // and 5 each cover one parent row only.
    const std::vector<wxString> expected{
        "Chair", "  30", "  20",      "  total 50",          "Desk", "  0", "  total 0",
        "Lamp",  "  5",  "  total 5", "costs 55, values 108"};
    EXPECT_EQ(AllTexts(p.PreviewPages()), expected);
}

// Steps through the protocol by hand, checking each answer. A caller repeats a row for as long as
// it gets kCallAgain, so a line that can never fit must be accepted on a fresh page or that loop
// would not end.
TEST(ListLayout, ALineTallerThanAPageIsClippedAndEveryLoopEnds) {
    TempDir dir;
    ProjectJob p(dir, "Tall.lst", {"Asset.Description", "Asset.Notes"});
    Dom& dom = p.dom;
    const int table = dom.Table("Asset");
    dom.Cell(dom.Line(table, "Data"), "Asset.Description", 150000);
    const int footer = dom.Line(table, "Footer");
    dom.Set(footer, "Condition", "LastPage()");
    dom.Cell(footer, "Asset.Notes", 150000);
    p.Start("PRV");
    const int job = p.job;
    wxString tall;
    for (int i = 0; i < 300; ++i)
        tall += wxString::Format("line %d\n", i);
    ASSERT_EQ(Print(job), kOk);
    DefineVariable(job, "Asset.Description", "short 1");
    ASSERT_EQ(PrintFields(job), kOk);
    DefineVariable(job, "Asset.Description", tall);
    // The row was not printed, but its values stay defined. After the next Print the same
    // PrintFields call can be repeated without defining anything again.
    ASSERT_EQ(PrintFields(job), kCallAgain) << "does not fit below the first line";
    ASSERT_EQ(Print(job), kOk);
    ASSERT_EQ(PrintFields(job), kOk) << "clipped on the fresh page, not asked again";
    // The tall line has filled the second page, so the first of these calls begins the third. The
    // second call finds that page still empty and leaves it as it is, otherwise the page count
    // below would be 7.
    EXPECT_EQ(Print(job), kOk);
    EXPECT_EQ(Print(job), kOk) << "a fresh page is not broken again";
    DefineVariable(job, "Asset.Description", "short 2");
    ASSERT_EQ(PrintFields(job), kOk);
    DefineVariable(job, "Asset.Description", tall);
    ASSERT_EQ(PrintFields(job), kCallAgain);
    ASSERT_EQ(Print(job), kOk);
    ASSERT_EQ(PrintFields(job), kOk);
    // The page is full with the clipped line, so even a short row has to ask for a new page first.
    DefineVariable(job, "Asset.Description", "short 3");
    DefineVariable(job, "Asset.Notes", tall);
    EXPECT_EQ(PrintFields(job), kCallAgain);
    Print(job);
    EXPECT_EQ(PrintFields(job), kOk);
    // The footer shows the tall notes of the last row: one move to a new page, then clipped.
    EXPECT_EQ(EndFields(job), kCallAgain);
    // No Print stands between the two calls: EndFields moved to the new page itself before it
    // answered kCallAgain, and the repeated call prints the footer there.
    EXPECT_EQ(EndFields(job), kOk);
    const std::vector<RecordedPage> pages = p.PreviewPages();
    // In order the pages hold: short 1, tall, short 2, tall, short 3, and the tall footer.
    ASSERT_EQ(pages.size(), 6u);
    EXPECT_EQ(pages[0].Texts(), std::vector<wxString>{"short 1"});
    EXPECT_EQ(pages[1].Texts(), std::vector<wxString>{tall});
    EXPECT_EQ(pages[2].Texts(), (std::vector<wxString>{"short 2"}));
    EXPECT_EQ(pages[4].Texts(), std::vector<wxString>{"short 3"});
    EXPECT_EQ(pages[5].Texts(), std::vector<wxString>{tall}) << "the footer alone, with the last row's value";
    // The clipped line stays inside its page.
    for (const auto& op : pages[1].ops) {
        if (op.kind == pagedevice::RecordedOp::Clip) {
            // The small tolerance only allows for rounding in the conversion of the coordinates.
            EXPECT_LE(op.box.Bottom(), 287.0 + 1e-6);
        }
    }
}

// Starts the job's print to the preview with its "Asset.TotalCost" cell shown as currency.
// A value defined for a row of a currency cell, and the text the row prints.
struct PrintedValue {
    const char* text;
    uint32_t type;
    const char* printed;
};

// Leaves the job on its first page, so a test can go straight on to defining values and calling
// PrintFields. The project must have been created with the name Asset.TotalCost.
void StartCurrencyCellPrint(ProjectJob& p) {
    const int table = p.dom.Table("Asset");
    const int cell = p.dom.Cell(p.dom.Line(table, "Data"), "Asset.TotalCost");
    p.dom.Set(cell, "OutputFormatter", "CURRENCY");
    p.Start("PRV");
    Print(p.job);
}

TEST(ListLayout, CurrencyCellsFollowTheLocale) {
    // The expected texts take the dollar sign, the thousands comma and the two decimals from this
    // locale, so they hold only while it is pinned.
    PIN_LOCALE_OR_SKIP(us, "en_US.UTF-8");
    TempDir dir;
    ProjectJob p(dir, "Money.lst", {"Asset.TotalCost"});
    StartCurrencyCellPrint(p);
    DefineTypedVariable(p.job, "Asset.TotalCost", "1234.5", typecode::kNumber);
    ASSERT_EQ(PrintFields(p.job), kOk);
    // For a number, the text "(NULL)" stands for no value. The cell prints empty, but the row
    // still takes up a line and appears as "" in the page's texts.
    DefineTypedVariable(p.job, "Asset.TotalCost", "(NULL)", typecode::kNumber);
    ASSERT_EQ(PrintFields(p.job), kOk);
    EndFields(p.job);
    const std::vector<RecordedPage> pages = p.PreviewPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].Texts(), (std::vector<wxString>{"$1,234.50", ""}));
    // The cell was given no alignment, so the right alignment comes with the currency formatter.
    EXPECT_EQ(pages[0].FindText("$1,234.50")->style.align, pagedevice::Align::Right);
}

// Row after row defines the same name again: a value defined as it was prints as before, and the
// same text of another type is read as that type.
TEST(ListLayout, AValueDefinedAgainPrintsAsItsTextAndTypeRead) {
    PIN_LOCALE_OR_SKIP(us, "en_US.UTF-8");
    TempDir dir;
    ProjectJob p(dir, "Again.lst", {"Asset.TotalCost"});
    StartCurrencyCellPrint(p);
    // Repeated pairs check that an unchanged definition prints the same again, and the changes of
    // type check that the text alone is not taken as proof of an unchanged value. As text,
    // "(NULL)" prints literally, while "1234.5" is still formatted because the formatter belongs
    // to the cell.
    const PrintedValue rows[] = {
        {"1234.5", typecode::kNumber, "$1,234.50"}, {"1234.5", typecode::kNumber, "$1,234.50"},
        {"(NULL)", typecode::kNumber, ""},          {"(NULL)", typecode::kNumber, ""},
        {"(NULL)", typecode::kText, "(NULL)"},      {"1234.5", typecode::kText, "$1,234.50"},
        {"7", typecode::kNumber, "$7.00"},
    };
    std::vector<wxString> expected;
    for (const auto& row : rows) {
        DefineTypedVariable(p.job, "Asset.TotalCost", row.text, row.type);
        ASSERT_EQ(PrintFields(p.job), kOk);
        expected.push_back(row.printed);
    }
    EndFields(p.job);
    const std::vector<RecordedPage> pages = p.PreviewPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].Texts(), expected);
}

// A name's values set by its slot print as the same values defined by name, and every call that
// defines or resets is counted, for its own kind (a reset for both). A reset lets every slot go:
// the old slot is refused, and the name defined again gets a slot of its own.
TEST(ListLayout, ValuesSetBySlotPrintAsDefinedAndAResetLetsTheSlotsGo) {
    PIN_LOCALE_OR_SKIP(us, "en_US.UTF-8");
    TempDir dir;
    ProjectJob p(dir, "Slots.lst", {"Asset.TotalCost"});
    StartCurrencyCellPrint(p);
    // A name has a slot only once it has been defined, so the definition must come before the
    // question. The value 1 is replaced before a row prints and does not show up in the output.
    ASSERT_EQ(DefineTypedVariable(p.job, "Asset.TotalCost", "1", typecode::kNumber), kOk);
    const int slot = VariableSlot(p.job, "Asset.TotalCost");
    ASSERT_GT(slot, 0);
    EXPECT_EQ(VariableSlot(p.job, "Asset.TotalCost"), slot);
    // Zero means that there is no slot. Asking for the slot of an unknown name does not define it.
    EXPECT_EQ(VariableSlot(p.job, "Asset.NeverDefined"), 0);
    // Variables and fields are looked up separately, so a variable's name has no slot as a field.
    EXPECT_EQ(FieldSlot(p.job, "Asset.TotalCost"), 0);
    const PrintedValue rows[] = {
        {"1234.5", typecode::kNumber, "$1,234.50"}, {"1234.5", typecode::kNumber, "$1,234.50"},
        {"(NULL)", typecode::kNumber, ""},          {"(NULL)", typecode::kText, "(NULL)"},
        {"7", typecode::kNumber, "$7.00"},
    };
    std::vector<wxString> expected;
    for (const auto& row : rows) {
        // Both counters are read before each call, so the checks see exactly one step. The second
        // row repeats the first one's text and type and must be counted all the same.
        const long long before = VariableDefinitionCount(p.job);
        const long long fieldsBefore = FieldDefinitionCount(p.job);
        ASSERT_EQ(DefineTypedAt(p.job, slot, row.text, row.type), kOk) << row.text;
        EXPECT_EQ(VariableDefinitionCount(p.job), before + 1);
        EXPECT_EQ(FieldDefinitionCount(p.job), fieldsBefore);
        ASSERT_EQ(PrintFields(p.job), kOk);
        expected.push_back(row.printed);
    }

    // A field's definition, by name or by its slot, is not a variable's.
    const long long variablesBeforeField = VariableDefinitionCount(p.job);
    const long long fieldsBeforeField = FieldDefinitionCount(p.job);
    ASSERT_EQ(DefineTypedField(p.job, "Asset.Title", "Stock", typecode::kText), kOk);
    const int fieldSlot = FieldSlot(p.job, "Asset.Title");
    ASSERT_GT(fieldSlot, 0);
    // DefineTypedAt gets only a number, with no word on whether it means a variable or a field.
    // The two kinds must therefore not share slot numbers.
    EXPECT_NE(fieldSlot, slot);
    EXPECT_EQ(FieldSlot(p.job, "Asset.Title"), fieldSlot);
    ASSERT_EQ(DefineTypedAt(p.job, fieldSlot, "Stock", typecode::kText), kOk);
    EXPECT_EQ(VariableDefinitionCount(p.job), variablesBeforeField);
    // Two more: one definition by name and one by slot.
    EXPECT_EQ(FieldDefinitionCount(p.job), fieldsBeforeField + 2);

    const long long beforeReset = VariableDefinitionCount(p.job);
    const long long fieldsBeforeReset = FieldDefinitionCount(p.job);
    ASSERT_EQ(ResetVariables(p.job), kOk);
    EXPECT_EQ(VariableDefinitionCount(p.job), beforeReset + 1);
    // The fields keep their values, but their slots go with the reset. Counting it here as well
    // lets a caller that remembers the count notice that its slots no longer hold.
    EXPECT_EQ(FieldDefinitionCount(p.job), fieldsBeforeReset + 1);
    // The field outlives the variables' reset, but not its slot: asked again, it gets a new one.
    EXPECT_EQ(DefineTypedAt(p.job, fieldSlot, "Stock", typecode::kText), kErrBadParameter);
    const int fieldAgain = FieldSlot(p.job, "Asset.Title");
    // The new slot is a higher number and not the old one handed out again, so a caller still
    // holding the old number is refused and cannot write to some other name.
    EXPECT_GT(fieldAgain, fieldSlot);
    ASSERT_EQ(DefineTypedAt(p.job, fieldAgain, "Stock", typecode::kText), kOk);
    // Tried after a new slot has been handed out, which shows that the variable's old number was
    // not given to the field.
    EXPECT_EQ(DefineTypedAt(p.job, slot, "9", typecode::kNumber), kErrBadParameter);
    EXPECT_EQ(VariableSlot(p.job, "Asset.TotalCost"), 0);
    ASSERT_EQ(DefineTypedVariable(p.job, "Asset.TotalCost", "8", typecode::kNumber), kOk);
    const int again = VariableSlot(p.job, "Asset.TotalCost");
    EXPECT_GT(again, 0);
    EXPECT_NE(again, slot);
    // The cell printed through the old slot's variable before the reset. The 9 must reach it
    // through the new one, replacing the 8 just defined by name.
    ASSERT_EQ(DefineTypedAt(p.job, again, "9", typecode::kNumber), kOk);
    ASSERT_EQ(PrintFields(p.job), kOk);
    expected.push_back("$9.00");
    EndFields(p.job);

    const std::vector<RecordedPage> pages = p.PreviewPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].Texts(), expected);
    // For a job that does not exist, the define call answers with an error code and the counters
    // with a negative number, which cannot be mistaken for a count.
    EXPECT_EQ(DefineTypedAt(987654, 1, "1", typecode::kNumber), kErrBadJob);
    EXPECT_LT(VariableDefinitionCount(987654), 0);
    EXPECT_LT(FieldDefinitionCount(987654), 0);
    // Zero is the answer for a name without a slot, so passing that answer on unchecked is
    // refused.
    EXPECT_EQ(DefineTypedAt(p.job, 0, "1", typecode::kNumber), kErrBadParameter);
}

// The names a cell reads are looked up once and read from where the job keeps them after that:
// a row prints what the job holds for the name at that row, through resets of the values, a
// name that is left undefined, defined as a field only, and then as a variable again.
TEST(ListLayout, ARowPrintsTheValueItsNamesHoldThroughResetsAndAFieldOfTheSameName) {
    TempDir dir;
    ProjectJob p(dir, "Names.lst", {"Asset.Description"});
    p.dom.Cell(p.dom.Line(p.dom.Table("Asset"), "Data"), "Asset.Description");
    p.Start("PRV");
    ASSERT_EQ(Print(p.job), kOk);
    // What happens to the name before the row prints. The rows build on each other, since fields
    // and variables stay defined until they are replaced or reset, so their order matters.
    enum class Then { Variable, ResetThenVariable, ResetOnly, Field, FieldThenVariable };
    const struct {
        Then then;
        const char* text;
        const char* printed;
    } rows[] = {
        {Then::Variable, "A", "A"},          {Then::Variable, "B", "B"}, {Then::ResetThenVariable, "C", "C"},
        {Then::ResetOnly, "", ""},           {Then::Field, "F", "F"},    {Then::Field, "G", "G"},
        {Then::FieldThenVariable, "V", "V"}, {Then::Variable, "W", "W"},
    };
    std::vector<wxString> expected;
    for (const auto& row : rows) {
        const bool reset = row.then == Then::ResetThenVariable || row.then == Then::ResetOnly;
        const bool field = row.then == Then::Field || row.then == Then::FieldThenVariable;
        const bool variable = row.then != Then::ResetOnly && row.then != Then::Field;
        // A step that does not apply to the row is replaced by kOk, so one loop body with the same
        // checks serves all kinds of rows. The order is fixed: reset, field, variable, print.
        EXPECT_EQ(reset ? ResetVariables(p.job) : kOk, kOk);
        EXPECT_EQ(field ? DefineField(p.job, "Asset.Description", row.text) : kOk, kOk);
        // A field defined again before the variable: the variable is what the row prints.
        EXPECT_EQ(row.then == Then::FieldThenVariable ? DefineField(p.job, "Asset.Description", "not this")
                                                      : kOk,
                  kOk);
        EXPECT_EQ(variable ? DefineVariable(p.job, "Asset.Description", row.text) : kOk, kOk);
        ASSERT_EQ(PrintFields(p.job), kOk) << row.text;
        expected.push_back(row.printed);
    }
    EndFields(p.job);
    EXPECT_EQ(AllTexts(p.PreviewPages()), expected);
}

// Block ends become line breaks, the cells of a table row are joined by a blank, and entities are
// decoded. The price must come out as "<100>", so decoded brackets may not be taken for a tag.
TEST(ListLayout, HtmlValuesPrintAsTheirText) {
    TempDir dir;
    ProjectJob p(dir, "Html.lst", {"Asset.PurchasingInfoTable"});
    p.dom.Cell(p.dom.Line(p.dom.Table("Asset"), "Data"), "Asset.PurchasingInfoTable", 150000);
    p.Start("PRV");
    Print(p.job);
    DefineTypedVariable(
        p.job, "Asset.PurchasingInfoTable",
        "<html><body><h2>Purchase</h2><table><tr><td>Dealer:</td><td>Smith &amp; Sons</td></tr>"
        "<tr><td>Price:</td><td>&lt;100&gt;</td></tr></table></body></html>",
        typecode::kHtml);
    ASSERT_EQ(PrintFields(p.job), kOk);
    EndFields(p.job);
    const std::vector<RecordedPage> pages = p.PreviewPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].Texts(), std::vector<wxString>{"Purchase\nDealer: Smith & Sons\nPrice: <100>"});
}

TEST(ListLayout, LabelsFillTheSheetThenTheNextPage) {
    TempDir dir;
    ProjectJob p(dir, "Labels.lbl", {}, 1);
    p.dom.TextObject("Asset.Description", 2000, 2000, 50000, 10000);
    DefineField(p.job, "Asset.Description", "");
    p.Start("PRV");
    // In a label project each Print call prints one label, not one page. A sheet holds 3 columns
    // of 7 labels, so 21 calls fill the first page and labels 22 and 23 begin the second.
    for (int i = 1; i <= 23; ++i) {
        DefineField(p.job, "Asset.Description", wxString::Format("Label %d", i));
        ASSERT_EQ(Print(p.job), kOk);
    }
    // There are no table lines in a label project, so the row call is refused with its own error.
    EXPECT_EQ(PrintFields(p.job), kErrNotListProject);
    const std::vector<RecordedPage> pages = p.PreviewPages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].Texts().size(), 21u);
    EXPECT_EQ(pages[1].Texts(), (std::vector<wxString>{"Label 22", "Label 23"}));
    // Label 5: second row, second column of 63.5 x 38.1 mm labels with a 2.5 mm gap.
    const auto* fifth = pages[0].FindText("Label 5");
    ASSERT_TRUE(fifth);
    // Left: 7.0 margin, 63.5 + 2.5 = 66.0 for one column and 2.0 for the object's place in the
    // label, 75.0 in all. Top: 15.0 + 38.1 + 2.0 = 55.1, as the rows have no gap between them.
    EXPECT_NEAR(fifth->box.left, 7.0 + 66.0 + 2.0, 1e-6);
    EXPECT_NEAR(fifth->box.top, 15.0 + 38.1 + 2.0, 1e-6);
}

// Titles and captions the user typed are put between quotes as they are.
TEST(ListLayout, UserTextsWithQuotesPrintAsTyped) {
    TempDir dir;
    ProjectJob p(dir, "Quotes.lst", {"Asset.Description"});
    // The quote inside the text must not end it: only the outer pair delimits the string. The
    // header below goes further, with an inner pair that could pass for a string of its own.
    p.dom.TextObject("'Bob's items'", 10000, 5000, 150000, 10000);
    const int table = p.dom.Table("Asset");
    p.dom.Cell(p.dom.Line(table, "Header"), "'Owner's 'best' things'", 100000);
    p.dom.Cell(p.dom.Line(table, "Data"), "Asset.Description", 100000);
    p.Start("PRV");
    ASSERT_EQ(Print(p.job), kOk);
    ASSERT_EQ(PrintTableRows(p.job, {{{"Asset.Description", "Chair"}}}), kOk);
    const std::vector<RecordedPage> pages = p.PreviewPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].FindText("Bob's items"));
    EXPECT_TRUE(pages[0].FindText("Owner's 'best' things"));
}

// A designer preview prints up to the last page it asked for: a call that would begin a later page
// answers -99, which ends the program's loops.
TEST(ListLayout, PrintingStopsAfterTheLastPage) {
    struct Case {
        int lastPage; // 0: not set
        size_t pages;
        // The 150 rows need 4 pages. A limit of 4 or more changes nothing, while a smaller one
        // ends with an abort once the page after the limit would begin.
        int result;
    } cases[] = {{0, 4, kOk}, {1, 1, kErrUserAbort}, {2, 2, kErrUserAbort}, {4, 4, kOk}, {9, 4, kOk}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastPage);
        TempDir dir;
        ProjectJob p(dir, "Last.lst", {"Asset.Description"});
        p.dom.TextObject("'Page ' + Atrim$(str$(Page(),20))", 10000, 5000, 100000, 10000);
        p.dom.Cell(p.dom.Line(p.dom.Table("Asset"), "Data"), "Asset.Description", 100000);
        p.Start("PRV");
        // Zero leaves the option untouched, which checks the behaviour without a limit.
        if (c.lastPage)
            SetPrintOption(p.job, print_option::kLastPage, c.lastPage);
        int rc = Print(p.job);
        for (int row = 1; row <= 150 && rc == kOk; ++row) {
            DefineVariable(p.job, "Asset.Description", wxString::Format("Row %03d", row));
            rc = PrintFields(p.job);
            // The row that did not fit is printed again on the new page. If Print refuses the
            // page, rc keeps its answer, the row is not tried again and the loop ends with that
            // code.
            if (rc == kCallAgain && (rc = Print(p.job)) == kOk)
                rc = PrintFields(p.job);
        }
        if (rc == kOk)
            rc = EndFields(p.job);
        EXPECT_EQ(rc, c.result);
        // The job remembers how it ended: after a complete print a further row is a call in the
        // wrong state, after an abort the abort is answered again.
        EXPECT_EQ(PrintFields(p.job), c.result == kOk ? kErrBadState : kErrUserAbort) << "and stays there";
        const std::vector<RecordedPage> pages = p.PreviewPages();
        EXPECT_EQ(pages.size(), c.pages);
        // The page objects of the last allowed page are there too, so stopping does not cut that
        // page short.
        EXPECT_EQ(PageOf(pages, wxString::Format("Page %d", int(c.pages))), int(c.pages));
    }
    // Labels stop at the sheet after the last page.
    TempDir dir;
    ProjectJob p(dir, "Last.lbl", {}, 1);
    p.dom.Set(p.dom.Root(), "Label.Columns", "3");
    p.dom.Set(p.dom.Root(), "Label.Rows", "10");
    p.dom.TextObject("Label.No", 1000, 1000, 50000, 8000);
    DefineField(p.job, "Label.No", "L");
    p.Start("PRV");
    SetPrintOption(p.job, print_option::kLastPage, 1);
    int printed = 0;
    // The bound of 100 keeps the test from running on if the limit is not observed. With 3 columns
    // and 10 rows the sheet takes 30 labels, and the 31st call is the one refused.
    while (printed < 100 && Print(p.job) == kOk)
        ++printed;
    EXPECT_EQ(Print(p.job), kErrUserAbort);
    const std::vector<RecordedPage> pages = p.PreviewPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(printed, 30);
    EXPECT_EQ(int(pages[0].Texts().size()), 30);
}

// Two jobs on two threads fill their cells with their own colours.
TEST(ListLayout, CellFillsOfTwoJobsOnTwoThreadsKeepTheirColours) {
    TempDir dir;
    // Each thread has a project, a job and a file name of its own; only the folder is shared. The
    // folder and the result vectors are captured or passed by reference, so they must outlive the
    // threads, which the joins below ensure.
    const auto printJob = [&](const wxString& file, const wxString& colour,
                              std::vector<RecordedPage>& pages) {
        ProjectJob p(dir, file, {"Asset.Description"});
        const int cell = p.dom.Cell(p.dom.Line(p.dom.Table("Asset"), "Data"), "Asset.Description", 100000);
        p.dom.Set(cell, "Filling.Style", "1");
        p.dom.Set(cell, "Filling.Color", colour);
        p.Start("PRV");
        Print(p.job);
        std::vector<Row> rows(1500, Row{{"Asset.Description", "x"}});
        EXPECT_EQ(PrintTableRows(p.job, rows), kOk);
        pages = p.PreviewPages();
    };
    std::vector<RecordedPage> red, blue;
    // std::thread copies its arguments, so std::ref is needed for the pages to arrive in the
    // vector declared here.
    std::thread a(printJob, "Red.lst", "RGB(255,0,0)", std::ref(red));
    // Written differently on purpose of comparison with the first: lower case and blanks around
    // the numbers must be read as the same notation.
    std::thread b(printJob, "Blue.lst", "rgb( 0 , 0 , 204 )", std::ref(blue));
    // The results may be read only after both joins. Before that the threads could still be
    // writing to them.
    a.join();
    b.join();
    const auto fills = [](const std::vector<RecordedPage>& pages) {
        // A set keeps each colour once, so a single fill in the other job's colour would show up
        // as a second entry. The count makes sure that all 1500 cells were filled at all.
        std::set<std::tuple<double, double, double>> colours;
        size_t count = 0;
        for (const RecordedPage& page : pages)
            for (const pagedevice::RecordedOp& op : page.ops)
                if (op.kind == pagedevice::RecordedOp::Rectangle && op.filled) {
                    colours.insert({op.fill.red, op.fill.green, op.fill.blue});
                    ++count;
                }
        EXPECT_EQ(count, 1500u);
        return colours;
    };
    EXPECT_EQ(fills(red), (std::set<std::tuple<double, double, double>>{{1.0, 0.0, 0.0}}));
    // The channels are scaled from 0..255 to 0..1, so 204 becomes 0.8.
    EXPECT_EQ(fills(blue), (std::set<std::tuple<double, double, double>>{{0.0, 0.0, 204 / 255.0}}));
}

// A page object that reads LastPage() or a page sum shows the state at its page's end; the
// others show what was defined when the page began.
TEST(ListLayout, PageObjectsOfThePageEndSeeLastPageAndPageSums) {
    TempDir dir;
    ProjectJob p(dir, "PageEnd.lst", {"Asset.Description", "Asset.Quantity"});
    const int sum = p.dom.SumVariable("@PageQuantity", "Asset.Quantity");
    // The sum starts again on each page, so it shows the quantities of that page's rows and not a
    // running total.
    p.dom.Set(sum, "IsPageSum", "True");
    p.dom.TextObject("Trovella_Report_Title", 10000, 5000, 100000, 10000);
    p.dom.TextObject("If(LastPage(), 'End of report', 'Continued')", 10000, 275000, 60000, 8000);
    p.dom.TextObject("'On this page: ' + Atrim$(Str$(@PageQuantity,20))", 100000, 275000, 60000, 8000);
    p.dom.Cell(p.dom.Line(p.dom.Table("Asset", 20000), "Data"), "Asset.Description", 100000);
    p.Start("PRV");
    // The title of each page is defined right before the print call that begins it.
    const auto newPage = [&] {
        // GetCurrentPage still gives the page being left, so one more is the page about to begin;
        // the first call therefore makes "Title 1".
        DefineField(p.job, "Trovella_Report_Title", wxString::Format("Title %d", GetCurrentPage(p.job) + 1));
        return Print(p.job);
    };
    int rc = newPage();
    for (int row = 1; row <= 150 && rc == kOk; ++row) {
        DefineVariable(p.job, "Asset.Description", wxString::Format("Row %03d", row));
        DefineVariable(p.job, "Asset.Quantity", "2");
        rc = PrintFields(p.job);
        // A row that does not fit is tried twice but may count only once, in the sum of the page
        // where it is printed in the end.
        if (rc == kCallAgain && (rc = newPage()) == kOk)
            rc = PrintFields(p.job);
    }
    ASSERT_EQ(rc, kOk);
    ASSERT_EQ(EndFields(p.job), kOk);
    const std::vector<RecordedPage> pages = p.PreviewPages();
    ASSERT_GE(pages.size(), 2u);
    for (size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i + 1);
        // LastPage() can only be answered when a page is left: pages left through Print show
        // "Continued", and the one that EndFields finishes shows "End of report".
        const bool last = i + 1 == pages.size();
        EXPECT_TRUE(pages[i].FindText(last ? "End of report" : "Continued"));
        EXPECT_FALSE(pages[i].FindText(last ? "Continued" : "End of report"));
        EXPECT_TRUE(pages[i].FindText(wxString::Format("Title %d", int(i) + 1)));
        int rows = 0;
        for (const wxString& text : pages[i].Texts())
            rows += text.StartsWith("Row ");
        // Each row has a quantity of 2, so a page with 40 rows would have to show 80. The rows are
        // counted from the page itself, which keeps the check independent of how many fit.
        EXPECT_TRUE(pages[i].FindText(wxString::Format("On this page: %d", 2 * rows)));
    }
}

TEST(ListLayout, OutputTargets) {
    TempDir dir;
    {
        ProjectJob p(dir, "Png.lst", {"Asset.Description"});
        p.dom.Cell(p.dom.Line(p.dom.Table("Asset"), "Data"), "Asset.Description");
        p.Start("PICTURE_PNG", dir.File("out.png"));
        Print(p.job);
        ASSERT_EQ(PrintTableRows(p.job, {{{"Asset.Description", "one"}}}), kOk);
        // The file is checked only after EndPrint, when the output has been finished.
        EXPECT_EQ(EndPrint(p.job, 0), kOk);
        EXPECT_TRUE(wxFileName::FileExists(dir.File("out.png")));
    }
    {
        ProjectJob p(dir, "Printer.lst", {"Asset.Description"});
        p.dom.Cell(p.dom.Line(p.dom.Table("Asset"), "Data"), "Asset.Description");
        p.Start("PRN");
        // The failed call does not spoil the job: once a device factory is set, the same job
        // prints without a new start.
        EXPECT_EQ(Print(p.job), kErrNoPrinter) << "no printer device is installed";
        pagedevice::RecordingPageDevice* printed = nullptr;
        // The job takes ownership of the device. The raw pointer is kept only to look at the
        // recorded pages and must not be used after the job has let the device go.
        SetPrinterDeviceFactory([&](const PrinterRequest&, wxString&) {
            auto device = std::make_unique<pagedevice::RecordingPageDevice>();
            printed = device.get();
            return std::unique_ptr<pagedevice::PageDevice>(std::move(device));
        });
        EXPECT_EQ(Print(p.job), kOk);
        DefineVariable(p.job, "Asset.Description", "on paper");
        EXPECT_EQ(PrintFields(p.job), kOk);
        ASSERT_TRUE(printed);
        // Looked at before EndPrint, while the job still holds the device.
        EXPECT_TRUE(printed->Pages()[0].FindText("on paper"));
        EXPECT_EQ(EndPrint(p.job, 0), kOk);
        // The factory is shared by all jobs and refers to a local variable of this block. Left in
        // place, it would write through a dead reference at the next print to a printer.
        SetPrinterDeviceFactory(nullptr);
    }
    {
        ProjectJob p(dir, "Unwritable.lst", {"Asset.Description"});
        p.dom.Table("Asset");
        // The missing folder is reported by the first Print call, which is where the caller has to
        // check for it.
        p.Start("PDF", dir.File("no-such-folder/out.pdf"));
        EXPECT_EQ(Print(p.job), kErrPrintWrite);
        EndPrint(p.job, 0);
    }
}

} // namespace

namespace {

using namespace reportlib;
using namespace report_test;

// The printers of projects without tables drive the pages themselves: print for a page, then
// print-fields and record-done per row until a line does not fit.
TEST(ListLayout, AProjectWithoutTablesPrintsItsLinesBelowThePageObjects) {
    testing_support::TempDir dir;
    const wxString path = dir.File("Inline.lst");
    // This test works on a bare job without the ProjectJob helper, so it has to save and close the
    // project, start the print and close the job itself.
    const int job = OpenJobWithModel({"Asset.Description"});
    ASSERT_EQ(ProjectOpen(job, 2, path, 0x50000000), kOk);
    Dom dom(job);
    dom.TextObject("Trovella_Report_Title", 10000, 5000, 190000, 15000);
    dom.Set(dom.Root(), "SortOrder", "\"Asset.Quantity\"");
    // The lines hang directly on the project's root and not in a table, which is why GetTableCount
    // answers 0 below.
    const int lines = dom.Member(dom.Root(), "Lines");
    const int data = dom.Append(dom.Member(lines, "Data"), "Line");
    dom.Cell(data, "Asset.Description", 100000);
    // StartPrint is given the path and reads the project from its file, so the layout has to be
    // saved before that call.
    ASSERT_EQ(ProjectSave(job, nullptr), kOk);
    ASSERT_EQ(ProjectClose(job), kOk);
    SetPrintOptionString(job, print_option_string::kTarget, "PRV");
    ASSERT_EQ(StartPrint(job, 2, path, 0x800, 0, nullptr, ""), kOk);
    EXPECT_EQ(GetTableCount(job), 0);
    wchar_t order[256];
    // The sort order is stored with quotes and handed out without them. The result is the length
    // of the text, 14 characters for "Asset.Quantity".
    EXPECT_EQ(GetProjectSortOrder(job, order, 256), 14);
    EXPECT_EQ(wxString(order), "Asset.Quantity");

    int row = 1, rc = kOk;
    const int rows = 120;
    // The outer loop begins a page and the inner one fills it. kCallAgain leaves only the inner
    // loop, and any other code but kOk ends both.
    while (row <= rows && (rc == kOk || rc == kCallAgain)) {
        DefineField(job, "Trovella_Report_Title",
                    wxString::Format("Title of page %d", GetCurrentPage(job) + 1));
        rc = Print(job);
        while (row <= rows && rc == kOk) {
            DefineVariable(job, "Asset.Description", wxString::Format("Row %03d", row));
            rc = PrintFields(job);
            if (rc == kOk) {
                // Called only for a row that was really printed. Since the row number moves on
                // here too, a row that did not fit is defined and printed again on the next page.
                EXPECT_EQ(RecordDone(job), kOk);
                ++row;
            }
        }
    }
    ASSERT_EQ(EndFields(job), kOk);
    ASSERT_EQ(EndPrint(job, 0), kOk);
    // The preview is fetched by the project's path after EndPrint, when the last page is complete.
    auto pages = GetPreview(path);
    ASSERT_TRUE(pages);
    ASSERT_GE(pages->size(), 2u);
    // Runs on across the pages, so a row lost or repeated at a page break puts the following texts
    // out of step. The title comes first on each page, hence the rows start at index 1.
    int next = 1;
    for (size_t i = 0; i < pages->size(); ++i) {
        const auto& page = (*pages)[i];
        const std::vector<wxString> texts = page.Texts();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0], wxString::Format("Title of page %d", int(i) + 1));
        for (size_t t = 1; t < texts.size(); ++t)
            EXPECT_EQ(texts[t], wxString::Format("Row %03d", next++));
        const auto* first = page.FindText("Row");
        ASSERT_TRUE(first);
        // The title object starts at 5 mm and is 15 mm high, so the first line may begin at 20 mm
        // at the earliest.
        EXPECT_GE(first->box.top, 20.0) << "below the title object";
    }
    EXPECT_EQ(next, rows + 1);
    CloseJob(job);
}

} // namespace
