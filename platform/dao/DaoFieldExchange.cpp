/*
 * Moves values between a record set's current row, held as SQLite-typed values, and the typed
 * members bound to its columns. Each DFX_ function names the member's kind and passes it to
 * DfxExchange, which does whatever the running operation asks. The bind pass appends one
 * BoundField per call to the record set's state, and later passes find it again by call position,
 * so every pass must make the same calls in the same order. Conversion runs through MemberToValue
 * and ValueToMember, which must agree on what counts as Null for each kind. The field's cache and
 * its dirty and null flags carry the result of one pass to the next.
 */
#include "platform/dao/DaoFieldExchange.h"

#include "platform/dao/DaoRecordsetState.h"
#include "platform/ole/OleCurrency.h"
#include "platform/ole/OleDateTime.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sqlite3.h>

namespace dao {

// Values of different storage types are unequal even when they mean the same number: integer 1
// does not equal real 1.0. Two Nulls are equal here, unlike in SQL, so a member that was Null and
// still is does not count as changed.
bool SqlValue::operator==(const SqlValue& o) const {
    if (type != o.type)
        return false;
    switch (type) {
    case SQLITE_INTEGER:
        return integer == o.integer;
    case SQLITE_FLOAT:
        return real == o.real;
    case SQLITE_TEXT:
    case SQLITE_BLOB:
        return bytes == o.bytes;
    default:
        return true;
    }
}

SqlValue SqlValue::Integer(int64_t v) {
    SqlValue s;
    s.type = SQLITE_INTEGER;
    s.integer = v;
    return s;
}

SqlValue SqlValue::Real(double v) {
    SqlValue s;
    s.type = SQLITE_FLOAT;
    s.real = v;
    return s;
}

// The bytes must be UTF-8, because ValueToMember decodes them as such.
SqlValue SqlValue::Text(std::string utf8) {
    SqlValue s;
    s.type = SQLITE_TEXT;
    s.bytes = std::move(utf8);
    return s;
}

SqlValue SqlValue::Blob(std::string data) {
    SqlValue s;
    s.type = SQLITE_BLOB;
    s.bytes = std::move(data);
    return s;
}

// Sorts a declared column type by looking for words anywhere in its upper-cased name. The first
// group that matches wins, so the order of the tests is part of the result.
ColumnKind KindOfDeclaredType(const std::string& declared, int* textWidth) {
    std::string d;
    for (char c : declared)
        d += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The width is the number after the first parenthesis: VARCHAR(50) gives 50, DECIMAL(10,2)
    // gives 10 because atoi stops at the comma, and a type without parentheses gives 0. It is
    // filled in for every kind, not only for text.
    if (textWidth) {
        *textWidth = 0;
        const size_t open = d.find('(');
        if (open != std::string::npos)
            *textWidth = std::atoi(d.c_str() + open + 1);
    }
    auto has = [&](const char* word) { return d.find(word) != std::string::npos; };
    if (d.empty())
        return ColumnKind::Unknown;
    // Binary and text are tested before the integer words: LONGBINARY and LONGTEXT both contain
    // LONG and would otherwise be taken for numbers.
    if (has("BINARY") || has("BLOB") || has("OLE") || has("IMAGE") || has("VARBINARY"))
        return ColumnKind::Binary;
    if (has("CHAR") || has("TEXT") || has("MEMO") || has("CLOB") || has("STRING"))
        return ColumnKind::Text;
    if (has("DATE") || has("TIME"))
        return ColumnKind::Date;
    if (has("CURRENCY") || has("MONEY"))
        return ColumnKind::Currency;
    if (has("YESNO") || has("BOOL") || has("BIT") || has("LOGICAL"))
        return ColumnKind::Bool;
    if (has("INT") || has("COUNTER") || has("LONG") || has("SHORT") || has("BYTE") || has("AUTOINCREMENT"))
        return ColumnKind::Long;
    if (has("DOUBLE") || has("REAL") || has("FLOAT") || has("NUMERIC") || has("DECIMAL") || has("SINGLE"))
        return ColumnKind::Double;
    return ColumnKind::Unknown;
}

// Null and binary values count as 0, so a caller that must tell Null from zero has to test for
// Null first.
double ValueNumber(const SqlValue& v) {
    switch (v.type) {
    case SQLITE_INTEGER:
        return static_cast<double>(v.integer);
    case SQLITE_FLOAT:
        return v.real;
    case SQLITE_TEXT: { // C-locale digits, whatever the user's locale
        double d = 0;
        const char* b = v.bytes.data();
        // from_chars does not skip leading blanks itself. It stops at the first character that
        // does not fit, so "12,5" gives 12, and it leaves d at 0 when no number can be read.
        while (b < v.bytes.data() + v.bytes.size() && *b == ' ')
            ++b;
        std::from_chars(b, v.bytes.data() + v.bytes.size(), d);
        return d;
    }
    default:
        return 0;
    }
}

// An integer is returned directly rather than through double, which would lose digits above 2^53.
int64_t ValueInteger(const SqlValue& v) {
    switch (v.type) {
    case SQLITE_INTEGER:
        return v.integer;
    case SQLITE_FLOAT:
        // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives
        // -3.
        return std::llround(v.real);
    case SQLITE_TEXT:
        return std::strtoll(v.bytes.c_str(), nullptr, 10);
    default:
        return 0;
    }
}

std::string ValueText(const SqlValue& v) {
    char buffer[64];
    switch (v.type) {
    case SQLITE_INTEGER: {
        auto r = std::to_chars(buffer, buffer + sizeof buffer, v.integer);
        return std::string(buffer, r.ptr);
    }
    case SQLITE_FLOAT: {
        // to_chars writes the shortest digits that read back as the same double, with a point
        // whatever the locale: 0.1 gives "0.1". It adds no terminator, so the string is cut at
        // r.ptr; 64 characters are ample for either number type.
        auto r = std::to_chars(buffer, buffer + sizeof buffer, v.real);
        return std::string(buffer, r.ptr);
    }
    case SQLITE_TEXT:
    case SQLITE_BLOB:
        return v.bytes;
    default:
        return std::string();
    }
}

namespace {

// A date stored as text (ISO "yyyy-mm-dd[ hh:mm[:ss]]"), as some older rows may hold.
COleDateTime DateOfText(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // The count of converted parts tells how much was there. "2024-03-05" gives 3 and keeps the
    // time at midnight, while "2024-03" gives 2 and is refused. SetDateTime must also accept the
    // parts by returning 0.
    const int n = std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s);
    COleDateTime date;
    if (n >= 3 && date.SetDateTime(y, mo, d, h, mi, s) == 0)
        return date;
    // The status marks the date as unusable; MemberToValue later turns such a member into Null.
    date.m_dt = 0;
    date.SetStatus(COleDateTime::invalid);
    return date;
}

} // namespace

