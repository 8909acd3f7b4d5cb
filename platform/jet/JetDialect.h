#pragma once
// The Jet dialect on an SQLite connection: the SQL functions and the collation it needs, the
// translation of Jet SQL into SQLite's, and Jet DDL.
#include <string>
#include <wx/string.h>

struct sqlite3;

namespace jet {

// Registers the Jet SQL functions and the Unicode case-insensitive NOCASE collation on a new
// connection. Every connection the program opens calls it.
void InstallDialect(sqlite3* db);

// Turns one Jet statement (SELECT, INSERT, UPDATE, DELETE) into SQLite's.
std::string TranslateStatement(sqlite3* db, const wxString& jetSql);

// Runs one Jet statement, DDL included; answers the rows it changed. Throws jet::Error.
long ExecuteStatement(sqlite3* db, const wxString& jetSql);
// Runs one statement already in SQLite's SQL (a translation); answers the rows it changed.
long ExecuteTranslated(sqlite3* db, const std::string& sql);

} // namespace jet
