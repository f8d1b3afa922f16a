/*
 * Turns resource paths into assets held in memory. A path first passes IsSafePath; the loaders of
 * files then let Probe pick a file by extension, read it and wrap the result, while templates come
 * from a registry instead. Sheets go on to ParseSheet, which checks the atlas, decodes its image
 * and builds the sprites around that one texture. The helpers in the unnamed namespace don't check
 * the path again, so a new loader must call IsSafePath before Probe. No state is kept between
 * calls.
 */
#include "engine/resources/resources.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <fmt/format.h>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include "engine/core/application.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/resources/internal/image_decode.h"

namespace Engine {

namespace {

namespace fs = std::filesystem;

// A path made printable for a log line (a NUL would cut it short).
std::string Printable(std::string_view path) {
    std::string out;
    for (char c : path) {
        if (c == '\0') {
            out += "\\0";
        } else {
            out += c;
        }
    }
    return out;
}

// The first existing regular file <root>/<path><ext> for the extensions in
// order; empty when there is none.
fs::path Probe(std::string_view path, std::initializer_list<std::string_view> extensions) {
    // Joining with an absolute path would drop the root and use that path alone, which is why
    // callers refuse a leading "/" before they get here.
    const fs::path base = Application::ResourceRoot() / fs::path(path);
    for (std::string_view ext : extensions) {
        fs::path file = base;
        // += appends to the name and replaces nothing, so "a.b" is looked up as "a.b.json". With
        // the error code overload a failed lookup counts as no file instead of throwing.
        file += ext;
        std::error_code ec;
        if (fs::is_regular_file(file, ec)) return file;
    }
    return {};
}

std::optional<std::string> ReadResourceFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    // An empty file yields an empty string, not a failure: inserting nothing sets the fail bit of
    // content, while the test below looks at in.
    if (in) content << in.rdbuf();
    if (!in || in.bad()) {
        Log::Warning(fmt::format("Resource file could not be read: {}", file.string()));
        return std::nullopt;
    }
    return std::move(content).str();
}

// ---- WAV header ---------------------------------------------------------------

std::uint32_t LittleEndian32(const char* p) {
    // Going through unsigned char keeps bytes from 0x80 up from being sign-extended, which would
    // set all the higher bits. Bytes 44 AC 00 00 (hex) give 0xAC44, that is 44100.
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
           static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

// Seconds of sound from the RIFF chunks "fmt " (byte rate) and "data"; 0 when
// the header cannot be read.
float WavLength(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<char, 12> riff{};
    if (!in.read(riff.data(), riff.size()) || std::string_view(riff.data(), 4) != "RIFF" ||
        std::string_view(riff.data() + 8, 4) != "WAVE")
        return 0;
    std::uint32_t byteRate = 0;
    std::array<char, 8> chunk{};
    // Walks the chunks by their 8-byte headers, id then size, until "data" is found. A file that
    // ends before that leaves the loop and gives 0.
    while (in.read(chunk.data(), chunk.size())) {
        const std::string_view id(chunk.data(), 4);
        const std::uint32_t size = LittleEndian32(chunk.data() + 4);
        if (id == "fmt ") {
            std::array<char, 16> fmtChunk{};
            if (size < fmtChunk.size() || !in.read(fmtChunk.data(), fmtChunk.size())) return 0;
            // The byte rate sits at offset 8 of the chunk's body. The seek then skips what is left
            // beyond the 16 bytes read, plus the pad byte: a size of 18 skips 2 more.
            byteRate = LittleEndian32(fmtChunk.data() + 8);
            in.seekg(static_cast<std::streamoff>(size - fmtChunk.size() + (size & 1)), std::ios::cur);
        } else if (id == "data") {
            // 176400 bytes at 88200 bytes per second give 2 seconds. A "data" chunk ahead of "fmt
            // " finds the rate still 0 and gives 0, without a division by zero.
            return byteRate > 0 ? static_cast<float>(static_cast<double>(size) / byteRate) : 0.0f;
        } else {
            in.seekg(static_cast<std::streamoff>(size) + (size & 1), std::ios::cur);  // chunks are padded to even sizes
        }
    }
    return 0;
}

// ---- Sprite sheets --------------------------------------------------------------

// Reads a JSON array of numbers, one per component of the vector; each must
// be finite within the float range.
template <class V>
bool ReadNumbers(const nlohmann::json& value, int n, V& out) {
    if (!value.is_array() || value.size() != static_cast<std::size_t>(n)) return false;
    for (int i = 0; i < n; ++i) {
        if (!value[i].is_number()) return false;
        const double d = value[i].get<double>();
        // The negated form also refuses NaN, for which every comparison is false. A value such as
        // 1e39 is a valid double but too large for the cast to float.
        if (!(std::abs(d) <= std::numeric_limits<float>::max())) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

// A member that is a JSON integer within the int range (get<int> would wrap
// a larger one into it).
bool IsInt(const nlohmann::json& object, const char* key) {
    if (!object.contains(key)) return false;
    const auto& v = object[key];
    // Unsigned values are compared as unsigned, since a huge one read as int64 could turn negative
    // and slip under the upper limit. 4294967297 is refused here rather than wrapping to 1.
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    return v.is_number_integer() && v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
           v.get<std::int64_t>() <= std::numeric_limits<int>::max();
}

// Builds the whole sheet or nothing: the first fault logs one reason through fail and returns
// nullopt, dropping the sprites made so far.
std::optional<std::vector<std::shared_ptr<Sprite>>> ParseSheet(std::string_view path, const fs::path& atlasFile,
                                                               const std::string& atlasText) {
    auto fail = [&](std::string_view why) {
        Log::Warning(fmt::format("Sprite sheet {} is broken: {}", path, why));
        return std::nullopt;
    };
    const auto atlas = Json::Parse(atlasText);
    if (!atlas.is_object()) return fail("the atlas is not a JSON object");
    if (!atlas.contains("image") || !atlas["image"].is_string()) return fail("no \"image\"");
    if (!atlas.contains("sprites") || !atlas["sprites"].is_array()) return fail("no \"sprites\" list");

    const std::string image = atlas["image"].get<std::string>();
    // The image name comes from the file's content, so it gets the same check as a path from a
    // caller. A "/" is allowed, so the image may lie in a folder below the atlas.
    if (!Resources::IsSafePath(image)) return fail("refused image name");
    std::string error;
    std::shared_ptr<Texture> texture = Detail::DecodeImage(atlasFile.parent_path() / image, error);
    if (!texture) return fail(fmt::format("image {} not decoded: {}", image, error));
    // Both sizes are optional: one that is missing or not an int is not compared. A mismatch means
    // the rectangles were laid out for another picture.
    if ((IsInt(atlas, "width") && atlas["width"].get<int>() != texture->width) ||
        (IsInt(atlas, "height") && atlas["height"].get<int>() != texture->height))
        return fail("the image size differs from the atlas");

    std::vector<std::shared_ptr<Sprite>> sprites;
    for (const auto& entry : atlas["sprites"]) {
        // Each accepted entry adds one sprite, so sprites.size() is also the index of the entry
        // being read, counted from 0.
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() || !IsInt(entry, "x") ||
            !IsInt(entry, "y") || !IsInt(entry, "w") || !IsInt(entry, "h"))
            return fail(fmt::format("sprite {} lacks a name or x, y, w, h", sprites.size()));
        auto sprite = std::make_shared<Sprite>();
        sprite->name = entry["name"].get<std::string>();
        const int x = entry["x"].get<int>(), y = entry["y"].get<int>();
        const int w = entry["w"].get<int>(), h = entry["h"].get<int>();
        // Subtracting from the image size avoids the overflow that x + w could run into; w is
        // known not to be negative by then. In an image 256 wide, a sprite with w 64 may start at
        // x 192 at most. Empty rectangles pass.
        if (x < 0 || y < 0 || w < 0 || h < 0 || x > texture->width - w || y > texture->height - h)
            return fail(fmt::format("sprite {} lies outside the image", Json::PreviewText(sprite->name)));
        sprite->texture = texture;
        sprite->rect = Rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
        // The centre holds unless the entry has its own pivot, read below. A border left out stays
        // as Sprite sets it up.
        sprite->pivot = Vector2{0.5f, 0.5f};
        if (entry.contains("border") && !ReadNumbers(entry["border"], 4, sprite->border))
            return fail(fmt::format("sprite {} has a bad border", Json::PreviewText(sprite->name)));
        if (entry.contains("pivot") && !ReadNumbers(entry["pivot"], 2, sprite->pivot))
            return fail(fmt::format("sprite {} has a bad pivot", Json::PreviewText(sprite->name)));
        sprites.push_back(std::move(sprite));
    }
    return sprites;
}

}  // namespace

// ---- Paths ------------------------------------------------------------------------

bool Resources::IsSafePath(std::string_view path) {
    // ".." is refused anywhere, even inside a name such as "a..b", not just as a whole segment.
    const bool refused = path.empty() || path.front() == '/' || path.find("..") != std::string_view::npos ||
                         path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos;
    if (refused) Log::Warning(fmt::format("Resource path refused: \"{}\"", Json::PreviewText(Printable(path))));
    return !refused;
}

bool Resources::IsSafeSegment(std::string_view name) {
    // The general check logs its own refusal, so returning here keeps it to one log line per name.
    if (!IsSafePath(name)) return false;
    const bool refused = name == "." || name.find('/') != std::string_view::npos;
    if (refused) Log::Warning(fmt::format("Path segment refused: \"{}\"", Json::PreviewText(Printable(name))));
    return !refused;
}

// ---- Loading ----------------------------------------------------------------------

std::shared_ptr<const TextAsset> Resources::LoadText(std::string_view path) {
    if (!IsSafePath(path)) return nullptr;
    // The order decides when several files share the name: with both a .txt and a .json there, the
    // .txt is loaded.
    const fs::path file = Probe(path, {".txt", ".json", ".csv", ".bytes"});
    if (file.empty()) return nullptr;
    auto content = ReadResourceFile(file);
    if (!content) return nullptr;
    return std::make_shared<const TextAsset>(TextAsset{file.stem().string(), std::move(*content)});
}

std::shared_ptr<const JsonAsset> Resources::LoadJson(std::string_view path) {
    if (!IsSafePath(path)) return nullptr;
    const fs::path file = Probe(path, {".json"});
    if (file.empty()) return nullptr;
    auto content = ReadResourceFile(file);
    if (!content) return nullptr;
    std::string why;
    auto data = Json::Parse(*content, &why);
    // Json::Parse reports bad input through a discarded value, so this test must come before data
    // is used.
    if (data.is_discarded()) {
        Log::Warning(fmt::format("JSON asset {} does not parse: {}", path, why));
        return nullptr;
    }
    return std::make_shared<const JsonAsset>(JsonAsset{file.stem().string(), std::move(data)});
}

std::shared_ptr<const AudioClip> Resources::LoadAudioClip(std::string_view path) {
    if (!IsSafePath(path)) return nullptr;
    const fs::path file = Probe(path, {".wav", ".ogg"});
    if (file.empty()) return nullptr;
    // Only the header is read here; the clip keeps the file's path, not its samples.
    const float length = file.extension() == ".wav" ? WavLength(file) : 0.0f;
    return std::make_shared<const AudioClip>(AudioClip{file.stem().string(), file.string(), length});
}

std::shared_ptr<const ObjectTemplate> Resources::LoadTemplate(std::string_view path) {
    if (!IsSafePath(path)) return nullptr;
    // No file is probed: the path serves only as the key of the lookup.
    return Templates::Find(path);
}

std::optional<std::vector<std::shared_ptr<Sprite>>> Resources::LoadSprites(std::string_view path) {
    if (!IsSafePath(path)) return std::nullopt;
    const fs::path atlasFile = Probe(path, {".json"});
    if (atlasFile.empty()) return std::nullopt;
    auto atlasText = ReadResourceFile(atlasFile);
    if (!atlasText) return std::nullopt;
    return ParseSheet(path, atlasFile, *atlasText);
}

}  // namespace Engine
