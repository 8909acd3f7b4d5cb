/*
 * Routes Jet SQL on an SQLite connection: data-definition text goes to the DDL layer, and other
 * text is translated and then run as a single SQLite statement. Translation and execution are
 * separate entry points, so Connection can keep translated text and run it again without
 * translating it anew.
 */
#include "platform/jet/JetDialect.h"

#include "platform/jet/JetCatalog.h"
#include "platform/jet/JetCollation.h"
#include "platform/jet/JetDdl.h"
#include "platform/jet/JetError.h"
#include "platform/jet/JetFunctions.h"
#include "platform/jet/JetStatement.h"
#include "platform/jet/JetTokenizer.h"
#include "platform/jet/JetTranslator.h"

#include <algorithm>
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

long ExecuteStatement(sqlite3* db, const wxString& jetSql) {
    const std::string jet = jetSql.utf8_string();
    if (IsJetDdl(jet)) {
        ExecuteDdl(db, jet);
        return 0;
    }
    return ExecuteTranslated(db, TranslateDml(db, jet));
}

long ExecuteTranslated(sqlite3* db, const std::string& sql) {
    const std::vector<Token> head = SignificantTokens(sql);
    if (std::all_of(head.begin(), head.end(), [](const Token& t) { return t.IsPunct(";"); }))
        return 0; // nothing but separators and comments
    Statement statement(db, sql);
    // Checked before Run, so "DELETE FROM a; DELETE FROM b" throws before either delete has
    // happened.
    if (!statement.TailIsEmpty())
        throw Error(kErrCharactersAfterEnd, "Characters found after end of SQL statement.");
    // Indexing head[0] is valid here because all_of is true for an empty list, so text without
    // tokens has already returned 0.
    if (head[0].IsWord("SELECT") && statement.ColumnCount() > 0)
        throw Error(kErrCannotExecuteSelect, "Cannot execute a select query.");
    statement.Run();
    return sqlite3_changes(db);
}

} // namespace jet
