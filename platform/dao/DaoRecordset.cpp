#include "platform/dao/DaoRecordset.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoOrderedRows.h"
#include "platform/dao/DaoQueryDef.h"
#include "platform/dao/DaoReadTransaction.h"
#include "platform/dao/DaoRecordsetState.h"
#include "platform/dao/DaoWorkspace.h"
#include "platform/dao/EngineErrors.h"
#include "platform/jet/JetEngine.h"
#include "platform/jet/JetTokenizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sqlite3.h>
#include <unordered_set>
#include <utility>

using dao::ColumnKind;
using dao::Row;
using dao::SqlValue;
using State = CDaoRecordset::State;

namespace dao {

// Reads a column into a value, keeping the value's storage.
void ReadValueInto(sqlite3_stmt* stmt, int column, SqlValue& value) {
    value.type = sqlite3_column_type(stmt, column);
    value.integer = 0;
    value.real = 0;
    value.bytes.clear();
    switch (value.type) {
    case SQLITE_INTEGER:
        value.integer = sqlite3_column_int64(stmt, column);
        break;
    case SQLITE_FLOAT:
        value.real = sqlite3_column_double(stmt, column);
        break;
    case SQLITE_TEXT:
        value.bytes.assign(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                           sqlite3_column_bytes(stmt, column));
        break;
    case SQLITE_BLOB: {
        const void* data = sqlite3_column_blob(stmt, column);
        const int size = sqlite3_column_bytes(stmt, column);
        if (size)
            value.bytes.assign(static_cast<const char*>(data), size);
        break;
    }
    default:
        value.type = SQLITE_NULL;
        break;
    }
}

// Reads the columns into a row of the same width as ReadRow makes it, keeping the storage of the
// row it replaces: a keyed set reads one row after another into the same place.
void ReadRowInto(sqlite3_stmt* stmt, int first, int count, Row& row) {
    row.resize(count);
    for (int i = 0; i < count; ++i)
        ReadValueInto(stmt, first + i, row[i]);
}

} // namespace dao

using dao::ReadRowInto;
using dao::ReadValueInto;

namespace {

using jet::kErrConversion;
using jet::kErrDataChanged;
using jet::kErrFieldCannotBeUpdated;
using jet::kErrFieldTooSmall;
using jet::kErrInvalidArgument;
using jet::kErrInvalidOperation;
using jet::kErrItemNotFound;
using jet::kErrNoCurrentRecord;
using jet::kErrNotSupported;
using jet::kErrNotValidBookmark;
using jet::kErrReadOnly;
using jet::kErrRecordDeleted;
using jet::kErrSyntaxInExpression;
using jet::kErrUpdateWithoutEdit;

using jet::QuoteName;

SqlValue ReadColumn(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return SqlValue::Integer(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT:
        return SqlValue::Real(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT: {
        const unsigned char* text = sqlite3_column_text(stmt, column);
        return SqlValue::Text(
            std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, column)));
    }
    case SQLITE_BLOB: {
        const void* data = sqlite3_column_blob(stmt, column);
        const int size = sqlite3_column_bytes(stmt, column);
        return SqlValue::Blob(size ? std::string(static_cast<const char*>(data), size) : std::string());
    }
    default:
        return SqlValue::Null();
    }
}

Row ReadRow(sqlite3_stmt* stmt, int first, int count) {
    Row row;
    row.reserve(count);
    for (int i = 0; i < count; ++i)
        row.push_back(ReadColumn(stmt, first + i));
    return row;
}

// Whether a value is what SqlValue() makes.
bool IsPlainNull(const SqlValue& value) {
    return value.IsNull() && value.integer == 0 && value.real == 0 && value.bytes.empty();
}

// Whether a value is what dao::NullValueOf(kind) makes, without making it.
bool IsNullValueOf(const SqlValue& value, DfxKind kind) {
    switch (kind) {
    case DfxKind::Bool:
    case DfxKind::BoolFlag:
    case DfxKind::Byte:
        return value.type == SQLITE_INTEGER && value.integer == 0 && value.real == 0 && value.bytes.empty();
    case DfxKind::Double:
    case DfxKind::Single:
        return value.type == SQLITE_FLOAT && value.integer == 0 && value.real == 0 && value.bytes.empty();
    default:
        return IsPlainNull(value);
    }
}

// Binds without a copy: every caller keeps the value until the statement has run and is reset.
void BindValue(dao::Statement& statement, int index, const SqlValue& value) {
    switch (value.type) {
    case SQLITE_INTEGER:
        statement.BindInt64(index, value.integer);
        break;
    case SQLITE_FLOAT:
        statement.BindDouble(index, value.real);
        break;
    case SQLITE_TEXT:
        sqlite3_bind_text(statement.Handle(), index, value.bytes.data(), static_cast<int>(value.bytes.size()),
                          SQLITE_STATIC);
        break;
    case SQLITE_BLOB:
        sqlite3_bind_blob(statement.Handle(), index, value.bytes.empty() ? "" : value.bytes.data(),
                          static_cast<int>(value.bytes.size()), SQLITE_STATIC);
        break;
    default:
        statement.BindNull(index);
        break;
    }
}

COleVariant LongVariant(int64_t value) {
    if (value >= INT32_MIN && value <= INT32_MAX)
        return COleVariant(static_cast<long>(value));
    return COleVariant::MakeInt64(value);
}

COleVariant ValueToVariant(const SqlValue& value, ColumnKind kind) {
    if (value.IsNull())
        return COleVariant::MakeNull();
    switch (kind) {
    case ColumnKind::Text:
        return COleVariant(wxString::FromUTF8(dao::ValueText(value)));
    case ColumnKind::Long:
        return LongVariant(dao::ValueInteger(value));
    case ColumnKind::Bool:
        return COleVariant::MakeBool(dao::ValueNumber(value) != 0);
    case ColumnKind::Date:
        return COleVariant(dao::ValueDate(value));
    case ColumnKind::Currency:
        return COleVariant(COleCurrency::FromDouble(dao::ValueNumber(value)));
    case ColumnKind::Double:
        return COleVariant(dao::ValueNumber(value));
    case ColumnKind::Binary:
        return COleVariant(std::vector<uint8_t>(value.bytes.begin(), value.bytes.end()));
    case ColumnKind::Unknown:
        break;
    }
    switch (value.type) {
    case SQLITE_INTEGER:
        return LongVariant(value.integer);
    case SQLITE_FLOAT:
        return COleVariant(value.real);
    case SQLITE_TEXT:
        return COleVariant(wxString::FromUTF8(value.bytes));
    default:
        return COleVariant(std::vector<uint8_t>(value.bytes.begin(), value.bytes.end()));
    }
}

[[noreturn]] void ConversionError() {
    ThrowDaoError(kErrConversion, "Data type conversion error.");
}

// A value given to SetFieldValue, in the form the column keeps.
SqlValue VariantToValue(const COleVariant& v, ColumnKind kind) {
    const VARTYPE type = v.vt & ~VT_BYREF;
    if (type == VT_NULL || type == VT_EMPTY)
        return SqlValue::Null();
    const bool isText = type == VT_BSTR;
    const wxString text = isText ? v.bstrVal.Strip(wxString::both) : wxString();
    switch (kind) {
    case ColumnKind::Text:
        if (isText)
            return SqlValue::Text(v.bstrVal.utf8_string());
        return SqlValue::Text(v.AsInvariantText().utf8_string());
    case ColumnKind::Long: {
        if (!isText)
            return SqlValue::Integer(type == VT_I8 ? v.llVal : v.AsLong());
        if (text.empty())
            return SqlValue::Null();
        long long n = 0;
        if (!text.ToLongLong(&n))
            ConversionError();
        return SqlValue::Integer(n);
    }
    case ColumnKind::Bool: {
        if (!isText)
            return SqlValue::Integer(v.AsBool() ? -1 : 0);
        const wxString t = text.Lower();
        if (t == "true" || t == "yes" || t == "on" || t == "-1" || t == "1")
            return SqlValue::Integer(-1);
        if (t == "false" || t == "no" || t == "off" || t == "0")
            return SqlValue::Integer(0);
        ConversionError();
    }
    case ColumnKind::Double:
    case ColumnKind::Currency: {
        double d = 0;
        if (type == VT_CY)
            d = static_cast<double>(v.cyVal) / 10000.0;
        else if (!isText)
            d = v.AsDouble();
        else if (text.empty())
            return SqlValue::Null();
        else if (!text.ToCDouble(&d))
            ConversionError();
        if (kind == ColumnKind::Currency)
            d = std::round(d * 10000.0) / 10000.0;
        return SqlValue::Real(d);
    }
    case ColumnKind::Date: {
        if (!isText) {
            const COleDateTime date = v.AsDate();
            return date.GetStatus() == COleDateTime::valid ? SqlValue::Real(date.m_dt) : SqlValue::Null();
        }
        if (text.empty())
            return SqlValue::Null();
        COleDateTime date;
        if (!date.ParseDateTime(text) || !date.IsValid())
            ConversionError();
        return SqlValue::Real(date.m_dt);
    }
    case ColumnKind::Binary:
        if (isText)
            return SqlValue::Blob(v.bstrVal.utf8_string());
        return SqlValue::Blob(std::string(v.binary.begin(), v.binary.end()));
    case ColumnKind::Unknown:
        break;
    }
    switch (type) {
    case VT_BSTR:
        return SqlValue::Text(v.bstrVal.utf8_string());
    case VT_R4:
    case VT_R8:
    case VT_DATE:
        return SqlValue::Real(v.AsDouble());
    case VT_CY:
        return SqlValue::Real(static_cast<double>(v.cyVal) / 10000.0);
    case VT_BOOL:
        return SqlValue::Integer(v.AsBool() ? -1 : 0);
    case VT_I8:
        return SqlValue::Integer(v.llVal);
    default:
        if (v.vt & VT_ARRAY)
            return SqlValue::Blob(std::string(v.binary.begin(), v.binary.end()));
        return SqlValue::Integer(v.AsLong());
    }
}

// The characters of UTF-8 text, as a text column counts them (every byte but the continuation
// bytes starts one).
long CharacterCount(const std::string& utf8) {
    long count = 0;
    for (unsigned char c : utf8)
        count += (c & 0xC0) != 0x80;
    return count;
}

COleVariant EncodeBookmark(int64_t key) {
    std::vector<uint8_t> bytes(8);
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<uint8_t>((static_cast<uint64_t>(key) >> (8 * i)) & 0xff);
    return COleVariant(bytes);
}

int64_t DecodeBookmark(const COleVariant& bookmark) {
    if (bookmark.vt != (VT_ARRAY | VT_UI1) || bookmark.binary.size() != 8)
        ThrowDaoError(kErrNotValidBookmark);
    uint64_t key = 0;
    for (int i = 0; i < 8; ++i)
        key |= static_cast<uint64_t>(bookmark.binary[i]) << (8 * i);
    return static_cast<int64_t>(key);
}

// Applies the record set's filter and sort to the caller's statement.
std::string ApplyFilterAndSort(const std::string& jet, const wxString& filter, const wxString& sort) {
    if (filter.empty() && sort.empty())
        return jet;
    dao::SelectParts parts = dao::SplitSelect(jet);
    if (!parts.ok)
        return jet;
    if (!filter.empty())
        parts.where = parts.where.empty() ? filter.utf8_string()
                                          : "(" + parts.where + ") AND (" + filter.utf8_string() + ")";
    if (!sort.empty())
        parts.orderBy = sort.utf8_string();
    return dao::JoinSelect(parts);
}

