#include "data/worksheet/CsvDocument.h"

#include "data/worksheet/Utf16Lines.h"

#include <algorithm>
#include <wx/log.h>

namespace {

// The bytes read from the file at a time, when indexing it and when reading its records.
constexpr size_t kReadBytes = size_t(1) << 18;

// Whether bytes are UTF-8, told one byte at a time: each lead byte says how many continuation
// bytes follow and in which range the first of them lies (no overlong forms, no surrogates,
// nothing past U+10FFFF).
class Utf8Check {
public:
    void Add(unsigned char byte) {
        if (!m_valid)
            return;
        if (m_need > 0) {
            if (byte < m_low || byte > m_high)
                m_valid = false;
            m_low = 0x80;
            m_high = 0xBF;
            --m_need;
            return;
        }
        if (byte < 0x80)
            return;
        m_low = 0x80;
        m_high = 0xBF;
        if (byte >= 0xC2 && byte <= 0xDF)
            m_need = 1;
        else if (byte >= 0xE0 && byte <= 0xEF) {
            m_need = 2;
            if (byte == 0xE0)
                m_low = 0xA0;
            else if (byte == 0xED)
                m_high = 0x9F;
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            m_need = 3;
            if (byte == 0xF0)
                m_low = 0x90;
            else if (byte == 0xF4)
                m_high = 0x8F;
        } else
            m_valid = false;
    }
    bool Valid() const { return m_valid && m_need == 0; }

private:
    bool m_valid = true;
    int m_need = 0;
    unsigned char m_low = 0x80, m_high = 0xBF;
};

// The fields of the record that starts the text, up to its line break outside quotation marks
// (or the text's end).
void ParseRecord(const wxString& text, wxUniChar separator, std::vector<wxString>& record) {
    record.clear();
    wxString field;
    bool quoted = false;
    for (auto it = text.begin(); it != text.end(); ++it) {
        const wxUniChar c = *it;
        if (quoted) {
            if (c != '"') {
                field += c;
                continue;
            }
            auto next = it;
            if (++next != text.end() && *next == '"') {
                field += '"';
                it = next;
            } else {
                quoted = false;
            }
        } else if (c == '"' && field.empty()) {
            quoted = true;
        } else if (c == separator) {
            record.push_back(field);
            field.clear();
        } else if (c == '\r' || c == '\n') {
            break;
        } else {
            field += c;
        }
    }
    record.push_back(field);
}

} // namespace

// The characters of the document as code units (bytes, or 16-bit units of UTF-16) from a start,
// read from the text given or from the file a window at a time; with the byte offset of the
// next unit, and whether the bytes read were UTF-8.
class CCsvDocument::UnitReader {
public:
    UnitReader(const std::string* text, wxFile* file, std::uint64_t start, Encoding encoding)
        : m_text(text), m_file(file),
          m_width(encoding == Encoding::Utf16Le || encoding == Encoding::Utf16Be ? 2 : 1),
          m_bigEndian(encoding == Encoding::Utf16Be) {
        if (m_text) {
            m_data = m_text->data();
            m_size = m_text->size();
            m_pos = size_t(std::min<std::uint64_t>(start, m_size));
        } else if (m_file) {
            m_file->Seek(wxFileOffset(start));
            m_bufferStart = start;
        }
    }

    bool Next(std::uint32_t& unit) {
        if (!Peek(unit))
            return false;
        if (m_width == 1)
            m_utf8.Add(static_cast<unsigned char>(m_data[m_pos]));
        m_pos += m_width;
        return true;
    }
    bool Peek(std::uint32_t& unit) {
        if (m_pos + m_width > m_size && !Fill())
            return false;
        const auto* at = reinterpret_cast<const unsigned char*>(m_data + m_pos);
        unit = m_width == 1  ? at[0]
               : m_bigEndian ? std::uint32_t(at[0] << 8 | at[1])
                             : std::uint32_t(at[1] << 8 | at[0]);
        return true;
    }
    std::uint64_t Offset() const { return m_bufferStart + m_pos; }
    bool ReadUtf8() const { return m_utf8.Valid(); }

private:
    // More of the file after what is left of the window; false at its end (a last odd byte of
    // UTF-16 is no character).
    bool Fill() {
        if (!m_file)
            return false;
        m_buffer.erase(0, m_pos);
        m_bufferStart += m_pos;
        m_pos = 0;
        const size_t kept = m_buffer.size();
        m_buffer.resize(kept + kReadBytes);
        const ssize_t read = m_file->Read(m_buffer.data() + kept, kReadBytes);
        m_buffer.resize(kept + size_t(std::max<ssize_t>(read, 0)));
        m_data = m_buffer.data();
        m_size = m_buffer.size();
        return m_pos + m_width <= m_size;
    }

