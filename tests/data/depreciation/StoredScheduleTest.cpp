// Schedules stored as DepreciationInfo rows and read back through the record set, the disposal
// values written to the item, and the record set's own operations.
#include "DataFileFixture.h"
#include "records/items/DepreciationInfoSet.h"
#include "platform/jet/JetStatement.h"
#include "tests/support/LocaleScope.h"
#include "tests/support/depreciation/CalcFixture.h"

#include <sqlite3.h>

using namespace deptest;

namespace {

// Stores schedules through the calculator, reads the DepreciationInfo rows back with the record
// set and compares them with the calculator's own period tables. The StoredSchedule fixture ties
// one calculator to one settings object and one database, so tests vary the item fields or
// settings and then call StoreSchedule. Rows come back in key order, the yearly ones before the
// monthly ones, and index-based checks depend on that. Further tests cover refusals, failing
// statements, the equality of two ways of writing, the record set's filters and lookups, and
// company settings written through to CompanyInfo.
struct StoredRow {
    long assetId;
    bool monthly;
    COleDateTime endDate;
    COleCurrency current, accumulated, carrying;
};

class StoredSchedule : public DataFileTest {
protected:
    // The base SetUp runs before the database is handed to the calculator. The calculator receives
    // addresses, so a test that later calls settings.Load changes what the next computation uses
    // without calling SetSettings again.
    void SetUp() override {
        DataFileTest::SetUp();
        calc.SetSettings(&settings);
        calc.SetDatabase(&database);
    }

    // Sets only the fields listed here. The disposal date, sale price and disposal results keep
    // their values from the previous item, so a test that reuses the calculator after a disposal
    // has to set or clear them itself.
    void Item(long id, int method, COleCurrency cost, COleCurrency salvage, long life,
              COleDateTime inService) {
        calc.m_ID = id;
        calc.m_DepMethod = method;
        calc.m_AmountPaid = cost;
        calc.m_SalvageValue = salvage;
        calc.m_LifeInYears = life;
        calc.m_PlacedIntoService = inService;
        calc.m_BusinessUsePct = 100;
        calc.m_NewDepPercent = 20.0;
    }

    std::vector<StoredRow> ReadRows(const wxString& filter) {
        std::vector<StoredRow> rows;
        CDepreciationInfoSet set(&database);
        set.m_strFilter = filter;
        // Sorting by the key returns the rows in the order they were inserted, which lets callers
        // compare them by index with the calculator's tables.
        set.m_strSort = "[ID]";
        set.Open();
        for (; !set.IsEOF(); set.MoveNext())
            rows.push_back({set.m_AssetID, set.m_Monthly, set.m_EndDate, set.m_CurrentDepreciation,
                            set.m_AccumulatedDepreciation, set.m_CarryingValue});
        set.Close();
        return rows;
    }

    // The rows the calculator's tables say were stored: the yearly periods, then the months.
    std::vector<StoredRow> ExpectedRows() {
        std::vector<StoredRow> rows;
        for (const auto* table : {&calc.m_YearlyPeriods, &calc.m_MonthlyPeriods})
            for (const DepreciationPeriod& p : *table) {
                // The first period without a valid end date marks the end of the used part of a
                // table. The entries after it do not belong to the schedule.
                if (!p.EndDate.IsValid())
                    break;
                rows.push_back({calc.m_ID, p.Monthly, p.EndDate, p.CurrentDepreciation,
                                p.AccumulatedDepreciation, p.CarryingValue});
            }
        return rows;
    }

    void ExpectRowsEqual(const std::vector<StoredRow>& actual, const std::vector<StoredRow>& expected) {
        // Stops before the loop when the counts differ, since expected[i] could otherwise run past
        // its end. The assertion leaves only this helper, so a caller that goes on to index its
        // rows needs its own size check.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i) {
            SCOPED_TRACE("row " + std::to_string(i));
            EXPECT_EQ(actual[i].assetId, expected[i].assetId);
            EXPECT_EQ(actual[i].monthly, expected[i].monthly);
            EXPECT_EQ(Text(actual[i].endDate), Text(expected[i].endDate));
            // The text comparison sees only the calendar day. Comparing the raw number as well
            // catches a time of day stored as a fraction.
            EXPECT_EQ(actual[i].endDate.m_dt, expected[i].endDate.m_dt) << "stored as the date, at midnight";
            EXPECT_EQ(actual[i].current, expected[i].current);
            EXPECT_EQ(actual[i].accumulated, expected[i].accumulated);
            EXPECT_EQ(actual[i].carrying, expected[i].carrying);
        }
    }

