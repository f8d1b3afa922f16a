/*
 * Feeds hand-built SDL events to SdlInput::HandleEvent and checks what the engine's Input reports
 * for them. Input is read after h.Step(), which runs the frame that picks the events up; events
 * sent between two steps therefore land in the same frame. The coordinate and key conversions are
 * also called directly, without a frame. SdlInput is used through static calls, so the fixture
 * resets it around every test.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/input/sdl_input.h"
#include "engine/testing/harness.h"

namespace {

using namespace Engine;

class SdlInputTest : public ::testing::Test {
protected:
    // Reset on both sides: no test inherits a window view or held fingers, and none leaves them to
    // tests outside this fixture.
    void SetUp() override { SdlInput::Reset(); }
    void TearDown() override { SdlInput::Reset(); }
    static SDL_Event Event(Uint32 type) {
        SDL_Event e;
        // SDL_Event is a union, so all its bytes are cleared. Fields a test doesn't set then read
        // as zero; "which", for instance, isn't SDL_TOUCH_MOUSEID by accident.
        std::memset(&e, 0, sizeof e);
        e.type = type;
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event e = Event(type);
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    // x and y are fractions of the window, 0 to 1 from its top left, not pixels.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e = Event(type);
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    Testing::Harness h;
};

TEST_F(SdlInputTest, MouseTurnsToABottomLeftOriginAndTouchMiceAreDropped) {
    SDL_Event down = Event(SDL_MOUSEBUTTONDOWN);
    down.button.button = SDL_BUTTON_RIGHT;
    down.button.x = 10;
    down.button.y = 20;
    EXPECT_TRUE(SdlInput::HandleEvent(down));
    // SDL makes such mouse events out of touches. If this one got through, button 0 would be down
    // and the position would jump to the zeroed x and y.
    SDL_Event fake = Event(SDL_MOUSEBUTTONDOWN);
    fake.button.which = SDL_TOUCH_MOUSEID;
    fake.button.button = SDL_BUTTON_LEFT;
    SdlInput::HandleEvent(fake);
    SDL_Event wheel = Event(SDL_MOUSEWHEEL);
    wheel.wheel.y = 2;
    // Flipped means the sign is reversed, so 2 must arrive as -2.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    SdlInput::HandleEvent(wheel);
    h.Step();
    EXPECT_EQ(Input::MousePosition(), Vector2(10.5f, 1136 - 20.5f));  // the pixel's centre
    // SDL's right button is 3, while Input counts it as 1.
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), -2.0f);
}

TEST_F(SdlInputTest, ThePointerMapsThroughTheLetterboxedView) {
    // A 1000 x 1136 window with bars left and right; a HiDPI twin of it.
    SdlInput::SetWindowView({{180, 0, 640, 1136}, 1.0f, {1000, 1136}});
    // The view starts 180 pixels in, so this window point is its top left corner: x = 0, y = the
    // full height of 1136.
    EXPECT_EQ(SdlInput::WindowToView(180, 0), Vector2(0, 1136));
    SdlInput::SetWindowView({{360, 0, 1280, 2272}, 2.0f, {1000, 1136}});
    // The view rectangle is in pixels, the point in window units: (500, 568) doubles to (1000,
    // 1136), then 1000 - 360 = 640 and 2272 - 1136 = 1136.
    EXPECT_EQ(SdlInput::WindowToView(500, 568), Vector2(640, 1136));

    SdlInput::SetWindowView({{180, 0, 640, 1136}, 1.0f, {1000, 1136}});
    SDL_Event down = Event(SDL_FINGERDOWN);
    // An arbitrary large SDL id must come out as a small engine id, here 0.
    down.tfinger.fingerId = 987654321;
    down.tfinger.x = 0.5f;
    down.tfinger.y = 0.25f;
    SdlInput::HandleEvent(down);
    h.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // The fractions span the whole window, bars included: 0.5 x 1000 = 500 and 0.25 x 1136 = 284
    // from the top, then the left bar and the flip are taken off.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(500 - 180, 1136 - 284));
    EXPECT_TRUE(Input::TouchSupported());
    SDL_Event up = down;
    up.type = SDL_FINGERUP;
    SdlInput::HandleEvent(up);
    h.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

// One finger lifts and another lands between two frames: the new touch
// must not take the id of the one whose end is still to be reported.
TEST_F(SdlInputTest, AFingerLandingAsAnotherLiftsGetsAnIdOfItsOwn) {
    SdlInput::HandleEvent(Finger(SDL_FINGERDOWN, 11, 0.25f, 0.25f));
    h.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    const int first = Input::GetTouch(0).fingerId;

    SdlInput::HandleEvent(Finger(SDL_FINGERUP, 11, 0.25f, 0.25f));
    SdlInput::HandleEvent(Finger(SDL_FINGERDOWN, 22, 0.75f, 0.75f));
    h.Step();
    // The lifted finger still counts in the frame that reports its end, so there are two touches,
    // the older one first.
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, first);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_NE(Input::GetTouch(1).fingerId, first);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(SdlInputTest, KeysRepeatsTextAndLongCompositions) {
    SdlInput::HandleEvent(Key(SDL_KEYDOWN, SDLK_BACKSPACE));
    SdlInput::HandleEvent(Key(SDL_KEYDOWN, SDLK_CAPSLOCK));  // no name: ignored
    SDL_Event text = Event(SDL_TEXTINPUT);
    std::strcpy(text.text.text, "あ");
    SdlInput::HandleEvent(text);
    // The composition is 54 bytes of UTF-8, too long for the fixed buffer of the plain editing
    // event, so the extended event carries a pointer instead.
    SDL_Event edit = Event(SDL_TEXTEDITING_EXT);
    const char* composing = "かんじへんかんちゅうのながいもじれつ";
    // Must come from SDL_malloc because the handler releases it. Later checks compare with
    // "composing", not with this pointer.
    edit.editExt.text = static_cast<char*>(SDL_malloc(std::strlen(composing) + 1));
    std::strcpy(edit.editExt.text, composing);
    SdlInput::HandleEvent(edit);  // frees the text
    h.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backspace));
    EXPECT_EQ(Input::InputString(), "あ");
    EXPECT_EQ(Input::CompositionString(), composing);

    // No key-up came in between, so this is a held key: it counts as a repeat but not as a new
    // press.
    SdlInput::HandleEvent(Key(SDL_KEYDOWN, SDLK_BACKSPACE, true));
    h.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Backspace));
    EXPECT_TRUE(Input::GetKeyDownOrRepeat(KeyCode::Backspace));
    EXPECT_FALSE(SdlInput::HandleEvent(Event(SDL_WINDOWEVENT)));  // the shell's
}

TEST_F(SdlInputTest, KeyNames) {
    const struct {
        SDL_Keycode sdl;
        KeyCode key;
    } cases[] = {{SDLK_a, KeyCode::A},           {SDLK_z, KeyCode::Z},
                 {SDLK_5, KeyCode::Alpha5},      {SDLK_F12, KeyCode::F12},
                 {SDLK_AC_BACK, KeyCode::Escape}, {SDLK_KP_ENTER, KeyCode::KeypadEnter},
                 {SDLK_LSHIFT, KeyCode::LeftShift}, {SDLK_CAPSLOCK, KeyCode::None}};
    // CapsLock maps to None, which is why its press was ignored in the test above.
    for (const auto& c : cases) EXPECT_EQ(SdlInput::ToKeyCode(c.sdl), c.key) << c.sdl;
}

}  // namespace
