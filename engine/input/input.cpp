/*
 * Gathers input events as they arrive and turns them, once per frame, into one snapshot that
 * readers share until the next. Event calls write to the pending half of a single static state;
 * BeginFrame, installed as the world's input step, carries that over to the current half, clears
 * what lasts one frame, and lets the filters edit the result. Held keys and buttons persist, while
 * presses, releases, scroll and typed text are handed over once.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <map>

#include "engine/core/world.h"

namespace Engine {

namespace {

// The frame's input step: pending input becomes this frame's snapshot.
// Installed when this module is linked in, so core needs no include of it.
[[maybe_unused]] const bool kInputStepInstalled = (World::SetInputStep(&InputFeed::BeginFrame), true);

// A touch from its first event until a snapshot reports its end. BeginFrame derives the phase from
// these flags; fresh stays true until one snapshot has shown the touch.
struct PendingTouch {
    Touch touch;
    bool moved = false;
    bool ended = false;
    bool canceled = false;
    bool fresh = true;
};

struct InputState {
    InputSnapshot current;
    // Pending state between frames.
    Vector2 mousePosition;
    // Mouse position at the previous BeginFrame, so the delta spans a whole frame: moves from 10
    // to 14 to 12 in between give 2, however many events there were.
    Vector2 lastFrameMouse;
    float scroll = 0;
    std::array<bool, 3> held{};
    std::array<bool, 3> down{};
    std::array<bool, 3> up{};
    std::unordered_set<KeyCode, KeyCodeHash> keysHeld, keysDown, keysUp, keysRepeated;
    std::string text;
    std::string composition;
    std::map<int, PendingTouch> touches;
    bool touchSupported = false;
    bool releasedAll = false;
    bool textInputRequested = false;
    Rect textInputRect;
};

InputState& S() {
    static InputState s;
    return s;
}

bool ValidButton(int b) { return b >= 0 && b < 3; }

struct FilterEntry {
    int id;
    InputFeed::Filter filter;
};

// Kept apart from InputState so that Reset, which replaces that whole object, leaves the filters
// registered.
std::vector<FilterEntry>& Filters() {
    static std::vector<FilterEntry> filters;
    return filters;
}

}  // namespace

const InputSnapshot& Input::Current() { return S().current; }
bool Input::GetMouseButton(int b) { return ValidButton(b) && Current().mouseHeld[static_cast<std::size_t>(b)]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && Current().mouseDown[static_cast<std::size_t>(b)]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && Current().mouseUp[static_cast<std::size_t>(b)]; }

Touch Input::GetTouch(int index) {
    const auto& t = Current().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[static_cast<std::size_t>(index)];
}

float Input::GetAxis(const std::string& name) {
    if (name == "Mouse X") return Current().mouseDelta.x;
    if (name == "Mouse Y") return Current().mouseDelta.y;
    if (name == "Mouse ScrollWheel") return Current().scrollDelta;
    return 0.0f;
}

void Input::RequestTextInput(const Rect& area) {
    S().textInputRequested = true;
    S().textInputRect = area;
}
bool Input::TextInputRequested() { return S().textInputRequested; }
Rect Input::TextInputRect() { return S().textInputRect; }

void InputFeed::MouseMove(Vector2 position) { S().mousePosition = position; }

// The down and up flags are set only when held changes, so a repeated press adds nothing. A click
// that starts and ends between two frames leaves both set with held false, and the next snapshot
// shows press and release together.
void InputFeed::MouseButton(int button, bool down) {
    if (!ValidButton(button)) return;
    auto i = static_cast<std::size_t>(button);
    auto& s = S();
    if (down && !s.held[i]) s.down[i] = true;
    if (!down && s.held[i]) s.up[i] = true;
    s.held[i] = down;
}

void InputFeed::Scroll(float delta) { S().scroll += delta; }

void InputFeed::Key(KeyCode key, bool down) {
    auto& s = S();
    if (down) {
        if (!s.keysHeld.count(key)) s.keysDown.insert(key);
        s.keysHeld.insert(key);
    } else {
        if (s.keysHeld.count(key)) s.keysUp.insert(key);
        s.keysHeld.erase(key);
    }
}

// Ignored for keys not held, so after ReleaseAll a key still physically down gives no repeats
// until it is pressed anew.
void InputFeed::KeyRepeat(KeyCode key) {
    if (S().keysHeld.count(key)) S().keysRepeated.insert(key);
}

void InputFeed::Text(const std::string& utf8) { S().text += utf8; }
void InputFeed::Composition(const std::string& utf8) { S().composition = utf8; }

void InputFeed::TouchDown(int finger, Vector2 position) {
    PendingTouch p;
    p.touch.fingerId = finger;
    p.touch.position = position;
    p.touch.phase = TouchPhase::Began;
    S().touches[finger] = p;
}

void InputFeed::TouchMove(int finger, Vector2 position) {
    auto it = S().touches.find(finger);
    if (it == S().touches.end()) return;
    it->second.touch.deltaPosition = it->second.touch.deltaPosition + (position - it->second.touch.position);
    it->second.touch.position = position;
    it->second.moved = true;
}

void InputFeed::TouchUp(int finger, Vector2 position) {
    auto it = S().touches.find(finger);
    if (it == S().touches.end()) return;
    it->second.touch.position = position;
    it->second.ended = true;
}

void InputFeed::TouchCancel(int finger) {
    auto it = S().touches.find(finger);
    if (it != S().touches.end()) it->second.canceled = true;
}

bool InputFeed::HasTouch(int finger) { return S().touches.count(finger) > 0; }

void InputFeed::SetTouchSupported(bool supported) { S().touchSupported = supported; }

void InputFeed::ReleaseAll() {
    auto& s = S();
    for (int b = 0; b < 3; ++b) MouseButton(b, false);
    // A copy, because Key erases from keysHeld and would invalidate a loop over it.
    auto held = s.keysHeld;
    for (KeyCode k : held) Key(k, false);
    for (auto& [id, t] : s.touches) t.canceled = true;
    s.composition.clear();
    s.releasedAll = true;
}

void InputFeed::BeginFrame() {
    auto& s = S();
    InputSnapshot& c = s.current;
    c.mousePosition = s.mousePosition;
    c.mouseDelta = s.mousePosition - s.lastFrameMouse;
    s.lastFrameMouse = s.mousePosition;
    c.scrollDelta = s.scroll;
    s.scroll = 0;
    c.mouseHeld = s.held;
    c.mouseDown = s.down;
    c.mouseUp = s.up;
    s.down = {};
    s.up = {};
    c.keysHeld = s.keysHeld;
    c.keysDown = std::move(s.keysDown);
    c.keysUp = std::move(s.keysUp);
    c.keysRepeated = std::move(s.keysRepeated);
    s.keysDown.clear();
    s.keysUp.clear();
    s.keysRepeated.clear();
    c.text = std::move(s.text);
    s.text.clear();
    // Copied, not moved: a composition lasts across frames until it is replaced or dropped.
    c.composition = s.composition;
    c.touchSupported = s.touchSupported;
    c.releasedAll = s.releasedAll;
    s.releasedAll = false;
    s.textInputRequested = false;  // fields still focused ask again this frame

    c.touches.clear();
    for (auto it = s.touches.begin(); it != s.touches.end();) {
        PendingTouch& p = it->second;
        Touch t = p.touch;
        // A touch nobody has seen yet is first reported as Began, even when
        // it already ended; its end follows in the next frame. One that was
        // cancelled before any frame saw it never happened.
        if (p.fresh && p.canceled) {
            it = s.touches.erase(it);
            continue;
        }
        // A quick tap, down and up before one step, passes here twice: first fresh, so it is
        // reported as Began and kept; then no longer fresh, so it is reported as Ended and erased.
        const bool finished = !p.fresh && (p.canceled || p.ended);
        // The order matters: a cancel outranks an end, so a lifted touch that ReleaseAll hits
        // before its end was reported shows as Canceled.
        if (p.fresh) t.phase = TouchPhase::Began;
        else if (p.canceled) t.phase = TouchPhase::Canceled;
        else if (p.ended) t.phase = TouchPhase::Ended;
        else t.phase = p.moved ? TouchPhase::Moved : TouchPhase::Stationary;
        c.touches.push_back(t);
        if (finished) {
            it = s.touches.erase(it);
            continue;
        }
        p.fresh = false;
        // Motion before the first report goes out with Began; clearing the flag keeps the next
        // frame from reporting it again as Moved.
        p.moved = false;
        p.touch.deltaPosition = Vector2::Zero();
        ++it;
    }

    // A copy: a filter may add or remove filters.
    const auto filters = Filters();
    // A filter added during this loop first runs next frame, and one removed during it still gets
    // this snapshot.
    for (const auto& entry : filters)
        if (entry.filter) entry.filter(c);
}

void InputFeed::Reset() { S() = InputState{}; }

// Ids start at 1 and are not reused, so a stale id passed to RemoveFilter removes nothing.
int InputFeed::AddFilter(Filter filter) {
    static int lastId = 0;
    Filters().push_back({++lastId, std::move(filter)});
    return lastId;
}

void InputFeed::RemoveFilter(int id) {
    std::erase_if(Filters(), [id](const FilterEntry& entry) { return entry.id == id; });
}

}  // namespace Engine
