#include "domain/printing/jobs/PrintListCtrl.h"

#include "platform/pagedevice/RecordingPageDevice.h"
#include "tests/domain/printing/jobs/PrintTestDoubles.h"
#include "tests/support/EnvScope.h"
#include "tests/support/RecordingPrompts.h"

#include <ctime>
#include <gtest/gtest.h>
#include <memory>
#include <set>

using namespace printing;
using pagedevice::RecordingPageDevice;
using namespace print_test;

namespace {

class PrintListCtrlTest : public ::testing::Test {
protected:
    PrintListCtrlTest() { m_previous = SetPrintServices(&services); }
    ~PrintListCtrlTest() override { SetPrintServices(m_previous); }
    AcceptingServices services;
    testing_support::RecordingPrompts prompts;

private:
    IPrintServices* m_previous = nullptr;
};

} // namespace

TEST_F(PrintListCtrlTest, RowsFlowOverThePagesWithTheirBands) {
    NumberedRows rows(150, {120, 0, 80}, "H");
    CPrintListCtrl print;
    print.SetListCtrl(&rows);
    RecordingPageDevice device;
    ASSERT_TRUE(print.PrintListTo(device, "Search for Text"));
    ASSERT_GT(device.Pages().size(), 1u);
    for (int row = 0; row < 150; ++row)
        EXPECT_EQ(CountText(device, wxString::Format("r%dc2", row)), 1) << row;
    EXPECT_EQ(CountText(device, "Search for Text"), long(device.Pages().size()));
    EXPECT_EQ(CountText(device, "Page : 1"), 1);
    EXPECT_EQ(CountText(device, "Page : 2"), 1);
    // A column hidden on screen still prints.
    EXPECT_EQ(print.GetPrintedColumnCount(), 3);
    EXPECT_EQ(CountText(device, "r0c1"), 1);
    // No status window for this print.
    EXPECT_EQ(services.statuses, 0);
}

TEST_F(PrintListCtrlTest, ColumnsBeyondThePageWidthAreLeftOff) {
    // 190 mm of printable width: columns of 300 screen pixels (about 79 mm) each.
    NumberedRows rows(2, {300, 300, 300, 300}, "H");
    CPrintListCtrl print;
    print.SetListCtrl(&rows);
    RecordingPageDevice device;
    ASSERT_TRUE(print.PrintListTo(device, "List"));
    EXPECT_EQ(print.GetPrintedColumnCount(), 2);
    EXPECT_EQ(CountText(device, "H1"), 1);
    EXPECT_EQ(CountText(device, "H2"), 0);
    EXPECT_EQ(CountText(device, "r1c2"), 0);
}

TEST_F(PrintListCtrlTest, TheTimeStampIsUniversalTimeDayFirstWithTwoBlanks) {
    // Nine hours east of Greenwich, so that local time and universal time differ.
    auto zone = std::make_unique<testing_support::EnvScope>("TZ", "JST-9");
    tzset();
    // 5 March 2024, 14:07:09 in universal time (23:07:09 there).
    const wxDateTime when(time_t(1709647629));
    EXPECT_EQ(CPrintListCtrl::FormatTimeStamp(when), "05/03/2024  14:07:09");

    // The bands print the time of the print by the system clock, in universal time.
    NumberedRows rows(1, {120});
    CPrintListCtrl print;
    print.SetListCtrl(&rows);
    RecordingPageDevice device;
    const wxDateTime before = wxDateTime::UNow();
    ASSERT_TRUE(print.PrintListTo(device, "List"));
    const wxDateTime after = wxDateTime::UNow();
    std::set<wxString> possible;
    for (wxDateTime when = before - wxTimeSpan::Second(); when <= after + wxTimeSpan::Second();
         when += wxTimeSpan::Second())
        possible.insert(CPrintListCtrl::FormatTimeStamp(when));
    long stamps = 0;
    for (const wxString& text : device.Pages()[0].Texts())
        stamps += possible.count(text);
    EXPECT_EQ(stamps, 1); // in the footer band
    zone.reset();
    tzset();

    NumberedRows none(0, {});
    print.SetListCtrl(&none);
    RecordingPageDevice empty;
    EXPECT_FALSE(print.PrintListTo(empty, "List"));
    EXPECT_TRUE(empty.Pages().empty());
}

