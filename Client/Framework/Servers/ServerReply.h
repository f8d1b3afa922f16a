#pragma once
// Reading the game server's replies: plain text carrying one value after
// "value=" or "url=".
//
// A reply is usable only when the request finished, has no error text (a
// transport failure, an HTTP status of 400 or more, a reply over
// ServerConfig::MaxReplyBytes), its body is not empty and holds the marker.
// Logs give the URL and the body's length, never the body.

#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class HttpRequest;
}

namespace Client::Framework::Servers {

class ServerReply {
public:
    static constexpr std::string_view ValueMarker = "value=";
    static constexpr std::string_view UrlMarker = "url=";

    static bool IsUsable(const Engine::HttpRequest& request, std::string_view marker);
    // The text between the body's first "=" and the next "=" (or the end).
    static std::string Value(std::string_view body);
    // Everything after the body's first "=", surrounding whitespace trimmed
    // (store addresses hold "?id=").
    static std::string Url(std::string_view body);
    // A whole number: decimal digits only, 0 to 2147483647, with surrounding
    // whitespace allowed; anything else is nothing.
    static std::optional<int> Number(std::string_view text);
    // 1 to 64 of ASCII letters, digits, "-", "_" and ".".
    static bool IsUserId(std::string_view id);
    // The body's value as a user id (surrounding whitespace trimmed), or
    // nothing when it is not one.
    static std::optional<std::string> UserId(std::string_view body);
    // "[エラー]" followed by the body as it may be shown to the player: valid
    // UTF-8 (bad bytes become U+FFFD), no control characters, at most 200
    // characters. The dialog showing it must keep rich text off.
    static std::string ErrorText(std::string_view body);
    // One line: who, the URL, and how the request ended (finished or not,
    // error or not, the body's length).
    static void Log(std::string_view who, const Engine::HttpRequest& request);
};

}  // namespace Client::Framework::Servers
