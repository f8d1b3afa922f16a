/*
 * Sets LC_ALL when constructed and, when the scope ends, restores the earlier value or removes the
 * variable if there was none.
 */
#pragma once
// Sets the device language (LC_ALL) for one scope.

#include <cstdlib>
#include <optional>
#include <string>

namespace PromptsTest {

class ScopedLocale {
public:
    explicit ScopedLocale(const char* locale) {
        // Copied into a string, because the setenv below may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv("LC_ALL")) saved_ = old;
        setenv("LC_ALL", locale, 1);
    }
    ~ScopedLocale() {
        if (saved_) setenv("LC_ALL", saved_->c_str(), 1);
        else unsetenv("LC_ALL");
    }
    // A copy would restore the variable a second time, at the wrong moment.
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    std::optional<std::string> saved_;
};

}  // namespace PromptsTest