    CCompanyDepreciationSettings settings{CompanyDepreciationSettings{1, CONVENTION_HALF_MONTH}};
    CDepreciationCalc calc;
};

TEST_F(StoredSchedule, EveryMethodIsStoredAndReadBackEqual) {
    for (int method = 1; method <= 7; ++method) {
        const long id = AddItem(wxString::Format("A%d", method));
        Item(id, method, Cy(1234, 5000), Cy(100), 3, Date(2021, 4, 10));
        calc.StoreSchedule();
        SCOPED_TRACE("method " + std::to_string(method));
        const auto rows = ReadRows(wxString::Format("[AssetID] = %ld", id));
        ExpectRowsEqual(rows, ExpectedRows());
        // Three years from April 2021 touch four January fiscal years: 9 months, 12, 12 and the
        // last 3, together 36 months. Yearly rows therefore sit at indexes 0 to 3 and the first
        // month at index 4.
        ASSERT_EQ(rows.size(), 4u + 36u);
        EXPECT_FALSE(rows[3].monthly);
        EXPECT_TRUE(rows[4].monthly);
    }
    EXPECT_TRUE(reportedErrors().empty());
}

TEST_F(StoredSchedule, StoringTwiceLeavesOneSetAndOtherItemsAlone) {
    const long first = AddItem("A1"), second = AddItem("A2");
    Item(second, DEPRECIATION_STRAIGHT_LINE, Cy(500), Cy(0), 1, Date(2021, 1, 1));
    calc.StoreSchedule();
    Item(first, DEPRECIATION_SUM_OF_YEARS, Cy(1500), Cy(0), 5, Date(2021, 1, 1));
    calc.StoreSchedule();
    // The repeated store must replace the item's 65 rows rather than add to them, which would give
    // 130. The second item is stored beforehand so that a deletion reaching beyond the item would
    // show as missing rows.
    calc.StoreSchedule();
    EXPECT_EQ(ReadRows(wxString::Format("[AssetID] = %ld", first)).size(), 5u + 60u);
    EXPECT_EQ(ReadRows(wxString::Format("[AssetID] = %ld", second)).size(), 1u + 12u);
}

TEST_F(StoredSchedule, ADayFirstLocaleStoresTheSameRows) {
    PIN_LOCALE_OR_SKIP(german, "de_DE.UTF-8");
    // 3 April: a day-first reading of a locale text would give 4 March.
    const long id = AddItem("A1");
    Item(id, DEPRECIATION_DOUBLE_DECLINING, Cy(12345, 6789), Cy(1000), 4, Date(2021, 4, 3));
    // With fiscal years starting in April, an asset placed in service on 3 April begins with a
    // whole fiscal year. The first period thus ends on 31 March 2022, and the four-year life ends
    // with the month of March 2025.
    settings.Load(CompanyDepreciationSettings{4, CONVENTION_HALF_MONTH});
    calc.StoreSchedule();
    const auto rows = ReadRows(wxString::Format("[AssetID] = %ld", id));
    ExpectRowsEqual(rows, ExpectedRows());
    EXPECT_EQ(Text(rows[0].endDate), "2022-03-31");
    EXPECT_EQ(Text(rows.back().endDate), "2025-03-31");
}

