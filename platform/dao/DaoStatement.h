#pragma once
// A prepared SQLite statement for the layer's own use: failures become CDaoException with the
// Jet error number of the engine's mapping. Internal to platform/dao.
#include "platform/dao/DaoException.h"

#include <cstdint>
#include <string>
#include <wx/string.h>

struct sqlite3;
struct sqlite3_stmt;

namespace dao {

// Throws the CDaoException for an SQLite failure on `db`.
[[noreturn]] void ThrowSqliteError(sqlite3* db, int rc, const std::string& sql = std::string());

class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, const std::string& sql) { Prepare(db, sql); }
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;

    void Prepare(sqlite3* db, const std::string& sql);
    void Finalize();
    bool IsPrepared() const { return m_stmt != nullptr; }
    sqlite3_stmt* Handle() const { return m_stmt; }
    const std::string& Sql() const { return m_sql; }

    void Reset();
    void BindNull(int index);
    void BindInt64(int index, int64_t value);
    void BindDouble(int index, double value);
    void BindText(int index, const std::string& utf8);
    void BindText(int index, const wxString& text) { BindText(index, text.utf8_string()); }
    void BindBlob(int index, const void* data, size_t size);

    // Steps once: true while a row is there. Throws on failure.
    bool Step();
    // Steps to the end (an action statement).
    void Run();

    int ColumnCount() const;
    int ColumnType(int column) const;
    int64_t ColumnInt64(int column) const;
    double ColumnDouble(int column) const;
    std::string ColumnUtf8(int column) const;
    wxString ColumnText(int column) const { return wxString::FromUTF8(ColumnUtf8(column)); }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    std::string m_sql;
};

// Runs statements of SQLite's own SQL (no translation).
void ExecRaw(sqlite3* db, const std::string& sql);

} // namespace dao
