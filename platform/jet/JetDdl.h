#pragma once
// Jet's data definition on SQLite: CREATE TABLE with Jet's types, CREATE [UNIQUE] INDEX with
// per-table names and WITH PRIMARY, DROP INDEX x ON t, DROP TABLE, and ALTER TABLE with ADD
// [COLUMN], DROP [COLUMN], ALTER [COLUMN], ADD/DROP CONSTRAINT and RENAME TO. What SQLite cannot
// do in place (changing a column, adding an AutoNumber) rebuilds the table in one transaction
// that keeps the order of the columns, the rows, the indexes and the AutoNumber counter.
#include <string>

struct sqlite3;

namespace jet {

// True when the statement is Jet DDL that this layer carries out itself. SQLite's own forms
// (IF NOT EXISTS, TEMP tables, the layer's internal tables, DROP INDEX without ON, and the texts
// the schema stores: COLLATE, CHECK, PRIMARY KEY AUTOINCREMENT, indexes already named under
// their table) are not: they run unchanged.
bool IsJetDdl(const std::string& sql);

// Runs one Jet DDL statement. Throws jet::Error with Jet's numbers (3010, 3371, 3372, 3375,
// 3376, 3380, 3381, 3280, 3283 and the syntax errors).
void ExecuteDdl(sqlite3* db, const std::string& sql);

} // namespace jet