TEST_F(StoredSchedule, ANullDateAndAnInvalidAmountAreStoredAsNullAndZero) {
    PIN_LOCALE_OR_SKIP(german, "de_DE.UTF-8");
    DepreciationPeriod period;
    period.Reset();
    period.CurrentDepreciation = Cy(1234, 5000);
    // An invalid amount is written as 0.0 while a valid zero is written as 0.0000, so the expected
    // text tells the two apart. The decimal point matters under the German locale: a comma in
    // 1234,5000 would split the amount into two entries of the VALUES list.
    period.AccumulatedDepreciation.SetStatus(COleCurrency::invalid);
    EXPECT_EQ(
        period.BuildInsertSQL(9),
        "INSERT INTO [DepreciationInfo] (AssetID, EndDate, CurrentDepreciation, AccumulatedDepreciation, "
        "CarryingValue, Monthly) VALUES (9,NULL,1234.5000,0.0,0.0000,false);");
    ASSERT_TRUE(period.WriteDepreciationInfoRow(database, 9));
    EXPECT_TRUE(Value("SELECT [EndDate] FROM [DepreciationInfo] WHERE [AssetID] = 9").IsNull());
    EXPECT_EQ(Value("SELECT [CurrentDepreciation] FROM [DepreciationInfo] WHERE [AssetID] = 9").AsCurrency(),
              Cy(1234, 5000));
    EXPECT_EQ(
        Value("SELECT [AccumulatedDepreciation] FROM [DepreciationInfo] WHERE [AssetID] = 9").AsCurrency(),
        Cy(0));
}

TEST_F(StoredSchedule, DisposalValuesAreWrittenToTheItem) {
    const long id = AddItem("A1");
    Item(id, DEPRECIATION_STRAIGHT_LINE, Cy(1000), Cy(0), 5, Date(2020, 1, 1));
    // Straight line gives 200 a year. Two full years plus two months of 2022 make 400 + 33.3333 =
    // 433.3333 accumulated, which leaves a book value of 566.6667. Selling for 500 gives 500 -
    // 566.6667, a loss of 66.6667.
    calc.m_PlacedOutService = Date(2022, 3, 10);
    calc.m_SoldFor = Cy(500);
    calc.StoreSchedule();
    auto column = [&](const char* name) {
        return Value(wxString::Format("SELECT [%s] FROM [Assets] WHERE [ID] = %ld", name, id)).AsCurrency();
    };
    EXPECT_EQ(column("DisposalAccumDepr"), Cy(433, 3333));
    EXPECT_EQ(column("DisposalBV"), Cy(566, 6667));
    EXPECT_EQ(column("DisposalGainLoss"), Cy(-66, 6667));
    // Stored again without the disposal, the values become zeros.
    calc.m_PlacedOutService = COleDateTime::Null();
    calc.StoreSchedule();
    EXPECT_EQ(column("DisposalBV"), Cy(0));
    EXPECT_EQ(column("DisposalGainLoss"), Cy(0));
}

TEST_F(StoredSchedule, ARefusedComputationStoresNothing) {
    const long id = AddItem("A1");
    // A life of 500 years is far beyond what the period tables hold, so the computation is refused
    // and StoreSchedule must insert no rows for the item.
    Item(id, DEPRECIATION_STRAIGHT_LINE, Cy(1000), Cy(0), 500, Date(2020, 1, 1));
    calc.StoreSchedule();
    EXPECT_EQ(calc.GetLastRefusal(), CDepreciationCalc::Refusal::LifeTooLong);
    EXPECT_TRUE(ReadRows(wxString::Format("[AssetID] = %ld", id)).empty());
}

