#include "platform/dao/DaoStatement.h"

#include "platform/jet/JetError.h"

namespace dao {

void ThrowSqliteError(sqlite3* db, int rc, const std::string& sql) {
    throw CDaoException::FromJet(jet::ErrorFromSqlite(db, rc, sql));
}

void Statement::Prepare(sqlite3* db, const std::string& sql) {
    try {
        jet::Statement::Prepare(db, sql);
    } catch (const jet::Error& e) {
        throw CDaoException::FromJet(e);
    }
}

bool Statement::Step() {
    try {
        return jet::Statement::Step();
    } catch (const jet::Error& e) {
        throw CDaoException::FromJet(e);
    }
}

void Statement::Run() {
    try {
        jet::Statement::Run();
    } catch (const jet::Error& e) {
        throw CDaoException::FromJet(e);
    }
}

void ExecRaw(sqlite3* db, const std::string& sql) {
    try {
        jet::ExecRaw(db, sql);
    } catch (const jet::Error& e) {
        throw CDaoException::FromJet(e);
    }
}

} // namespace dao
