/*
 * Answers whether an owner has notebook entries and turns raw ADO buffers into dates and amounts
 * that know whether they are null. Both notebook flags share one helper and differ in the
 * connection they hand it. The two converters rely on AdoColumnIsNull, since a buffer alone cannot
 * tell a Null from a real value.
 */
#include "domain/reports/feed/RecordValues.h"

#include "domain/reports/feed/SubTableQueries.h"

#include "platform/ado/AdoRecordBinding.h"
#include "platform/ui/StringTable.h"

#include <cstring>
#include <utility>

namespace feed {

namespace {

// Asks the question of the owner by the report period, through the connection given.
template <typename Connection>
bool OwnerHasEntries(long ownerKind, long ownerId, unsigned entryType, const ReportPeriod& p,
                     Connection&& connection) {
    const wxString type = entryType ? LoadStringResource(entryType) : wxString();
    // A null pointer, not an empty string, stands for any type. Otherwise it points to the local
    // above, which lives until the question is answered.
    const wxString* typeText = entryType ? &type : nullptr;
    return p.HasRange() ? OwnerHasNotebookItemsInRange(ownerKind, ownerId, typeText, p.start, p.end, "ItemDate",
                                                       std::forward<Connection>(connection))
                        : OwnerHasNotebookItems(ownerKind, ownerId, typeText, std::forward<Connection>(connection));
}

} // namespace

Value OwnerNotebookFlag(long ownerKind, long ownerId, unsigned entryType, const ReportFeedContext& context) {
    return Boolean(OwnerHasEntries(ownerKind, ownerId, entryType, context.period, context.dao));
}

Value OwnerNotebookFlagAdo(long ownerKind, long ownerId, unsigned entryType, const ReportFeedContext& context) {
    // The null test must come first, as the right side dereferences the connection.
    return Boolean(context.ado && OwnerHasEntries(ownerKind, ownerId, entryType, context.period, *context.ado));
}

bool AdoColumnIsNull(CADORecordBinding& binding, const char* column) {
    // The entries end at one without a column name. Names are compared with case, and a bound
    // column without a status pointer counts as not null.
    for (const ADO_BINDING_ENTRY* e = binding.GetADOBindingEntries(); e && e->columnName; ++e)
        if (std::strcmp(e->columnName, column) == 0)
            return e->status && *e->status == adFldNull;
    return true;
}

COleDateTime AdoDate(CADORecordBinding& binding, const char* column, double value) {
    COleDateTime date(value);
    // The value is set first and the status corrected after, so whatever the buffer holds for a
    // Null column is not taken as a date.
    if (AdoColumnIsNull(binding, column))
        date.SetStatus(COleDateTime::null);
    return date;
}

COleCurrency AdoMoney(CADORecordBinding& binding, const char* column, std::int64_t value) {
    COleCurrency amount;
    // Stored unscaled, so it must already be in ten-thousandths: 1250000 is 125.00.
    amount.m_cur = value;
    amount.SetStatus(AdoColumnIsNull(binding, column) ? COleCurrency::null : COleCurrency::valid);
    return amount;
}

} // namespace feed
