#pragma once
// Which rows a list's row caches let go of when they grow past their capacity: the rows
// farthest from those in sight first.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace list_rows {

// The rows of `rows` (a map by row number) to let go so that at most `capacity` stay: those
// farthest from `first` to `last` first, never one of that range nor `kept`.
template <class RowMap>
std::vector<long> FarthestFirst(const RowMap& rows, std::size_t capacity, long first, long last, long kept) {
    std::vector<long> farthest;
    if (rows.size() <= capacity)
        return farthest;
    auto distance = [first, last](long row) -> long {
        if (row < first)
            return first - row;
        return row > last ? row - last : 0;
    };
    farthest.reserve(rows.size());
    for (const auto& entry : rows)
        if (entry.first != kept && distance(entry.first) > 0)
            farthest.push_back(entry.first);
    const std::size_t excess = std::min(farthest.size(), rows.size() - capacity);
    std::partial_sort(farthest.begin(), farthest.begin() + static_cast<std::ptrdiff_t>(excess),
                      farthest.end(), [&](long a, long b) { return distance(a) > distance(b); });
    farthest.resize(excess);
    return farthest;
}

} // namespace list_rows