COleDateTime ValueDate(const SqlValue& value) {
    if (value.type == SQLITE_TEXT)
        return DateOfText(value.bytes);
    COleDateTime date;
    // A number is taken as an OLE date, days since 30 December 1899 with the time as the fraction:
    // 1.5 is noon on 31 December 1899. A Null would come out as a valid day 0 here, so
    // ValueToMember deals with Null before calling.
    date.m_dt = ValueNumber(value);
    date.SetStatus(COleDateTime::valid);
    return date;
}

SqlValue MemberToValue(DfxKind kind, const void* member) {
    switch (kind) {
    case DfxKind::Text: {
        const wxString& text = *static_cast<const wxString*>(member);
        // An empty text is the text's Null, as the framework writes it.
        return text.empty() ? SqlValue::Null() : SqlValue::Text(text.utf8_string());
    }
    case DfxKind::Long: {
        const long value = *static_cast<const long*>(member);
        return value == AFX_DAO_LONG_PSEUDO_NULL ? SqlValue::Null() : SqlValue::Integer(value);
    }
    case DfxKind::Short: {
        const short value = *static_cast<const short*>(member);
        return value == AFX_DAO_SHORT_PSEUDO_NULL ? SqlValue::Null() : SqlValue::Integer(value);
    }
    // Any non-zero int becomes -1, so members holding 1 and 5 give equal values and a change
    // between them does not mark the field dirty.
    case DfxKind::Bool:
        return SqlValue::Integer(*static_cast<const int*>(member) != 0 ? -1 : 0);
    case DfxKind::BoolFlag:
        return SqlValue::Integer(*static_cast<const bool*>(member) ? -1 : 0);
    case DfxKind::Byte:
        return SqlValue::Integer(*static_cast<const uint8_t*>(member));
    case DfxKind::DateTime: {
        const COleDateTime& date = *static_cast<const COleDateTime*>(member);
        return date.GetStatus() == COleDateTime::valid ? SqlValue::Real(date.m_dt) : SqlValue::Null();
    }
    case DfxKind::Currency: {
        const COleCurrency& money = *static_cast<const COleCurrency*>(member);
        // m_cur counts ten-thousandths, so 12.34 is held as 123400 and divided back to 12.34.
        return money.GetStatus() == COleCurrency::valid
                   ? SqlValue::Real(static_cast<double>(money.m_cur) / 10000.0)
                   : SqlValue::Null();
    }
    case DfxKind::Double:
        return SqlValue::Real(*static_cast<const double*>(member));
    case DfxKind::Single:
        // Widening shows the float's own rounding: 0.1f becomes about 0.1000000015. Cache and
        // comparison both pass through here, so an unchanged member still compares equal.
        return SqlValue::Real(*static_cast<const float*>(member));
    case DfxKind::Binary: {
        const auto& bytes = *static_cast<const std::vector<uint8_t>*>(member);
        return bytes.empty() ? SqlValue::Null() : SqlValue::Blob(std::string(bytes.begin(), bytes.end()));
    }
    }
    return SqlValue::Null();
}

