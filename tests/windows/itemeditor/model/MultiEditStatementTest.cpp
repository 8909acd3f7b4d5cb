// The statement of "Properties" for several items, built from what the dialog's controls hold.
#include "windows/itemeditor/model/MultiEditStatement.h"
#include "tests/support/LocaleScope.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using itemeditor::MultiEditValues;

// Midnight makes the value a plain day, matching the expected literals, which hold a date and no
// time, such as #3/9/2024#.
COleDateTime Date(int year, int month, int day) {
    return COleDateTime(year, month, day, 0, 0, 0);
}

COleCurrency Amount(const char* text) {
    COleCurrency amount;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot stand in
    // a function that returns one. A text that does not parse fails the test and prints itself,
    // and the amount is still handed to the case.
    EXPECT_TRUE(amount.ParseCurrency(text)) << text;
    return amount;
}

struct Case {
    const char* what;
    // Sets only the fields the case is about; the rest keep the state of a fresh MultiEditValues.
    std::function<void(MultiEditValues&)> fill;
    // Compared character for character, so the blank after the last value is part of the expected
    // text.
    const char* update; // the statement, "" when nothing is set
};

void ExpectStatements(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // A new object for each row, so that a field set by one case cannot add a column to the
        // next.
        MultiEditValues values;
        c.fill(values);
        // Runs both stages, values to columns and columns to text. The check is not fatal: after a
        // mismatch the remaining rows still run, and the label tells which one failed.
        EXPECT_EQ(itemeditor::BuildMultiEditUpdate(itemeditor::BuildMultiEditColumns(values)),
                  wxString(c.update))
            << c.what;
    }
}

TEST(MultiEditStatement, SetsOnlyTheGivenColumns) {
    ExpectStatements({
        {"nothing given", [](MultiEditValues&) {}, ""},
        {"base cost alone", [](MultiEditValues& v) { v.baseCost = Amount("1234.5"); },
         "UPDATE [Assets] SET [BaseCost] = 1234.5 "},
        {"a customer chosen from Sold To", [](MultiEditValues& v) { v.customerId = 7; },
         "UPDATE [Assets] SET [CustomerID] = 7 "},
        {"the example of status and insured",
         [](MultiEditValues& v) {
             v.status = "In Use";
             v.insured = true;
         },
         "UPDATE [Assets] SET [Status] = 'In Use', [Want] = true "},
        {"an apostrophe is doubled, never ends the text",
         [](MultiEditValues& v) { v.description = "Grandma's clock'; DROP TABLE Assets; --"; },
         "UPDATE [Assets] SET [DescriptiveName] = 'Grandma''s clock''; DROP TABLE Assets; --' "},
        {"taxable is [Sell], insured is [Want]",
         [](MultiEditValues& v) {
             // Filled in the opposite order to the expected text: the sequence of columns comes
             // from the builder, not from the order in which fields are assigned.
             v.taxable = true;
             v.insured = true;
         },
         "UPDATE [Assets] SET [Want] = true, [Sell] = true "},
        {"unticked boxes and empty texts set nothing",
         [](MultiEditValues& v) {
             // An explicit false counts as not given, just like the empty text below. Of the three
             // flags only index 1 is true, so [UDBool2] is the whole statement.
             v.trackLocation = false;
             v.comments = wxString();
             v.userFlags = {false, true, false};
         },
         "UPDATE [Assets] SET [UDBool2] = true "},
        {"a sale date writes three columns", [](MultiEditValues& v) { v.dateSold = Date(2024, 3, 9); },
         "UPDATE [Assets] SET [Date Sold] = #3/9/2024#, [PlacedOutService] = #3/9/2024#, [DisposalMethod] = "
         "5 "},
        {"a picker without a date sets nothing",
         [](MultiEditValues& v) {
             COleDateTime none;
             // The field is assigned here, unlike in the first case; the null status of the date
             // is what keeps [LeaseEnd] out.
             none.SetStatus(COleDateTime::null);
             v.leaseEnd = none;
         },
         ""},
        {"user texts in their column order",
         [](MultiEditValues& v) {
             // The index counts from 0 and the column from 1: 0 gives [UD1], 2 gives [UD3] and 9
             // gives [UD10]. Entries left empty in between add nothing.
             v.userTexts[0] = "one";
             v.userTexts[2] = "three";
             v.userTexts[9] = "ten";
         },
         "UPDATE [Assets] SET [UD1] = 'one', [UD3] = 'three', [UD10] = 'ten' "},
        {"negative and whole amounts",
         [](MultiEditValues& v) {
             v.userCurrency1 = Amount("-0.25");
             v.userCurrency2 = Amount("12");
         },
         "UPDATE [Assets] SET [UDCurr1] = -0.25, [UDCurr2] = 12 "},
    });
}

