// Sprite-sheet images that demand more than they are: refused from their
// header, before anything is decoded. A 35-byte GIF declaring 12000 x 12000
// pixels made the decoder hold three full copies (1.4 GB).
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdint>

#include "engine/core/log.h"
#include "engine/render/backends.h"
#include "engine/resources/resources.h"
#include "tests/resources/resource_folder.h"

namespace {

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::string Bytes(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes) out.push_back(static_cast<char>(b));
    return out;
}

// A GIF whose screen and only image are 12000 x 12000, with one pixel of data.
std::string HugeGif() {
    return "GIF89a" + Bytes({0xE0, 0x2E, 0xE0, 0x2E, 0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x2C, 0, 0, 0, 0, 0xE0, 0x2E,
                             0xE0, 0x2E, 0, 0x02, 0x02, 0x44, 0x01, 0, 0x3B});
}

// The start of a PNG: its signature and an IHDR chunk for width x height.
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
    auto be32 = [](std::uint32_t v) { return Bytes({int(v >> 24), int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF)}); };
    return Bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13}) + "IHDR" + be32(width) + be32(height) +
           Bytes({8, 6, 0, 0, 0, 0, 0, 0, 0});
}

bool SavePlainPng(const std::filesystem::path& file, int width, int height) {
    Engine::Texture image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0x80);
    return Engine::SavePng(image, file);
}

TEST(ImageSize, OversizedOrNonPngSheetsAreRefusedBeforeDecoding) {
    ResourcesTest::ResourceFolder folder;
    const std::filesystem::path sprites = Engine::Application::ResourceRoot() / "Sprites";
    folder.Write("Sprites/huge.gif", HugeGif());
    folder.Write("Sprites/huge.png", PngHeader(12000, 12000));
    folder.Write("Sprites/cut.png", PngHeader(16, 16).substr(0, 20));
    ASSERT_TRUE(SavePlainPng(sprites / "wide.png", 4097, 1));
    ASSERT_TRUE(SavePlainPng(sprites / "edge.png", 4096, 1));
    const struct {
        const char* image;
        const char* why;   // "" = loads
    } cases[] = {
        {"huge.gif", "not a PNG file"},
        {"huge.png", "12000 x 12000 pixels, beyond 4096 x 4096"},
        {"cut.png", "not a PNG file"},
        {"wide.png", "4097 x 1 pixels, beyond 4096 x 4096"},
        {"edge.png", ""},
    };
    const long peakBefore = PeakKilobytes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image);
        folder.Write("Sprites/Sheet.json", std::string(R"({"image": ")") + c.image + R"(", "sprites": []})");
        Engine::LogCapture log;
        const bool loaded = Engine::Resources::LoadSprites("Sprites/Sheet").has_value();
        EXPECT_EQ(loaded, !*c.why);
        if (*c.why) {
            EXPECT_TRUE(log.Contains(std::string("image ") + c.image + " not decoded: " + c.why));
        }
    }
    // Far below one decoded copy of the 12000 x 12000 image (550 MB).
    EXPECT_LT(PeakKilobytes() - peakBefore, 64 * 1024);
}

}  // namespace
