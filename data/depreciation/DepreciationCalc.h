#pragma once
// The depreciation calculator of an item: from the item's depreciation inputs it computes a
// yearly schedule of fiscal-year periods and a monthly schedule, the disposal values of a
// disposed item, and on request stores both schedules as DepreciationInfo rows.
//
// Every item record set holds one and reloads its inputs from the current row; the calculator
// itself knows nothing of the record set and takes its inputs as plain values. The company's
// fiscal-year start month and partial-year convention are read from a settings object each
// time a schedule is computed (the application's unless another one is given).
#include "data/depreciation/DepreciationPeriod.h"
#include "platform/ole/OleCurrency.h"
#include "platform/ole/OleDateTime.h"

#include <vector>
#include <wx/string.h>

class CCompanyDepreciationSettings;
class CDaoDatabase;
class wxComboBox;
class wxListCtrl;

// The depreciation columns of an item row, as the item record set hands them over.
struct DepreciationInputs {
    COleDateTime PlacedOutService = COleDateTime::Null();
    COleDateTime PlacedIntoService = COleDateTime::Null();
    long DepMethod = 0;
    long LifeInYears = 0;
    long LifeInMonths = 0;
    long BusinessUsePct = 0;
    COleCurrency SalvageValue;
    COleCurrency AmountPaid;
    long PriorEndingOffset = 0; // a pseudo-null Long column reads as 0
    COleCurrency PriorDepreciation;
    bool UsePrior = false;
    bool DepFirstYear = false;
    wxString PriorEndingPeriod;
    double NewDepPercent = 0.0;
    long DepPercent = 0;
    long ID = 0;
    COleCurrency DisposalAccumDepr;
    COleCurrency DisposalBV;
    COleCurrency DisposalGainLoss;
    COleCurrency SoldFor;
};

class CDepreciationCalc {
public:
    // The fixed capacity of the two schedules.
    static constexpr int kMaxYearlyPeriods = 100;
    static constexpr int kMaxMonthlyPeriods = 1200;

    // Why the last computation wrote nothing.
    enum class Refusal {
        None,                  // computed
        NoMethod,              // method code outside 1..7
        MissingInputs,         // the input checks failed (no message: the outputs stay empty)
        LifeTooLong,           // the schedule would need more periods than the tables hold
        RateOutOfRange,        // a percentage rate below 0 % or above 100 %
        BusinessUseOutOfRange, // a business-use percentage outside 1..100 (percentage method)
    };

    CDepreciationCalc();
    ~CDepreciationCalc();
    CDepreciationCalc(const CDepreciationCalc&) = delete;
    CDepreciationCalc& operator=(const CDepreciationCalc&) = delete;

    // Copies the twenty inputs; dates and amounts keep their status. The item record set
    // hands its own columns over through LoadFromItem (records/items/ItemsSet.h).
    void LoadInputs(const DepreciationInputs& inputs);
    // Copies both tables, both dates, the integer and flag inputs, the derived counters and the
    // presentation integers, but not the amounts, texts, ID or disposal values.
    void CopyFrom(const CDepreciationCalc& other);

    // The settings the computations read (the application's by default; never null).
    void SetSettings(CCompanyDepreciationSettings* settings);
    CCompanyDepreciationSettings& GetSettings() const { return *m_pSettings; }
    // The data file that stored computations write to (none: nothing is stored).
    void SetDatabase(CDaoDatabase* database) { m_pDatabase = database; }
    CDaoDatabase* GetDatabase() const { return m_pDatabase; }

    // Computes the yearly and the monthly schedule by DepMethod; with `store`, writes them to
    // DepreciationInfo and the disposal values to the item.
    void Compute(bool store, bool allowPercentWithoutLife);
    // Deletes the item's stored rows, then computes with storing on.
    void StoreSchedule();
    // Deletes every DepreciationInfo row of the item; false after a reported error.
    bool DeleteDepreciationInfoRows();

    // True when cost and salvage are valid amounts with cost above salvage, the in-service date
    // is valid, the life is at least one year and the business use lies in 1..100.
    bool HasDepreciationData() const;