TEST_F(PrintListCtrlTest, EachBandPrintsInItsOwnFont) {
    NumberedRows rows(2, {120, 80}, "H");
    CPrintListCtrl print;
    print.SetListCtrl(&rows);
    print.m_strTitleFont = "DejaVu Serif";
    print.m_nTitleHeight = 16;
    print.m_strFooterFont = "DejaVu Sans Mono";
    print.m_nFooterHeight = 8;
    print.m_strBodyFont = "DejaVu Sans";
    print.m_nBodyHeight = 12;
    RecordingPageDevice device;
    ASSERT_TRUE(print.PrintListTo(device, "Search for Text"));
    const auto& page = device.Pages()[0];
    struct Case {
        const char* text;
        const char* face;
        double points; // screen pixels x 0.75
    } cases[] = {
        {"Search for Text", "DejaVu Serif", 24}, // the document name at twice the title height
        {"Page : 1", "DejaVu Sans Mono", 6},
        {"H0", "DejaVu Sans", 9},
        {"r1c1", "DejaVu Sans", 9},
    };
    for (const Case& c : cases) {
        const pagedevice::RecordedOp* op = page.FindText(c.text);
        ASSERT_NE(op, nullptr) << c.text;
        EXPECT_EQ(op->style.font.family, c.face) << c.text;
        EXPECT_DOUBLE_EQ(op->style.font.sizePt, c.points) << c.text;
    }
    // Without the footer band, the page number stands in the title band, in the title font.
    CPrintListCtrl titleOnly;
    titleOnly.SetListCtrl(&rows);
    titleOnly.m_bPrintFooter = false;
    titleOnly.m_strTitleFont = "DejaVu Serif";
    RecordingPageDevice titleDevice;
    ASSERT_TRUE(titleOnly.PrintListTo(titleDevice, "List"));
    EXPECT_EQ(titleDevice.Pages()[0].FindText("Page : 1")->style.font.family, "DejaVu Serif");
    // A taller body font fits fewer rows on the page.
    CPrintListCtrl small;
    small.SetListCtrl(&rows);
    small.m_nBodyHeight = 8;
    RecordingPageDevice smallDevice;
    ASSERT_TRUE(small.PrintListTo(smallDevice, "List"));
    EXPECT_GT(small.GetRowsPerPage(), print.GetRowsPerPage());
}

TEST_F(PrintListCtrlTest, HeadingAndRowIconsStandBeforeTheirTexts) {
    // Rows with an icon on every even row, and an icon on the second heading.
    class RowsWithIcons : public NumberedRows {
    public:
        using NumberedRows::NumberedRows;
        Icon GetHeadingIcon(int column) const override { return column == 1 ? Square() : Icon(); }
        Icon GetRowIcon(int row) const override { return row % 2 == 0 ? Square() : Icon(); }

    private:
        static Icon Square() {
            Icon icon;
            icon.width = icon.height = 16;
            icon.rgb.assign(16 * 16 * 3, 0x80);
            return icon;
        }
    } rows(4, {120, 120}, "H");
    CPrintListCtrl print;
    print.SetListCtrl(&rows);
    RecordingPageDevice device;
    ASSERT_TRUE(print.PrintListTo(device, "List"));
    const auto& page = device.Pages()[0];
    std::vector<pagedevice::Rect> icons;
    for (const auto& op : page.ops)
        if (op.kind == pagedevice::RecordedOp::Image && op.inMemory && op.drawn)
            icons.push_back(op.box);
    ASSERT_EQ(icons.size(), 3u); // the heading's and rows 0 and 2
    const double h = icons[0].height;
    EXPECT_DOUBLE_EQ(icons[0].width, h);
    // The heading's text starts one and a half icons into its column; a row's text one icon
    // into its first cell, and rows without an icon start at the cell's edge.
    const double columnLeft = page.FindText("H1")->box.left - 1.5 * h;
    EXPECT_DOUBLE_EQ(icons[0].left, columnLeft);
    EXPECT_DOUBLE_EQ(page.FindText("H0")->box.left, icons[1].left);
    EXPECT_DOUBLE_EQ(page.FindText("r0c0")->box.left, icons[1].left + h);
    EXPECT_DOUBLE_EQ(page.FindText("r1c0")->box.left, icons[1].left);
    EXPECT_DOUBLE_EQ(page.FindText("r0c1")->box.left, columnLeft);
    EXPECT_DOUBLE_EQ(icons[1].top, page.FindText("r0c0")->box.top);
}

