/*
 * Stores each value with a salted MD5 check and the index of its salt, and returns a stored value
 * only if the check recomputed from it matches. Setters write the value, then call
 * WriteCompanions; getters read the raw value, rebuild the same text and call CheckPasses, so both
 * sides must format a value identically. Serialize and Deserialize are a separate layer that
 * frames a text as a binary stream in Base64 without touching the store. The salt table starts out
 * empty, so Initialize must run before a check value is computed.
 */
#include "Client/Framework/Core/PlayerPrefsEx.h"

#include <array>
#include <climits>
#include <cmath>
#include <random>

#include <fmt/format.h>
#include <openssl/evp.h>

#include "Client/Framework/Core/PlayerPrefsExFormat.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"

namespace Client::Framework::Core {
namespace {

using PlayerPrefsExFormat::kIntegrityConstant;

// Both suffixes are part of the stored key names: after a change here, the companions of entries
// already saved would no longer be found.
constexpr const char* kCheckSuffix = "_encryption_check";
constexpr const char* kSaltSuffix = "_used_key";

// The salt table as Initialize installs it.
std::array<std::string_view, PlayerPrefsExFormat::kSalts.size()> salts;

// Salt indices come from a generator of their own, so saving never moves the
// game's shared random sequence.
Engine::RandomStream& SaltIndices() {
    // Built and seeded on the first call, then kept for the life of the process.
    static Engine::RandomStream stream(std::random_device{}());
    return stream;
}

Engine::PrefStore& Store() { return Engine::Prefs::Store(); }

// Writes two digits per byte, high half first, so a byte 0x3f becomes "3f". A failure gives an
// empty string, which CheckPasses must not take for a match.
std::string Md5Hex(std::string_view input) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(input.data(), input.size(), digest, &size, EVP_md5(), nullptr) != 1) {
        Engine::Log::Error("PlayerPrefsEx: MD5 is not available");
        return {};
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex(size * 2, '0');
    for (unsigned int i = 0; i < size; ++i) {
        hex[2 * i] = kDigits[digest[i] >> 4];
        hex[2 * i + 1] = kDigits[digest[i] & 0xf];
    }
    return hex;
}

// Joins the parts with underscores in a fixed order; SetInt("gold", 5) hashes gold, int, the
// constant, the salt and 5. The order and the separators are part of the stored format. The index
// is not checked here, so callers pass one within the table.
std::string CheckValue(const std::string& key, std::string_view kind, int saltIndex, std::string_view valueText) {
    return Md5Hex(fmt::format("{}_{}_{}_{}_{}", key, kind, kIntegrityConstant,
                              salts[static_cast<std::size_t>(saltIndex)], valueText));
}

// Writes both companions of a value just written under key.
void WriteCompanions(const std::string& key, std::string_view kind, std::string_view valueText, bool save) {
    auto& store = Store();
    // The upper bound is excluded: five salts give an index from 0 to 4.
    const int saltIndex = SaltIndices().Range(0, static_cast<int>(salts.size()));
    store.SetString(key + kCheckSuffix, CheckValue(key, kind, saltIndex, valueText));
    store.SetInt(key + kSaltSuffix, saltIndex);
    // Flushing last lets one flush cover the value and both companions.
    if (save) store.Flush();
}

// The check value is never empty, so comparing with the stored text (""
// when the entry is absent or no text) also covers the entry's existence.
bool CheckPasses(const std::string& key, std::string_view kind, std::string_view valueText) {
    auto& store = Store();
    const int saltIndex = store.GetInt(key + kSaltSuffix);
    // The index comes from storage, so it is checked before it selects from the array; -1 or 5
    // fails the check instead of reading outside the table.
    if (saltIndex < 0 || saltIndex >= static_cast<int>(salts.size())) return false;
    const std::string expected = CheckValue(key, kind, saltIndex, valueText);
    // Without the emptiness test, a failed MD5 would equal the "" of an absent check entry and
    // pass.
    return !expected.empty() && store.GetString(key + kCheckSuffix) == expected;
}

// The value x 1000 in single precision, floored, in the general format with
// at most seven significant digits ("1.234568E+07" from ten million on).
std::string FloatCheckText(float value) {
    // 1.2345 gives 1234, and -0.0005 gives -1 because floor rounds downwards. A finite value too
    // large to be multiplied by 1000 becomes infinite here and is spelled as such below.
    const float scaled = std::floor(value * 1000.0f);
    if (std::isnan(scaled)) return "NaN";
    if (std::isinf(scaled)) return scaled > 0 ? "Infinity" : "-Infinity";
    if (scaled == 0) return "0";  // -0 too
    return fmt::format("{:.7G}", scaled);
}

// ---------------------------------------------------------------------------
// MS-NRBF: a serialisation header, one BinaryObjectString, MessageEnd.

constexpr std::uint8_t kSerializationHeader = 0;
constexpr std::uint8_t kBinaryObjectString = 6;
constexpr std::uint8_t kMessageEnd = 11;
constexpr std::size_t kFirstBufferSize = 256;

// Writes the lowest byte first: 1 becomes 01 00 00 00 and -1 becomes four FF bytes.
void PutInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

// A forward-only cursor whose reads answer false rather than run past the end. It keeps a
// reference, so the vector must outlive it. A failed Length may already have consumed bytes, so
// the caller should give up after a false.
class StreamReader {
public:
    explicit StreamReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    bool Byte(std::uint8_t& out) {
        if (pos_ >= bytes_.size()) return false;
        out = bytes_[pos_++];
        return true;
    }

