#include "core/Formatters.h"

#include "platform/ole/LocaleNumbers.h"

void formatters::CalcProfit(COleCurrency& profit, const COleCurrency& cost, const COleCurrency& sale,
                            wxString& text) {
    // A missing amount (zero, null or invalid) means there is no profit to tell yet; a null
    // cost would also divide by zero below.
    if (!cost.IsValid() || !sale.IsValid() || cost.m_cur == 0 || sale.m_cur == 0)
        return;
    profit = sale - cost;
    const double percent = (static_cast<double>(sale.m_cur) - static_cast<double>(cost.m_cur)) /
                           static_cast<double>(cost.m_cur) * 100.0;
    text = ole::FormatDisplay("%10.02f", percent);
}
