/*
 * Holds the notebook logic that needs no window: comparing and totalling entries, turning a report
 * option into dates, and choosing type lists by the owner's record kind. SortParameter packs a
 * sort order and a field into one number, from which two functions recover the direction and the
 * field that CompareEntries takes. TotalCostText formats what TotalCost adds up, while the type
 * functions pass their work to CLookupApp.
 */
#include "windows/editors/model/NotebookEntryRules.h"

#include "core/Formatters.h"
#include "records/lookups/LookupApp.h"
#include "records/lookups/NotebookItemSet.h"

namespace notebook_rules {

namespace {

constexpr long kOrderFactor = 65536;

int Sign(int value) {
    return (value > 0) - (value < 0);
}

// The direction is applied here, so beside a dated entry one without a valid date comes first
// ascending and last descending.
int CompareDates(const COleDateTime& a, const COleDateTime& b, int direction) {
    if (!a.IsValid())
        return -direction;
    if (!b.IsValid())
        return direction;
    if (a < b)
        return -direction;
    if (b < a)
        return direction;
    return 0;
}

int CompareCosts(const COleCurrency& a, const COleCurrency& b, int direction) {
    if (!a.IsValid() || !b.IsValid())
        return 0;
    if (a < b)
        return -direction;
    if (a > b)
        return direction;
    return 0;
}

} // namespace

int CompareEntries(const CNotebookItemSet* a, const CNotebookItemSet* b, FieldCode field, int direction) {
    if (!a || !b)
        return 0;
    switch (field) {
    case CNotebookItemSet::kFieldItemDate:
        return CompareDates(a->m_ItemDate, b->m_ItemDate, direction);
    case CNotebookItemSet::kFieldDescription:
        // CmpNoCase promises only the sign of its result, so it is cut to -1, 0 or 1 before the
        // direction turns it round.
        return Sign(a->m_Description.CmpNoCase(b->m_Description)) * direction;
    case CNotebookItemSet::kFieldType:
        return Sign(a->m_Type.CmpNoCase(b->m_Type)) * direction;
    case CNotebookItemSet::kFieldCost:
        return CompareCosts(a->m_Cost, b->m_Cost, direction);
    default:
        return 0;
    }
}

long SortParameter(int order, FieldCode field) {
    return order * kOrderFactor + field;
}

int SortParameterDirection(long parameter) {
    // Only kDescending gives -1: 65541 is order 1 with field 5, so it gives +1.
    return parameter / kOrderFactor == kDescending ? -1 : 1;
}

FieldCode SortParameterField(long parameter) {
    return static_cast<FieldCode>(parameter % kOrderFactor);
}

COleCurrency TotalCost(const std::vector<const CNotebookItemSet*>& entries) {
    COleCurrency total(0, 0);
    // Null entries and those without a valid cost are skipped and leave the sum as it is.
    for (const CNotebookItemSet* entry : entries)
        if (entry && entry->m_Cost.IsValid())
            total += entry->m_Cost;
    return total;
}

wxString TotalCostText(const std::vector<const CNotebookItemSet*>& entries) {
    wxString text;
    formatters::FormatCurrency(TotalCost(entries), text, 1);
    return text;
}

DateRange ReportRange(int option, const COleDateTime& pickedStart, const COleDateTime& pickedEnd) {
    switch (option) {
    case kShowAll:
        return {COleDateTime(1899, 12, 31, 0, 0, 0), COleDateTime(2100, 12, 31, 0, 0, 0)};
    // The picked start is ignored: an end of 17 May 2024 gives 1 January to 17 May 2024, and under
    // kThisMonth 1 to 17 May.
    case kThisYear:
        return {COleDateTime(pickedEnd.GetYear(), 1, 1, 0, 0, 0), pickedEnd};
    case kThisMonth:
        return {COleDateTime(pickedEnd.GetYear(), pickedEnd.GetMonth(), 1, 0, 0, 0), pickedEnd};
    default:
        return {pickedStart, pickedEnd};
    }
}

int FillTypeCombo(CLookupApp& app, long ownerKind, ILookupCombo& combo) {
    switch (ownerKind) {
    case kRecordKindVehicle:
        return app.FillVehicleNotebookTypeCombo(combo);
    case kRecordKindLocation:
        return app.FillLocationNotebookTypeCombo(combo);
    case kRecordKindRoom:
        return app.FillKind4NotebookTypeCombo(combo);
    default:
        return app.FillAssetNotebookTypeCombo(combo);
    }
}

// The kinds must be split as in FillTypeCombo, so that a new type joins the list its owner is
// offered.
void AddType(CLookupApp& app, long ownerKind, const wxString& type) {
    switch (ownerKind) {
    case kRecordKindVehicle:
        app.AddVehicleNotebookType(type);
        break;
    case kRecordKindLocation:
        app.AddLocationNotebookType(type);
        break;
    case kRecordKindRoom:
        app.AddKind4NotebookType(type);
        break;
    default:
        app.AddAssetNotebookType(type);
        break;
    }
}

bool HasOdometer(long ownerKind) {
    return ownerKind != kRecordKindLocation && ownerKind != kRecordKindRoom;
}

} // namespace notebook_rules
