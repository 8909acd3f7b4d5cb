/*
 * Reads the other file of a merge through two pairs of classes, one for SQLite data files and one
 * for Access files, each made by its own factory function at the end. For a data file, a prepared
 * statement is stepped and each value is read from the statement's current row. For an Access
 * file, a whole table is selected as text and kept in memory, and the text is converted when it is
 * bound, by the kind of the target column. In both, ForEachRow hands the same row object to every
 * callback, so a row and what it points at must not be kept after the callback returns.
 */
#include "domain/merge/MergeSource.h"

#include "data/worksheet/SourceConnection.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoException.h"
#include "platform/ole/OleDateTime.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

namespace merge {

namespace {

// Names arrive as UTF-8 and are compared as wxString characters rather than as bytes, without
// regard to case.
bool SameName(const std::string& a, const std::string& b) {
    return wxString::FromUTF8(a).CmpNoCase(wxString::FromUTF8(b)) == 0;
}

// Makes any table or column name usable inside an SQL text: a quote within the name is doubled, so
// a"b becomes "a""b" and does not end the identifier early.
std::string QuoteName(const std::string& name) {
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// The message is taken from the connection's latest error, so this must be called before another
// call on the same handle replaces it.
[[noreturn]] void ThrowSqlite(sqlite3* handle, const std::string& what) {
    throw CDaoException(3049, wxString::FromUTF8(what + ": " + sqlite3_errmsg(handle)));
}

// ---- the program's own data files ----

class DataFileRow : public SourceRow {
public:
    // Holds the statement and the names without owning them; both must outlive the row. The values
    // shown change with every step of the statement.
    DataFileRow(sqlite3_stmt* statement, const std::vector<std::string>& names)
        : statement_(statement), names_(names) {}
    int Count() const override { return int(names_.size()); }
    const std::string& Name(int column) const override { return names_[size_t(column)]; }
    bool IsNull(int column) const override { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
    // A null reads as 0 here, so a caller that must tell the two apart asks IsNull first.
    long long Int(int column) const override { return sqlite3_column_int64(statement_, column); }
    std::string Text(int column) const override {
        // The text is fetched before its size: fetching may convert the value to UTF-8, and the
        // byte count must be that of the converted text. Passing the size also keeps text with a
        // zero byte in it whole.
        const unsigned char* text = sqlite3_column_text(statement_, column);
        return text ? std::string(reinterpret_cast<const char*>(text),
                                  size_t(sqlite3_column_bytes(statement_, column)))
                    : std::string();
    }
    std::vector<std::uint8_t> Blob(int column) const override {
        const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement_, column));
        return bytes ? std::vector<std::uint8_t>(bytes, bytes + sqlite3_column_bytes(statement_, column))
                     : std::vector<std::uint8_t>();
    }
    void Bind(sqlite3_stmt* target, int parameter, int column, ColumnKind) const override {
        // Both files keep values the same way: the value goes across as it is. Texts and bytes
        // are bound where the read row holds them, without a copy: every row's statement runs
        // before the next row is read, and binds each of its values again for that row.
        switch (sqlite3_column_type(statement_, column)) {
        case SQLITE_INTEGER:
            sqlite3_bind_int64(target, parameter, sqlite3_column_int64(statement_, column));
            break;
        case SQLITE_FLOAT:
            sqlite3_bind_double(target, parameter, sqlite3_column_double(statement_, column));
            break;
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
            sqlite3_bind_text(target, parameter, text ? text : "", sqlite3_column_bytes(statement_, column),
                              SQLITE_STATIC);
            break;
        }
        case SQLITE_BLOB: {
            // SQLite returns a null pointer for a blob of length zero. Binding that pointer would
            // store NULL, so an empty blob is bound as a zeroblob and stays an empty blob.
            const void* bytes = sqlite3_column_blob(statement_, column);
            const int size = sqlite3_column_bytes(statement_, column);
            if (bytes && size > 0)
                sqlite3_bind_blob(target, parameter, bytes, size, SQLITE_STATIC);
            else
                sqlite3_bind_zeroblob(target, parameter, 0);
            break;
        }
        default:
            sqlite3_bind_null(target, parameter);
        }
    }
    // Goes by how the value itself is stored, not by the column's kind: 5 stored as an integer is
    // reported, 5.0 stored as a float is not, which matches what Bind passes on.
    bool StoredInteger(int column, ColumnKind, long long& value) const override {
        if (sqlite3_column_type(statement_, column) != SQLITE_INTEGER)
            return false;
        value = sqlite3_column_int64(statement_, column);
        return true;
    }

private:
    sqlite3_stmt* statement_;
    const std::vector<std::string>& names_;
};

// Borrows the database's SQLite handle, so the database must stay open for as long as this source
// is used.
class DataFileSource : public MergeSource {
public:
    explicit DataFileSource(CDaoDatabase& database) : handle_(database.GetHandle()) {}

