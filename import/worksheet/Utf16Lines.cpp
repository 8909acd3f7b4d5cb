/*
 * Converts between UTF-16 bytes and lines of text. Reading takes the whole file into memory, pairs
 * its bytes into 16-bit units, splits those at the line ends and only then decodes each line.
 * Writing encodes all lines into one byte string first and puts it in place of the target through
 * a temporary file.
 */
#include "import/worksheet/Utf16Lines.h"

#include "platform/files/ReplacedFile.h"
#include "import/worksheet/WholeFile.h"

#include <string>
#include <wx/file.h>
#include <wx/log.h>

namespace worksheet {

namespace {

// UTF-16 code units to a text; an unpaired surrogate becomes U+FFFD.
wxString Decode(const char16_t* begin, const char16_t* end) {
    std::u32string code;
    code.reserve(size_t(end - begin));
    for (const char16_t* p = begin; p < end; ++p) {
        const char32_t unit = *p;
        if (unit >= 0xD800 && unit <= 0xDBFF && p + 1 < end && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
            // Each half of a pair carries 10 bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200
            // = 0x1F600. The second unit is skipped below, or it would be taken for an unpaired
            // one.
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

void AppendUnits(std::string& bytes, const wxString& text) {
    for (wxUniChar c : text) {
        wxUint32 code = c.GetValue();
        auto put = [&bytes](wxUint32 unit) {
            bytes.push_back(char(unit & 0xFF));
            bytes.push_back(char((unit >> 8) & 0xFF));
        };
        if (code >= 0x10000) {
            // The reverse of the pairing in Decode: 0x1F600 leaves 0xF600, which splits into D83D
            // and DE00.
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
        const unsigned char first = (unsigned char)bytes[2 * i], second = (unsigned char)bytes[2 * i + 1];
        units[i] = bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first);
    }
    return units;
}

} // namespace

// A byte-order mark is decoded like any other unit here; SplitUtf16Lines is what skips one.
wxString DecodeUtf16(const char* bytes, size_t length, bool bigEndian) {
    const std::u16string units = Units(bytes, length, bigEndian);
    return Decode(units.data(), units.data() + units.size());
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
            // The unit after a carriage return goes with it unseen, so "\r\n" ends one line, not
            // two. A carriage return that is the last unit stops at the end instead of stepping
            // past it.
            p = p + 2 <= end ? p + 2 : end;
            start = p;
        } else {
            ++p;
        }
    }
    // Only text after the last line end makes a further line: "a\r\n" gives one line, "a\r\nb"
    // two, and an empty text none.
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
        wxLogNull quiet;
        wxFile file;
        if (!file.Open(target.TempPath(), wxFile::write))
            return false;
        if (!bytes.empty() && file.Write(bytes.data(), bytes.size()) != bytes.size())
            return false;
        // Closed before Commit, and checked, so that a failed close keeps the incomplete file from
        // replacing the target.
        if (!file.Close())
            return false;
    }
    return target.Commit();
}

} // namespace worksheet
