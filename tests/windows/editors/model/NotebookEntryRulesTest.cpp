// The notebook list's order of two entries, its Total Cost line and the report dialog's date
// ranges, as tables of cases without a display or a data file.
#include "windows/editors/model/NotebookEntryRules.h"
#include "records/lookups/NotebookItemSet.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

using namespace notebook_rules;

// Checks three groups of notebook rules on entries built in memory: the comparison of two entries,
// the text of the total cost and the dates of a report range. Small helpers make dates, amounts
// and entries, and each group runs a table of cases through one function, printing the case's
// description on failure. The entries have no data file behind them, and the tests keep them alive
// while the rules read them through plain pointers.
COleDateTime Day(int year, int month, int day) {
    return COleDateTime(year, month, day, 0, 0, 0);
}

// A Null date differs from an early one: the comparison places it before every date when
// ascending, as the cases below show.
COleDateTime NoDate() {
    return COleDateTime::Null();
}

COleCurrency Money(double amount) {
    return COleCurrency::FromDouble(amount);
}

// One entry with the fields the comparison reads.
std::unique_ptr<CNotebookItemSet> Entry(COleDateTime date, const wxString& description, const wxString& type,
                                        COleCurrency cost) {
    // The null argument leaves the entry without a database. It serves purely as a holder for the
    // four fields set here.
    auto entry = std::make_unique<CNotebookItemSet>(nullptr);
    entry->m_ItemDate = date;
    entry->m_Description = description;
    entry->m_Type = type;
    entry->m_Cost = cost;
    return entry;
}

struct CompareCase {
    const char* what;
    FieldCode field;
    // 1 for ascending and -1 for descending, the form SortParameterDirection returns, not the
    // order code packed into a sort parameter.
    int direction;
    COleDateTime dateA, dateB;
    const char* textA;
    const char* textB;
    COleCurrency costA, costB;
    int expected; // the sign of the answer
};

// Reduces a comparison result to -1, 0 or 1, so the tests do not depend on its size: for 12 it
// gives 1 - 0 = 1.
int Sign(int value) {
    return (value > 0) - (value < 0);
}

