/*
 * Prints lists of numbered cells into a recording device and checks the pages, texts and column
 * edges that come out. A print gets its list through m_pList; PrintTo then runs the setup sheet,
 * if one is set, and lays out the pages, and the tests read the result from the device and the
 * print object. The setup sheet and the print services are shared between prints, so the fixture
 * resets both after each test.
 */
#include "domain/printing/jobs/ListCtrlPrint.h"

#include "platform/pagedevice/RecordingPageDevice.h"
#include "tests/domain/printing/jobs/PrintTestDoubles.h"
#include "tests/support/RecordingPrompts.h"

#include <gtest/gtest.h>

using namespace printing;
using pagedevice::RecordingPageDevice;
using namespace print_test;

namespace {

class ListCtrlPrintTest : public ::testing::Test {
protected:
    ListCtrlPrintTest() { m_previous = SetPrintServices(&services); }
    ~ListCtrlPrintTest() override {
        SetPrintServices(m_previous);
        // The sheets set in the tests capture local variables by reference. Those are gone once
        // the test body returns, so a sheet left installed would write to dead variables in a
        // later print.
        CListCtrlPrint::SetSetupSheet({});
    }
    AcceptingServices services;
    testing_support::RecordingPrompts prompts;

private:
    IPrintServices* m_previous = nullptr;
};

} // namespace

TEST_F(ListCtrlPrintTest, OneRowPrintsOnePageWithHeaderHeadingsAndFooter) {
    NumberedRows rows(1, {100, 50});
    CListCtrlPrint print;
    print.m_pList = &rows;
    print.m_strHeader = "Warranties ending 2024";
    print.m_strFooter = "05/03/2024";
    print.m_strPageFormat = "Page %d of %d";
    RecordingPageDevice device;
    ASSERT_TRUE(print.PrintTo(device));
    ASSERT_EQ(device.Pages().size(), 1u);
    const auto texts = device.Pages()[0].Texts();
    for (const char* expected :
         {"Warranties ending 2024", "Page 1 of 1", "Heading 0", "Heading 1", "r0c0", "r0c1", "05/03/2024"})
        EXPECT_EQ(CountText(device, expected), 1) << expected;
    EXPECT_GT(print.GetLinesPerPage(), 10);
    // A column twice as wide on screen is twice as wide on paper; together they fill the width
    // between the margins (190 mm of a 210 mm page with 10 mm margins on a 10 mm printable edge).
    const auto& edges = print.GetColumnEdges();
    ASSERT_EQ(edges.size(), 3u);
    // Three edges bound two columns. With the last edge at 210 - 20 - 20 = 170, the middle one has
    // to lie near 113.33, which is twice the remaining 56.67.
    EXPECT_NEAR(edges[1], 2 * (edges[2] - edges[1]), 0.02);
    EXPECT_NEAR(edges[2], 210 - 2 * 10 - 2 * 10, 0.02);
}

TEST_F(ListCtrlPrintTest, PagesHoldTheirLinesAndTheLastEndsWhereTheRowsEnd) {
    // The number of lines on a page comes from the layout, so a one-row print measures it first
    // and the row counts below are chosen around it.
    NumberedRows probe(1, {10});
    CListCtrlPrint measure;
    measure.m_pList = &probe;
    RecordingPageDevice scratch;
    ASSERT_TRUE(measure.PrintTo(scratch));
    const int lines = measure.GetLinesPerPage();
    for (int count : {lines, lines + 1, 3 * lines}) {
        NumberedRows rows(count, {10, 10});
        CListCtrlPrint print;
        print.m_pList = &rows;
        RecordingPageDevice device;
        ASSERT_TRUE(print.PrintTo(device));
        // This rounds up: with 40 lines a page, 40 rows give 79 / 40 = 1 page, 41 rows give 80 /
        // 40 = 2 and 120 rows give 159 / 40 = 3.
        EXPECT_EQ(int(device.Pages().size()), (count + lines - 1) / lines) << count;
        EXPECT_EQ(CountText(device, wxString::Format("r%dc0", count - 1)), 1);
        EXPECT_EQ(CountText(device, wxString::Format("r%dc0", count)), 0);
    }
}

TEST_F(ListCtrlPrintTest, NoRowsNoColumnsOrACancelledSheetPrintNothing) {
    NumberedRows none(0, {10});
    NumberedRows noColumns(3, {});
    for (const IPrintedList* list :
         {static_cast<const IPrintedList*>(&none), static_cast<const IPrintedList*>(&noColumns),
          static_cast<const IPrintedList*>(nullptr)}) {
        CListCtrlPrint print;
        print.m_pList = list;
        RecordingPageDevice device;
        EXPECT_FALSE(print.PrintTo(device));
        EXPECT_TRUE(device.Pages().empty());
    }
    int sheets = 0;
    // The comma expression counts the call and then returns false, which cancels the print.
    CListCtrlPrint::SetSetupSheet([&](CListCtrlPrint&) { return ++sheets, false; });
    NumberedRows rows(2, {10});
    CListCtrlPrint print;
    print.m_pList = &rows;
    RecordingPageDevice device;
    EXPECT_FALSE(print.PrintTo(device));
    EXPECT_EQ(sheets, 1);
    EXPECT_TRUE(device.Pages().empty());
}

TEST_F(ListCtrlPrintTest, ThePageNumberFillsOnlyTwoNumbers) {
    EXPECT_EQ(CListCtrlPrint::FormatPageNumber("Page %d of %d", 2, 5), "Page 2 of 5");
    // A doubled percent sign prints as one, and the page count goes unused when the format asks
    // for one number.
    EXPECT_EQ(CListCtrlPrint::FormatPageNumber("%d%%", 3, 4), "3%");
    // Other placeholders print as they stand instead of reading values that are not there.
    EXPECT_EQ(CListCtrlPrint::FormatPageNumber("%s page %d %d %d", 1, 2), "%s page 1 2 %d");
    EXPECT_EQ(CListCtrlPrint::FormatPageNumber("", 1, 2), "");
}

// Nothing of a print's setup sheet is kept: the next print starts from the defaults again.
TEST_F(ListCtrlPrintTest, TheNextPrintStartsFromTheDefaultsAgain) {
    std::vector<int> marginsSeen;
    std::vector<wxString> facesSeen;
    CListCtrlPrint::SetSetupSheet([&](CListCtrlPrint& print) {
        // The values are noted before they are overwritten, so each entry shows what the sheet was
        // given, not what it chose.
        marginsSeen.push_back(print.m_nMarginLeft);
        facesSeen.push_back(print.m_strFooterFont);
        print.m_nMarginLeft = 40;
        print.m_strFooterFont = "Courier";
        print.m_strHeader = "Changed";
        return true;
    });
    NumberedRows rows(2, {10});
    for (int run = 0; run < 2; ++run) {
        CListCtrlPrint print;
        print.m_pList = &rows;
        RecordingPageDevice device;
        EXPECT_TRUE(print.PrintTo(device));
        EXPECT_EQ(print.m_nMarginLeft, 40) << "the sheet's choice prints";
    }
    // A margin carried over from the first run would show here as 40 in the second entry.
    EXPECT_EQ(marginsSeen, (std::vector<int>{10, 10}));
    EXPECT_EQ(facesSeen, (std::vector<wxString>{"Times New Roman", "Times New Roman"}));
}
