/*
 * Turns a schedule period and its values into SQL text and runs such text against the data file.
 * The insert text is assembled from the date and amount helpers, then executed through a query
 * that reports DAO and memory errors and answers false. The amount text also serves the bound
 * statements, so both ways of storing write the same digits.
 */
#include "data/depreciation/DepreciationPeriod.h"

#include "data/depreciation/DepreciationSettings.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/DaoQueryDef.h"

#include <charconv>
#include <new>

void DepreciationPeriod::Reset() {
    EndDate = COleDateTime::Null();
    CurrentDepreciation = COleCurrency();
    AccumulatedDepreciation = COleCurrency();
    CarryingValue = COleCurrency();
    Monthly = false;
}

namespace depreciation {

// The currency holds a count of ten-thousandths, so -12345 becomes -1.2345 and 50 becomes 0.0050.
std::string AmountText(const COleCurrency& amount) {
    if (!amount.IsValid())
        return "0.0";
    // Written from the integer count so that no locale and no rounding enter the text.
    const bool negative = amount.m_cur < 0;
    // Negating in unsigned arithmetic keeps the most negative count from overflowing, as it has no
    // positive signed counterpart.
    const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(amount.m_cur)
                                                  : static_cast<unsigned long long>(amount.m_cur);
    char text[32];
    char* end = text;
    if (negative)
        *end++ = '-';
    end = std::to_chars(end, text + sizeof text, magnitude / 10000).ptr;
    *end++ = '.';
    const unsigned fraction = static_cast<unsigned>(magnitude % 10000);
    // Walking the divisors from 1000 down to 1 keeps leading zeros: a fraction of 50 gives 0, 0,
    // 5, 0.
    for (unsigned divisor = 1000; divisor > 0; divisor /= 10)
        *end++ = static_cast<char>('0' + fraction / divisor % 10);
    return std::string(text, end);
}

wxString AmountToSQL(const COleCurrency& amount) {
    return wxString::FromAscii(AmountText(amount).c_str());
}

wxString DateToSQL(const COleDateTime& date) {
    if (!date.IsValid() || date.GetStatus() != COleDateTime::valid)
        return "NULL";
    // The literal between # signs is month first whatever the user's locale, and the time of day
    // is dropped.
    return wxString::Format("#%d/%d/%d#", date.GetMonth(), date.GetDay(), date.GetYear());
}

bool ExecuteStatement(CDaoDatabase& database, const wxString& sql) {
    try {
        CDaoQueryDef query(&database);
        // The empty name makes a temporary query that is not saved in the database.
        query.Create(wxString(), sql);
        query.Execute(dbSeeChanges);
        query.Close();
        return true;
    } catch (const CDaoException& e) {
        ReportDepreciationDaoError(e);
    } catch (const std::bad_alloc&) {
        ReportDepreciationDaoError(CDaoException(7, "Out of memory."));
    }
    return false;
}

} // namespace depreciation

wxString DepreciationPeriod::BuildInsertSQL(long assetId) const {
    using namespace depreciation;
    // Amounts go in unquoted, so their decimal point must stay a point: a comma would split one
    // value into two.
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