    const std::string* m_text;
    wxFile* m_file;
    const size_t m_width;
    const bool m_bigEndian;
    std::string m_buffer;
    std::uint64_t m_bufferStart = 0;
    const char* m_data = nullptr;
    size_t m_size = 0;
    size_t m_pos = 0;
    Utf8Check m_utf8;
};

bool CCsvDocument::LoadFile(const wxString& path) {
    m_text.clear();
    m_recordStarts.clear();
    m_nColumns = 0;
    m_recordIndex = -1;
    m_window.clear();
    m_fromFile = true;
    wxLogNull quiet; // a file that cannot be read is the caller's failure to report
    if (m_file.IsOpened())
        m_file.Close();
    if (!wxFile::Exists(path) || !m_file.Open(path, wxFile::read))
        return false;
    std::string head(worksheet::kEncodingProbeBytes, '\0');
    const ssize_t read = m_file.Read(head.data(), head.size());
    head.resize(size_t(std::max<ssize_t>(read, 0)));
    const worksheet::TextStart start = worksheet::EncodingOfStart(head.data(), head.size());
    switch (start.encoding) {
    case worksheet::StartEncoding::Utf16Le:
        m_encoding = Encoding::Utf16Le;
        break;
    case worksheet::StartEncoding::Utf16Be:
        m_encoding = Encoding::Utf16Be;
        break;
    default:
        m_encoding = Encoding::Utf8;
        break;
    }
    // Without a mark the bytes tell: UTF-8 when they all are, else Windows-1252.
    if (!Index(start.markLength) && m_encoding == Encoding::Utf8)
        m_encoding = Encoding::Windows1252;
    return true;
}

void CCsvDocument::LoadText(const wxString& text) {
    if (m_file.IsOpened())
        m_file.Close();
    m_fromFile = false;
    m_window.clear();
    m_text = text.utf8_string();
    m_encoding = Encoding::Utf8;
    m_recordIndex = -1;
    Index(0);
}

// Finds the separator on the first line, then walks the document once with the parser's rules
// to note where each record starts and how many fields the widest has. Every character that
// matters to the rules is ASCII, so the bytes of UTF-8 and Windows-1252 (and the units of
// UTF-16) are walked alike. True when the bytes walked were UTF-8.
bool CCsvDocument::Index(std::uint64_t begin) {
    m_recordStarts.clear();
    m_nColumns = 0;
    const auto readerFrom = [&](std::uint64_t start) {
        return UnitReader(m_fromFile ? nullptr : &m_text, m_fromFile ? &m_file : nullptr, start, m_encoding);
    };
    {
        // The separator: the one of comma, semicolon and tab found most often outside quotation
        // marks on the first line (a comma when none is).
        UnitReader firstLine = readerFrom(begin);
        size_t commas = 0, semicolons = 0, tabs = 0;
        bool quoted = false;
        for (std::uint32_t c; firstLine.Next(c);) {
            if (c == '"')
                quoted = !quoted;
            else if (!quoted && (c == '\n' || c == '\r'))
                break;
            else if (!quoted && c == ',')
                ++commas;
            else if (!quoted && c == ';')
                ++semicolons;
            else if (!quoted && c == '\t')
                ++tabs;
        }
        if (semicolons > commas && semicolons >= tabs)
            m_separator = ';';
        else if (tabs > commas && tabs > semicolons)
            m_separator = '\t';
        else
            m_separator = ',';
    }
    const std::uint32_t separator = m_separator.GetValue();
    UnitReader reader = readerFrom(begin);
    bool quoted = false;
    bool fieldEmpty = true;    // the field has no character yet (a quotation mark may open it)
    bool fieldStarted = false; // the field was begun by a separator, a mark or a character
    size_t separators = 0;
    std::uint64_t recordStart = begin;
    const auto endRecord = [&] {
        m_recordStarts.push_back(recordStart);
        m_nColumns = std::max(m_nColumns, int(std::min<size_t>(separators + 1, size_t(INT32_MAX))));
        separators = 0;
        fieldEmpty = true;
        fieldStarted = false;
    };
    for (std::uint32_t c, next; reader.Next(c);) {
        if (quoted) {
            if (c != '"') {
                fieldEmpty = false;
            } else if (reader.Peek(next) && next == '"') {
                reader.Next(next);
                fieldEmpty = false;
            } else {
                quoted = false;
            }
        } else if (c == '"' && fieldEmpty) {
            quoted = true;
            fieldStarted = true;
        } else if (c == separator) {
            ++separators;
            fieldEmpty = true;
            fieldStarted = true;
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && reader.Peek(next) && next == '\n')
                reader.Next(next);
            endRecord();
            recordStart = reader.Offset();
        } else {
            fieldEmpty = false;
            fieldStarted = true;
        }
    }
    if (fieldStarted || !fieldEmpty || separators > 0)
        endRecord();
    m_recordStarts.push_back(reader.Offset());
    return reader.ReadUtf8();
}