TEST_F(PrintListCtrlTest, CustomBandTextsStandInTheTitleBandOnlyBesideAFooter) {
    NumberedRows rows(3, {120, 80}, "H");
    const wxString header = "Confidential", footer = wxString('x', 600);
    struct Case {
        bool footerBand;
        bool cleared;
        long customTexts; // how often each custom text prints
        long pageNumbers; // "Page : 1" in either band
    } cases[] = {
        {true, false, 1, 1},
        {false, false, 0, 1}, // without the footer band the title band shows page and time instead
        {true, true, 0, 1},
    };
    for (const Case& c : cases) {
        CPrintListCtrl print;
        print.SetListCtrl(&rows);
        print.m_bPrintFooter = c.footerBand;
        print.SetHeaderText(&header, IPrintedList::Alignment::Left);
        print.SetFooterText(&footer);
        if (c.cleared) {
            print.SetHeaderText(nullptr);
            print.SetFooterText(nullptr);
        }
        RecordingPageDevice device;
        ASSERT_TRUE(print.PrintListTo(device, "List"));
        EXPECT_EQ(CountText(device, header), c.customTexts) << c.footerBand << c.cleared;
        // A custom text keeps at most 511 characters.
        EXPECT_EQ(CountText(device, footer.Left(511)), c.customTexts) << c.footerBand << c.cleared;
        EXPECT_EQ(CountText(device, "Page : 1"), c.pageNumbers) << c.footerBand << c.cleared;
        if (c.customTexts) {
            EXPECT_EQ(device.Pages()[0].FindText(header)->style.align, pagedevice::Align::Left);
        }
    }
}

TEST_F(PrintListCtrlTest, RulesAndBandFillsAreDrawnOnlyWhenAsked) {
    NumberedRows rows(4, {120});
    auto countOps = [](const RecordingPageDevice& device, pagedevice::RecordedOp::Kind kind, bool filled) {
        long n = 0;
        for (const auto& op : device.Pages()[0].ops)
            n += op.kind == kind && (kind != pagedevice::RecordedOp::Rectangle || op.filled == filled);
        return n;
    };
    CPrintListCtrl plain;
    plain.SetListCtrl(&rows);
    RecordingPageDevice plainDevice;
    ASSERT_TRUE(plain.PrintListTo(plainDevice, "List"));

    CPrintListCtrl ruled;
    ruled.SetListCtrl(&rows);
    ruled.m_bHorizontalRules = true;
    ruled.m_bFillTitle = ruled.m_bFillFooter = true;
    ruled.m_titleFill = pagedevice::Color::FromRgb(200, 220, 255);
    RecordingPageDevice ruledDevice;
    ASSERT_TRUE(ruled.PrintListTo(ruledDevice, "List"));

    using Kind = pagedevice::RecordedOp::Kind;
    EXPECT_EQ(countOps(ruledDevice, Kind::Line, false) - countOps(plainDevice, Kind::Line, false), 4);
    EXPECT_EQ(countOps(plainDevice, Kind::Rectangle, true), 0);
    EXPECT_EQ(countOps(ruledDevice, Kind::Rectangle, true), 2);
    bool titleFilled = false;
    for (const auto& op : ruledDevice.Pages()[0].ops)
        titleFilled |= op.kind == Kind::Rectangle && op.filled && op.fill == ruled.m_titleFill;
    EXPECT_TRUE(titleFilled);
}