    std::vector<std::string> TableNames() override {
        std::vector<std::string> names;
        // The underscore is a wildcard in LIKE, hence the escape: without it a table named
        // "Xstowly1" would match the pattern and be left out along with those that really begin
        // with "_stowly_".
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(
                handle_,
                "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                "AND name NOT LIKE '\\_stowly\\_%' ESCAPE '\\' ORDER BY rowid",
                -1, &statement, nullptr) != SQLITE_OK)
            ThrowSqlite(handle_, "Reading the tables");
        while (sqlite3_step(statement) == SQLITE_ROW)
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        return names;
    }

    long long CountRows(const std::string& table) override {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(handle_, ("SELECT count(*) FROM " + QuoteName(table)).c_str(), -1, &statement,
                               nullptr) != SQLITE_OK)
            ThrowSqlite(handle_, "Counting " + table);
        long long count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
        sqlite3_finalize(statement);
        return count;
    }

    void ForEachRow(const std::string& table, const std::string& orderColumn,
                    const RowCallback& callback) override {
        std::string sql = "SELECT * FROM " + QuoteName(table);
        if (!orderColumn.empty())
            sql += " ORDER BY " + QuoteName(orderColumn);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(handle_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            ThrowSqlite(handle_, "Reading " + table);
        // The callback may throw, and the owner then finalizes the statement on that way out too.
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owned(statement, sqlite3_finalize);
        std::vector<std::string> names;
        // The column names are known once the statement is prepared, so they are collected once
        // for all rows, even when the table is empty and no callback runs.
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            names.emplace_back(sqlite3_column_name(statement, c));
        const DataFileRow row(statement, names);
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
            callback(row);
        // Leaving the loop on anything but SQLITE_DONE means the read broke off. Callbacks for the
        // earlier rows have already run by then, so the caller has to undo what they did.
        if (rc != SQLITE_DONE)
            ThrowSqlite(handle_, "Reading " + table);
    }

private:
    sqlite3* handle_;
};

// ---- Access files, every value as the reader's text ----

// "yyyy-mm-dd[ hh:mm:ss]" as the Access reader writes dates, to an OLE date number.
bool ParseReaderDate(const std::string& text, double& value) {
    // The time parts stay 0 when the text has a date alone. Exactly 3 or 6 numbers must be read:
    // "2024-01-01 12:00:00" gives 45292.5 and "2024-01-01" gives 45292, while "2024-01-01 12:00"
    // yields 5 and is refused.
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    const int n = std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s);
    if (n != 3 && n != 6)
        return false;
    COleDateTime date;
    // A nonzero status marks a date that cannot exist, such as month 13; value is then left
    // untouched.
    if (date.SetDateTime(y, mo, d, h, mi, s) != 0)
        return false;
    value = double(date);
    return true;
}

// One record of an Access table, every cell a text. It refers to names and cells owned elsewhere,
// and SetCells moves it on to the next record.
class AccessRow : public SourceRow {
public:
    AccessRow(const std::vector<std::string>& names, const std::vector<wxString>* cells)
        : names_(names), cells_(cells) {}
    int Count() const override { return int(names_.size()); }
    const std::string& Name(int column) const override { return names_[size_t(column)]; }
    // An empty text and a null look the same here, and both count as null.
    bool IsNull(int column) const override { return Cell(column).empty(); }
    long long Int(int column) const override { return std::atoll(Text(column).c_str()); }
    std::string Text(int column) const override { return Cell(column).utf8_string(); }
    std::vector<std::uint8_t> Blob(int) const override { return {}; }
    void Bind(sqlite3_stmt* target, int parameter, int column, ColumnKind kind) const override {
        const std::string text = Text(column);
        // Empty text becomes NULL whatever the column's kind; otherwise an empty number would be
        // stored as 0.
        if (text.empty()) {
            sqlite3_bind_null(target, parameter);
            return;
        }
        double date = 0;
        switch (kind) {
        case ColumnKind::Date:
            // Text that does not parse as a date is stored as NULL rather than as text in a date
            // column.
            if (ParseReaderDate(text, date))
                sqlite3_bind_double(target, parameter, date);
            else
                sqlite3_bind_null(target, parameter);
            return;
        case ColumnKind::YesNo:
            // Any nonzero number becomes -1, so "1" and "-1" are both stored as -1.
            sqlite3_bind_int(target, parameter, std::atoll(text.c_str()) != 0 ? -1 : 0);
            return;
        case ColumnKind::Integer:
            sqlite3_bind_int64(target, parameter, std::atoll(text.c_str()));
            return;
        case ColumnKind::Real:
            sqlite3_bind_double(target, parameter, std::atof(text.c_str()));
            return;
        default:
            // The text is a local of this method, so SQLite must take its own copy
            // (SQLITE_TRANSIENT); the statement may run after the local is gone.
            sqlite3_bind_text(target, parameter, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
        }
    }
    // Parses the text exactly as Bind does for an Integer column, so the value reported is the
    // value stored. A Real column is bound as a double and therefore gives false.
    bool StoredInteger(int column, ColumnKind kind, long long& value) const override {
        if (kind != ColumnKind::Integer || IsNull(column))
            return false;
        value = std::atoll(Text(column).c_str());
        return true;
    }
    void SetCells(const std::vector<wxString>* cells) { cells_ = cells; }

private:
    // A record with fewer cells than there are columns reads as empty, thus null, in the missing
    // ones. The static string gives the returned reference something lasting to point at.
    const wxString& Cell(int column) const {
        static const wxString empty;
        return size_t(column) < cells_->size() ? (*cells_)[size_t(column)] : empty;
    }
    const std::vector<std::string>& names_;
    const std::vector<wxString>* cells_;
};

class AccessSource : public MergeSource {
public:
    explicit AccessSource(std::unique_ptr<worksheet::ISourceConnection> connection)
        : connection_(std::move(connection)) {}