TEST(NotebookEntryOrder, ComparesByTheColumnsField) {
    const COleCurrency none = COleCurrency::Null();
    // Null is treated differently by field: a missing date sorts before any date, while a missing
    // cost compares equal to any cost. Fields without a comparison, such as the due date and the
    // vendor, give 0 even though the dates, texts and costs of the two entries all differ.
    const CompareCase cases[] = {
        {"earlier date first", CNotebookItemSet::kFieldItemDate, 1, Day(2024, 1, 5), Day(2024, 3, 1), "", "",
         none, none, -1},
        {"earlier date last when descending", CNotebookItemSet::kFieldItemDate, -1, Day(2024, 1, 5),
         Day(2024, 3, 1), "", "", none, none, 1},
        {"same day", CNotebookItemSet::kFieldItemDate, 1, Day(2024, 1, 5), Day(2024, 1, 5), "", "", none,
         none, 0},
        {"time of day counts", CNotebookItemSet::kFieldItemDate, 1, COleDateTime(2024, 1, 5, 9, 0, 0),
         COleDateTime(2024, 1, 5, 8, 0, 0), "", "", none, none, 1},
        {"no date goes first", CNotebookItemSet::kFieldItemDate, 1, NoDate(), Day(2024, 1, 5), "", "", none,
         none, -1},
        {"no date goes last descending", CNotebookItemSet::kFieldItemDate, -1, NoDate(), Day(2024, 1, 5), "",
         "", none, none, 1},
        {"other without date goes first", CNotebookItemSet::kFieldItemDate, 1, Day(2024, 1, 5), NoDate(), "",
         "", none, none, 1},
        {"before 1899 sorts before", CNotebookItemSet::kFieldItemDate, 1, Day(1850, 6, 1), Day(1899, 12, 29),
         "", "", none, none, -1},
        {"description ignores case", CNotebookItemSet::kFieldDescription, 1, Day(2024, 1, 1), Day(2024, 1, 1),
         "oil change", "OIL CHANGE", none, none, 0},
        {"description alphabetical", CNotebookItemSet::kFieldDescription, 1, Day(2024, 1, 1), Day(2024, 1, 1),
         "brakes", "Tyres", none, none, -1},
        {"description reversed", CNotebookItemSet::kFieldDescription, -1, Day(2024, 1, 1), Day(2024, 1, 1),
         "brakes", "Tyres", none, none, 1},
        {"type alphabetical", CNotebookItemSet::kFieldType, 1, Day(2024, 1, 1), Day(2024, 1, 1), "Task",
         "expense", none, none, 1},
        {"lower cost first", CNotebookItemSet::kFieldCost, 1, Day(2024, 1, 1), Day(2024, 1, 1), "", "",
         Money(5), Money(12.5), -1},
        {"lower cost last descending", CNotebookItemSet::kFieldCost, -1, Day(2024, 1, 1), Day(2024, 1, 1), "",
         "", Money(5), Money(12.5), 1},
        {"equal cost", CNotebookItemSet::kFieldCost, 1, Day(2024, 1, 1), Day(2024, 1, 1), "", "", Money(7),
         Money(7), 0},
        {"no cost equals everything", CNotebookItemSet::kFieldCost, 1, Day(2024, 1, 1), Day(2024, 1, 1), "",
         "", none, Money(7), 0},
        {"other no cost equals everything", CNotebookItemSet::kFieldCost, 1, Day(2024, 1, 1), Day(2024, 1, 1),
         "", "", Money(7), none, 0},
        {"due date is not compared", CNotebookItemSet::kFieldDueDate, 1, Day(2020, 1, 1), Day(2024, 1, 1),
         "a", "b", Money(1), Money(2), 0},
        {"vendor is not compared", CNotebookItemSet::kFieldVendor, 1, Day(2020, 1, 1), Day(2024, 1, 1), "a",
         "b", Money(1), Money(2), 0},
    };
    for (const CompareCase& c : cases) {
        // One text fills both the description and the type, so a case needs a single pair of texts
        // whichever of these two fields it compares.
        const auto a = Entry(c.dateA, c.textA, c.textA, c.costA);
        const auto b = Entry(c.dateB, c.textB, c.textB, c.costB);
        EXPECT_EQ(Sign(CompareEntries(a.get(), b.get(), c.field, c.direction)), c.expected) << c.what;
    }
}

TEST(NotebookEntryOrder, MissingEntryComparesEqualAndTheParameterCarriesOrderAndField) {
    const auto a = Entry(Day(2024, 1, 1), "a", "a", Money(1));
    // A missing entry on either side gives 0, whatever the field or direction.
    EXPECT_EQ(CompareEntries(a.get(), nullptr, CNotebookItemSet::kFieldItemDate, 1), 0);
    EXPECT_EQ(CompareEntries(nullptr, a.get(), CNotebookItemSet::kFieldCost, -1), 0);

    // The order sits above the low 16 bits and the field code within them. Ascending by cost is 1
    // * 65536 + 36 = 65572, and descending by date is 2 * 65536 + 34 = 131106.
    EXPECT_EQ(SortParameter(kAscending, CNotebookItemSet::kFieldCost), 65536 + 36);
    EXPECT_EQ(SortParameter(kDescending, CNotebookItemSet::kFieldItemDate), 2 * 65536 + 34);
    // Unpacking turns the order code into a factor: 1 stays 1, but 2 becomes -1. The field code
    // comes back unchanged.
    EXPECT_EQ(SortParameterDirection(SortParameter(kAscending, 62)), 1);
    EXPECT_EQ(SortParameterDirection(SortParameter(kDescending, 62)), -1);
    EXPECT_EQ(SortParameterField(SortParameter(kDescending, 239)), 239);
}

