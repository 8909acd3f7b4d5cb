/*
 * Keeps display records by row number and owns them, so a pointer from Get is good only until its
 * row is replaced or erased.
 */
#include "lists/ListRowCache.h"

#include <algorithm>
#include <vector>

CDisplayRecord* CListRowCache::Get(long row) const {
    const auto found = m_rows.find(row);
    return found == m_rows.end() ? nullptr : found->second.get();
}

void CListRowCache::Put(long row, std::unique_ptr<CDisplayRecord> record) {
    if (record)
        m_rows[row] = std::move(record);
    else
        m_rows.erase(row);
}

void CListRowCache::TrimAround(long first, long last) {
    if (m_rows.size() <= m_capacity)
        return;
    // Rows from first to last have distance 0: for 10 to 20, row 4 gives 6 and row 25 gives 5.
    auto distance = [first, last](long row) -> long {
        if (row < first)
            return first - row;
        return row > last ? row - last : 0;
    };
    // Visible rows and the pinned row are no candidates, so the cache may stay above its capacity.
    std::vector<long> candidates;
    candidates.reserve(m_rows.size());
    for (const auto& entry : m_rows)
        if (entry.first != m_pinned && distance(entry.first) > 0)
            candidates.push_back(entry.first);
    std::sort(candidates.begin(), candidates.end(),
              [&](long a, long b) { return distance(a) > distance(b); });
    for (long row : candidates) {
        if (m_rows.size() <= m_capacity)
            break;
        m_rows.erase(row);
    }
}