// Splits "[Assets].[ID]" or "Assets.ID" into table and column (table empty without a dot).
void SplitQualifiedName(const std::string& name, std::string& table, std::string& column) {
    size_t dot = std::string::npos;
    bool inBracket = false;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '[')
            inBracket = true;
        else if (name[i] == ']')
            inBracket = false;
        else if (name[i] == '.' && !inBracket)
            dot = i;
    }
    if (dot == std::string::npos) {
        table.clear();
        column = dao::LowerAscii(dao::UnquoteName(name));
    } else {
        table = dao::LowerAscii(dao::UnquoteName(name.substr(0, dot)));
        column = dao::LowerAscii(dao::UnquoteName(name.substr(dot + 1)));
    }
}

} // namespace

// ---- Construction and state ----

CDaoRecordset::CDaoRecordset(CDaoDatabase* pDatabase)
    : m_pDatabase(pDatabase), m_state(std::make_unique<State>()) {}

CDaoRecordset::~CDaoRecordset() {
    try {
        Close();
    } catch (...) {
        // A destructor must not throw; the statements are finalised by their own destructors.
    }
}

wxString CDaoRecordset::GetDefaultSQL() {
    return wxString();
}

void CDaoRecordset::DoFieldExchange(CDaoFieldExchange*) {}

namespace {

// The columns of a statement by name and by table and origin, first occurrence first, for
// resolving the names the field exchange binds.
class ColumnNames {
public:
    explicit ColumnNames(const std::vector<dao::ColumnInfo>& columns) {
        byName_.reserve(columns.size());
        byOrigin_.reserve(columns.size());
        byQualified_.reserve(columns.size());
        for (size_t i = 0; i < columns.size(); ++i) {
            const dao::ColumnInfo& c = columns[i];
            const std::string origin = dao::LowerAscii(c.origin);
            byName_.emplace(c.nameKey, static_cast<int>(i));
            byOrigin_.emplace(origin, static_cast<int>(i));
            byQualified_.emplace(dao::LowerAscii(c.table) + '\0' + origin, static_cast<int>(i));
        }
    }

    // The column of a bound name ("[Name]", "Name" or "[Table].[Name]"); -1 for none.
    int Resolve(const std::string& name) const {
        std::string table, column;
        SplitQualifiedName(name, table, column);
        int found = table.empty() ? Lookup(byName_, column) : Lookup(byQualified_, table + '\0' + column);
        if (found < 0) {
            // Else the first column of that name or origin, whichever comes first.
            const int named = Lookup(byName_, column);
            const int origin = Lookup(byOrigin_, column);
            found = named < 0 ? origin : origin < 0 ? named : std::min(named, origin);
        }
        return found;
    }

private:
    static int Lookup(const std::unordered_map<std::string, int>& map, const std::string& key) {
        const auto it = map.find(key);
        return it == map.end() ? -1 : it->second;
    }

    std::unordered_map<std::string, int> byName_, byOrigin_, byQualified_;
};

// The internal steps of the record set, with access to its state.
class RecordsetEngine {
public:
    RecordsetEngine(CDaoRecordset& rs, State& st) : rs_(rs), st_(st) {}

    sqlite3* Db() const { return rs_.m_pDatabase->GetHandle(); }

    // A prepared statement of the record set's cache, reset and ready for new values.
    dao::Statement& Cached(const std::string& sql) {
        auto it = st_.statementCache.find(sql);
        if (it == st_.statementCache.end())
            it = st_.statementCache.emplace(sql, TakeStatement(sql)).first;
        it->second.Reset();
        return it->second;
    }

    std::string Translate(const std::string& jet) const {
        return dao::WithDaoErrors([&] {
            return dao::TrimStatement(rs_.m_pDatabase->GetConnection().Translate(wxString::FromUTF8(jet)));
        });
    }

    long Size() const { return st_.Size(); }

    void ReadColumns(sqlite3_stmt* stmt, int first) {
        auto shape = std::make_shared<dao::FetchShape>();
        const int count = sqlite3_column_count(stmt) - first;
        shape->columns.reserve(count);
        for (int i = 0; i < count; ++i) {
            dao::ColumnInfo c;
            const char* name = sqlite3_column_name(stmt, first + i);
            const char* declared = sqlite3_column_decltype(stmt, first + i);
            const char* table = sqlite3_column_table_name(stmt, first + i);
            const char* origin = sqlite3_column_origin_name(stmt, first + i);
            c.name = wxString::FromUTF8(name ? name : "");
            c.nameKey = dao::LowerAscii(name ? name : "");
            c.declared = declared ? declared : "";
            c.table = table ? table : "";
            c.origin = origin ? origin : "";
            c.kind = dao::KindOfDeclaredType(c.declared, &c.textWidth);
            if (c.kind != ColumnKind::Text)
                c.textWidth = 0;
            if (st_.mode == State::Mode::Keyset && !st_.table.empty() && !c.table.empty() &&
                dao::LowerAscii(c.table) == dao::LowerAscii(st_.table)) {
                c.writable = true;
                c.isKey =
                    !st_.keyColumn.empty() && dao::LowerAscii(c.origin) == dao::LowerAscii(st_.keyColumn);
            }
            shape->columns.push_back(std::move(c));
        }
        st_.shape = std::move(shape);
    }

    // The columns of the keyed fetch statement `sql`, described once per schema and kept with the
    // connection for the next record set on the same statement (what a column is depends only on
    // the statement's text and the schema).
    void ReadFetchColumns(const std::string& sql) {
        jet::Connection& connection = rs_.m_pDatabase->GetConnection();
        std::shared_ptr<void>& kept = connection.LayerData();
        if (!kept)
            kept = std::make_shared<dao::FetchShapes>();
        dao::FetchShapes& shapes = *static_cast<dao::FetchShapes*>(kept.get());
        const unsigned generation = connection.SchemaGeneration();
        if ((st_.shape = shapes.Find(sql, generation)))
            return;
        ReadColumns(st_.fetch.Handle(), 0);
        shapes.Keep(sql, st_.shape);
    }

    // Finds the updatable table of the statement; false when rows cannot be named by key.
    bool SetUpTable() {
        const std::string& name = st_.parts.baseTable;
        if (name.empty())
            return false;
        const jet::TableKey& key = rs_.m_pDatabase->GetConnection().KeyOfTable(name);
        if (!key.exists || key.withoutRowid)
            return false;
        st_.table = key.table;
        st_.keyColumn = key.keyColumn;
        st_.autoIncrement = key.autoIncrement;
        return true;
    }

    void LoadKeys() {
        st_.keys.clear();
        st_.keyIndexValid = false;
        st_.keysKnown = true;
        st_.keyRead.reset();
        st_.firstKeysMoved = false;
        const CDaoRecordset::KeyReadRequest request = rs_.TakeKeyReadRequest();
        if (st_.options & dbAppendOnly)
            return;
        const dao::SelectParts& p = st_.parts;
        std::string tail = " FROM " + p.from;
        if (!p.where.empty())
            tail += " WHERE " + p.where;
        if (!p.orderBy.empty())
            tail += " ORDER BY " + p.orderBy;
        // The key query is kept by the connection: with the WHERE clause's numbers as
        // parameters, it is the same text for every open of the same statement.
        const std::string byRowid = "SELECT " + p.baseQualifier + ".rowid" + tail;
        const std::string withList = "SELECT " + p.baseQualifier + ".rowid, " + p.selectList + tail;
        dao::Statement keys;
        const std::string& ofTable = p.orderBy.empty() ? KeysOfTableAlone(byRowid) : std::string();
        const bool sortKeys = !ofTable.empty() && TryTakeStatement(ofTable, keys);
        st_.keySql = byRowid;
        st_.keysSortedAfterRead = sortKeys;
        st_.keysThroughList = false;
        st_.orderedSpent = false;
        if (!sortKeys && !TryTakeStatement(byRowid, keys)) {
            st_.keySql = withList;
            st_.keysThroughList = true;
            if (!TryTakeStatement(withList, keys)) {
                // An ORDER BY naming a column of the SELECT list needs the list; failing that,
                // the statement's own error, as the caller wrote it.
                dao::Statement whole(Db(), st_.sql);
                keys = TakeStatement(withList);
            }
        }
        // Keys read from the table alone are sorted after the read, so a LIMIT of them would not
        // give the first ones: those are read here at once.
        if (!sortKeys && request.firstKeys > 0 && CanReadKeysElsewhere()) {
            rs_.m_pDatabase->GetConnection().ReturnStatement(std::move(keys));
            // The whole list is read beside this connection while the first keys alone are read
            // here (SQLite keeps only that many of a sort), so that the two reads run side by side.
            st_.keyRead = std::make_unique<dao::BackgroundKeyRead>(
                rs_.m_pDatabase->ReadConnections(), st_.keySql, st_.whereValues, request.onRead);
            // The limit is a parameter after the WHERE clause's, so that every size of a first
            // screen runs the one kept statement.
            const long first = request.firstKeys;
            const std::string limit = " LIMIT ?" + std::to_string(st_.whereValues.size() + 1);
            dao::Statement firstKeys = TakeStatement(st_.keySql + limit);
            firstKeys.BindInt64(static_cast<int>(st_.whereValues.size() + 1), first);
            StepKeys(firstKeys, st_.keys);
            if (static_cast<long>(st_.keys.size()) < first)
                st_.keyRead.reset(); // every key is here
            return;
        }
        StepKeys(keys, st_.keys);
        if (sortKeys)
            std::sort(st_.keys.begin(), st_.keys.end());
    }

    // Whether a second connection can read the keys this one would read: not while this one
    // holds changes of a transaction that no other connection sees, nor where it keeps other
    // connections out, nor where the file takes the rollback journal (a reader there would hold
    // up this connection's writes).
    bool CanReadKeysElsewhere() {
        if (st_.mode != State::Mode::Keyset || rs_.m_pDatabase->InTransaction() ||
            sqlite3_get_autocommit(Db()) == 0)
            return false;
        const jet::Connection& connection = rs_.m_pDatabase->GetConnection();
        return !connection.InNetworkFolder() && !connection.IsExclusive() && !connection.Path().empty();
    }

    // The keys of the kept statement `sql` on this connection.
    void ReadKeysOf(const std::string& sql, std::vector<int64_t>& into) {
        dao::Statement keys = TakeStatement(sql);
        StepKeys(keys, into);
    }

    void StepKeys(dao::Statement& keys, std::vector<int64_t>& into) {
        for (size_t i = 0; i < st_.whereValues.size(); ++i)
            keys.BindInt64(static_cast<int>(i + 1), st_.whereValues[i]);
        while (keys.Step())
            into.push_back(keys.ColumnInt64(0));
        rs_.m_pDatabase->GetConnection().ReturnStatement(std::move(keys));
    }

