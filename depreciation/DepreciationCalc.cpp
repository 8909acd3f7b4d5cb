/*
 * Works out an item's depreciation by year and by month under the straight-line, sum-of-years,
 * declining-balance and percentage methods. LoadInputs fills the members; Compute then picks the
 * yearly pass by method and follows it with the monthly one. PrepareYearly and PrepareMonthly set
 * up a Frame of dates, from which DeriveCounts derives the period counts kept in shared members. A
 * refusal is recorded in m_lastRefusal, which Compute clears at its start and GetLastRefusalText
 * puts into words. StoreSchedule deletes the item's rows and computes again with storing switched
 * on.
 */
#include "depreciation/DepreciationCalc.h"

#include "depreciation/DepreciationArithmetic.h"
#include "depreciation/DepreciationSettings.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/ui/StringTable.h"

using namespace depreciation;

namespace {
// "The useful life is too long ..." shown when a schedule would not fit its table.
constexpr unsigned kLifeTooLongText = 41701;
} // namespace

// Both tables get their full size here; the reset methods clear the entries and keep the size.
CDepreciationCalc::CDepreciationCalc()
    : m_YearlyPeriods(kMaxYearlyPeriods), m_MonthlyPeriods(kMaxMonthlyPeriods),
      m_pSettings(&CCompanyDepreciationSettings::Application()) {
    m_SalvageValue = COleCurrency();
    m_AmountPaid = COleCurrency();
}

CDepreciationCalc::~CDepreciationCalc() = default;

void CDepreciationCalc::SetSettings(CCompanyDepreciationSettings* settings) {
    // Null goes back to the application's settings, so m_pSettings can be used without a test.
    // Settings passed in must stay alive as long as they are in use here.
    m_pSettings = settings ? settings : &CCompanyDepreciationSettings::Application();
}

void CDepreciationCalc::LoadInputs(const DepreciationInputs& in) {
    m_PlacedOutService = in.PlacedOutService;
    m_PlacedIntoService = in.PlacedIntoService;
    m_DepMethod = in.DepMethod;
    m_LifeInYears = in.LifeInYears;
    m_LifeInMonths = in.LifeInMonths;
    m_BusinessUsePct = in.BusinessUsePct;
    m_SalvageValue = in.SalvageValue;
    m_AmountPaid = in.AmountPaid;
    // A database null arrives as a marker number. Turned into 0 it means no prior depreciation,
    // since DeriveCounts asks for an offset of at least 1.
    m_PriorEndingOffset = in.PriorEndingOffset == AFX_DAO_LONG_PSEUDO_NULL ? 0 : in.PriorEndingOffset;
    m_PriorDepreciation = in.PriorDepreciation;
    m_UsePrior = in.UsePrior;
    m_DepFirstYear = in.DepFirstYear;
    m_PriorEndingPeriod = in.PriorEndingPeriod;
    m_NewDepPercent = in.NewDepPercent;
    m_DepPercent = in.DepPercent;
    m_ID = in.ID;
    m_DisposalAccumDepr = in.DisposalAccumDepr;
    m_DisposalBV = in.DisposalBV;
    m_DisposalGainLoss = in.DisposalGainLoss;
    m_SoldFor = in.SoldFor;
}