TEST_F(StoredSchedule, AMonthlyRefusalStoresNeitherScheduleAndShowsNoOtherItemsMonths) {
    // Under Full Year a 100-year life fits the yearly table (100 whole fiscal years from
    // 1 January) but its months, counted from June, would need 101 groups: the monthly pass
    // refuses after the yearly pass succeeded.
    const long earlier = AddItem("A1"), item = AddItem("A2");
    // Storing this item first fills both of the calculator's tables, 5 years and 60 months.
    // Anything the later refusal failed to clear would then be visible as valid end dates.
    Item(earlier, DEPRECIATION_SUM_OF_YEARS, Cy(1500), Cy(0), 5, Date(2021, 1, 1));
    calc.StoreSchedule();
    ASSERT_EQ(ReadRows(wxString::Format("[AssetID] = %ld", earlier)).size(), 5u + 60u);

    settings.Load(CompanyDepreciationSettings{1, CONVENTION_FULL_YEAR});
    // The 1200 months split into 7 for June to December 2000, 99 full years and 5 months left
    // over: 1 + 99 + 1 = 101 groups, one more than fits.
    Item(item, DEPRECIATION_DOUBLE_DECLINING, Cy(100000), Cy(0), 100, Date(2000, 6, 10));
    calc.m_PlacedOutService = Date(2010, 3, 10);
    // A marker value that the computation would not produce by chance, so an overwritten field can
    // be told from one left alone.
    calc.m_DisposalBV = Cy(77);
    calc.StoreSchedule();
    EXPECT_EQ(calc.GetLastRefusal(), CDepreciationCalc::Refusal::LifeTooLong);
    EXPECT_TRUE(calc.GetLastRefusalText().Contains("too long"));
    EXPECT_TRUE(ReadRows(wxString::Format("[AssetID] = %ld", item)).empty())
        << "neither yearly nor monthly rows";
    // A completed store writes amounts here, zeros included when there is no disposal. NULL
    // therefore shows that no update ran for this item.
    EXPECT_EQ(Value(wxString::Format("SELECT [DisposalBV] FROM [Assets] WHERE [ID] = %ld", item)).IsNull(),
              true)
        << "no disposal values written";
    EXPECT_EQ(calc.m_DisposalBV, Cy(77)) << "the item's own disposal values are kept";
    // The tables hold nothing of the earlier item nor half of this one.
    EXPECT_FALSE(calc.m_MonthlyPeriods[0].EndDate.IsValid());
    EXPECT_FALSE(calc.m_YearlyPeriods[0].EndDate.IsValid());
    EXPECT_TRUE(reportedErrors().empty());
    // The earlier item's rows are untouched.
    EXPECT_EQ(ReadRows(wxString::Format("[AssetID] = %ld", earlier)).size(), 5u + 60u);
}

TEST_F(StoredSchedule, AFailingStatementIsReportedAndTheRestGoesOn) {
    database.Execute("DROP TABLE [Assets]");
    // The id is a plain number because the Assets table is gone and no item row can be added to
    // it.
    const long id = 5;
    Item(id, DEPRECIATION_STRAIGHT_LINE, Cy(1200), Cy(0), 1, Date(2021, 1, 1));
    calc.StoreSchedule();
    // The disposal updates fail at the first statement; the schedule rows are stored anyway.
    EXPECT_EQ(reportedErrors().size(), 1u);
    EXPECT_EQ(ReadRows("[AssetID] = 5").size(), 1u + 12u);
}

// Every stored value as the file holds it: its storage kind and its exact bits, so that two
// ways of storing the same schedules can be compared value for value.
std::vector<std::string> StoredValues(CDaoDatabase& database, const std::string& sql) {
    std::vector<std::string> out;
    jet::Statement query(database.GetHandle(), sql);
    while (query.Step()) {
        std::string row;
        for (int column = 0; column < query.ColumnCount(); ++column) {
            // The leading letter keeps equal-looking values of different storage kinds apart, so
            // integer 1, floating-point 1.0 and text "1" give three different strings.
            switch (query.ColumnType(column)) {
            case SQLITE_INTEGER:
                row += "i" + std::to_string(query.ColumnInt64(column));
                break;
            case SQLITE_FLOAT: {
                char bits[40];
                // The hexadecimal form shows a double exactly, whereas a rounded decimal text
                // could make two slightly different values look equal. The longest finite value
                // needs about 25 characters with its prefix, so the buffer has room to spare.
                std::snprintf(bits, sizeof bits, "r%a", query.ColumnDouble(column));
                row += bits;
                break;
            }
            case SQLITE_NULL:
                row += "null";
                break;
            default:
                row += "t" + query.ColumnUtf8(column);
            }
            row += " ";
        }
        out.push_back(row);
    }
    return out;
}

