#include "data/depreciation/DepreciationCalc.h"

#include "data/depreciation/DepreciationArithmetic.h"
#include "data/depreciation/DepreciationInfoRows.h"
#include "data/depreciation/DepreciationSettings.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/ui/StringTable.h"

#include <algorithm>

using namespace depreciation;

namespace {
// "The useful life is too long ..." shown when a schedule would not fit its table.
constexpr unsigned kLifeTooLongText = 41701;
// "The depreciation rate must lie between 0 % and 100 % ..."
constexpr unsigned kRateOutOfRangeText = 41702;
// "The business-use percentage must lie between 1 and 100 ..."
constexpr unsigned kBusinessUseOutOfRangeText = 41703;
// An export without a schedule for another reason (no method, missing amounts or dates).
constexpr unsigned kNoScheduleText = 41704;
} // namespace

CDepreciationCalc::CDepreciationCalc()
    : m_YearlyPeriods(kMaxYearlyPeriods), m_MonthlyPeriods(kMaxMonthlyPeriods),
      m_pSettings(&CCompanyDepreciationSettings::Application()) {
    m_SalvageValue = COleCurrency();
    m_AmountPaid = COleCurrency();
}

CDepreciationCalc::~CDepreciationCalc() = default;

void CDepreciationCalc::SetSettings(CCompanyDepreciationSettings* settings) {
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
    m_monthlyCount = other.m_monthlyCount;
}

bool CDepreciationCalc::HasDepreciationData() const {
    return m_AmountPaid.IsValid() && m_SalvageValue.IsValid() && m_PlacedIntoService.IsValid() &&
           m_AmountPaid > m_SalvageValue && m_LifeInYears > 0 && m_BusinessUsePct >= 1 &&
           m_BusinessUsePct <= 100;
}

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
    switch (m_lastRefusal) {
    case Refusal::LifeTooLong:
        return LoadStringResource(kLifeTooLongText);
    case Refusal::RateOutOfRange:
        return LoadStringResource(kRateOutOfRangeText);
    case Refusal::BusinessUseOutOfRange:
        return LoadStringResource(kBusinessUseOutOfRangeText);
    default:
        return wxString();
    }
}

wxString CDepreciationCalc::GetNoScheduleText() const {
    const wxString refusal = GetLastRefusalText();
    return refusal.empty() ? LoadStringResource(kNoScheduleText) : refusal;
}

bool CDepreciationCalc::Refuse(Refusal why) {
    m_lastRefusal = why;
    return false;
}

bool CDepreciationCalc::CheckInputs() {
    if (!m_PlacedIntoService.IsValid())
        return Refuse(Refusal::MissingInputs);
    if (IsDateSet(m_PlacedOutService) && DateBefore(m_PlacedOutService, m_PlacedIntoService))
        return Refuse(Refusal::MissingInputs);
    if (m_SalvageValue.GetStatus() == COleCurrency::null)
        return Refuse(Refusal::MissingInputs);
    if (m_LifeInYears < 1)
        return Refuse(Refusal::MissingInputs);
    if (!m_AmountPaid.IsValid())
        return Refuse(Refusal::MissingInputs);
    if (!(m_AmountPaid > m_SalvageValue))
        return Refuse(Refusal::MissingInputs);
    // A business use outside 1..100 % is refused by every method, with a message.
    if (m_BusinessUsePct < 1 || m_BusinessUsePct > 100)
        return Refuse(Refusal::BusinessUseOutOfRange);
    return true;
}

namespace {
// The fiscal year of a date (the calendar year in which it begins), without moving the date.
int FiscalYearOf(const COleDateTime& date, int fiscalStart) {
    return date.GetMonth() < fiscalStart ? date.GetYear() - 1 : date.GetYear();
}

bool IsFiscalYearStart(const COleDateTime& date, int fiscalStart) {
    return date.GetMonth() == fiscalStart && date.GetDay() == 1;
}
} // namespace

int CDepreciationCalc::DisposalPeriodCount(const Frame& frame) const {
    // The periods are fiscal years: a disposal on the first day of a fiscal year closes the one
    // before it. With a fiscal year that starts in January these are the calendar years.
    const COleDateTime& o = frame.disposal;
    const int fs = frame.fiscalStart;
    return FiscalYearOf(o, fs) - FiscalYearOf(frame.start, fs) + (IsFiscalYearStart(o, fs) ? 0 : 1);
}

