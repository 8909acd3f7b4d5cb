#pragma once
// The Jet functions that the program's SQL calls, registered on a connection as SQL functions:
// Str, Val, Format, Year, Month, Day, Nz, the concatenation behind '&', and Jet's LIKE (with
// '*', '?', '#', '[..]', '%' and '_', case-insensitive for every letter). IIf is SQLite's own.
#include <string>

struct sqlite3;

namespace jet {

void InstallJetFunctions(sqlite3* db);

// Jet's LIKE: true when `text` matches `pattern`. Throws std::invalid_argument on a pattern with
// an open '['. `escape` (0 for none) makes the next pattern character literal.
bool JetLike(const std::string& pattern, const std::string& text, char32_t escape = 0);

// The name of the function that joins texts as Jet's '&' does (Null counts as empty text).
inline constexpr const char* kConcatFunction = "_stowly_concat";

} // namespace jet
