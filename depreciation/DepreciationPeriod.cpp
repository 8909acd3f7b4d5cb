/*
 * Turns one schedule period into an INSERT statement for the DepreciationInfo table and runs it.
 * The amount and date helpers produce literals that do not depend on the locale, the statement
 * builder joins them, and the executor reports a database error and returns false.
 */
#include "depreciation/DepreciationPeriod.h"

#include "depreciation/DepreciationSettings.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/DaoQueryDef.h"

#include <new>

void DepreciationPeriod::Reset() {
    EndDate = COleDateTime::Null();
    CurrentDepreciation = COleCurrency();
    AccumulatedDepreciation = COleCurrency();
    CarryingValue = COleCurrency();
    Monthly = false;
}

namespace depreciation {

wxString AmountToSQL(const COleCurrency& amount) {
    // An invalid amount is written as zero, whereas an invalid date below becomes NULL.
    if (!amount.IsValid())
        return "0.0";
    // Written from the integer count so that no locale and no rounding enter the text.
    const bool negative = amount.m_cur < 0;
    // Negating in unsigned arithmetic keeps the lowest 64-bit value defined; a signed negation
    // would overflow there.
    const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(amount.m_cur)
                                                  : static_cast<unsigned long long>(amount.m_cur);
    // The padding to four digits keeps the place value: a count of -50 gives "-0.0050", and 12345
    // gives "1.2345".
    return wxString::Format("%s%llu.%04llu", negative ? "-" : "", magnitude / 10000, magnitude % 10000);
}

wxString DateToSQL(const COleDateTime& date) {
    if (!date.IsValid() || date.GetStatus() != COleDateTime::valid)
        return "NULL";
    // Month comes first, so 3 April 2021 gives #4/3/2021#; a time of day is dropped.
    return wxString::Format("#%d/%d/%d#", date.GetMonth(), date.GetDay(), date.GetYear());
}

bool ExecuteStatement(CDaoDatabase& database, const wxString& sql) {
    try {
        CDaoQueryDef query(&database);
        // The empty name makes this a temporary query that is not saved in the database.
        query.Create(wxString(), sql);
        query.Execute(dbSeeChanges);
        query.Close();
        return true;
    } catch (const CDaoException& e) {
        ReportDepreciationDaoError(e);
    } catch (const std::bad_alloc&) {
        // Wrapped as a DAO error so that both failures go through the same reporter.
        ReportDepreciationDaoError(CDaoException(7, "Out of memory."));
    }
    return false;
}

} // namespace depreciation

wxString DepreciationPeriod::BuildInsertSQL(long assetId) const {
    using namespace depreciation;
    // The values must stay in the order of the column list, since SQL pairs them by position.
    return wxString("INSERT INTO [DepreciationInfo]") +
           " (AssetID, EndDate, CurrentDepreciation, AccumulatedDepreciation, CarryingValue, Monthly) VALUES "
           "(" +
           wxString::Format("%ld", assetId) + "," + DateToSQL(EndDate) + "," +
           AmountToSQL(CurrentDepreciation) + "," + AmountToSQL(AccumulatedDepreciation) + "," +
           AmountToSQL(CarryingValue) + "," + (Monthly ? "true" : "false") + ");";
}

bool DepreciationPeriod::WriteDepreciationInfoRow(CDaoDatabase& database, long assetId) const {
    return depreciation::ExecuteStatement(database, BuildInsertSQL(assetId));
}
