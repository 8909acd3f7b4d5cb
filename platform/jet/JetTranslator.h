#pragma once
// Translation of Jet's SELECT, INSERT, UPDATE and DELETE into SQLite's SQL. The translator works
// on tokens and changes only what is Jet's own: `DELETE * FROM`, #date# literals, quoted date
// texts meant for DATETIME columns (the schema tells the types), true/false/yes/no, and the '&'
// concatenation. Everything else, SQLite's own SQL included, passes through unchanged, and so
// does a fault of the SQL (`<> NULL` stays as written).
#include <string>

struct sqlite3;

namespace jet {

std::string TranslateDml(sqlite3* db, const std::string& sql);

// The OLE date number of a Jet date literal's text (without the '#'s): m/d/yyyy with an optional
// time, ISO dates, then the user's locale form. False when it is no date.
bool ParseDateLiteral(const std::string& text, double& oleDate);
// The SQL text of a date number, exact enough to compare equal with the stored value.
std::string DateNumberSql(double oleDate);

} // namespace jet