TEST_F(StoredSchedule, PreparedRowsStoreWhatTheStatementTextsStored) {
    // Every method over amounts with odd ten-thousandths, negative book values and gains, a
    // disposal with and without a sale, under two fiscal years and conventions.
    struct Case {
        COleCurrency cost, salvage, soldFor;
        long life;
        COleDateTime inService, disposal;
    };
    const Case cases[] = {
        {Cy(1234, 5678), Cy(99, 9900), Cy(0), 3, Date(2021, 4, 10), COleDateTime::Null()},
        {Cy(1000), Cy(0), Cy(500), 5, Date(2020, 1, 1), Date(2022, 3, 10)},
        {Cy(77777, 7777), Cy(1, 1), Cy(-3, 3333), 7, Date(2019, 11, 30), Date(2024, 2, 29)},
        {Cy(0, 3), Cy(0), Cy(0), 2, Date(2021, 6, 15), Date(2021, 8, 1)},
    };
    const CompanyDepreciationSettings companies[] = {{1, CONVENTION_HALF_MONTH}, {7, CONVENTION_HALF_YEAR}};
    std::vector<long> ids;
    // One item for each combination: 2 companies * 7 methods * 4 cases = 56 ids.
    while (ids.size() < std::size(companies) * 7 * std::size(cases))
        ids.push_back(AddItem(wxString::Format("A%zu", ids.size())));

    // Stores every schedule, either through each period's own statement text and the three
    // disposal updates of old, or through the prepared statements.
    auto storeAll = [&](bool asStatementTexts) {
        // One transaction around the whole, as the run over every item has.
        database.BeginTrans();
        database.Execute("DELETE FROM DepreciationInfo");
        // Clearing the columns to NULL keeps the first run's values from passing as results of the
        // second run if that one failed to write them.
        database.Execute(
            "UPDATE Assets SET DisposalGainLoss = NULL, DisposalAccumDepr = NULL, DisposalBV = NULL");
        // Restarts for each run, so both runs walk the same nested loops and give the same id to
        // the same combination. Without that the item-by-item comparison would mean nothing.
        size_t next = 0;
        for (const CompanyDepreciationSettings& company : companies) {
            settings.Load(company);
            for (int method = 1; method <= 7; ++method)
                for (const Case& c : cases) {
                    Item(ids[next++], method, c.cost, c.salvage, c.life, c.inService);
                    // Set after Item, which leaves the disposal fields alone. Every round assigns
                    // both, so the disposal of one case cannot leak into the next.
                    calc.m_PlacedOutService = c.disposal;
                    calc.m_SoldFor = c.soldFor;
                    if (!asStatementTexts) {
                        calc.StoreSchedule();
                        continue;
                    }
                    calc.Compute(false, false);
                    // Yearly periods go in before the months, in the order StoreSchedule uses,
                    // because the two runs are compared row by row in key order.
                    for (const auto* table : {&calc.m_YearlyPeriods, &calc.m_MonthlyPeriods})
                        for (const DepreciationPeriod& p : *table) {
                            if (!p.EndDate.IsValid())
                                break;
                            // A failed assertion returns from the lambda only, not from the test.
                            // It also requires the lambda to return void.
                            ASSERT_TRUE(p.WriteDepreciationInfoRow(database, calc.m_ID));
                        }
                    const wxString where = wxString::Format(" WHERE ID = %ld", calc.m_ID);
                    for (const auto& [column, amount] :
                         {std::pair{"DisposalGainLoss", &calc.m_DisposalGainLoss},
                          std::pair{"DisposalAccumDepr", &calc.m_DisposalAccumDepr},
                          std::pair{"DisposalBV", &calc.m_DisposalBV}})
                        ASSERT_TRUE(depreciation::ExecuteStatement(
                            database, wxString("UPDATE [Assets] SET [") + column +
                                          "] = " + depreciation::AmountToSQL(*amount) + where));
                }
        }
        database.CommitTrans();
    };
    // The key only orders the rows and is not selected, so the two runs may number their rows
    // differently and still compare equal.
    const std::string rowsSql = "SELECT AssetID, EndDate, CurrentDepreciation, AccumulatedDepreciation, "
                                "CarryingValue, Monthly FROM DepreciationInfo ORDER BY ID";
    const std::string itemsSql =
        "SELECT ID, DisposalGainLoss, DisposalAccumDepr, DisposalBV FROM Assets ORDER BY ID";
    storeAll(true);
    // Both snapshots have to be taken before the second run, which deletes these rows and resets
    // the item columns.
    const auto textRows = StoredValues(database, rowsSql), textItems = StoredValues(database, itemsSql);
    storeAll(false);
    // Guards the comparisons below, since two empty results would also be equal.
    ASSERT_GT(textRows.size(), 1000u);
    EXPECT_EQ(StoredValues(database, rowsSql), textRows);
    EXPECT_EQ(StoredValues(database, itemsSql), textItems);
    EXPECT_TRUE(reportedErrors().empty());
}

