/*
 * Reads addresses from the engine settings and decides whether the game server's may be used for a
 * request. Address takes the base from BaseURL, checks it with IsUsableBase and appends the path;
 * an empty or refused base gives nothing but a log line. IsUsableBase gets scheme and host from
 * HostOf and accepts https for any host, but http only for this machine. The form and redirect
 * addresses are returned as set, without that check.
 */
#include "Client/Framework/Servers/ServerConfig.h"

#include <cctype>

#include "engine/core/log.h"
#include "engine/core/settings.h"

namespace Client::Framework::Servers {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The inner cast is needed because std::tolower is undefined for a negative char other than
    // EOF.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Four decimal parts, each 0-255, the first 127.
bool IsLoopbackIPv4(std::string_view host) {
    int parts = 0;
    std::size_t i = 0;
    while (i <= host.size()) {
        std::size_t end = host.find('.', i);
        if (end == std::string_view::npos) end = host.size();
        const std::string_view part = host.substr(i, end - i);
        // The limit of three digits also keeps value at 999 or less, so it cannot overflow.
        if (part.empty() || part.size() > 3) return false;
        int value = 0;
        for (char c : part) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        if (value > 255 || (parts == 0 && value != 127)) return false;
        ++parts;
        // After the last part i is size + 1, which ends the loop. A dot at the end leaves i at
        // size, so one more, empty part is met and refused.
        i = end + 1;
    }
    // Short forms such as 127.1 have fewer parts and are refused.
    return parts == 4;
}

}  // namespace

std::string_view ServerConfig::Name(DeviceType type) {
    switch (type) {
        case DeviceType::ios: return "ios";
        case DeviceType::android: return "android";
        case DeviceType::none: break;
    }
    return "none";
}

std::string ServerConfig::BaseURL() {
    std::string base = Engine::Settings::Get("ServerBaseURL", "");
    // Address appends its path directly, so the slash is added here. An empty base stays empty,
    // because Address tests for that.
    if (!base.empty() && base.back() != '/') base += '/';
    return base;
}

std::string ServerConfig::FormURL() { return Engine::Settings::Get("FormURL", ""); }
std::string ServerConfig::FormKrURL() { return Engine::Settings::Get("FormKrURL", ""); }
std::string ServerConfig::RedirectURL() { return Engine::Settings::Get("RedirectURL", ""); }

std::optional<ServerConfig::Host> ServerConfig::HostOf(std::string_view url) {
    // These characters could make another URL reader see a different host: @ ends a user part, and
    // some readers take a backslash as a slash.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7F || c == '\\' || c == '@') return std::nullopt;
    const std::string lower = Lower(url);
    const std::size_t colon = lower.find("://");
    if (colon == std::string::npos) return std::nullopt;
    Host out{lower.substr(0, colon), ""};
    if (out.scheme != "http" && out.scheme != "https") return std::nullopt;
    std::string_view authority = std::string_view(lower).substr(colon + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // An IPv6 host holds colons itself, so it is taken from between the brackets; cutting [::1]:80
    // at its first colon would leave only the bracket.
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        out.host = std::string(authority.substr(1, close - 1));
    } else {
        out.host = std::string(authority.substr(0, authority.find(':')));
    }
    if (out.host.empty()) return std::nullopt;
    return out;
}

bool ServerConfig::IsUsableBase(std::string_view base) {
    const auto host = HostOf(base);
    if (!host) return false;
    if (host->scheme == "https") return true;
    // HostOf has already lowered the host, so exact comparisons are enough here.
    return host->host == "localhost" || host->host == "::1" || IsLoopbackIPv4(host->host);
}

std::optional<std::string> ServerConfig::Address(std::string_view who, std::string_view path) {
    const std::string base = BaseURL();
    if (base.empty()) {
        Engine::Log::Info(std::string(who) + ": no game server is set (ServerBaseURL); nothing posted");
        return std::nullopt;
    }
    if (!IsUsableBase(base)) {
        Engine::Log::Warning(std::string(who) + ": ServerBaseURL must be https, or http to this machine; nothing posted");
        return std::nullopt;
    }
    return base + std::string(path);
}

}  // namespace Client::Framework::Servers
