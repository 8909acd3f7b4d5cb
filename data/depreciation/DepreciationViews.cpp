// What the schedule shows the user and hands to other subsystems: the rows of the yearly and
// monthly lists, the detail page's HTML table and the lookups of one period for the reports.
#include "core/Formatters.h"
#include "data/depreciation/DepreciationArithmetic.h"
#include "data/depreciation/DepreciationCalc.h"
#include "data/depreciation/DepreciationSettings.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTableScale = 0.209973;
const char* const kFont =
    "<font face=\"Arial, Verdana, Helvetica, sans-serif\" size=\"4\" color=\"#000000\">";

wxString Money(const COleCurrency& amount) {
    wxString text;
    formatters::FormatCurrency(amount, text, 1);
    return text;
}

// The zero date is what a default COleDateTime holds, so it counts as no date and gives the empty
// text. ListMonthlyPeriods uses that empty text as an end mark.
wxString DateText(const COleDateTime& date) {
    if (!date.IsValid() || double(date) == 0)
        return wxString();
    return date.Format(COleDateTime::VAR_DATEVALUEONLY);
}

bool IsSet(const COleDateTime& date) {
    return date.IsValid() && double(date) != 0;
}

// A valid zero is not usable, because the list loops take it as the end of the schedule; a
// negative amount is usable.
bool IsUsable(const COleCurrency& amount) {
    return amount.IsValid() && amount.m_cur != 0;
}

// The whole-day number drops the time of day, so two times on one date compare equal: 45000.75 and
// 45000.25 both give 45000.
long Day(const COleDateTime& date) {
    return long(std::floor(double(date)));
}

// The same month and day in another year (28 February for 29 February in a common year).
COleDateTime InYear(const COleDateTime& date, int year) {
    COleDateTime moved;
    // SetDate answers nonzero for a date that does not exist, and 29 February is the only day that
    // a change of year can remove.
    if (moved.SetDate(year, date.GetMonth(), date.GetDay()) != 0)
        moved.SetDate(year, date.GetMonth(), date.GetDay() - 1);
    return moved;
}

// One year before the date, plus a day.
COleDateTime YearBeforePlusDay(const COleDateTime& date) {
    // The result is the first day of the year that ends on the date: 31 December 2023 goes to 31
    // December 2022 and then to 1 January 2023.
    return COleDateTime(double(Day(InYear(date, date.GetYear() - 1))) + 1.0);
}

} // namespace

wxString CDepreciationCalc::GetAssetNumberPrefix() const {
    return m_AssetNumberText.empty() ? wxString() : "Asset#: " + m_AssetNumberText + " ";
}

wxString CDepreciationCalc::GetMethodText() const {
    wxString text = GetDepreciationMethodName(int(m_DepMethod));
    // Only the percentage method shows its rate: 12.5 gives "Percentage-12.5%" and 20 gives
    // "Percentage-20.%".
    if (m_DepMethod == 4) {
        // 12 significant digits; a whole rate keeps its decimal point ("20.").
        wxString rate = wxString::Format("%.12g", m_NewDepPercent);
        // A very small rate is printed with an exponent, such as 1e-05, and a point added after
        // that would spoil the number.
        if (!rate.Contains(".") && !rate.Contains("e"))
            rate << ".";
        text << "-" << rate << "%";
    }
    return text;
}

