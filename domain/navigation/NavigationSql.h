#pragma once
// Pieces of SQL text that the navigation nodes share: numbers in decimal, quoted texts, the
// exclusions of the special locations and the date literals of a month.
#include "platform/ole/OleDateTime.h"

#include <wx/string.h>

namespace nav_sql {

wxString Decimal(long value);
// " AND [Assets].[LocationID] <> " and the ID.
wxString NotInLocation(long locationId);
// The IDs the application holds for the special locations; 0 without an application.
long DeletedItemsLocationID();
long DisposedLocationID();
long NoLocationID();
// The exclusions of the deleted-items and then the disposed-assets location.
wxString SpecialLocationFilter();
// "#m/d/y#" without leading zeros.
wxString DateLiteral(int month, int day, int year);
// The first and last day of the date's month as date literals, and the first day of the next
// month; all three empty for a date that is not valid.
struct MonthRange {
    wxString first;
    wxString last;
    wxString nextFirst;
};
MonthRange MonthOf(const COleDateTime& date);
// The date of a month node's text ("March, 2021", "12/31/2021"); invalid when it does not parse.
COleDateTime ParseNodeDate(const wxString& text);
// The field caption of a caption ID, as the item record's services give it.
wxString FieldCaption(unsigned int captionId);

} // namespace nav_sql
