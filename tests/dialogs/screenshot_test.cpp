// An open OK dialog drawn offscreen with the real font, its labels from the
// packaged localisation table in Japanese.
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "Client/Framework/Localizations/LocalizeManager.h"
#include "Client/Framework/Localizations/LocalizeObserver.h"
#include "engine/render/backends.h"
#include "engine/render/camera.h"
#include "engine/render/fonts.h"
#include "engine/resources/resources.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/support/offscreen_shot.h"
#include "tests/support/packaged_texts.h"
#include "tests/support/temp_dir.h"

namespace DialogsTest {
namespace {

using Client::Framework::Localizations::LocalizeManager;

// Wraps the base fixture: texts, font metrics, backend and camera are in place before the dialogs
// are built, and they are taken away only after the world is gone.
class DialogShot : public DialogFixture {
protected:
    void SetUp() override {
        texts.emplace("ja_JP.UTF-8");
        // A failed ASSERT in SetUp makes gtest skip the test body but still run TearDown, which
        // therefore must not rely on target being set.
        ASSERT_TRUE(texts->Loaded());
        LocalizeManager::Instance()->Initialize();
        Engine::FontMetrics::SetCurrent(Engine::Fonts::Metrics());
        auto offscreen = std::make_unique<Engine::OffscreenBackend>();
        // Ownership moves to Graphics in the next statement. The raw pointer is kept to read
        // pixels and is meant for use only while this backend is installed.
        target = offscreen.get();
        Engine::Graphics::SetBackend(std::move(offscreen));
        Engine::GameObject* eye = Engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->AddComponent<Engine::Camera>()->backgroundColor = kPaper;
        DialogFixture::SetUp();
    }
    void TearDown() override {
        // The world goes first, while the backend, the metrics and the texts its objects were
        // built with still exist.
        DialogFixture::TearDown();
        Engine::Graphics::SetBackend(nullptr);
        Engine::FontMetrics::SetCurrent(nullptr);
        texts.reset();
    }

    Engine::Color32 At(Engine::Vector2 p) const { return ::Testing::ScreenPixel(target->Image(), p); }
    int Count(const Engine::Rect& r, const std::function<bool(Engine::Color32)>& test) const {
        return ::Testing::CountPixels(target->Image(), r, test);
    }
    // Dark in all three channels, so the white of the panel does not count.
    static bool Ink(Engine::Color32 c) { return c.r < 110 && c.g < 110 && c.b < 120; }

    static constexpr Engine::Color kPaper{0.98f, 0.965f, 0.933f, 1};
    Engine::OffscreenBackend* target = nullptr;
    std::optional<::Testing::PackagedTexts> texts;
};

TEST_F(DialogShot, AnOpenOkDialogShowsItsJapaneseTextsOnThePanelOverADimmedScreen) {
    ASSERT_TRUE(Engine::Fonts::Available());
    manager->ShowOkDialog("確認", "コインが足りません。\nもう一度ためしますか？", nullptr);
    h.Step();
    ASSERT_TRUE(WaitOpened(ok()));
    // WaitOpened returns as soon as the animation has ended, so these frames make sure the
    // finished state is what gets drawn.
    h.Step(2);
    ::Testing::TempDir dir;
    const char* keep = std::getenv("KANAGRID_SCREENSHOT_DIR");   // keeps the picture for a look
    ASSERT_TRUE(Engine::SavePng(target->Image(), (keep ? std::filesystem::path(keep) : dir.Path()) / "ok_dialog.png"));
    // The sample points below are pixel positions for a picture 640 wide.
    ASSERT_EQ(target->Image().width, 640);

    // The screen around the panel is the paper under the dim cover.
    for (Engine::Vector2 p : {Engine::Vector2{10, 10}, Engine::Vector2{630, 1120}, Engine::Vector2{320, 60}}) {
        const Engine::Color32 c = At(p);
        // The paper's red is 0.98 of 255, about 250. Without the cover it would lie far above 135,
        // and under an opaque black one it would fall below 90.
        EXPECT_GT(c.r, 90);
        EXPECT_LT(c.r, 135);
    }
    // The panel is white beside its texts.
    const Engine::Rect panel = ok()->dialog->ScreenRect();
    // Sampled 30 pixels inside each side at mid height, clear of the panel's edge and of the
    // centred texts.
    EXPECT_GT(At({panel.xMin() + 30, panel.center().y}).r, 225);
    EXPECT_GT(At({panel.xMax() - 30, panel.center().y}).g, 225);

    // Title and message in ink, the message on two lines.
    const Engine::Rect title = ok()->titleText->GetRectTransform()->ScreenRect();
    const Engine::Rect message = ok()->messageText->GetRectTransform()->ScreenRect();
    EXPECT_GT(Count(title, Ink), 150);
    Engine::Rect upper = message, lower = message;
    // Screen y grows upwards, so raising the minimum to the centre leaves the upper half. Each
    // half must hold ink of its own, which a lost second line would fail.
    upper.SetYMin(message.center().y);
    lower.SetYMax(message.center().y);
    EXPECT_GT(Count(upper, Ink), 300);
    EXPECT_GT(Count(lower, Ink), 300);
    const float line = Engine::FontMetrics::Current().LineHeight("", 28, Engine::FontStyle::Normal);
    EXPECT_NEAR(message.height, 2 * line, 1);
    // The same rule as in the size tests, here with real glyph heights: both texts plus 160,
    // within half a pixel.
    EXPECT_NEAR(panel.height, title.height + message.height + 160, 0.5f);

    // A green OK button with its localised label in white.
    Engine::RectTransform* button = Part(ok(), "OkButton");
    const Engine::Rect b = button->ScreenRect();
    const Engine::Color32 face = At({b.xMin() + 30, b.center().y});
    // In white or grey the channels are nearly equal, so a lead of more than 40 over red shows
    // that the face is coloured.
    EXPECT_GT(face.g, face.r + 40);
    Engine::Rect middle = b;
    // Narrows the search to the 80 pixels around the centre, where the label stands.
    middle.SetXMin(b.center().x - 40);
    middle.SetXMax(b.center().x + 40);
    EXPECT_GT(Count(middle, [](Engine::Color32 c) { return c.r > 235 && c.g > 235 && c.b > 235; }), 40);
    auto* label = button->Find("Text")->GetGameObject()->GetComponent<Engine::Text>();
    EXPECT_EQ(label->GetText(), LocalizeManager::Instance()->GetText("UI_DIALOG_OK"));
    // A matching text alone could have been there from the start; the flag shows that the observer
    // has set itself up.
    EXPECT_TRUE(button->Find("Text")->GetGameObject()->GetComponent<Client::Framework::Localizations::LocalizeObserver>()->initialized);
}

}  // namespace
}  // namespace DialogsTest