    // The fiscal year of a date (the calendar year in which it begins); moves the date by the
    // partial-year convention: Full Year to the fiscal year's first day, Half Year to the first
    // day of its seventh month, the others not at all.
    int GetFiscalYearOfDate(COleDateTime& date) const;

    // ---- Views of the schedule (DepreciationViews.cpp); each computes without storing first ----
    // One row of a shown schedule: the period's end date, its depreciation, the total so far and
    // the book value, as texts.
    struct ScheduleRow {
        wxString endDate, depreciation, totalDepreciation, bookValue;
    };
    // The yearly rows of the depreciation page's list, stopping at the first zero period; the
    // totals are running sums and the book value the cost less them. Empty when the inputs do
    // not make a schedule.
    std::vector<ScheduleRow> ListAnnualPeriods();
    // The monthly rows, with the periods' stored totals and book values, ending before the
    // month of a disposal.
    std::vector<ScheduleRow> ListMonthlyPeriods();
    // The fiscal-year end dates of a schedule without prior depreciation, one for each yearly
    // period, as texts: the choices for the end of prior depreciation. Empty without an
    // in-service date or without a life of at least a year.
    std::vector<wxString> ListFiscalYearEndTexts() const;
    // The detail page's table of the yearly schedule; empty without depreciation data.
    wxString BuildAnnualTableHtml();
    // What an export of the yearly schedule into a workbook came to (the item's export,
    // records/items/ItemDepreciationExport.cpp, writes the rows of ListAnnualPeriods).
    enum class SheetExport {
        Written,
        NoSchedule, // no depreciation data, or the computation refused: nothing was touched
        Failed,     // the workbook refused, with its own text
    };

    // ---- The schedule in the depreciation page's controls (widgets/depreciation/) ----
    // The yearly (monthly) list: emptied, then the rows of ListAnnualPeriods (ListMonthlyPeriods)
    // in the four columns date ending, depreciation, total depreciation and book value.
    void FillAnnualList(wxListCtrl* list);
    void FillMonthlyList(wxListCtrl* list);
    void ListAnnualPeriods(wxListCtrl* list);
    void ListMonthlyPeriods(wxListCtrl* list);
    // The fiscal-year end dates (ListFiscalYearEndTexts); the entry that reads PriorEndingPeriod
    // is selected and PriorEndingOffset becomes its position from 1.
    void FillFiscalYearCombo(wxComboBox* combo);
    // "Asset#: " + AssetNumberText + " " when there is an asset number text, else empty.
    wxString GetAssetNumberPrefix() const;
    // The method's name, for the percentage method followed by "-", the rate and "%".
    wxString GetMethodText() const;
    // The period of the yearly (monthly) schedule that ends on `periodEnd`: false for a date
    // outside the asset's life or after its disposal; true otherwise, the outputs set only when
    // a period ends on that day.
    bool GetPeriodDepreciation(const COleDateTime& periodEnd, wxString& methodText,
                               COleCurrency& depreciation, COleCurrency& accumulated,
                               COleCurrency& bookValue);
    bool GetPeriodDepreciationMonthly(const COleDateTime& periodEnd, wxString& methodText,
                                      COleCurrency& depreciation, COleCurrency& accumulated,
                                      COleCurrency& bookValue);
    // The accumulated depreciation at the end of the schedule, when `date` is the zero date or
    // on or after the last period's end.
    bool GetFinalAccumulatedDepreciation(const COleDateTime& date, COleCurrency& accumulated);

    void ResetYearlyTable();
    void ResetMonthlyTable();

    // The result of the last computation and why it was refused, with a text for the user when
    // the refusal needs one (empty otherwise).
    Refusal GetLastRefusal() const { return m_lastRefusal; }
    wxString GetLastRefusalText() const;
    // Why an export found no schedule to write: the refusal's text, or a general one.
    wxString GetNoScheduleText() const;

    // The yearly passes, one per method.
    void ComputeStraightLine(bool store);
    void ComputeSumOfYears(bool store);
    void ComputeDecliningBalance(int numerator, int denominator, bool store);
    void ComputePercentage(bool store);
    void ComputePercentageNoLife(bool store);
    // The monthly passes: straight line at a fixed monthly amount, the other methods by
    // spreading each yearly period over its months.
    void ComputeStraightLineMonthly(bool store);
    void ComputeMonthly(bool store);

