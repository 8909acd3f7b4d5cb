#pragma once
// Case-insensitive text comparison over the whole Unicode range, as Jet compares text. The NOCASE
// collation of every connection is replaced by it, so columns declared COLLATE NOCASE compare,
// group and sort "Ärger" and "ärger" as one value, while the sqlite3 shell still opens the file
// with its own NOCASE.
#include <string>

struct sqlite3;

namespace jet {

// Reads one code point from UTF-8 text at `i` and moves `i` past it; malformed bytes read as
// themselves.
char32_t NextCodePoint(const unsigned char* text, size_t length, size_t& i);

// The case fold of one code point (its lower-case form).
char32_t FoldCase(char32_t c);

// Compares two UTF-8 texts after case folding: <0, 0 or >0.
int CompareNoCase(const char* a, size_t aLength, const char* b, size_t bLength);

// Registers the Unicode NOCASE collation on a connection.
void InstallNoCaseCollation(sqlite3* db);

} // namespace jet