    bool Int32(std::int32_t& out) {
        // pos_ never exceeds the size, so this subtraction cannot wrap.
        if (bytes_.size() - pos_ < 4) return false;
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(bytes_[pos_++]) << (8 * i);
        out = static_cast<std::int32_t>(bits);
        return true;
    }

    // A length: 7 bits a byte, least significant first, at most 5 bytes.
    bool Length(std::size_t& out) {
        // Five groups of 7 bits can reach 35 bits, hence the 64-bit accumulator. The bytes AC 02
        // read as 0x2C + 2 x 128 = 300.
        std::uint64_t value = 0;
        for (int i = 0; i < 5; ++i) {
            std::uint8_t b = 0;
            if (!Byte(b)) return false;
            value |= static_cast<std::uint64_t>(b & 0x7f) << (7 * i);
            if (!(b & 0x80)) {
                if (value > INT32_MAX) return false;
                out = static_cast<std::size_t>(value);
                return true;
            }
        }
        // The fifth byte still announced another one, so this is no valid length.
        return false;
    }

    bool Text(std::size_t size, std::string& out) {
        // Comparing with the bytes left, rather than adding size to pos_, keeps a huge length from
        // overflowing.
        if (bytes_.size() - pos_ < size) return false;
        out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), size);
        pos_ += size;
        return true;
    }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t pos_ = 0;
};

std::string Base64Encode(const std::vector<std::uint8_t>& bytes) {
    // Four characters for every three bytes, rounded up: 256 bytes give 4 x 86 = 344.
    // EVP_EncodeBlock also writes a closing zero, which lands on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                        static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
    // Whole groups of four are required, and the length must fit the int that EVP_DecodeBlock
    // takes. With at least four characters, the subtraction in the padding loop below cannot wrap.
    if (text.empty() || text.size() % 4 != 0 || text.size() > INT_MAX) return std::nullopt;
    std::vector<std::uint8_t> out(text.size() / 4 * 3);
    const int written = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (written < 0) return std::nullopt;
    // EVP_DecodeBlock turns padding into zero bytes; drop them.
    std::size_t size = static_cast<std::size_t>(written);
    // Looks at the last two characters at most: "QQ==" decodes to three bytes, of which two are
    // dropped.
    for (std::size_t i = text.size(); i > text.size() - 2 && text[i - 1] == '='; --i) --size;
    out.resize(size);
    return out;
}

}  // namespace

