// The slider viewer and the save button of the authoring tools, and how a
// puzzle asset is stored.
#include <gtest/gtest.h>

#include "Client/Game/Word/QuestionWordData.h"
#include "Client/Game/Word/Viewer/ParamSliderViewer.h"
#include "Client/Game/Word/Viewer/QuestionSaveButton.h"
#include "engine/core/engine.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"
#include "tests/authoring/authoring_fixture.h"

namespace AuthoringTest {
namespace {

using Client::Game::Model::CellData;
using Client::Game::Model::CrossWordData;
using Client::Game::Word::QuestionData;
using Client::Game::Word::QuestionWordData;
using Client::Game::Word::Viewer::ParamSliderViewer;
using Client::Game::Word::Viewer::QuestionSaveButton;

// Each case is a fraction whose truncated and rounded or floored values can differ: 7.9 gives 7
// and not 8, and -2.5 gives -2 where flooring would give -3. The whole number 3.0 must pass
// through unchanged.
TEST(ParamSliderViewer, ShowsAndAnswersTheValueTruncatedTowardZero) {
    Engine::Testing::Harness h;
    auto* go = Engine::GameObject::Create<Engine::RectTransform>("Slider");
    auto* slider = go->AddComponent<Engine::Slider>();
    // The range is set before the viewer is added and reaches below zero, so the negative case
    // lies inside it.
    slider->SetMinValue(-20);
    slider->SetMaxValue(20);
    auto* viewer = go->AddComponent<ParamSliderViewer>();
    viewer->slider = slider;
    viewer->numText = Engine::GameObject::Create<Engine::RectTransform>("Num")->AddComponent<Engine::Text>();
    const struct {
        float value;
        int shown;
    } cases[] = {{7.9f, 7}, {-2.5f, -2}, {3.0f, 3}, {0.4f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        slider->SetValue(c.value);
        // The label is read only after a frame has run. One viewer serves all the cases, so a
        // label left over from the case before would show up as a mismatch.
        h.Step();
        EXPECT_EQ(viewer->GetValue(), c.shown);
        EXPECT_EQ(viewer->numText->GetText(), std::to_string(c.shown));
    }
}

// The same button is clicked twice, first with its initial callback and then with a recording one,
// so the single entry at the end also shows that the first click was not kept and replayed.
TEST(QuestionSaveButton, HandsTheFieldsTextToItsCallbackAndByDefaultDoesNothing) {
    Engine::Testing::Harness h;
    auto* go = Engine::GameObject::Create<Engine::RectTransform>("Save");
    auto* field = go->AddComponent<Engine::InputField>();
    field->SetText("question7_3");
    auto* button = go->AddComponent<QuestionSaveButton>();
    button->inputField = field;
    button->OnClickSaveButton();   // the default callback: nothing happens

    std::vector<std::string> heard;
    // The callback holds the vector by reference, so the vector must outlive the last click.
    button->onClickSaveButton = [&heard](const std::string& text) { heard.push_back(text); };
    button->OnClickSaveButton();
    EXPECT_EQ(heard, std::vector<std::string>{"question7_3"});
}

TEST(QuestionWordDataSave, WritesCompactJsonInsideWordDataOnlyUnderPlainNames) {
    DataFolder data;
    const fs::path saved = Engine::Application::DataPath();
    // The path must point at the test's folder before Save and Load run, since the file is then
    // looked for under that folder.
    Engine::Application::SetDataPath(data.Path());
    // Question 3 starts at 4,4 and runs horizontally, which matches the two cells: the head at 4,4
    // and its follower at 5,4. The name comes from FileName, where 7 and 12 become question7_12.
    QuestionWordData asset = QuestionWordData::Create({QuestionData(3, {4, 4}, QuestionData::Direction::Horizontal)},
                                                      {{CellData(4, 4, u"あ", true), CrossWordData::Type::Head},
                                                       {CellData(5, 4, u"い", true), CrossWordData::Type::Other}},
                                                      QuestionWordData::FileName(7, 12));
    EXPECT_EQ(asset.name, "question7_12");
    ASSERT_TRUE(asset.Save());
    const std::string text = ReadAll(data.WordData() / "question7_12.json");
    // Searching for any space or line break works as a test of compactness because no text in this
    // asset contains one.
    EXPECT_EQ(text.find_first_of(" \n"), std::string::npos) << text;
    // Load takes the bare name, without folder or extension, just as the asset's name field holds
    // it.
    const auto back = QuestionWordData::Load("question7_12");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->questionDatas, asset.questionDatas);
    EXPECT_EQ(back->crossWordData.size(), 2u);

    // The asset was stored a moment ago, so its name alone can cause the refusal. The names cover
    // a parent folder, a subfolder, an empty name, a backslash and a dot.
    for (const char* name : {"../question7_12", "sub/question7_12", "", "question\\7", "question7.json"}) {
        SCOPED_TRACE(name);
        // A fresh capture for each name means that every refusal has to log its own message.
        Engine::LogCapture cap;
        asset.name = name;
        EXPECT_FALSE(asset.Save());
        EXPECT_TRUE(cap.Contains("refused to store"));
    }
    EXPECT_EQ(data.Stored(), std::vector<std::string>{"question7_12.json"});
    EXPECT_FALSE(fs::exists(data.Root() / "question7_12.json"));
    Engine::Application::SetDataPath(saved);
}

}  // namespace
}  // namespace AuthoringTest
