#pragma once
// The column list of a lookup record set as data: each bound column with its member, the field
// code through which the lists and the import reach it, and whether the copy between two sets
// takes it. The set's field exchange, its copy of column values and its members by field code
// are all made from its one list, in the list's order (the set's field order).
//
// Where one list serves several tables whose column names differ (the contact tables), a name
// is a member of the table's names (TableNames) instead of a fixed text; the exchange takes the
// table's names beside the list. An array of texts binds one column per element, its name the
// list's pattern with the element's number from 1 ("[UD%d]": UD1, UD2, ...).
#include "data/datafile/FieldCode.h"
#include "platform/dao/DaoFieldExchange.h"
#include "platform/ole/OleCurrency.h"
#include "platform/ole/OleDateTime.h"

#include <array>
#include <cstdint>
#include <variant>
#include <vector>
#include <wx/string.h>

// The table names of a list whose names are all fixed.
struct NoTableNames {};

// Long binary columns (pictures, stored layouts) are bound with this pre-allocation and without
// the field cache, so that a changed picture is always written.
constexpr unsigned long kLookupLongBinaryPreAllocation = 32768;
// The user fields a lookup row carries (UD1 to UD25).
constexpr std::size_t kLookupUserFieldCount = 25;
using LookupUserFields = std::array<wxString, kLookupUserFieldCount>;

template <class Set, class TableNames = NoTableNames> struct LookupColumn {
    using Member = std::variant<long Set::*, wxString Set::*, COleDateTime Set::*, COleCurrency Set::*,
                                std::vector<std::uint8_t> Set::*, LookupUserFields Set::*>;
    using Name = std::variant<const char*, const char* TableNames::*>;

    Name name;          // bracketed, as the exchange binds it: "[VehicleID]"; a table's name unbracketed
    Member member;      // the member that holds the column's value
    FieldCode code = 0; // the field code of the member; 0 for none
    bool copied = true; // taken by the copy between two sets (a joined name is not)

    // The name of a column that the table names, bracketed; an empty text for a fixed name.
    wxString TableName(const TableNames& names) const {
        const auto* slot = std::get_if<const char* TableNames::*>(&name);
        return slot ? "[" + wxString(names.**slot) + "]" : wxString();
    }
};

// Binds every column of the list (an array or a span of it), in its order.
template <class Set, class Columns, class TableNames = NoTableNames>
void ExchangeLookupColumns(CDaoFieldExchange* pFX, Set& set, const Columns& columns,
                           const TableNames& names = {}) {
    for (const auto& column : columns) {
        // A fixed name is handed on as it is: the exchange runs at every fetch of a row.
        const wxString tableName = column.TableName(names);
        const auto* fixed = std::get_if<const char*>(&column.name);
        const DfxName name = fixed ? DfxName(*fixed) : DfxName(tableName);
        std::visit(
            [&](auto member) {
                auto& value = set.*member;
                using Value = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<Value, long>)
                    DFX_Long(pFX, name, value);
                else if constexpr (std::is_same_v<Value, wxString>)
                    DFX_Text(pFX, name, value);
                else if constexpr (std::is_same_v<Value, COleDateTime>)
                    DFX_DateTime(pFX, name, value);
                else if constexpr (std::is_same_v<Value, COleCurrency>)
                    DFX_Currency(pFX, name, value);
                else if constexpr (std::is_same_v<Value, std::vector<std::uint8_t>>)
                    DFX_LongBinary(pFX, name, value, kLookupLongBinaryPreAllocation, AFX_DAO_DISABLE_FIELD_CACHE);
                else
                    for (std::size_t n = 1; n <= value.size(); ++n)
                        DFX_Text(pFX, wxString::Format(name.ToString(), static_cast<int>(n)), value[n - 1]);
            },
            column.member);
    }
}

// Copies the value of every copied column from one set to another.
template <class Set, class Columns>
void CopyLookupColumns(Set& target, const Set& source, const Columns& columns) {
    for (const auto& column : columns)
        if (column.copied)
            std::visit([&](auto member) { target.*member = source.*member; }, column.member);
}

// The member of type Value that holds the field of that code; null when the list has none.
template <class Value, class Set, class Columns>
Value* LookupColumnMember(Set& set, FieldCode code, const Columns& columns) {
    if (code == 0)
        return nullptr;
    for (const auto& column : columns)
        if (column.code == code)
            if (auto* member = std::get_if<Value Set::*>(&column.member))
                return &(set.**member);
    return nullptr;
}

// The text of the field of that code; `unknown` when the list has no text column of it.
template <class Set, class Columns>
wxString LookupColumnText(Set& set, FieldCode code, const Columns& columns, const char* unknown) {
    const wxString* member = LookupColumnMember<wxString>(set, code, columns);
    return member ? *member : wxString(unknown);
}