TEST_F(PrintListCtrlTest, TheFirstPrintersChoiceServesTheLaterPrints) {
    // Services that count their printer choices and keep what the job asked for.
    class CountingServices : public AcceptingServices {
    public:
        bool ChoosePrinter(CPrintInfo& info, wxWindow*) override {
            ++dialogs;
            asked = info.requested;
            info.printerName = "Office";
            return accept;
        }
        bool ChooseDefaultPrinter(CPrintInfo& info) override {
            ++defaults;
            asked = info.requested;
            info.printerName = "the default printer";
            return true;
        }
        int dialogs = 0, defaults = 0;
        bool accept = true;
        PrinterSettings asked;
    } counting;
    IPrintServices* previous = SetPrintServices(&counting);
    NumberedRows rows(2, {120});

    CPrintListCtrl print;
    print.SetListCtrl(&rows);
    EXPECT_TRUE(print.SetOrientation(true));
    EXPECT_TRUE(print.SetPaperSize(5));
    RecordingPageDevice first, second;
    ASSERT_TRUE(print.PrintListTo(first, "List"));
    ASSERT_TRUE(print.PrintListTo(second, "List"));
    EXPECT_EQ(counting.dialogs, 1);
    EXPECT_EQ(counting.asked.landscape, std::optional<bool>(true));
    EXPECT_EQ(counting.asked.paperSize, 5);
    // The default printer replaces the held one, without a dialog.
    EXPECT_TRUE(print.SelectDefaultPrinter(nullptr));
    RecordingPageDevice third;
    ASSERT_TRUE(print.PrintListTo(third, "List"));
    EXPECT_EQ(counting.dialogs, 1);
    EXPECT_EQ(counting.defaults, 1);
    // A printer that refuses the document: nothing was started, and the print says so.
    EXPECT_FALSE(print.PrintList(nullptr, "List"));
    ASSERT_FALSE(prompts.messages.empty());
    EXPECT_EQ(prompts.messages.back().text, "Could not start print job.");
    EXPECT_EQ(counting.dialogs, 1);

    // A cancelled dialog prints nothing and holds no printer.
    counting.accept = false;
    CPrintListCtrl cancelled;
    cancelled.SetListCtrl(&rows);
    EXPECT_FALSE(cancelled.PrintList(nullptr, "List"));
    RecordingPageDevice none;
    EXPECT_FALSE(cancelled.PrintListTo(none, "List"));
    EXPECT_TRUE(none.Pages().empty());
    EXPECT_EQ(counting.dialogs, 3);
    SetPrintServices(previous);
}

TEST_F(PrintListCtrlTest, TheLongestTextOfAColumnCountsItsHeadingAndCells) {
    NumberedRows rows(12, {120, 80}, "Heading number ");
    CPrintListCtrl print;
    EXPECT_EQ(print.GetMaxTextLength(0), -1); // no list
    print.SetListCtrl(&rows);
    EXPECT_EQ(print.GetMaxTextLength(0), 16); // "Heading number 0" beats "r11c0"
    EXPECT_EQ(print.GetMaxTextLength(-1), -1);
    EXPECT_EQ(print.GetMaxTextLength(2), -1);
    NumberedRows shortHeadings(12, {120}, "H");
    print.SetListCtrl(&shortHeadings);
    EXPECT_EQ(print.GetMaxTextLength(0), 5); // "r10c0"
}