    // Builds the yearly table from the amount list of a pass (activeLength entries used) and
    // stores its rows when asked.
    void StoreYearlySchedule(const std::vector<COleCurrency>& amounts, int activeLength, bool store);
    // Writes DisposalGainLoss, DisposalAccumDepr and DisposalBV to the item row; false after a
    // reported error (the remaining updates are skipped).
    bool UpdateDisposalValues();

    // ---- Inputs (the Assets column in brackets) ----
    COleDateTime m_PlacedOutService = COleDateTime::Null();  // [PlacedOutService]: disposal date
    COleDateTime m_PlacedIntoService = COleDateTime::Null(); // [PlacedIntoService]
    long m_DepMethod = 0;                                    // [DepMethod]
    long m_LifeInYears = 0;                                  // [LifeInYears]
    long m_LifeInMonths = 0;                                 // [LifeInMonths]
    long m_BusinessUsePct = 0;                               // [BusinessUsePct]
    COleCurrency m_SalvageValue;                             // [SalvageValue]
    COleCurrency m_AmountPaid;                               // [Amount Paid]: the cost
    long m_PeriodCount = 0;                                  // yearly periods of the last pass
    long m_PriorEndingOffset = 0;                            // [PriorEndingOffset]
    COleCurrency m_PriorDepreciation;                        // [PriorDepreciation]
    bool m_UsePrior = false;                                 // [UsePrior]
    bool m_DepFirstYear = false;                             // [DepFirstYear]: carried only
    wxString m_PriorEndingPeriod;                            // [PriorEndingPeriod]
    double m_NewDepPercent = 0.0;                            // [NewDepPercent], 20 = 20 %
    long m_DepPercent = 0;                                   // [DepPercent]: carried only
    long m_ID = 0;                                           // [ID]
    COleCurrency m_DisposalAccumDepr;                        // [DisposalAccumDepr] (output)
    COleCurrency m_DisposalBV;                               // [DisposalBV] (output)
    COleCurrency m_DisposalGainLoss;                         // [DisposalGainLoss] (output)
    COleCurrency m_SoldFor;                                  // [Sold For]

    // ---- Derived counters ----
    long m_FirstYearOffset = 0; // months from the fiscal-year start to the in-service month
    long m_DisposalMonths = 0;  // months counted into the disposal year
    long m_FirstYearMonths = 0; // 12 - FirstYearOffset
    long m_EndPeriodIndex = 0;  // period at which a disposal or a cap ended the yearly schedule

    // ---- Presentation ----
    wxString m_AssetNumberText;
    long m_CellPadding = 10;
    long m_CellSpacing = 0;
    long m_TableBorder = 5;

    // ---- Results ----
    std::vector<DepreciationPeriod> m_YearlyPeriods;  // index 0 = first fiscal period
    std::vector<DepreciationPeriod> m_MonthlyPeriods; // index 0 = first month

private:
    // The in-service date as a pass adjusts it, with the counts derived from it.
    struct Frame {
        int fiscalStart = 1;
        int convention = 0;
        COleDateTime start;      // adjusted in-service date
        int firstFiscalYear = 0; // fiscal year of `start` (yearly passes)
        bool disposed = false;
        COleDateTime disposal;     // disposal date after the mid-month rule
        int disposalCount = 0;     // calendar years from the in-service year to the disposal, >= 1
        bool disposalEnds = false; // the disposal ends the schedule (it comes before the life's end)
        bool priorInUse = false;
        int activeLength = 0; // L
    };

    // The checks every pass makes first; false refuses the computation.
    bool CheckInputs();
    // The percentage method's own checks of its rate and business use, with a message.
    bool CheckPercentageInputs();
    // Prepares a yearly pass: adjusted date, fiscal year and counts; `shortenAtDisposal` for
    // the passes that end their schedule in the disposal year. False refuses the pass.
    bool PrepareYearly(Frame& frame, bool shortenAtDisposal);
    // Derives FirstYearOffset, FirstYearMonths, PeriodCount and DisposalMonths from an adjusted
    // date; false when there are no periods or more than the tables hold. With
    // `shortenAtDisposal` a disposal before the end of the life ends the schedule in its year.
    bool DeriveCounts(Frame& frame, bool shortenAtDisposal);
    // The number of calendar years from the in-service year to the disposal year.
    int DisposalPeriodCount(const Frame& frame) const;
    // The months the item was in service in the period its schedule ends with (0..12).
    long MonthsInServiceInDisposalPeriod(const Frame& frame) const;
    static long FirstYearOffsetOf(const Frame& frame);

