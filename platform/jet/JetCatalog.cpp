/*
 * Answers questions about a data file's schema (tables, columns, indexes, type words) by querying
 * SQLite's own catalog through a connection. Lookups of table names and columns go through
 * CacheFor, which finds the connection's cache and empties it when SQLite's schema version has
 * moved on, so a change made by another connection is noticed too. Index lookups run their queries
 * afresh and use the cache just for the table's stored name. One mutex guards the caches of all
 * connections, and the code releases it before it runs SQL.
 */
#include "platform/jet/JetCatalog.h"

#include "platform/jet/JetStatement.h"
#include "platform/jet/JetTokenizer.h"

#include <map>
#include <memory>
#include <mutex>
#include <sqlite3.h>

namespace jet {

namespace {

// A catalog read: a failure to prepare or to step reads as no rows, since a catalog that cannot
// be read answers "not there".
class Query {
public:
    Query(sqlite3* db, const char* sql) { statement_.TryPrepare(db, sql); }
    bool Ok() const { return statement_.IsPrepared(); }
    // SQLITE_TRANSIENT makes SQLite copy the text, so a caller may pass a temporary string that is
    // gone before Step runs.
    void Bind(int i, const std::string& text) {
        sqlite3_bind_text(statement_.Handle(), i, text.c_str(), -1, SQLITE_TRANSIENT);
    }
    // The column readers below are meaningful only after this returned true, since they read the
    // current row.
    bool Step() { return Ok() && sqlite3_step(statement_.Handle()) == SQLITE_ROW; }
    // A NULL column reads as an empty string; a caller that must tell the two apart asks IsNull
    // first.
    std::string Text(int i) const {
        const unsigned char* t = sqlite3_column_text(statement_.Handle(), i);
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    }
    bool IsNull(int i) const { return sqlite3_column_type(statement_.Handle(), i) == SQLITE_NULL; }
    long Long(int i) const { return static_cast<long>(sqlite3_column_int64(statement_.Handle(), i)); }

private:
    Statement statement_;
};

// What is remembered for one connection. A default-constructed value means "nothing known", so
// assigning one is how the cache is emptied. The version -1 is also what SchemaVersion gives when
// it cannot read the number.
struct CatalogCache {
    long schemaVersion = -1;
    bool namesValid = false;
    std::vector<wxString> tableNames;
    // By upper-case table name; shared so that a reader keeps its list while the cache is emptied.
    std::map<std::string, std::shared_ptr<const std::vector<ColumnInfo>>> columns;
};

// Guards the map of caches and the contents of each cache in it; holding a shared pointer to a
// cache does not replace taking this lock.
std::mutex& CacheMutex() {
    static std::mutex m;
    return m;
}

std::map<sqlite3*, std::shared_ptr<CatalogCache>>& Caches() {
    static std::map<sqlite3*, std::shared_ptr<CatalogCache>> caches;
    return caches;
}

// SQLite calls this when the connection closes: the cache goes with it, so that a later
// connection at the same address never sees it.
void ForgetConnection(void* db) {
    std::lock_guard<std::mutex> lock(CacheMutex());
    Caches().erase(static_cast<sqlite3*>(db));
}

// The body of the anchor function that CacheFor registers. Its result is of no interest: the
// function is there to carry a destructor that SQLite runs when the connection closes.
void NoOp(sqlite3_context* ctx, int, sqlite3_value**) {
    sqlite3_result_null(ctx);
}

long SchemaVersion(sqlite3* db) {
    Query q(db, "PRAGMA schema_version");
    return q.Step() ? q.Long(0) : -1;
}

// The connection's cache, emptied when the schema changed since it was filled.
// The cache's lock is never held while SQLite runs on the connection: SQLite calls
// ForgetConnection with the connection's own lock held, so taking the two the other way round
// could deadlock.
std::shared_ptr<CatalogCache> CacheFor(sqlite3* db) {
    // Read before the lock is taken, because this runs SQL on the connection.
    const long version = SchemaVersion(db);
    std::shared_ptr<CatalogCache> cache;
    bool added = false;
    {
        std::lock_guard<std::mutex> lock(CacheMutex());
        auto& caches = Caches();
        auto it = caches.find(db);
        if (it == caches.end()) {
            it = caches.emplace(db, std::make_shared<CatalogCache>()).first;
            added = true;
        }
        // With a cache filled at version 7, a read of 8 drops names and columns together. A failed
        // read (-1) drops them as well, and the next good read does so again, so nothing gathered
        // under an unknown version is kept for a known one.
        if (it->second->schemaVersion != version) {
            *it->second = CatalogCache();
            it->second->schemaVersion = version;
        }
        // Shared ownership lets the caller go on using the cache after the lock is released, even
        // if its map entry is erased meanwhile.
        cache = it->second;
    }
    // Done once per entry: registering the same function again would make SQLite run the
    // destructor of the first registration, which erases the entry. SQLite also runs the
    // destructor when the registration fails; the lock must be free by then, since
    // ForgetConnection takes it. The caller's pointer stays valid in that case, but the next call
    // starts with a new cache.
    if (added)
        sqlite3_create_function_v2(db, "_stowly_catalog_anchor", 0, SQLITE_UTF8, db, NoOp, nullptr, nullptr,
                                   ForgetConnection);
    return cache;
}

struct TypeWord {
    const char* word;
    FieldType type;
    bool counter;
};

// The words must be in upper case, as ParseTypeName compares them with an upper-cased token.
// Several words may share a type; DeclaredType picks the one that is written back.
const TypeWord kTypeWords[] = {
    {"TEXT", FieldType::Text, false},
    {"CHAR", FieldType::Text, false},
    {"VARCHAR", FieldType::Text, false},
    {"CHARACTER", FieldType::Text, false},
    {"NVARCHAR", FieldType::Text, false},
    {"NCHAR", FieldType::Text, false},
    {"STRING", FieldType::Text, false},
    {"ALPHANUMERIC", FieldType::Text, false},
    {"MEMO", FieldType::Memo, false},
    {"LONGTEXT", FieldType::Memo, false},
    {"LONGCHAR", FieldType::Memo, false},
    {"NOTE", FieldType::Memo, false},
    {"NTEXT", FieldType::Memo, false},
    {"CLOB", FieldType::Memo, false},
    {"YESNO", FieldType::Boolean, false},
    {"BIT", FieldType::Boolean, false},
    {"LOGICAL", FieldType::Boolean, false},
    {"LOGICAL1", FieldType::Boolean, false},
    {"BOOLEAN", FieldType::Boolean, false},
    {"BYTE", FieldType::Byte, false},
    {"INTEGER1", FieldType::Byte, false},
    {"TINYINT", FieldType::Byte, false},
    {"SHORT", FieldType::Integer, false},
    {"SMALLINT", FieldType::Integer, false},
    {"INTEGER2", FieldType::Integer, false},
    {"LONG", FieldType::Long, false},
    {"INT", FieldType::Long, false},
    {"INTEGER", FieldType::Long, false},
    {"INTEGER4", FieldType::Long, false},
    {"COUNTER", FieldType::Long, true},
    {"AUTOINCREMENT", FieldType::Long, true},
    {"CURRENCY", FieldType::Currency, false},
    {"MONEY", FieldType::Currency, false},
    {"SINGLE", FieldType::Single, false},
    {"REAL", FieldType::Single, false},
    {"FLOAT4", FieldType::Single, false},
    {"IEEESINGLE", FieldType::Single, false},
    {"DOUBLE", FieldType::Double, false},
    {"FLOAT", FieldType::Double, false},
    {"FLOAT8", FieldType::Double, false},
    {"IEEEDOUBLE", FieldType::Double, false},
    {"NUMBER", FieldType::Double, false},
    {"NUMERIC", FieldType::Double, false},
    {"DATETIME", FieldType::Date, false},
    {"DATE", FieldType::Date, false},
    {"TIME", FieldType::Date, false},
    {"TIMESTAMP", FieldType::Date, false},
    {"LONGBINARY", FieldType::LongBinary, false},
    {"OLEOBJECT", FieldType::LongBinary, false},
    {"GENERAL", FieldType::LongBinary, false},
    {"IMAGE", FieldType::LongBinary, false},
    {"BLOB", FieldType::LongBinary, false},
    {"BINARY", FieldType::Binary, false},
    {"VARBINARY", FieldType::Binary, false},
    {"GUID", FieldType::Guid, false},
    {"UNIQUEIDENTIFIER", FieldType::Guid, false},
};

std::vector<ColumnInfo> ReadColumns(sqlite3* db, const std::string& table) {
    std::vector<ColumnInfo> columns;
    bool tableHasAutoIncrement = false;
    {
        Query q(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE");
        q.Bind(1, table);
        if (!q.Step())
            return columns;
        for (const Token& t : SignificantTokens(q.Text(0)))
            if (t.IsWord("AUTOINCREMENT"))
                tableHasAutoIncrement = true;
    }
    Query q(db, "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1)");
    q.Bind(1, table);
    int keyColumns = 0;
    while (q.Step()) {
        ColumnInfo c;
        c.name = wxString::FromUTF8(q.Text(0));
        c.declaredType = wxString::FromUTF8(q.Text(1));
        TypeSpec spec;
        // A table written in SQLite's own words may say TEXT without a width: unbounded text.
        if (!ParseTypeName(q.Text(1), spec) || EqualsNoCaseAscii(q.Text(1), "TEXT")) {
            // Unknown or missing type words end here too. TEXT(50) differs from the bare word, so
            // it stays Text with size 50, while bare TEXT would otherwise come out of
            // ParseTypeName with 255.
            spec.type = FieldType::Memo;
            spec.size = 0;
        }
        c.type = spec.type;
        c.size = spec.size;
        c.required = q.Long(2) != 0;
        c.defaultValue = q.IsNull(3) ? wxString() : wxString::FromUTF8(q.Text(3));
        // pk is the column's place in the primary key, counted from 1, and 0 outside it. SQLite
        // accepts AUTOINCREMENT only on a single INTEGER key column.
        c.autoIncrement = q.Long(4) == 1 && tableHasAutoIncrement && EqualsNoCaseAscii(q.Text(1), "INTEGER");
        if (q.Long(4) > 0)
            ++keyColumns;
        c.ordinal = static_cast<int>(columns.size());
        columns.push_back(c);
    }
    // Can be settled only after the last row: the first column of a two-column key also has pk 1
    // and may have passed the test above.
    if (keyColumns != 1)
        for (ColumnInfo& c : columns)
            c.autoIncrement = false;
    return columns;
}

} // namespace

// The first word alone picks the type; on false, spec is left as it was. For example,
// "varchar(40)" gives Text with size 40, "VARCHAR" gives Text with 255, and "LONG" gives Long with
// 4.
bool ParseTypeName(const std::string& typeName, TypeSpec& spec) {
    const std::vector<Token> tokens = SignificantTokens(typeName);
    if (tokens.empty() || tokens[0].kind != Token::Word)
        return false;
    const std::string word = UpperAscii(tokens[0].text);
    for (const TypeWord& w : kTypeWords) {
        if (word != w.word)
            continue;
        spec.type = w.type;
        spec.counter = w.counter;
        spec.size = FixedSize(w.type);
        if (w.type == FieldType::Text || w.type == FieldType::Binary) {
            spec.size = 255;
            // The width counts only in the exact form of one number in parentheses. With a second
            // number after it, the fourth token is not the closing parenthesis and the size stays
            // 255.
            if (tokens.size() >= 4 && tokens[1].IsPunct("(") && tokens[2].kind == Token::Number &&
                tokens[3].IsPunct(")"))
                spec.size = std::stol(tokens[2].text);
        }
        return true;
    }
    return false;
}

// Writes a word that ParseTypeName reads back as the same type, such as SMALLINT for Integer and
// REAL for Single. The counter flag is not kept in the word: a counter becomes INTEGER, as SQLite
// demands for AUTOINCREMENT, and ReadColumns recognises it by that keyword.
std::string DeclaredType(const TypeSpec& spec) {
    if (spec.counter)
        return "INTEGER";
    switch (spec.type) {
    case FieldType::Boolean:
        return "YESNO";
    case FieldType::Byte:
        return "BYTE";
    case FieldType::Integer:
        return "SMALLINT";
    case FieldType::Long:
        return "INTEGER";
    case FieldType::Currency:
        return "CURRENCY";
    case FieldType::Single:
        return "REAL";
    case FieldType::Double:
        return "DOUBLE";
    case FieldType::Date:
        return "DATETIME";
    case FieldType::Binary:
        return "BINARY(" + std::to_string(spec.size) + ")";
    case FieldType::Text:
        return "TEXT(" + std::to_string(spec.size) + ")";
    case FieldType::LongBinary:
        return "LONGBINARY";
    case FieldType::Memo:
        return "LONGTEXT";
    case FieldType::Guid:
        return "GUID";
    }
    return "LONGTEXT";
}

// Gives 0 for types without a fixed size; for Text and Binary, ParseTypeName then sets the width
// itself.
long FixedSize(FieldType type) {
    switch (type) {
    case FieldType::Boolean:
        return 1;
    case FieldType::Byte:
        return 1;
    case FieldType::Integer:
        return 2;
    case FieldType::Long:
        return 4;
    case FieldType::Currency:
        return 8;
    case FieldType::Single:
        return 4;
    case FieldType::Double:
        return 8;
    case FieldType::Date:
        return 8;
    case FieldType::Guid:
        return 16;
    default:
        return 0;
    }
}

bool IsTextType(FieldType type) {
    return type == FieldType::Text || type == FieldType::Memo;
}

// Index names are unique per database in SQLite, not per table. With the table in front,
// Orders.ByDate and Items.ByDate can exist side by side; TableIndexes takes the prefix off again.
std::string ScopedIndexName(const std::string& table, const std::string& index) {
    return table + "." + index;
}

// Only the name is lowered, so kInternalPrefix has to be in lower case to match.
bool IsInternalName(const wxString& name) {
    return name.Lower().StartsWith(kInternalPrefix);
}

// Names come in the order of the schema table's rows, not sorted. The lock is dropped while the
// query runs, so two threads may both fill the list.
std::vector<wxString> TableNames(sqlite3* db) {
    auto cache = CacheFor(db);
    {
        std::lock_guard<std::mutex> lock(CacheMutex());
        if (cache->namesValid)
            return cache->tableNames;
    }
    std::vector<wxString> names;
    Query q(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid");
    while (q.Step()) {
        const wxString name = wxString::FromUTF8(q.Text(0));
        // SQLite lists its own tables, such as sqlite_sequence, with type 'table' as well.
        if (!IsInternalName(name) && !name.Lower().StartsWith("sqlite_"))
            names.push_back(name);
    }
    std::lock_guard<std::mutex> lock(CacheMutex());
    cache->tableNames = names;
    cache->namesValid = true;
    return names;
}

// Returns the spelling stored in the file, or an empty string. Internal tables are not found,
// since TableNames leaves them out.
wxString CanonicalTableName(sqlite3* db, const wxString& table) {
    for (const wxString& name : TableNames(db))
        if (EqualsNoCaseAscii(name.utf8_string(), table.utf8_string()))
            return name;
    return wxString();
}

bool TableExists(sqlite3* db, const wxString& table) {
    return !CanonicalTableName(db, table).empty();
}

namespace {

// The pointer returned is not null; an unknown table gives an empty list, which is cached like any
// other. The name is not checked against TableNames, so columns of internal tables can be read as
// well.
std::shared_ptr<const std::vector<ColumnInfo>> CachedColumns(sqlite3* db, const wxString& table) {
    auto cache = CacheFor(db);
    const std::string key = UpperAscii(table.utf8_string());
    {
        std::lock_guard<std::mutex> lock(CacheMutex());
        auto it = cache->columns.find(key);
        if (it != cache->columns.end())
            return it->second;
    }
    auto columns = std::make_shared<const std::vector<ColumnInfo>>(ReadColumns(db, table.utf8_string()));
    std::lock_guard<std::mutex> lock(CacheMutex());
    cache->columns[key] = columns;
    return columns;
}

} // namespace

std::vector<ColumnInfo> TableColumns(sqlite3* db, const wxString& table) {
    return *CachedColumns(db, table);
}

// Searches the shared list in place, without the copy TableColumns makes; info is left alone when
// nothing matches.
bool FindColumn(sqlite3* db, const wxString& table, const wxString& column, ColumnInfo& info) {
    const std::string wanted = column.utf8_string();
    const auto columns = CachedColumns(db, table);
    for (const ColumnInfo& c : *columns)
        if (EqualsNoCaseAscii(c.name.utf8_string(), wanted)) {
            info = c;
            return true;
        }
    return false;
}

// The name is kept in a table of its own; a file without that table, or without a row for this
// one, gives an empty name, which TableIndexes takes as no named primary index.
wxString PrimaryIndexName(sqlite3* db, const wxString& table) {
    Query exists(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = '_stowly_primary_keys'");
    if (!exists.Step())
        return wxString();
    Query q(db, "SELECT index_name FROM _stowly_primary_keys WHERE table_name = ?1 COLLATE NOCASE");
    q.Bind(1, table.utf8_string());
    return q.Step() ? wxString::FromUTF8(q.Text(0)) : wxString();
}

std::vector<IndexInfo> TableIndexes(sqlite3* db, const wxString& table) {
    std::vector<IndexInfo> indexes;
    const wxString canonical = CanonicalTableName(db, table);
    if (canonical.empty())
        return indexes;
    const std::string tableText = canonical.utf8_string();
    const wxString primary = PrimaryIndexName(db, canonical);
    // SQLite as a rule numbers the newest index first, so descending order gives the order of
    // creation.
    Query list(db, "SELECT name, \"unique\" FROM pragma_index_list(?1) ORDER BY seq DESC");
    list.Bind(1, tableText);
    while (list.Step()) {
        IndexInfo info;
        const std::string sqliteName = list.Text(0);
        info.sqliteName = wxString::FromUTF8(sqliteName);
        const std::string prefix = tableText + ".";
        // For the table Orders, "Orders.ByDate" becomes "ByDate". "Old.ByDate" does not match the
        // prefix and is cut after its first dot. Names SQLite made itself, starting with sqlite_,
        // are kept whole even if they contain a dot.
        if (sqliteName.size() > prefix.size() &&
            EqualsNoCaseAscii(sqliteName.substr(0, prefix.size()), prefix))
            info.name = wxString::FromUTF8(sqliteName.substr(prefix.size()));
        else if (sqliteName.find('.') != std::string::npos && sqliteName.rfind("sqlite_", 0) != 0)
            info.name =
                wxString::FromUTF8(sqliteName.substr(sqliteName.find('.') + 1)); // the table was renamed
        else
            info.name = info.sqliteName;
        info.unique = list.Long(1) != 0;
        // A key part that is an expression has no column name and adds an empty string, so the
        // positions still match the index.
        Query cols(db, "SELECT name FROM pragma_index_info(?1) ORDER BY seqno");
        cols.Bind(1, sqliteName);
        while (cols.Step())
            info.columns.push_back(wxString::FromUTF8(cols.Text(0)));
        info.primary = !primary.empty() && info.name.CmpNoCase(primary) == 0;
        indexes.push_back(info);
    }
    // An INTEGER PRIMARY KEY is the table's rowid, for which SQLite keeps no separate index, so
    // the list above may lack the primary one.
    const bool primaryFound =
        std::any_of(indexes.begin(), indexes.end(), [](const IndexInfo& i) { return i.primary; });
    if (!primary.empty() && !primaryFound) {
        // The primary index is the row key of the table itself.
        IndexInfo info;
        // sqliteName stays empty here, because no SQLite index stands behind this entry.
        info.name = primary;
        info.unique = true;
        info.primary = true;
        // Sorted by place in the key: PRIMARY KEY (b, a) gives b, a, whatever the order of the
        // columns in the table.
        Query key(db, "SELECT name FROM pragma_table_info(?1) WHERE pk > 0 ORDER BY pk");
        key.Bind(1, tableText);
        while (key.Step())
            info.columns.push_back(wxString::FromUTF8(key.Text(0)));
        indexes.insert(indexes.begin(), info);
    }
    return indexes;
}

// Empties the entry but leaves it in the map, since the anchor function registered for it is still
// in place. Column lists already handed out stay valid through their shared pointers. A connection
// without a cache is left alone.
void InvalidateCatalog(sqlite3* db) {
    std::lock_guard<std::mutex> lock(CacheMutex());
    auto it = Caches().find(db);
    if (it != Caches().end())
        *it->second = CatalogCache();
}

} // namespace jet