TEST(DepreciationInfoSetFilter, SelectsTheRowsOfAnItemAndAKind) {
    // No database is needed, because the set is never opened and only builds texts here.
    CDepreciationInfoSet set(nullptr);
    EXPECT_EQ(set.GetParentFilter(42, "Asset", "MonthlyDepreciation"), " [AssetID] = 42 AND Monthly = true");
    EXPECT_EQ(set.GetParentFilter(42, "Asset", "Depreciation"), " [AssetID] = 42 AND Monthly = false");
    // An unknown kind adds no Monthly condition, so this filter selects an item's yearly and
    // monthly rows together.
    EXPECT_EQ(set.GetParentFilter(42, "Asset", "Other"), " [AssetID] = 42");
    // For a parent other than Asset only the kind condition comes back, starting with AND. It is
    // not a complete filter by itself and has to follow another condition.
    EXPECT_EQ(set.GetParentFilter(42, "Category", "Depreciation"), " AND Monthly = false");
    EXPECT_EQ(set.GetParentFilter(42, "Category", "Other"), "");
    EXPECT_EQ(set.GetDefaultSQL(), "[DepreciationInfo]");
    EXPECT_EQ(set.GetSelectSQL(false), "SELECT * FROM DepreciationInfo");
    EXPECT_EQ(set.GetColumnName(-1), "ID");
    EXPECT_EQ(set.GetColumnName(-2), "ID");
    EXPECT_EQ(set.GetColumnName(3), "");
    EXPECT_EQ(set.GetFieldText(1), "");
    // The key, the item id, the end date, three amounts and the Monthly flag.
    EXPECT_EQ(set.m_nFields, 7);
}

TEST_F(StoredSchedule, ParentFilterSelectsYearlyAndMonthlyRows) {
    const long id = AddItem("A1");
    Item(id, DEPRECIATION_STRAIGHT_LINE, Cy(1000), Cy(100), 3, Date(2021, 4, 10));
    calc.StoreSchedule();
    // This set only supplies the filter texts. ReadRows opens a set of its own for each query.
    CDepreciationInfoSet set(&database);
    EXPECT_EQ(ReadRows(set.GetParentFilter(id, "Asset", "Depreciation")).size(), 4u);
    EXPECT_EQ(ReadRows(set.GetParentFilter(id, "Asset", "MonthlyDepreciation")).size(), 36u);
}