    // Takes the whole key list of a read in the background (read here when the read failed).
    // The current row stays current where it is in the whole list.
    void CompleteKeys() {
        if (!st_.keyRead)
            return;
        std::vector<int64_t> all;
        // The read is let go only once its keys are here: a failed read of them here leaves the
        // next call to read them again, not a list that ends after the first keys.
        if (!st_.keyRead->Wait(all))
            ReadKeysOf(st_.keySql, all);
        st_.keyRead.reset();
        const bool moved =
            all.size() < st_.keys.size() || !std::equal(st_.keys.begin(), st_.keys.end(), all.begin());
        if (!moved) {
            st_.keys = std::move(all);
            st_.keyIndexValid = false;
            return;
        }
        st_.firstKeysMoved = true;
        // Rows read ahead stand by their place in the old list.
        ForgetReadAhead();
        const bool onRow = st_.where == State::Where::OnRow && st_.pos >= 0 && st_.pos < Size();
        const int64_t currentKey = onRow ? st_.keys[st_.pos] : 0;
        st_.keys = std::move(all);
        st_.keyIndexValid = false;
        if (!onRow)
            return;
        if (const long at = IndexOfKey(currentKey); at >= 0)
            st_.pos = at;
        else if (st_.pos < Size())
            LoadCurrent(st_.pos);
        else {
            st_.where = State::Where::AfterLast;
            st_.pos = Size();
        }
    }

    // Before a move to `index`: the keys past the first ones are needed there.
    void NeedKeysUpTo(long index) {
        if (index >= Size())
            CompleteKeys();
    }

    // The key query of the base table alone, for the key query `byRowid` without an ORDER BY
    // that SQLite answers from that table only (its joins add no row and filter none, and it
    // walks the table itself in key order); empty for any other. The table alone may be read
    // through a smaller index that holds the filtered columns; its keys, sorted, are then the
    // same keys in the same order, without reading every row of the table.
    const std::string& KeysOfTableAlone(const std::string& byRowid) {
        auto [kept, fresh] = st_.shape->tableKeyQueries.try_emplace(byRowid);
        if (!fresh)
            return kept->second;
        const dao::SelectParts& p = st_.parts;
        const std::string table = dao::LowerAscii(p.baseTable);
        if (dao::LowerAscii(dao::UnquoteName(p.baseQualifier)) != table)
            return kept->second; // an alias: the table's own name would not read the same
        sqlite3_stmt* plan = nullptr;
        if (sqlite3_prepare_v2(Db(), ("EXPLAIN QUERY PLAN " + byRowid).c_str(), -1, &plan, nullptr) != SQLITE_OK) {
            sqlite3_finalize(plan);
            return kept->second;
        }
        int steps = 0;
        bool scansTable = false;
        while (sqlite3_step(plan) == SQLITE_ROW) {
            const auto* detail = reinterpret_cast<const char*>(sqlite3_column_text(plan, 3));
            const std::string text = dao::LowerAscii(detail ? detail : "");
            scansTable = ++steps == 1 && (text == "scan " + table || text == "scan table " + table);
        }
        sqlite3_finalize(plan);
        if (steps == 1 && scansTable)
            kept->second = "SELECT " + p.baseQualifier + ".rowid FROM " + p.baseQualifier +
                           (p.where.empty() ? "" : " WHERE " + p.where);
        return kept->second;
    }

    bool TryTakeStatement(const std::string& sql, dao::Statement& statement) {
        try {
            statement = dao::Statement(rs_.m_pDatabase->GetConnection().TakeStatement(sql));
            return true;
        } catch (const jet::Error&) {
            return false;
        }
    }

    void LoadRows() {
        st_.rows.clear();
        dao::Statement all(Db(), st_.sql);
        const int count = all.ColumnCount();
        while (all.Step())
            st_.rows.push_back(ReadRow(all.Handle(), 0, count));
    }

    // Runs the statement: columns, and keys or rows or the stepping statement. A keyed set
    // prepares only its key query and its fetch of one row by key; the fetch is the same text
    // whatever the WHERE clause, so the connection keeps it prepared for the next open.
    void Run(bool wantKeyset) {
        const std::string jet = st_.jetSql.utf8_string();
        st_.jetParts = dao::SplitSelect(jet);
        st_.whereValues.clear();
        if (st_.mode == State::Mode::Keyset && wantKeyset) {
            // Opened again and again with other numbers ("WHERE [ID] = 7"), the statement is
            // translated and its key query prepared once when the numbers are parameters.
            dao::SelectParts lifted = st_.jetParts;
            std::vector<int64_t> values;
            if (lifted.ok && dao::LiftWholeNumbers(lifted.where, values)) {
                try {
                    if (RunKeyset(dao::JoinSelect(lifted), values))
                        return;
                } catch (const CDaoException&) {
                    // The statement as written decides, and gives its own error if it fails.
                }
            }
            if (RunKeyset(jet, {}))
                return;
            // Not keyed by one table (DISTINCT, GROUP BY, a view...): rows copied, read-only.
            st_.mode = State::Mode::Snapshot;
            st_.readOnly = true;
            st_.table.clear();
        }
        st_.whereValues.clear();
        st_.sql = Translate(jet);
        st_.parts = dao::SplitSelect(st_.sql);
        dao::Statement probe(Db(), st_.sql);
        if (!sqlite3_stmt_readonly(probe.Handle()) || probe.ColumnCount() == 0)
            ThrowDaoError(kErrInvalidOperation); // an action statement is never run as a record set
        ReadColumns(probe.Handle(), 0);
        if (st_.mode == State::Mode::Forward) {
            st_.stepping = std::move(probe);
        } else {
            probe.Finalize();
            LoadRows();
        }
    }

    // Keyset mode on `jet` (the caller's statement, or its form with the numbers of the WHERE
    // clause as parameters, whose `values` they are): false when the rows cannot be named by
    // the keys of one table.
    bool RunKeyset(const std::string& jet, const std::vector<int64_t>& values) {
        st_.sql = Translate(jet);
        st_.parts = dao::SplitSelect(st_.sql);
        st_.whereValues = values;
        if (!st_.parts.KeysetCapable() || !SetUpTable())
            return false;
        const std::string fetchSql = "SELECT " + st_.parts.selectList + " FROM " + st_.parts.from +
                                     " WHERE " + st_.parts.baseQualifier + ".rowid = ?1";
        try {
            st_.fetch = TakeStatement(fetchSql);
        } catch (const CDaoException&) {
            dao::Statement whole(Db(), st_.sql); // the statement's own error, as the caller wrote it
            throw;
        }
        if (!sqlite3_stmt_readonly(st_.fetch.Handle()) || st_.fetch.ColumnCount() == 0)
            ThrowDaoError(kErrInvalidOperation);
        ReadFetchColumns(fetchSql);
        LoadKeys();
        return true;
    }

    // A statement the connection keeps prepared (see ReleaseStatements).
    dao::Statement TakeStatement(const std::string& sql) {
        return dao::WithDaoErrors(
            [&] { return dao::Statement(rs_.m_pDatabase->GetConnection().TakeStatement(sql)); });
    }

    // The current row into the members. A set that reads only some fields sets those members
    // itself: the record's exchange then passes over all of its members (an item row binds two
    // hundred of them) and runs only its own code after them.
    void Fixup() {
        CDaoFieldExchange fx(CDaoFieldExchange::Fixup, &rs_);
        if (st_.limited && st_.bound) {
            for (const size_t index : st_.readFields)
                dao::FixUpField(st_.fields[index], st_.current);
            fx.m_bMembersSet = true;
        }
        rs_.DoFieldExchange(&fx);
    }

    void RunDfx(CDaoFieldExchange::DFX_Operation operation, void* field = nullptr, bool flag = true) {
        if (st_.fields.empty())
            return;
        CDaoFieldExchange fx(operation, &rs_, field);
        fx.m_bFlag = flag;
        rs_.DoFieldExchange(&fx);
    }

    void BindFields() {
        st_.fields.clear();
        CDaoFieldExchange fx(CDaoFieldExchange::BindField, &rs_);
        rs_.DoFieldExchange(&fx);
        // A name resolves to the same column for every record set on the statement: the shape
        // keeps the answers, so that a set opened again looks each name up once.
        std::unordered_map<std::string, int>& resolved = st_.shape->boundColumns;
        std::unique_ptr<ColumnNames> names;
        for (dao::BoundField& field : st_.fields) {
            auto [it, fresh] = resolved.try_emplace(field.name, -1);
            if (fresh) {
                if (!names)
                    names = std::make_unique<ColumnNames>(st_.Columns());
                it->second = names->Resolve(field.name);
            }
            field.column = it->second;
            if (field.column < 0)
                ThrowDaoError(kErrItemNotFound,
                              "Item not found in this collection. (" + wxString::FromUTF8(field.name) + ")");
            field.isKey = st_.Columns()[field.column].isKey;
        }
        std::vector<size_t>& order = st_.fieldsInColumnOrder;
        order.resize(st_.fields.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [this](size_t a, size_t b) { return st_.fields[a].column < st_.fields[b].column; });
        st_.bound = true;
    }

    // Reads the row of a key as the file holds it now; false when it is gone (keyset mode).
    bool FetchRow(int64_t key, Row& row) {
        dao::Statement& fetch = st_.fetch;
        fetch.Reset();
        fetch.BindInt64(1, key);
        const bool found = fetch.Step();
        if (found)
            row = ReadRow(fetch.Handle(), 0, static_cast<int>(st_.Columns().size()));
        fetch.Reset();
        return found;
    }

    // Makes row `index` current and exchanges it into the members.
    void LoadCurrent(long index) {
        const long previous = st_.where == State::Where::BeforeFirst ? -1 : st_.pos;
        st_.where = State::Where::OnRow;
        st_.pos = index;
        st_.deletedCurrent = false;
        st_.currentMissing = false;
        st_.visited = std::max(st_.visited, index + 1);
        if (st_.mode == State::Mode::Snapshot) {
            if (st_.limited)
                for (const int column : st_.limitColumns)
                    st_.current[column] = st_.rows[index][column];
            else
                st_.current = st_.rows[index];
        } else if (st_.readAhead && index == previous + 1) {
            LoadAhead(index);
        } else {
            const bool narrow = st_.limited && st_.limitFetch.Handle();
            dao::Statement& fetch = narrow ? st_.limitFetch : st_.fetch;
            fetch.Reset();
            fetch.BindInt64(1, st_.keys[index]);
            if (fetch.Step()) {
                if (narrow)
                    for (size_t i = 0; i < st_.limitColumns.size(); ++i)
                        ReadValueInto(fetch.Handle(), static_cast<int>(i), st_.current[st_.limitColumns[i]]);
                else
                    ReadLimitedRow(fetch.Handle());
            } else {
                st_.current.assign(st_.Columns().size(), SqlValue());
                st_.currentMissing = true;
            }
            // Ends the read, so that the next fetch sees what others wrote meanwhile.
            fetch.Reset();
        }
        Fixup();
        if (st_.currentMissing)
            ThrowDaoError(kErrRecordDeleted);
    }

    // The rows read ahead at a time: a few milliseconds of a walk, so that what another
    // program wrote meanwhile is seen soon after.
    static constexpr long kReadAheadRows = 64;

    // Row `index` of a keyset from the rows read ahead, read with the next ones first when the
    // walk is not at the next of them; marks the row missing when the file no longer holds it.
    void LoadAhead(long index) {
        if (index != st_.aheadFirst + static_cast<long>(st_.aheadTaken) || st_.aheadTaken >= st_.aheadCount)
            ReadAhead(index);
        // The values change places with the current row's, whose storage the next read reuses.
        State::AheadRow& row = st_.ahead[st_.aheadTaken++];
        if (!row.found) {
            st_.current.assign(st_.Columns().size(), SqlValue());
            st_.currentMissing = true;
        } else if (st_.limited && st_.limitFetch.Handle()) {
            for (size_t i = 0; i < st_.limitColumns.size(); ++i)
                std::swap(st_.current[st_.limitColumns[i]], row.values[i]);
        } else if (st_.limited) {
            st_.current.resize(st_.Columns().size());
            for (const int column : st_.limitColumns)
                std::swap(st_.current[column], row.values[column]);
        } else {
            st_.current.swap(row.values);
        }
    }

