/*
 * Builds, converts and compares tagged values: vt says which member holds the value, and each
 * conversion picks its source by it. Numbers share one union, while currency, text and bytes have
 * members of their own. AsDouble is the common route: AsLong, AsCurrency, AsDate and
 * AsInvariantText handle some kinds directly and pass the rest through it, and AsBool tests what
 * AsLong gives.
 */
#include "platform/ole/OleVariant.h"

#include "platform/ole/LocaleNumbers.h"

#include <cmath>

// Zeroing llVal first matters: operator== compares the whole of llVal for the small integer kinds,
// so the bytes iVal or boolVal leaves untouched must be equal in both values.
COleVariant::COleVariant(short value, VARTYPE type) : llVal(0) {
    if (type == VT_BOOL) {
        vt = VT_BOOL;
        boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    } else {
        vt = VT_I2;
        iVal = value;
    }
}

COleVariant::COleVariant(long value, VARTYPE type) : llVal(0) {
    if (type == VT_BOOL) {
        vt = VT_BOOL;
        boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (type == VT_ERROR) {
        vt = VT_ERROR;
        scode = value;
    } else if (type == VT_I2) {
        vt = VT_I2;
        iVal = static_cast<short>(value);
    } else {
        vt = VT_I4;
        lVal = value;
    }
}

COleVariant::COleVariant(const COleCurrency& value) : llVal(0) {
    if (value.m_status == COleCurrency::null) {
        vt = VT_NULL;
    } else {
        vt = VT_CY;
        // The amount lives outside the union, so llVal stays 0 and must not be read for VT_CY.
        cyVal = value.m_cur;
    }
}

COleVariant::COleVariant(const COleDateTime& value) : llVal(0) {
    if (value.m_status == COleDateTime::null) {
        vt = VT_NULL;
    } else {
        vt = VT_DATE;
        date = value.m_dt;
    }
}

COleVariant COleVariant::MakeNull() {
    COleVariant v;
    v.vt = VT_NULL;
    return v;
}

COleVariant COleVariant::MakeInt64(int64_t value) {
    COleVariant v;
    v.vt = VT_I8;
    v.llVal = value;
    return v;
}

void COleVariant::Clear() {
    vt = VT_EMPTY;
    llVal = 0;
    cyVal = 0;
    bstrVal.clear();
    binary.clear();
}

double COleVariant::AsDouble() const {
    switch (vt) {
    case VT_I2:
        return iVal;
    case VT_I4:
        return lVal;
    case VT_I8:
        return static_cast<double>(llVal);
    case VT_R4:
        return fltVal;
    case VT_R8:
        return dblVal;
    case VT_DATE:
        return date;
    case VT_CY:
        // Stored units are 1/10000, so 125000 becomes 12.5.
        return static_cast<double>(cyVal) / 10000.0;
    case VT_BOOL:
        return boolVal ? -1 : 0;
    case VT_UI1:
        return bVal;
    case VT_BSTR: {
        double v = 0;
        return ole::ParseInvariant(bstrVal, v) ? v : 0;
    }
    default:
        return 0;
    }
}

static long AsLongRounded(double v) {
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    return static_cast<long>(std::llround(v));
}

long COleVariant::AsLong() const {
    switch (vt) {
    case VT_I2:
        return iVal;
    case VT_I4:
        return lVal;
    case VT_I8:
        // Taken straight from the integer, since a double holds whole numbers exactly only up to
        // 2^53.
        return static_cast<long>(llVal);
    case VT_BOOL:
        return boolVal ? -1 : 0;
    case VT_UI1:
        return bVal;
    default:
        return AsLongRounded(AsDouble());
    }
}

bool COleVariant::AsBool() const {
    return AsLong() != 0;
}

COleCurrency COleVariant::AsCurrency() const {
    // The raw units are handed over as they are, without a detour through a double.
    if (vt == VT_CY)
        return COleCurrency::FromRaw(cyVal);
    if (IsNullOrEmpty())
        return COleCurrency::Null();
    return COleCurrency::FromDouble(AsDouble());
}

COleDateTime COleVariant::AsDate() const {
    if (IsNullOrEmpty())
        return COleDateTime::Null();
    if (vt == VT_BSTR) {
        COleDateTime d;
        // Text that fits no date form leaves d with the invalid status, which differs from the
        // null status of an empty value.
        d.ParseDateTime(bstrVal);
        return d;
    }
    return COleDateTime(AsDouble());
}

wxString COleVariant::AsInvariantText() const {
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL:
        return wxString();
    case VT_BSTR:
        return bstrVal;
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_BOOL:
    case VT_UI1:
        return wxString::Format("%lld", static_cast<long long>(vt == VT_I8 ? llVal : AsLong()));
    case VT_DATE:
        return COleDateTime(date).Format("%Y-%m-%d %H:%M:%S");
    case VT_CY:
        return ole::FormatInvariant("%.4f", static_cast<double>(cyVal) / 10000.0);
    default:
        // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 prints as 0.3.
        return ole::FormatInvariant("%.15g", AsDouble());
    }
}

bool COleVariant::operator==(const COleVariant& o) const {
    // No conversion takes place here, so a VT_I2 of 5 and a VT_I4 of 5 are unequal.
    if (vt != o.vt)
        return false;
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL:
        return true;
    case VT_BSTR:
        return bstrVal == o.bstrVal;
    case VT_CY:
        return cyVal == o.cyVal;
    case VT_ARRAY | VT_UI1:
        return binary == o.binary;
    case VT_R4:
        return fltVal == o.fltVal;
    case VT_R8:
    case VT_DATE:
        return dblVal == o.dblVal;
    default:
        return llVal == o.llVal;
    }
}