    // A yearly pass as it runs: the amount of each period so far, the depreciation taken and the
    // value left, and whether a disposal or the salvage floor has ended the schedule.
    struct YearlyPass {
        std::vector<COleCurrency> amounts; // one per period, zero until computed
        COleCurrency accumulated;
        COleCurrency remaining;
        bool ended = false;
    };
    // Prepares a yearly pass (PrepareYearly); false refuses it.
    bool StartYearlyPass(YearlyPass& pass, bool shortenAtDisposal);
    // The first period of straight line and percentage: the prior depreciation when it is in use
    // (counted as taken before the pass), else `first`.
    void StartWithFirstPeriod(YearlyPass& pass, const COleCurrency& first);
    // The periods of straight line and percentage from the second to the one before the last,
    // each `yearAmount(remaining)`: in a disposal's fiscal year the months in service (ending the
    // schedule), after it the period before's amount again; never below the salvage value, which
    // ends the schedule too. Answers the index of the period after them.
    template <typename YearAmount> int RunMiddlePeriods(YearlyPass& pass, YearAmount&& yearAmount);
    // An amount as a disposal that ends the schedule leaves the period: whole before the
    // disposal's fiscal year, nothing after it (the schedule ends there), the months in service
    // in it.
    COleCurrency UntilDisposal(YearlyPass& pass, int periodIndex, const COleCurrency& amount);
    // Marks the period at which the schedule ends; the first period marked counts.
    void EndPassAt(YearlyPass& pass, int periodIndex);

    // A monthly pass as it starts: the end of its first month and what was taken before it.
    struct MonthlyPass {
        Frame frame;
        COleDateTime monthEnd;
        COleCurrency accumulated;
        long yearlyEndIndex = 0; // the period at which the yearly pass ended its schedule
    };
    // Clears the monthly table and prepares a pass (PrepareMonthly); with prior depreciation the
    // months start in the fiscal year after it. False: no months to compute.
    bool StartMonthlyPass(MonthlyPass& pass);

    // True when a disposal ends the schedule within its first period.
    bool EndsInFirstPeriod(const Frame& frame) const;
    // What a remaining value holds above the salvage value (never below 0).
    COleCurrency AboveSalvage(const COleCurrency& remaining) const;

    enum class DisposalTest { Full, Before, During };
    DisposalTest TestDisposal(const Frame& frame, int periodIndex) const;
    int FiscalYearOfPeriod(const Frame& frame, int periodIndex) const;

    // Sets the three disposal values from the yearly table just built and writes them when
    // storing.
    void FinishDisposalValues(bool store);
    // Appends one month to the monthly table (end date, amount, running sum, book value) and
    // moves the end date to the next month's last day.
    void AddMonth(int& monthIndex, COleDateTime& endDate, const COleCurrency& amount,
                  COleCurrency& accumulated);
    void StoreMonthlyRows(int monthCount);
    // Prepares a monthly pass: the in-service date after the mid-month rule only, with the
    // counts (shortened at a disposal). False refuses the pass.
    bool PrepareMonthly(Frame& frame);

    bool Refuse(Refusal why);

    // Writes what the last computation put into the tables: the yearly rows, the disposal
    // values, then the monthly rows.
    void StoreComputedSchedule();

    Frame m_frame;          // the frame of the last yearly pass
    int m_yearlyCount = 0;  // periods in the yearly table the last yearly pass built
    int m_monthlyCount = 0; // months in the monthly table the last monthly pass built

    CCompanyDepreciationSettings* m_pSettings;
    CDaoDatabase* m_pDatabase = nullptr;
    Refusal m_lastRefusal = Refusal::None;
};
