// The screenshot tool: file names from model names, the framing point, a
// whole run offscreen (one picture per character, each alone, all shown
// again), and the warning when nothing can be written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "Client/Game/Tools/ScreenShotTool.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/resources/internal/image_decode.h"
#include "engine/testing/harness.h"
#include "tests/support/in_folder.h"
#include "tests/support/offscreen_shot.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;

using ::Testing::InFolder;

// A character: an object with an animator and one coloured box at `at`.
Transform* Chara(Transform* container, const std::string& name, Vector3 at, Color color) {
    GameObject* chara = GameObject::Create(name, container);
    chara->GetTransform()->SetPosition(at);
    chara->AddComponent<Engine::Animator>();
    GameObject* body = GameObject::Create("body", chara->GetTransform());
    // The box is 1 high and centred half a unit up, so it stands on the character's origin and
    // reaches from 0 to 1; its depth of 0.4 puts the front face 0.2 ahead.
    body->GetTransform()->SetLocalPosition({0, 0.5f, 0});
    body->AddComponent<Engine::MeshFilter>()->sharedMesh = Engine::Mesh::Box({0.6f, 1, 0.4f});
    body->AddComponent<Engine::MeshRenderer>()->GetMaterial()->SetColor(color);
    return chara->GetTransform();
}

TEST(ScreenShotNames, ParentAndTargetNamesMakeOneFileInTheFolder) {
    Engine::Testing::Harness h;
    struct Case {
        std::string parent;
        std::string target;
        std::string file;
    };
    // Slashes, backslashes and control characters each become one underscore, so a name cannot
    // lead into another folder: "../x" turns into ".._x". Dots and Japanese letters stay. The
    // explicit length 5 keeps the zero byte and the x behind it, which a plain literal would lose.
    const Case cases[] = {
        {"Knight", "Lv3", "Knight_Lv3.png"},
        {"../x", "Lv1", ".._x_Lv1.png"},
        {"a\\b", "c/d", "a_b_c_d.png"},
        {std::string("nul\0x", 5), "tab\there\n", "nul_x_tab_here_.png"},
        {"騎士", "Lv1", "騎士_Lv1.png"},
    };
    for (const Case& c : cases) {
        Transform* parent = GameObject::Create(c.parent)->GetTransform();
        Transform* target = GameObject::Create(c.target, parent)->GetTransform();
        EXPECT_EQ(ScreenShotTool::ShotFileName(*target), c.file);
    }
    // Without a parent the first half is empty but the underscore stays.
    EXPECT_EQ(ScreenShotTool::ShotFileName(*GameObject::Create("Alone")->GetTransform()), "_Alone.png");
}

TEST(ScreenShotFraming, FrontEdgeAndMiddleHeightOfEveryRendererBelow) {
    Engine::Testing::Harness h;
    Transform* chara = Chara(nullptr, "Lv1", {2, 0, 1}, Color::White);   // body: y 0..1, z 0.8..1.2
    GameObject* hat = GameObject::Create("hat", chara);
    hat->GetTransform()->SetLocalPosition({0, 1.5f, 0.5f});
    hat->AddComponent<Engine::MeshFilter>()->sharedMesh = Engine::Mesh::Cube(0.4f);
    hat->AddComponent<Engine::MeshRenderer>();
    hat->SetActive(false);   // inactive renderers count
    // The hat's centre is at y 1.5 and z 1.5 in the world, so its 0.4 cube spans 1.3 to 1.7 on
    // both axes. Together with the body, y runs from 0 to 1.7 with its middle at 0.85, and the
    // front edge is z 1.7. Without the hat the point would be (2, 0.5, 1.2).
    EXPECT_EQ(ScreenShotTool::FramingPoint(*chara), (Vector3{2, 0.85f, 1.7f}));
    EXPECT_EQ(ScreenShotTool::FramingPoint(*GameObject::Create("Empty")->GetTransform()), (Vector3{0, 0, 0}));
}

// Three characters side by side, shot through an offscreen camera that the
// tool moves in front of each one.
class ScreenShots : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* camGo = GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->GetTransform()->SetEulerAngles({0, 180, 0});   // looking along -z at the fronts
        camera = camGo->AddComponent<Engine::Camera>();
        camera->backgroundColor = Color::Black;
        Transform* knight = GameObject::Create("Knight")->GetTransform();
        Transform* mage = GameObject::Create("Mage")->GetTransform();
        Chara(knight, "Lv1", {0, 0, 0}, colors[0]);
        Chara(knight, "Lv2", {1.5f, 0, 0}, colors[1]);
        Chara(mage, "Lv1", {3, 0, 0}, colors[2])->GetGameObject()->SetActive(false);   // inactive ones are shot too
        tool = GameObject::Create("Tool")->AddComponent<ScreenShotTool>();
        tool->camera = camera;
        // The offset lies along +z and the camera's turn of 180 degrees makes it look along -z;
        // changing one without the other would point the camera away from the characters.
        tool->cameraOffset = {0, 0, 3};
        // The order of the containers is also the order of the shots, which the list of files
        // below relies on.
        tool->SetRootContainer({knight, mage});
    }

    // Reads each character's own flag. Mage/Lv1 starts hidden, so the count is 2 before a run and
    // 3 after it, because a run ends by showing every character.
    static int ShownCharacters() {
        int n = 0;
        for (const char* path : {"Knight/Lv1", "Knight/Lv2", "Mage/Lv1"}) n += Find(path)->GetGameObject()->ActiveSelf();
        return n;
    }
    // Splits at the first slash: the container is looked up by name in the world, the character
    // through its container, which also finds one that is hidden at the moment.
    static Transform* Find(const std::string& path) {
        const std::size_t slash = path.find('/');
        return GameObject::Find(path.substr(0, slash))->GetTransform()->Find(path.substr(slash + 1));
    }

    Engine::Testing::Harness h;
    ::Testing::Offscreen shot;
    Engine::Camera* camera = nullptr;
    ScreenShotTool* tool = nullptr;
    // Colour 0 is strongest in red, 1 in green and 2 in blue. The picture checks use a character's
    // index as the number of its strongest channel, so this order has to hold.
    const Color colors[3] = {{0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.8f, 0.2f, 1}, {0.2f, 0.3f, 0.9f, 1}};
};

