// The button looks, the click sounds and the toggle, tapped through the
// event system.
#include "Client/Framework/Observers/UI/ButtonChildObject.h"
#include "Client/Framework/Observers/UI/ButtonInteractObserver.h"
#include "Client/Framework/Observers/UI/ButtonObserver.h"
#include "Client/Framework/Observers/UI/ButtonSE.h"
#include "Client/Framework/Observers/UI/ButtonText.h"
#include "Client/Framework/Observers/UI/EventTriggerSE.h"
#include "Client/Framework/Observers/UI/TabButton.h"
#include "Client/Framework/Observers/UI/ToggleObserver.h"
#include "tests/support/click_sound.h"
#include "tests/widgets/widgets_fixture.h"

namespace WidgetsTest {
namespace {

using namespace Client::Framework::Observerss::UI;

// The grey of ButtonInteractObserver. The other looks tested here go to Color::Gray instead, so
// the two constants can't stand in for each other.
constexpr Engine::Color kDimmed{0.8f, 0.8f, 0.8f, 1};
const Engine::Color kWhite = Engine::Color::White;
const Engine::Color kGray = Engine::Color::Gray;

using ButtonLooks = WidgetsFixture;

// The observer finds out about the button by looking at it each frame and comparing with what it
// saw last. That is why a change shows one frame late and why colours are written just when the
// state flips.
TEST_F(ButtonLooks, InteractObserverDimsTheButtonTheFrameAfterItIsSwitchedOffAndTapsDoNothing) {
    Engine::Button* button = MakeButton("Button", {220, 500, 200, 80});
    auto* look = button->GetGameObject()->AddComponent<ButtonInteractObserver>();
    auto* plate = button->GetGameObject()->GetComponent<Engine::Image>();
    auto* label = Part<Engine::Text>(button, "Label");
    auto* icon = Part<Engine::Image>(button, "Icon");
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // The first frame lets the observer take on the button's state before the test changes it.
    h.Step();
    EXPECT_TRUE(look->interactable);
    EXPECT_TRUE(look->IsActive());

    button->SetInteractable(false);
    EXPECT_TRUE(Near(label->GetColor(), kWhite));   // not before the next frame
    h.Step();
    // The casts give the three pointers one common type, which the braced list needs.
    for (Engine::Graphic* g : {static_cast<Engine::Graphic*>(plate), static_cast<Engine::Graphic*>(label),
                               static_cast<Engine::Graphic*>(icon)})
        EXPECT_TRUE(Near(g->GetColor(), kDimmed)) << g->GetGameObject()->Name();
    // The plate also stops taking pointer hits, so being switched off is more than a colour.
    EXPECT_FALSE(plate->RaycastTarget());
    EXPECT_FALSE(look->IsActive());
    h.Tap(Middle(button));
    EXPECT_EQ(clicks, 0);

    // While the button stays as it is, nothing is tinted again.
    label->SetColor(Engine::Color::Red);
    h.Step(3);
    // Red would have gone back to the dimmed grey if the observer wrote its colours every frame.
    EXPECT_TRUE(Near(label->GetColor(), Engine::Color::Red));

    button->SetInteractable(true);
    h.Step();
    // The red put on the label while it was dimmed is overwritten along with the rest: switching
    // on sets white and doesn't keep what it finds.
    for (Engine::Graphic* g : {static_cast<Engine::Graphic*>(plate), static_cast<Engine::Graphic*>(label),
                               static_cast<Engine::Graphic*>(icon)})
        EXPECT_TRUE(Near(g->GetColor(), kWhite)) << g->GetGameObject()->Name();
    EXPECT_TRUE(plate->RaycastTarget());
    h.Tap(Middle(button));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonLooks, TextAndChildLooksFollowTheirButton) {
    // A text-only button: ButtonText takes the text on its own object.
    Engine::RectTransform* rect = Client::Scenes::Box("TextButton", canvas, {220, 300, 200, 80});
    auto* caption = rect->GetGameObject()->AddComponent<Engine::Text>();
    auto* textButton = rect->GetGameObject()->AddComponent<Engine::Button>();
    auto* textLook = rect->GetGameObject()->AddComponent<ButtonText>();
    // The icon of another button follows that button, its parent.
    Engine::Button* button = MakeButton("Button", {220, 500, 200, 80});
    auto* icon = Part<Engine::Image>(button, "Icon");
    auto* label = Part<Engine::Text>(button, "Label");
    // Each child carries its own ButtonChildObject, and each tints the graphic on its own object.
    // The label and the icon are therefore checked separately.
    icon->GetGameObject()->AddComponent<ButtonChildObject>();
    label->GetGameObject()->AddComponent<ButtonChildObject>();
    h.Step();
    EXPECT_TRUE(Near(caption->GetColor(), kWhite));
    EXPECT_TRUE(Near(icon->GetColor(), kWhite));

    // Both buttons go off before the one frame, then only the second comes back on. A look that
    // listened to the wrong button would show up in the colours below.
    textButton->SetInteractable(false);
    button->SetInteractable(false);
    h.Step();
    EXPECT_TRUE(Near(caption->GetColor(), kGray));
    EXPECT_FALSE(textLook->interactable);
    EXPECT_TRUE(Near(icon->GetColor(), kGray));
    EXPECT_TRUE(Near(label->GetColor(), kGray));
    EXPECT_TRUE(button->GetGameObject()->ActiveSelf());   // only tinted

    button->SetInteractable(true);
    h.Step();
    EXPECT_TRUE(Near(icon->GetColor(), kWhite));
    EXPECT_TRUE(Near(caption->GetColor(), kGray));   // its own button is still off

    // Without a button on the parent: one line, and nothing changes.
    Engine::RectTransform* loose = Client::Scenes::Box("Loose", canvas, {0, 0, 10, 10});
    // Red differs from both the white and the gray a look could set, so any tinting would be seen.
    loose->GetGameObject()->AddComponent<Engine::Image>()->SetColor(Engine::Color::Red);
    loose->GetGameObject()->AddComponent<ButtonChildObject>();
    // Two frames but one log line: the observer reports the missing button once and not on each
    // frame. The parent here is the canvas, which carries no button.
    h.Step(2);
    EXPECT_EQ(log.Count("has no button on its parent"), 1);
    EXPECT_TRUE(Near(loose->GetGameObject()->GetComponent<Engine::Image>()->GetColor(), Engine::Color::Red));
}

TEST_F(ButtonLooks, ObserverAndTabSetTheirLookOnlyWhenTold) {
    Engine::Button* button = MakeButton("Button", {220, 500, 200, 80});
    auto* look = button->GetGameObject()->AddComponent<ButtonObserver>();
    // Two idle frames show that ButtonObserver leaves the button alone until SetActive is called.
    // After that call no frame is needed, the checks follow directly.
    h.Step(2);
    EXPECT_TRUE(button->Interactable());   // no following of its own
    look->SetActive(false);
    EXPECT_FALSE(button->Interactable());
    EXPECT_FALSE(button->GetGameObject()->GetComponent<Engine::Image>()->RaycastTarget());
    EXPECT_TRUE(Near(Part<Engine::Text>(button, "Label")->GetColor(), kGray));
    EXPECT_TRUE(Near(Part<Engine::Image>(button, "Icon")->GetColor(), kWhite));   // texts only

    Engine::Button* quiet = MakeButton("Quiet", {220, 300, 200, 80});
    auto* quietLook = quiet->GetGameObject()->AddComponent<ButtonObserver>();
    // Turns off the tinting of the texts alone; SetActive still switches the button itself.
    quietLook->textEffective = false;
    quietLook->SetActive(false);
    EXPECT_FALSE(quiet->Interactable());
    EXPECT_TRUE(Near(Part<Engine::Text>(quiet, "Label")->GetColor(), kWhite));

    // A tab: its plate white or gray whatever the colour fields hold; its
    // button untouched.
    Engine::Button* tabButton = MakeButton("Tab", {220, 100, 200, 80});
    auto* tab = tabButton->GetGameObject()->AddComponent<TabButton>();
    // The two fields colour the tab's text. They are set after the component was added and are
    // read when SetActive runs, so a change counts from the next call.
    tab->enableTextColor = Engine::Color::Red;
    tab->unableTextColor = Engine::Color::Blue;
    auto* plate = tabButton->GetGameObject()->GetComponent<Engine::Image>();
    tab->SetActive(false);
    EXPECT_TRUE(Near(plate->GetColor(), kGray));
    EXPECT_TRUE(Near(Part<Engine::Text>(tabButton, "Label")->GetColor(), Engine::Color::Blue));
    EXPECT_TRUE(tabButton->Interactable());
    tab->SetActive(true);
    EXPECT_TRUE(Near(plate->GetColor(), kWhite));
    EXPECT_TRUE(Near(Part<Engine::Text>(tabButton, "Label")->GetColor(), Engine::Color::Red));
}

TEST_F(ButtonLooks, ClickSoundsPlayOncePerTapOrPress) {
    Testing::ClickSound click(h);
    Engine::Button* button = MakeButton("Button", {220, 500, 200, 80});
    button->GetGameObject()->AddComponent<ButtonSE>();   // takes its own button
    Engine::RectTransform* pad = Client::Scenes::Box("Pad", canvas, {220, 200, 200, 80});
    pad->GetGameObject()->AddComponent<Engine::Image>();
    pad->GetGameObject()->AddComponent<EventTriggerSE>();   // brings its own event trigger
    h.Step();
    // Taken after the setup frame, so a sound played while the objects start is not counted.
    const int before = click.Plays();

    // A tap is a press and a release, and together they give ButtonSE one sound.
    h.Tap(Middle(button));
    EXPECT_EQ(click.Plays(), before + 1);
    // Press and release are sent apart to show which of them makes the sound on the pad.
    Press(pad->ScreenRect().center());
    EXPECT_EQ(click.Plays(), before + 2);   // at the press
    Release(pad->ScreenRect().center());
    EXPECT_EQ(click.Plays(), before + 2);
}

// The flip happens at the press and the release changes nothing, so a full tap moves the toggle on
// by one state and the next tap brings it back.
TEST_F(ButtonLooks, ToggleFlipsOncePerPressAndMovesItsUpperParts) {
    Engine::Button* button = MakeButton("Toggle", {220, 500, 200, 80});
    auto* plate = button->GetGameObject()->GetComponent<Engine::Image>();
    auto* upper = Part<Engine::Image>(button, "Icon");
    auto* text = Part<Engine::Text>(button, "Label");
    // A resting height other than zero shows that the pressed offset of -2 is added to each part's
    // own position: the icon goes from 10 to 8, the text from 0 to -2.
    upper->GetTransform()->SetLocalPosition({0, 10, 0});
    auto* toggle = button->GetGameObject()->AddComponent<ToggleObserver>();
    toggle->upperImage = upper;
    toggle->upperText = text;
    h.Step();
    // The colours of plate and icon trade places between the two states: white plate with gray
    // icon here, gray plate with white icon when pressed. The positions have to return to exactly
    // where they began, or the parts would drift with every flip.
    const auto normal = [&] {
        EXPECT_FALSE(toggle->pressed);
        EXPECT_TRUE(Near(plate->GetColor(), kWhite));
        EXPECT_TRUE(Near(upper->GetColor(), kGray));   // normalColor
        EXPECT_TRUE(Near(text->GetColor(), kWhite));
        EXPECT_TRUE(Near(upper->GetTransform()->LocalPosition(), {0, 10, 0}));
        EXPECT_TRUE(Near(text->GetTransform()->LocalPosition(), {0, 0, 0}));
    };
    const auto pressed = [&] {
        EXPECT_TRUE(toggle->pressed);
        EXPECT_TRUE(Near(plate->GetColor(), kGray));   // pressButtonColor
        EXPECT_TRUE(Near(upper->GetColor(), kWhite));  // pressColor
        EXPECT_TRUE(Near(upper->GetTransform()->LocalPosition(), {0, 8, 0}));
        EXPECT_TRUE(Near(text->GetTransform()->LocalPosition(), {0, -2, 0}));
    };
    normal();
    const Engine::Vector2 at = Middle(button);
    Press(at);
    pressed();
    Release(at);
    pressed();
    // The second press starts from the pressed state and must undo it; the release after the first
    // one has left the state as it was.
    Press(at);
    normal();
    Release(at);
    normal();

    // Held down: one flip.
    Press(at);
    // Thirty frames with the pointer held down. A flip per frame would end back in the normal
    // state, as thirty is even.
    h.Step(30);
    pressed();
    Release(at);
    pressed();

    // A set sprite replaces the colour.
    auto sprite = std::make_shared<Engine::Sprite>();
    toggle->pressButtonSprite = sprite;
    // The toggle is already pressed at this point, so setting the same state again must still
    // apply the look for the new sprite to appear.
    toggle->Toggle(true);
    EXPECT_EQ(plate->GetSprite(), sprite);
}

}  // namespace
}  // namespace WidgetsTest