bool CCsvDocument::ReadBytes(std::uint64_t begin, std::uint64_t end, std::string& bytes) const {
    if (!m_fromFile) {
        bytes.assign(m_text, size_t(std::min<std::uint64_t>(begin, m_text.size())), size_t(end - begin));
        return true;
    }
    if (begin < m_windowStart || end > m_windowStart + m_window.size()) {
        // The window moves on to this record and those after it.
        const size_t length = size_t(std::max<std::uint64_t>(end - begin, kReadBytes));
        m_window.resize(length);
        m_windowStart = begin;
        ssize_t read = -1;
        if (m_file.IsOpened() && m_file.Seek(wxFileOffset(begin)) != wxInvalidOffset)
            read = m_file.Read(m_window.data(), length);
        m_window.resize(size_t(std::max<ssize_t>(read, 0)));
        if (read < 0)
            return false;
    }
    const size_t from = size_t(begin - m_windowStart);
    bytes.assign(m_window, std::min(from, m_window.size()), size_t(end - begin));
    return true;
}

wxString CCsvDocument::Decode(const std::string& bytes) const {
    switch (m_encoding) {
    case Encoding::Utf16Le:
        return worksheet::DecodeUtf16(bytes.data(), bytes.size(), false);
    case Encoding::Utf16Be:
        return worksheet::DecodeUtf16(bytes.data(), bytes.size(), true);
    case Encoding::Windows1252:
        return worksheet::DecodeWindows1252(bytes);
    case Encoding::Utf8:
        break;
    }
    const wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    return text.empty() && !bytes.empty() ? worksheet::DecodeWindows1252(bytes) : text;
}

const std::vector<wxString>* CCsvDocument::Record(int index) const {
    if (index < 0 || size_t(index) + 1 >= m_recordStarts.size())
        return nullptr;
    if (index != m_recordIndex) {
        m_recordIndex = -1;
        std::string bytes;
        if (!ReadBytes(m_recordStarts[size_t(index)], m_recordStarts[size_t(index) + 1], bytes))
            return nullptr;
        ParseRecord(Decode(bytes), m_separator, m_record);
        m_recordIndex = index;
    }
    return &m_record;
}

int CCsvDocument::GetNumRows() const {
    const int records = m_recordStarts.empty() ? 0 : int(m_recordStarts.size() - 1);
    return m_bHasColumnNames ? std::max(0, records - 1) : records;
}

wxString CCsvDocument::GetColumnName(int index) const {
    const std::vector<wxString>* names = m_bHasColumnNames ? Record(0) : nullptr;
    return names && index >= 0 && size_t(index) < names->size() ? (*names)[size_t(index)] : wxString();
}

wxString CCsvDocument::GetCell(int row, int column) const {
    const std::vector<wxString>* record = Record(m_bHasColumnNames ? row + 1 : row);
    return record && column >= 0 && size_t(column) < record->size() ? (*record)[size_t(column)] : wxString();
}
