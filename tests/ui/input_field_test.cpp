/*
 * Takes a text field through focus, typing, editing keys, a length limit, IME composition and the
 * ways an edit can end. The fixture joins a field to a label that shows the text and to a hint,
 * and logs the change, submit and end callbacks in one list, so their relative order can be
 * compared. The tests tap the field to focus it before they type.
 */
#include "tests/ui/ui_fixture.h"

namespace UITest {
namespace {

class InputFieldTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        Image* box = ImageBox("Field", root, {100, 100, 200, 40});
        field = box->GetGameObject()->AddComponent<InputField>();
        label = Box("Label", box->GetTransform(), {0, 0, 200, 40})->GetGameObject()->AddComponent<Text>();
        hint = GameObject::Create<RectTransform>("Hint", box->GetTransform())->AddComponent<Text>();
        hint->SetText("名前");
        field->SetTextComponent(label);
        field->SetPlaceholder(hint);
        field->onValueChanged.AddListener([this](const std::string& s) { log.push_back("changed " + s); });
        field->onSubmit.AddListener([this](const std::string& s) { log.push_back("submit " + s); });
        field->onEndEdit.AddListener([this](const std::string& s) { log.push_back("end " + s); });
    }
    void TearDown() override {
        // The field ends its edit when the world goes; `log` goes first.
        field->onEndEdit.RemoveAllListeners();
    }
    void Press(KeyCode key) { h.PressKey(static_cast<int>(key)); }

    InputField* field = nullptr;
    Text* label = nullptr;
    Text* hint = nullptr;
    Strings log;
};

TEST_F(InputFieldTest, ClickFocusesTypingEditsAndEnterSubmits) {
    EXPECT_TRUE(hint->Enabled());
    h.Tap({150, 120});
    ASSERT_TRUE(field->IsFocused());
    EXPECT_TRUE(Input::TextInputRequested());
    // The requested area is the field's own screen rect, which tells the platform where the typing
    // takes place.
    EXPECT_EQ(Input::TextInputRect(), (Rect{100, 100, 200, 40}));

    h.TypeText("abc");
    EXPECT_EQ(label->GetText(), "abc");
    EXPECT_FALSE(hint->Enabled());
    // Backspace leaves "ab" and the left arrow puts the caret at 1, so X gives "aXb". End moves
    // the caret behind the b, where only Z survives from the last input, giving "aXbZ" with the
    // caret at 4.
    Press(KeyCode::Backspace);
    Press(KeyCode::LeftArrow);
    h.TypeText("X");
    Press(KeyCode::End);
    h.TypeText("\tZ\n");  // control characters are dropped
    EXPECT_EQ(field->GetText(), "aXbZ");
    EXPECT_EQ(field->CaretPosition(), 4);
    Press(KeyCode::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(Input::TextInputRequested());
    // A change is reported once for each piece of text, not for each character, and moving the
    // caret reports nothing. Submit comes before end.
    EXPECT_EQ(log, (Strings{"changed abc", "changed ab", "changed aXb", "changed aXbZ", "submit aXbZ", "end aXbZ"}));
}

TEST_F(InputFieldTest, EscapeRestoresAndClickingElsewhereEnds) {
    // Sets the starting text without a log entry, so the log below begins with the typed change.
    field->SetTextWithoutNotify("keep");
    h.Tap({150, 120});
    h.TypeText("zz");
    // Escape brings back the text from when the edit began. That is reported as a change and then
    // an end, but not as a submit.
    Press(KeyCode::Escape);
    EXPECT_EQ(field->GetText(), "keep");
    EXPECT_EQ(log, (Strings{"changed keepzz", "changed keep", "end keep"}));

    log.clear();
    h.Tap({150, 120});  // still selected: the click focuses it again
    EXPECT_TRUE(field->IsFocused());
    h.TypeText("!");
    // Clicking away keeps what was typed and ends the edit, again without a submit.
    h.Tap({500, 500});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(log, (Strings{"changed keep!", "end keep!"}));
}

TEST_F(InputFieldTest, TheLimitCountsUtf16UnitsAndNeverSplitsACharacter) {
    field->SetCharacterLimit(5);
    h.Tap({150, 120});
    // Each of these characters is one UTF-16 unit but three bytes in UTF-8, so a limit counted in
    // bytes would cut the text much earlier.
    h.TypeText("あいうえおか");
    EXPECT_EQ(field->GetText(), "あいうえお");
    // Lowering the limit trims the text already in the field at once.
    field->SetCharacterLimit(3);
    EXPECT_EQ(field->GetText(), "あいう");
    Press(KeyCode::Backspace);
    h.TypeText("\xF0\x9F\x98\x80");  // U+1F600 needs two units; only one is left
    EXPECT_EQ(field->GetText(), "あい");
    // With two units used and a limit of 4, the pair now fits exactly.
    field->SetCharacterLimit(4);
    h.TypeText("\xF0\x9F\x98\x80");
    EXPECT_EQ(field->GetText(), "あい\xF0\x9F\x98\x80");
    Press(KeyCode::Backspace);  // removes the whole pair
    EXPECT_EQ(field->GetText(), "あい");
}

TEST_F(InputFieldTest, CompositionShowsAtTheCaretAndKeepsItsKeys) {
    h.Tap({150, 120});
    h.TypeText("ab");
    Press(KeyCode::LeftArrow);
    // Text being composed appears only in the label, at the caret between a and b. The field's
    // value stays "ab" until the composition is committed.
    InputFeed::Composition("かな");
    h.Step();
    EXPECT_EQ(field->GetText(), "ab");
    EXPECT_EQ(label->GetText(), "aかなb");
    EXPECT_FALSE(hint->Enabled());
    // Enter commits the composition: the IME's, not a submit.
    InputFeed::Composition("");
    InputFeed::Text("仮名");
    // The end of the composition, the committed text and the Return press all arrive in one frame.
    // The field has to see that a composition was open when the frame began, or this Return would
    // submit.
    InputFeed::Key(KeyCode::Return, true);
    h.Step();
    InputFeed::Key(KeyCode::Return, false);
    h.Step();
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(field->GetText(), "a仮名b");
    // With no composition open, the same key now ends the edit.
    Press(KeyCode::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(log.back(), "end a仮名b");
}

TEST_F(InputFieldTest, TypedTagsShowLiterallyAndADisabledFieldIgnoresClicks) {
    h.Tap({150, 120});
    h.TypeText("<b>x</b>");
    // The whole string in a single run shows that the label did not read the tags as markup.
    EXPECT_EQ(label->Layout().lines.at(0).runs.at(0).text, "<b>x</b>");
    Press(KeyCode::Return);
    field->SetInteractable(false);
    h.Tap({150, 120});
    EXPECT_FALSE(field->IsFocused());
}

}  // namespace
}  // namespace UITest