    // Reads the rows of the keys from `index` on in one read transaction (unless the connection
    // is in a transaction already): a walk over many rows does not begin and end a read of the
    // file for each of them.
    void ReadAhead(long index) {
        const bool narrow = st_.limited && st_.limitFetch.Handle();
        dao::Statement& fetch = narrow ? st_.limitFetch : st_.fetch;
        st_.aheadCount = 0;
        st_.aheadFirst = index;
        st_.aheadTaken = 0;
        sqlite3* db = Db();
        const bool own = sqlite3_get_autocommit(db) != 0 && sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
        dao::Statement* range = nullptr;
        const auto endRead = [&] {
            fetch.Reset();
            if (range)
                range->Reset();
            if (own && sqlite3_get_autocommit(db) == 0)
                sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        };
        try {
            const long end = std::min<long>(index + kReadAheadRows, Size());
            // A walk in order, once started, reads the keys that lie side by side too.
            dao::OrderedRows* ordered = narrow ? OrderedWalkFrom(index, false) : nullptr;
            range = !ordered && KeysFillTheirRange(index, end) ? RangeFetch(narrow) : nullptr;
            if (range) {
                ReadAheadInRange(*range, index, end, narrow);
            } else {
                if (!ordered && narrow)
                    ordered = OrderedWalkFrom(index, true);
                for (long i = index; i < end; ++i) {
                    State::AheadRow& row = NextAheadRow();
                    row.found = ordered && TakeInOrder(ordered, st_.keys[i], row.values);
                    if (!row.found) {
                        fetch.Reset();
                        fetch.BindInt64(1, st_.keys[i]);
                        row.found = fetch.Step();
                        if (row.found)
                            ReadAheadValues(fetch.Handle(), 0, narrow, row.values);
                    }
                }
                if (ordered)
                    st_.orderedNext = end;
                // The last key taken: the statement's read of the file ends here, not at Close.
                if (ordered && end == Size())
                    st_.ordered.reset();
            }
        } catch (...) {
            endRead();
            st_.aheadCount = 0;
            throw;
        }
        endRead();
    }

    // Whether keys[index, end) ascend and fill at least half of the range from the first to the
    // last: then one walk of the range reads their rows for little more than a seek of each.
    bool KeysFillTheirRange(long index, long end) const {
        const long count = end - index;
        if (count < 2)
            return false;
        for (long i = index + 1; i < end; ++i)
            if (st_.keys[i] <= st_.keys[i - 1])
                return false;
        return st_.keys[end - 1] - st_.keys[index] < 2 * static_cast<int64_t>(count);
    }

    // The fetch's columns (the limit's with the narrow fetch) of the rows whose keys lie between
    // ?1 and ?2, each led by its key, in the order of the keys; none when it cannot be prepared.
    dao::Statement* RangeFetch(bool narrow) {
        const std::string& q = st_.parts.baseQualifier;
        const std::string sql = "SELECT " + q + ".rowid, " + (narrow ? st_.limitList : st_.parts.selectList) +
                                " FROM " + st_.parts.from + " WHERE " + q + ".rowid BETWEEN ?1 AND ?2 ORDER BY " +
                                q + ".rowid";
        auto it = st_.statementCache.find(sql);
        if (it == st_.statementCache.end()) {
            dao::Statement statement;
            if (!TryTakeStatement(sql, statement))
                statement = dao::Statement(); // remembered as not to be had
            it = st_.statementCache.emplace(sql, std::move(statement)).first;
        }
        return it->second.Handle() ? &it->second : nullptr;
    }

    // The read-ahead rows of keys[index, end) from one walk of their range; a key the walk does
    // not meet is a row the file no longer holds. The first row of a key is the keyed fetch's.
    void ReadAheadInRange(dao::Statement& range, long index, long end, bool narrow) {
        range.Reset();
        range.BindInt64(1, st_.keys[index]);
        range.BindInt64(2, st_.keys[end - 1]);
        bool stepped = range.Step();
        for (long i = index; i < end; ++i) {
            while (stepped && range.ColumnInt64(0) < st_.keys[i])
                stepped = range.Step();
            State::AheadRow& row = NextAheadRow();
            row.found = stepped && range.ColumnInt64(0) == st_.keys[i];
            if (row.found)
                ReadAheadValues(range.Handle(), 1, narrow, row.values);
        }
    }

    // A row read ahead from the statement's columns from `first` on: the narrow fetch's columns,
    // or the full fetch's with only the limit's columns read when a limit is in force.
    void ReadAheadValues(sqlite3_stmt* stmt, int first, bool narrow, dao::Row& values) {
        if (st_.limited && !narrow) {
            values.resize(st_.Columns().size());
            for (const int column : st_.limitColumns)
                ReadValueInto(stmt, first + column, values[column]);
            return;
        }
        const int width = narrow ? static_cast<int>(st_.limitColumns.size()) : static_cast<int>(st_.Columns().size());
        ReadRowInto(stmt, first, width, values);
    }

    // The next place of the rows read ahead, holding the storage of a row read before.
    State::AheadRow& NextAheadRow() {
        if (st_.aheadCount == st_.ahead.size())
            st_.ahead.emplace_back();
        return st_.ahead[st_.aheadCount++];
    }

    void ForgetReadAhead() {
        st_.aheadCount = 0;
        st_.aheadTaken = 0;
        st_.ordered.reset();
    }

    // The same after a change of rows through this set: the rest of the walk reads by key.
    void ForgetReadAheadAfterChange() {
        ForgetReadAhead();
        st_.orderedSpent = true;
    }

    // Ends the walk in order, if one is open: the rest of the walk reads by key.
    void EndOrderedWalk() {
        if (!st_.ordered)
            return;
        st_.ordered.reset();
        st_.orderedSpent = true;
    }

    // Rows left to walk from which a walk in order pays for reading the whole list once more.
    static constexpr long kOrderedWalkRows = 1024;

    // The walk in order of the narrowed rows from key `index` on; with `start`, started here
    // when none is and it pays (many rows left, the keys read in full by a query whose order the
    // walk can repeat) and the file may be held in one read meanwhile (not in a network folder,
    // where that would keep other programs' changes out); null for a walk by key.
    dao::OrderedRows* OrderedWalkFrom(long index, bool start) {
        // The walk left the order (a move elsewhere and back): by key from now on.
        if (st_.ordered && index != st_.orderedNext)
            EndOrderedWalk();
        if (st_.ordered || st_.orderedSpent || !start)
            return st_.ordered.get();
        if (Size() - index < kOrderedWalkRows || st_.keyRead || st_.keysThroughList ||
            rs_.m_pDatabase->GetConnection().InNetworkFolder())
            return nullptr;
        const dao::SelectParts& p = st_.parts;
        if (p.orderBy.empty() && !st_.keysSortedAfterRead) {
            // The keys came in whatever order SQLite's plan gave them: another statement's plan
            // need not give that order again.
            st_.orderedSpent = true;
            return nullptr;
        }
        std::string sql = "SELECT " + p.baseQualifier + ".rowid, " + st_.limitList + " FROM " + p.from;
        if (!p.where.empty())
            sql += " WHERE " + p.where;
        if (!p.orderBy.empty())
            sql += " ORDER BY " + p.orderBy;
        else if (st_.keysSortedAfterRead)
            sql += " ORDER BY " + p.baseQualifier + ".rowid";
        dao::Statement statement;
        try {
            statement = dao::Statement(Db(), sql);
        } catch (const CDaoException&) {
            st_.orderedSpent = true; // the walk reads by key
            return nullptr;
        }
        for (size_t i = 0; i < st_.whereValues.size(); ++i)
            statement.BindInt64(static_cast<int>(i + 1), st_.whereValues[i]);
        try {
            st_.ordered = std::make_shared<dao::OrderedRows>(std::move(statement), index);
        } catch (const CDaoException&) {
            st_.orderedSpent = true; // the sort could not be made (no room for it): by key
            return nullptr;
        }
        st_.orderedNext = index;
        return st_.ordered.get();
    }

    // The row of `key` from the walk in order `ordered`; false when it does not give it there,
    // and for the rest of the walk when it fails (the walk by key then reads the rows, and
    // reports what fails there too).
    bool TakeInOrder(dao::OrderedRows*& ordered, int64_t key, Row& values) {
        try {
            return ordered->Take(key, values);
        } catch (const CDaoException&) {
            EndOrderedWalk();
            ordered = nullptr;
            return false;
        }
    }

    bool StepForward() {
        if (st_.stepping.Step()) {
            st_.currentLazy = st_.fields.empty();
            if (!st_.currentLazy)
                ReadRowInto(st_.stepping.Handle(), 0, static_cast<int>(st_.Columns().size()), st_.current);
            st_.where = State::Where::OnRow;
            ++st_.pos;
            st_.visited = st_.pos + 1;
            Fixup();
            return true;
        }
        st_.where = State::Where::AfterLast;
        st_.currentLazy = false;
        st_.stepping.Reset();
        return false;
    }

    // Reads the current row from a statement of every column: the columns of the limit when
    // there is one, else all of them.
    void ReadLimitedRow(sqlite3_stmt* stmt) {
        if (!st_.limited) {
            ReadRowInto(stmt, 0, static_cast<int>(st_.Columns().size()), st_.current);
            return;
        }
        st_.current.resize(st_.Columns().size());
        for (const int column : st_.limitColumns)
            ReadValueInto(stmt, column, st_.current[column]);
    }

    // The SQLite expression of each column of the keyed fetch, worked out once per shape: a
    // column of a "T.*" item is T's column by its name, any other item is its own text. The
    // columns each item gives are counted by preparing it alone on the same FROM. Empty when
    // the columns cannot be named so (a bare "*", a count that does not add up).
    const std::vector<std::string>& ColumnExpressions() {
        dao::FetchShape& shape = *st_.shape;
        if (shape.expressionsKnown)
            return shape.expressions;
        shape.expressionsKnown = true;
        std::vector<std::string> expressions;
        for (const std::string& item : dao::SplitSelectList(st_.parts.selectList)) {
            std::string qualifier;
            if (!dao::IsStarItem(item, qualifier)) {
                expressions.push_back(item);
                continue;
            }
            if (qualifier.empty())
                return shape.expressions;
            int count = 0;
            try {
                count = dao::Statement(Db(), "SELECT " + item + " FROM " + st_.parts.from).ColumnCount();
            } catch (const CDaoException&) {
                return shape.expressions;
            }
            const size_t first = expressions.size();
            for (int i = 0; i < count; ++i) {
                if (first + i >= st_.Columns().size())
                    return shape.expressions;
                expressions.push_back(qualifier + "." +
                                      QuoteName(st_.Columns()[first + i].name.utf8_string()));
            }
        }
        if (expressions.size() == st_.Columns().size())
            shape.expressions = std::move(expressions);
        return shape.expressions;
    }

