#pragma once
// The column catalog of a data file as Jet describes it: the user tables, their columns in order
// with the Jet field type, declared size, AutoNumber attribute, Required flag and default, and
// their indexes under their Jet names. Read from SQLite's schema and cached per connection; the
// cache follows every schema change (SQLite's schema version), whoever made it.
#include <string>
#include <vector>
#include <wx/string.h>

struct sqlite3;

namespace jet {

// Names of the layer's own tables start with this prefix; they are never user tables.
inline constexpr const char* kInternalPrefix = "_stowly_";
// The table that records which index of a table is its primary index.
inline constexpr const char* kPrimaryKeysTable = "_stowly_primary_keys";

// Jet's field types, numbered as the data-access layer numbers them.
enum class FieldType : int {
    Boolean = 1,
    Byte = 2,
    Integer = 3,
    Long = 4,
    Currency = 5,
    Single = 6,
    Double = 7,
    Date = 8,
    Binary = 9,
    Text = 10,
    LongBinary = 11,
    Memo = 12,
    Guid = 15,
};

struct TypeSpec {
    FieldType type = FieldType::Memo;
    long size = 0;        // the width of Text and Binary; the byte size of the fixed types; 0 otherwise
    bool counter = false; // AUTOINCREMENT or COUNTER
};

// Reads a type as Jet DDL or the schema writes it ("TEXT(50)", "INTEGER4", "MEMO", "COUNTER",
// "LONGTEXT"...). False when the words name no type.
bool ParseTypeName(const std::string& typeName, TypeSpec& spec);
// The type declared in the schema for a Jet type: its affinity stores the values as Jet keeps
// them (text for Text and Memo, integers for Long, reals for Double).
std::string DeclaredType(const TypeSpec& spec);
// The byte size Jet reports for a type of fixed size.
long FixedSize(FieldType type);
bool IsTextType(FieldType type);

struct ColumnInfo {
    wxString name;
    FieldType type = FieldType::Memo;
    long size = 0;
    bool autoIncrement = false;
    bool required = false;
    wxString defaultValue; // the SQL text of the default, empty when there is none
    wxString declaredType; // as the schema declares it
    int ordinal = 0;       // 0-based position
};

struct IndexInfo {
    wxString name; // the Jet name, unique within its table
    std::vector<wxString> columns;
    bool unique = false;
    bool primary = false;
    wxString sqliteName; // the index in SQLite's schema; empty for a primary index that is the row key
};

// The name of the SQLite index that stands for Jet index `index` of `table`.
std::string ScopedIndexName(const std::string& table, const std::string& index);

bool IsInternalName(const wxString& name);
// User tables (never SQLite's or the layer's own), in the order of the schema.
std::vector<wxString> TableNames(sqlite3* db);
bool TableExists(sqlite3* db, const wxString& table);
// The table's name as the schema spells it; empty when there is no such table.
wxString CanonicalTableName(sqlite3* db, const wxString& table);
// The columns in order; empty when the table does not exist.
std::vector<ColumnInfo> TableColumns(sqlite3* db, const wxString& table);
// Finds a column by name, case-insensitively; false when there is none.
bool FindColumn(sqlite3* db, const wxString& table, const wxString& column, ColumnInfo& info);
std::vector<IndexInfo> TableIndexes(sqlite3* db, const wxString& table);
// The Jet name of the table's primary index, empty when it has none.
wxString PrimaryIndexName(sqlite3* db, const wxString& table);

// Forgets what is cached for the connection (after changes the schema version does not show,
// such as the primary-index records).
void InvalidateCatalog(sqlite3* db);

} // namespace jet