// Copies the tables, the dates, the counts and the layout. The amounts, the prior depreciation,
// the disposal values, the item's ID and the settings are not copied, so the target keeps its own.
void CDepreciationCalc::CopyFrom(const CDepreciationCalc& other) {
    m_YearlyPeriods = other.m_YearlyPeriods;
    m_MonthlyPeriods = other.m_MonthlyPeriods;
    m_PlacedOutService = other.m_PlacedOutService;
    m_PlacedIntoService = other.m_PlacedIntoService;
    m_DepMethod = other.m_DepMethod;
    m_LifeInYears = other.m_LifeInYears;
    m_LifeInMonths = other.m_LifeInMonths;
    m_BusinessUsePct = other.m_BusinessUsePct;
    m_PriorEndingOffset = other.m_PriorEndingOffset;
    m_UsePrior = other.m_UsePrior;
    m_DepFirstYear = other.m_DepFirstYear;
    m_NewDepPercent = other.m_NewDepPercent;
    m_DepPercent = other.m_DepPercent;
    m_PeriodCount = other.m_PeriodCount;
    m_FirstYearOffset = other.m_FirstYearOffset;
    m_DisposalMonths = other.m_DisposalMonths;
    m_FirstYearMonths = other.m_FirstYearMonths;
    m_EndPeriodIndex = other.m_EndPeriodIndex;
    m_CellPadding = other.m_CellPadding;
    m_CellSpacing = other.m_CellSpacing;
    m_TableBorder = other.m_TableBorder;
    m_frame = other.m_frame;
    m_yearlyCount = other.m_yearlyCount;
}

// A quiet test that records no refusal. Unlike CheckInputs it also wants a business use from 1 to
// 100 percent, and it does not look at the disposal date.
bool CDepreciationCalc::HasDepreciationData() const {
    return m_AmountPaid.IsValid() && m_SalvageValue.IsValid() && m_PlacedIntoService.IsValid() &&
           m_AmountPaid > m_SalvageValue && m_LifeInYears > 0 && m_BusinessUsePct >= 1 &&
           m_BusinessUsePct <= 100;
}

// Answers the fiscal year, named by the calendar year it starts in, and may also move the caller's
// date. With a July start, March 2020 belongs to 2019. The full-year convention moves that date to
// 1 July 2019, the half-year convention to the middle of the year.
int CDepreciationCalc::GetFiscalYearOfDate(COleDateTime& date) const {
    if (!date.IsValid())
        return 0;
    const int fs = m_pSettings->GetFiscalYearStartMonth();
    const int year = date.GetYear();
    const int fiscalYear = date.GetMonth() < fs ? year - 1 : year;
    switch (m_pSettings->GetPartialYearConvention()) {
    case CONVENTION_FULL_YEAR:
        date = MakeDate(fiscalYear, fs, 1);
        break;
    case CONVENTION_HALF_YEAR:
        // A middle past December falls in the next calendar year: a January start gives 1 July of
        // the same year, a July start 1 January of the next.
        date = fs + 6 <= 12 ? MakeDate(fiscalYear, fs + 6, 1) : MakeDate(fiscalYear + 1, fs - 6, 1);
        break;
    default:
        break;
    }
    return fiscalYear;
}

void CDepreciationCalc::ResetYearlyTable() {
    for (auto& period : m_YearlyPeriods)
        period.Reset();
}

void CDepreciationCalc::ResetMonthlyTable() {
    for (auto& period : m_MonthlyPeriods)
        period.Reset();
}

wxString CDepreciationCalc::GetLastRefusalText() const {
    if (m_lastRefusal == Refusal::LifeTooLong)
        return LoadStringResource(kLifeTooLongText);
    return wxString();
}

// Always answers false, so a check can record its reason and leave in one statement.
bool CDepreciationCalc::Refuse(Refusal why) {
    m_lastRefusal = why;
    return false;
}

bool CDepreciationCalc::CheckInputs() {
    if (!m_PlacedIntoService.IsValid())
        return Refuse(Refusal::MissingInputs);
    // A disposal on the very day the item was placed into service passes; only an earlier one is
    // refused.
    if (IsDateSet(m_PlacedOutService) && DateBefore(m_PlacedOutService, m_PlacedIntoService))
        return Refuse(Refusal::MissingInputs);
    if (m_SalvageValue.GetStatus() == COleCurrency::null)
        return Refuse(Refusal::MissingInputs);
    if (m_LifeInYears < 1)
        return Refuse(Refusal::MissingInputs);
    if (!m_AmountPaid.IsValid())
        return Refuse(Refusal::MissingInputs);
    // Equal amounts are refused too: 500 paid with a salvage value of 500 leaves nothing to
    // depreciate.
    if (!(m_AmountPaid > m_SalvageValue))
        return Refuse(Refusal::MissingInputs);
    return true;
}

