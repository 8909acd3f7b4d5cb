#pragma once
// The small box that shows while the data file is compacted or repaired. The window layer
// hands in the maker once; without one (the core's tests, a run without display) no box shows
// and the operation runs as it would with one. The box stays up for the lifetime of the object
// the maker answers.
#include <functional>
#include <memory>

namespace db {

class ICompactBox {
public:
    virtual ~ICompactBox() = default;
};

using CompactBoxFactory = std::function<std::unique_ptr<ICompactBox>(unsigned int captionStringId)>;

// Puts the maker in place (an empty one removes it) and answers the one it replaces.
CompactBoxFactory SetCompactBoxFactory(CompactBoxFactory factory);
// The box captioned by the string; null when there is no maker or it made none.
std::unique_ptr<ICompactBox> ShowCompactBox(unsigned int captionStringId);

} // namespace db
