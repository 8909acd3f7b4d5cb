/*
 * Wraps one compiled SQLite statement, from compiling the text to reading the columns of each row.
 * Prepare or TryPrepare comes first, then the binds, then Step until it gives false, or Run when
 * no rows are wanted. The object owns the statement handle and finalizes it on destruction, on
 * move assignment and before compiling again, while the connection is only borrowed. Failures in
 * Prepare, Step and ExecRaw are thrown as Error built from the connection's last error code.
 */
#include "platform/jet/JetStatement.h"

#include "platform/jet/JetTokenizer.h"

#include <sqlite3.h>
#include <utility>

namespace jet {

Statement::~Statement() {
    Finalize();
}

// Taking the handle leaves null in `other`, so its destructor does not finalize it a second time.
Statement::Statement(Statement&& other) noexcept
    : m_db(other.m_db), m_stmt(std::exchange(other.m_stmt, nullptr)), m_sql(std::move(other.m_sql)),
      m_tail(other.m_tail) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        Finalize();
        m_db = other.m_db;
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_sql = std::move(other.m_sql);
        m_tail = other.m_tail;
    }
    return *this;
}

void Statement::Prepare(sqlite3* db, const std::string& sql) {
    Finalize();
    m_db = db;
    m_sql = sql;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db, m_sql.c_str(), static_cast<int>(m_sql.size()), &m_stmt, &tail);
    // SQLite compiles only the first statement and points at what follows. For "SELECT 1; SELECT
    // 2" the offset is 9, just past the semicolon. An offset, unlike a pointer, stays valid when
    // m_sql is moved.
    m_tail = tail ? static_cast<size_t>(tail - m_sql.c_str()) : m_sql.size();
    if (rc != SQLITE_OK) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw ErrorFromSqlite(db, sqlite3_extended_errcode(db), sql);
    }
    if (!m_stmt) // only blanks or a comment
        throw Error(kErrInvalidOperation, "Invalid operation.");
}

// Gives false both for an SQL error and for text without a statement, and then holds no handle.
bool Statement::TryPrepare(sqlite3* db, const std::string& sql) noexcept {
    Finalize();
    m_db = db;
    m_sql = sql;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, m_sql.c_str(), static_cast<int>(m_sql.size()), &m_stmt, &tail) != SQLITE_OK ||
        !m_stmt) {
        Finalize();
        return false;
    }
    m_tail = tail ? static_cast<size_t>(tail - m_sql.c_str()) : m_sql.size();
    return true;
}

bool Statement::TailIsEmpty() const {
    if (m_tail >= m_sql.size())
        return true;
    for (const Token& t : SignificantTokens(m_sql.substr(m_tail)))
        if (!t.IsPunct(";"))
            return false;
    return true;
}

void Statement::Finalize() noexcept {
    if (m_stmt) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
}

void Statement::Reset() noexcept {
    sqlite3_reset(m_stmt);
    // sqlite3_reset keeps the bound values, so they are cleared separately and parameters not
    // bound again read as NULL.
    sqlite3_clear_bindings(m_stmt);
}

void Statement::BindNull(int index) {
    sqlite3_bind_null(m_stmt, index);
}
void Statement::BindInt64(int index, int64_t value) {
    sqlite3_bind_int64(m_stmt, index, value);
}
void Statement::BindDouble(int index, double value) {
    sqlite3_bind_double(m_stmt, index, value);
}
void Statement::BindText(int index, const std::string& utf8) {
    sqlite3_bind_text(m_stmt, index, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}
void Statement::BindBlob(int index, const void* data, size_t size) {
    // A null pointer would bind NULL, so an empty value passes "" and is stored as a blob of
    // length zero.
    sqlite3_bind_blob(m_stmt, index, size ? data : "", static_cast<int>(size), SQLITE_TRANSIENT);
}

bool Statement::Step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The message belongs to the failed step; read it before the reset.
    Error error = ErrorFromSqlite(m_db, sqlite3_extended_errcode(m_db), m_sql);
    sqlite3_reset(m_stmt);
    throw error;
}

void Statement::Run() {
    while (Step()) {
    }
    // Ends the execution but keeps the bindings, so the statement can run again with the same
    // values.
    sqlite3_reset(m_stmt);
}

int Statement::ColumnCount() const {
    return sqlite3_column_count(m_stmt);
}
int Statement::ColumnType(int column) const {
    return sqlite3_column_type(m_stmt, column);
}
bool Statement::ColumnIsNull(int column) const {
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}
int64_t Statement::ColumnInt64(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}
double Statement::ColumnDouble(int column) const {
    return sqlite3_column_double(m_stmt, column);
}
std::string Statement::ColumnUtf8(int column) const {
    const unsigned char* text = sqlite3_column_text(m_stmt, column);
    // The byte count is asked for after the text, since fetching the text may convert the value.
    // NULL becomes an empty string; ColumnIsNull tells the two apart.
    return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(m_stmt, column))
                : std::string();
}

void ExecRaw(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK)
        throw ErrorFromSqlite(db, sqlite3_extended_errcode(db), sql);
}

} // namespace jet