    std::vector<std::string> TableNames() override {
        std::vector<std::string> names;
        // The catalog can list other kinds of entry; those whose type is not "TABLE" are skipped.
        for (const worksheet::CatalogRow& row : connection_->ListCatalog())
            if (row.type == "TABLE")
                names.push_back(row.name.utf8_string());
        return names;
    }

    // Loads the whole table to count it, but a ForEachRow on the same table right after uses the
    // cached records and runs no second query.
    long long CountRows(const std::string& table) override { return (long long)Read(table).records.size(); }

    void ForEachRow(const std::string& table, const std::string& orderColumn,
                    const RowCallback& callback) override {
        // The result is a reference into the one-table cache, so a callback must not read another
        // table of this source: that would replace the records being walked.
        worksheet::QueryResult& result = Read(table);
        std::vector<std::string> names;
        for (const wxString& column : result.columns)
            names.push_back(column.utf8_string());
        // Row numbers are sorted instead of the records, which leaves the cache in the reader's
        // order. Keys 7, 3, 3 give the order 1, 2, 0; the stable sort keeps rows with equal keys
        // as they came.
        std::vector<size_t> order(result.records.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // The row has no cells yet, which is fine for Find because it uses just the names. An
        // order column that is not in the table gives -1, and the rows then keep the reader's
        // order.
        AccessRow row(names, nullptr);
        const int key = orderColumn.empty() ? -1 : row.Find(orderColumn);
        if (key >= 0)
            std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
                // Keys are compared as numbers, since as text "10" would come before "9".
                return std::atoll(result.records[a][size_t(key)].utf8_string().c_str()) <
                       std::atoll(result.records[b][size_t(key)].utf8_string().c_str());
            });
        for (size_t i : order) {
            row.SetCells(&result.records[i]);
            callback(row);
        }
    }

private:
    // Keeps the last table read, whole, and queries again when another name is asked for. The name
    // is compared with case, so another spelling of the same table is read anew.
    worksheet::QueryResult& Read(const std::string& table) {
        if (cachedTable_ != table) {
            cached_ = worksheet::QueryResult();
            wxString error;
            if (!connection_->Select("SELECT * FROM [" + wxString::FromUTF8(table) + "]", cached_, error))
                throw CDaoException(3078, error);
            cachedTable_ = table;
        }
        return cached_;
    }

    std::unique_ptr<worksheet::ISourceConnection> connection_;
    std::string cachedTable_;
    worksheet::QueryResult cached_;
};

} // namespace

// Searches from the left, so the first of several matching columns wins.
int SourceRow::Find(const std::string& name) const {
    for (int c = 0; c < Count(); ++c)
        if (SameName(Name(c), name))
            return c;
    return -1;
}

// Lists the tables anew on each call, and so answers false for the tables that TableNames leaves
// out.
bool MergeSource::HasTable(const std::string& name) {
    for (const std::string& table : TableNames())
        if (SameName(table, name))
            return true;
    return false;
}

std::unique_ptr<MergeSource> MakeDataFileSource(CDaoDatabase& database) {
    return std::make_unique<DataFileSource>(database);
}

// Null comes back in two ways: when no connection could be opened, error is left as the caller
// passed it; when opening threw, error holds the exception's description, or is empty if it
// carried none.
std::unique_ptr<MergeSource> MakeAccessSource(const wxString& path, wxString& error) {
    try {
        auto connection = worksheet::OpenAccessConnection(path);
        if (!connection)
            return nullptr;
        return std::make_unique<AccessSource>(std::move(connection));
    } catch (const CDaoException& e) {
        error = e.m_pErrorInfo ? e.m_pErrorInfo->m_strDescription : wxString();
        return nullptr;
    }
}

} // namespace merge
