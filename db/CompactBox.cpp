/*
 * Keeps one process-wide factory in a function-local static, made on first use, so setting it does
 * not depend on the order of static initialisation.
 */
#include "db/CompactBox.h"

namespace db {

namespace {
CompactBoxFactory& Factory() {
    static CompactBoxFactory factory;
    return factory;
}
} // namespace

CompactBoxFactory SetCompactBoxFactory(CompactBoxFactory factory) {
    CompactBoxFactory previous = std::move(Factory());
    Factory() = std::move(factory);
    return previous;
}

std::unique_ptr<ICompactBox> ShowCompactBox(unsigned int captionStringId) {
    return Factory() ? Factory()(captionStringId) : nullptr;
}

} // namespace db
