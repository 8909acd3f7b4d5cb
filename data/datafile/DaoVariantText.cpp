/*
 * Turns a variant into display text in two stages. An array is recognised by its flag bit and
 * described by its element type alone; a single value goes through a switch that formats the
 * simple types. Whatever the switch leaves over falls back to the type-name lookup, and a type
 * without a name there gets a fixed word, so there is text for every type.
 */
#include "data/datafile/DaoVariantText.h"

#include "platform/ole/LocaleNumbers.h"

#include <iterator>

namespace {

constexpr VARTYPE kTypeMask = 0x0FFF;

// The name of a variant type, or nullptr for a number that has none here (14, 15, 32 to 63,
// above 72).
const char* VariantTypeName(VARTYPE type) {
    // The index is the type number itself, so the two null entries must stay to keep VT_I1 at 16.
    static const char* const low[] = {
        "VT_EMPTY",  "VT_NULL",        "VT_I2",       "VT_I4",    "VT_R4",      "VT_R8",      "VT_CY",
        "VT_DATE",   "VT_BSTR",        "VT_DISPATCH", "VT_ERROR", "VT_BOOL",    "VT_VARIANT", "VT_UNKNOWN",
        nullptr,     nullptr,          "VT_I1",       "VT_UI1",   "VT_UI2",     "VT_UI4",     "VT_I8",
        "VT_UI8",    "VT_INT",         "VT_UINT",     "VT_VOID",  "VT_HRESULT", "VT_PTR",     "VT_SAFEARRAY",
        "VT_CARRAY", "VT_USERDEFINED", "VT_LPSTR",    "VT_LPWSTR"};
    static const char* const high[] = {
        "VT_FILETIME",      "VT_BLOB",        "VT_STREAM", "VT_STORAGE", "VT_STREAMED_OBJECT",
        "VT_STORED_OBJECT", "VT_BLOB_OBJECT", "VT_CF",     "VT_CLSID"};
    if (type < std::size(low))
        return low[type];
    // The second table starts at 64: type 65 reads high[1], "VT_BLOB".
    if (type >= 64 && type < 64 + std::size(high))
        return high[type - 64];
    return nullptr;
}

// Used for a type that has no name.
constexpr const char* kUnknownType = "Fish";

} // namespace

wxString DaoVariantToText(const COleVariant& value) {
    // Tested before the switch because the flag bit would keep an array from matching any case.
    // For 0x2011 the mask leaves 0x0011 (17), giving "Array of VT_UI1".
    if (value.vt & VT_ARRAY) {
        const char* name = VariantTypeName(value.vt & kTypeMask);
        return wxString("Array of ") + (name ? name : kUnknownType);
    }
    switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL:
        return wxString();
    case VT_I2:
        return wxString::Format("%hd", value.iVal);
    case VT_I4:
        return wxString::Format("%d", static_cast<int>(value.lVal));
    case VT_R4:
        return ole::FormatDisplay("%e", static_cast<double>(value.fltVal));
    case VT_R8:
        return ole::FormatDisplay("%e", value.dblVal);
    case VT_CY:
        return COleCurrency::FromRaw(value.cyVal).Format();
    case VT_DATE:
        // Only the date part is shown; a time of day in the value is dropped.
        return COleDateTime(value.date).Format(COleDateTime::VAR_DATEVALUEONLY);
    case VT_BSTR:
        return value.bstrVal;
    case VT_BOOL:
        return value.boolVal ? "TRUE" : "FALSE";
    case VT_UI1:
        // At least two hex digits: 10 becomes "0x0A".
        return wxString::Format("0x%02hX", static_cast<unsigned short>(value.bVal));
    default:
        break;
    }
    // The simple types have their text above; every other named type shows its name.
    const char* name = VariantTypeName(value.vt);
    return name ? wxString(name) : wxString(kUnknownType);
}