// The value MemberToValue gives for a member that SetMemberNull has just reset. Flags, bytes and
// floating-point numbers have no marker for Null and so give 0. A change to one of these
// functions, or to HoldsNullOfKind, has to be made in all of them.
SqlValue NullValueOf(DfxKind kind) {
    switch (kind) {
    case DfxKind::Bool:
    case DfxKind::BoolFlag:
    case DfxKind::Byte:
        return SqlValue::Integer(0);
    case DfxKind::Double:
    case DfxKind::Single:
        return SqlValue::Real(0);
    default:
        return SqlValue::Null();
    }
}

namespace {

// Whether a member holds what SetMemberNull leaves in it, without converting its value.
bool HoldsNullOfKind(DfxKind kind, const void* member) {
    switch (kind) {
    case DfxKind::Text:
        return static_cast<const wxString*>(member)->empty();
    case DfxKind::Long:
        return *static_cast<const long*>(member) == AFX_DAO_LONG_PSEUDO_NULL;
    case DfxKind::Short:
        return *static_cast<const short*>(member) == AFX_DAO_SHORT_PSEUDO_NULL;
    case DfxKind::Bool:
        return *static_cast<const int*>(member) == 0;
    case DfxKind::BoolFlag:
        return !*static_cast<const bool*>(member);
    case DfxKind::Byte:
        return *static_cast<const uint8_t*>(member) == 0;
    case DfxKind::DateTime:
        return static_cast<const COleDateTime*>(member)->GetStatus() != COleDateTime::valid;
    case DfxKind::Currency:
        return static_cast<const COleCurrency*>(member)->GetStatus() != COleCurrency::valid;
    case DfxKind::Double:
        return *static_cast<const double*>(member) == 0;
    case DfxKind::Single:
        return *static_cast<const float*>(member) == 0;
    case DfxKind::Binary:
        return static_cast<const std::vector<uint8_t>*>(member)->empty();
    }
    return true;
}

} // namespace

bool NewRowTakes(const BoundField& field) {
    // A Yes/No column is never Null in a data file: a new row always gets the flag.
    if (field.kind == DfxKind::Bool || field.kind == DfxKind::BoolFlag)
        return true;
    // A member is written once it holds anything but what AddNew left in it: the caller set it,
    // or the record's own exchange gave the new row a value. Without the cache, a value that is
    // not Null is written.
    if (field.options & AFX_DAO_ENABLE_FIELD_CACHE)
        return !HoldsNullOfKind(field.kind, field.member);
    // MemberToValue gives a real 0 for a Double, which is not Null, so a zero is written here;
    // with the field cache the same zero counts as untouched.
    return !MemberToValue(field.kind, field.member).IsNull();
}

