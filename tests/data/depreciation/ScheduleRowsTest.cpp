// The rows every method gives for a handful of items, against the rows the passes gave when
// these cases were written: a change that moves one amount, one end date or one month of any
// method shows here, also where the behaviour tests ask nothing.
#include "tests/support/depreciation/CalcFixture.h"

#include <cstdint>
#include <cstdio>

using namespace deptest;

namespace {

// An item of cost 10000, salvage 1000 and a rate of 30 %, as each case varies it.
struct Asset {
    // Joins the item to its expected rows by text, so a renamed item needs the same new name in
    // kExpected.
    const char* name;
    // Month number in which the fiscal year begins: with 7, the yearly rows end on 30 June.
    int fiscalStart;
    // Decides how much of the first year counts. For the item placed in service on 10 April 2020
    // with a July fiscal year, the half year convention gives 1500, half of the 3000 for a full
    // year.
    int convention;
    // In years. An item kept to the end without prior depreciation gets 12 months for each, so 3
    // gives 36 and 7 gives 84.
    int life;
    COleDateTime inService;
    COleDateTime disposal; // null: kept
    long priorYears;       // 0: no prior depreciation
};

// The items are chosen for their edges. A disposal on 20 August 2021 still counts August, so
// straight line takes 8/12 of 3000 = 2000 that year, while one on 5 September 2020 stops at the
// end of August with five months. The disposal on 1 April 2023 falls on the first day of a fiscal
// year, and the schedule ends the day before with no row for the new year.
const Asset kAssets[] = {
    {"kept", 1, CONVENTION_HALF_MONTH, 3, Date(2020, 4, 10), COleDateTime::Null(), 0},
    {"fiscal July, half year", 7, CONVENTION_HALF_YEAR, 3, Date(2020, 4, 10), COleDateTime::Null(), 0},
    {"full year, seven years", 1, CONVENTION_FULL_YEAR, 7, Date(2019, 5, 20), COleDateTime::Null(), 0},
    {"disposed in the second year", 1, CONVENTION_HALF_MONTH, 3, Date(2020, 4, 10), Date(2021, 8, 20), 0},
    {"disposed in the first year", 1, CONVENTION_HALF_MONTH, 3, Date(2020, 4, 10), Date(2020, 9, 5), 0},
    {"disposed late, fiscal April", 4, CONVENTION_FULL_MONTH, 5, Date(2019, 11, 2), Date(2023, 4, 1), 0},
    {"prior depreciation", 1, CONVENTION_HALF_MONTH, 5, Date(2018, 3, 1), COleDateTime::Null(), 2},
    {"prior, then disposed", 1, CONVENTION_HALF_MONTH, 5, Date(2018, 3, 1), Date(2021, 6, 30), 2},
};

// Each item runs with each of these, so a method added here needs one expected entry for every
// item. The entries hold the numeric codes, which means that changing the value of a constant also
// breaks the match.
const int kMethods[] = {DEPRECIATION_STRAIGHT_LINE, DEPRECIATION_SUM_OF_YEARS,  DEPRECIATION_DOUBLE_DECLINING,
                        DEPRECIATION_PERCENTAGE,    DEPRECIATION_150_DECLINING, DEPRECIATION_125_DECLINING,
                        DEPRECIATION_175_DECLINING};

// One whole schedule as a single string, so a mismatch prints all of it. For the kept item with
// straight line, 2250 + 3000 + 3000 + 750 = 9000 brings the cost of 10000 down to the book value
// of 1000, and the 36 months reach the same total.
struct Expected {
    const char* item;
    int method;
    // Must match the output of Rows character for character, including the spaces and bars between
    // the three parts. The pieces in the table are adjacent literals that the compiler joins.
    const char* rows;
};

// By the stored method codes (1 straight line, 2 sum of the years' digits, 3 double declining,
// 4 percentage, 5 150 %, 6 125 %, 7 175 % declining): the yearly amounts with the last period's
// end and book value; the number of months with the last month's end and total and a check over
// every month's four values; the disposal values.
const Expected kExpected[] = {
    {"kept", 1,
     "Y 2250.0000 3000.0000 3000.0000 750.0000 @2023-12-31 bv 1000.0000"
     " | M 36 @2023-03-31 acc 9000.0000 #a010c3da"
     " | D 0.0000 0.0000 0.0000"},
    {"kept", 2,
     "Y 3375.0000 3375.0000 1875.0000 375.0000 @2023-12-31 bv 1000.0000"
     " | M 36 @2023-03-31 acc 9000.0000 #e5110b23"
     " | D 0.0000 0.0000 0.0000"},
    {"kept", 3,
     "Y 4999.9999 3333.3334 666.6667 0.0000 @2023-12-31 bv 1000.0000"
     " | M 36 @2023-03-31 acc 8999.9979 #70c624eb"
     " | D 0.0000 0.0000 0.0000"},
    {"kept", 4,
     "Y 2025.0000 2092.5000 1464.7500 256.3312 @2023-12-31 bv 4161.4188"
     " | M 36 @2023-03-31 acc 5838.5811 #d5c26e0b"
     " | D 0.0000 0.0000 0.0000"},
    {"kept", 5,
     "Y 3749.9999 3124.9999 1562.5000 562.5002 @2023-12-31 bv 1000.0000"
     " | M 36 @2023-03-31 acc 8999.9982 #07293fd4"
     " | D 0.0000 0.0000 0.0000"},
    {"kept", 6,
     "Y 3124.9999 2864.5833 1671.0070 1339.4098 @2023-12-31 bv 1000.0000"
     " | M 36 @2023-03-31 acc 8999.9979 #1de1ded6"
     " | D 0.0000 0.0000 0.0000"},
    {"kept", 7,
     "Y 4374.9999 3281.2500 1343.7501 0.0000 @2023-12-31 bv 1000.0000"
     " | M 36 @2023-03-31 acc 8999.9991 #884649a6"
     " | D 0.0000 0.0000 0.0000"},
    {"fiscal July, half year", 1,
     "Y 1500.0000 3000.0000 3000.0000 1500.0000 @2023-06-30 bv 1000.0000"
     " | M 36 @2023-03-31 acc 9000.0000 #a010c3da"
     " | D 0.0000 0.0000 0.0000"},
    {"fiscal July, half year", 2,
     "Y 2250.0000 3750.0000 2250.0000 750.0000 @2023-06-30 bv 1000.0000"
     " | M 36 @2023-03-31 acc 8999.9997 #8db91564"
     " | D 0.0000 0.0000 0.0000"},
    {"fiscal July, half year", 3,
     "Y 3333.3333 4444.4444 1222.2223 0.0000 @2023-06-30 bv 1000.0000"
     " | M 36 @2023-03-31 acc 8999.9985 #d374bbd2"
     " | D 0.0000 0.0000 0.0000"},
    {"fiscal July, half year", 4,
     "Y 1350.0000 2295.0000 1606.5000 562.2750 @2023-06-30 bv 4186.2250"
     " | M 36 @2023-03-31 acc 5813.7750 #ea1cc6c1"
     " | D 0.0000 0.0000 0.0000"},
    {"fiscal July, half year", 5,
     "Y 2499.9999 3750.0000 1875.0000 875.0001 @2023-06-30 bv 1000.0000"
     " | M 36 @2023-03-31 acc 8999.9997 #c1c43049"
     " | D 0.0000 0.0000 0.0000"},
    {"fiscal July, half year", 6,
     "Y 2083.3333 3298.6111 1924.1897 1693.8659 @2023-06-30 bv 1000.0000"
     " | M 36 @2023-03-31 acc 8999.9985 #e3aaef0f"
     " | D 0.0000 0.0000 0.0000"},
    {"fiscal July, half year", 7,
     "Y 2916.6666 4131.9444 1721.6435 229.7455 @2023-06-30 bv 1000.0000"
     " | M 36 @2023-03-31 acc 8999.9982 #e57bdb30"
     " | D 0.0000 0.0000 0.0000"},
    {"full year, seven years", 1,
     "Y 1285.7142 1285.7142 1285.7142 1285.7142 1285.7142 1285.7142 1285.7148 @2025-12-31 bv 1000.0000"
     " | M 84 @2026-05-31 acc 9000.0000 #7165264b"
     " | D 0.0000 0.0000 0.0000"},
    {"full year, seven years", 2,
     "Y 2250.0000 1928.5714 1607.1428 1285.7142 964.2857 642.8571 321.4285 @2025-12-31 bv 1000.0003"
     " | M 84 @2026-05-31 acc 8999.9959 #baacaa78"
     " | D 0.0000 0.0000 0.0000"},
    {"full year, seven years", 3,
     "Y 2857.1428 2040.8162 1457.7260 1041.2328 743.7376 531.2412 328.1034 @2025-12-31 bv 1000.0000"
     " | M 84 @2026-05-31 acc 8999.9976 #932793bb"
     " | D 0.0000 0.0000 0.0000"},
    {"full year, seven years", 4,
     "Y 2700.0000 1890.0000 1323.0000 926.1000 648.2700 453.7890 317.6523 @2025-12-31 bv 1741.1887"
     " | M 84 @2026-05-31 acc 8258.8098 #b5e0e9b4"
     " | D 0.0000 0.0000 0.0000"},
    {"full year, seven years", 5,
     "Y 2142.8571 1683.6733 1322.8863 1039.4106 816.6798 641.6770 1352.8159 @2025-12-31 bv 1000.0000"
     " | M 84 @2026-05-31 acc 8999.9964 #eac7b038"
     " | D 0.0000 0.0000 0.0000"},
    {"full year, seven years", 6,
     "Y 1785.7142 1466.8367 1204.9016 989.7406 813.0011 667.8223 2071.9835 @2025-12-31 bv 1000.0000"
     " | M 84 @2026-05-31 acc 8999.9940 #257e4813"
     " | D 0.0000 0.0000 0.0000"},
    {"full year, seven years", 7,
     "Y 2499.9999 1874.9998 1406.2499 1054.6875 791.0155 593.2617 779.7857 @2025-12-31 bv 1000.0000"
     " | M 84 @2026-05-31 acc 8999.9952 #4ac799b6"
     " | D 0.0000 0.0000 0.0000"},
    {"disposed in the second year", 1,
     "Y 2250.0000 2000.0000 @2021-12-31 bv 5750.0000"
     " | M 17 @2021-08-31 acc 4250.0000 #660bc283"
     " | D 4250.0000 5750.0000 -1750.0000"},
    {"disposed in the second year", 2,
     "Y 3375.0000 2250.0000 @2021-12-31 bv 4375.0000"
     " | M 17 @2021-08-31 acc 5625.0000 #dec2120f"
     " | D 5625.0000 4375.0000 -375.0000"},
    {"disposed in the second year", 3,
     "Y 4999.9999 2222.2222 @2021-12-31 bv 2777.7779"
     " | M 17 @2021-08-31 acc 7222.2211 #3f3578d7"
     " | D 7222.2221 2777.7779 1222.2221"},
    {"disposed in the second year", 4,
     "Y 2025.0000 1395.0000 @2021-12-31 bv 6580.0000"
     " | M 17 @2021-08-31 acc 3420.0000 #5a11aa2c"
     " | D 3420.0000 6580.0000 -2580.0000"},
    {"disposed in the second year", 5,
     "Y 3749.9999 2083.3332 @2021-12-31 bv 4166.6669"
     " | M 17 @2021-08-31 acc 5833.3322 #eff5f507"
     " | D 5833.3331 4166.6669 -166.6669"},
    {"disposed in the second year", 6,
     "Y 3124.9999 1909.7222 @2021-12-31 bv 4965.2779"
     " | M 17 @2021-08-31 acc 5034.7214 #d0f3e44c"
     " | D 5034.7221 4965.2779 -965.2779"},
    {"disposed in the second year", 7,
     "Y 4374.9999 2187.5000 @2021-12-31 bv 3437.5001"
     " | M 17 @2021-08-31 acc 6562.4999 #eeffc021"
     " | D 6562.4999 3437.5001 562.4999"},
    {"disposed in the first year", 1,
     "Y 1250.0000 @2020-12-31 bv 8750.0000"
     " | M 5 @2020-08-31 acc 1250.0000 #227aedb3"
     " | D 1250.0000 8750.0000 -4750.0000"},
    {"disposed in the first year", 2,
     "Y 1875.0000 @2020-12-31 bv 8125.0000"
     " | M 5 @2020-08-31 acc 1875.0000 #d6ead8be"
     " | D 1875.0000 8125.0000 -4125.0000"},
    {"disposed in the first year", 3,
     "Y 2777.7777 @2020-12-31 bv 7222.2223"
     " | M 5 @2020-08-31 acc 2777.7775 #dc967913"
     " | D 2777.7777 7222.2223 -3222.2223"},
    {"disposed in the first year", 4,
     "Y 1125.0000 @2020-12-31 bv 8875.0000"
     " | M 5 @2020-08-31 acc 1125.0000 #e45e8118"
     " | D 1125.0000 8875.0000 -4875.0000"},
    {"disposed in the first year", 5,
     "Y 2083.3332 @2020-12-31 bv 7916.6668"
     " | M 5 @2020-08-31 acc 2083.3330 #97da15e0"
     " | D 2083.3332 7916.6668 -3916.6668"},
    {"disposed in the first year", 6,
     "Y 1736.1110 @2020-12-31 bv 8263.8890"
     " | M 5 @2020-08-31 acc 1736.1110 #fd21a049"
     " | D 1736.1110 8263.8890 -4263.8890"},
    {"disposed in the first year", 7,
     "Y 2430.5555 @2020-12-31 bv 7569.4445"
     " | M 5 @2020-08-31 acc 2430.5555 #d2fe13da"
     " | D 2430.5555 7569.4445 -3569.4445"},
    {"disposed late, fiscal April", 1,
     "Y 750.0000 1800.0000 1800.0000 1800.0000 @2023-03-31 bv 3850.0000"
     " | M 41 @2023-03-31 acc 6150.0000 #d6d5fb82"
     " | D 6150.0000 3850.0000 150.0000"},
    {"disposed late, fiscal April", 2,
     "Y 1250.0000 2750.0000 2150.0000 1550.0000 @2023-03-31 bv 2300.0000"
     " | M 41 @2023-03-31 acc 7699.9976 #9a71eab3"
     " | D 7700.0000 2300.0000 1700.0000"},
    {"disposed late, fiscal April", 3,
     "Y 1666.6666 3333.3332 2000.0000 1200.0000 @2023-03-31 bv 1800.0002"
     " | M 41 @2023-03-31 acc 8199.9981 #88aa2ae5"
     " | D 8199.9998 1800.0002 2199.9998"},
    {"disposed late, fiscal April", 4,
     "Y 1125.0000 2362.5000 1653.7500 1157.6250 @2023-03-31 bv 3701.1250"
     " | M 41 @2023-03-31 acc 6298.8744 #9a062ea6"
     " | D 6298.8750 3701.1250 298.8750"},
    {"disposed late, fiscal April", 5,
     "Y 1250.0000 2625.0000 1837.5000 1286.2500 @2023-03-31 bv 3001.2500"
     " | M 41 @2023-03-31 acc 6998.7500 #0cf2cd66"
     " | D 6998.7500 3001.2500 998.7500"},
    {"disposed late, fiscal April", 6,
     "Y 1041.6666 2239.5832 1679.6875 1259.7656 @2023-03-31 bv 3779.2971"
     " | M 41 @2023-03-31 acc 6220.7009 #c731e2af"
     " | D 6220.7029 3779.2971 220.7029"},
    {"disposed late, fiscal April", 7,
     "Y 1458.3333 2989.5832 1943.2292 1263.0989 @2023-03-31 bv 2345.7554"
     " | M 41 @2023-03-31 acc 7654.2426 #82331155"
     " | D 7654.2446 2345.7554 1654.2446"},
    {"prior depreciation", 1,
     "Y 3100.0000 1800.0000 1800.0000 1800.0000 500.0000 @2023-12-31 bv 1000.0000"
     " | M 38 @2023-02-28 acc 9000.0000 #229b8472"
     " | D 0.0000 0.0000 0.0000"},
    {"prior depreciation", 2,
     "Y 2500.0000 2500.0000 1900.0000 1300.0000 700.0000 @2023-12-31 bv 1100.0000"
     " | M 38 @2023-02-28 acc 9499.9988 #068c7953"
     " | D 0.0000 0.0000 0.0000"},
    {"prior depreciation", 3,
     "Y 3100.0000 2760.0000 1656.0000 993.6000 490.4000 @2023-12-31 bv 1000.0000"
     " | M 38 @2023-02-28 acc 9000.0000 #1155b910"
     " | D 0.0000 0.0000 0.0000"},
    {"prior depreciation", 4,
     "Y 3100.0000 1770.0000 1239.0000 867.3000 101.1850 @2023-12-31 bv 2922.5150"
     " | M 38 @2023-02-28 acc 7077.4850 #00d73c90"
     " | D 0.0000 0.0000 0.0000"},
    {"prior depreciation", 5,
     "Y 3100.0000 2070.0000 1449.0000 1014.3000 1366.7000 @2023-12-31 bv 1000.0000"
     " | M 38 @2023-02-28 acc 9000.0000 #59edf150"
     " | D 0.0000 0.0000 0.0000"},
    {"prior depreciation", 6,
     "Y 3100.0000 1725.0000 1293.7500 970.3125 1910.9375 @2023-12-31 bv 1000.0000"
     " | M 38 @2023-02-28 acc 8999.9990 #a7385d10"
     " | D 0.0000 0.0000 0.0000"},
    {"prior depreciation", 7,
     "Y 3100.0000 2415.0000 1569.7500 1020.3375 894.9125 @2023-12-31 bv 1000.0000"
     " | M 38 @2023-02-28 acc 8999.9996 #807f494b"
     " | D 0.0000 0.0000 0.0000"},
    {"prior, then disposed", 1,
     "Y 3100.0000 1800.0000 900.0000 @2021-12-31 bv 4200.0000"
     " | M 18 @2021-06-30 acc 5800.0000 #5fae3ab0"
     " | D 5800.0000 4200.0000 -200.0000"},
    {"prior, then disposed", 2,
     "Y 2500.0000 2500.0000 950.0000 0.0000 @2022-12-31 bv 4050.0000"
     " | M 6 @2020-06-30 acc 5599.9996 #4527befe"
     " | D 5950.0000 4050.0000 -50.0000"},
    {"prior, then disposed", 3,
     "Y 3100.0000 2760.0000 828.0000 0.0000 @2022-12-31 bv 3312.0000"
     " | M 6 @2020-06-30 acc 5860.0000 #5fab6f70"
     " | D 6688.0000 3312.0000 688.0000"},
    {"prior, then disposed", 4,
     "Y 3100.0000 1770.0000 619.5000 @2021-12-31 bv 4510.5000"
     " | M 18 @2021-06-30 acc 5489.5000 #1a69c127"
     " | D 5489.5000 4510.5000 -510.5000"},
    {"prior, then disposed", 5,
     "Y 3100.0000 2070.0000 724.5000 0.0000 @2022-12-31 bv 4105.5000"
     " | M 6 @2020-06-30 acc 5170.0000 #8235e5b6"
     " | D 5894.5000 4105.5000 -105.5000"},
    {"prior, then disposed", 6,
     "Y 3100.0000 1725.0000 646.8750 0.0000 @2022-12-31 bv 4528.1250"
     " | M 6 @2020-06-30 acc 4825.0000 #82498659"
     " | D 5471.8750 4528.1250 -528.1250"},
    {"prior, then disposed", 7,
     "Y 3100.0000 2415.0000 784.8750 0.0000 @2022-12-31 bv 3700.1250"
     " | M 6 @2020-06-30 acc 5515.0000 #7372d83b"
     " | D 6299.8750 3700.1250 299.8750"},
};

// Turns an item and a method into a computed schedule and the schedule into text. Load fills the
// calculator, the test runs Compute, and Rows reads the tables and disposal values that Compute
// left, so the three have to run in that order.
class ScheduleRows : public CalcTest {
protected:
    // The same calculator serves all the pairs of the test, so this sets each varying field on
    // every call. A disposal or prior amount left from the item before would otherwise change the
    // next schedule.
    void Load(const Asset& item, int method) {
        Company(item.fiscalStart, item.convention);
        // Clears the rows of the previous pair, whose schedule may have been longer, so that none
        // of them can be counted as part of this one.
        calc.ResetYearlyTable();
        calc.ResetMonthlyTable();
        Item(method, Cy(10000), Cy(1000), item.life, item.inService);
        // The yearly rate of the percentage method, applied to cost less salvage: 9000 * 30 % *
        // 9/12 = 2025 for the kept item's first year. That method does not have to reach the
        // salvage value and ends there at 4161.4188.
        calc.m_NewDepPercent = 30.0;
        calc.m_PlacedOutService = item.disposal;
        // The sale price exists only with a disposal. It drives the last disposal value: 4000 less
        // a book value of 5750 gives -1750 for straight line disposed in the second year.
        calc.m_SoldFor = item.disposal.IsValid() ? Cy(4000) : COleCurrency();
        // Flag, offset and amount go together, because prior depreciation counts only when all
        // three are set.
        calc.m_UsePrior = item.priorYears > 0;
        calc.m_PriorEndingOffset = item.priorYears;
        // For the March 2018 item with straight line, 9000 - 3100 = 5900 remains. Three years at
        // 1800 take 5400 of it and 2023 gets the last 500.
        calc.m_PriorDepreciation = item.priorYears > 0 ? Cy(3100) : COleCurrency();
    }