TEST_F(StoredSchedule, FindByIdAndCopyColumnValues) {
    const long id = AddItem("A1");
    Item(id, DEPRECIATION_STRAIGHT_LINE, Cy(1000), Cy(100), 3, Date(2021, 4, 10));
    calc.StoreSchedule();
    // Relies on consecutive keys with the yearly rows first. The yearly amounts are 225, 300, 300
    // and 75, so the third row is the full year 2023 with 300.
    const long thirdRow = Value("SELECT MIN([ID]) FROM [DepreciationInfo]").AsLong() + 2;

    CDepreciationInfoSet set(&database);
    // FindByID takes the key to look for from m_ID and, when it succeeds, loads the other fields
    // from the row found.
    set.m_ID = thirdRow;
    ASSERT_TRUE(set.FindByID());
    EXPECT_EQ(set.m_ID, thirdRow);
    EXPECT_EQ(set.m_CurrentDepreciation, Cy(300));
    EXPECT_EQ(Text(set.m_EndDate), "2023-12-31");

    CDepreciationInfoSet copy(&database);
    // Both values differ from the source row, which has another key and is a yearly row with
    // Monthly false, so copying either field by mistake would be noticed.
    copy.m_ID = 99;
    copy.m_Monthly = true;
    copy.CopyColumnValues(set);
    EXPECT_EQ(copy.m_ID, 99) << "the key is not copied";
    EXPECT_TRUE(copy.m_Monthly) << "nor the kind";
    EXPECT_EQ(copy.m_AssetID, id);
    EXPECT_EQ(copy.m_EndDate, set.m_EndDate);
    EXPECT_EQ(copy.m_CarryingValue, set.m_CarryingValue);
    set.Close();

    CDepreciationInfoSet missing(&database);
    missing.m_ID = 1000000;
    EXPECT_FALSE(missing.FindByID());
    // A search that finds nothing leaves the set closed, so no Close call follows.
    EXPECT_FALSE(missing.IsOpen());
}

// ---- Company settings written through to CompanyInfo ----

class CompanySettingsFile : public DataFileTest {
protected:
    void AddCompanyRow(int fiscalStart, int convention) {
        database.Execute(wxString::Format("INSERT INTO [CompanyInfo] ([CompanyName], [FiscalYearStart], "
                                          "[PartialYearConvention]) VALUES ('C', %d, %d)",
                                          fiscalStart, convention));
    }
    // The condition is appended to WHERE as it stands, so it must be a complete SQL condition.
    long CountRows(const wxString& condition) {
        return Value("SELECT COUNT(*) FROM [CompanyInfo] WHERE " + condition).AsLong();
    }
};

TEST_F(CompanySettingsFile, SettersUpdateEveryCompanyRow) {
    AddCompanyRow(1, 3);
    AddCompanyRow(1, 3);
    CCompanyDepreciationSettings settings(CompanyDepreciationSettings{1, 3});
    // The database must be attached before the setters run. Without one they change only the value
    // in memory.
    settings.AttachDatabase(&database);
    settings.SetFiscalYearStartMonth(7);
    settings.SetPartialYearConvention(CONVENTION_FULL_YEAR);
    EXPECT_EQ(CountRows("[FiscalYearStart] = 7 AND [PartialYearConvention] = 0"), 2);
    EXPECT_EQ(settings.GetFiscalYearStartMonth(), 7);
}

TEST_F(CompanySettingsFile, AnInvalidMonthIsCorrectedAndWrittenBack) {
    for (int stored : {0, 13}) {
        // Empties the table for each round. Otherwise the row corrected to 1 in the first round
        // would be counted again in the second, giving 2.
        database.Execute("DELETE * FROM [CompanyInfo]");
        AddCompanyRow(stored, 3);
        CCompanyDepreciationSettings settings(CompanyDepreciationSettings{stored, 3});
        // The constructor knew no database, so the correction can reach the file only from here
        // on, either on attaching or when the getter is called. The row count therefore comes
        // after both.
        settings.AttachDatabase(&database);
        EXPECT_EQ(settings.GetFiscalYearStartMonth(), 1);
        EXPECT_EQ(CountRows("[FiscalYearStart] = 1"), 1) << stored;
    }
}

TEST_F(CompanySettingsFile, AFailingUpdateIsReportedAndTheValueKept) {
    // With the table gone the setter's update must fail. That yields one reported error, while the
    // new convention still takes effect in memory.
    database.Execute("DROP TABLE [CompanyInfo]");
    CCompanyDepreciationSettings settings;
    settings.AttachDatabase(&database);
    settings.SetPartialYearConvention(CONVENTION_FULL_MONTH);
    EXPECT_EQ(reportedErrors().size(), 1u);
    EXPECT_EQ(settings.GetPartialYearConvention(), CONVENTION_FULL_MONTH);
}

} // namespace
