#pragma once
// FieldValue: a copied field value of the report path's record sets, and its conversions. Internal to
// platform/ado.
#include "platform/ado/AdoRecordBinding.h"

#include <cstdint>
#include <string>
#include <vector>
#include <wx/string.h>

class COleDateTime;
class COleVariant;
struct sqlite3_stmt;

namespace ado {

// What a column holds, from its declared type (or from the value for an expression).
enum class ColumnKind { Text, Long, Bool, Date, Currency, Double, Binary };

struct Column {
    wxString name;
    ColumnKind kind = ColumnKind::Text;
    bool fromValue = true; // no declared type: the kind follows each value
};

// One value as SQLite held it.
struct FieldValue {
    enum class Type { Null, Integer, Real, Text, Blob };
    Type type = Type::Null;
    std::int64_t integer = 0;
    double real = 0;
    std::string bytes; // UTF-8 text or blob bytes

    bool IsNull() const { return type == Type::Null; }
    static FieldValue FromColumn(sqlite3_stmt* stmt, int column);
};
using Row = std::vector<FieldValue>;

ColumnKind KindOfDeclaredType(const char* declared, bool& known);
// The kind an expression's value shows as.
ColumnKind KindOfValue(const FieldValue& value);

// The conversions of the record set's readers (see CADORecordset). ValueToText is the text a
// bound text buffer receives; ValueToFieldText the text of GetTextByIndex, which writes a
// Yes/No value as "T" or "F" and a date without a format as "%Y-%m-%d %H:%M:%S", the forms the
// report path passes on.
wxString ValueToText(const FieldValue& value, ColumnKind kind, const wxString& dateFormat);
wxString ValueToFieldText(const FieldValue& value, ColumnKind kind, const wxString& dateFormat);
long ValueToLong(const FieldValue& value);
COleDateTime ValueToDate(const FieldValue& value);
COleVariant ValueToVariant(const FieldValue& value, ColumnKind kind);

// Fills the buffer of one binding entry from a value and sets its status.
void FillEntry(const ADO_BINDING_ENTRY& entry, const FieldValue& value, ColumnKind kind);
// Clears the buffer of one entry (empty text, 0) with the given status.
void ClearEntry(const ADO_BINDING_ENTRY& entry, std::uint32_t status);

} // namespace ado
