#pragma once
// The state behind an open CDaoRecordset: the statements, the keys or rows, the position, the
// bound members and the edit buffer. Internal to platform/dao.
#include "platform/dao/DaoFieldExchange.h"
#include "platform/dao/DaoKeyListRead.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/dao/DaoSqlParts.h"
#include "platform/dao/DaoStatement.h"
#include "platform/ole/OleDateTime.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3_stmt;

namespace dao {

class OrderedRows;

// One value of a row as SQLite holds it (type is SQLITE_NULL, _INTEGER, _FLOAT, _TEXT or _BLOB;
// text and blob bytes are in `bytes`).
struct SqlValue {
    int type = 5; // SQLITE_NULL
    int64_t integer = 0;
    double real = 0;
    std::string bytes;

    bool IsNull() const { return type == 5; }
    bool operator==(const SqlValue& o) const;
    bool operator!=(const SqlValue& o) const { return !(*this == o); }
    static SqlValue Null() { return SqlValue(); }
    static SqlValue Integer(int64_t v);
    static SqlValue Real(double v);
    static SqlValue Text(std::string utf8);
    static SqlValue Blob(std::string data);
};
using Row = std::vector<SqlValue>;

// Reads column `column` of the statement's row into `value`, and `count` columns from `first` on
// into `row`, keeping the storage of what they replace (a walk reads row after row into one place).
void ReadValueInto(sqlite3_stmt* stmt, int column, SqlValue& value);
void ReadRowInto(sqlite3_stmt* stmt, int first, int count, Row& row);

// The kind of a column, from its declared type.
enum class ColumnKind { Unknown, Text, Long, Bool, Date, Currency, Double, Binary };
ColumnKind KindOfDeclaredType(const std::string& declared, int* textWidth);

struct ColumnInfo {
    wxString name;        // as the statement names it
    std::string nameKey;  // lower-case UTF-8 for look-ups
    std::string table;    // the table it comes from (empty for an expression)
    std::string origin;   // its name in that table
    std::string declared; // declared type
    ColumnKind kind = ColumnKind::Unknown;
    int textWidth = 0;     // TEXT(n): n
    bool writable = false; // a column of the updatable table
    bool isKey = false;    // the updatable table's INTEGER PRIMARY KEY
};

// The columns of a keyed record set's fetch statement and the column each bound name resolves
// to: the same for every record set opened on that statement while the schema stays the same.
struct FetchShape {
    std::vector<ColumnInfo> columns;
    std::unordered_map<std::string, int> boundColumns; // a bound name as written: its column, -1 none
    // The SQLite expression of each column, for a fetch of some of them (ReadOnlyFields): worked
    // out when first asked; empty when the columns cannot be named one by one.
    std::vector<std::string> expressions;
    bool expressionsKnown = false;
    // A key query on the statement's FROM: the same keys read from its first table alone (to
    // be sorted), or empty when only the query itself gives them (LoadKeys).
    std::unordered_map<std::string, std::string> tableKeyQueries;
};

// The fetch shapes of the record sets opened on one connection (kept as its layer data),
// forgotten when its schema changes,
// so that opening one row again and again describes its 200-odd columns once.
class FetchShapes {
public:
    // The shape kept for `sql` in schema generation `generation`; null when none is.
    std::shared_ptr<FetchShape> Find(const std::string& sql, unsigned generation);
    void Keep(const std::string& sql, std::shared_ptr<FetchShape> shape);

private:
    unsigned generation_ = 0;
    std::unordered_map<std::string, std::shared_ptr<FetchShape>> shapes_;
};

struct BoundField {
    // What the fix-up of every row read looks at first, side by side: most bound members of a
    // set that reads only some fields are passed over after these.
    void* member = nullptr;
    bool unread = false; // left out by ReadOnlyFields: the member holds Null and is not fetched
    DfxKind kind = DfxKind::Long;
    int column = -1;
    std::string name; // UTF-8, as the exchange names it
    unsigned long options = 0;
    bool isKey = false; // its column is the updatable table's INTEGER PRIMARY KEY
    SqlValue cache;
    bool cached = false;
    bool null = false;
    bool dirty = false;
};

// Conversions of a row value.
std::string ValueText(const SqlValue& value);
double ValueNumber(const SqlValue& value);
int64_t ValueInteger(const SqlValue& value);
COleDateTime ValueDate(const SqlValue& value);

// Member value ↔ row value.
SqlValue MemberToValue(DfxKind kind, const void* member);
void ValueToMember(DfxKind kind, void* member, const SqlValue& value);
// The fix-up of one bound member from the current row (nothing for a member left unread).
void FixUpField(BoundField& field, const Row& current);
void SetMemberNull(DfxKind kind, void* member);
// What MemberToValue answers for a member that SetMemberNull has just set.
SqlValue NullValueOf(DfxKind kind);
// Whether the Update of a new row writes the field's member.
bool NewRowTakes(const BoundField& field);

} // namespace dao

struct CDaoRecordset::State {
    enum class Mode { Keyset, Snapshot, Forward };
    enum class Where { BeforeFirst, OnRow, AfterLast };

    bool open = false;
    Mode mode = Mode::Keyset;
    int openType = dbOpenDynaset;
    int options = 0;
    bool readOnly = false;
    wxString jetSql;           // the caller's statement with filter and sort
    std::string sql;           // its SQLite translation
    dao::SelectParts parts;    // of the translation
    dao::SelectParts jetParts; // of the Jet text
    // The whole numbers of the WHERE clause, taken out as its parameters ?1, ?2... (keyset mode).
    std::vector<int64_t> whereValues;

