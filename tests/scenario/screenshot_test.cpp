// The opening tutorial drawn offscreen with the real font over a stand-in
// stage map: the guide's first talk over the room, then the spotlight on the
// first frame.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "Client/Framework/Dao/Heap.h"
#include "Client/Framework/Localizations/LocalizeManager.h"
#include "Client/Framework/Scripts/ScriptEngine.h"
#include "Client/Game/Containers/Scripts/TutorialScriptEngineContainer.h"
#include "Client/Scenes/StageSelectLayout.h"
#include "engine/render/camera.h"
#include "engine/render/fonts.h"
#include "tests/scenario/scenario_fixture.h"
#include "tests/support/offscreen_shot.h"
#include "tests/support/packaged_texts.h"

namespace ScenarioTest {

using Client::Framework::Scripts::ScriptEngine;
using Client::Game::Model::Master::ScriptCommandMaster;
using Client::Game::Model::Master::ScriptVarMaster;
namespace Layout = Client::Scenes::StageSelectLayout;

// Plays the opening script into an offscreen picture and judges it by single pixels and by counts
// of matching pixels. The widgets' own screen rectangles say where to look, and the flat colours
// of the map tell covered, dimmed and clear areas apart. SetUp puts texts, font metrics, render
// target and camera in place before the canvas, then lays the map under the script layer. The test
// waits for a state, lets two more frames pass, and only then reads the picture.
constexpr Engine::Color kPaper{0.93f, 0.95f, 0.98f, 1};
constexpr Engine::Color kFrame{0.3f, 0.75f, 0.45f, 1};
// kFrame in bytes: 0.3 * 255 = 76.5, 0.75 * 255 = 191.25 and 0.45 * 255 = 114.75 give 77, 191 and
// 115. Change both together.
constexpr Engine::Color32 kFrame32{77, 191, 115, 255};

bool Ink(Engine::Color32 c) { return c.r < 110 && c.g < 110 && c.b < 120; }
// The tolerance holds for each channel separately and alpha is ignored: with d = 6, red 83 is near
// 77 and red 84 is not.
bool Near(Engine::Color32 a, Engine::Color32 b, int d = 6) {
    return std::abs(a.r - b.r) <= d && std::abs(a.g - b.g) <= d && std::abs(a.b - b.b) <= d;
}
// Integer brightness weighted 3:6:1. The frame colour gives (231 + 1146 + 115) / 10 = 149, and the
// undimmed paper 241.
int Luma(Engine::Color32 c) { return (c.r * 3 + c.g * 6 + c.b) / 10; }

class TutorialShot : public ScenarioFixture {
protected:
    void SetUp() override {
        texts.emplace("ja_JP.UTF-8");
        ASSERT_TRUE(texts->Loaded());
        Client::Framework::Localizations::LocalizeManager::Instance()->Initialize();
        Engine::FontMetrics::SetCurrent(Engine::Fonts::Metrics());
        screen.emplace();
        Engine::GameObject* eye = Engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        // Black, so a spot where nothing was drawn can't pass for paper or panel.
        eye->AddComponent<Engine::Camera>()->backgroundColor = Engine::Color::Black;
        ScenarioFixture::SetUp();

        // The stand-in map: paper and the first page's frames.
        Client::Scenes::Stretched("Paper", canvas)->GetGameObject()->AddComponent<Engine::Image>()->SetColor(kPaper);
        // Frames go in after the paper and before the script layer, so each later sibling draws
        // over the earlier ones. Names count from 1: index 0 is "Frame1".
        for (int k = 0; k < 10; ++k) {
            const Engine::Rect r = Layout::FrameRect(k);
            Client::Scenes::Pinned("Frame" + std::to_string(k + 1), canvas, {0.5f, 0.5f}, r.size(), r.center())
                ->GetGameObject()
                ->AddComponent<Engine::Image>()
                ->SetColor(kFrame);
        }
        ASSERT_TRUE(tables.Load());
        container = Client::Scenes::AddScriptLayer(canvas);
        // The engine gets plain pointers; the tables stay owned by this fixture and must outlast
        // the play.
        ScriptEngine::Instance()->Initialize(container, tables.commands.get(), tables.vars.get());
    }
    // Undoes SetUp from the inside out: the world goes while the screen, font metrics and texts it
    // may use still exist.
    void TearDown() override {
        ScenarioFixture::TearDown();
        screen.reset();
        Engine::FontMetrics::SetCurrent(nullptr);
        texts.reset();
    }
    Engine::Color32 At(Engine::Vector2 p) const { return ::Testing::ScreenPixel(screen->Image(), p); }
    int Count(const Engine::Rect& r, const std::function<bool(Engine::Color32)>& test) const {
        return ::Testing::CountPixels(screen->Image(), r, test);
    }
    // The qualifier is needed because this member's name hides the free function it calls.
    bool TalkShown() const { return ScenarioTest::TalkShown(container->talkContainer.Get()); }

