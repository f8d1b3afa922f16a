// Labels drawn offscreen with the real font in the face of their language.
#include <cstdlib>
#include <filesystem>
#include <set>
#include <utility>

#include "engine/render/backends.h"
#include "engine/render/fonts.h"
#include "engine/ui/ui.h"
#include "tests/localize/localize_fixture.h"
#include "tests/support/temp_dir.h"

namespace LocalizeTest {

using Engine::SystemLanguage;

// A box at a screen rectangle under the root canvas.
Engine::GameObject* Box(const std::string& name, Engine::Transform* parent, Engine::Rect r) {
    auto* rt = Engine::GameObject::Create<Engine::RectTransform>(name, parent)->GetTransformAs<Engine::RectTransform>();
    // With anchors and pivot all at the lower left, the size delta is the plain size and the
    // position is the box's lower left corner, with y pointing up.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta(r.size());
    rt->SetAnchoredPosition(r.position());
    return rt->GetGameObject();
}

TEST_F(LocalizeFixture, EachLanguagesLabelIsDrawnInItsOwnFace) {
    using namespace Engine;
    ASSERT_TRUE(LoadTable(R"([{"id":1,"key":"UI_LABEL","jp":"かな漢字","en":"Kana",
                               "kr":"한국어 글자","cn":"简体中文这说们","tw":"繁體中文"}])"));
    FontMetrics::SetCurrent(Fonts::Metrics());
    auto offscreen = std::make_unique<OffscreenBackend>();
    // Graphics takes ownership on the next line. This pointer reads the picture and is valid only
    // until the backend is replaced at the end.
    OffscreenBackend* target = offscreen.get();
    Graphics::SetBackend(std::move(offscreen));

    GameObject* canvasObject = GameObject::Create<RectTransform>("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>();
    auto* root = canvasObject->GetTransformAs<RectTransform>();
    // The box spans x 40 to 600 and y 500 to 620, measured from the bottom.
    const Rect box{40, 500, 560, 120};
    auto* label = Box("Label", root, box);
    auto* text = label->AddComponent<Text>();
    text->SetFontSize(72);
    text->SetColor(Color::Black);
    text->SetAlignment(TextAnchor::MiddleCenter);
    auto* widget = label->AddComponent<LocalizeObserver>();
    auto* paper = Box("Paper", root, {0, 0, 640, 1136})->AddComponent<Image>();
    // The paper is created after the label, so it would be drawn over it. As first sibling it
    // becomes the background against which dark pixels are counted.
    paper->GetTransform()->SetAsFirstSibling();

    LocalizeManager* manager = LocalizeManager::Instance();
    manager->Initialize();
    // One strip per language, stacked into one picture for a look.
    const int stripHeight = static_cast<int>(box.height);
    // Four bytes per pixel, all starting at 255, make a white sheet of 640 by 360 for three strips
    // of 120 rows.
    Texture sheet{640, stripHeight * 3, "labels", std::vector<std::uint8_t>(640 * 4 * stripHeight * 3, 255)};
    std::set<std::pair<std::string, int>> faces;
    int strip = 0;
    for (SystemLanguage language : {SystemLanguage::Japanese, SystemLanguage::Korean, SystemLanguage::ChineseSimplified}) {
        manager->SetLanguage(language);
        // The key is set again after each language change, and two frames then run, so that the
        // picture read below shows the new language.
        widget->SetLocalizeKey("UI_LABEL");
        h.Step(2);
        const std::string shown = text->GetText();
        EXPECT_TRUE(Fonts::HasGlyphs(shown)) << ToString(language) << " " << Fonts::FontPath();
        // A face is a file and an index, because one font file can hold several faces. The set
        // merges equal pairs, so its final size counts the distinct faces.
        faces.emplace(Fonts::FontPath().string(), Fonts::FontIndex());

        const Texture& image = target->Image();
        ASSERT_EQ(image.width, 640);
        // Picture rows count from the top but the box from the bottom. In a picture 1136 high, the
        // box's upper edge at 620 becomes row 516.
        const int top = image.height - static_cast<int>(box.yMax());
        int ink = 0, outside = 0;
        // The scan takes in 20 rows above and below the box and the full width, so glyphs that
        // spill over an edge are noticed.
        for (int y = top - 20; y < top + stripHeight + 20; ++y)
            for (int x = 0; x < image.width; ++x) {
                const bool inBox = y >= top && y < top + stripHeight && x >= box.x && x < box.xMax();
                // Black text on white paper: a red value below 100 counts as ink, which leaves out
                // the pale edges of smoothed glyphs. The conditional picks which counter goes up.
                if (PixelAt(image, x, y).r < 100) (inBox ? ink : outside) += 1;
            }
        // The box has 560 x 120 = 67200 pixels. Over 1500 dark ones rule out a blank label.
        EXPECT_GT(ink, 1500) << ToString(language);
        EXPECT_EQ(outside, 0) << ToString(language);
        // Whole rows are copied, side margins included. The second language, strip 1, lands in
        // rows 120 to 239 of the sheet.
        for (int y = 0; y < stripHeight; ++y)
            std::copy_n(image.rgba.begin() + static_cast<std::ptrdiff_t>((top + y) * 640 * 4), 640 * 4,
                        sheet.rgba.begin() + static_cast<std::ptrdiff_t>((strip * stripHeight + y) * 640 * 4));
        ++strip;
    }
    EXPECT_EQ(faces.size(), 3u);   // three faces, not one for all
    ::Testing::TempDir dir;
    const char* keep = std::getenv("KANAGRID_SCREENSHOT_DIR");
    EXPECT_TRUE(SavePng(sheet, (keep ? std::filesystem::path(keep) : dir.Path()) / "labels.png"));
    // The backend and metrics are shared by the whole process, so they are cleared for the next
    // test. The strips were already copied out of the backend's image.
    Graphics::SetBackend(nullptr);
    FontMetrics::SetCurrent(nullptr);
}

}  // namespace LocalizeTest