TEST_F(ScreenShots, AllScreenShotWritesEachCharacterAloneAndShowsThemAllAgain) {
    ::Testing::TempDir dir;
    InFolder in(dir.Path());
    tool->AllScreenShot();
    // The call only starts the run; the pictures are taken over the frames stepped next.
    EXPECT_TRUE(tool->IsShooting());
    h.Step(10);
    EXPECT_FALSE(tool->IsShooting());
    EXPECT_EQ(tool->shotFiles, (std::vector<std::string>{"Knight_Lv1.png", "Knight_Lv2.png", "Mage_Lv1.png"}));
    EXPECT_EQ(ShownCharacters(), 3);

    const char* keep = std::getenv("KANAGRID_SCREENSHOT_DIR");   // keeps the pictures for a look
    for (int i = 0; i < 3; ++i) {
        const std::string& file = tool->shotFiles[static_cast<std::size_t>(i)];
        std::string error;
        const auto image = Engine::Detail::DecodeImage(dir / file, error);
        ASSERT_TRUE(image) << file << ": " << error;
        if (keep) std::filesystem::copy_file(dir / file, std::filesystem::path(keep) / file,
                                             std::filesystem::copy_options::overwrite_existing);
        // The centre of the picture is the framing point: this character's own colour, lit from the front.
        const Engine::Color32 centre = Engine::PixelAt(*image, image->width / 2, image->height / 2);
        const Color own = colors[i];
        // The background is black and adds up to 0, so a sum above 60 means the centre shows a
        // body.
        EXPECT_GT(centre.r + centre.g + centre.b, 60) << file;
        // No other character anywhere: each colour's strongest channel is its own.
        for (int k = 0; k < 3; ++k) {
            if (k == i) continue;
            bool seen = false;
            for (int y = 0; y < image->height && !seen; y += 8)
                for (int x = 0; x < image->width && !seen; x += 8) {
                    const Engine::Color32 p = Engine::PixelAt(*image, x, y);
                    // Ties go to the earlier channel, so a black pixel counts as red here.
                    const int strongest = p.r >= p.g && p.r >= p.b ? 0 : (p.g >= p.b ? 1 : 2);
                    // The brightness test keeps the black background out; without it, every empty
                    // pixel would pass for character 0.
                    seen = p.r + p.g + p.b > 60 && strongest == k;
                }
            EXPECT_FALSE(seen) << file << " shows character " << k;
        }
        const int strongest = centre.r >= centre.g && centre.r >= centre.b ? 0 : (centre.g >= centre.b ? 1 : 2);
        EXPECT_EQ(strongest, i) << file << " centre " << own.r;
    }
}

TEST_F(ScreenShots, TestScreenShotShootsTheFirstTargetAlone) {
    ::Testing::TempDir dir;
    InFolder in(dir.Path());
    tool->fiestTargetGameObject = Find("Knight/Lv2")->GetGameObject();
    tool->TestScreenShot();
    tool->AllScreenShot();   // refused while it runs
    h.Step(3);
    // One name in the list shows that the second call was neither run nor queued for later.
    EXPECT_EQ(tool->shotFiles, (std::vector<std::string>{"Knight_Lv2.png"}));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "Knight_Lv2.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "Knight_Lv1.png"));
    EXPECT_EQ(ShownCharacters(), 3);
}

TEST_F(ScreenShots, AnUnwritableFolderWarnsAfterTwoSecondsOfFramesThenShootsTheNext) {
    Engine::LogCapture log;
    InFolder in("/proc");
    tool->AllScreenShot();
    h.Step(120);   // the capture at the end of the first frame, then 119 frames of waiting
    // The shorter text is the beginning of the full warning, so it counts the same messages. None
    // may appear yet, and the second character is still hidden while the first shot waits.
    EXPECT_EQ(log.Count("待機時間が上限に達しました"), 0);
    EXPECT_EQ(Find("Knight/Lv2")->GetGameObject()->ActiveSelf(), false);
    h.Step(2);
    EXPECT_EQ(log.Count("待機時間が上限に達しました！正常にスクリーンショットが保存できていません！"), 1);
    EXPECT_TRUE(Find("Knight/Lv2")->GetGameObject()->ActiveSelf());   // the next shot has begun
    EXPECT_FALSE(Find("Knight/Lv1")->GetGameObject()->ActiveSelf());
    // A failing shot takes about 121 frames. Two are left, so three times that many frames cover
    // them with room to spare, and the total must stop at three warnings.
    h.Step(3 * 121);
    EXPECT_EQ(log.Count("待機時間が上限に達しました"), 3);
    EXPECT_FALSE(tool->IsShooting());
    // A shot whose file never appeared is not listed.
    EXPECT_TRUE(tool->shotFiles.empty());
    EXPECT_EQ(ShownCharacters(), 3);
}

}  // namespace