    // The updatable table (keyset mode).
    std::string table;
    std::string keyColumn; // its INTEGER PRIMARY KEY column, empty when only the row id
    bool autoIncrement = false;

    dao::Statement fetch;      // keyset: the row of a key (?1)
    dao::Statement stepping;   // forward-only
    std::vector<int64_t> keys; // keyset and snapshot (when keys are known)
    bool keysKnown = false;
    std::unordered_map<int64_t, long> keyIndex;
    bool keyIndexValid = false;
    // While the rest of the key list is read in the background: `keys` holds the first ones,
    // `keyRead` reads all of them, and `keySql` is the key query (run here when that read fails).
    std::unique_ptr<dao::BackgroundKeyRead> keyRead;
    std::string keySql;
    bool firstKeysMoved = false; // the whole list did not begin with the first keys read
    std::vector<dao::Row> rows; // snapshot

    std::shared_ptr<dao::FetchShape> shape; // the statement's columns
    const std::vector<dao::ColumnInfo>& Columns() const {
        static const std::vector<dao::ColumnInfo> none;
        return shape ? shape->columns : none;
    }
    dao::Row current;
    // Forward-only without bound members: the current row's values stay in the stepping
    // statement and are read from it when asked, so a caller that reads a few columns of a wide
    // statement does not copy every column of every row.
    bool currentLazy = false;
    bool currentMissing = false; // keyset: the row was deleted by another statement
    Where where = Where::BeforeFirst;
    long pos = -1;
    bool deletedCurrent = false;
    long visited = 0;

    // Changes.
    int editMode = dbEditNone;
    std::map<int, dao::SqlValue> pending;
    dao::Row editSaved;    // the row before AddNew, restored by Update and CancelUpdate
    dao::Row editOriginal; // the row as Edit found it; Update writes only while the file still holds it
    dao::Row keptAsRead;   // the row as KeepRowAsRead found it, for CheckRowAsRead
    int64_t keptKey = 0;
    bool hasKept = false;
    int64_t reservedKey = 0;
    // AutoNumbers claimed ahead for the next AddNews: keys claimNext..claimLast are this set's
    // alone. A claim made inside a transaction holds only while nothing is rolled back.
    struct KeyClaim {
        int64_t next = 0, last = -1;
        int64_t block = 0;     // the size of the last claim; doubles up to a bound
        int64_t handedOut = 0; // the highest key handed to an AddNew
        long rollbacks = 0;    // the connection's rollback count at the claim
        bool inTransaction = false;
    } claim;
    bool hasLastModified = false;
    int64_t lastModifiedKey = 0;

    // The limit of ReadOnlyFields: the columns each fetch reads (ascending), and the keyed fetch
    // of only those; without that fetch (forward-only, snapshot, or columns that cannot be named
    // one by one) the full row is fetched and only those columns are read from it.
    bool limited = false;
    std::vector<int> limitColumns;
    std::vector<size_t> readFields; // the indexes of `fields` the limit reads, fixed up one by one
    dao::Statement limitFetch;
    std::string limitList; // the SELECT list of limitFetch

    // Read-ahead (SetReadAhead, keyset mode): the rows of the keys from aheadFirst on, read in
    // one read of the file, each taken once by the walk forward; emptied by anything that
    // changes rows through this set or the columns it reads.
    struct AheadRow {
        bool found = false;
        dao::Row values; // the fetch's columns (only the limit's with the narrow fetch)
    };
    bool readAhead = false;
    std::vector<AheadRow> ahead; // its first aheadCount rows are the rows read ahead
    size_t aheadCount = 0;
    long aheadFirst = 0;
    size_t aheadTaken = 0;
    // The read-ahead of a narrowed walk whose keys scatter over the table reads its rows in the
    // order of the keys from one stepped statement (DaoOrderedRows.h), which expects the key of
    // index orderedNext next; dropped with the rows read ahead. Not started again once the walk
    // left that order or the set changed rows, until the keys are read again.
    std::shared_ptr<dao::OrderedRows> ordered;
    long orderedNext = 0;
    bool orderedSpent = false;
    // How the key list was read: from the first table alone and sorted by key afterwards, or
    // through the statement's SELECT list (its ORDER BY names the list's columns).
    bool keysSortedAfterRead = false;
    bool keysThroughList = false;

    // Bound members.
    std::vector<dao::BoundField> fields;
    // The indexes of `fields` in the order of their columns (a stable order), so that Update
    // collects the values it writes in column order without sorting them.
    std::vector<size_t> fieldsInColumnOrder;
    bool bound = false;

    // Statements the record set runs again and again (insert, update, key reservation), kept
    // prepared; SQLite prepares them anew by itself after a schema change.
    std::map<std::string, dao::Statement> statementCache;
    // The INSERT texts of AddNew by the columns they write, and the statement of the last one.
    std::map<std::vector<int>, std::string> insertSql;
    std::vector<int> lastInsertColumns;
    std::string lastInsertSql;
    dao::Statement* lastInsert = nullptr;
    // Update's lists of the values it writes and their columns, kept for the next Update.
    std::vector<std::pair<int, dao::SqlValue>> writes;
    std::vector<int> written;

    // The rows a scrollable set holds now.
    long Size() const { return static_cast<long>(mode == Mode::Snapshot ? rows.size() : keys.size()); }
};