// Counts calendar years, the disposal year included unless the disposal falls on New Year's Day.
// From a start in 2018, June 2020 gives 3 periods and 1 January 2020 gives 2.
int CDepreciationCalc::DisposalPeriodCount(const Frame& frame) const {
    const COleDateTime& o = frame.disposal;
    const bool newYearsDay = o.GetMonth() == 1 && o.GetDay() == 1;
    return o.GetYear() - frame.start.GetYear() + (newYearsDay ? 0 : 1);
}

// Turns the frame's dates into counts. The shared members are written only at the end, so a
// refusal leaves the earlier counts standing, though the frame may already be partly filled.
bool CDepreciationCalc::DeriveCounts(Frame& frame, bool shortenAtDisposal, bool capAtTable) {
    const int fs = frame.fiscalStart;
    const COleDateTime& d = frame.start;
    // Months from the fiscal year's start to the start month. With a July start, March gives 3 - 7
    // + 12 = 8, which leaves 4 months in the first year.
    long offset = d.GetMonth() - fs;
    if (offset < 0)
        offset += 12;
    // A start inside the fiscal year spreads the life over one more period: 5 years from March
    // with a July fiscal start touch 6 fiscal years, while 5 years from July fill exactly 5.
    long periodCount = d.GetMonth() == fs ? m_LifeInYears : m_LifeInYears + 1;
    if (periodCount < 1)
        return Refuse(Refusal::MissingInputs);
    // The tables have a fixed size: a life that does not fit is refused, never clipped.
    if (periodCount > kMaxYearlyPeriods)
        return Refuse(Refusal::LifeTooLong);

    long disposalMonths = 0;
    frame.disposed = IsDateSet(m_PlacedOutService);
    if (frame.disposed) {
        frame.disposal = m_PlacedOutService;
        ApplyMidMonthRule(frame.disposal, frame.convention);
        if (!frame.disposal.IsValid())
            return Refuse(Refusal::MissingInputs);
        const COleDateTime& o = frame.disposal;
        // Counted from the fiscal year's start: with a July start, a disposal in February gives 2
        // - 7 + 12 = 7. The next test replaces this when the item came and went in one year, so
        // August to November gives 3.
        disposalMonths = o.GetMonth() - fs;
        if (disposalMonths < 0)
            disposalMonths += 12;
        // Months in service within the in-service year itself.
        if (d.GetMonth() >= fs && o.GetYear() == d.GetYear() && o.GetMonth() > d.GetMonth())
            disposalMonths = o.GetMonth() - d.GetMonth();
        if (shortenAtDisposal) {
            periodCount = DisposalPeriodCount(frame);
            if (periodCount < 1)
                return Refuse(Refusal::MissingInputs);
            if (periodCount > kMaxYearlyPeriods) {
                // The cap applies only to the count taken from the disposal date. A life too long
                // for the table has been refused above, whatever capAtTable says.
                if (!capAtTable)
                    return Refuse(Refusal::LifeTooLong);
                periodCount = kMaxYearlyPeriods;
            }
        }
    }

    frame.priorInUse = m_UsePrior && m_PriorEndingOffset >= 1 && m_PriorDepreciation.IsValid() &&
                       m_PriorDepreciation > COleCurrency();
    // The prior offset is the number of the first period still to compute: with 6 periods and an
    // offset of 3, periods 3 to 6 remain, which is 6 - 3 + 1 = 4.
    frame.activeLength = frame.priorInUse ? static_cast<int>(periodCount - m_PriorEndingOffset + 1)
                                          : static_cast<int>(periodCount);
    // Prior depreciation that covers more years than the schedule has leaves nothing to compute.
    if (frame.activeLength < 1)
        return Refuse(Refusal::MissingInputs);

    m_FirstYearOffset = offset;
    m_FirstYearMonths = 12 - offset;
    m_PeriodCount = periodCount;
    m_DisposalMonths = disposalMonths;
    return true;
}

