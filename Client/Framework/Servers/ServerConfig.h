#pragma once
// The constants of the exchanges with the game's own web server.
//
// The base address is the setting "ServerBaseURL" (Engine::Settings), empty
// by default: the game ships without a server. An exchange posts only to a
// base that is https, or http to this machine (127.x.x.x, localhost, ::1);
// with an empty or refused base it writes one log line and takes its
// failure road without posting (the user id is then made on the device:
// UserIdManager). The form addresses and the short link are settings too.
// Setting values are never logged.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Client::Framework::Servers {

class ServerConfig {
public:
    // The member name is sent as the form field "device".
    enum class DeviceType { none = 0, ios = 1, android = 2 };
    static std::string_view Name(DeviceType type);
    static constexpr DeviceType Device = DeviceType::android;

    static std::string BaseURL();     // "ServerBaseURL", ending in "/" when set
    // The feedback form, and the one for the language "kr": {0} device name,
    // {1} application version, {2} user id.
    static std::string FormURL();     // "FormURL"
    static std::string FormKrURL();   // "FormKrURL"
    static std::string RedirectURL(); // "RedirectURL" (not used)

    static constexpr std::string_view ForceUpdateAPI = "common/forceupdate.php";
    static constexpr std::string_view CreateUserIdAPI = "common/create_userid.php";
    static constexpr std::string_view OperationCoinCheckAPI = "common/operationgemcheck.php";
    static constexpr std::string_view OperationCoinDeleteAPI = "common/operationgemdelete.php";
    static constexpr std::string_view GemBalanceAPI = "common/getgembalance.php";
    static constexpr std::string_view GemAdditionAPI = "common/gemaddition.php";             // not used
    static constexpr std::string_view GemSetAPI = "common/gemset.php";
    static constexpr std::string_view InterstitialIntervalAPI = "brackmere/interstitial_interval.php";  // not used
    static constexpr std::string_view StageProgressAPI = "brackmere/stageprogress.php";
    static constexpr std::string_view StageProgressVerAPI = "brackmere/stageprogress_version.php";
    static constexpr std::string_view OpenCheckAPI = "common/opencheck.php";                 // not used
    static constexpr std::string_view DeviceChangeGenerateAPI = "common/devicechangegenerate.php";
    static constexpr std::string_view DeviceChangeExecuteAPI = "common/devicechangeexecute.php";
    static constexpr std::string_view DeviceChangeDeleteAPI = "common/devciechangedelete.php";

    // Replies longer than this fail.
    static constexpr std::size_t MaxReplyBytes = 64 * 1024;

    // Whether a base address may be posted to (see above). Addresses with
    // user info ("@"), backslashes, spaces or control characters are refused.
    static bool IsUsableBase(std::string_view base);
    // The lower-cased scheme ("http", "https") and host of an http(s)
    // address without port, user info, backslashes, spaces or control
    // characters; nothing for any other text. An IPv6 host keeps no brackets.
    struct Host {
        std::string scheme;
        std::string host;
    };
    static std::optional<Host> HostOf(std::string_view url);
    // BaseURL() + path, or nothing (one log line naming who) when the base is
    // empty or refused.
    static std::optional<std::string> Address(std::string_view who, std::string_view path);
    static bool HasBaseURL() { return !BaseURL().empty(); }
};

}  // namespace Client::Framework::Servers