    // The keyed fetch of only `columns`; none when they cannot be named one by one, or when the
    // statement of their names does not describe each column as the full fetch does.
    dao::Statement NarrowFetch(const std::vector<int>& columns) {
        const std::vector<std::string>& expressions = ColumnExpressions();
        if (expressions.empty() || columns.empty())
            return dao::Statement();
        std::string list;
        for (const int column : columns)
            list += (list.empty() ? "" : ", ") + expressions[column];
        st_.limitList = list;
        dao::Statement narrow;
        if (!TryTakeStatement("SELECT " + list + " FROM " + st_.parts.from + " WHERE " +
                                  st_.parts.baseQualifier + ".rowid = ?1",
                              narrow))
            return dao::Statement();
        const auto text = [](const char* t) { return std::string(t ? t : ""); };
        sqlite3_stmt* stmt = narrow.Handle();
        bool same = sqlite3_column_count(stmt) == static_cast<int>(columns.size());
        for (size_t i = 0; same && i < columns.size(); ++i) {
            const dao::ColumnInfo& c = st_.Columns()[columns[i]];
            const int j = static_cast<int>(i);
            same = text(sqlite3_column_name(stmt, j)) == c.name.utf8_string() &&
                   text(sqlite3_column_decltype(stmt, j)) == c.declared &&
                   text(sqlite3_column_table_name(stmt, j)) == c.table &&
                   text(sqlite3_column_origin_name(stmt, j)) == c.origin;
        }
        if (same)
            return narrow;
        rs_.m_pDatabase->GetConnection().ReturnStatement(std::move(narrow));
        return dao::Statement();
    }

    // Reads only the columns of the fields whose members are listed, and of the key's field,
    // from the next row on; the other members are set Null now.
    void Limit(const std::vector<const void*>& members) {
        // A member the limit in force left Null gets the current row's value back first.
        LiftLimit(true);
        ForgetReadAhead();
        std::vector<int> columns;
        for (dao::BoundField& field : st_.fields) {
            field.unread =
                !field.isKey && std::find(members.begin(), members.end(), field.member) == members.end();
            if (!field.unread)
                columns.push_back(field.column);
        }
        std::sort(columns.begin(), columns.end());
        columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
        for (dao::BoundField& field : st_.fields) {
            // A column bound twice is read for either member.
            if (field.unread && std::binary_search(columns.begin(), columns.end(), field.column))
                field.unread = false;
            if (field.unread) {
                dao::SetMemberNull(field.kind, field.member);
                field.null = true;
            }
        }
        st_.current.resize(st_.Columns().size());
        for (size_t i = 0, next = 0; st_.mode != State::Mode::Forward && i < st_.current.size(); ++i) {
            if (next < columns.size() && columns[next] == static_cast<int>(i))
                ++next;
            else
                st_.current[i] = SqlValue();
        }
        st_.readFields.clear();
        for (size_t i = 0; i < st_.fields.size(); ++i)
            if (!st_.fields[i].unread)
                st_.readFields.push_back(i);
        st_.limited = true;
        st_.limitColumns = std::move(columns);
        if (st_.mode == State::Mode::Keyset)
            st_.limitFetch = NarrowFetch(st_.limitColumns);
    }

    // Ends the limit; with `reload`, the current row is read again in full.
    void LiftLimit(bool reload) {
        if (!st_.limited)
            return;
        ForgetReadAhead();
        st_.limited = false;
        st_.limitColumns.clear();
        st_.readFields.clear();
        st_.limitList.clear();
        if (st_.limitFetch.Handle())
            rs_.m_pDatabase->GetConnection().ReturnStatement(std::move(st_.limitFetch));
        st_.limitFetch = dao::Statement();
        for (dao::BoundField& field : st_.fields)
            field.unread = false;
        if (!reload || st_.where != State::Where::OnRow || st_.deletedCurrent || st_.currentMissing)
            return;
        if (st_.mode == State::Mode::Forward)
            Fixup(); // a forward-only set reads every column of its rows and converts only some
        else
            LoadCurrent(st_.pos);
    }

    void RestartForward() {
        st_.currentLazy = false;
        st_.stepping.Reset();
        st_.pos = -1;
        st_.visited = 0;
        st_.where = State::Where::BeforeFirst;
        StepForward();
    }

    void MoveToStart() {
        st_.visited = 0;
        st_.pos = -1;
        st_.deletedCurrent = false;
        if (st_.mode == State::Mode::Forward) {
            RestartForward();
            return;
        }
        if (Size() > 0)
            LoadCurrent(0);
        else
            st_.where = State::Where::AfterLast;
    }

    long IndexOfKey(int64_t key) {
        if (!st_.keyIndexValid) {
            st_.keyIndex.clear();
            st_.keyIndex.reserve(st_.keys.size());
            for (size_t i = 0; i < st_.keys.size(); ++i)
                st_.keyIndex.emplace(st_.keys[i], static_cast<long>(i));
            st_.keyIndexValid = true;
        }
        const auto it = st_.keyIndex.find(key);
        return it == st_.keyIndex.end() ? -1 : it->second;
    }

    // The table's next AutoNumber for a new row. The engine's counter (sqlite_sequence) moves
    // past every number this set hands out before the number is used, so a second pending
    // AddNew, on this connection or another, gets another one, and a number once handed out is
    // never handed out again. Numbers are claimed in growing blocks, so that a loop of AddNews
    // writes the counter once per block rather than once per row; GiveBackKeys returns what a
    // closing set did not use.
    int64_t ClaimKey() {
        State::KeyClaim& claim = st_.claim;
        if (claim.next > claim.last || !ClaimStillHolds()) {
            claim.block = std::min<int64_t>(claim.block > 0 ? claim.block * 2 : 1, kMaxKeyBlock);
            const int64_t last = ClaimBlock(claim.block);
            claim.next = last - claim.block + 1;
            claim.last = last;
            claim.rollbacks = rs_.m_pDatabase->GetRollbackCount();
            claim.inTransaction = sqlite3_get_autocommit(Db()) == 0;
        }
        claim.handedOut = claim.next;
        return claim.next++;
    }

    // Sets the counter back to the last number handed out when nobody claimed past this set's
    // block meanwhile; the numbers above it were never seen by anyone.
    void GiveBackKeys() {
        State::KeyClaim& claim = st_.claim;
        if (claim.next > claim.last || !ClaimStillHolds())
            return;
        dao::Statement& back = Cached("UPDATE sqlite_sequence SET seq = ?1 WHERE name = ?2 AND seq = ?3");
        back.BindInt64(1, claim.next - 1);
        back.BindText(2, st_.table);
        back.BindInt64(3, claim.last);
        back.Run();
        back.Reset();
        claim = State::KeyClaim();
    }

private:
    static constexpr int64_t kMaxKeyBlock = 128;

    // A block claimed inside a transaction is undone by a rollback of it, or by SQLite ending
    // the transaction itself after an error; one claimed outside is kept by the file.
    bool ClaimStillHolds() const {
        const State::KeyClaim& claim = st_.claim;
        if (claim.rollbacks != rs_.m_pDatabase->GetRollbackCount())
            return false;
        if (claim.inTransaction && sqlite3_get_autocommit(Db()) != 0 && rs_.m_pDatabase->InTransaction())
            return false;
        return true;
    }

    // Moves the counter past `count` new numbers and answers the last of them.
    int64_t ClaimBlock(int64_t count) {
        dao::Statement& claim =
            Cached("UPDATE sqlite_sequence SET seq = max(seq, coalesce((SELECT max(rowid) FROM " +
                   QuoteName(st_.table) + "), 0)) + ?2 WHERE name = ?1 RETURNING seq");
        claim.BindText(1, st_.table);
        claim.BindInt64(2, count);
        int64_t key = 0;
        if (claim.Step())
            key = claim.ColumnInt64(0);
        claim.Reset();
        if (key != 0)
            return key;
        // The table has never counted yet: its counter starts above the rows there are.
        dao::Statement& start = Cached("INSERT INTO sqlite_sequence (name, seq) VALUES (?1, coalesce((SELECT "
                                       "max(rowid) FROM " +
                                       QuoteName(st_.table) + "), 0) + ?2) RETURNING seq");
        start.BindText(1, st_.table);
        start.BindInt64(2, count);
        if (start.Step())
            key = start.ColumnInt64(0);
        start.Reset();
        return key;
    }

public:
    // The rows (keys) whose values meet a Jet condition; keyset mode.
    std::unordered_set<int64_t> MatchingKeys(const wxString& criteria) {
        const std::string where = TranslatedCondition(criteria);
        std::unordered_set<int64_t> matches;
        dao::Statement find;
        try {
            find.Prepare(Db(), "SELECT " + st_.parts.baseQualifier + ".rowid FROM " + st_.parts.from +
                                   " WHERE " + where);
        } catch (const CDaoException&) {
            // The condition names a column of the SELECT list by its own name.
            find.Prepare(Db(), "SELECT stowly_key FROM (SELECT " + st_.parts.baseQualifier +
                                   ".rowid AS stowly_key, " + st_.parts.selectList + " FROM " +
                                   st_.parts.from + ") WHERE " + where);
        }
        while (find.Step())
            matches.insert(find.ColumnInt64(0));
        return matches;
    }

    // Per copied row: whether it meets the condition; snapshot mode.
    std::vector<bool> MatchingRows(const wxString& criteria) {
        const std::string where = TranslatedCondition(criteria);
        dao::Statement find(Db(), "SELECT (" + where + ") FROM (" + st_.sql + ")");
        std::vector<bool> matches;
        while (find.Step())
            matches.push_back(find.ColumnInt64(0) != 0);
        matches.resize(st_.rows.size(), false);
        return matches;
    }

    // The SQLite form of a Jet condition on the statement's tables.
    std::string TranslatedCondition(const wxString& criteria) {
        if (criteria.Strip(wxString::both).empty())
            ThrowDaoError(kErrInvalidArgument);
        const std::string from = st_.jetParts.ok ? st_.jetParts.from : st_.parts.from;
        const dao::SelectParts translated =
            dao::SplitSelect(Translate("SELECT * FROM " + from + " WHERE " + criteria.utf8_string()));
        if (!translated.ok || translated.where.empty())
            ThrowDaoError(kErrSyntaxInExpression, "Syntax error in expression.");
        return translated.where;
    }

private:
    CDaoRecordset& rs_;
    State& st_;
};

} // namespace

// ---- Open and close ----

void CDaoRecordset::Open(int nOpenType, const wxString& sql, int nOptions) {
    if (IsOpen())
        Close();
    if (!m_pDatabase)
        throw CDaoException(CDaoException::AFX_DAO_ERROR_OBJECT_NOT_OPEN);
    m_pDatabase->AssertOpen();
    State& st = *m_state;
    st = State();
    const int type = nOpenType == AFX_DAO_USE_DEFAULT_TYPE ? m_nDefaultType : nOpenType;
    const wxString source = sql.empty() ? GetDefaultSQL() : sql;
    st.jetSql = wxString::FromUTF8(
        ApplyFilterAndSort(dao::ExpandTableSource(source.utf8_string()), m_strFilter, m_strSort));
    st.openType = type;
    st.options = nOptions;
    if (type == dbOpenForwardOnly || (nOptions & dbForwardOnly))
        st.mode = State::Mode::Forward;
    else if (type == dbOpenSnapshot)
        st.mode = State::Mode::Snapshot;
    else
        st.mode = State::Mode::Keyset;
    st.readOnly = (nOptions & dbReadOnly) || !m_pDatabase->CanUpdate() || st.mode != State::Mode::Keyset;
    RecordsetEngine engine(*this, st);
    try {
        engine.Run(true);
        engine.BindFields();
        st.open = true;
        m_pDatabase->RegisterRecordset(this);
        engine.MoveToStart();
    } catch (...) {
        if (st.open)
            m_pDatabase->UnregisterRecordset(this);
        st = State();
        throw;
    }
}

