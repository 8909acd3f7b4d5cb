#include "platform/jet/JetDialect.h"

#include "platform/jet/JetError.h"

#include <sqlite3.h>

namespace jet {

// First form: SQLite's own SQL only.
void InstallDialect(sqlite3*) {}

std::string TranslateStatement(sqlite3*, const wxString& jetSql) { return jetSql.utf8_string(); }

long ExecuteStatement(sqlite3* db, const wxString& jetSql) {
    const std::string sql = TranslateStatement(db, jetSql);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK)
        throw ErrorFromSqlite(db, rc, sql);
    return sqlite3_changes(db);
}

} // namespace jet
