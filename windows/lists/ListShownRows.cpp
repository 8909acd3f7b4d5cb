/*
 * Looks up and trims the rows' texts; lookups return pointers into the held rows, so use them
 * before that row is put again, forgotten or trimmed.
 */
#include "windows/lists/ListShownRows.h"

#include "windows/lists/ListRowTrim.h"

const wxString* CListShownRows::Row::TextOf(int code) const {
    for (const auto& [field, text] : texts)
        if (field == code)
            return &text;
    return nullptr;
}

const CListShownRows::Row* CListShownRows::Get(long row) const {
    const auto found = m_rows.find(row);
    return found == m_rows.end() ? nullptr : &found->second;
}

void CListShownRows::TrimAround(long first, long last) {
    for (long row : list_rows::FarthestFirst(m_rows, m_capacity, first, last, -1))
        m_rows.erase(row);
}
