#include "data/worksheet/CsvDocument.h"

#include "data/worksheet/Utf16Lines.h"
#include "data/worksheet/WholeFile.h"

#include <algorithm>

namespace {

// The separator of the document: the one of comma, semicolon and tab found most often outside
// quotation marks on its first line (a comma when none is).
wxUniChar DetectSeparator(const wxString& text) {
    size_t commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (wxUniChar c : text) {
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
        return ';';
    if (tabs > commas && tabs > semicolons)
        return '\t';
    return ',';
}

wxString DecodeBytes(const std::string& bytes) {
    return worksheet::DecodeTextBytes(bytes);
}

} // namespace

bool CCsvDocument::LoadFile(const wxString& path) {
    std::string bytes;
    if (!worksheet::ReadWholeFile(path, bytes))
        return false;
    LoadText(DecodeBytes(bytes));
    return true;
}

void CCsvDocument::LoadText(const wxString& text) {
    m_records.clear();
    m_nColumns = 0;
    const wxUniChar separator = DetectSeparator(text);
    std::vector<wxString> record;
    wxString field;
    bool quoted = false;
    bool fieldStarted = false;
    auto endField = [&] {
        record.push_back(field);
        field.clear();
        fieldStarted = false;
    };
    auto endRecord = [&] {
        endField();
        m_nColumns = std::max(m_nColumns, int(record.size()));
        m_records.push_back(std::move(record));
        record.clear();
    };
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
            fieldStarted = true;
        } else if (c == separator) {
            endField();
            fieldStarted = true;
        } else if (c == '\r' || c == '\n') {
            auto next = it;
            if (c == '\r' && ++next != text.end() && *next == '\n')
                it = next;
            endRecord();
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (fieldStarted || !field.empty() || !record.empty())
        endRecord();
}

const std::vector<wxString>* CCsvDocument::Record(int index) const {
    return index >= 0 && size_t(index) < m_records.size() ? &m_records[size_t(index)] : nullptr;
}

int CCsvDocument::GetNumRows() const {
    const int records = int(m_records.size());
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
