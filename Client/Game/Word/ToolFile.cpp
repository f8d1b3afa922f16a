/*
 * Replaces a file in steps, each of which must succeed before the rename makes the new text
 * visible under the target's name. A failure up to and including the rename removes the temporary
 * file. A failed folder sync only warns, since the new file is already in place by then.
 */
#include "Client/Game/Word/ToolFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace Client::Game::Word {
namespace {

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        // write may take fewer bytes than offered: if it takes 4 of 10, the loop offers the
        // remaining 6.
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool SyncFolder(const std::filesystem::path& folder) {
    // The rename changes the folder's entries, not the file, so the folder needs an fsync of its
    // own.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

bool WriteToolFile(const std::filesystem::path& target, std::string_view text) {
    const auto folder = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Engine::Log::Error(fmt::format("Cannot create the folder {}: {}", folder.string(), ec.message()));
        return false;
    }
    std::string name = ".";
    name += target.filename().string();
    name += ".XXXXXX";
    // mkstemp fills in the six X's inside this string, so temp names the real file for the rename
    // and the removal.
    std::string temp = (folder / name).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        Engine::Log::Error(fmt::format("Cannot write {}: {}", target.string(), std::strerror(errno)));
        return false;
    }
    // mkstemp creates the file readable by its owner only, hence the fchmod.
    bool ok = WriteAll(fd, text) && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
    // Saved before close, which may overwrite errno.
    const int err = errno;
    // close stands first so that the descriptor is released even when ok is already false.
    ok = (::close(fd) == 0) && ok;
    if (ok) std::filesystem::rename(temp, target, ec);
    if (!ok || ec) {
        Engine::Log::Error(fmt::format("Cannot write {}: {}", target.string(), ok ? ec.message() : std::strerror(err)));
        std::filesystem::remove(temp, ec);
        return false;
    }
    if (!SyncFolder(folder)) Engine::Log::Warning("Cannot sync the folder " + folder.string());
    return true;
}

}  // namespace Client::Game::Word