void PlayerPrefsEx::Initialize() {
    // Makes repeated calls cheap, as when AddInt goes through GetInt and SetInt.
    if (initialized) return;
    std::copy(PlayerPrefsExFormat::kSalts.begin(), PlayerPrefsExFormat::kSalts.end(), salts.begin());
    initialized = true;
}

// ---------------------------------------------------------------------------
// Guarded native kinds

void PlayerPrefsEx::SetInt(const std::string& key, int value, bool save) {
    Initialize();
    Store().SetInt(key, value);
    // The kind word is hashed too, so GetFloat and GetString reject an entry written here.
    WriteCompanions(key, "int", std::to_string(value), save);
}

void PlayerPrefsEx::AddInt(const std::string& key, int value, bool save) {
    Initialize();
    // An absent or failing entry counts as 0, so the sum restarts from value. 2147483647 + 1 is
    // formed without signed overflow, then stored as -2147483648.
    const std::int64_t sum = static_cast<std::int64_t>(GetInt(key, 0)) + value;
    SetInt(key, static_cast<int>(sum), save);  // wraps modulo 2^32
}

int PlayerPrefsEx::GetInt(const std::string& key, int defValue) {
    Initialize();
    const int value = Store().GetInt(key);
    return CheckPasses(key, "int", std::to_string(value)) ? value : defValue;
}

void PlayerPrefsEx::SetFloat(const std::string& key, float value, bool save) {
    Initialize();
    Store().SetFloat(key, value);
    WriteCompanions(key, "float", FloatCheckText(value), save);
}

float PlayerPrefsEx::GetFloat(const std::string& key) {
    Initialize();
    const float value = Store().GetFloat(key);
    return CheckPasses(key, "float", FloatCheckText(value)) ? value : 0.0f;
}

void PlayerPrefsEx::SetString(const std::string& key, const std::string& value, bool save) {
    Initialize();
    Store().SetString(key, value);
    WriteCompanions(key, "string", value, save);
}

// A saved empty string and a failed check look the same to the caller.
std::string PlayerPrefsEx::GetString(const std::string& key) {
    Initialize();
    std::string value = Store().GetString(key);
    return CheckPasses(key, "string", value) ? value : std::string();
}

void PlayerPrefsEx::SetLong(const std::string& key, std::int64_t value, bool save) {
    Initialize();
    // Stored under the kind "string", so GetString can read the digits while GetInt answers its
    // default.
    SetString(key, std::to_string(value), save);
}

std::int64_t PlayerPrefsEx::GetLong(const std::string& key) {
    Initialize();
    const std::string text = GetString(key);
    if (text.empty()) return 0;  // the default text "0"
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test rejects trailing characters: "12abc" parses as 12 but stops at the a. A number
    // beyond 64 bits is reported through ec.
    if (ec != std::errc{} || end != text.data() + text.size()) {
        Engine::Log::Warning(fmt::format("PlayerPrefsEx: \"{}\" holds no 64-bit integer", key));
        return 0;
    }
    return value;
}

// ---------------------------------------------------------------------------
// JSON

std::string PlayerPrefsEx::DumpJson(const nlohmann::ordered_json& json) {
    // Invalid UTF-8 in a text becomes U+FFFD instead of throwing.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<std::string> PlayerPrefsEx::ReadWrapped(const std::string& key, const char* logPrefix) {
    Initialize();
    if (!HasKey(key)) return std::nullopt;
    // A failing check makes GetString answer "", which Deserialize turns into no value. A wrapped
    // empty text still comes back as a present, empty string.
    auto text = Deserialize(GetString(key));
    if (text && logPrefix && Engine::Log::Enabled()) Engine::Log::Info(logPrefix + Engine::Json::PreviewText(*text));
    return text;
}

