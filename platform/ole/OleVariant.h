#pragma once
// A tagged value with the automation variant's kinds, as record-set field values arrive.
#include "platform/ole/OleCurrency.h"
#include "platform/ole/OleDateTime.h"

#include <cstdint>
#include <vector>
#include <wx/string.h>

using VARTYPE = unsigned short;

enum : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_DECIMAL = 14,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_I8 = 20,
    VT_UI8 = 21,
    VT_ARRAY = 0x2000,
    VT_BYREF = 0x4000,
};

// Boolean values of the variant: true is -1.
constexpr short VARIANT_TRUE = -1;
constexpr short VARIANT_FALSE = 0;

class COleVariant {
public:
    VARTYPE vt = VT_EMPTY;
    union {
        short iVal;
        long lVal;
        int64_t llVal;
        float fltVal;
        double dblVal;
        double date;
        short boolVal;
        uint8_t bVal;
        long scode;
    };
    int64_t cyVal = 0;           // VT_CY: units of 1/10000
    wxString bstrVal;            // VT_BSTR
    std::vector<uint8_t> binary; // VT_ARRAY | VT_UI1

    COleVariant() : llVal(0) {}
    COleVariant(const wxString& text) : vt(VT_BSTR), llVal(0), bstrVal(text) {}
    COleVariant(const char* text) : vt(VT_BSTR), llVal(0), bstrVal(wxString::FromUTF8(text)) {}
    COleVariant(const wchar_t* text) : vt(VT_BSTR), llVal(0), bstrVal(text) {}
    // VT_I2 or VT_BOOL for a short, as the automation constructor takes it.
    COleVariant(short value, VARTYPE type = VT_I2);
    COleVariant(long value, VARTYPE type = VT_I4);
    COleVariant(int value) : COleVariant(static_cast<long>(value)) {}
    COleVariant(double value) : vt(VT_R8), dblVal(value) {}
    COleVariant(float value) : vt(VT_R4), llVal(0) { fltVal = value; }
    COleVariant(const COleCurrency& value);
    COleVariant(const COleDateTime& value);
    COleVariant(const std::vector<uint8_t>& bytes) : vt(VT_ARRAY | VT_UI1), llVal(0), binary(bytes) {}

    static COleVariant MakeNull();
    static COleVariant MakeBool(bool value) {
        return COleVariant(static_cast<short>(value ? VARIANT_TRUE : VARIANT_FALSE), VT_BOOL);
    }
    static COleVariant MakeInt64(int64_t value);

    bool IsNull() const { return vt == VT_NULL; }
    bool IsEmpty() const { return vt == VT_EMPTY; }
    bool IsNullOrEmpty() const { return vt == VT_NULL || vt == VT_EMPTY; }
    void Clear();

    // Value conversions; a null or empty value converts to 0, an empty text or a null status.
    long AsLong() const;
    double AsDouble() const;
    bool AsBool() const;
    COleCurrency AsCurrency() const;
    COleDateTime AsDate() const;
    // Text with the C locale's decimal point (numbers) and ISO dates; used for SQL and logs.
    wxString AsInvariantText() const;

    bool operator==(const COleVariant& other) const;
    bool operator!=(const COleVariant& other) const { return !(*this == other); }
};
