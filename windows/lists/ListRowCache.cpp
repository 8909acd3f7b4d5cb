/*
 * Records are owned by their row entries, and each one that leaves an entry passes through Let,
 * which sets the shown record aside in m_keptShown and deletes the others. SetShown later frees
 * the one set aside. TrimAround asks FarthestFirst which rows to drop and forgets them one by one.
 */
#include "windows/lists/ListRowCache.h"

CDisplayRecord* CListRowCache::Get(long row) const {
    const auto found = m_rows.find(row);
    return found == m_rows.end() ? nullptr : found->second.get();
}

void CListRowCache::Let(std::unique_ptr<CDisplayRecord> record) {
    if (record && record.get() == m_shown)
        m_keptShown = std::move(record);
}

void CListRowCache::Put(long row, std::unique_ptr<CDisplayRecord> record) {
    if (!record) {
        Forget(row);
        return;
    }
    // A new row gets a null entry here, which Let ignores.
    std::unique_ptr<CDisplayRecord>& entry = m_rows[row];
    Let(std::move(entry));
    entry = std::move(record);
}

void CListRowCache::Forget(long row) {
    const auto found = m_rows.find(row);
    if (found == m_rows.end())
        return;
    Let(std::move(found->second));
    m_rows.erase(found);
}

void CListRowCache::Clear() {
    for (auto& entry : m_rows)
        Let(std::move(entry.second));
    m_rows.clear();
}

void CListRowCache::SetShown(CDisplayRecord* record) {
    m_shown = record;
    if (m_keptShown && m_keptShown.get() != record)
        m_keptShown.reset();
}

void CListRowCache::TrimAround(long first, long last) {
    for (long row : list_rows::FarthestFirst(m_rows, m_capacity, first, last, m_pinned))
        Forget(row);
}