    // Optional, so that SetUp and TearDown decide when it is made and destroyed, not the fixture's
    // constructor and destructor.
    std::optional<::Testing::PackagedTexts> texts;
    std::optional<::Testing::Offscreen> screen;
    ShippedTables tables;
    Client::Game::Containers::Scripts::TutorialScriptEngineContainer* container = nullptr;
};

TEST_F(TutorialShot, TheGuideTalksOverTheRoomThenTheFirstFrameIsSpotlit) {
    ASSERT_TRUE(Engine::Fonts::Available());
    ScriptEngine::Instance()->Play("Opening", nullptr);
    ASSERT_TRUE(StepUntil([this] { return TalkShown(); }));
    h.Step(2);
    screen->Keep("scenario_talk.png");

    // The room covers the map: no frame colour anywhere on the first page.
    EXPECT_EQ(Count(Layout::ToScreen(Layout::FrameRect(0)), [](Engine::Color32 c) { return Near(c, kFrame32); }), 0);
    // The compared colour is kPaper in bytes, so this point must show the room and not the map's
    // paper.
    EXPECT_FALSE(Near(At({320, 1100}), Engine::Color32{237, 242, 250, 255}));
    // Kana drawn inside the text box, none of the text's ink beside it.
    auto* talk = container->talkContainer.Get();
    const Engine::Rect box = talk->text->GetGameObject()->GetTransformAs<Engine::RectTransform>()->ScreenRect();
    EXPECT_GT(Count(box, Ink), 400);
    const Engine::Rect panel = talk->GetGameObject()->GetTransform()->Find("Panel")->GetGameObject()->GetTransformAs<Engine::RectTransform>()->ScreenRect();
    EXPECT_GT(At({panel.xMin() + 20, panel.center().y}).r, 200) << "the panel is light beside the text";
    // The guide stands in the room above the panel, drawn in its cream body.
    const Engine::Rect guide = container->objectDict["guide"]->GetTransformAs<Engine::RectTransform>()->ScreenRect();
    // Screen y grows upwards: the guide's lower edge lies above the panel's upper edge.
    EXPECT_GT(guide.yMin(), panel.yMax());
    // The upper limit on blue keeps white and the paper colour (blue 250) out of the count.
    const int cream = Count(guide, [](Engine::Color32 c) { return c.r > 235 && c.g > 225 && c.b > 190 && c.b < 235; });
    EXPECT_GT(cream, 3000);

    // Three talks tapped away, and the spot lies on frame 1.
    for (int talks = 0; talks < 3; ++talks) {
        ASSERT_TRUE(StepUntil([this] { return TalkShown(); })) << talks;
        // Kept from before the tap, because the next talk may replace the text without the dialog
        // closing. Either change ends the wait, which takes it that two talks in a row differ.
        const std::string said = talk->text->GetText();
        h.Tap({320, 568});
        ASSERT_TRUE(StepUntil([&] { return !talk->IsActive() || talk->text->GetText() != said; }));
    }
    ASSERT_TRUE(StepUntil([this] { return container->touchArea->IsOpen(); }));
    h.Step(2);
    screen->Keep("scenario_spotlight.png");

    const Engine::Rect hole = Layout::ToScreen(Layout::FrameRect(0));
    EXPECT_TRUE(Near(At(hole.center()), kFrame32)) << "the hole is undimmed";
    // Leaves a 12 pixel strip out on each side, so the edge of the spotlight is not held to the
    // exact frame colour.
    const Engine::Rect inner{hole.x + 12, hole.y + 12, hole.width - 24, hole.height - 24};
    EXPECT_EQ(Count(inner, [](Engine::Color32 c) { return !Near(c, kFrame32); }), 0);
    // The other frames and the paper are dimmed.
    for (int k : {2, 4, 7, 9}) {
        const Engine::Color32 c = At(Layout::ToScreen(Layout::FrameRect(k).center()));
        // In integers 149 * 2 / 3 = 99, so a dimmed frame has to be darker than 99.
        EXPECT_LT(Luma(c), Luma(kFrame32) * 2 / 3) << "frame " << k + 1;
    }
    EXPECT_LT(Luma(At({600, 100})), 150) << "paper";
    // The arrow sits just outside the hole, below it (the frame is in the
    // upper half), pointing up at it.
    const auto* arrow = container->arrowObject->GetGameObject()->GetTransformAs<Engine::RectTransform>();
    const Engine::Rect arrowRect = arrow->ScreenRect();
    EXPECT_LE(arrowRect.yMax(), hole.yMin() + 2);
    // With the line before, this puts the arrow's top from 30 below to 2 above the hole's lower
    // edge: for an edge at 700, from 670 to 702.
    EXPECT_GE(arrowRect.yMax(), hole.yMin() - 30);
    EXPECT_GT(arrowRect.center().x, hole.xMin());
    EXPECT_LT(arrowRect.center().x, hole.xMax());
    const Engine::Color32 paperDimmed = At({600, 100});
    // Measured against the dimmed paper in the same picture, so the check doesn't hang on the
    // exact strength of the dimming.
    EXPECT_GT(Count(arrowRect, [&](Engine::Color32 c) { return Luma(c) > Luma(paperDimmed) + 60; }), 200)
        << "the arrow is drawn bright over the dimming";
}

}  // namespace ScenarioTest