std::vector<CDepreciationCalc::ScheduleRow> CDepreciationCalc::ListAnnualPeriods() {
    std::vector<ScheduleRow> rows;
    if (!m_PlacedIntoService.IsValid() || !m_AmountPaid.IsValid() || !m_SalvageValue.IsValid() ||
        m_AmountPaid < m_SalvageValue)
        return rows;
    // The percentage method may come without a life, since ComputePercentageNoLife sets
    // m_LifeInYears from the number of amounts it produced.
    if (!((m_DepMethod == 4 || m_LifeInYears > 0) && m_BusinessUsePct >= 1 && m_BusinessUsePct <= 100))
        return rows;
    Compute(false, false);
    // A refused pass returns before it fills the table, so the periods there would not belong to
    // the current inputs.
    if (m_lastRefusal != Refusal::None)
        return rows;
    COleCurrency total(0, 0);
    // The bound by the table size keeps the index valid even when m_PeriodCount is larger.
    const long count = std::min<long>(m_PeriodCount, long(m_YearlyPeriods.size()));
    for (long i = 0; i < count; ++i) {
        const DepreciationPeriod& period = m_YearlyPeriods[i];
        // The first zero or invalid amount ends the list, so yearly amounts of 400, 300 and 0 give
        // two rows.
        if (!IsUsable(period.CurrentDepreciation))
            break;
        // Total and book value are built from the listed amounts, not read from the period. With a
        // cost of 1000 and two years of 200, the totals are 200 and 400 and the book values 800
        // and 600.
        total = total + period.CurrentDepreciation;
        rows.push_back({DateText(period.EndDate), Money(period.CurrentDepreciation), Money(total),
                        Money(m_AmountPaid - total)});
    }
    return rows;
}

std::vector<CDepreciationCalc::ScheduleRow> CDepreciationCalc::ListMonthlyPeriods() {
    std::vector<ScheduleRow> rows;
    // Unlike the annual list, this one needs a life for the percentage method too, because the
    // life sets the number of months.
    if (!m_PlacedIntoService.IsValid() || !m_AmountPaid.IsValid() || !m_SalvageValue.IsValid() ||
        m_AmountPaid < m_SalvageValue || m_LifeInYears <= 0 || m_BusinessUsePct < 1 || m_BusinessUsePct > 100)
        return rows;
    Compute(false, false);
    if (m_lastRefusal != Refusal::None)
        return rows;
    // A disposal after the middle of its month counts from the first of the next month.
    COleDateTime disposal = m_PlacedOutService;
    const bool disposed = IsSet(disposal);
    // 20 March 2024 becomes 1 April 2024, and 16 December 2024 becomes 1 January 2025; a disposal
    // up to the 15th keeps its date.
    if (disposed && disposal.GetDay() > 15) {
        const int month = disposal.GetMonth() == 12 ? 1 : disposal.GetMonth() + 1;
        disposal.SetDate(disposal.GetMonth() == 12 ? disposal.GetYear() + 1 : disposal.GetYear(), month, 1);
    }
    // A life of 5 years and 6 months allows at most 66 rows.
    const long count = std::min<long>(m_LifeInYears * 12 + m_LifeInMonths, long(m_MonthlyPeriods.size()));
    for (long i = 0; i < count; ++i) {
        const DepreciationPeriod& period = m_MonthlyPeriods[i];
        const wxString end = DateText(period.EndDate);
        if (!IsUsable(period.CurrentDepreciation) || end.empty())
            break;
        // A month that ends on or after the disposal day is left out. A disposal on 10 March makes
        // February the last row, while one on 20 March, moved to 1 April, still shows March.
        if (disposed && Day(period.EndDate) >= Day(disposal))
            break;
        rows.push_back({end, Money(period.CurrentDepreciation), Money(period.AccumulatedDepreciation),
                        Money(period.CarryingValue)});
    }
    return rows;
}

