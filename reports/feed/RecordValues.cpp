/*
 * Turns record data into report values: a flag for whether an owner has notebook items, and ADO
 * column values into dates and amounts that carry a null status.
 */
#include "reports/feed/RecordValues.h"

#include "reports/feed/SubTableQueries.h"

#include "platform/ado/AdoRecordBinding.h"
#include "platform/ui/StringTable.h"

#include <cstring>

namespace feed {

Value OwnerNotebookFlag(long ownerKind, long ownerId, unsigned entryType, const ReportFeedContext& context) {
    const wxString type = entryType ? LoadStringResource(entryType) : wxString();
    // Entry type 0 passes a null pointer rather than an empty text, which keeps "no type given"
    // distinct from a blank type text.
    const wxString* typeText = entryType ? &type : nullptr;
    const ReportPeriod& p = context.period;
    return Boolean(p.HasRange() ? OwnerHasNotebookItemsInRange(ownerKind, ownerId, typeText, p.start, p.end,
                                                               "ItemDate", context.dao)
                                : OwnerHasNotebookItems(ownerKind, ownerId, typeText, context.dao));
}

// A column missing from the binding table counts as null, while one bound without a status field
// counts as not null. The table ends at the entry without a name.
bool AdoColumnIsNull(CADORecordBinding& binding, const char* column) {
    for (const ADO_BINDING_ENTRY* e = binding.GetADOBindingEntries(); e && e->columnName; ++e)
        if (std::strcmp(e->columnName, column) == 0)
            return e->status && *e->status == adFldNull;
    return true;
}

COleDateTime AdoDate(CADORecordBinding& binding, const char* column, double value) {
    COleDateTime date(value);
    // The number alone cannot show null, since 0 is a valid date too.
    if (AdoColumnIsNull(binding, column))
        date.SetStatus(COleDateTime::null);
    return date;
}

COleCurrency AdoMoney(CADORecordBinding& binding, const char* column, std::int64_t value) {
    COleCurrency amount;
    amount.m_cur = value;
    amount.SetStatus(AdoColumnIsNull(binding, column) ? COleCurrency::null : COleCurrency::valid);
    return amount;
}

} // namespace feed
