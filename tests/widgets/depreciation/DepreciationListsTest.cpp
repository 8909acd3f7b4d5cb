// The schedule in real controls on the display: the yearly and monthly lists of the depreciation
// page (screenshot) and the fiscal-year combo box with the end of prior depreciation.
#include "tests/support/LocaleScope.h"
#include "tests/support/Screenshot.h"
#include "tests/support/depreciation/CalcFixture.h"

#include <functional>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

namespace {

using deptest::Cy;
using deptest::Date;

// Fills real list controls and a combo box from the fixture's calculator and compares the texts
// they then show. SetUp builds the window and loads a standard item: straight line, cost 1000,
// salvage 100, three years, in service on 10 April 2021. The tests change single fields of the
// calculator and fill the controls again, since a control shows a change only after the next fill.
// Pump lets pending events and idle work run, so that the window is laid out before a picture is
// taken and is really gone after a test.
void Pump(int rounds = 3) {
    for (int i = 0; i < rounds; ++i) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
    }
}

// Expected dates are formatted by COleDateTime under the test's locale, so no test has to spell
// out a date format.
wxString DateText(int y, int m, int d) {
    return Date(y, m, d).Format(COleDateTime::VAR_DATEVALUEONLY);
}

// A frame with the page's two lists (the four columns the page gives them) and its combo box.
class ScheduleControls : public deptest::CalcTest {
protected:
    void SetUp() override {
        // The frame comes first because MakeList and the combo box use it as their parent.
        frame = new wxFrame(nullptr, wxID_ANY, "Depreciation", wxDefaultPosition, wxSize(640, 520));
        auto* column = new wxBoxSizer(wxVERTICAL);
        yearly = MakeList();
        monthly = MakeList();
        combo = new wxComboBox(frame, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                               wxCB_READONLY);
        column->Add(yearly, 1, wxEXPAND | wxALL, 6);
        column->Add(monthly, 1, wxEXPAND | wxALL, 6);
        column->Add(combo, 0, wxALL, 6);
        frame->SetSizer(column);
        frame->Show();
        Pump();
        // The first number is the month in which the fiscal year starts: 1 gives years ending on
        // 31 December, 7 on 30 June.
        Company(1, CONVENTION_HALF_MONTH);
        // The amount to write off is 1000 - 100 = 900, over 36 months 25 a month; the figures
        // expected below follow from this.
        Item(DEPRECIATION_STRAIGHT_LINE, Cy(1000), Cy(100), 3, Date(2021, 4, 10));
    }
    void TearDown() override {
        // Destroy only marks a top-level window for deletion, which happens in idle time, so Pump
        // has to follow. The lists and the combo box go with their frame.
        frame->Destroy();
        Pump();
    }
    wxListCtrl* MakeList() {
        auto* list = new wxListCtrl(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
        for (const char* heading : {"Date Ending", "Depreciation", "Total Depreciation", "Book Value"})
            list->AppendColumn(heading, wxLIST_FORMAT_LEFT, 140);
        return list;
    }
    // Cell 0 is the date, cells 1 to 3 are the amounts, in the order of the headings in MakeList.
    static std::vector<wxString> Row(wxListCtrl& list, long row) {
        std::vector<wxString> cells;
        for (int c = 0; c < 4; ++c)
            cells.push_back(list.GetItemText(row, c));
        return cells;
    }
    std::vector<wxString> ComboEntries() const {
        std::vector<wxString> entries;
        for (unsigned i = 0; i < combo->GetCount(); ++i)
            entries.push_back(combo->GetString(i));
        return entries;
    }

    // As a member it covers SetUp, the test and TearDown, so expected and shown texts are
    // formatted under the same locale.
    testing_support::LocaleScope locale{"en_US.UTF-8"};
    wxFrame* frame = nullptr;
    wxListCtrl* yearly = nullptr;
    wxListCtrl* monthly = nullptr;
    wxComboBox* combo = nullptr;
};

TEST_F(ScheduleControls, TheYearlyListRunsTheTotalsAndBookValues) {
    calc.FillAnnualList(yearly);
    // Three years of life touch four calendar years, because the item starts in April.
    ASSERT_EQ(yearly->GetItemCount(), 4);
    // Each row holds the year's amount, the running total and the book value. The 10th of April
    // counts as the 1st, so 2021 has 9 months: 9 * 25 = 225, leaving 1000 - 225 = 775. Two full
    // years of 300 follow, and the last 3 months give 75, which ends at the salvage value of 100.
    const std::vector<std::vector<const char*>> expected{{"225.00", "225.00", "775.00"},
                                                         {"300.00", "525.00", "475.00"},
                                                         {"300.00", "825.00", "175.00"},
                                                         {"75.00", "900.00", "100.00"}};
    for (long row = 0; row < 4; ++row) {
        const std::vector<wxString> cells = Row(*yearly, row);
        EXPECT_EQ(cells[0], DateText(2021 + int(row), 12, 31));
        // Contains leaves room for a currency sign around the number.
        for (int c = 1; c < 4; ++c)
            EXPECT_TRUE(cells[size_t(c)].Contains(expected[size_t(row)][size_t(c - 1)]))
                << "row " << row << " column " << c << ": " << cells[size_t(c)];
    }
    calc.FillMonthlyList(monthly);
    // 3 years * 12 months, the first row ending with April 2021.
    EXPECT_EQ(monthly->GetItemCount(), 36);
    EXPECT_EQ(monthly->GetItemText(0, 0), DateText(2021, 4, 30));
    EXPECT_TRUE(monthly->GetItemText(0, 1).Contains("25.00")) << monthly->GetItemText(0, 1);
    calc.FillFiscalYearCombo(combo);
    // Filling may leave nothing selected; an entry is chosen so that the picture shows one.
    combo->SetSelection(0);
    Pump();
    testing_support::SaveClientAreaPng(*frame, "depreciation_schedule_lists.png");
}

TEST_F(ScheduleControls, ARefusedScheduleEmptiesTheListsItFilledBefore) {
    calc.FillAnnualList(yearly);
    calc.FillMonthlyList(monthly);
    ASSERT_EQ(yearly->GetItemCount(), 4);
    // Without an in-service date, with cost below salvage, with a business use of 0 % and with
    // a percentage rate that the calculator refuses, nothing of the earlier schedule stays.
    const std::vector<std::pair<const char*, std::function<void()>>> refusals{
        {"no in-service date", [&] { calc.m_PlacedIntoService = COleDateTime::Null(); }},
        {"cost below salvage", [&] { calc.m_AmountPaid = Cy(50); }},
        {"no business use", [&] { calc.m_BusinessUsePct = 0; }},
        {"percentage without a life",
         [&] {
             // A rate of 20 is set together with a life of 0, and it is this pair that gets
             // refused.
             calc.m_DepMethod = DEPRECIATION_PERCENTAGE;
             calc.m_NewDepPercent = 20;
             calc.m_LifeInYears = 0;
         }},
    };
    for (const auto& [why, change] : refusals) {
        // Every round loads the standard item and fills both lists again, so that there are rows
        // to remove. The check for four rows would fail if the change of the round before were
        // still in force.
        Item(DEPRECIATION_STRAIGHT_LINE, Cy(1000), Cy(100), 3, Date(2021, 4, 10));
        calc.FillAnnualList(yearly);
        calc.FillMonthlyList(monthly);
        ASSERT_EQ(yearly->GetItemCount(), 4) << why;
        change();
        calc.FillAnnualList(yearly);
        calc.FillMonthlyList(monthly);
        EXPECT_EQ(yearly->GetItemCount(), 0) << why;
        EXPECT_EQ(monthly->GetItemCount(), 0) << why;
    }
}

TEST_F(ScheduleControls, TheMonthlyListEndsBeforeTheMonthOfADisposal) {
    // The half-month rule applies to the disposal too: 10 May counts as 1 May, so April is the
    // last month listed.
    calc.m_PlacedOutService = Date(2022, 5, 10);
    calc.FillMonthlyList(monthly);
    ASSERT_GT(monthly->GetItemCount(), 0);
    EXPECT_EQ(monthly->GetItemText(monthly->GetItemCount() - 1, 0), DateText(2022, 4, 30));
    calc.m_PlacedOutService = Date(2022, 5, 20); // counted from 1 June
    calc.FillMonthlyList(monthly);
    ASSERT_GT(monthly->GetItemCount(), 0);
    EXPECT_EQ(monthly->GetItemText(monthly->GetItemCount() - 1, 0), DateText(2022, 5, 31));
}

TEST_F(ScheduleControls, TheComboOffersTheFiscalYearEndsAndSelectsThePriorEnd) {
    // With years ending on 30 June, a start in March 2021 leaves 4 months in the first year, so 36
    // months reach into four fiscal years.
    Company(7, CONVENTION_HALF_MONTH);
    Item(DEPRECIATION_STRAIGHT_LINE, Cy(1000), Cy(100), 3, Date(2021, 3, 10));
    // The prior end is held as text in the same format as the entries, and the offset starts at 0
    // so that a change by the fill can be seen.
    calc.m_PriorEndingPeriod = DateText(2022, 6, 30);
    calc.m_PriorEndingOffset = 0;
    calc.FillFiscalYearCombo(combo);
    EXPECT_EQ(ComboEntries(), (std::vector<wxString>{DateText(2021, 6, 30), DateText(2022, 6, 30),
                                                     DateText(2023, 6, 30), DateText(2024, 6, 30)}));
    EXPECT_EQ(combo->GetSelection(), 1);
    // The offset counts from 1: the entry at index 1 gives 2.
    EXPECT_EQ(calc.m_PriorEndingOffset, 2);

    // A prior end that is not offered selects nothing and keeps the offset.
    calc.m_PriorEndingPeriod = DateText(2022, 7, 31);
    calc.FillFiscalYearCombo(combo);
    EXPECT_EQ(combo->GetCount(), 4u);
    EXPECT_EQ(combo->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(calc.m_PriorEndingOffset, 2);

    // Fiscal years from March end on the last day of February, leap years included; a start in
    // the fiscal year's first month gives one entry per year of life.
    Company(3, CONVENTION_HALF_MONTH);
    Item(DEPRECIATION_STRAIGHT_LINE, Cy(1000), Cy(100), 3, Date(2023, 3, 10));
    calc.FillFiscalYearCombo(combo);
    EXPECT_EQ(ComboEntries(),
              (std::vector<wxString>{DateText(2024, 2, 29), DateText(2025, 2, 28), DateText(2026, 2, 28)}));

    // Without a life or an in-service date the box is empty.
    calc.m_LifeInYears = 0;
    calc.FillFiscalYearCombo(combo);
    EXPECT_EQ(combo->GetCount(), 0u);
    // The life is set back, so that the missing date alone must empty the box.
    calc.m_LifeInYears = 3;
    calc.m_PlacedIntoService = COleDateTime::Null();
    calc.FillFiscalYearCombo(combo);
    EXPECT_EQ(combo->GetCount(), 0u);
}

} // namespace
