#pragma once
// One period of a depreciation schedule, yearly or monthly: the in-memory form of a
// DepreciationInfo row.
#include "platform/ole/OleCurrency.h"
#include "platform/ole/OleDateTime.h"

#include <string>
#include <wx/string.h>

class CDaoDatabase;

struct DepreciationPeriod {
    // A constructed period has the zero date, three valid zero amounts and Monthly false.
    COleDateTime EndDate;
    COleCurrency CurrentDepreciation;
    COleCurrency AccumulatedDepreciation;
    COleCurrency CarryingValue;
    bool Monthly = false;

    // Makes the date null, the amounts valid zeros and Monthly false.
    void Reset();

    // The INSERT that stores this period as a row of the item.
    wxString BuildInsertSQL(long assetId) const;
    // Inserts one DepreciationInfo row for the period; false after a reported error.
    bool WriteDepreciationInfoRow(CDaoDatabase& database, long assetId) const;
};

namespace depreciation {
// An amount as SQL text: a point as decimal separator, no grouping; "0.0" when not valid.
wxString AmountToSQL(const COleCurrency& amount);
// The same text without a wxString on the way, for statements that bind it.
std::string AmountText(const COleCurrency& amount);
// A date as SQL text: "NULL" for a date that is not valid, else an Access date literal
// "#m/d/yyyy#" that the data layer stores as the date's number.
wxString DateToSQL(const COleDateTime& date);
// Runs one statement as an unnamed query definition with dbSeeChanges; reports a failure and
// answers false.
bool ExecuteStatement(CDaoDatabase& database, const wxString& sql);
} // namespace depreciation
