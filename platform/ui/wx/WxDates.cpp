/*
 * Converts dates between OLE and wx field by field, passing invalidity across as the other type's
 * own invalid value.
 */
#include "platform/ui/wx/WxDates.h"

wxDateTime ToWxDate(const COleDateTime& value) {
    COleDateTime::Parts p{};
    if (!value.GetParts(p))
        return wxInvalidDateTime;
    // The OLE parts count months from 1 and wxDateTime::Month from 0, so March goes from 3 to 2.
    return wxDateTime(
        static_cast<wxDateTime::wxDateTime_t>(p.day), static_cast<wxDateTime::Month>(p.month - 1), p.year,
        static_cast<wxDateTime::wxDateTime_t>(p.hour), static_cast<wxDateTime::wxDateTime_t>(p.minute),
        static_cast<wxDateTime::wxDateTime_t>(p.second));
}

COleDateTime FromWxDate(const wxDateTime& value) {
    if (!value.IsValid()) {
        COleDateTime invalid;
        invalid.SetStatus(COleDateTime::invalid);
        return invalid;
    }
    return COleDateTime(value.GetYear(), value.GetMonth() + 1, value.GetDay(), value.GetHour(),
                        value.GetMinute(), value.GetSecond());
}
