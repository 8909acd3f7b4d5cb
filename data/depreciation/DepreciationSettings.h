#pragma once
// The vocabulary every depreciation schedule is computed in: the codes and names of the seven
// methods, the partial-year conventions, and the company's fiscal-year start month and
// convention. The company record keeps the two settings in memory (filled from its
// CompanyInfo row); the setters write them through to the data file at once.
#include <wx/string.h>

class CDaoDatabase;
class CDaoException;

// The method code stored in [DepMethod] (and [CatDepMethod]); 0 means no method.
enum DepreciationMethod : int {
    DEPRECIATION_NONE = 0,
    DEPRECIATION_STRAIGHT_LINE = 1,
    DEPRECIATION_SUM_OF_YEARS = 2,
    DEPRECIATION_DOUBLE_DECLINING = 3,
    DEPRECIATION_PERCENTAGE = 4,
    DEPRECIATION_150_DECLINING = 5,
    DEPRECIATION_125_DECLINING = 6,
    DEPRECIATION_175_DECLINING = 7,
};

// The convention stored in [PartialYearConvention] of CompanyInfo.
enum PartialYearConvention : int {
    CONVENTION_FULL_YEAR = 0,
    CONVENTION_HALF_YEAR = 1,
    CONVENTION_FULL_MONTH = 2,
    CONVENTION_HALF_MONTH = 3,
    CONVENTION_ACTUAL_DAYS = 4,
};

// The radio button of a convention on the settings page is this id plus the code.
constexpr int kConventionRadioFirstId = 1540;

// "Straight-Line" ... "175% Declining Balance"; the empty text for any other code.
wxString GetDepreciationMethodName(int code);

// The two settings as the company record holds them; a company row created with defaults holds
// these values.
struct CompanyDepreciationSettings {
    int FiscalYearStart = 1;
    int PartialYearConvention = CONVENTION_HALF_MONTH;
};

// Every DAO error of the depreciation code goes to the running application's reporter of
// data-file errors (platform/dao/DaoErrorReporter.h); without one the exception shows itself.
void ReportDepreciationDaoError(const CDaoException& error);

// The company's depreciation settings for the run, with the accessors the calculator reads
// each time it computes. With a database attached the setters update every CompanyInfo row.
class CCompanyDepreciationSettings {
public:
    CCompanyDepreciationSettings() = default;
    explicit CCompanyDepreciationSettings(const CompanyDepreciationSettings& values) : m_values(values) {}

    // The settings object of the application, which the company record fills at start-up and
    // every calculator reads unless it is given another one.
    static CCompanyDepreciationSettings& Application();

    // The data file the setters write to (none: memory only).
    void AttachDatabase(CDaoDatabase* database) { m_database = database; }
    CDaoDatabase* GetDatabase() const { return m_database; }

    // Takes the values read from the company record, without writing anything.
    void Load(const CompanyDepreciationSettings& values) { m_values = values; }
    const CompanyDepreciationSettings& Values() const { return m_values; }

    // The fiscal year's first month, 1..12. A stored value outside that range is replaced by 1,
    // which is written back, and 1 is returned.
    int GetFiscalYearStartMonth();
    // Stores the month in memory and runs "UPDATE [CompanyInfo] SET [FiscalYearStart] = <m>"
    // over every row. The value is not checked here; the next read corrects it.
    void SetFiscalYearStartMonth(int month);

    int GetPartialYearConvention() const { return m_values.PartialYearConvention; }
    // Stores the code in memory and runs "UPDATE [CompanyInfo] SET [PartialYearConvention] = <c>".
    void SetPartialYearConvention(int code);

private:
    // Runs one statement as an unnamed query definition with dbSeeChanges; a DAO error is
    // reported and the in-memory value keeps the new setting.
    void RunUpdate(const wxString& sql);

    CompanyDepreciationSettings m_values;
    CDaoDatabase* m_database = nullptr;
};
