#pragma once
// The row cache of an owner-data list: copies of the records of the rows the list has shown,
// by row number. The control holds no rows, so every cell it paints is read from here. The
// cache keeps a few screens of rows around the ones last shown and lets go of rows far from
// them, so that scrolling through a long list never copies the whole list into memory. The
// pinned row (the list's current row) is never trimmed away while it is pinned.
//
// The record the list last handed to the other views (the shown record) is never deleted while
// they may hold it: an entry that lets go of it (forgotten, replaced, cleared) keeps it aside
// until the list shows another record. So a refill or a refresh of rows can never leave the
// detail page or the picture pane with a deleted record.
#include "data/datafile/DisplayRecord.h"
#include "windows/lists/ListRowTrim.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

class CListRowCache {
public:
    // The default number of rows kept: several screens of a tall list.
    static constexpr std::size_t kDefaultCapacity = 600;

    explicit CListRowCache(std::size_t capacity = kDefaultCapacity) : m_capacity(capacity) {}
    CListRowCache(const CListRowCache&) = delete;
    CListRowCache& operator=(const CListRowCache&) = delete;

    // The record of a row, or null when it is not cached.
    CDisplayRecord* Get(long row) const;
    bool Holds(long row) const { return Get(row) != nullptr; }
    // Stores a row's record (a null record empties the entry).
    void Put(long row, std::unique_ptr<CDisplayRecord> record);
    // Empties one entry.
    void Forget(long row);
    // Deletes every cached record (the shown one is kept aside).
    void Clear();
    std::size_t Size() const { return m_rows.size(); }
    std::size_t Capacity() const { return m_capacity; }

    void Pin(long row) { m_pinned = row; }
    long GetPinned() const { return m_pinned; }

    // The record the other views were given last (null: none, or not one of this cache's).
    // Telling another one lets go of a shown record kept aside since its entry went.
    void SetShown(CDisplayRecord* record);
    CDisplayRecord* GetShown() const { return m_shown; }

    // Lets go of the rows farthest from `first` to `last` until at most the capacity is held;
    // the rows of that range and the pinned row stay.
    void TrimAround(long first, long last);

private:
    // Deletes a record that left its entry, unless it is the shown one.
    void Let(std::unique_ptr<CDisplayRecord> record);

    std::size_t m_capacity;
    long m_pinned = -1;
    std::unordered_map<long, std::unique_ptr<CDisplayRecord>> m_rows;
    CDisplayRecord* m_shown = nullptr;
    std::unique_ptr<CDisplayRecord> m_keptShown;
};
