/*
 * Keeps the company's two depreciation settings in memory and passes each change on to the data
 * file. A setter changes m_values first and then runs its UPDATE through RunUpdate, so calculators
 * see the new value whether or not the write succeeds. Reading the fiscal month can itself write,
 * because the getter replaces a bad value through the setter. DAO errors end in
 * ReportDepreciationDaoError and do not reach the setter's caller.
 */
#include "data/depreciation/DepreciationSettings.h"

#include "core/AppParts.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/DaoErrorReporter.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/DaoQueryDef.h"

#include <new>

wxString GetDepreciationMethodName(int code) {
    switch (code) {
    case DEPRECIATION_STRAIGHT_LINE:
        return "Straight-Line";
    case DEPRECIATION_SUM_OF_YEARS:
        return "Sum of Years";
    case DEPRECIATION_DOUBLE_DECLINING:
        return "Double Declining Balance";
    case DEPRECIATION_PERCENTAGE:
        return "Percentage";
    case DEPRECIATION_150_DECLINING:
        return "150% Declining Balance";
    case DEPRECIATION_125_DECLINING:
        return "125% Declining Balance";
    case DEPRECIATION_175_DECLINING:
        return "175% Declining Balance";
    default:
        return wxString();
    }
}

void ReportDepreciationDaoError(const CDaoException& error) {
    if (IDaoErrorReporter* reporter = CurrentAppPart<IDaoErrorReporter>())
        reporter->ReportDaoError(&error);
    else
        error.ReportError();
}

// Built on the first call with default values and no database, so setters change memory only until
// AttachDatabase is called.
CCompanyDepreciationSettings& CCompanyDepreciationSettings::Application() {
    static CCompanyDepreciationSettings settings;
    return settings;
}

int CCompanyDepreciationSettings::GetFiscalYearStartMonth() {
    if (m_values.FiscalYearStart < 1 || m_values.FiscalYearStart > 12)
        SetFiscalYearStartMonth(1);
    return m_values.FiscalYearStart;
}

void CCompanyDepreciationSettings::SetFiscalYearStartMonth(int month) {
    m_values.FiscalYearStart = month;
    RunUpdate(wxString("UPDATE [CompanyInfo]") + " SET [FiscalYearStart] = " + wxString::Format("%d", month));
}

void CCompanyDepreciationSettings::SetPartialYearConvention(int code) {
    m_values.PartialYearConvention = code;
    RunUpdate(wxString("UPDATE [CompanyInfo]") +
              " SET [PartialYearConvention] = " + wxString::Format("%d", code));
}

void CCompanyDepreciationSettings::RunUpdate(const wxString& sql) {
    if (!m_database)
        return;
    try {
        CDaoQueryDef query(m_database);
        // The empty name makes the query temporary, so nothing is added to the saved queries.
        query.Create(wxString(), sql);
        query.Execute(dbSeeChanges);
        query.Close();
    } catch (const CDaoException& e) {
        ReportDepreciationDaoError(e);
    } catch (const std::bad_alloc&) {
        // Wrapped as a DAO exception so that a memory failure takes the same reporting path.
        ReportDepreciationDaoError(CDaoException(7, "Out of memory."));
    }
}
