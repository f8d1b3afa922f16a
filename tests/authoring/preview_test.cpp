// The preview of stored puzzles: one label per cell on the 35-pixel grid,
// names refused by the resource path check, browsing by word count and
// index, the trial generation; the authoring scene drawn offscreen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Client/Game/Word/QuestionWordData.h"
#include "engine/render/fonts.h"
#include "engine/ui/ui.h"
#include "tests/authoring/authoring_fixture.h"
#include "tests/support/offscreen_shot.h"

namespace AuthoringTest {
namespace {

using Client::Game::Model::CellData;
using Client::Game::Model::CrossWordData;
using Client::Game::Word::QuestionData;
using Client::Game::Word::QuestionWordData;
using Type = CrossWordData::Type;

// お(4,4) で(5,4) ん(6,4) across; で き と down from (5,4).
QuestionWordData SmallPuzzle(const std::string& name) {
    // Two words of three letters give five cells, not six, because で at (5,4) belongs to both. It
    // is a Head since the second word starts there. Rows count downwards, so き and と have y 5 and
    // 6.
    return QuestionWordData::Create(
        {QuestionData(1, {4, 4}, QuestionData::Direction::Horizontal), QuestionData(2, {5, 4}, QuestionData::Direction::Vertical)},
        {{CellData(4, 4, u"お", true), Type::Head},
         {CellData(5, 4, u"で", true), Type::Head},
         {CellData(6, 4, u"ん", true), Type::Other},
         {CellData(5, 5, u"き", true), Type::Other},
         {CellData(5, 6, u"と", true), Type::Other}},
        name);
}

// Gives the preview tests a way in and a way out: Store plants a puzzle file before a button is
// pressed, and Labels and Kana read back what the press put on screen.
class Preview : public AuthoringFixture {
protected:
    // The file is named after the asset, so the name given to the puzzle is also the text to enter
    // in the scene's input field.
    void Store(const QuestionWordData& asset) { data.Replace("WordData/" + asset.name + ".json", asset.ToJson()); }
    // Skips references that no longer hold an object. The pointers are raw, so fetch the list
    // again after each press instead of keeping an old one.
    static std::vector<Engine::GameObject*> Labels(CreateQuestionScene* scene) {
        std::vector<Engine::GameObject*> labels;
        for (const auto& ref : scene->wordCreater->PreviewObjects())
            if (ref) labels.push_back(ref.Get());
        return labels;
    }
    static std::string Kana(Engine::GameObject* label) { return label->GetComponentInChildren<Engine::Text>()->GetText(); }
};

TEST_F(Preview, DebugViewLaysOneLabelPerCellOnTheGridWithTheTopLeftLetterAtTheOrigin) {
    Store(SmallPuzzle("question5_0"));
    CreateQuestionScene* scene = Load();
    ASSERT_NE(scene, nullptr);
    scene->inputField->SetText("question5_0");
    scene->OnClickDebugViewButton();
    const auto labels = Labels(scene);
    ASSERT_EQ(labels.size(), 5u);
    struct Want {
        const char* kana;
        float x, y;
    };
    // Offsets are counted from cell (4,4) at 35 pixels a cell, with y turned round: と at (5,6)
    // lands at (35, -70). The labels must come in the order of the stored cells.
    const Want want[] = {{"お", 0, 0}, {"で", 35, 0}, {"ん", 70, 0}, {"き", 35, -35}, {"と", 35, -70}};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(want[i].kana);
        EXPECT_EQ(Kana(labels[i]), want[i].kana);
        EXPECT_EQ(labels[i]->GetTransform()->LocalPosition(), (Engine::Vector3{want[i].x, want[i].y, 0}));
    }

    // A stored puzzle that changes is shown as it is now.
    Store(QuestionWordData::Create({}, {{CellData(2, 2, u"あ", true), Type::Head}}, "question5_0"));
    scene->OnClickDebugViewButton();
    // One label, not six: the five from the earlier press must be gone.
    ASSERT_EQ(Labels(scene).size(), 1u);