// Puts a member into its kind's Null state. Where that is a plain 0 or false, the member alone
// cannot show that the column was Null; BoundField's null flag keeps that knowledge.
void SetMemberNull(DfxKind kind, void* member) {
    switch (kind) {
    case DfxKind::Text:
        static_cast<wxString*>(member)->clear();
        break;
    case DfxKind::Long:
        *static_cast<long*>(member) = AFX_DAO_LONG_PSEUDO_NULL;
        break;
    case DfxKind::Short:
        *static_cast<short*>(member) = AFX_DAO_SHORT_PSEUDO_NULL;
        break;
    case DfxKind::Bool:
        *static_cast<int*>(member) = 0;
        break;
    case DfxKind::BoolFlag:
        *static_cast<bool*>(member) = false;
        break;
    case DfxKind::Byte:
        *static_cast<uint8_t*>(member) = 0;
        break;
    case DfxKind::DateTime:
        *static_cast<COleDateTime*>(member) = COleDateTime::Null();
        break;
    case DfxKind::Currency:
        *static_cast<COleCurrency*>(member) = COleCurrency::Null();
        break;
    case DfxKind::Double:
        *static_cast<double*>(member) = 0;
        break;
    case DfxKind::Single:
        *static_cast<float*>(member) = 0;
        break;
    case DfxKind::Binary:
        static_cast<std::vector<uint8_t>*>(member)->clear();
        break;
    }
}

namespace {

// Most stored texts are plain ASCII: those are widened in place, into the member's own storage,
// without the converter's passes and temporary; any other text goes through the converter.
void AssignUtf8(wxString& member, const std::string& bytes) {
    for (const unsigned char c : bytes)
        if (c == 0 || c >= 0x80) { // a NUL or a byte of a multibyte sequence
            // The length is passed along so that a NUL inside the text does not end it early.
            member = wxString::FromUTF8(bytes.data(), bytes.size());
            return;
        }
    // One buffer per thread, so threads do not overwrite each other's text; resize sets the exact
    // length each time, leaving nothing of a longer earlier text.
    thread_local std::wstring wide; // keeps its storage from one text to the next
    wide.resize(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i)
        wide[i] = static_cast<unsigned char>(bytes[i]);
    member.assign(wide.data(), wide.size());
}

} // namespace

// The counterpart of MemberToValue. The column may hold another storage type than the member
// suggests, since SQLite does not enforce declared types, so most kinds go through the Value
// functions rather than reading one payload directly.
void ValueToMember(DfxKind kind, void* member, const SqlValue& value) {
    // Handled first because the number conversions would turn Null into 0 and the Long and Short
    // markers would be lost.
    if (value.IsNull()) {
        SetMemberNull(kind, member);
        return;
    }
    switch (kind) {
    case DfxKind::Text:
        // Stored text takes the quick path; a number in a text column is first written out as
        // digits, so integer 42 becomes "42".
        if (value.type == SQLITE_TEXT)
            AssignUtf8(*static_cast<wxString*>(member), value.bytes);
        else
            *static_cast<wxString*>(member) = wxString::FromUTF8(ValueText(value));
        break;
    // Narrowing to 32 bits first gives the same result whether long has 32 or 64 bits on the
    // platform.
    case DfxKind::Long:
        *static_cast<long*>(member) = static_cast<int32_t>(ValueInteger(value));
        break;
    case DfxKind::Short:
        *static_cast<short*>(member) = static_cast<short>(ValueInteger(value));
        break;
    // Any non-zero number is true, so the stored -1 is read as 1; going through ValueNumber also
    // accepts a flag stored as text or as a real.
    case DfxKind::Bool:
        *static_cast<int*>(member) = ValueNumber(value) != 0 ? 1 : 0;
        break;
    case DfxKind::BoolFlag:
        *static_cast<bool*>(member) = ValueNumber(value) != 0;
        break;
    case DfxKind::Byte:
        *static_cast<uint8_t*>(member) = static_cast<uint8_t>(ValueInteger(value));
        break;
    case DfxKind::DateTime: {
        *static_cast<COleDateTime*>(member) = ValueDate(value);
        break;
    }
    case DfxKind::Currency:
        *static_cast<COleCurrency*>(member) = COleCurrency::FromDouble(ValueNumber(value));
        break;
    case DfxKind::Double:
        *static_cast<double*>(member) = ValueNumber(value);
        break;
    case DfxKind::Single:
        *static_cast<float*>(member) = static_cast<float>(ValueNumber(value));
        break;
    case DfxKind::Binary: {
        const std::string& bytes = value.bytes;
        *static_cast<std::vector<uint8_t>*>(member) = std::vector<uint8_t>(bytes.begin(), bytes.end());
        break;
    }
    }
}

