#include "domain/printing/jobs/PrintListCtrl.h"

#include "platform/pagedevice/RecordingPageDevice.h"
#include "tests/domain/printing/jobs/PrintTestDoubles.h"
#include "tests/support/RecordingPrompts.h"

#include <gtest/gtest.h>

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

TEST_F(PrintListCtrlTest, TheTimeStampIsDayFirstWithTwoBlanks) {
    EXPECT_EQ(CPrintListCtrl::FormatTimeStamp(wxDateTime(5, wxDateTime::Mar, 2024, 14, 7, 9)),
              "05/03/2024  14:07:09");
    NumberedRows none(0, {});
    CPrintListCtrl print;
    print.SetListCtrl(&none);
    RecordingPageDevice device;
    EXPECT_FALSE(print.PrintListTo(device, "List"));
    EXPECT_TRUE(device.Pages().empty());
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
