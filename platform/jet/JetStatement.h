#pragma once
// One prepared SQLite statement of SQLite's own SQL: binds, steps and reads columns, and reports
// every failure as the Jet error of the engine's mapping (jet::Error). The one wrapper of
// sqlite3_prepare and sqlite3_finalize; the layers above use it instead of the raw calls.
#include "platform/jet/JetError.h"

#include <cstdint>
#include <string>
#include <wx/string.h>

struct sqlite3;
struct sqlite3_stmt;

namespace jet {

class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, const std::string& sql) { Prepare(db, sql); }
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;

    // Prepares the first statement of `sql`. Throws Error: the engine's mapping of a failure,
    // 3219 for a text of only blanks and comments.
    void Prepare(sqlite3* db, const std::string& sql);
    // Like Prepare, but answers false instead of throwing (for probes whose failure is an answer).
    bool TryPrepare(sqlite3* db, const std::string& sql) noexcept;
    void Finalize() noexcept;
    bool IsPrepared() const { return m_stmt != nullptr; }
    sqlite3_stmt* Handle() const { return m_stmt; }
    sqlite3* Database() const { return m_db; }
    const std::string& Sql() const { return m_sql; }
    // True when the text after the prepared statement holds only blanks, comments and ';'.
    bool TailIsEmpty() const;

    // Ends a read in progress and clears the bound values.
    void Reset() noexcept;
    void BindNull(int index);
    void BindInt64(int index, int64_t value);
    void BindDouble(int index, double value);
    void BindText(int index, const std::string& utf8);
    void BindText(int index, const wxString& text) { BindText(index, text.utf8_string()); }
    void BindBlob(int index, const void* data, size_t size);

    // Steps once: true while a row is there. Throws Error on failure (the statement is reset).
    bool Step();
    // Steps to the end (an action statement) and resets.
    void Run();

    int ColumnCount() const;
    int ColumnType(int column) const;
    int64_t ColumnInt64(int column) const;
    double ColumnDouble(int column) const;
    std::string ColumnUtf8(int column) const;
    wxString ColumnText(int column) const { return wxString::FromUTF8(ColumnUtf8(column)); }
    bool ColumnIsNull(int column) const;

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    std::string m_sql;
    size_t m_tail = 0; // where the text after the first statement starts
};

// Runs statements of SQLite's own SQL (no translation). Throws Error.
void ExecRaw(sqlite3* db, const std::string& sql);

} // namespace jet
