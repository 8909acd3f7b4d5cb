#pragma once
// The display-free rules of the notebook entry list and of the report range dialog: how two
// entries order by the field of a list column, what the Total Cost line adds up, and which
// dates a report option of the range dialog stands for.
#include "data/datafile/FieldCode.h"
#include "platform/ole/OleCurrency.h"
#include "platform/ole/OleDateTime.h"

#include <vector>
#include <wx/string.h>

class CLookupApp;
class CNotebookItemSet;
class ILookupCombo;

namespace notebook_rules {

// The sort orders of the column manager.
constexpr int kAscending = 1;
constexpr int kDescending = 2;

// The order of two entries by a field for a direction (+1 ascending, -1 descending): negative
// when `a` goes first. The date puts an entry without a valid date first when ascending; the
// cost compares equal when either entry has none; the description and the type compare their
// texts without regard to letter case; every other field (and a missing entry) gives 0, which
// leaves the rows where they are.
int CompareEntries(const CNotebookItemSet* a, const CNotebookItemSet* b, FieldCode field, int direction);
// The list's sort parameter, order × 65536 + field code, and its two halves.
long SortParameter(int order, FieldCode field);
int SortParameterDirection(long parameter);
FieldCode SortParameterField(long parameter);

// The sum of the entries' valid costs; a valid zero when none has one.
COleCurrency TotalCost(const std::vector<const CNotebookItemSet*>& entries);
// The Total Cost line's text ("0.00" for no costs).
wxString TotalCostText(const std::vector<const CNotebookItemSet*>& entries);

// The option buttons of the report range dialog.
enum ReportOption : int {
    kShowAll = 1645,
    kThisYear = 1646,
    kThisMonth = 1647,
    kBetweenDates = 1648,
};
struct DateRange {
    COleDateTime start;
    COleDateTime end;
};
// The range the checked option stands for, given the picked dates: everything from
// 31 December 1899 to 31 December 2100, the end date's year or month up to the end date, or
// the picked dates as they are.
DateRange ReportRange(int option, const COleDateTime& pickedStart, const COleDateTime& pickedEnd);

// ---- What the owner's record kind decides ----
// Vehicles, locations and rooms have type lists of their own; every other owner (items,
// categories, employees) is offered the item types. Each fills in the list's order and answers
// the count.
int FillTypeCombo(CLookupApp& app, long ownerKind, ILookupCombo& combo);
// Adds a type to the cached list of the owner's kind, unless it holds it already.
void AddType(CLookupApp& app, long ownerKind, const wxString& type);
// The entries of locations and rooms have no odometer.
bool HasOdometer(long ownerKind);

} // namespace notebook_rules
