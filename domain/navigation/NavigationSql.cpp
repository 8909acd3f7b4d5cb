/*
 * Builds SQL fragments and month bounds for conditions on items, and turns node texts back into
 * dates. The location exclusions ask the data file for their IDs through the navigation part at
 * each call, so nothing is cached here. A month text parsed by ParseNodeDate becomes the first of
 * that month, which MonthOf can expand into the month's bounds.
 */
#include "domain/navigation/NavigationSql.h"

#include "core/Formatters.h"
#include "data/datafile/DataFileApp.h"
#include "domain/navigation/NavigationApp.h"
#include "platform/jet/SqlQuoting.h"
#include "records/items/ItemRecordServices.h"

#include <ctime>
#include <string>

namespace nav_sql {

wxString Decimal(long value) {
    return wxString::Format("%ld", value);
}

// The leading AND means the text must follow an existing condition.
wxString NotInLocation(long locationId) {
    return " AND [Assets].[LocationID] <> " + Decimal(locationId);
}

long DeletedItemsLocationID() {
    const CNavigationApp* app = AfxGetNavigationApp();
    return app ? app->DataFile().GetDeletedItemsLocationID() : 0;
}

long DisposedLocationID() {
    const CNavigationApp* app = AfxGetNavigationApp();
    return app ? app->DataFile().GetDisposedLocationID() : 0;
}

long NoLocationID() {
    const CNavigationApp* app = AfxGetNavigationApp();
    return app ? app->DataFile().GetNoLocationID() : 0;
}

wxString SpecialLocationFilter() {
    return NotInLocation(DeletedItemsLocationID()) + NotInLocation(DisposedLocationID());
}

wxString DateLiteral(int month, int day, int year) {
    return wxString::Format("#%d/%d/%d#", month, day, year);
}

MonthRange MonthOf(const COleDateTime& date) {
    const int days = formatters::GetDaysInMonth(date);
    if (days == 0)
        return {};
    const int month = date.GetMonth();
    const int year = date.GetYear();
    // December rolls into the next year: a date in 12/2021 gives #12/1/2021#, #12/31/2021# and
    // #1/1/2022#.
    return {DateLiteral(month, 1, year), DateLiteral(month, days, year),
            month == 12 ? DateLiteral(1, 1, year + 1) : DateLiteral(month + 1, 1, year)};
}

COleDateTime ParseNodeDate(const wxString& text) {
    COleDateTime date;
    if (date.ParseDateTime(text))
        return date;
    // The month texts of the date branches ("March, 2021"), in the month names of the locale
    // in which the data file formatted them.
    const std::string input = text.Strip(wxString::both).utf8_string();
    for (const char* form : {"%B, %Y", "%B %Y"}) {
        std::tm tm{};
        const char* end = strptime(input.c_str(), form, &tm);
        // strptime stops where the text no longer matches, so trailing characters reject the form.
        // "March, 2021" leaves tm_year 121 and tm_mon 2, giving 2021, month 3, day 1.
        if (end && *end == '\0')
            return COleDateTime(tm.tm_year + 1900, tm.tm_mon + 1, 1, 0, 0, 0);
    }
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    return invalid;
}

wxString FieldCaption(unsigned int captionId) {
    return DefaultItemRecordServices().GetFieldCaption(captionId);
}

} // namespace nav_sql
