// The wrapped string: Base64 of an MS-NRBF stream holding one string, in a
// zero-filled buffer of 256 x 2^k bytes.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdint>
#include <vector>

#include "Client/Framework/Core/PlayerPrefsEx.h"

namespace {

using Client::Framework::Core::PlayerPrefsEx;
using Bytes = std::vector<std::uint8_t>;

// Padded Base64 takes four characters for each started group of three bytes: 256 bytes make 86
// groups, so 344 characters. EVP_EncodeBlock also writes a closing NUL, which lands on the
// string's own terminator and so needs no extra room.
std::string Base64(const Bytes& bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
    return out;
}

// EVP_DecodeBlock counts the bytes that padding stands for as zeros, so 344 characters give 258
// bytes rather than 256. Callers may therefore check a minimum size and fixed offsets, but not the
// exact length. The text must be valid Base64: a result of -1 would turn into a huge size and make
// resize throw.
Bytes Unbase64(const std::string& text) {
    Bytes out(text.size() / 4 * 3);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

// The stream of "[]" as the format lays it out, byte by byte.
const Bytes kBracketsStream = {
    0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // header
    0x06, 0x01, 0x00, 0x00, 0x00, 0x02, 0x5B, 0x5D,                                                        // string
    0x0B};                                                                                                 // end

TEST(WrappedString, EmptyListVector) {
    Bytes buffer = kBracketsStream;
    ASSERT_EQ(buffer.size(), 26u);
    buffer.resize(256, 0);
    // The 26 stream bytes and the zero after them fill nine groups, whose last character is
    // already an A, which leaves 35 characters to spell out. The zeros add 307 more, and since 256
    // = 85 * 3 + 1 the final group holds one byte and ends in two padding signs: 35 + 307 + 2 =
    // 344.
    const std::string expected = "AAEAAAD/////AQAAAAAAAAAGAQAAAAJbXQs" + std::string(307, 'A') + "==";
    EXPECT_EQ(expected.size(), 344u);
    EXPECT_EQ(Base64(buffer), expected);
    EXPECT_EQ(PlayerPrefsEx::Serialize("[]"), expected);
    EXPECT_EQ(PlayerPrefsEx::Deserialize(expected), "[]");
}

// Sizes are counted in UTF-8 bytes; the length prefix grows a byte every 7 bits.
TEST(WrappedString, BufferDoublesFrom256Bytes) {
    const std::string kana = "か";  // 3 bytes
    // A stream takes 22 bytes before the length prefix, then the prefix, the text and one end
    // byte. With 231 bytes of text that is 22 + 2 + 231 + 1 = 256, an exact fit; one byte more
    // needs 512, hence 684 characters. The prefix holds the low seven bits first, with the high
    // bit meaning that more follow: 231 = 128 + 0x67 gives E7 01.
    struct Case {
        std::string text;
        std::size_t base64Size;
        Bytes lengthPrefix;
    } const cases[] = {
        {"", 344, {0x00}},
        {std::string(127, 'a'), 344, {0x7F}},
        {std::string(128, 'a'), 344, {0x80, 0x01}},
        {[&] { std::string t; for (int i = 0; i < 77; ++i) t += kana; return t; }(), 344, {0xE7, 0x01}},  // 231 bytes
        {std::string(232, 'a'), 684, {0xE8, 0x01}},
        {std::string(1000, 'a'), 2732, {0xE8, 0x07}},  // 1025 bytes: 2048
        {std::string(16384, 'a'), 43692, {0x80, 0x80, 0x01}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.size());
        const std::string wrapped = PlayerPrefsEx::Serialize(c.text);
        EXPECT_EQ(wrapped.size(), c.base64Size);
        const Bytes stream = Unbase64(wrapped);
        // Stops the test before the iterators and the index below could run past a stream that
        // came out too short.
        ASSERT_GE(stream.size(), 23 + c.lengthPrefix.size() + c.text.size());
        EXPECT_EQ(Bytes(stream.begin() + 22, stream.begin() + 22 + static_cast<long>(c.lengthPrefix.size())),
                  c.lengthPrefix);
        EXPECT_EQ(stream[22 + c.lengthPrefix.size() + c.text.size()], 0x0B);
        EXPECT_EQ(PlayerPrefsEx::Deserialize(wrapped), c.text);
    }
}

TEST(WrappedString, ReaderIgnoresWhatFollowsTheEnd) {
    Bytes bare = kBracketsStream;
    Bytes zeros = kBracketsStream;
    zeros.resize(zeros.size() + 200, 0);
    Bytes junk = kBracketsStream;
    // The junk opens with the tag of a string record, so a reader that went on after the end byte
    // would meet what looks like a second string.
    junk.insert(junk.end(), {0x06, 0xFF, 0x00, 0x41});
    for (const Bytes* b : {&bare, &zeros, &junk}) EXPECT_EQ(PlayerPrefsEx::Deserialize(Base64(*b)), "[]");
}

TEST(WrappedString, ReaderRefusesWhatHoldsNoString) {
    // Overwrites bytes in place, so the stream keeps its 26 bytes and a refusal comes from the
    // changed value, not from a shifted layout.
    auto edited = [](std::size_t at, std::initializer_list<std::uint8_t> with) {
        Bytes b = kBracketsStream;
        b.erase(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + with.size()));
        b.insert(b.begin() + static_cast<long>(at), with);
        return Base64(b);
    };
    // Keeps the length byte, which promises two bytes of text, but just the first of them.
    Bytes truncated(kBracketsStream.begin(), kBracketsStream.begin() + 24);
    Bytes longLength(kBracketsStream.begin(), kBracketsStream.begin() + 22);
    longLength.insert(longLength.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0x0F});  // 2^35 - 1 bytes
    // These groups add up to zero; what is odd is the sixth byte, as five groups of seven bits
    // already cover 32 bits.
    Bytes sixBytes(kBracketsStream.begin(), kBracketsStream.begin() + 22);
    sixBytes.insert(sixBytes.end(), {0x80, 0x80, 0x80, 0x80, 0x80, 0x00});
    struct Case {
        const char* name;
        std::string wrapped;
    } const cases[] = {
        {"empty text", ""},
        {"not Base64", "AAEAAAD*////"},
        {"not a multiple of four", "AAEAAAD"},
        {"other first record", edited(0, {0x01})},
        {"other version", edited(9, {0x02})},
        {"object of another record", edited(17, {0x05})},
        {"no end record", edited(25, {0x00})},
        {"text cut short", Base64(truncated)},
        {"length beyond 32 bits", Base64(longLength)},
        {"length of six bytes", Base64(sixBytes)},
    };
    // Comparing with nullopt keeps a refusal apart from a stored empty string, which reads back as
    // "".
    for (const auto& c : cases) EXPECT_EQ(PlayerPrefsEx::Deserialize(c.wrapped), std::nullopt) << c.name;
}

}  // namespace
