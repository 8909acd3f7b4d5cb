#pragma once
// The yes-or-no questions that report rows ask about their dependent rows: notebook entries
// of an owner (optionally of one type, optionally within a date range), items assigned to a
// vehicle or an employee, depreciation rows and attachments of an item. Each runs one SELECT
// on the data file and answers whether it has a row. A database error is reported through the
// application's reporter and answers false. `database` null means the application's.
//
// Owners of notebook entries by ParentItemType: 0 or null an item, 1 a location, 3 a category,
// 4 a room, 49 a vehicle. A range form adds a condition on the named date column: both dates
// valid and above zero give from..to (both included), only `from` above zero on or after it,
// only `to` above zero on or before it; anything else no date condition.
#include "platform/ole/OleDateTime.h"

#include <wx/string.h>

class CADODatabase;
class CDaoDatabase;

namespace feed {

namespace owner {
constexpr long kItem = 0, kLocation = 1, kCategory = 3, kRoom = 4, kVehicle = 49;
} // namespace owner

// `type` null or empty asks for entries of any type.
bool ItemHasNotebookItems(long itemId, const wxString* type, CDaoDatabase* database = nullptr);
bool ItemHasNotebookItemsInRange(long itemId, const wxString* type, const COleDateTime& from,
                                 const COleDateTime& to, const wxString& column,
                                 CDaoDatabase* database = nullptr);
// Notebook entries of a location, category, room or vehicle (owner kinds above).
bool OwnerHasNotebookItems(long ownerKind, long ownerId, const wxString* type,
                           CDaoDatabase* database = nullptr);
bool OwnerHasNotebookItemsInRange(long ownerKind, long ownerId, const wxString* type,
                                  const COleDateTime& from, const COleDateTime& to, const wxString& column,
                                  CDaoDatabase* database = nullptr);
// The same through a report connection (the report threads' own); a failed query answers false.
bool OwnerHasNotebookItems(long ownerKind, long ownerId, const wxString* type, CADODatabase& connection);
bool OwnerHasNotebookItemsInRange(long ownerKind, long ownerId, const wxString* type,
                                  const COleDateTime& from, const COleDateTime& to, const wxString& column,
                                  CADODatabase& connection);
// Entries of the item with a completion date (in the range: on that date, bounded as above).
bool ItemHasCompletedNotebookItems(long itemId, CDaoDatabase* database = nullptr);
bool ItemHasCompletedNotebookItemsInRange(long itemId, const COleDateTime& from, const COleDateTime& to,
                                          CDaoDatabase* database = nullptr);
// Open reminders: entries without a completion date that have a due date (in the range).
bool ItemHasDueNotebookItems(long itemId, CDaoDatabase* database = nullptr);
bool ItemHasDueNotebookItemsInRange(long itemId, const COleDateTime& from, const COleDateTime& to,
                                    CDaoDatabase* database = nullptr);
bool VehicleHasAssets(long vehicleId, CDaoDatabase* database = nullptr);
bool EmployeeHasAssets(long employeeId, CDaoDatabase* database = nullptr);
bool ItemHasDepreciationRows(long itemId, CDaoDatabase* database = nullptr);
// File attachments (type 0) and web links (type 22) of the item.
bool ItemHasAttachments(long itemId, CDaoDatabase* database = nullptr);

// The SELECT of ItemHasNotebookItemsInRange, for the other forms and for tests.
wxString NotebookRangeCondition(const COleDateTime& from, const COleDateTime& to, const wxString& column);

} // namespace feed
