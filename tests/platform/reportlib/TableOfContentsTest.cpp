// The contents pages of a list print in the layout of the ".toc" file its table of contents
// names, or in the standard layout when there is none.
#include "platform/reportlib/ProjectModel.h"
#include "tests/support/TempDir.h"
#include "tests/support/reports/ProjectBuilder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <wx/log.h>

namespace {

using namespace report_test;
using pagedevice::RecordedPage;
using testing_support::TempDir;

// Three bookmarked category groups of 70 rows, so that the groups start on different pages.
std::vector<RecordedPage> PrintGroups(const TempDir& dir) {
    // Both tests print the same 210 rows and differ only in what they put at the ".toc" path
    // beforehand.
    ProjectJob p(dir, "Contents.lst", {"Asset.Category", "Asset.Description"});
    Dom& dom = p.dom;
    const int toc = dom.Member(dom.Member(dom.Root(), "ReportSections"), "TableOfContents");
    dom.Set(toc, "Condition", "True");
    // The file name is a formula, so the literal part carries its own quotes. It must match the
    // name under which the tests write the layout into the directory.
    dom.Set(toc, "FileName", "ProjectPath$() + \"Table of contents4.toc\"");
    const int table = dom.Table("Asset");
    const int header = dom.Line(table, "GroupHeader");
    dom.Set(header, "GroupBy", "Asset.Category");
    dom.Set(dom.Member(header, "Bookmark"), "Level", "1");
    dom.Cell(header, "'Category ' + Asset.Category");
    dom.Cell(dom.Line(table, "Data"), "Asset.Description");
    p.Start("PRV");
    Print(p.job);
    // Rows come sorted by category, so each category forms one unbroken run of 70.
    std::vector<Row> rows;
    for (const char* category : {"Chairs", "Lamps", "Tables"})
        for (int i = 1; i <= 70; ++i)
            rows.push_back({{"Asset.Category", category},
                            {"Asset.Description", wxString::Format("%s %d", category, i)}});
    EXPECT_EQ(PrintTableRows(p.job, rows), kOk);
    return p.PreviewPages();
}

TEST(TableOfContents, TheNamedLayoutFileGivesTitleLevelsAndPageObjects) {
    TempDir dir;
    Project layout = NewProject(ProjectType::Toc);
    ProjectObject& root = *layout.root;
    // Title and page object are formulas, with literals in single quotes. Page numbers are
    // switched off, which is why the expected texts below hold only titles.
    root.SetProperty("Title", "'Contents of ' + Trovella_Report_Title");
    root.SetProperty("PageNumbers", "False");
    ProjectObject& level = *root.Member("Levels")->items[0];
    level.SetProperty("Indent", "20000");
    level.SetProperty("Font.Size", "14.0");
    // The object starts 5 mm from the top and is 10 mm high, so it ends at 15 mm, the limit
    // checked for the title below.
    root.Member("Objects")->items.push_back(
        TextObject(10000, 5000, 100000, 10000, "'Contents page ' + Atrim$(str$(Page(),20))"));
    wxString error;
    // The layout has to be on disk before PrintGroups runs, because the project only names it.
    ASSERT_TRUE(WriteProjectFile(dir.File("Table of contents4.toc"), layout, error)) << error;

    const std::vector<RecordedPage> pages = PrintGroups(dir);
    ASSERT_GE(pages.size(), 5u);
    const RecordedPage& contents = pages.back();
    // The contents come last, so their own page number equals the count of pages.
    const wxString pageText = wxString::Format("Contents page %zu", pages.size());
    EXPECT_EQ(contents.Texts(),
              (std::vector<wxString>{pageText, "Contents of Trovella Report Title", "Category Chairs",
                                     "Category Lamps", "Category Tables"}));
    const auto* entry = contents.FindText("Category Lamps");
    ASSERT_NE(entry, nullptr);
    // 5 mm for the edge of the printable area plus the level's 20000 thousandths of a millimetre
    // make 25 mm.
    EXPECT_NEAR(entry->box.left, 5.0 + 20.0, 1e-6) << "the level's indent from the printable area";
    EXPECT_DOUBLE_EQ(entry->style.font.sizePt, 14.0);
    // The title starts below the page object.
    EXPECT_GE(contents.FindText("Contents of")->box.top, 15.0 - 1e-6);
}

TEST(TableOfContents, TheStandardLayoutListsTheBookmarkedGroupsWithTheirPages) {
    // No layout file, or one that is no table of contents: the standard layout.
    for (const char* file : {"", "{ not a report"}) {
        SCOPED_TRACE(*file ? "defective" : "missing");
        TempDir dir;
        if (*file)
            std::ofstream(dir.File("Table of contents4.toc").utf8_string()) << file;
        // Keeps wxWidgets' log messages about the missing or defective file out of the test run.
        wxLogNull quiet;
        const std::vector<RecordedPage> pages = PrintGroups(dir);
        ASSERT_GE(pages.size(), 4u);
        const std::vector<wxString> contents = pages.back().Texts();
        // The standard layout prints page numbers, so titles and numbers alternate after the
        // heading.
        std::vector<wxString> expected{"Table of Contents"};
        for (const char* category : {"Chairs", "Lamps", "Tables"}) {
            const wxString title = wxString("Category ") + category;
            expected.push_back(title);
            // The number is looked up in the printed pages, not fixed here, so a different row
            // height does not break the test.
            expected.push_back(wxString::Format("%d", PageOf(pages, title)));
        }
        EXPECT_EQ(contents, expected);
        // Makes sure the groups really lie on different pages; otherwise one number repeated for
        // every entry would pass.
        EXPECT_GT(PageOf(pages, "Category Tables"), PageOf(pages, "Category Chairs"));
    }
}

} // namespace
