/*
 * Turns the bytes of text files into text, cuts text into lines and lines into cells, and writes
 * lines back as UTF-16. DecodeTextBytes chooses its decoder by what EncodingOfStart finds in the
 * first bytes. ReadUtf16Lines makes no such choice: it takes the bytes as little-endian units, and
 * SplitUtf16Lines drops a byte-order mark and decodes line by line. WriteUtf16Lines builds all its
 * bytes in memory before it touches the disk, then writes them to a temporary path and commits.
 */
#include "data/worksheet/Utf16Lines.h"

#include "data/worksheet/WholeFile.h"
#include "platform/files/ReplacedFile.h"

#include <algorithm>
#include <string>
#include <wx/file.h>
#include <wx/log.h>

namespace worksheet {

// Windows-1252: Latin-1 but for the printable characters it puts at 0x80 to 0x9F.
wxString DecodeWindows1252(const std::string& bytes) {
    // Indexed by the byte less 0x80; 0xFFFD, the replacement character, stands where the code page
    // has no printable character.
    static const wxUint32 k80To9F[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                         0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                         0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                         0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    wxString text;
    text.reserve(bytes.size());
    for (unsigned char byte : bytes)
        text += wxUniChar(byte >= 0x80 && byte <= 0x9F ? k80To9F[byte - 0x80] : wxUint32(byte));
    return text;
}

TextStart EncodingOfStart(const char* bytes, size_t length) {
    auto starts = [&](const char* mark, size_t markLength) {
        return length >= markLength && std::equal(mark, mark + markLength, bytes);
    };
    if (starts("\xEF\xBB\xBF", 3))
        return {StartEncoding::Utf8, 3};
    if (starts("\xFF\xFE", 2))
        return {StartEncoding::Utf16Le, 2};
    if (starts("\xFE\xFF", 2))
        return {StartEncoding::Utf16Be, 2};
    // Text of mostly Latin characters in UTF-16 has a zero in every other byte.
    size_t evenZeros = 0, oddZeros = 0;
    // Rounded down to an even number so that only whole pairs are counted: 7 bytes probe 6.
    const size_t probe = std::min<size_t>(length & ~size_t(1), kEncodingProbeBytes);
    for (size_t k = 0; k < probe; ++k)
        if (bytes[k] == 0)
            ++(k % 2 ? oddZeros : evenZeros);
    const size_t pairs = probe / 2;
    // More than half of the pairs must have their zero on the same side. "a,b" in little-endian is
    // 3 pairs with 3 odd zeros, and 3 > 1, so it is Utf16Le; the mark length is 0 because no byte
    // is to be skipped.
    if (pairs > 0 && (oddZeros > pairs / 2 || evenZeros > pairs / 2))
        return {evenZeros > oddZeros ? StartEncoding::Utf16Be : StartEncoding::Utf16Le, 0};
    return {StartEncoding::Unmarked, 0};
}

wxString DecodeTextBytes(const std::string& bytes) {
    const TextStart start = EncodingOfStart(bytes.data(), bytes.size());
    const char* text = bytes.data() + start.markLength;
    const size_t length = bytes.size() - start.markLength;
    switch (start.encoding) {
    case StartEncoding::Utf8:
        return wxString::FromUTF8(text, length);
    case StartEncoding::Utf16Le:
        return DecodeUtf16(text, length, false);
    case StartEncoding::Utf16Be:
        return DecodeUtf16(text, length, true);
    case StartEncoding::Unmarked:
        break;
    }
    const wxString utf8 = wxString::FromUTF8(bytes.data(), bytes.size());
    // FromUTF8 gives an empty string for invalid bytes, so an empty result from bytes that are not
    // empty means that they are not UTF-8.
    if (!utf8.empty() || bytes.empty())
        return utf8;
    return DecodeWindows1252(bytes);
}

// Each pass of the outer loop reads one cell from k and stops on a separator or at the line's end.
// With a comma as separator, the line "a""b"x,c gives the cells a"bx and c.
wxArrayString SplitDelimitedLine(const wxString& line, const wxString& separator) {
    wxArrayString cells;
    wxString cell;
    const size_t length = line.length();
    const size_t sepLength = separator.length();
    size_t k = 0;
    while (true) {
        cell.clear();
        if (k < length && line[k] == '"') {
            // A quoted cell: up to the closing mark, a doubled mark standing for one.
            size_t j = k + 1;
            bool closed = false;
            for (; j < length; ++j) {
                if (line[j] == '"') {
                    if (j + 1 < length && line[j + 1] == '"') {
                        cell += '"';
                        ++j;
                        continue;
                    }
                    closed = true;
                    break;
                }
                cell += line[j];
            }
            if (closed) {
                k = j + 1;
                // Text between the closing mark and the next separator stays with the cell.
                while (k < length && !(sepLength > 0 && line.compare(k, sepLength, separator) == 0))
                    cell += line[k++];
            } else {
                // A mark that is never closed is text, kept as it is, up to the line's end.
                cell = line.Mid(k);
                k = length;
            }
        } else {
            while (k < length && !(sepLength > 0 && line.compare(k, sepLength, separator) == 0))
                cell += line[k++];
        }
        cells.push_back(cell);
        // The test comes after the cell is stored, so an empty line gives one empty cell and "a,"
        // gives two, the last one empty. An empty separator ends here too, as the loops above then
        // run to the line's end.
        if (k >= length)
            break;
        k += sepLength; // past the separator: another cell follows
    }
    return cells;
}
namespace {

// UTF-16 code units to a text; an unpaired surrogate becomes U+FFFD.
wxString Decode(const char16_t* begin, const char16_t* end) {
    std::u32string code;
    code.reserve(size_t(end - begin));
    for (const char16_t* p = begin; p < end; ++p) {
        const char32_t unit = *p;
        // A high surrogate followed by a low one makes one character: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600. The bound on p + 1 keeps a high surrogate at the very
        // end from reading past it.
        if (unit >= 0xD800 && unit <= 0xDBFF && p + 1 < end && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
            code.push_back(0x10000 + ((unit - 0xD800) << 10) + (char32_t(p[1]) - 0xDC00));
            ++p;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            code.push_back(0xFFFD);
        } else {
            code.push_back(unit);
        }
    }
    wxString text;
    text.reserve(code.size());
    for (char32_t c : code)
        text += wxUniChar(static_cast<wxUint32>(c));
    return text;
}

// Appends the text as UTF-16 with the low byte of each unit first.
void AppendUnits(std::string& bytes, const wxString& text) {
    for (wxUniChar c : text) {
        wxUint32 code = c.GetValue();
        auto put = [&bytes](wxUint32 unit) {
            bytes.push_back(char(unit & 0xFF));
            bytes.push_back(char((unit >> 8) & 0xFF));
        };
        // Characters from 0x10000 up need a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose
        // upper bits 0x3D give D83D and whose lower ten bits 0x200 give DE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            put(0xD800 + (code >> 10));
            put(0xDC00 + (code & 0x3FF));
        } else {
            put(code);
        }
    }
}

// The 16-bit units of the bytes; a last odd byte is no character.
std::u16string Units(const char* bytes, size_t length, bool bigEndian) {
    std::u16string units(length / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i) {
        // Without the unsigned casts a byte from 0x80 up could be sign-extended and overwrite the
        // other half of the unit. The bytes 41 00 give 0x0041 in little-endian and 0x4100 in
        // big-endian.
        const unsigned char first = (unsigned char)bytes[2 * i], second = (unsigned char)bytes[2 * i + 1];
        units[i] = bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first);
    }
    return units;
}

} // namespace