    // Yearly amounts are written in full, while the months are reduced to a count, the last row
    // and a check value, which keeps entries of up to 84 months short. A changed check tells that
    // some month moved but not which one.
    std::string Rows() const {
        std::string out = "Y";
        // A row with a zero amount still counts as a year: double declining reaches the salvage
        // value of the kept item in its third year and lists 0.0000 for the fourth.
        const int years = YearlyCount();
        for (int i = 0; i < years; ++i)
            out += " " + Text(calc.m_YearlyPeriods[i].CurrentDepreciation);
        // With no rows there is no last year to read, so the text keeps just its leading letter.
        if (years > 0)
            out += " @" + Text(LastYear().EndDate) + " bv " + Text(LastYear().CarryingValue);
        const int months = MonthlyCount();
        // Start value of a 32-bit FNV-1a hash. It is declared outside the loop so that one value
        // runs through all the months and their order counts too.
        std::uint32_t check = 2166136261u;
        for (int k = 0; k < months; ++k) {
            const DepreciationPeriod& m = calc.m_MonthlyPeriods[k];
            // The hash works on the formatted text, not on the stored numbers, so a change in how
            // Text writes dates or amounts changes every check value as well.
            const std::string row = Text(m.EndDate) + Text(m.CurrentDepreciation) +
                                    Text(m.AccumulatedDepreciation) + Text(m.CarryingValue);
            // The unsigned type keeps bytes above 127 from being sign-extended before the
            // exclusive or. The multiplication is meant to wrap at 32 bits, which is well defined
            // for unsigned values.
            for (unsigned char c : row)
                check = (check ^ c) * 16777619u;
        }
        // The count is written even when it is zero; the end date, total and check follow only if
        // there is a last month.
        out += " | M " + std::to_string(months);
        if (months > 0) {
            char hex[16];
            // Padding to eight digits keeps leading zeros, as in 07293fd4. Eight digits and the
            // terminator fit well within the 16 bytes.
            std::snprintf(hex, sizeof hex, "%08x", check);
            out += " @" + Text(LastMonth().EndDate) + " acc " + Text(LastMonth().AccumulatedDepreciation) +
                   " #" + hex;
        }
        // Written for each item, in the order accumulated depreciation, book value, gain or loss.
        // An item that is kept shows three zeros.
        out += " | D " + Text(calc.m_DisposalAccumDepr) + " " + Text(calc.m_DisposalBV) + " " +
               Text(calc.m_DisposalGainLoss);
        return out;
    }
};

// Eight items with seven methods make 56 schedules, each looked up in kExpected by item name and
// method code. Checks are non-fatal throughout, so one run lists every pair that differs and not
// just the first.
TEST_F(ScheduleRows, EveryMethodGivesTheRowsItGaveBefore) {
    for (const Asset& item : kAssets)
        for (const int method : kMethods) {
            Load(item, method);
            calc.Compute(false, false);
            const std::string rows = Rows();
            const Expected* expected = nullptr;
            // Comparing through std::string compares the characters, where two plain const char*
            // values would compare addresses. The search does not stop at a match, so of two
            // entries for one pair the later would count.
            for (const Expected& e : kExpected)
                if (e.method == method && std::string(e.item) == item.name)
                    expected = &e;
            if (!expected) {
                // The message has the form of a table entry, with the computed rows as one string,
                // so it can be pasted into kExpected after the amounts have been checked by hand.
                ADD_FAILURE() << "no rows written for {\"" << item.name << "\", " << method << ", \"" << rows
                              << "\"},";
                // Skips the comparison below, which would read through a null pointer.
                continue;
            }
            EXPECT_EQ(rows, expected->rows) << item.name << ", method " << method;
        }
}

} // namespace
