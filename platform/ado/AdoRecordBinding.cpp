/*
 * Describes the buffers that receive a record's columns and converts text between wxString and
 * UTF-16 buffers. The AdoBind functions differ only in type code and buffer size and share Entry;
 * CopyToAdoBuffer and AdoBufferText are each other's inverse for text that fits and holds no 0
 * character.
 */
#include "platform/ado/AdoRecordBinding.h"

namespace {

// The entry keeps the addresses of the buffer and the status word, so both must outlive it.
ADO_BINDING_ENTRY Entry(const char* column, int type, void* buffer, std::size_t bytes, std::uint32_t& status,
                        bool modify) {
    ADO_BINDING_ENTRY entry;
    entry.columnName = column;
    entry.dataType = type;
    entry.buffer = buffer;
    entry.bufferBytes = bytes;
    entry.status = &status;
    entry.modify = modify;
    return entry;
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

} // namespace

ADO_BINDING_ENTRY AdoBindInteger(const char* column, std::int32_t& buffer, std::uint32_t& status,
                                 bool modify) {
    return Entry(column, adInteger, &buffer, sizeof buffer, status, modify);
}

ADO_BINDING_ENTRY AdoBindDate(const char* column, double& buffer, std::uint32_t& status, bool modify) {
    return Entry(column, adDate, &buffer, sizeof buffer, status, modify);
}

// The buffer counts 1/10,000 units: 1.25 is held as 12500.
ADO_BINDING_ENTRY AdoBindCurrency(const char* column, std::int64_t& buffer, std::uint32_t& status,
                                  bool modify) {
    return Entry(column, adCurrency, &buffer, sizeof buffer, status, modify);
}

ADO_BINDING_ENTRY AdoBindBoolean(const char* column, std::int16_t& buffer, std::uint32_t& status,
                                 bool modify) {
    return Entry(column, adBoolean, &buffer, sizeof buffer, status, modify);
}

// The size must come from the caller, as a pointer does not tell it. The templates in the header
// work it out from the array: 50 units give 100 bytes.
ADO_BINDING_ENTRY AdoBindText(const char* column, int dataType, char16_t* buffer, std::size_t bytes,
                              std::uint32_t& status, bool modify) {
    return Entry(column, dataType, buffer, bytes, status, modify);
}

wxString AdoBufferText(const char16_t* buffer) {
    wxString text;
    if (!buffer)
        return text;
    for (const char16_t* p = buffer; *p; ++p) {
        char32_t c = *p;
        // Reading p[1] stays inside the text, since *p is not the ending 0. A half without its
        // partner is kept as a character of its own.
        if (IsHighSurrogate(*p) && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
            // For example D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((static_cast<char32_t>(*p) - 0xD800) << 10) +
                (static_cast<char32_t>(p[1]) - 0xDC00);
            ++p;
        }
        text += wxUniChar(static_cast<wxUint32>(c));
    }
    return text;
}

bool CopyToAdoBuffer(const wxString& text, char16_t* buffer, std::size_t bytes) {
    // Bytes become whole units: 10 bytes are 5 units, which leaves room for 4 of text.
    const std::size_t capacity = bytes / sizeof(char16_t);
    // Not even the ending 0 fits, so nothing is written; only a non-empty text counts as cut.
    if (!buffer || capacity == 0)
        return !text.empty();
    const std::size_t room = capacity - 1; // the ending 0
    std::size_t used = 0;
    bool cut = false;
    for (const wxUniChar ch : text) {
        const char32_t c = static_cast<char32_t>(ch.GetValue());
        if (c >= 0x10000) {
            // A pair goes in whole or not at all: with room for 4 units and 3 used, the text ends
            // at 3.
            if (used + 2 > room) {
                cut = true;
                break;
            }
            // 0x1F600 leaves 0xF600; its upper bits 0x3D give D83D and its lower ten bits 0x200
            // give DE00.
            const char32_t v = c - 0x10000;
            buffer[used++] = static_cast<char16_t>(0xD800 + (v >> 10));
            buffer[used++] = static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        } else {
            if (used + 1 > room) {
                cut = true;
                break;
            }
            buffer[used++] = static_cast<char16_t>(c);
        }
    }
    // used is at most capacity - 1 here, so the ending 0 always fits.
    buffer[used] = 0;
    return cut;
}