// Loads one member from the current row and resets its flags. A field marked unread is left
// entirely alone, including its null and dirty flags.
void FixUpField(BoundField& field, const Row& current) {
    if (field.unread)
        return;
    // A column index that is negative or beyond the row is read as Null. The shared constant lets
    // both branches yield a reference, so no row value is copied.
    static const SqlValue null;
    const SqlValue& value =
        field.column >= 0 && field.column < static_cast<int>(current.size()) ? current[field.column] : null;
    ValueToMember(field.kind, field.member, value);
    field.null = value.IsNull();
    // The member now equals the row, so an earlier change mark no longer applies.
    field.dirty = false;
}

} // namespace dao

// The wxString is used when one was given; a null literal reads as an empty name. DfxName holds
// only a pointer to the caller's text, so that text has to outlive the DFX_ call.
wxString DfxName::ToString() const {
    return m_string ? *m_string : wxString::FromUTF8(m_text ? m_text : "");
}

std::string DfxName::ToUtf8() const {
    return m_string ? m_string->utf8_string() : std::string(m_text ? m_text : "");
}

CDaoFieldExchange::CDaoFieldExchange(DFX_Operation operation, CDaoRecordset* recordset, void* field)
    : m_nOperation(operation), m_prs(recordset), m_pvField(field) {}

// Does one field's share of the running pass. The bind pass records the member; every later pass
// looks the record up by its position and acts on it.
void DfxExchange(CDaoFieldExchange* pFX, const DfxName& name, DfxKind kind, void* member,
                 unsigned long bindOptions) {
    // These calls do not advance the counter either, so a parameter call placed between column
    // calls does not shift the columns' positions.
    if (!pFX || !pFX->m_prs || pFX->m_nFieldType != CDaoFieldExchange::outputColumn || pFX->m_bMembersSet)
        return;
    CDaoRecordset::State& state = pFX->m_prs->GetState();
    if (pFX->m_nOperation == CDaoFieldExchange::BindField) {
        dao::BoundField field;
        // The name is kept as written, brackets included. Binding only appends, so a second bind
        // pass over the same state would add its fields after the first ones.
        field.name = name.ToUtf8();
        field.kind = kind;
        field.member = member;
        field.options = bindOptions;
        state.fields.push_back(field);
        ++pFX->m_nField;
        return;
    }
    // The counter advances before any of the early returns below, so a skipped field still holds
    // its place and the next call meets its own record.
    const int index = pFX->m_nField++;
    // A call beyond the number of bound fields has no record to work on and is ignored.
    if (index >= static_cast<int>(state.fields.size()))
        return;
    dao::BoundField& field = state.fields[index];
    if (field.member != member) // bound differently from the first pass: follow the member
        field.member = member;
    // Every fetched row runs the fix-up over every bound member, and a set that reads only some
    // fields leaves most of them unread: those are passed over first.
    if (pFX->m_nOperation == CDaoFieldExchange::Fixup && field.unread)
        return;
    const bool useCache = (field.options & AFX_DAO_ENABLE_FIELD_CACHE) != 0;
    switch (pFX->m_nOperation) {
    case CDaoFieldExchange::Fixup:
        dao::FixUpField(field, state.current);
        break;
    // The snapshot is kept in converted form, so it can be compared in MarkForEdit and put back by
    // LoadField with the same conversions.
    case CDaoFieldExchange::StoreField:
        field.cache = dao::MemberToValue(kind, member);
        field.cached = true;
        break;
    // Without a snapshot the member keeps its present value, but the dirty mark is cleared either
    // way.
    case CDaoFieldExchange::LoadField:
        if (field.cached)
            dao::ValueToMember(kind, member, field.cache);
        field.dirty = false;
        break;
    // With m_bFlag false only the null mark is cleared and the member keeps its value; the dirty
    // mark is not touched in either case.
    case CDaoFieldExchange::SetFieldNull:
        if (!pFX->m_pvField || pFX->m_pvField == member) {
            if (pFX->m_bFlag)
                dao::SetMemberNull(kind, member);
            field.null = pFX->m_bFlag;
        }
        break;
    // This pass sets the mark but does not clear it, so a field made dirty earlier stays dirty
    // even if its member looks untouched.
    case CDaoFieldExchange::MarkForAddNew:
        if (dao::NewRowTakes(field))
            field.dirty = true;
        break;
    case CDaoFieldExchange::MarkForEdit:
        // A member differing from the value cached at AddNew or Edit is written; without the
        // cache only members marked dirty by the caller are.
        if (useCache && field.cached) {
            // With 5 in the cache and 7 in the member the field becomes dirty. If the caller has
            // put 5 back, this test adds no mark, though one set earlier remains.
            if (dao::MemberToValue(kind, member) != field.cache)
                field.dirty = true;
        }
        break;
    case CDaoFieldExchange::SetDirtyField:
        if (!pFX->m_pvField || pFX->m_pvField == member)
            field.dirty = pFX->m_bFlag;
        break;
    default:
        break;
    }
}