// The order matters: the mid-month rule may move the start, the fiscal year is taken from the
// moved date, and DeriveCounts then works with the final one.
bool CDepreciationCalc::PrepareYearly(Frame& frame, bool shortenAtDisposal) {
    frame = Frame();
    frame.fiscalStart = m_pSettings->GetFiscalYearStartMonth();
    frame.convention = m_pSettings->GetPartialYearConvention();
    frame.start = m_PlacedIntoService;
    ApplyMidMonthRule(frame.start, frame.convention);
    if (!frame.start.IsValid())
        return Refuse(Refusal::MissingInputs);
    // This call may move frame.start to fit the convention, so the date is checked again. Under
    // the full-year convention the start month becomes the fiscal start, giving a first year of 12
    // months.
    frame.firstFiscalYear = GetFiscalYearOfDate(frame.start);
    if (!frame.start.IsValid())
        return Refuse(Refusal::MissingInputs);
    return DeriveCounts(frame, shortenAtDisposal);
}

// Differs from PrepareYearly in that GetFiscalYearOfDate is not called: the start keeps its own
// month and firstFiscalYear keeps the value a new Frame has. The schedule is shortened at a
// disposal in each case.
bool CDepreciationCalc::PrepareMonthly(Frame& frame, bool capAtTable) {
    frame = Frame();
    frame.fiscalStart = m_pSettings->GetFiscalYearStartMonth();
    frame.convention = m_pSettings->GetPartialYearConvention();
    frame.start = m_PlacedIntoService;
    if (!frame.start.IsValid())
        return Refuse(Refusal::MissingInputs);
    ApplyMidMonthRule(frame.start, frame.convention);
    if (!frame.start.IsValid())
        return Refuse(Refusal::MissingInputs);
    return DeriveCounts(frame, true, capAtTable);
}

// Index 0 is the first period computed, not the first in service. With a first fiscal year of 2018
// and a prior offset of 3, index 0 is 2018 + 0 + 2 = 2020.
int CDepreciationCalc::FiscalYearOfPeriod(const Frame& frame, int periodIndex) const {
    return frame.firstFiscalYear + periodIndex +
           (frame.priorInUse ? static_cast<int>(m_PriorEndingOffset) - 1 : 0);
}

// Places the disposal against one period. With a January start and a period in 2020, a disposal in
// 2021 gives Full, one in 2019 Before and one in May 2020 During.
CDepreciationCalc::DisposalTest CDepreciationCalc::TestDisposal(const Frame& frame, int periodIndex) const {
    const COleDateTime start = MakeDate(FiscalYearOfPeriod(frame, periodIndex), frame.fiscalStart, 1);
    // The day is taken off only from a valid date; an invalid start is passed on as it is.
    const COleDateTime dayBefore = start.IsValid() ? start - COleDateTimeSpan(1, 0, 0, 0) : start;
    const COleDateTime& o = frame.disposal;
    // Calendar years are compared, as the schedule has always done.
    if (DateAfter(o, dayBefore) && o.GetYear() > start.GetYear())
        return DisposalTest::Full;
    if (DateBefore(o, start))
        return DisposalTest::Before;
    return DisposalTest::During;
}