void CDaoRecordset::Open(CDaoQueryDef* pQueryDef, int nOpenType, int nOptions) {
    if (!pQueryDef || !pQueryDef->IsOpen())
        throw CDaoException(CDaoException::AFX_DAO_ERROR_OBJECT_NOT_OPEN);
    Open(nOpenType, pQueryDef->GetSQL(), nOptions);
}

namespace {

// Gives the statements a closing record set prepared back to its connection, for the next
// record set on the same statement.
void ReturnStatements(State& st, CDaoDatabase* database) {
    if (!database || !database->IsOpen())
        return;
    jet::Connection& connection = database->GetConnection();
    connection.ReturnStatement(std::move(st.fetch));
    if (st.limitFetch.Handle())
        connection.ReturnStatement(std::move(st.limitFetch));
    for (auto& [sql, statement] : st.statementCache)
        connection.ReturnStatement(std::move(statement));
    st.statementCache.clear();
    st.lastInsert = nullptr;
    st.lastInsertColumns.clear();
}

} // namespace

void CDaoRecordset::Close() {
    if (!m_state->open)
        return;
    if (m_pDatabase && m_pDatabase->IsOpen() && m_state->claim.next <= m_state->claim.last) {
        try {
            // Giving the numbers back is a write: it never joins a held read.
            const CDaoHeldReadPause pause(m_pDatabase);
            RecordsetEngine(*this, *m_state).GiveBackKeys();
        } catch (const CDaoException&) {
            // The numbers stay claimed: a gap in the AutoNumbers, nothing more.
        }
    }
    if (m_pDatabase)
        m_pDatabase->UnregisterRecordset(this);
    ReturnStatements(*m_state, m_pDatabase);
    *m_state = State();
}

void CDaoRecordset::OnDatabaseClosing() {
    *m_state = State();
}

void CDaoRecordset::OnDatabaseChanging() {
    RecordsetEngine(*this, *m_state).EndOrderedWalk();
}

bool CDaoRecordset::IsOpen() const {
    return m_state->open;
}

namespace {

State& OpenState(CDaoRecordset& rs) {
    State& st = rs.GetState();
    if (!st.open)
        throw CDaoException(CDaoException::AFX_DAO_ERROR_OBJECT_NOT_OPEN);
    return st;
}

const State& OpenState(const CDaoRecordset& rs) {
    return OpenState(const_cast<CDaoRecordset&>(rs));
}

} // namespace

int CDaoRecordset::GetType() const {
    return OpenState(*this).openType;
}

wxString CDaoRecordset::GetSQL() const {
    return m_state->jetSql;
}

bool CDaoRecordset::CanUpdate() const {
    return m_state->open && !m_state->readOnly;
}

bool CDaoRecordset::CanAppend() const {
    return CanUpdate();
}

bool CDaoRecordset::CanBookmark() const {
    return m_state->open && m_state->mode != State::Mode::Forward;
}

bool CDaoRecordset::CanScroll() const {
    return CanBookmark();
}

bool CDaoRecordset::CanTransact() const {
    return m_pDatabase && m_pDatabase->CanTransact();
}

void CDaoRecordset::Requery() {
    State& st = OpenState(*this);
    RecordsetEngine engine(*this, st);
    engine.ForgetReadAhead();
    st.editMode = dbEditNone;
    st.pending.clear();
    engine.LiftLimit(false);
    ReturnStatements(st, m_pDatabase);
    st.currentLazy = false;
    st.stepping.Finalize();
    st.keyRead.reset(); // a read of the rows before the requery is of no use any more
    st.keys.clear();
    st.rows.clear();
    st.keyIndexValid = false;
    st.mode = st.openType == dbOpenForwardOnly || (st.options & dbForwardOnly) ? State::Mode::Forward
              : st.openType == dbOpenSnapshot                                  ? State::Mode::Snapshot
                                                                               : State::Mode::Keyset;
    try {
        engine.Run(true);
        engine.BindFields();
        engine.MoveToStart();
    } catch (...) {
        Close();
        throw;
    }
}

// ---- Position ----

bool CDaoRecordset::IsBOF() const {
    const State& st = OpenState(*this);
    if (st.where == State::Where::BeforeFirst)
        return true;
    if (st.mode == State::Mode::Forward)
        return st.where == State::Where::AfterLast && st.visited == 0;
    return st.Size() == 0;
}

bool CDaoRecordset::IsEOF() const {
    const State& st = OpenState(*this);
    return st.where == State::Where::AfterLast;
}

bool CDaoRecordset::IsDeleted() const {
    return OpenState(*this).deletedCurrent;
}

void CDaoRecordset::MoveFirst() {
    State& st = OpenState(*this);
    RecordsetEngine engine(*this, st);
    st.editMode = dbEditNone;
    if (st.mode == State::Mode::Forward) {
        if (!(st.where == State::Where::OnRow && st.pos == 0))
            engine.RestartForward();
        if (st.where != State::Where::OnRow)
            ThrowDaoError(kErrNoCurrentRecord);
        return;
    }
    if (engine.Size() == 0)
        ThrowDaoError(kErrNoCurrentRecord);
    engine.LoadCurrent(0);
}

void CDaoRecordset::MoveLast() {
    State& st = OpenState(*this);
    RecordsetEngine engine(*this, st);
    st.editMode = dbEditNone;
    if (st.mode == State::Mode::Forward) {
        if (st.where == State::Where::AfterLast)
            ThrowDaoError(kErrNoCurrentRecord);
        // Steps to the end, keeping the last row.
        if (st.currentLazy)
            st.current = ReadRow(st.stepping.Handle(), 0, static_cast<int>(st.Columns().size()));
        st.currentLazy = false;
        Row last = st.current;
        long lastPos = st.pos;
        while (st.stepping.Step()) {
            last = ReadRow(st.stepping.Handle(), 0, static_cast<int>(st.Columns().size()));
            ++lastPos;
        }
        st.stepping.Reset();
        st.current = last;
        st.pos = lastPos;
        st.visited = lastPos + 1;
        st.where = lastPos >= 0 ? State::Where::OnRow : State::Where::AfterLast;
        if (st.where == State::Where::OnRow)
            engine.Fixup();
        return;
    }
    engine.CompleteKeys();
    const long size = engine.Size();
    if (size == 0)
        ThrowDaoError(kErrNoCurrentRecord);
    st.visited = size;
    engine.LoadCurrent(size - 1);
}

void CDaoRecordset::MoveNext() {
    State& st = OpenState(*this);
    RecordsetEngine engine(*this, st);
    if (st.where == State::Where::AfterLast)
        ThrowDaoError(kErrNoCurrentRecord);
    st.editMode = dbEditNone;
    if (st.mode == State::Mode::Forward) {
        engine.StepForward();
        return;
    }
    if (st.where == State::Where::OnRow)
        engine.NeedKeysUpTo(st.pos + 1);
    long next = st.where == State::Where::BeforeFirst ? 0 : (st.deletedCurrent ? st.pos : st.pos + 1);
    if (next >= engine.Size()) {
        st.where = State::Where::AfterLast;
        st.pos = engine.Size();
        st.deletedCurrent = false;
        return;
    }
    engine.LoadCurrent(next);
}

void CDaoRecordset::MovePrev() {
    State& st = OpenState(*this);
    RecordsetEngine engine(*this, st);
    if (st.mode == State::Mode::Forward)
        ThrowDaoError(kErrNotSupported);
    if (st.where == State::Where::BeforeFirst)
        ThrowDaoError(kErrNoCurrentRecord);
    st.editMode = dbEditNone;
    const long prev = st.where == State::Where::AfterLast ? engine.Size() - 1 : st.pos - 1;
    if (prev < 0) {
        st.where = State::Where::BeforeFirst;
        st.pos = -1;
        st.deletedCurrent = false;
        return;
    }
    engine.LoadCurrent(prev);
}

void CDaoRecordset::Move(long rows) {
    State& st = OpenState(*this);
    RecordsetEngine engine(*this, st);
    if (st.mode == State::Mode::Forward) {
        if (rows < 0)
            ThrowDaoError(kErrNotSupported);
        for (long i = 0; i < rows; ++i)
            MoveNext();
        return;
    }
    if (st.where != State::Where::OnRow)
        ThrowDaoError(kErrNoCurrentRecord);
    st.editMode = dbEditNone;
    engine.NeedKeysUpTo(st.pos + rows);
    const long target = st.pos + rows;
    if (target < 0) {
        st.where = State::Where::BeforeFirst;
        st.pos = -1;
    } else if (target >= engine.Size()) {
        st.where = State::Where::AfterLast;
        st.pos = engine.Size();
    } else {
        engine.LoadCurrent(target);
    }
}

long CDaoRecordset::GetRecordCount() const {
    const State& st = OpenState(*this);
    if (st.mode == State::Mode::Forward)
        return st.visited;
    return std::min(st.visited, st.Size());
}

long CDaoRecordset::GetAbsolutePosition() const {
    const State& st = OpenState(*this);
    return st.where == State::Where::OnRow && !st.deletedCurrent ? st.pos : -1;
}

void CDaoRecordset::SetAbsolutePosition(long position) {
    State& st = OpenState(*this);
    RecordsetEngine engine(*this, st);
    if (st.mode == State::Mode::Forward)
        ThrowDaoError(kErrNotSupported);
    if (position >= 0)
        engine.NeedKeysUpTo(position);
    if (position < 0 || position >= engine.Size())
        ThrowDaoError(kErrInvalidArgument);
    st.editMode = dbEditNone;
    engine.LoadCurrent(position);
}

// ---- Bookmarks ----

COleVariant CDaoRecordset::GetBookmark() {
    State& st = OpenState(*this);
    if (st.mode == State::Mode::Forward)
        ThrowDaoError(kErrNotSupported);
    if (st.where != State::Where::OnRow || st.deletedCurrent)
        ThrowDaoError(kErrNoCurrentRecord);
    return EncodeBookmark(st.mode == State::Mode::Keyset ? st.keys[st.pos] : st.pos);
}

void CDaoRecordset::SetBookmark(const COleVariant& bookmark) {
    State& st = OpenState(*this);
    RecordsetEngine engine(*this, st);
    if (st.mode == State::Mode::Forward)
        ThrowDaoError(kErrNotSupported);
    const int64_t value = DecodeBookmark(bookmark);
    engine.CompleteKeys();
    const long index = st.mode == State::Mode::Keyset        ? engine.IndexOfKey(value)
                       : value >= 0 && value < engine.Size() ? static_cast<long>(value)
                                                             : -1;
    if (index < 0)
        ThrowDaoError(kErrNotValidBookmark);
    st.editMode = dbEditNone;
    engine.LoadCurrent(index);
}

COleVariant CDaoRecordset::GetLastModifiedBookmark() {
    State& st = OpenState(*this);
    if (!st.hasLastModified)
        ThrowDaoError(kErrNoCurrentRecord);
    return EncodeBookmark(st.lastModifiedKey);
}

// ---- Find ----

