/*
 * Changes the environment of the whole process, which child processes started meanwhile inherit.
 * Set and Unset both record the current state before they touch a variable, and the destructor
 * plays those records back.
 */
#pragma once
// Sets environment variables for one test and restores their earlier values (or their absence)
// at the end.
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include <wx/string.h>

namespace testing_support {

class EnvScope {
public:
    EnvScope() = default;
    EnvScope(const char* name, const wxString& value) { Set(name, value); }
    EnvScope(const char* name, const char* value) { Set(name, wxString::FromUTF8(value)); }
    // No value: the variable is unset for the scope.
    EnvScope(const char* name, const std::optional<wxString>& value) {
        if (value)
            Set(name, *value);
        else
            Unset(name);
    }
    ~EnvScope() {
        // Backwards, so that the oldest record wins: with X=1, Set to 2 and then 3 saves 1 and 2,
        // and the replay writes 2, then 1. Forwards it would end at 2.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }
    // A copy would replay the same records a second time.
    EnvScope(const EnvScope&) = delete;
    EnvScope& operator=(const EnvScope&) = delete;

    void Set(const char* name, const wxString& value) {
        Remember(name);
        ::setenv(name, value.utf8_string().c_str(), 1);
    }
    void Unset(const char* name) {
        Remember(name);
        ::unsetenv(name);
    }

private:
    void Remember(const char* name) {
        const char* old = std::getenv(name);
        // The text is copied because a later setenv may invalidate getenv's pointer; nullopt keeps
        // "unset" apart from "set but empty".
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

} // namespace testing_support