void CDepreciationCalc::Compute(bool store, bool allowPercentWithoutLife) {
    // Cleared first, since the test after the switch must see only what this pass refused.
    m_lastRefusal = Refusal::None;
    switch (m_DepMethod) {
    case DEPRECIATION_STRAIGHT_LINE:
        ComputeStraightLine(store);
        break;
    case DEPRECIATION_SUM_OF_YEARS:
        ComputeSumOfYears(store);
        break;
    case DEPRECIATION_DOUBLE_DECLINING:
        // The two numbers are the declining rate as a fraction: 2/1 is double, and below 3/2 is
        // 150, 5/4 is 125 and 7/4 is 175 percent.
        ComputeDecliningBalance(2, 1, store);
        break;
    case DEPRECIATION_PERCENTAGE:
        // Only a life of exactly 0 takes this way, and only if the caller allows it. StoreSchedule
        // does not, so there a life of 0 goes to ComputePercentage.
        if (allowPercentWithoutLife && m_LifeInYears == 0)
            ComputePercentageNoLife(store);
        else
            ComputePercentage(store);
        break;
    case DEPRECIATION_150_DECLINING:
        ComputeDecliningBalance(3, 2, store);
        break;
    case DEPRECIATION_125_DECLINING:
        ComputeDecliningBalance(5, 4, store);
        break;
    case DEPRECIATION_175_DECLINING:
        ComputeDecliningBalance(7, 4, store);
        break;
    default:
        m_lastRefusal = Refusal::NoMethod;
        return;
    }
    // The monthly schedule is derived from the yearly one; it is not computed over a yearly
    // table that the refused pass left from an earlier computation.
    if (m_lastRefusal != Refusal::None)
        return;
    if (m_DepMethod == DEPRECIATION_STRAIGHT_LINE)
        ComputeStraightLineMonthly(store);
    else
        ComputeMonthly(store);
}

void CDepreciationCalc::StoreSchedule() {
    // One transaction around the item's rows keeps a save fast; each statement still succeeds
    // or fails on its own, so rows written before a failure stay, as without it.
    const bool ownTransaction = m_pDatabase && m_pDatabase->IsOpen() && !m_pDatabase->InTransaction();
    // A transaction is opened only if none is running. Otherwise the outer one stays in charge,
    // and its owner decides when to commit.
    if (ownTransaction) {
        try {
            m_pDatabase->BeginTrans();
        } catch (const CDaoException& e) {
            ReportDepreciationDaoError(e);
            // Leaving here keeps the old rows, as nothing has been deleted yet.
            return;
        }
    }
    // The old rows go before the new pass starts, and the commit below does not depend on its
    // outcome. A refused schedule therefore does not bring the old rows back.
    DeleteDepreciationInfoRows();
    Compute(true, false);
    if (ownTransaction) {
        try {
            m_pDatabase->CommitTrans();
        } catch (const CDaoException& e) {
            ReportDepreciationDaoError(e);
        }
    }
}

bool CDepreciationCalc::DeleteDepreciationInfoRows() {
    if (!m_pDatabase)
        return false;
    return ExecuteStatement(*m_pDatabase, "DELETE * FROM [DepreciationInfo] WHERE [AssetID] = " +
                                              wxString::Format("%ld", m_ID) + ";");
}

// Writes the three disposal values as the members hold them; nothing is computed here. The first
// statement that fails skips the rest, and values already written stay unless the caller runs a
// transaction and rolls it back.
bool CDepreciationCalc::UpdateDisposalValues() {
    if (!m_pDatabase)
        return false;
    const wxString where = " WHERE ID = " + wxString::Format("%ld", m_ID) + ";";
    return ExecuteStatement(*m_pDatabase, "UPDATE [Assets] SET [DisposalGainLoss] = " +
                                              AmountToSQL(m_DisposalGainLoss) + where) &&
           ExecuteStatement(*m_pDatabase, "UPDATE [Assets] SET [DisposalAccumDepr] = " +
                                              AmountToSQL(m_DisposalAccumDepr) + where) &&
           ExecuteStatement(*m_pDatabase,
                            "UPDATE [Assets] SET [DisposalBV] = " + AmountToSQL(m_DisposalBV) + where);
}
