#pragma once
// A temporary folder removed with everything in it when the test ends.

#include <filesystem>
#include <string>

namespace Testing {

class TempDir {
public:
    TempDir();
    // Inside base instead of the system's temporary folder.
    explicit TempDir(const std::filesystem::path& base);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // Writes a file below the folder, creating its parent folders.
    void Write(const std::string& relative, const std::string& content) const;

private:
    std::filesystem::path path_;
};

}  // namespace Testing
