/*
 * Forwards each statement call to its jet namesake inside WithDaoErrors, so a jet::Error thrown
 * there leaves as a CDaoException; ThrowSqliteError builds the same exception straight from a bare
 * SQLite result code.
 */
#include "platform/dao/DaoStatement.h"

#include "platform/dao/EngineErrors.h"
#include "platform/jet/JetError.h"

namespace dao {

void ThrowSqliteError(sqlite3* db, int rc, const std::string& sql) {
    throw CDaoException::FromJet(jet::ErrorFromSqlite(db, rc, sql));
}

void Statement::Prepare(sqlite3* db, const std::string& sql) {
    WithDaoErrors([&] { jet::Statement::Prepare(db, sql); });
}

bool Statement::Step() {
    return WithDaoErrors([&] { return jet::Statement::Step(); });
}

void Statement::Run() {
    WithDaoErrors([&] { jet::Statement::Run(); });
}

void ExecRaw(sqlite3* db, const std::string& sql) {
    WithDaoErrors([&] { jet::ExecRaw(db, sql); });
}

} // namespace dao
