/*
 * Checks the resource loaders against files written into a resource folder: text, JSON, audio
 * clips, object templates and sprite sheets. The fixture tests set up their input first, load it
 * by a path without extension, and compare the asset, an absent result or the captured log. Text,
 * JSON, audio and template loads report failure as a null pointer, while sprite loads return an
 * optional, so a sheet with no sprites differs from no sheet. The last test uses no fixture: it
 * points the application at the source tree and reads the packaged sheet there.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "tests/resources/resource_folder.h"

using namespace Engine;
using ResourcesTest::ResourceFolder;

namespace {

// A PCM WAV header and `dataBytes` bytes of silence, with an extra chunk
// before "data" (as some tools write).
std::string Wav(std::uint32_t byteRate, std::uint32_t dataBytes) {
    // Little-endian, lowest byte first, as RIFF stores its numbers: 44100 is 0xAC44 and becomes 44
    // AC 00 00.
    auto u32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                           static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
    };
    // Sixteen bytes: format 1 (PCM), one channel, sample rate, byte rate, 2 bytes per frame, 16
    // bits per sample. With 2-byte frames the sample rate is byteRate / 2, so 88200 gives 44100.
    // The explicit length 4 keeps the zero bytes; a plain literal would end at the first one.
    std::string fmtChunk = std::string("\x01\x00\x01\x00", 4) + u32(byteRate / 2) + u32(byteRate) + std::string("\x02\x00\x10\x00", 4);
    // The LIST chunk has the odd size 3, so RIFF wants a padding byte that the size does not
    // count. A reader that skips 3 bytes instead of 4 lands one byte early and does not see
    // "data".
    std::string body = "WAVE" + std::string("fmt ") + u32(16) + fmtChunk + "LIST" + u32(3) + "abc" + std::string(1, '\0') +
                       "data" + u32(dataBytes) + std::string(dataBytes, '\0');
    // The size after "RIFF" covers all that follows it, "WAVE" included.
    return "RIFF" + u32(static_cast<std::uint32_t>(body.size())) + body;
}

// GoogleTest builds a new fixture for each test, so folder and log capture start afresh every
// time.
class ResourcesLoading : public ::testing::Test {
protected:
    ResourceFolder folder;
    LogCapture log;
};

TEST_F(ResourcesLoading, TextAssetsProbeTheirExtensionsInOrder) {
    folder.Write("Texts/a.txt", "plain");
    folder.Write("Texts/a.json", "{}");  // .txt comes first
    folder.Write("Texts/b.csv", "1,2\n");
    // A zero byte and 0xFF, which is never valid in UTF-8, must come back unchanged and at full
    // length.
    folder.Write("Texts/c.bytes", std::string("\x00\x01\xff", 3));
    folder.Write("Texts/d.json", R"({"k": 1})");
    folder.Write("Texts/e.png", "not text");
    const struct {
        const char* path;
        const char* name;
        std::string text;
    } cases[] = {
        {"Texts/a", "a", "plain"},
        {"Texts/b", "b", "1,2\n"},
        {"Texts/c", "c", std::string("\x00\x01\xff", 3)},
        {"Texts/d", "d", R"({"k": 1})"},
    };
    for (const auto& c : cases) {
        auto asset = Resources::LoadText(c.path);
        ASSERT_NE(asset, nullptr) << c.path;
        EXPECT_EQ(asset->name, c.name);
        EXPECT_EQ(asset->text, c.text) << c.path;
    }
    // The file e.png exists, but .png is not an extension tried for text.
    EXPECT_EQ(Resources::LoadText("Texts/e"), nullptr);
    EXPECT_EQ(Resources::LoadText("Texts/none"), nullptr);
    folder.Write("Texts/empty.txt", "");
    auto empty = Resources::LoadText("Texts/empty");
    ASSERT_NE(empty, nullptr);  // an empty file is still an asset
    EXPECT_EQ(empty->text, "");
}

TEST_F(ResourcesLoading, JsonAssetsParseAndBrokenOnesAreLogged) {
    folder.Write("Data/good.json", R"({"speed": 2.5, "names": ["a", "b"]})");
    folder.Write("Data/bad.json", R"({"speed": )");
    auto good = Resources::Load<JsonAsset>("Data/good");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->name, "good");
    EXPECT_DOUBLE_EQ(good->data["speed"].get<double>(), 2.5);
    EXPECT_EQ(good->data["names"][1], "b");
    EXPECT_EQ(Resources::Load<JsonAsset>("Data/bad"), nullptr);
    // A null result alone looks the same as an absent file, so the log has to name the broken one.
    EXPECT_TRUE(log.Contains("Data/bad"));
}

TEST_F(ResourcesLoading, AudioClipsTakeTheirLengthFromTheWavHeader) {
    folder.Write("Sounds/SE/click.wav", Wav(88200, 44100));  // half a second
    folder.Write("Sounds/BGM/loop.ogg", "OggS");
    folder.Write("Sounds/SE/broken.wav", "not a wav");
    auto click = Resources::Load<AudioClip>("Sounds/SE/click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->name, "click");
    // Length is data bytes over byte rate: 44100 / 88200 = 0.5.
    EXPECT_FLOAT_EQ(click->length, 0.5f);
    EXPECT_EQ(std::filesystem::path(click->path), Application::ResourceRoot() / "Sounds/SE/click.wav");
    auto loop = Resources::Load<AudioClip>("Sounds/BGM/loop");
    ASSERT_NE(loop, nullptr);
    // A clip without a usable WAV header still loads, with length 0; null is for a path with no
    // file.
    EXPECT_EQ(loop->length, 0.0f);
    auto broken = Resources::Load<AudioClip>("Sounds/SE/broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->length, 0.0f);
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/SE/none"), nullptr);
}

TEST_F(ResourcesLoading, TemplatesAreTheRegisteredFactories) {
    Templates::Register("Prefabs/Cell", [](Transform* parent) { return GameObject::Create("Cell", parent); });
    auto cell = Resources::Load<ObjectTemplate>("Prefabs/Cell");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Path(), "Prefabs/Cell");
    EXPECT_EQ(Resources::Load<ObjectTemplate>("Prefabs/None"), nullptr);
}

TEST_F(ResourcesLoading, SpriteSheetGivesNamedSpritesInSheetOrder) {
    // Two sprites share the name "cell": both must be kept, told apart by their place in the
    // sheet. The "dot" entry leaves out border and pivot to show the defaults.
    ResourcesTest::WriteSheet(folder, "Ui", R"([
        {"name": "cell", "x": 0, "y": 0, "w": 2, "h": 1, "border": [1, 0, 1, 0], "pivot": [0, 1]},
        {"name": "dot", "x": 2, "y": 1, "w": 1, "h": 1},
        {"name": "cell", "x": 3, "y": 0, "w": 1, "h": 2}
    ])");
    auto sheet = Resources::LoadAll<Sprite>("Sprites/Ui");
    ASSERT_TRUE(sheet.has_value());
    ASSERT_EQ(sheet->size(), 3u);
    // The sheet is an optional around a vector of pointers, hence the two dereferences.
    const Sprite& cell = *(*sheet)[0];
    EXPECT_EQ(cell.name, "cell");
    EXPECT_EQ(cell.rect, (Rect{0, 0, 2, 1}));
    EXPECT_EQ(cell.border.x, 1);
    EXPECT_EQ(cell.border.z, 1);
    EXPECT_EQ(cell.pivot, (Vector2{0, 1}));
    EXPECT_EQ(cell.pixelsPerUnit, 100);
    const Sprite& dot = *(*sheet)[1];
    EXPECT_EQ(dot.name, "dot");
    EXPECT_EQ(dot.rect, (Rect{2, 1, 1, 1}));
    EXPECT_EQ(dot.pivot, (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(dot.border.x + dot.border.y + dot.border.z + dot.border.w, 0);
    EXPECT_EQ((*sheet)[2]->rect, (Rect{3, 0, 1, 2}));

    // One decoded texture shared by all sprites, RGBA rows from the top.
    ASSERT_NE(cell.texture, nullptr);
    EXPECT_EQ(cell.texture, dot.texture);
    EXPECT_EQ(cell.texture->width, 4);
    EXPECT_EQ(cell.texture->height, 2);
    ASSERT_EQ(cell.texture->rgba.size(), 4u * 2u * 4u);
    auto pixel = [&](int x, int y) {
        // Four pixels to a row and four bytes to a pixel, so (2, 1) starts at byte (1 * 4 + 2) * 4
        // = 24 of 32.
        const auto* p = &cell.texture->rgba[static_cast<std::size_t>((y * 4 + x) * 4)];
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(pixel(0, 0), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(2, 0), (std::vector<int>{0, 0, 255, 255}));
    EXPECT_EQ(pixel(2, 1), (std::vector<int>{10, 20, 30, 40}));
}

TEST_F(ResourcesLoading, SheetWithoutSpritesIsEmptyAndAMissingOneIsNothing) {
    ResourcesTest::WriteSheet(folder, "Empty", "[]");
    auto empty = Resources::LoadAll<Sprite>("Sprites/Empty");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
    EXPECT_FALSE(Resources::LoadAll<Sprite>("Sprites/None").has_value());
}

TEST_F(ResourcesLoading, BrokenSheetsFailWithALogLine) {
    folder.CopyFixture("sheet.png", "Sprites/sheet.png");
    // Makes "../secret.png" name an image that exists, so that case fails for leaving the sheet's
    // folder and not for an absent file.
    folder.CopyFixture("sheet.png", "secret.png");
    // Each atlas breaks one rule. The sprite outside ends at 3 + 2 = 5, past the right edge. An x
    // of 4294967296 is 2^32, which would turn into a valid 0 if cut to 32 bits, and 1e300 is far
    // above the largest float, about 3.4e38.
    const struct {
        const char* why;
        std::string atlas;
    } cases[] = {
        {"not JSON", "{"},
        {"no image", R"({"sprites": []})"},
        {"image outside the folder", R"({"image": "../secret.png", "sprites": []})"},
        {"image missing", R"({"image": "none.png", "sprites": []})"},
        {"size differs", R"({"image": "sheet.png", "width": 8, "height": 2, "sprites": []})"},
        {"sprite outside", R"({"image": "sheet.png", "sprites": [{"name": "a", "x": 3, "y": 0, "w": 2, "h": 1}]})"},
        {"sprite without name", R"({"image": "sheet.png", "sprites": [{"x": 0, "y": 0, "w": 1, "h": 1}]})"},
        {"bad border", R"({"image": "sheet.png", "sprites": [{"name": "a", "x": 0, "y": 0, "w": 1, "h": 1, "border": [1]}]})"},
        {"x beyond the int range", R"({"image": "sheet.png", "sprites": [{"name": "a", "x": 4294967296, "y": 0, "w": 1, "h": 1}]})"},
        {"border beyond the float range",
         R"({"image": "sheet.png", "sprites": [{"name": "a", "x": 0, "y": 0, "w": 1, "h": 1, "border": [1e300, 0, 0, 0]}]})"},
    };
    for (const auto& c : cases) {
        folder.Write("Sprites/Broken.json", c.atlas);
        // Without this, the line logged for the previous case would satisfy the check below.
        log.Clear();
        EXPECT_FALSE(Resources::LoadSprites("Sprites/Broken").has_value()) << c.why;
        EXPECT_TRUE(log.Contains("Sprites/Broken")) << c.why;
    }
}

TEST_F(ResourcesLoading, PathsFromDataThatLeaveTheRootAreRefused) {
    folder.Write("Texts/ok.txt", "ok");
    // "Texts/../Texts/ok" is refused although it ends up inside the root again. The last path has
    // 8 + 1 + 4 = 13 characters; a C file call would stop at its zero byte and see "Texts/ok".
    const std::string refused[] = {"", "/etc/passwd", "../Texts/ok", "Texts/../Texts/ok", "Texts\\ok",
                                   std::string("Texts/ok\0.png", 13)};
    for (const std::string& path : refused) {
        log.Clear();
        EXPECT_EQ(Resources::LoadText(path), nullptr) << path;
        EXPECT_FALSE(Resources::LoadSprites(path).has_value()) << path;
        EXPECT_EQ(Resources::LoadAudioClip(path), nullptr) << path;
        EXPECT_TRUE(log.Contains("Resource path refused")) << path;
    }
    // The plain path loads, so the refusals above come from how the paths are written.
    EXPECT_NE(Resources::LoadText("Texts/ok"), nullptr);
}

TEST(PackagedResources, TheUiSheetLoadsWithItsNamedSprites) {
    const char* source = std::getenv("KANAGRID_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    // The data path is shared by the whole process, so it is kept here to be put back.
    const std::filesystem::path saved = Application::DataPath();
    Application::SetDataPath(source);
    auto sheet = Resources::LoadSprites("Sprites/Ui");
    // Restored before the assertions, since a failing ASSERT returns at once and would leave later
    // tests on the source tree.
    Application::SetDataPath(saved);
    ASSERT_TRUE(sheet.has_value());
    ASSERT_FALSE(sheet->empty());
    const Sprite& first = *sheet->front();
    EXPECT_EQ(first.name, "dialog_panel");
    EXPECT_EQ(first.rect, (Rect{2, 2, 256, 256}));
    EXPECT_EQ(first.border.x, 56);   // l
    EXPECT_EQ(first.border.y, 60);   // b
    EXPECT_EQ(first.texture->width, 1024);
    EXPECT_EQ(first.texture->height, 512);
}

}  // namespace
