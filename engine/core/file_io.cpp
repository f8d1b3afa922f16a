/*
 * Stores and loads whole files through raw POSIX descriptors. A write runs in a strict order:
 * absolute path, folder, temporary sibling, data sync, close, rename, folder sync. A failure
 * before the rename ends the sequence with a log line and false, while a failed folder sync only
 * warns. The single piece of shared state is an atomic counter that keeps temporary names apart
 * between threads.
 */
#include "engine/core/file_io.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/log.h"

namespace Engine {

namespace {

std::string Reason(int error) { return std::strerror(error); }

// A new file beside the target, created with O_EXCL (mode 0666 less the
// umask, as any new file), so nothing else is ever overwritten by it.
int CreateTemporary(const std::filesystem::path& target, std::filesystem::path& temporary) {
    // The process id separates processes and the counter separates calls within one: for "a.json"
    // in process 41 the first two names are ".a.json.tmp41-0" and ".a.json.tmp41-1".
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target.parent_path() /
                    fmt::format(".{}.tmp{}-{}", target.filename().string(), ::getpid(), counter.fetch_add(1));
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a taken name is worth another number; any other error would recur, so it goes back
        // at once with errno intact for the caller's log.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
    // write() may take fewer bytes than offered: if 4 of 10 are accepted, the loop offers the
    // remaining 6. Empty input succeeds without a call and leaves an empty file.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code ec;
    // A bare name such as "a.json" has an empty parent path, which could be neither created nor
    // opened for syncing.
    const std::filesystem::path target = std::filesystem::absolute(path, ec);
    if (ec) {
        Log::Error(fmt::format("WriteFileAtomic: no file at \"{}\": {}", path.string(), ec.message()));
        return false;
    }
    const std::filesystem::path folder = target.parent_path();
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Log::Error(fmt::format("WriteFileAtomic: could not create the folder {}: {}", folder.string(), ec.message()));
        return false;
    }

    std::filesystem::path temporary;
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0) {
        Log::Error(fmt::format("WriteFileAtomic: could not create a file in {}: {}", folder.string(), Reason(errno)));
        return false;
    }
    // The data must reach the disk before the rename, or a crash could leave the new name pointing
    // at incomplete content.
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // close() may overwrite errno, so the cause of a failed write or sync is kept first.
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temporary.c_str());
        Log::Error(fmt::format("WriteFileAtomic: could not write {}: {}", target.string(), Reason(written ? errno : writeError)));
        return false;
    }
    // Both names are in one folder and so on one file system, which rename() needs to replace the
    // target in a single step.
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(temporary.c_str());
        Log::Error(fmt::format("WriteFileAtomic: could not replace {}: {}", target.string(), Reason(renameError)));
        return false;
    }
    // The content is in place; only the durability of the new name is in doubt.
    if (!SyncFolder(folder)) Log::Warning(fmt::format("WriteFileAtomic: could not sync the folder {}", folder.string()));
    return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::string content;
    bool ok = fd >= 0;
    char buffer[65536];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            // An interrupted read keeps ok true and is tried again; any other error ends the loop,
            // and the partial content is dropped.
            ok = errno == EINTR;
            continue;
        }
        content.append(buffer, static_cast<std::size_t>(n));
    }
    const int error = errno;
    if (fd >= 0) ::close(fd);
    if (!ok) {
        Log::Error(fmt::format("ReadFile: could not read {}: {}", path.string(), Reason(error)));
        return std::nullopt;
    }
    return content;
}

}  // namespace Engine