bool CDaoRecordset::Find(long findType, const wxString& criteria) {
    State& st = OpenState(*this);
    RecordsetEngine engine(*this, st);
    if (st.mode == State::Mode::Forward)
        ThrowDaoError(kErrNotSupported);
    engine.CompleteKeys();
    const long size = engine.Size();
    std::unordered_set<int64_t> keys;
    std::vector<bool> rows;
    if (st.mode == State::Mode::Keyset)
        keys = engine.MatchingKeys(criteria);
    else
        rows = engine.MatchingRows(criteria);
    auto matches = [&](long i) {
        return st.mode == State::Mode::Keyset ? keys.count(st.keys[i]) > 0 : static_cast<bool>(rows[i]);
    };
    const bool onRow = st.where == State::Where::OnRow;
    long start = 0;
    int step = 1;
    switch (findType) {
    case AFX_DAO_FIRST:
        start = 0;
        step = 1;
        break;
    case AFX_DAO_LAST:
        start = size - 1;
        step = -1;
        break;
    case AFX_DAO_NEXT:
        start =
            st.where == State::Where::BeforeFirst ? 0 : (onRow && st.deletedCurrent ? st.pos : st.pos + 1);
        step = 1;
        break;
    case AFX_DAO_PREV:
        start = st.where == State::Where::AfterLast ? size - 1 : st.pos - 1;
        step = -1;
        break;
    default:
        ThrowDaoError(kErrInvalidArgument);
    }
    for (long i = start; i >= 0 && i < size; i += step) {
        if (matches(i)) {
            st.editMode = dbEditNone;
            engine.LoadCurrent(i);
            return true;
        }
    }
    return false;
}

// ---- Changes ----

void CDaoRecordset::AddNew() {
    State& st = OpenState(*this);
    const CDaoHeldReadPause pause(m_pDatabase);
    RecordsetEngine engine(*this, st);
    engine.ForgetReadAheadAfterChange();
    // The new row's key joins the whole list, not the first keys.
    engine.CompleteKeys();
    if (st.readOnly || st.mode != State::Mode::Keyset)
        ThrowDaoError(kErrReadOnly);
    engine.LiftLimit(true);
    st.pending.clear();
    st.editMode = dbEditAdd;
    st.reservedKey = st.autoIncrement ? engine.ClaimKey() : 0;
    const std::vector<dao::ColumnInfo>& columns = st.Columns();
    // Every value of the new row starts Null. A value that is Null already stays as it is, so
    // that a loop of adds does not copy a fresh value into each of the row's columns.
    // The new row's AutoNumber is known from the start, as the callers read it before Update.
    st.current.resize(columns.size());
    for (size_t i = 0; i < columns.size(); ++i) {
        SqlValue& value = st.current[i];
        if (st.reservedKey && columns[i].isKey)
            value = SqlValue::Integer(st.reservedKey);
        else if (!IsPlainNull(value))
            value = SqlValue();
    }
    engine.RunDfx(CDaoFieldExchange::SetFieldNull);
    // The cache of a new row is the Null of each member. A member that the record's own
    // exchange gave a value in the pass above differs from it, so the new row stores that value.
    for (dao::BoundField& field : st.fields) {
        field.dirty = false;
        if (st.reservedKey && field.isKey)
            dao::ValueToMember(field.kind, field.member, st.current[field.column]);
        if (!field.cached || !IsNullValueOf(field.cache, field.kind))
            field.cache = dao::NullValueOf(field.kind);
        field.cached = true;
    }
}

void CDaoRecordset::Edit() {
    State& st = OpenState(*this);
    RecordsetEngine engine(*this, st);
    engine.ForgetReadAhead();
    if (st.readOnly || st.mode != State::Mode::Keyset)
        ThrowDaoError(kErrReadOnly);
    if (st.where != State::Where::OnRow)
        ThrowDaoError(kErrNoCurrentRecord);
    if (st.deletedCurrent || st.currentMissing)
        ThrowDaoError(kErrRecordDeleted);
    if (st.editMode == dbEditAdd)
        CancelUpdate();
    engine.LiftLimit(true);
    // The row as the file holds it now: Update writes only while it still holds it.
    if (!engine.FetchRow(st.keys[st.pos], st.editOriginal))
        ThrowDaoError(kErrRecordDeleted);
    st.pending.clear();
    st.editMode = dbEditInProgress;
    for (dao::BoundField& field : st.fields)
        field.dirty = false;
    engine.RunDfx(CDaoFieldExchange::StoreField);
}

void CDaoRecordset::Update() {
    State& st = OpenState(*this);
    const CDaoHeldReadPause pause(m_pDatabase);
    RecordsetEngine engine(*this, st);
    engine.ForgetReadAheadAfterChange();
    if (st.editMode == dbEditNone)
        ThrowDaoError(kErrUpdateWithoutEdit);
    const bool adding = st.editMode == dbEditAdd;
    // A new row's fields are marked straight from the bound members (in the pass below): what a
    // member holds is all that decides it, so no pass of the record's exchange is needed.
    if (!adding)
        engine.RunDfx(CDaoFieldExchange::MarkForEdit);

    // The fields to write, in column order: changed bound members of the table, then values
    // given directly (a value given directly wins over its member).
    const std::vector<dao::ColumnInfo>& columns = st.Columns();
    std::vector<std::pair<int, SqlValue>>& writes = st.writes;
    writes.clear();
    bool ordered = true;
    const bool columnOrderKnown = st.fieldsInColumnOrder.size() == st.fields.size();
    for (size_t i = 0; i < st.fields.size(); ++i) {
        dao::BoundField& field = st.fields[columnOrderKnown ? st.fieldsInColumnOrder[i] : i];
        if (adding && !field.dirty && dao::NewRowTakes(field))
            field.dirty = true;
        if (!field.dirty || field.column < 0)
            continue;
        const dao::ColumnInfo& column = columns[field.column];
        if (!column.writable || (column.isKey && st.autoIncrement))
            continue; // joined names are read only; an AutoNumber is the engine's
        ordered = ordered && (writes.empty() || writes.back().first < field.column);
        writes.emplace_back(field.column, dao::MemberToValue(field.kind, field.member));
    }
    for (const auto& [index, value] : st.pending) {
        ordered = ordered && (writes.empty() || writes.back().first < index);
        writes.emplace_back(index, value);
    }
    if (!ordered) {
        // Stable, so that of two values of one column the later one comes last and is kept.
        std::stable_sort(writes.begin(), writes.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i + 1 < writes.size();) {
            if (writes[i].first == writes[i + 1].first)
                writes.erase(writes.begin() + static_cast<long>(i));
            else
                ++i;
        }
    }
    for (const auto& [index, value] : writes) {
        const dao::ColumnInfo& column = columns[index];
        if (column.textWidth > 0 && value.type == SQLITE_TEXT &&
            CharacterCount(value.bytes) > column.textWidth)
            ThrowDaoError(kErrFieldTooSmall);
    }

    sqlite3* db = engine.Db();
    if (adding) {
        std::vector<int>& written = st.written;
        written.clear();
        for (const auto& [index, value] : writes)
            written.push_back(index);
        // The last INSERT again when the same columns are written, as a loop of AddNews does.
        dao::Statement* insertStatement = written == st.lastInsertColumns ? st.lastInsert : nullptr;
        std::string& sql = insertStatement ? st.lastInsertSql : st.insertSql[written];
        if (sql.empty()) {
            std::string names, marks;
            auto add = [&](const std::string& name) {
                names += (names.empty() ? "" : ", ") + QuoteName(name);
                marks += marks.empty() ? "?" : ", ?";
            };
            if (st.reservedKey)
                add(st.keyColumn);
            for (int index : written)
                add(columns[index].origin);
            sql = names.empty()
                      ? "INSERT INTO " + QuoteName(st.table) + " DEFAULT VALUES"
                      : "INSERT INTO " + QuoteName(st.table) + " (" + names + ") VALUES (" + marks + ")";
        }
        if (!insertStatement) {
            insertStatement = &engine.Cached(sql);
            st.lastInsert = insertStatement;
            st.lastInsertColumns = written;
            st.lastInsertSql = sql;
        }
        // Left reset by its last run (a failed step resets it too); every parameter is bound anew.
        dao::Statement& insert = *insertStatement;
        int n = 1;
        if (st.reservedKey)
            insert.BindInt64(n++, st.reservedKey);
        for (const auto& [index, value] : writes)
            BindValue(insert, n++, value);
        insert.Run();
        insert.Reset();
        const int64_t key = sqlite3_last_insert_rowid(db);
        // The new row joins the end of the key list, as a dynaset shows its own additions.
        st.keys.push_back(key);
        if (st.keyIndexValid)
            st.keyIndex.emplace(key, static_cast<long>(st.keys.size() - 1));
        ++st.visited;
        st.lastModifiedKey = key;
        st.hasLastModified = true;
    } else {
        const int64_t key = st.keys[st.pos];
        if (!writes.empty()) {
            // Optimistic locking: the row is written only while it still holds what Edit read,
            // compared exactly; otherwise another connection or record set changed it meanwhile.
            std::string sets, unchanged;
            for (const auto& [index, value] : writes)
                sets += (sets.empty() ? "" : ", ") + QuoteName(st.Columns()[index].origin) + " = ?";
            std::vector<int> compared;
            for (size_t i = 0; i < st.Columns().size() && i < st.editOriginal.size(); ++i) {
                if (!st.Columns()[i].writable)
                    continue;
                unchanged += " AND " + QuoteName(st.Columns()[i].origin) + " IS ? COLLATE BINARY";
                compared.push_back(static_cast<int>(i));
            }
            dao::Statement& update = engine.Cached("UPDATE " + QuoteName(st.table) + " SET " + sets +
                                                   " WHERE rowid = ?" + unchanged);
            int n = 1;
            for (const auto& [index, value] : writes)
                BindValue(update, n++, value);
            update.BindInt64(n++, key);
            for (int index : compared)
                BindValue(update, n++, st.editOriginal[index]);
            update.Run();
            update.Reset();
            if (sqlite3_changes(db) == 0) {
                dao::Statement& exists =
                    engine.Cached("SELECT 1 FROM " + QuoteName(st.table) + " WHERE rowid = ?");
                exists.BindInt64(1, key);
                const bool stillThere = exists.Step();
                exists.Reset();
                if (!stillThere)
                    ThrowDaoError(kErrRecordDeleted);
                ThrowDaoError(kErrDataChanged, jet::kDataChangedText);
            }
        }
        st.lastModifiedKey = key;
        st.hasLastModified = true;
    }
    st.editMode = dbEditNone;
    st.pending.clear();
    for (dao::BoundField& field : st.fields)
        field.dirty = false;
    // The current row again, as the file now holds it (after AddNew: the row current before).
    if (st.where == State::Where::OnRow && !st.deletedCurrent)
        engine.LoadCurrent(st.pos);
}

void CDaoRecordset::KeepRowAsRead() {
    State& st = OpenState(*this);
    RecordsetEngine engine(*this, st);
    if (st.mode != State::Mode::Keyset)
        ThrowDaoError(kErrReadOnly);
    if (st.where != State::Where::OnRow)
        ThrowDaoError(kErrNoCurrentRecord);
    if (st.deletedCurrent || st.currentMissing || !engine.FetchRow(st.keys[st.pos], st.keptAsRead))
        ThrowDaoError(kErrRecordDeleted);
    st.keptKey = st.keys[st.pos];
    st.hasKept = true;
}

void CDaoRecordset::CheckRowAsRead() {
    State& st = OpenState(*this);
    RecordsetEngine engine(*this, st);
    if (!st.hasKept)
        return;
    // As Update compares: the table's own columns, exactly; a deleted row is a change too.
    dao::Row now;
    if (!engine.FetchRow(st.keptKey, now))
        ThrowDaoError(kErrDataChanged, jet::kDataChangedText);
    for (size_t i = 0; i < st.Columns().size() && i < now.size() && i < st.keptAsRead.size(); ++i)
        if (st.Columns()[i].writable && now[i] != st.keptAsRead[i])
            ThrowDaoError(kErrDataChanged, jet::kDataChangedText);
}

