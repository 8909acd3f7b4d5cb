/*
 * Prints lists of numbered rows to a recording page device and counts the texts that land on its
 * pages. Each printing test gives its rows to the control with SetListCtrl before calling
 * PrintListTo, then reads the device. The fixture swaps in its own print services for the length
 * of a test.
 */
#include "printing/PrintListCtrl.h"

#include "platform/pagedevice/RecordingPageDevice.h"
#include "tests/printing/jobs/PrintTestDoubles.h"
#include "tests/support/RecordingPrompts.h"

#include <gtest/gtest.h>

using namespace printing;
using pagedevice::RecordingPageDevice;
using namespace print_test;

namespace {

class PrintListCtrlTest : public ::testing::Test {
protected:
    // Set in the body, when the services member is already constructed. The destructor puts the
    // previous services back before that member goes, so no dangling pointer stays installed.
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
    // Looks for the last column of every row: a count of 0 means a row lost at a page break, 2 a
    // row printed twice.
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
    // Two columns take about 158 mm and a third would need 237, so it is dropped whole, heading
    // and cells. Numbering starts at 0: H1 is the last heading kept.
    EXPECT_EQ(print.GetPrintedColumnCount(), 2);
    EXPECT_EQ(CountText(device, "H1"), 1);
    EXPECT_EQ(CountText(device, "H2"), 0);
    EXPECT_EQ(CountText(device, "r1c2"), 0);
}

TEST_F(PrintListCtrlTest, TheTimeStampIsDayFirstWithTwoBlanks) {
    EXPECT_EQ(CPrintListCtrl::FormatTimeStamp(wxDateTime(5, wxDateTime::Mar, 2024, 14, 7, 9)),
              "05/03/2024  14:07:09");
    // A list without rows or columns makes PrintListTo return false before any page is recorded.
    NumberedRows none(0, {});
    CPrintListCtrl print;
    print.SetListCtrl(&none);
    RecordingPageDevice device;
    EXPECT_FALSE(print.PrintListTo(device, "List"));
    EXPECT_TRUE(device.Pages().empty());
}
