/*
 * Turns the plain-text replies of the game server into checked values. IsUsable decides first
 * whether a finished request may be read at all; Value or Url then cuts the text out of the body,
 * and Number or IsUserId decides whether that text is acceptable. UserId chains the cut, the trim
 * and the check. The functions keep no state, so they can be called in any order.
 */
#include "Client/Framework/Servers/ServerReply.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/utf.h"
#include "engine/net/http.h"

namespace Client::Framework::Servers {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

bool ServerReply::IsUsable(const Engine::HttpRequest& request, std::string_view marker) {
    return request.IsDone() && request.Error().empty() && !request.Text().empty() &&
           request.Text().find(marker) != std::string::npos;
}

std::string ServerReply::Value(std::string_view body) {
    const std::size_t eq = body.find('=');
    if (eq == std::string_view::npos) return "";
    const std::string_view rest = body.substr(eq + 1);
    return std::string(rest.substr(0, rest.find('=')));
}

std::string ServerReply::Url(std::string_view body) {
    const std::size_t eq = body.find('=');
    if (eq == std::string_view::npos) return "";
    return std::string(Trim(body.substr(eq + 1)));
}

std::optional<int> ServerReply::Number(std::string_view text) {
    text = Trim(text);
    // 2147483647 has ten digits, so longer text is refused before the loop and the sum cannot
    // overflow a long long. A ten-digit "2147483648" passes here and is refused by the range check
    // below.
    if (text.empty() || text.size() > 10) return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > 2147483647LL) return std::nullopt;
    return static_cast<int>(value);
}

bool ServerReply::IsUserId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    for (unsigned char c : id) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

std::optional<std::string> ServerReply::UserId(std::string_view body) {
    const std::string value = Value(body);
    const std::string_view id = Trim(value);
    if (!IsUserId(id)) return std::nullopt;
    return std::string(id);
}

std::string ServerReply::ErrorText(std::string_view body) {
    std::u16string shown;
    int characters = 0;
    const std::u16string units = Engine::ToUtf16(body);   // bad bytes are U+FFFD here
    for (std::size_t i = 0; i < units.size() && characters < 200; ++i) {
        const char16_t c = units[i];
        // Dropped control characters and line separators do not count towards the 200.
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029) continue;
        shown += c;
        // A surrogate pair is one character.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size()) shown += units[++i];
        ++characters;
    }
    return "[エラー]" + Engine::ToUtf8(shown);
}

// A request that is not done is reported first, since it has no outcome or length to give yet.
void ServerReply::Log(std::string_view who, const Engine::HttpRequest& request) {
    if (!request.IsDone()) {
        Engine::Log::Info(fmt::format("{} {}: no reply in time", who, request.Url()));
        return;
    }
    Engine::Log::Info(fmt::format("{} {}: {}, {} bytes", who, request.Url(), request.Error().empty() ? "finished" : "failed",
                                  request.Text().size()));
}

}  // namespace Client::Framework::Servers