void CDaoRecordset::CancelUpdate() {
    State& st = OpenState(*this);
    RecordsetEngine engine(*this, st);
    if (st.editMode == dbEditNone)
        ThrowDaoError(kErrUpdateWithoutEdit);
    const bool adding = st.editMode == dbEditAdd;
    st.editMode = dbEditNone;
    st.pending.clear();
    for (dao::BoundField& field : st.fields)
        field.dirty = false;
    if (adding && st.where == State::Where::OnRow && !st.deletedCurrent)
        engine.LoadCurrent(st.pos);
    else if (!adding)
        engine.RunDfx(CDaoFieldExchange::LoadField);
}

void CDaoRecordset::Delete() {
    State& st = OpenState(*this);
    const CDaoHeldReadPause pause(m_pDatabase);
    RecordsetEngine engine(*this, st);
    engine.ForgetReadAheadAfterChange();
    engine.CompleteKeys();
    if (st.readOnly || st.mode != State::Mode::Keyset)
        ThrowDaoError(kErrReadOnly);
    if (st.where != State::Where::OnRow)
        ThrowDaoError(kErrNoCurrentRecord);
    if (st.deletedCurrent)
        ThrowDaoError(kErrRecordDeleted);
    st.editMode = dbEditNone;
    st.pending.clear();
    dao::Statement remove(engine.Db(), "DELETE FROM " + QuoteName(st.table) + " WHERE rowid = ?");
    remove.BindInt64(1, st.keys[st.pos]);
    remove.Run();
    st.keys.erase(st.keys.begin() + st.pos);
    st.keyIndexValid = false;
    st.deletedCurrent = true;
    st.visited = std::min(st.visited, engine.Size());
}

// ---- Keys read in the background ----

void CDaoRecordset::ReadKeysInBackground(long firstKeys, std::function<void()> onRead) {
    m_keyReadRequest = KeyReadRequest{firstKeys, std::move(onRead)};
}

CDaoRecordset::KeyReadRequest CDaoRecordset::TakeKeyReadRequest() {
    return std::exchange(m_keyReadRequest, KeyReadRequest());
}

bool CDaoRecordset::IsReadingKeys() const {
    return m_state->open && m_state->keyRead != nullptr;
}

bool CDaoRecordset::FinishReadingKeys() {
    State& st = OpenState(*this);
    RecordsetEngine(*this, st).CompleteKeys();
    return std::exchange(st.firstKeysMoved, false);
}

long CDaoRecordset::GetKeyCount() const {
    const State& st = OpenState(*this);
    return st.mode == State::Mode::Keyset ? static_cast<long>(st.keys.size()) : st.Size();
}

long CDaoRecordset::FindHeldKey(int64_t key) const {
    const State& st = OpenState(*this);
    if (st.mode != State::Mode::Keyset)
        return -1;
    const auto it = std::find(st.keys.begin(), st.keys.end(), key);
    return it == st.keys.end() ? -1 : static_cast<long>(it - st.keys.begin());
}

int64_t CDaoRecordset::HeldKeyAt(long row) const {
    const State& st = OpenState(*this);
    if (st.mode != State::Mode::Keyset || row < 0 || row >= static_cast<long>(st.keys.size()))
        return -1;
    return st.keys[row];
}

int CDaoRecordset::GetEditMode() const {
    return m_state->editMode;
}

// ---- Field values ----

namespace {

int ColumnIndexOf(const State& st, const wxString& name) {
    std::string table, column;
    SplitQualifiedName(name.utf8_string(), table, column);
    for (size_t i = 0; i < st.Columns().size(); ++i) {
        const dao::ColumnInfo& c = st.Columns()[i];
        if (table.empty() ? c.nameKey == column
                          : dao::LowerAscii(c.table) == table && dao::LowerAscii(c.origin) == column)
            return static_cast<int>(i);
    }
    for (size_t i = 0; i < st.Columns().size(); ++i)
        if (st.Columns()[i].nameKey == column)
            return static_cast<int>(i);
    return -1;
}

} // namespace

COleVariant CDaoRecordset::GetFieldValue(int index) {
    State& st = OpenState(*this);
    if (index < 0 || index >= static_cast<int>(st.Columns().size()))
        ThrowDaoError(kErrItemNotFound);
    const ColumnKind kind = st.Columns()[index].kind;
    if (st.editMode != dbEditNone) {
        const auto it = st.pending.find(index);
        if (it != st.pending.end())
            return ValueToVariant(it->second, kind);
    }
    if (st.editMode != dbEditAdd) {
        if (st.where != State::Where::OnRow)
            ThrowDaoError(kErrNoCurrentRecord);
        if (st.deletedCurrent || st.currentMissing)
            ThrowDaoError(kErrRecordDeleted);
    }
    if (st.currentLazy)
        return ValueToVariant(ReadColumn(st.stepping.Handle(), index), kind);
    if (st.limited && st.editMode == dbEditNone)
        RecordsetEngine(*this, st).LiftLimit(true);
    return ValueToVariant(st.current[index], kind);
}

void CDaoRecordset::SetReadAhead(bool readAhead) {
    State& st = OpenState(*this);
    st.readAhead = readAhead && st.mode == State::Mode::Keyset;
    RecordsetEngine(*this, st).ForgetReadAhead();
}

void CDaoRecordset::ReadOnlyFields(const std::vector<const void*>& members) {
    State& st = OpenState(*this);
    RecordsetEngine(*this, st).Limit(members);
}

void CDaoRecordset::ReadAllFields() {
    State& st = OpenState(*this);
    RecordsetEngine(*this, st).LiftLimit(true);
}

bool CDaoRecordset::ReadsOnlySomeFields() const {
    return m_state->limited;
}

COleVariant CDaoRecordset::GetFieldValue(const wxString& name) {
    State& st = OpenState(*this);
    const int index = ColumnIndexOf(st, name);
    if (index < 0)
        ThrowDaoError(kErrItemNotFound, "Item not found in this collection. (" + name + ")");
    return GetFieldValue(index);
}

void CDaoRecordset::SetFieldValue(int index, const COleVariant& value) {
    State& st = OpenState(*this);
    if (index < 0 || index >= static_cast<int>(st.Columns().size()))
        ThrowDaoError(kErrItemNotFound);
    if (st.editMode == dbEditNone)
        ThrowDaoError(kErrUpdateWithoutEdit);
    const dao::ColumnInfo& column = st.Columns()[index];
    if (!column.writable || (column.isKey && st.autoIncrement))
        ThrowDaoError(kErrFieldCannotBeUpdated);
    st.pending[index] = VariantToValue(value, column.kind);
}

void CDaoRecordset::SetFieldValue(const wxString& name, const COleVariant& value) {
    State& st = OpenState(*this);
    const int index = ColumnIndexOf(st, name);
    if (index < 0)
        ThrowDaoError(kErrItemNotFound, "Item not found in this collection. (" + name + ")");
    SetFieldValue(index, value);
}

short CDaoRecordset::GetFieldCount() const {
    return static_cast<short>(OpenState(*this).Columns().size());
}

void CDaoRecordset::GetFieldInfo(int index, CDaoFieldInfo& info, unsigned long) {
    State& st = OpenState(*this);
    if (index < 0 || index >= static_cast<int>(st.Columns().size()))
        ThrowDaoError(kErrItemNotFound);
    const dao::ColumnInfo& c = st.Columns()[index];
    info = CDaoFieldInfo();
    info.m_strName = c.name;
    info.m_nOrdinalPosition = static_cast<short>(index);
    info.m_strSourceTable = wxString::FromUTF8(c.table);
    info.m_strSourceField = wxString::FromUTF8(c.origin);
    switch (c.kind) {
    case ColumnKind::Text:
        info.m_nType = c.textWidth > 0 ? dbText : dbMemo;
        info.m_lSize = c.textWidth;
        break;
    case ColumnKind::Long:
        info.m_nType = dbLong;
        info.m_lSize = 4;
        break;
    case ColumnKind::Bool:
        info.m_nType = dbBoolean;
        info.m_lSize = 1;
        break;
    case ColumnKind::Date:
        info.m_nType = dbDate;
        info.m_lSize = 8;
        break;
    case ColumnKind::Currency:
        info.m_nType = dbCurrency;
        info.m_lSize = 8;
        break;
    case ColumnKind::Double:
        info.m_nType = dbDouble;
        info.m_lSize = 8;
        break;
    case ColumnKind::Binary:
        info.m_nType = dbLongBinary;
        break;
    case ColumnKind::Unknown:
        info.m_nType = dbText;
        break;
    }
}

void CDaoRecordset::GetFieldInfo(const wxString& name, CDaoFieldInfo& info, unsigned long options) {
    State& st = OpenState(*this);
    const int index = ColumnIndexOf(st, name);
    if (index < 0)
        ThrowDaoError(kErrItemNotFound);
    GetFieldInfo(index, info, options);
}

// ---- Bound member state ----

void CDaoRecordset::SetFieldDirty(void* pv, bool dirty) {
    for (dao::BoundField& field : m_state->fields)
        if (!pv || field.member == pv)
            field.dirty = dirty;
}

void CDaoRecordset::SetFieldNull(void* pv, bool null) {
    for (dao::BoundField& field : m_state->fields) {
        if (pv && field.member != pv)
            continue;
        if (null)
            dao::SetMemberNull(field.kind, field.member);
        field.null = null;
        if (m_state->editMode != dbEditNone)
            field.dirty = true;
    }
}

bool CDaoRecordset::IsFieldDirty(void* pv) {
    for (const dao::BoundField& field : m_state->fields)
        if (!pv || field.member == pv)
            if (field.dirty || (field.cached && m_state->editMode != dbEditNone &&
                                dao::MemberToValue(field.kind, field.member) != field.cache))
                return true;
    return false;
}

bool CDaoRecordset::IsFieldNull(void* pv) {
    for (const dao::BoundField& field : m_state->fields)
        if (!pv || field.member == pv)
            if (field.null)
                return true;
    return false;
}

// ---- Fetch shapes ----

namespace dao {

namespace {
// Enough for every statement a session opens again and again; more are made anew.
constexpr size_t kFetchShapeLimit = 64;
} // namespace

std::shared_ptr<FetchShape> FetchShapes::Find(const std::string& sql, unsigned generation) {
    if (generation != generation_) {
        shapes_.clear();
        generation_ = generation;
        return nullptr;
    }
    const auto it = shapes_.find(sql);
    return it == shapes_.end() ? nullptr : it->second;
}

void FetchShapes::Keep(const std::string& sql, std::shared_ptr<FetchShape> shape) {
    if (shapes_.size() >= kFetchShapeLimit)
        shapes_.clear();
    shapes_[sql] = std::move(shape);
}

} // namespace dao

void CDaoRecordset::KeepFieldAsStored(const wxString& name) {
    State& st = OpenState(*this);
    RecordsetEngine engine(*this, st);
    if (!st.hasKept)
        return;
    const int index = ColumnIndexOf(st, name);
    dao::Row now;
    if (index < 0 || !engine.FetchRow(st.keptKey, now) || static_cast<size_t>(index) >= now.size() ||
        static_cast<size_t>(index) >= st.keptAsRead.size())
        return;
    st.keptAsRead[index] = now[index];
}
