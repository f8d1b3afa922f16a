#pragma once
// What the fuzz targets share: the input as text, inputs in parts, a scratch
// folder for the process, and quiet logging.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "engine/core/file_io.h"
#include "engine/core/log.h"

namespace FuzzSupport {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The parts of text between lines holding only "--", at most maxParts (the
// last part keeps the rest).
inline std::vector<std::string_view> Parts(std::string_view text, std::size_t maxParts) {
    static constexpr std::string_view kSeparator = "\n--\n";
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < maxParts) {
        const std::size_t at = text.find(kSeparator);
        if (at == std::string_view::npos) break;
        parts.push_back(text.substr(0, at));
        text.remove_prefix(at + kSeparator.size());
    }
    parts.push_back(text);
    return parts;
}

// A folder of this process in the temporary folder, removed at exit.
inline const std::filesystem::path& Scratch() {
    struct Folder {
        std::filesystem::path path;
        Folder() {
            std::string pattern = (std::filesystem::temp_directory_path() / "kanagrid-fuzz-XXXXXX").string();
            if (::mkdtemp(pattern.data())) path = pattern;
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    return folder.path;
}

// Writes bytes to a file below the scratch folder, making its folders.
inline std::filesystem::path WriteScratch(const std::string& relative, std::string_view bytes) {
    const std::filesystem::path file = Scratch() / relative;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    FILE* out = std::fopen(file.c_str(), "wb");
    if (out) {
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
    return file;
}

inline std::filesystem::path SourceDir() { return KANAGRID_SOURCE_DIR; }

// Log lines are made (their formatting is under test too) but not printed.
inline void QuietLog() {
    Engine::Log::SetStderr(false);
    Engine::Log::SetEnabled(true);
    Engine::Log::SetRingCapacity(8);
}

// Stops the run like a sanitizer finding when a property the target checks
// does not hold.
[[noreturn]] inline void Broken(const char* what) {
    std::fprintf(stderr, "fuzz target: %s\n", what);
    std::abort();
}

}  // namespace FuzzSupport