long CDepreciationCalc::MonthsInServiceInDisposalPeriod(const Frame& frame) const {
    const int fs = frame.fiscalStart;
    const COleDateTime& d = frame.start;
    const COleDateTime& o = frame.disposal;
    // A schedule that ends with its first period: the months from the in-service month to the
    // disposal month, none when it was disposed of in the month it came (after the mid-month
    // rule both dates start a month).
    if (frame.disposalCount == 1) {
        const long months = (o.GetYear() - d.GetYear()) * 12L + o.GetMonth() - d.GetMonth();
        return std::clamp<long>(months, 0, 12 - FirstYearOffsetOf(frame));
    }
    // The first day of a fiscal year closes the whole fiscal year before it.
    if (IsFiscalYearStart(o, fs))
        return 12;
    long months = o.GetMonth() - fs;
    if (months < 0)
        months += 12;
    return months;
}

long CDepreciationCalc::FirstYearOffsetOf(const Frame& frame) {
    long offset = frame.start.GetMonth() - frame.fiscalStart;
    if (offset < 0)
        offset += 12;
    return offset;
}

bool CDepreciationCalc::DeriveCounts(Frame& frame, bool shortenAtDisposal) {
    const int fs = frame.fiscalStart;
    const COleDateTime& d = frame.start;
    const long offset = FirstYearOffsetOf(frame);
    long periodCount = d.GetMonth() == fs ? m_LifeInYears : m_LifeInYears + 1;
    if (periodCount < 1)
        return Refuse(Refusal::MissingInputs);
    // The tables have a fixed size: a life that does not fit is refused, never clipped.
    if (periodCount > kMaxYearlyPeriods)
        return Refuse(Refusal::LifeTooLong);

    long disposalMonths = 0;
    frame.disposed = IsDateSet(m_PlacedOutService);
    frame.disposalEnds = false;
    if (frame.disposed) {
        frame.disposal = m_PlacedOutService;
        ApplyMidMonthRule(frame.disposal, frame.convention);
        if (!frame.disposal.IsValid())
            return Refuse(Refusal::MissingInputs);
        // A disposal in the month the item came (or, after the conventions, before its adjusted
        // in-service date) still leaves the first fiscal year.
        frame.disposalCount = std::max(1, DisposalPeriodCount(frame));
        disposalMonths = MonthsInServiceInDisposalPeriod(frame);
        // A disposal after the end of the life ends nothing: the schedule has run out by then,
        // and every method keeps its normal periods. The last period of the life has the months
        // the first period left over.
        const long lastPeriodMonths = periodCount == 1 ? 12 - offset : (offset != 0 ? offset : 12);
        frame.disposalEnds = frame.disposalCount < periodCount ||
                             (frame.disposalCount == periodCount && disposalMonths <= lastPeriodMonths);
        if (shortenAtDisposal && frame.disposalEnds)
            periodCount = frame.disposalCount;
    }

    frame.priorInUse = m_UsePrior && m_PriorEndingOffset >= 1 && m_PriorDepreciation.IsValid() &&
                       m_PriorDepreciation > COleCurrency();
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

bool CDepreciationCalc::PrepareYearly(Frame& frame, bool shortenAtDisposal) {
    frame = Frame();
    frame.fiscalStart = m_pSettings->GetFiscalYearStartMonth();
    frame.convention = m_pSettings->GetPartialYearConvention();
    frame.start = m_PlacedIntoService;
    ApplyMidMonthRule(frame.start, frame.convention);
    if (!frame.start.IsValid())
        return Refuse(Refusal::MissingInputs);
    frame.firstFiscalYear = GetFiscalYearOfDate(frame.start);
    if (!frame.start.IsValid())
        return Refuse(Refusal::MissingInputs);
    return DeriveCounts(frame, shortenAtDisposal);
}

bool CDepreciationCalc::PrepareMonthly(Frame& frame) {
    frame = Frame();
    frame.fiscalStart = m_pSettings->GetFiscalYearStartMonth();
    frame.convention = m_pSettings->GetPartialYearConvention();
    frame.start = m_PlacedIntoService;
    if (!frame.start.IsValid())
        return Refuse(Refusal::MissingInputs);
    ApplyMidMonthRule(frame.start, frame.convention);
    if (!frame.start.IsValid())
        return Refuse(Refusal::MissingInputs);
    return DeriveCounts(frame, true);
}

int CDepreciationCalc::FiscalYearOfPeriod(const Frame& frame, int periodIndex) const {
    return frame.firstFiscalYear + periodIndex +
           (frame.priorInUse ? static_cast<int>(m_PriorEndingOffset) - 1 : 0);
}

CDepreciationCalc::DisposalTest CDepreciationCalc::TestDisposal(const Frame& frame, int periodIndex) const {
    const COleDateTime start = MakeDate(FiscalYearOfPeriod(frame, periodIndex), frame.fiscalStart, 1);
    const COleDateTime dayBefore = start.IsValid() ? start - COleDateTimeSpan(1, 0, 0, 0) : start;
    const COleDateTime& o = frame.disposal;
    // Fiscal years are compared: a disposal in a later fiscal year leaves this period whole.
    if (DateAfter(o, dayBefore) &&
        FiscalYearOf(o, frame.fiscalStart) > FiscalYearOfPeriod(frame, periodIndex))
        return DisposalTest::Full;
    if (DateBefore(o, start))
        return DisposalTest::Before;
    return DisposalTest::During;
}

void CDepreciationCalc::Compute(bool store, bool allowPercentWithoutLife) {
    m_lastRefusal = Refusal::None;
    // Both passes compute first and the rows are written only when both succeeded, so a
    // stored schedule always has its yearly and its monthly rows, or neither.
    const COleCurrency accumDeprBefore = m_DisposalAccumDepr, bookValueBefore = m_DisposalBV,
                       gainLossBefore = m_DisposalGainLoss;
    switch (m_DepMethod) {
    case DEPRECIATION_STRAIGHT_LINE:
        ComputeStraightLine(false);
        break;
    case DEPRECIATION_SUM_OF_YEARS:
        ComputeSumOfYears(false);
        break;
    case DEPRECIATION_DOUBLE_DECLINING:
        ComputeDecliningBalance(2, 1, false);
        break;
    case DEPRECIATION_PERCENTAGE:
        if (allowPercentWithoutLife && m_LifeInYears == 0)
            ComputePercentageNoLife(false);
        else
            ComputePercentage(false);
        break;
    case DEPRECIATION_150_DECLINING:
        ComputeDecliningBalance(3, 2, false);
        break;
    case DEPRECIATION_125_DECLINING:
        ComputeDecliningBalance(5, 4, false);
        break;
    case DEPRECIATION_175_DECLINING:
        ComputeDecliningBalance(7, 4, false);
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
        ComputeStraightLineMonthly(false);
    else
        ComputeMonthly(false);
    if (m_lastRefusal != Refusal::None) {
        // The monthly pass cleared its table before it refused; the yearly schedule goes with it,
        // so that no half of a schedule is shown or stored.
        ResetYearlyTable();
        m_yearlyCount = 0;
        m_DisposalAccumDepr = accumDeprBefore;
        m_DisposalBV = bookValueBefore;
        m_DisposalGainLoss = gainLossBefore;
        return;
    }
    if (store)
        StoreComputedSchedule();
}

void CDepreciationCalc::StoreComputedSchedule() {
    if (!m_pDatabase)
        return;
    // A failed row is reported and the following rows still go in.
    DepreciationInfoInsert rows(*m_pDatabase);
    for (int i = 0; i < m_yearlyCount; ++i)
        rows.Write(m_ID, m_YearlyPeriods[i]);
    UpdateDisposalValues();
    for (int k = 0; k < m_monthlyCount; ++k)
        rows.Write(m_ID, m_MonthlyPeriods[k]);
}

void CDepreciationCalc::StoreSchedule() {
    // One transaction around the item's rows keeps a save fast; each statement still succeeds
    // or fails on its own, so rows written before a failure stay, as without it.
    const bool ownTransaction = m_pDatabase && m_pDatabase->IsOpen() && !m_pDatabase->InTransaction();
    if (ownTransaction) {
        try {
            m_pDatabase->BeginTrans();
        } catch (const CDaoException& e) {
            ReportDepreciationDaoError(e);
            return;
        }
    }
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

bool CDepreciationCalc::UpdateDisposalValues() {
    if (!m_pDatabase)
        return false;
    return UpdateDisposalColumns(*m_pDatabase, m_ID, m_DisposalGainLoss, m_DisposalAccumDepr, m_DisposalBV);
}