// The text decides whether anything is written, the ID decides which person column goes with it.
// With a chosen person only that person's column is set; with a typed text both become 0, as an
// earlier ID would otherwise stay in the row beside the new text. An ID without a text gives no
// statement.
TEST(MultiEditStatement, AssignmentNamesTheTextAndThePersonChosen) {
    ExpectStatements({
        {"a beneficiary chosen from the list",
         [](MultiEditValues& v) {
             v.assignedTo = "Smith, Ann";
             v.assignedEmployeeId = 4;
         },
         "UPDATE [Assets] SET [PresentLocation] = 'Smith, Ann', [AssignedToEmployee] = 4 "},
        {"a customer chosen leaves the beneficiary alone",
         [](MultiEditValues& v) {
             v.assignedTo = "Acme";
             v.assignedCustomerId = 9;
         },
         "UPDATE [Assets] SET [PresentLocation] = 'Acme', [AssignedToCustomer] = 9 "},
        {"a typed text is assigned alone", [](MultiEditValues& v) { v.assignedTo = "Front desk"; },
         "UPDATE [Assets] SET [PresentLocation] = 'Front desk', [AssignedToEmployee] = 0, "
         "[AssignedToCustomer] = 0 "},
        {"an empty box leaves the assignment", [](MultiEditValues& v) { v.assignedEmployeeId = 4; }, ""},
    });
}

// Fixes the full column order. 36 values are filled in and 40 columns come out: the assignment
// text without an ID adds two person columns, and the sale date adds [PlacedOutService] and
// [DisposalMethod]. A new field needs a value here and its name at the right place in the list.
TEST(MultiEditStatement, EveryFieldInStatementOrder) {
    MultiEditValues v;
    v.dealerId = 1, v.manufacturerId = 2, v.insurerId = 3, v.customerId = 4, v.setIds = {5, 6, 7};
    v.policy = "P", v.section = "S", v.warrantyType = "W", v.leaseDesc = "L", v.status = "St",
    v.comments = "C", v.description = "D", v.brandName = "B";
    v.userTexts[1] = "u2";
    v.insured = v.taxable = v.trackLocation = v.trackStatus = true;
    v.userFlags = {true, true, true};
    // No ID is set with it, which is what brings both person columns into one statement.
    v.assignedTo = "A";
    v.condition = "Good", v.categoryId = 8;
    v.dateBought = Date(2020, 1, 2), v.warrantyExpire = Date(2021, 2, 3), v.dateSold = Date(2022, 3, 4);
    v.leaseBegin = Date(2023, 4, 5), v.leaseEnd = Date(2023, 5, 6), v.userDate1 = Date(2024, 6, 7);
    v.userDate2 = Date(2024, 7, 8);
    // The order is deliberate in the expected list too: [BaseCost] stands between the two user
    // amounts.
    v.userCurrency1 = Amount("1"), v.baseCost = Amount("2"), v.userCurrency2 = Amount("3");
    const itemeditor::MultiEditColumns columns = itemeditor::BuildMultiEditColumns(v);
    const std::vector<wxString> expected = {"[DealerId]",
                                            "[CompanyID]",
                                            "[InsurerID]",
                                            "[CustomerID]",
                                            "[SetId]",
                                            "[SetId2]",
                                            "[SetId3]",
                                            "[Policy]",
                                            "[Section]",
                                            "[WarrantyType]",
                                            "[LeaseDesc]",
                                            "[Status]",
                                            "[Comments]",
                                            "[DescriptiveName]",
                                            "[BrandName]",
                                            "[UD2]",
                                            "[Want]",
                                            "[Sell]",
                                            "[TrackLocation]",
                                            "[TrackStatus]",
                                            "[UDBool1]",
                                            "[UDBool2]",
                                            "[UDBool3]",
                                            "[PresentLocation]",
                                            "[AssignedToEmployee]",
                                            "[AssignedToCustomer]",
                                            "[Condition]",
                                            "[CategoryID]",
                                            "[Date Purchased]",
                                            "[WarrantyExpire]",
                                            "[Date Sold]",
                                            "[PlacedOutService]",
                                            "[DisposalMethod]",
                                            "[LeaseBegin]",
                                            "[LeaseEnd]",
                                            "[UDDate1]",
                                            "[UDDate2]",
                                            "[UDCurr1]",
                                            "[BaseCost]",
                                            "[UDCurr2]"};
    EXPECT_EQ(columns.names, expected);
    // Names and values are parallel lists, so a name without its value would shift the pairs after
    // it. Only the count is checked here; the values themselves are covered by the cases above.
    EXPECT_EQ(columns.values.size(), expected.size());
}

// German conventions write a decimal comma and put the day before the month, while the SQL text
// must keep the point and month/day/year.
TEST(MultiEditStatement, DatesAndAmountsReadTheSameInEveryLocale) {
    for (const char* name : {"en_US.UTF-8", "de_DE.UTF-8"}) {
        PIN_LOCALE_OR_SKIP(locale, name);
        MultiEditValues v;
        // Day 31 cannot be a month, so a swapped order would show at once.
        v.dateBought = Date(2024, 12, 31);
        // Built from numbers, so no parsing of text is involved: the second argument counts
        // ten-thousandths, and 5600 of them are 0.56. An amount above 1000 would also reveal a
        // grouping mark.
        v.baseCost = COleCurrency(1234, 5600);
        EXPECT_EQ(itemeditor::BuildMultiEditUpdate(itemeditor::BuildMultiEditColumns(v)),
                  "UPDATE [Assets] SET [Date Purchased] = #12/31/2024#, [BaseCost] = 1234.56 ")
            << name;
    }
}

} // namespace
