#pragma once
// The lines of a delimited text file: 16-bit little-endian characters; a line ends at a line
// feed, or at a carriage return together with the one character after it. A byte-order mark
// at the start is not part of the first line.
#include <string>
#include <vector>
#include <wx/arrstr.h>
#include <wx/string.h>

namespace worksheet {

// False when the file cannot be opened or read.
bool ReadUtf16Lines(const wxString& path, wxArrayString& lines);
// Writes each line followed by "\r\n", without a byte-order mark, in place of the file (the
// old one stays when the writing fails); false when that failed.
bool WriteUtf16Lines(const wxString& path, const wxArrayString& lines);

// UTF-16 bytes as text (a last odd byte is dropped, an unpaired surrogate becomes U+FFFD).
wxString DecodeUtf16(const char* bytes, size_t length, bool bigEndian);

// Windows-1252 bytes as text: Latin-1 but for the printable characters at 0x80 to 0x9F.
wxString DecodeWindows1252(const std::string& bytes);

// What the first bytes of a text file tell of its encoding: a byte-order mark, or UTF-16 when
// the zero bytes of mostly-ASCII text among its first kEncodingProbeBytes show it (little-endian
// when they fall on odd positions). Unmarked text is UTF-8 when all its bytes are valid UTF-8,
// else Windows-1252.
enum class StartEncoding { Unmarked, Utf8, Utf16Le, Utf16Be };
struct TextStart {
    StartEncoding encoding = StartEncoding::Unmarked;
    size_t markLength = 0; // the byte-order mark's bytes, not part of the text
};
constexpr size_t kEncodingProbeBytes = 4096;
TextStart EncodingOfStart(const char* bytes, size_t length);

// The text of a file's bytes: UTF-8 or UTF-16 (either byte order) after a byte-order mark;
// without one, UTF-16 when the zero bytes of mostly-ASCII text show it (little-endian when they
// fall on odd positions), else UTF-8 when the bytes are valid UTF-8, else Windows-1252.
wxString DecodeTextBytes(const std::string& bytes);

// The cells of one line of delimited text: the separator (any text; empty: one cell) between
// cells; a cell that starts with a double quotation mark runs to the closing one and may hold
// the separator, a doubled mark inside standing for one; a mark that is never closed is kept as
// text.
wxArrayString SplitDelimitedLine(const wxString& line, const wxString& separator);

// The lines of a text: a line ends at a line feed, a carriage return, or both together.
void SplitTextLines(const wxString& text, wxArrayString& lines);

// The line splitting of ReadUtf16Lines over decoded text.
void SplitUtf16Lines(const std::u16string& text, wxArrayString& lines);

} // namespace worksheet