// The size argument is unnamed and unused: the text is neither cut nor checked against it.
void DFX_Text(CDaoFieldExchange* pFX, const DfxName& name, wxString& value, int, unsigned long options) {
    DfxExchange(pFX, name, DfxKind::Text, &value, options);
}
void DFX_Long(CDaoFieldExchange* pFX, const DfxName& name, long& value, unsigned long options) {
    DfxExchange(pFX, name, DfxKind::Long, &value, options);
}
void DFX_Short(CDaoFieldExchange* pFX, const DfxName& name, short& value, unsigned long options) {
    DfxExchange(pFX, name, DfxKind::Short, &value, options);
}
void DFX_Bool(CDaoFieldExchange* pFX, const DfxName& name, int& value, unsigned long options) {
    DfxExchange(pFX, name, DfxKind::Bool, &value, options);
}
// The int and bool forms need separate kinds because DfxExchange sees only a void*; reading a bool
// through an int pointer would touch the bytes beside it.
void DFX_Bool(CDaoFieldExchange* pFX, const DfxName& name, bool& value, unsigned long options) {
    DfxExchange(pFX, name, DfxKind::BoolFlag, &value, options);
}
void DFX_Byte(CDaoFieldExchange* pFX, const DfxName& name, uint8_t& value, unsigned long options) {
    DfxExchange(pFX, name, DfxKind::Byte, &value, options);
}
void DFX_DateTime(CDaoFieldExchange* pFX, const DfxName& name, COleDateTime& value, unsigned long options) {
    DfxExchange(pFX, name, DfxKind::DateTime, &value, options);
}
void DFX_Currency(CDaoFieldExchange* pFX, const DfxName& name, COleCurrency& value, unsigned long options) {
    DfxExchange(pFX, name, DfxKind::Currency, &value, options);
}
void DFX_Double(CDaoFieldExchange* pFX, const DfxName& name, double& value, unsigned long options) {
    DfxExchange(pFX, name, DfxKind::Double, &value, options);
}
void DFX_Single(CDaoFieldExchange* pFX, const DfxName& name, float& value, unsigned long options) {
    DfxExchange(pFX, name, DfxKind::Single, &value, options);
}
void DFX_Binary(CDaoFieldExchange* pFX, const DfxName& name, std::vector<uint8_t>& value, int,
                unsigned long options) {
    DfxExchange(pFX, name, DfxKind::Binary, &value, options);
}
// Shares the Binary kind with DFX_Binary and ignores the size hint. Both default to no field
// cache, so MarkForEdit does not compare these bytes and the caller must mark a changed field
// dirty.
void DFX_LongBinary(CDaoFieldExchange* pFX, const DfxName& name, std::vector<uint8_t>& value, unsigned long,
                    unsigned long options) {
    DfxExchange(pFX, name, DfxKind::Binary, &value, options);
}
