// The desktop analytics form: JSON lines in the player's data folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"
#include "engine/platform/analytics.h"

namespace Engine {

namespace {

constexpr std::string_view kFileName = "analytics.jsonl";
constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

// Opens the file for appending, creating it owner-only; an existing file is
// made owner-only too. -1 on failure.
int OpenOwnerOnly(const std::filesystem::path& path) {
    // O_APPEND makes each write land at the current end of the file, and O_CLOEXEC keeps the
    // descriptor from leaking into programs the process starts. The mode given here counts only
    // when the file is created, hence the fchmod below.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) ::fchmod(fd, 0600);
    return fd;
}

// "2024-01-01T00:00:00.000Z" for the wall clock's now.
std::string UtcTimestamp() {
    const double now = Time::UnixNow();
    // floor instead of a plain cast keeps the fraction positive before 1970 too: -0.25 gives
    // second -1 and 750 ms. Milliseconds are cut, not rounded, and the clamp keeps the field at
    // three digits.
    const double whole = std::floor(now);
    const std::time_t seconds = static_cast<std::time_t>(whole);
    const int millis = std::min(999, static_cast<int>((now - whole) * 1000.0));
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                       tm.tm_min, tm.tm_sec, millis);
}

class DesktopAnalytics final : public AnalyticsService {
public:
    // Destroying a std::thread that is still joinable terminates the program, so the destructor
    // waits for the check to end.
    ~DesktopAnalytics() override { JoinWorker(); }

    void CheckReadiness(std::function<void(AnalyticsReadiness)> onAnswer) override {
        // Assigning over a joinable thread would terminate the program. The wait includes the
        // previous callback, so a callback must not call CheckReadiness or destroy the service
        // itself: the worker would be joining itself.
        JoinWorker();
        // Settings and the data folder are read here, on the main thread;
        // the worker only touches the file.
        const bool disabled = Disabled();
        const std::filesystem::path path = File();
        worker_ = std::thread([onAnswer = std::move(onAnswer), disabled, path] {
            AnalyticsReadiness answer = AnalyticsReadiness::UnavailableDisabled;
            if (!disabled) {
                const int fd = OpenOwnerOnly(path);
                answer = fd >= 0 ? AnalyticsReadiness::Available : AnalyticsReadiness::UnavailableOther;
                // The open is only a probe, closed at once; Write opens the file again for each
                // event.
                if (fd >= 0) ::close(fd);
            }
            if (onAnswer) onAnswer(answer);
        });
    }

    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override {
        if (Disabled()) return;
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        // Parameters keep their given order; a repeated name overwrites the earlier value in
        // place. Starting from an empty object makes an event without parameters write {} and not
        // null.
        for (const auto& p : parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
        Write(name, std::move(params), false);
    }

    bool CustomEvent(std::string_view name, const CustomEventData& data) override {
        if (Disabled()) return false;
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        for (const auto& entry : data) std::visit([&](const auto& v) { params[entry.first] = v; }, entry.second);
        return Write(name, std::move(params), true);
    }

private:
    static bool Disabled() { return Settings::Get("Analytics", "1") == "0"; }
    static std::filesystem::path File() { return Application::PersistentDataPath() / kFileName; }

    void JoinWorker() {
        if (worker_.joinable()) worker_.join();
    }

    bool Write(std::string_view name, nlohmann::ordered_json params, bool custom) {
        nlohmann::ordered_json line = nlohmann::ordered_json::object();
        line["time"] = UtcTimestamp();
        line["name"] = std::string(name);
        if (custom) line["custom"] = true;
        line["params"] = std::move(params);
        // Indent -1 keeps the JSON on one line, and line breaks inside texts are escaped, so the
        // added newline is the only one per event.
        const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";

        const std::filesystem::path path = File();
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(path, ec);
        // A file of 1,048,500 bytes and a 100-byte line would make 1,048,600, over 1,048,576, so
        // the file is set aside first. A missing file sets ec and skips this. An empty one is
        // never renamed, so an oversized line still gets written.
        if (!ec && size > 0 && size + text.size() > kMaxFileBytes) {
            std::filesystem::path old = path;
            old += ".1";
            std::filesystem::rename(path, old, ec);
            // After a failed rename the event is still appended to the full file.
            if (ec) Log::Warning("analytics: the full analytics.jsonl could not be set aside");
        }
        const int fd = OpenOwnerOnly(path);
        std::FILE* file = fd >= 0 ? ::fdopen(fd, "a") : nullptr;
        // fdopen takes over the descriptor only when it succeeds; then fclose closes it, otherwise
        // it has to be closed here.
        if (!file && fd >= 0) ::close(fd);
        bool written = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
        // The text may still sit in the stdio buffer until fclose flushes it, so a full disk can
        // show up only here.
        if (file && std::fclose(file) != 0) written = false;
        if (!written) Log::Warning("analytics: an event could not be written to analytics.jsonl");
        return written;
    }

    std::thread worker_;
};

}  // namespace

std::unique_ptr<AnalyticsService> MakeDesktopAnalytics() { return std::make_unique<DesktopAnalytics>(); }

}  // namespace Engine
