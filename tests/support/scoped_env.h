#pragma once
// An environment variable set for one scope (settings are read from
// KANAGRID_<KEY> first), removed again at its end.

#include <cstdlib>
#include <string>

namespace Testing {

class ScopedEnv {
public:
    ScopedEnv(std::string variable, const std::string& value) : variable_(std::move(variable)) {
        ::setenv(variable_.c_str(), value.c_str(), 1);
    }
    ~ScopedEnv() { ::unsetenv(variable_.c_str()); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string variable_;
};

}  // namespace Testing
