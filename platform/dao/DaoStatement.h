#pragma once
// The engine's prepared statement (jet::Statement) for the DAO layer's own use: its failures
// reach the callers as CDaoException with the Jet error number. Internal to platform/dao.
#include "platform/dao/DaoException.h"
#include "platform/jet/JetStatement.h"

#include <string>

struct sqlite3;

namespace dao {

// Throws the CDaoException for an SQLite failure on `db`.
[[noreturn]] void ThrowSqliteError(sqlite3* db, int rc, const std::string& sql = std::string());

class Statement : public jet::Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, const std::string& sql) { Prepare(db, sql); }
    // Takes over a statement of the engine (one kept by the connection).
    explicit Statement(jet::Statement&& statement) : jet::Statement(std::move(statement)) {}

    void Prepare(sqlite3* db, const std::string& sql);
    // Steps once: true while a row is there. Throws CDaoException on failure.
    bool Step();
    // Steps to the end (an action statement).
    void Run();
};

// Runs statements of SQLite's own SQL (no translation).
void ExecRaw(sqlite3* db, const std::string& sql);

} // namespace dao
