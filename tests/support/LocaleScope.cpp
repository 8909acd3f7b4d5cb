/*
 * Switches the whole process's C locale on construction and puts the previous one back on
 * destruction.
 */
#include "tests/support/LocaleScope.h"

#include <clocale>

namespace testing_support {

LocaleScope::LocaleScope(const char* name) {
    const char* current = std::setlocale(LC_ALL, nullptr);
    // Copied, because a later setlocale call may overwrite the returned string.
    previous_ = current ? current : "C";
    ok_ = std::setlocale(LC_ALL, name) != nullptr;
}

LocaleScope::~LocaleScope() {
    std::setlocale(LC_ALL, previous_.c_str());
}

} // namespace testing_support
