#pragma once
// The on-screen debug menu of debug builds: a transparent button in the top
// left corner opens a full-screen panel of buttons, labels and text fields
// that each scene's debug component fills in SetupDebugMenu; while the menu
// is closed a small box shows the memory in use and the frame rate.
//
// Drawn with the engine's GUI pass (engine/gui, y down):
//   closed  the open button at (5, 5) + buttonOffset, 100 x 50, then the
//           statistics box at (10, 10) + buttonOffset, 100 x 40, sampled
//           once more than 0.5 s have gone by ("Mem: 0.00MB", "FPS: 0.0 fps")
//   open    a box of 96 % x 96 % of the screen, centred; inside it, inset by
//           10, the items top to bottom: buttons and fields
//           ⌊(box width - 20) x 0.25 x 0.9⌋ wide and ⌊width x 0.3⌋ tall, four
//           to a row; a line ends the row; a label ends it and spans the width
// While the menu is open the UI event system under the menu's own object is
// inactive, so taps reach no game button under the panel.
//
// An item's action that fails (throws) closes the menu with a log line; the
// game runs on.
//
// Text fields keep their text under their id from the first drawing pass
// (""); the button after a field hands that text over.

#ifdef KANAGRID_DEBUG

#include <cstdint>
#include <functional>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/gui/gui.h"
#include "engine/math/vector.h"

namespace Engine {
class EventSystem;
}

namespace Client::Framework::Debugs {

class DebugMenuBase : public Core::SystemBehaviour {
    ENGINE_COMPONENT(DebugMenuBase, "Client.Framework.Debugs.DebugMenuBase")

public:
    static constexpr int FontSize = 20;
    static constexpr float UpdateTime = 0.5f;        // seconds between statistics samples
    static constexpr double SizeMB = 1048576.0;
    static constexpr int ButtonColNum = 4;           // items per row
    static constexpr int LayoutMergin = 10;

    // Flipped by "FPS表示"; the statistics are drawn either way.
    static inline bool SHOW_FPS = true;

    struct DebugItem {
        enum Type { Button = 0, Line = 1, InputField = 2, Label = 3 };
        int type = Button;
        std::string name;
        std::function<void()> callback;
        std::string id;   // a text field's key in textValues

        void Run() const {
            if (callback) callback();
        }
    };

    // ---- Statistics (last sample) -------------------------------------------
    std::int64_t allocMem = 0;   // bytes in use
    float fps = 0;
    float delta = 0;             // seconds between the last two collections
    float lastCollect = 0;       // seconds since start-up at the last collection
    int lastCollectNum = 0;
    float _waitTime = 0;         // since the last sample

    bool initialized = false;
    bool debugOpened = false;
    bool isHorizontal = false;   // a row is open
    int elementCount = 0;        // items in the open row

    std::deque<DebugItem> debugItems;   // in the order added (references stay valid)
    std::map<std::string, std::string> textValues;   // text-field id -> text
    Engine::Ref<Engine::EventSystem> eventSystem;
    Engine::Vector2 buttonOffset;

    // Fills the items; the base adds "Common Menu", "Close", "FPS表示" and a
    // line. Runs once, when the component starts.
    virtual void SetupDebugMenu();

    DebugItem& AddLabel(const std::string& text);
    DebugItem& AddButton(const std::string& buttonName, std::function<void()> callback);
    DebugItem& AddLine();
    // A text field and, after it, a button of the same name that hands the
    // field's text to onInput.
    void AddInputField(const std::string& inputFieldName, std::function<void(const std::string&)> onInput);
    void AddInputField(const std::string& id, const std::string& inputFieldName,
                       std::function<void(const std::string&)> onInput);

    // Opens or closes the menu; the event system under the menu's object is
    // inactive while it is open.
    void SwitchDebugWindow(bool isOpen);

protected:
    void Start() override;
    void OnGUI() override;

private:
    void DrawStatistics();
    void DrawMenu();
    void EndRow();
    const Engine::GuiStyle& ButtonStyle();
    const Engine::GuiStyle& LabelStyle();

    std::optional<Engine::GuiStyle> buttonStyle_;
    std::optional<Engine::GuiStyle> labelStyle_;
};

}  // namespace Client::Framework::Debugs

#endif  // KANAGRID_DEBUG
