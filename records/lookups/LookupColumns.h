#pragma once
// The column list of a lookup record set as data: each bound column with its member, the field
// code through which the lists and the import reach it, and whether the copy between two sets
// takes it. The set's field exchange, its copy of column values and its members by field code
// are all made from its one list, in the list's order (the set's field order).
#include "db/FieldCode.h"
#include "platform/dao/DaoFieldExchange.h"
#include "platform/ole/OleCurrency.h"
#include "platform/ole/OleDateTime.h"

#include <variant>
#include <wx/string.h>

template <class Set> struct LookupColumn {
    using Member = std::variant<long Set::*, wxString Set::*, COleDateTime Set::*, COleCurrency Set::*>;

    const char* name;   // bracketed, as the exchange binds it: "[VehicleID]"
    Member member;      // the member that holds the column's value
    FieldCode code = 0; // the field code of the member; 0 for none
    bool copied = true; // taken by the copy between two sets (a joined name is not)
};

// Binds every column of the list, in its order.
template <class Set, std::size_t N>
void ExchangeLookupColumns(CDaoFieldExchange* pFX, Set& set, const LookupColumn<Set> (&columns)[N]) {
    for (const LookupColumn<Set>& column : columns) {
        std::visit(
            [&](auto member) {
                auto& value = set.*member;
                using Value = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<Value, long>)
                    DFX_Long(pFX, column.name, value);
                else if constexpr (std::is_same_v<Value, wxString>)
                    DFX_Text(pFX, column.name, value);
                else if constexpr (std::is_same_v<Value, COleDateTime>)
                    DFX_DateTime(pFX, column.name, value);
                else
                    DFX_Currency(pFX, column.name, value);
            },
            column.member);
    }
}

// Copies the value of every copied column from one set to another.
template <class Set, std::size_t N>
void CopyLookupColumns(Set& target, const Set& source, const LookupColumn<Set> (&columns)[N]) {
    for (const LookupColumn<Set>& column : columns)
        if (column.copied)
            std::visit([&](auto member) { target.*member = source.*member; }, column.member);
}

// The member of type Value that holds the field of that code; null when the list has none.
template <class Value, class Set, std::size_t N>
Value* LookupColumnMember(Set& set, FieldCode code, const LookupColumn<Set> (&columns)[N]) {
    if (code == 0)
        return nullptr;
    for (const LookupColumn<Set>& column : columns)
        if (column.code == code)
            if (auto* member = std::get_if<Value Set::*>(&column.member))
                return &(set.**member);
    return nullptr;
}
