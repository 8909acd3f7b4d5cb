#include "platform/jet/JetDialect.h"

#include "platform/jet/JetCatalog.h"
#include "platform/jet/JetCollation.h"
#include "platform/jet/JetDdl.h"
#include "platform/jet/JetError.h"
#include "platform/jet/JetFunctions.h"
#include "platform/jet/JetTokenizer.h"
#include "platform/jet/JetTranslator.h"

#include <sqlite3.h>

namespace jet {

void InstallDialect(sqlite3* db) {
    InstallNoCaseCollation(db);
    InstallJetFunctions(db);
    // Fills the catalog's cache slot now, so that it is released with the connection.
    TableNames(db);
}

std::string TranslateStatement(sqlite3* db, const wxString& jetSql) {
    const std::string sql = jetSql.utf8_string();
    if (IsJetDdl(sql))
        throw Error(kErrInvalidStatement,
                    "A data-definition statement runs through Execute, not as a query.");
    return TranslateDml(db, sql);
}

namespace {

// True when only blanks, comments and ';' are left.
bool OnlySeparatorsLeft(const char* tail) {
    for (const Token& t : SignificantTokens(tail ? tail : ""))
        if (!t.IsPunct(";"))
            return false;
    return true;
}

} // namespace

long ExecuteStatement(sqlite3* db, const wxString& jetSql) {
    const std::string jet = jetSql.utf8_string();
    if (IsJetDdl(jet)) {
        ExecuteDdl(db, jet);
        return 0;
    }
    const std::string sql = TranslateDml(db, jet);
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt, &tail) != SQLITE_OK)
        throw ErrorFromSqlite(db, sqlite3_extended_errcode(db), sql);
    if (!stmt)
        return 0;
    struct Finalizer {
        sqlite3_stmt* s;
        ~Finalizer() { sqlite3_finalize(s); }
    } finalizer{stmt};
    if (!OnlySeparatorsLeft(tail))
        throw Error(kErrCharactersAfterEnd, "Characters found after end of SQL statement.");
    const std::vector<Token> head = SignificantTokens(sql);
    if (!head.empty() && head[0].IsWord("SELECT") && sqlite3_column_count(stmt) > 0)
        throw Error(kErrCannotExecuteSelect, "Cannot execute a select query.");
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        throw ErrorFromSqlite(db, sqlite3_extended_errcode(db), sql);
    return sqlite3_changes(db);
}

} // namespace jet
