#pragma once
// The lines of a delimited text file: 16-bit little-endian characters; a line ends at a line
// feed, or at a carriage return together with the one character after it. A byte-order mark
// at the start is not part of the first line.
#include <wx/arrstr.h>
#include <wx/string.h>

namespace worksheet {

// False when the file cannot be opened or read.
bool ReadUtf16Lines(const wxString& path, wxArrayString& lines);
// Writes each line followed by "\r\n", without a byte-order mark, in place of the file (the
// old one stays when the writing fails); false when that failed.
bool WriteUtf16Lines(const wxString& path, const wxArrayString& lines);

// The line splitting of ReadUtf16Lines over decoded text.
void SplitUtf16Lines(const std::u16string& text, wxArrayString& lines);

} // namespace worksheet