wxString DecodeUtf16(const char* bytes, size_t length, bool bigEndian) {
    const std::u16string units = Units(bytes, length, bigEndian);
    return Decode(units.data(), units.data() + units.size());
}

void SplitTextLines(const wxString& text, wxArrayString& lines) {
    lines.clear();
    const size_t length = text.length();
    size_t start = 0;
    for (size_t k = 0; k < length; ++k) {
        const wxUniChar c = text[k];
        if (c != '\n' && c != '\r')
            continue;
        lines.push_back(text.Mid(start, k - start));
        // The line feed of a pair is skipped, or it would end a second, empty line.
        if (c == '\r' && k + 1 < length && text[k + 1] == '\n')
            ++k;
        start = k + 1;
    }
    // Only a rest without a line end is added here, so "a" with a line feed after it is one line,
    // not two.
    if (start < length)
        lines.push_back(text.Mid(start));
}

void SplitUtf16Lines(const std::u16string& text, wxArrayString& lines) {
    lines.clear();
    const char16_t* p = text.data();
    const char16_t* end = p + text.size();
    if (p < end && *p == 0xFEFF)
        ++p;
    const char16_t* start = p;
    while (p < end) {
        if (*p == u'\n') {
            lines.push_back(Decode(start, p));
            start = ++p;
        } else if (*p == u'\r') {
            lines.push_back(Decode(start, p));
            // The one unit after a carriage return goes with it, whatever it is; when the carriage
            // return is the last unit, p stops at the end.
            p = p + 2 <= end ? p + 2 : end;
            start = p;
        } else {
            ++p;
        }
    }
    if (start < end)
        lines.push_back(Decode(start, end));
}

bool ReadUtf16Lines(const wxString& path, wxArrayString& lines) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return false;
    SplitUtf16Lines(Units(bytes.data(), bytes.size(), false), lines);
    return true;
}

bool WriteUtf16Lines(const wxString& path, const wxArrayString& lines) {
    std::string bytes;
    for (const wxString& line : lines) {
        AppendUnits(bytes, line);
        AppendUnits(bytes, "\r\n");
    }
    CReplacedFile target(path);
    if (!target.IsReady())
        return false;
    {
        // Failures are told by the return value, so the library's own log messages are held back
        // within this block.
        wxLogNull quiet;
        wxFile file;
        if (!file.Open(target.TempPath(), wxFile::write))
            return false;
        if (!bytes.empty() && file.Write(bytes.data(), bytes.size()) != bytes.size())
            return false;
        // A failed close counts as a failed write, and the file must be closed before Commit is
        // called.
        if (!file.Close())
            return false;
    }
    return target.Commit();
}

} // namespace worksheet