    for (const char* refused : {"../question5_0", "/question5_0", "sub\\question5_0"}) {
        SCOPED_TRACE(refused);
        // A new capture for each name, so that a refusal logged for an earlier name cannot satisfy
        // the check.
        Engine::LogCapture cap;
        scene->inputField->SetText(refused);
        scene->OnClickDebugViewButton();
        EXPECT_TRUE(Labels(scene).empty());
        EXPECT_TRUE(cap.Contains("Resource path refused"));
    }
}

TEST_F(Preview, CreateDebugPreviewsTenWordsAndStoresNothing) {
    CreateQuestionScene* scene = Load();
    ASSERT_NE(scene, nullptr);
    // A trial that fails previews nothing; press until one succeeds.
    for (int i = 0; i < 20 && scene->wordCreater->GetQuestionData().empty(); ++i) scene->OnClickCreateDebug();
    // Also catches twenty failed presses in a row, since the loop then ends with no words.
    EXPECT_EQ(scene->wordCreater->GetQuestionData().size(), 10u);
    EXPECT_EQ(Labels(scene).size(), scene->wordCreater->GetCrossWordData().size());
    EXPECT_TRUE(data.Stored().empty());
}

TEST_F(Preview, BrowsingWrapsAtTheWordCountsPuzzleCount) {
    Store(SmallPuzzle("question13_0"));
    CreateQuestionScene* scene = Load();
    ASSERT_NE(scene, nullptr);
    const auto shown = [scene] { return scene->debugStageIndexText->GetText(); };
    scene->debugDispWordNum->SetText("13");
    scene->OnClickDebugDisp();
    EXPECT_EQ(shown(), "0");
    EXPECT_EQ(Labels(scene).size(), 5u);
    scene->OnClickDebugDispBack();
    // Thirteen words have 50 puzzles, so a step back from index 0 lands on 49 and the next step
    // forward returns to 0.
    EXPECT_EQ(scene->stageIndex, 49);
    EXPECT_EQ(shown(), "49");
    EXPECT_TRUE(Labels(scene).empty()) << "question13_49 is not stored: the index moves, the preview is empty";
    scene->OnClickDebugDispNext();
    EXPECT_EQ(scene->stageIndex, 0);
    EXPECT_EQ(Labels(scene).size(), 5u);

    // Texts that do not read, or counts outside the table, change nothing.
    scene->OnClickDebugDispBack();
    // The index stands at 49 here, so a rejected text that reset it to 0 would be noticed. 15 and
    // -1 do read as numbers but lie outside the table; the others must fail as a whole, even where
    // they begin with digits.
    for (const char* text : {"x", "15", "-1", "", " 5", "12abc"}) {
        SCOPED_TRACE(text);
        scene->debugDispWordNum->SetText(text);
        scene->OnClickDebugDisp();
        EXPECT_EQ(scene->wordLevel, 13);
        EXPECT_EQ(scene->stageIndex, 49);
        EXPECT_EQ(shown(), "49");
    }

    // Word counts without puzzles stay at index 0 either way.
    for (const char* level : {"0", "1", "2"}) {
        SCOPED_TRACE(level);
        scene->debugDispWordNum->SetText(level);
        scene->OnClickDebugDisp();
        scene->OnClickDebugDispNext();
        // With a puzzle count of zero there is no last index to wrap to, so neither direction may
        // leave 0, and stepping back must not give -1.
        EXPECT_EQ(scene->stageIndex, 0);
        scene->OnClickDebugDispBack();
        EXPECT_EQ(scene->stageIndex, 0);
        EXPECT_EQ(shown(), "0");
    }
}

TEST_F(Preview, TheSceneWithAPreviewShowsKanaInTheLabelGrid) {
    // The metrics are static state, set before the scene loads so that its texts are laid out with
    // the real fonts.
    Engine::FontMetrics::SetCurrent(Engine::Fonts::Metrics());
    Testing::Offscreen screen;
    CreateQuestionScene* scene = Load();
    ASSERT_NE(scene, nullptr);
    Create(scene, 8, 8, "1");
    scene->inputField->SetText("question8_0");
    scene->OnClickDebugViewButton();
    ASSERT_FALSE(Labels(scene).empty());
    // The frame has to run after the preview is built and before the picture is kept, or the
    // labels would be missing from it.
    h.Step();
    screen.Keep("authoring_scene.png");

    // Dark ink (the kana) inside the preview root, the 11 x 9 grid of 35-pixel cells.
    auto* root = Engine::GameObject::Find("PreviewRoot")->GetTransformAs<Engine::RectTransform>();
    const Engine::Rect r = root->ScreenRect();
    const auto& image = screen.Image();
    int inkInGrid = 0, cellsWithInk = 0;
    for (Engine::GameObject* label : Labels(scene)) {
        const Engine::Rect cell = label->GetTransformAs<Engine::RectTransform>()->ScreenRect();
        int ink = 0;
        // Leaves out a 4-pixel margin so that borders and neighbouring cells do not count as ink:
        // a 35-pixel cell starting at x 100 is scanned from 104 to 130.
        for (int y = static_cast<int>(cell.y) + 4; y < static_cast<int>(cell.y + cell.height) - 4; ++y)
            for (int x = static_cast<int>(cell.x) + 4; x < static_cast<int>(cell.x + cell.width) - 4; ++x) {
                // Screen rectangles count y upwards and picture rows count downwards, so y 0 reads
                // the last row, image.height - 1.
                const auto p = Engine::PixelAt(image, x, image.height - 1 - y);
                // Adds 1 for a pixel that is dark in all three channels, and 0 otherwise.
                ink += p.r < 110 && p.g < 110 && p.b < 140;
            }
        // Two opposite corners are enough for upright rectangles. They are pulled in by one pixel
        // so that a cell flush with the root's edge still counts as inside.
        EXPECT_TRUE(r.Contains({cell.x + 1, cell.y + 1}) && r.Contains({cell.x + cell.width - 1, cell.y + cell.height - 1}))
            << Kana(label) << " lies outside the preview root";
        inkInGrid += ink;
        // More than 8 dark pixels are required, so a few stray ones do not pass for a kana.
        cellsWithInk += ink > 8;
    }
    EXPECT_EQ(cellsWithInk, static_cast<int>(Labels(scene).size())) << "every label shows its kana";
    EXPECT_GT(inkInGrid, 0);
    // Clears the static metrics so that they do not carry over into tests that run later in the
    // same process.
    Engine::FontMetrics::SetCurrent(nullptr);
}

}  // namespace
}  // namespace AuthoringTest
