/*
 * Pins down the text rules at the edge to the web server, without any network: which base
 * addresses may be posted to, how settings become full addresses, and how a reply turns into a
 * value, url, number, user id or error message. Unusable input comes back as nullopt, an empty
 * text or false, so callers have to check before use.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Client/Framework/Servers/ServerConfig.h"
#include "Client/Framework/Servers/ServerReply.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "tests/support/temp_dir.h"

using Client::Framework::Servers::ServerConfig;
using Client::Framework::Servers::ServerReply;

namespace {

TEST(ServerConfig, OnlyHttpsOrHttpToThisMachineIsPostedTo) {
    const struct {
        const char* base;
        bool usable;
    } cases[] = {
        {"https://game.example/api/", true},
        {"HTTPS://game.example/", true},
        {"http://127.0.0.1:8080/", true},
        {"http://127.1.2.3/", true},
        {"http://localhost/", true},
        {"http://[::1]:81/", true},
        {"http://game.example/", false},
        {"http://127.0.0.1.evil.example/", false},
        {"http://127.0.0.1@evil.example/", false},
        {"http://evil.example\\@127.0.0.1/", false},
        {"http://0x7f000001/", false},
        {"http://128.0.0.1/", false},
        {"http://127.0.0.256/", false},
        {"ftp://127.0.0.1/", false},
        {"https:///", false},
        {"https://game.example/ api/", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ServerConfig::IsUsableBase(c.base), c.usable) << c.base;
}

TEST(ServerConfig, TheBaseComesFromTheSettingsEmptyByDefaultAndRefusedOnesPostNothing) {
    Testing::TempDir dir;
    Engine::Settings::SetFile(dir / "none.json");
    EXPECT_EQ(ServerConfig::BaseURL(), "");
    EXPECT_EQ(ServerConfig::Address("Test", ServerConfig::CreateUserIdAPI), std::nullopt);

    dir.Write("settings.json", R"({"ServerBaseURL": "https://game.example/api", "FormURL": "https://form.example/?a={0}"})");
    Engine::Settings::SetFile(dir / "settings.json");
    // The file gives no final slash; it is added so that the API path can be appended directly.
    EXPECT_EQ(ServerConfig::BaseURL(), "https://game.example/api/");
    EXPECT_EQ(ServerConfig::Address("Test", ServerConfig::CreateUserIdAPI), "https://game.example/api/common/create_userid.php");
    EXPECT_EQ(ServerConfig::FormURL(), "https://form.example/?a={0}");
    EXPECT_EQ(ServerConfig::FormKrURL(), "");

    dir.Write("settings.json", R"({"ServerBaseURL": "http://secret-host.example/"})");
    Engine::Settings::SetFile(dir / "settings.json");
    Engine::LogCapture log;
    EXPECT_EQ(ServerConfig::Address("Test", ServerConfig::GemSetAPI), std::nullopt);
    EXPECT_TRUE(log.Contains("Test: ServerBaseURL must be https"));
    EXPECT_FALSE(log.Contains("secret-host"));   // setting values are not logged
    // Settings are process-wide; without this the refused base would stay set for later tests.
    Engine::Settings::SetFile(dir / "none.json");
}

TEST(ServerReply, ValuesUrlsAndNumbers) {
    EXPECT_EQ(ServerReply::Value("value=abc"), "abc");
    // Value ends at a second "=", while Url keeps the rest, as an address may hold "=" in its
    // query.
    EXPECT_EQ(ServerReply::Value("value=abc=def"), "abc");
    EXPECT_EQ(ServerReply::Value("value="), "");
    EXPECT_EQ(ServerReply::Value("no marker"), "");
    EXPECT_EQ(ServerReply::Url("url=https://store.example/app?id=com.tolvane.word\n"), "https://store.example/app?id=com.tolvane.word");
    // Url only cuts and trims; judging the address is left to the caller.
    EXPECT_EQ(ServerReply::Url("url=  javascript:x "), "javascript:x");

    // Digits only once trimmed, without a sign, up to 2147483647; one more gives nullopt. That
    // keeps a broken reply apart from a real 0.
    const struct {
        const char* text;
        std::optional<int> number;
    } numbers[] = {
        {"0", 0}, {"12", 12}, {" 12\r\n", 12}, {"2147483647", 2147483647}, {"0007", 7},
        {"2147483648", std::nullopt}, {"99999999999", std::nullopt}, {"-5", std::nullopt}, {"+5", std::nullopt},
        {"12abc", std::nullopt}, {"1 2", std::nullopt}, {"", std::nullopt}, {"  ", std::nullopt}, {"1.5", std::nullopt},
    };
    for (const auto& c : numbers) EXPECT_EQ(ServerReply::Number(c.text), c.number) << c.text;
}

TEST(ServerReply, UserIdsAreShortPlainTexts) {
    // The longest accepted id has 64 characters; the long text in the second list has 65.
    for (const char* ok : {"a", "kg-user-1", "240101-0900-0542", "A.b_C-9", "x123456789012345678901234567890123456789012345678901234567890123"})
        EXPECT_TRUE(ServerReply::IsUserId(ok)) << ok;
    for (const char* bad : {"", "a b", "a/b", "<script>", "a\n", "ü", "x1234567890123456789012345678901234567890123456789012345678901234"})
        EXPECT_FALSE(ServerReply::IsUserId(bad)) << bad;
    // The line end is trimmed before the check, which by itself refuses "a\n".
    EXPECT_EQ(ServerReply::UserId("value=kg-user-1\n"), "kg-user-1");
    EXPECT_EQ(ServerReply::UserId("value="), std::nullopt);
    EXPECT_EQ(ServerReply::UserId("value=../x"), std::nullopt);
}

TEST(ServerReply, ErrorTextsAreShortCleanUtf8) {
    EXPECT_EQ(ServerReply::ErrorText("Internal Server Error"), "[エラー]Internal Server Error");
    // Control characters go, ESC and DEL among them; the printable rest of the escape sequence,
    // "[31m", stays.
    EXPECT_EQ(ServerReply::ErrorText("a\r\nb\tc\x1b[31md\x7f"), "[エラー]abc[31md");
    // C3 opens a two-byte character that 28 cannot continue, so C3 alone becomes U+FFFD and the
    // "(" survives.
    EXPECT_EQ(ServerReply::ErrorText("bad \xC3\x28 byte"), "[エラー]bad \xEF\xBF\xBD( byte");
    EXPECT_EQ(ServerReply::ErrorText(std::string(300, 'x')), "[エラー]" + std::string(200, 'x'));
    // The limit of 200 counts characters, not bytes, and leaves out the prefix: 600 bytes of kana,
    // 800 of emoji. Counting 16-bit units would keep only 100 emoji.
    std::string kana;
    for (int i = 0; i < 250; ++i) kana += "あ";
    std::string emoji;
    for (int i = 0; i < 250; ++i) emoji += "\xF0\x9F\x98\x80";   // outside the 16-bit plane: one character each
    std::string expectedKana, expectedEmoji;
    for (int i = 0; i < 200; ++i) expectedKana += "あ", expectedEmoji += "\xF0\x9F\x98\x80";
    EXPECT_EQ(ServerReply::ErrorText(kana), "[エラー]" + expectedKana);
    EXPECT_EQ(ServerReply::ErrorText(emoji), "[エラー]" + expectedEmoji);
}

TEST(ServerConfig, TheDeviceIsSentByItsMemberName) {
    // The device field of the posted bodies carries this name, as in "device=android".
    EXPECT_EQ(ServerConfig::Name(ServerConfig::Device), "android");
    EXPECT_EQ(ServerConfig::Name(ServerConfig::DeviceType::ios), "ios");
    EXPECT_EQ(ServerConfig::Name(ServerConfig::DeviceType::none), "none");
}

}  // namespace