struct TotalCase {
    const char* what;
    std::vector<std::optional<double>> costs; // nullopt: a Null cost
    const char* text;
};

TEST(NotebookTotalCost, AddsTheValidCosts) {
    // Null costs are skipped, so a list holding nothing else totals the same as an empty one.
    // Rounding comes last: 0.004 + 0.004 = 0.008 is shown as 0.01, whereas rounding each cost
    // first would give 0.00.
    const TotalCase cases[] = {
        {"no entries", {}, "0.00"},
        {"only entries without cost", {std::nullopt, std::nullopt}, "0.00"},
        {"one cost", {12.5}, "12.50"},
        {"costs without the null ones", {12.5, std::nullopt, 0.25, 100}, "112.75"},
        {"a credit lowers the total", {50, -20}, "30.00"},
        {"tenths of a cent are kept until shown", {0.004, 0.004}, "0.01"},
    };
    for (const TotalCase& c : cases) {
        // TotalCostText takes plain pointers, so this second vector owns the entries until the
        // check is done. Growing it moves the owning pointers but not the entries, so the
        // addresses already collected stay valid.
        std::vector<std::unique_ptr<CNotebookItemSet>> owned;
        std::vector<const CNotebookItemSet*> entries;
        for (const std::optional<double>& cost : c.costs) {
            // The optional keeps a missing cost apart from a cost of zero: nullopt becomes a Null
            // currency and not Money(0).
            owned.push_back(Entry(Day(2024, 1, 1), "", "", cost ? Money(*cost) : COleCurrency::Null()));
            entries.push_back(owned.back().get());
        }
        EXPECT_EQ(TotalCostText(entries), c.text) << c.what;
    }
}

struct RangeCase {
    const char* what;
    int option;
    COleDateTime start, end;
    COleDateTime expectedStart, expectedEnd;
};

TEST(NotebookReportRange, EachOptionGivesItsDates) {
    // This month and this year are counted from the end date, not from today or the start date.
    // With an end of 15 March 2024 they begin on 1 March and 1 January 2024, and the start of 9
    // July 2020 is ignored. Picked dates pass through unchanged, even when the start lies after
    // the end.
    const RangeCase cases[] = {
        {"show all ignores the pickers", kShowAll, Day(2024, 3, 1), Day(2024, 3, 15), Day(1899, 12, 31),
         Day(2100, 12, 31)},
        {"this month", kThisMonth, Day(2020, 7, 9), Day(2024, 3, 15), Day(2024, 3, 1), Day(2024, 3, 15)},
        {"this month on the first", kThisMonth, Day(2020, 7, 9), Day(2024, 3, 1), Day(2024, 3, 1),
         Day(2024, 3, 1)},
        {"this year", kThisYear, Day(2020, 7, 9), Day(2024, 3, 15), Day(2024, 1, 1), Day(2024, 3, 15)},
        {"this year of a leap day", kThisYear, Day(2020, 7, 9), Day(2024, 2, 29), Day(2024, 1, 1),
         Day(2024, 2, 29)},
        {"between the picked dates", kBetweenDates, Day(2020, 7, 9), Day(2024, 3, 15), Day(2020, 7, 9),
         Day(2024, 3, 15)},
        {"picked dates kept even when reversed", kBetweenDates, Day(2024, 3, 15), Day(2020, 7, 9),
         Day(2024, 3, 15), Day(2020, 7, 9)},
    };
    for (const RangeCase& c : cases) {
        const DateRange range = ReportRange(c.option, c.start, c.end);
        // The raw date values are compared exactly, so a stray time of day in the range would fail
        // the case as well.
        EXPECT_EQ(range.start.m_dt, c.expectedStart.m_dt) << c.what;
        EXPECT_EQ(range.end.m_dt, c.expectedEnd.m_dt) << c.what;
    }
}

} // namespace