std::vector<wxString> CDepreciationCalc::ListFiscalYearEndTexts() const {
    std::vector<wxString> ends;
    if (!m_PlacedIntoService.IsValid() || m_LifeInYears < 1)
        return ends;
    COleDateTime start = m_PlacedIntoService;
    // The start date is adjusted before its fiscal year and month are read, in the same order as
    // in ComputePercentageNoLife, so that the offered dates agree with the computed schedule.
    depreciation::ApplyMidMonthRule(start, m_pSettings->GetPartialYearConvention());
    const int firstFiscalYear = GetFiscalYearOfDate(start);
    if (!start.IsValid())
        return ends;
    // An item that starts in the first fiscal month fills whole years. Any other start leaves a
    // partial first year whose remainder needs one more period, so a life of 5 gives 6 year ends.
    const int fiscalStart = m_pSettings->GetFiscalYearStartMonth();
    // As many as the yearly schedule has periods; a life too long for a schedule offers no more
    // than a schedule can hold.
    const long count = std::min<long>(start.GetMonth() == fiscalStart ? m_LifeInYears : m_LifeInYears + 1,
                                      kMaxYearlyPeriods);
    for (long i = 0; i < count; ++i) {
        // Each end is the day before the next fiscal year starts. With a July start and a first
        // fiscal year of 2023, the first end is 1 July 2024 less a day, 30 June 2024.
        const COleDateTime nextStart = depreciation::MakeDate(firstFiscalYear + 1 + int(i), fiscalStart, 1);
        ends.push_back(DateText(COleDateTime(double(Day(nextStart)) - 1.0)));
    }
    return ends;
}

wxString CDepreciationCalc::BuildAnnualTableHtml() {
    // Without data the result is empty text, but when data exists and ListAnnualPeriods yields
    // nothing, the table still comes out with its title and headings.
    if (!HasDepreciationData())
        return wxString();
    const std::vector<ScheduleRow> rows = ListAnnualPeriods();
    // The scaled sizes are truncated to whole pixels: 15 gives 3, and a value below 4.76 gives 0.
    // The percent sign is doubled only here, because this text passes through Format.
    wxString html = wxString::Format("<TABLE cellpadding=%d cellspacing=%d border=%d bordercolor=\"#999999\" "
                                     "width=\"100%%\">\r\n",
                                     int(m_CellPadding * kTableScale), int(m_CellSpacing * kTableScale),
                                     int(m_TableBorder * kTableScale));
    html << "<tr><td colspan=\"4\" align=\"center\" bgcolor=\"#CCCCFF\" width=\"100%\">" << kFont
         << "<b>Annual Depreciation Data (" << GetMethodText() << ")</b></font></td></tr>";
    html << "<tr>" << kFont << "<b>"
         << "<td align=\"center\" bgcolor=\"#CCCCFF\" width=\"15%\">Year Ending</td>"
         << "<td align=\"center\" bgcolor=\"#CCCCFF\" width=\"25%\">Depreciation for Year</td>"
         << "<td align=\"center\" bgcolor=\"#CCCCFF\" width=\"30%\">Total Depreciation</td>"
         << "<td align=\"center\" bgcolor=\"#CCCCFF\" width=\"30%\">Remaining Book Value</td>"
         << "</b></font></tr>";
    for (const ScheduleRow& row : rows)
        html << "<tr><td>" << row.endDate << "</td><td>" << row.depreciation << "</td><td>"
             << row.totalDepreciation << "</td><td>" << row.bookValue << "</td>";
    html << "</TABLE>\r\n";
    return html;
}

// True means that the date passed the range tests, not that a period was found. When no period
// ends on that day, the method text is set but the three amounts keep what the caller put in them.
bool CDepreciationCalc::GetPeriodDepreciation(const COleDateTime& periodEnd, wxString& methodText,
                                              COleCurrency& depreciation, COleCurrency& accumulated,
                                              COleCurrency& bookValue) {
    if (!m_PlacedIntoService.IsValid() || m_LifeInYears <= 0 || !periodEnd.IsValid())
        return false;
    // An item disposed of before the year that ends on periodEnd has nothing to report. For 31
    // December 2023 that year begins on 1 January 2023, so a disposal on 15 December 2022 answers
    // false.
    if (IsSet(m_PlacedOutService) && Day(m_PlacedOutService) < Day(YearBeforePlusDay(periodEnd)))
        return false;
    // The added year makes room for the last partial fiscal period. An item of 15 April 2020 with
    // a life of 5 may end its schedule on 31 December 2025, which a limit of 15 April 2025 would
    // reject.
    const COleDateTime lifeEnd =
        InYear(m_PlacedIntoService, m_PlacedIntoService.GetYear() + int(m_LifeInYears) + 1);
    if (Day(periodEnd) > Day(lifeEnd) || Day(periodEnd) < Day(m_PlacedIntoService))
        return false;
    methodText = GetMethodText();
    Compute(false, false);
    const long count = std::min<long>(m_PeriodCount, long(m_YearlyPeriods.size()));
    for (long i = 0; i < count; ++i) {
        const DepreciationPeriod& period = m_YearlyPeriods[i];
        // The date must be the exact end of a period; a day inside the period does not match.
        if (IsSet(period.EndDate) && Day(period.EndDate) == Day(periodEnd)) {
            depreciation = period.CurrentDepreciation;
            accumulated = period.AccumulatedDepreciation;
            bookValue = period.CarryingValue;
            break;
        }
    }
    return true;
}

