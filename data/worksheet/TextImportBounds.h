#pragma once
// TextImportBounds: the size of a text file an import reads whole, checked on its bytes before it
// is parsed: its lines, the fields of its longest line and all its fields stay within what a
// spreadsheet holds (1,048,576 rows of 16,384 columns) and what the import keeps in memory. A real
// inventory file never comes near them.
#include <cstdint>
#include <wx/string.h>

namespace worksheet {

class TextImportBounds {
public:
    static constexpr std::uint64_t kMaxLines = 1'048'576;
    static constexpr std::uint64_t kMaxLineFields = 16'384;
    static constexpr std::uint64_t kMaxFields = 10'000'000;
    static constexpr std::uint64_t kMaxBytes = 512ull << 20;

    // Empty when the file is within the bounds (or cannot be read: the read says so); else the
    // message that names the file and the bound it passes. Every comma, semicolon and tab counts
    // as a field separator, quoted or not, so the counts are upper bounds.
    static wxString Check(const wxString& path);
};

} // namespace worksheet
