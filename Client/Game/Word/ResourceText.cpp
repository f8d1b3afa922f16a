/*
 * Turns an extension-less resource path into the bytes of a file: the path is checked purely as
 * text before it is joined to the resource root, then the first extension that opens wins.
 */
#include "Client/Game/Word/ResourceText.h"

#include <fstream>
#include <sstream>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace Client::Game::Word {
namespace {

bool IsSafeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        // Only a whole segment equal to ".." is refused, so "a..b" passes, while "a/.." splits
        // into "a" and ".." and fails.
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

std::optional<std::string> LoadResourceText(std::string_view path) {
    if (!IsSafeResourcePath(path)) {
        Engine::Log::Error("Refused resource path: " + std::string(path));
        return std::nullopt;
    }
    const auto base = Engine::Application::ResourceRoot() / std::string(path);
    for (const char* ext : {".txt", ".json", ".csv", ".bytes"}) {
        auto file = base;
        // Appended rather than swapped in with replace_extension, which would cut a name at its
        // last dot.
        file += ext;
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    return std::nullopt;
}

}  // namespace Client::Game::Word
