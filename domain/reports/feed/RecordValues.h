#pragma once
// Helpers of the record definers: the notebook flags of an owner by the report period, and
// the null state of a column of an ADO binding.
#include "domain/reports/feed/FeedValues.h"
#include "domain/reports/feed/ReportFeed.h"

class CADORecordBinding;

namespace feed {

// The entry types of the owners' notebook flags: 0 any type, else a string-table id.
namespace entry_type {
constexpr unsigned kAny = 0, kExpense = 615, kMaintenance = 901, kRenovation = 446;
} // namespace entry_type

// Whether the owner (an owner kind of SubTableQueries.h) has notebook entries of the type:
// the dated question on "ItemDate" when both report dates are valid, the undated one else.
Value OwnerNotebookFlag(long ownerKind, long ownerId, unsigned entryType, const ReportFeedContext& context);
// The same asked through the context's report connection, for the ADO rows, which the report
// threads define too: false without one. Never the application's data file.
Value OwnerNotebookFlagAdo(long ownerKind, long ownerId, unsigned entryType, const ReportFeedContext& context);

// True when the binding's column is Null in the current row (or not bound at all).
bool AdoColumnIsNull(CADORecordBinding& binding, const char* column);
// A date buffer of a binding as a date, null when the column is Null.
COleDateTime AdoDate(CADORecordBinding& binding, const char* column, double value);
// A money buffer of a binding, null when the column is Null.
COleCurrency AdoMoney(CADORecordBinding& binding, const char* column, std::int64_t value);

} // namespace feed