void PlayerPrefsEx::LogUnmappable(const std::string& key, std::string_view why) {
    Engine::Log::Warning(fmt::format("PlayerPrefsEx: \"{}\" reads as empty: {}", key, why));
}

// ---------------------------------------------------------------------------
// Wrapped strings

std::string PlayerPrefsEx::Serialize(std::string_view text) {
    // The same limit as in StreamReader::Length, so whatever is written can be read back.
    if (text.size() > INT32_MAX) {
        Engine::Log::Error("PlayerPrefsEx: a text too long to wrap");
        return {};
    }
    std::vector<std::uint8_t> stream;
    // The framing takes at most 28 bytes: 22 before the length, up to 5 for the length and 1 for
    // the end record.
    stream.reserve(32 + text.size());
    stream.push_back(kSerializationHeader);
    PutInt32(stream, 1);   // root id
    PutInt32(stream, -1);  // header id
    PutInt32(stream, 1);   // major version
    PutInt32(stream, 0);   // minor version
    stream.push_back(kBinaryObjectString);
    PutInt32(stream, 1);  // object id
    // Writes the length in the form StreamReader::Length reads: 300 becomes AC 02. The loop body
    // runs at least once, so an empty text still gets its single 00 byte.
    for (std::size_t n = text.size(); ; n >>= 7) {
        if (n < 0x80) {
            stream.push_back(static_cast<std::uint8_t>(n));
            break;
        }
        stream.push_back(static_cast<std::uint8_t>((n & 0x7f) | 0x80));
    }
    stream.insert(stream.end(), text.begin(), text.end());
    stream.push_back(kMessageEnd);

    // The stream's buffer grows by doubling from 256 bytes, and the whole
    // buffer, zero tail included, is what gets encoded.
    std::size_t size = kFirstBufferSize;
    while (size < stream.size()) size *= 2;
    // A text of 300 bytes makes a stream of 325, padded to 512.
    stream.resize(size, 0);
    return Base64Encode(stream);
}

std::optional<std::string> PlayerPrefsEx::Deserialize(std::string_view wrapped) {
    const auto bytes = Base64Decode(wrapped);
    if (!bytes) return std::nullopt;
    StreamReader in(*bytes);
    std::uint8_t record = 0;
    std::int32_t rootId = 0, headerId = 0, major = 0, minor = 0, objectId = 0;
    if (!in.Byte(record) || record != kSerializationHeader) return std::nullopt;
    // The three ids are read only to move past them; of the header, only the version is compared.
    if (!in.Int32(rootId) || !in.Int32(headerId) || !in.Int32(major) || !in.Int32(minor)) return std::nullopt;
    if (major != 1 || minor != 0) return std::nullopt;
    if (!in.Byte(record) || record != kBinaryObjectString || !in.Int32(objectId)) return std::nullopt;
    std::size_t size = 0;
    std::string text;
    // Length must succeed first, since Text relies on the size it sets.
    if (!in.Length(size) || !in.Text(size, text)) return std::nullopt;
    if (!in.Byte(record) || record != kMessageEnd) return std::nullopt;
    return text;
}

// ---------------------------------------------------------------------------
// Keys and the store

bool PlayerPrefsEx::HasKey(const std::string& key) {
    Initialize();
    return Store().HasKey(key);
}

// Removes the companions with the value so that none are left behind. It does not flush; call Save
// for that.
void PlayerPrefsEx::DeleteKey(const std::string& key) {
    Initialize();
    auto& store = Store();
    store.DeleteKey(key);
    store.DeleteKey(key + kCheckSuffix);
    store.DeleteKey(key + kSaltSuffix);
}

void PlayerPrefsEx::DeleteAll() { Store().DeleteAll(); }

void PlayerPrefsEx::Save() { Store().Flush(); }

}  // namespace Client::Framework::Core
