// The debug scene CharaToolScene played by taps: the character table of the
// model set, and every character's screenshot, each alone in its own
// colours, with everything shown again after.
#ifdef KANAGRID_DEBUG

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Client/Scenes/CharaToolScene.h"
#include "Client/Scenes/Scenes.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/file_io.h"
#include "engine/render/mesh_pass.h"
#include "engine/resources/internal/image_decode.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"
#include "tests/support/in_folder.h"
#include "tests/support/offscreen_shot.h"

namespace {

using Client::Scenes::CharaToolScene;
using Engine::Color;

// Loads the real scene and fixes the clock, with the working folder set to a temporary one so that
// the files the buttons write can be read back through dir.
class CharaToolSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Client::Scenes::RegisterAll();
        // A failed assertion in SetUp makes GoogleTest skip the test body, so the tests can use
        // scene without checking it.
        ASSERT_TRUE(h.LoadScene("CharaToolScene"));
        scene = Engine::FindObjectOfType<CharaToolScene>();
        ASSERT_NE(scene, nullptr);
        h.SetTimeZone("UTC");
        // This is exactly midnight in UTC, so the time zone set above decides which date goes into
        // the file name.
        h.SetUnixTime(1763164800);   // 2025-11-15
        h.Step(2);
    }

    // The order of these members matters: dir has to exist before in takes its path, and as
    // destruction runs backwards, in is gone before dir.
    Engine::Testing::Harness h;
    ::Testing::Offscreen shot;
    ::Testing::TempDir dir;
    ::Testing::InFolder in{dir.Path()};
    CharaToolScene* scene = nullptr;
};

TEST_F(CharaToolSceneTest, OutputWritesTheTableOfEveryModel) {
    h.Tap(CharaToolScene::ButtonCentre("Output"));
    const auto text = Engine::ReadFile(dir / "output_20251115.csv");
    ASSERT_TRUE(text);
    // rfind with position 0 can match only at the very start, so this checks how the file begins.
    EXPECT_EQ(text->rfind("MergeCharacterData\nLevel\tWeapon\tHead\tBody\tLeftHand\tRightHand\tBackPack\tHorse\t\nKnight\n", 0), 0u);
    // The line breaks are part of the check: they tie each row to a whole line, and a doubled one
    // in front of a name demands the empty line between containers.
    for (const char* row : {
             "\nKnight\n1\tsword\thelmet01\tbody01\tshield01\tsword01\tNone\tNone\t\n",
             "\n3\tsword\thelmet03\tbody03\tshield03\tsword03\tbackpack03\thorse01\t\n",
             "\n\nArcher\n1\tbow\thood01\tbody01\tlongbow\tNone\tNone\tNone\t\n",
             "\n2\tbow\thood02\tbody02\tlongbow02\tNone\tquiver02\tNone\t\n",
             "\n\nMage\n1\tmagic\that01\tbody01\tstaff01\tNone\tNone\tNone\t\n",
             "\n\nLancer\n1\tspear\thelmet01\tbody01\tNone\thalberd\tNone\tNone\t\n",
             "\n3\tspear\thelmet03\tbody03\tNone\tlance03\tbackpack03\tNone\t\n",
         })
        EXPECT_NE(text->find(row), std::string::npos) << row;
    EXPECT_NE(scene->Label()->GetText().find("output_20251115.csv"), std::string::npos);
}

TEST_F(CharaToolSceneTest, AllScreenShotPhotographsEachCharacterAloneAndShowsThemAgain) {
    h.Tap(CharaToolScene::ButtonCentre("AllScreenShot"));
    h.Step(20);
    ASSERT_FALSE(scene->ShotTool()->IsShooting());
    const auto& files = scene->ShotTool()->shotFiles;
    // Four containers of three levels make twelve files, taken container by container and by
    // rising level.
    ASSERT_EQ(files.size(), 12u);
    EXPECT_EQ(files.front(), "Knight_Lv1.png");
    EXPECT_EQ(files.back(), "Lancer_Lv3.png");
    EXPECT_NE(scene->Label()->GetText().find("Lancer_Lv3.png"), std::string::npos);
    int shown = 0;
    // Adds one for each character whose own active flag is set, so a single one left hidden after
    // the run gives 11.
    for (const char* container : CharaToolScene::kContainers)
        for (int level = 1; level <= CharaToolScene::kLevels; ++level)
            shown += Engine::GameObject::Find(container)->GetTransform()->Find("Lv" + std::to_string(level))->GetGameObject()->ActiveSelf();
    EXPECT_EQ(shown, 12);
    h.Step();
    shot.Keep("chara_tool_scene.png");
    const char* keep = std::getenv("KANAGRID_SCREENSHOT_DIR");   // keeps the pictures for a look

    // Each picture: the body's front face at the middle (the framing point),
    // and no other character's body anywhere.
    const auto front = [](Color body) { return Engine::MeshPass::Shade(body, Engine::Vector3::Forward()); };
    // Each channel may differ by 3 steps of 255 to allow for rounding: 0.5 is 127.5, so 125 to 130
    // pass. Alpha is not compared.
    const auto near = [](Engine::Color32 p, Color c) {
        return std::abs(p.r - c.r * 255) <= 3 && std::abs(p.g - c.g * 255) <= 3 && std::abs(p.b - c.b * 255) <= 3;
    };
    // The 4 and 3 here and below repeat the sizes of kContainers and kLevels and have to change
    // with them.
    for (int c = 0; c < 4; ++c) {
        for (int level = 1; level <= 3; ++level) {
            const std::string file = std::string(CharaToolScene::kContainers[c]) + "_Lv" + std::to_string(level) + ".png";
            std::string error;
            const auto image = Engine::Detail::DecodeImage(dir / file, error);
            ASSERT_TRUE(image) << file << ": " << error;
            if (keep) std::filesystem::copy_file(dir / file, std::filesystem::path(keep) / file,
                                                 std::filesystem::copy_options::overwrite_existing);
            EXPECT_TRUE(near(Engine::PixelAt(*image, image->width / 2, image->height / 2), front(CharaToolScene::BodyColour(c, level))))
                << file;
            for (int oc = 0; oc < 4; ++oc)
                for (int ol = 1; ol <= 3; ++ol) {
                    // The character's own colour is expected in its picture. The others must
                    // differ from it by more than the tolerance once shaded, or it would be
                    // counted as one of them.
                    if (oc == c && ol == level) continue;
                    const Color other = front(CharaToolScene::BodyColour(oc, ol));
                    int seen = 0;
                    // Sampling every fourth pixel both ways reads a sixteenth of the picture, yet
                    // still hits any patch of 4 by 4 pixels or more.
                    for (int y = 0; y < image->height; y += 4)
                        for (int x = 0; x < image->width; x += 4) seen += near(Engine::PixelAt(*image, x, y), other);
                    EXPECT_EQ(seen, 0) << file << " shows " << oc << "/" << ol;
                }
        }
    }
}

}  // namespace

#endif  // KANAGRID_DEBUG
