#pragma once
// Pins the C library's locale for one test ("de_DE.UTF-8", "en_US.UTF-8") and restores it.
// Available() tells whether the machine has the locale (scripts/test.sh generates both).
#include <string>

namespace testing_support {

class LocaleScope {
public:
    explicit LocaleScope(const char* name);
    ~LocaleScope();
    bool Available() const { return ok_; }

private:
    std::string previous_;
    bool ok_ = false;
};

} // namespace testing_support

// Skips the test when the locale is missing, with a message that says which.
#define PIN_LOCALE_OR_SKIP(scope, name)                                                                      \
    ::testing_support::LocaleScope scope(name);                                                              \
    if (!scope.Available())                                                                                  \
    GTEST_SKIP() << "locale " << name << " is not installed"