// Works like GetPeriodDepreciation on the monthly table, including a true answer with untouched
// amounts when no month ends on periodEnd.
bool CDepreciationCalc::GetPeriodDepreciationMonthly(const COleDateTime& periodEnd, wxString& methodText,
                                                     COleCurrency& depreciation, COleCurrency& accumulated,
                                                     COleCurrency& bookValue) {
    if (!m_PlacedIntoService.IsValid() || m_LifeInYears <= 0 || !periodEnd.IsValid())
        return false;
    // Year times 12 plus month turns both dates into month counts, so the day plays no part. A
    // disposal in March 2024 (24291) still allows the period ending 31 March, but not April
    // (24292).
    if (IsSet(m_PlacedOutService) && m_PlacedOutService.GetYear() * 12 + m_PlacedOutService.GetMonth() <
                                         periodEnd.GetYear() * 12 + periodEnd.GetMonth())
        return false;
    // No year is added here: 15 April 2020 with a life of 5 gives 15 April 2025, so 31 March 2025
    // passes and 30 April 2025 does not.
    const COleDateTime lifeEnd =
        InYear(m_PlacedIntoService, m_PlacedIntoService.GetYear() + int(m_LifeInYears));
    if (Day(periodEnd) > Day(lifeEnd) || Day(periodEnd) < Day(m_PlacedIntoService))
        return false;
    methodText = GetMethodText();
    Compute(false, false);
    const long count = std::min<long>(m_LifeInYears * 12 + m_LifeInMonths, long(m_MonthlyPeriods.size()));
    for (long i = 0; i < count; ++i) {
        const DepreciationPeriod& period = m_MonthlyPeriods[i];
        if (IsSet(period.EndDate) && Day(period.EndDate) == Day(periodEnd)) {
            depreciation = period.CurrentDepreciation;
            accumulated = period.AccumulatedDepreciation;
            bookValue = period.CarryingValue;
            break;
        }
    }
    return true;
}

// Gives the accumulated depreciation of the last period once the date has reached that period's
// end. For an earlier date it still answers true and leaves the caller's amount alone, so the
// caller must set it beforehand.
bool CDepreciationCalc::GetFinalAccumulatedDepreciation(const COleDateTime& date, COleCurrency& accumulated) {
    if (!m_PlacedIntoService.IsValid() || m_LifeInYears < 1 || !date.IsValid())
        return false;
    if (IsSet(m_PlacedOutService) && Day(m_PlacedOutService) < Day(YearBeforePlusDay(date)))
        return false;
    Compute(false, false);
    const long count = std::min<long>(m_PeriodCount, long(m_YearlyPeriods.size()));
    // An empty schedule is no failure; the index below needs at least one period.
    if (count < 1)
        return true;
    const DepreciationPeriod& last = m_YearlyPeriods[count - 1];
    // A zero date means no date limit and takes the final sum at once. The IsSet test skips a last
    // slot that StoreYearlySchedule did not fill, as when a disposal cut the schedule short.
    if (IsSet(last.EndDate) && (double(date) == 0 || Day(date) >= Day(last.EndDate)))
        accumulated = last.AccumulatedDepreciation;
    return true;
}
