#include "printing/PrintListCtrl.h"

#include "platform/pagedevice/RecordingPageDevice.h"
#include "tests/support/RecordingPrompts.h"

#include <gtest/gtest.h>

using namespace printing;
using pagedevice::RecordingPageDevice;

namespace {

class Rows : public IPrintedList {
public:
    Rows(int rows, std::vector<int> widths) : m_rows(rows), m_widths(std::move(widths)) {}
    int GetRowCount() const override { return m_rows; }
    int GetColumnCount() const override { return int(m_widths.size()); }
    bool GetColumn(int column, int& width, Alignment& alignment, wxString& heading) const override {
        width = m_widths[size_t(column)];
        heading = wxString::Format("H%d", column);
        return true;
    }
    wxString GetCellText(int row, int column) const override {
        return wxString::Format("r%dc%d", row, column);
    }

private:
    int m_rows;
    std::vector<int> m_widths;
};

class Accepting : public IPrintServices {
public:
    bool ChoosePrinter(CPrintInfo&, wxWindow*) override { return true; }
    std::unique_ptr<IPrintOutput> OpenPrinterOutput(const CPrintInfo&, wxWindow*) override { return nullptr; }
    std::unique_ptr<IPrintStatus> CreateStatus(wxWindow*) override {
        ++statuses;
        return nullptr;
    }
    int statuses = 0;
};

long Count(const RecordingPageDevice& device, const wxString& text) {
    long n = 0;
    for (const auto& page : device.Pages())
        for (const wxString& t : page.Texts())
            n += t == text;
    return n;
}

class PrintListCtrlTest : public ::testing::Test {
protected:
    PrintListCtrlTest() { m_previous = SetPrintServices(&services); }
    ~PrintListCtrlTest() override { SetPrintServices(m_previous); }
    Accepting services;
    testing_support::RecordingPrompts prompts;

private:
    IPrintServices* m_previous = nullptr;
};

} // namespace

TEST_F(PrintListCtrlTest, RowsFlowOverThePagesWithTheirBands) {
    Rows rows(150, {120, 0, 80});
    CPrintListCtrl print;
    print.SetListCtrl(&rows);
    RecordingPageDevice device;
    ASSERT_TRUE(print.PrintListTo(device, "Search for Text"));
    ASSERT_GT(device.Pages().size(), 1u);
    for (int row = 0; row < 150; ++row)
        EXPECT_EQ(Count(device, wxString::Format("r%dc2", row)), 1) << row;
    EXPECT_EQ(Count(device, "Search for Text"), long(device.Pages().size()));
    EXPECT_EQ(Count(device, "Page : 1"), 1);
    EXPECT_EQ(Count(device, "Page : 2"), 1);
    // A column hidden on screen still prints.
    EXPECT_EQ(print.GetPrintedColumnCount(), 3);
    EXPECT_EQ(Count(device, "r0c1"), 1);
    // No status window for this print.
    EXPECT_EQ(services.statuses, 0);
}

TEST_F(PrintListCtrlTest, ColumnsBeyondThePageWidthAreLeftOff) {
    // 190 mm of printable width: columns of 300 screen pixels (about 79 mm) each.
    Rows rows(2, {300, 300, 300, 300});
    CPrintListCtrl print;
    print.SetListCtrl(&rows);
    RecordingPageDevice device;
    ASSERT_TRUE(print.PrintListTo(device, "List"));
    EXPECT_EQ(print.GetPrintedColumnCount(), 2);
    EXPECT_EQ(Count(device, "H1"), 1);
    EXPECT_EQ(Count(device, "H2"), 0);
    EXPECT_EQ(Count(device, "r1c2"), 0);
}

TEST_F(PrintListCtrlTest, TheTimeStampIsDayFirstWithTwoBlanks) {
    EXPECT_EQ(CPrintListCtrl::FormatTimeStamp(wxDateTime(5, wxDateTime::Mar, 2024, 14, 7, 9)),
              "05/03/2024  14:07:09");
    Rows none(0, {});
    CPrintListCtrl print;
    print.SetListCtrl(&none);
    RecordingPageDevice device;
    EXPECT_FALSE(print.PrintListTo(device, "List"));
    EXPECT_TRUE(device.Pages().empty());
}
