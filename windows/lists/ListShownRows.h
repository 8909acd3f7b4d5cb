#pragma once
// The texts an owner-data list shows for its rows, by row number: each row's ID and the text of
// each of the list's columns, read once from the record set's row when the row first comes into
// sight. A paint needs no more of a row than that, so a row costs the list a few short texts
// instead of a copy of its whole record (two hundred members for an item); the whole record is
// read where it is needed (the current row, the selection's commands), as the row cache's.
// The texts of a few screens of rows around the ones last shown are kept.
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>
#include <wx/string.h>

class CListShownRows {
public:
    static constexpr std::size_t kDefaultCapacity = 600;

    struct Row {
        long id = 0;
        // The text of each field code the row was read for.
        std::vector<std::pair<int, wxString>> texts;
        // The thumbnail file of the record's first picture, for a list that shows icons.
        wxString thumbnail;
        // The text of a field code; null when the row was not read for it.
        const wxString* TextOf(int code) const;
    };

    explicit CListShownRows(std::size_t capacity = kDefaultCapacity) : m_capacity(capacity) {}

    // The texts of a row, or null when they are not held.
    const Row* Get(long row) const;
    void Put(long row, Row texts) { m_rows[row] = std::move(texts); }
    void Forget(long row) { m_rows.erase(row); }
    void Clear() { m_rows.clear(); }
    std::size_t Size() const { return m_rows.size(); }
    std::size_t Capacity() const { return m_capacity; }
    // Lets go of the rows farthest from `first` to `last` until at most the capacity is held.
    void TrimAround(long first, long last);

private:
    std::size_t m_capacity;
    std::unordered_map<long, Row> m_rows;
};
