/*
 * Holds the debug menu as a list of items and replays that list on every GUI pass while the menu
 * is open. Start fills the list through SetupDebugMenu, and OnGUI then draws either the panel or
 * the opening button with the statistics. Buttons and fields are laid out by DrawMenu itself,
 * whereas labels and lines act through their callbacks, which end the current row. The row state
 * is shared between those callbacks and DrawMenu, so a row must be closed through EndRow.
 */
#ifdef KANAGRID_DEBUG

#include "Client/Framework/Debugs/DebugMenuBase.h"

#include <cmath>
#include <exception>
#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/memory_stats.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/ui/event_system.h"

namespace Client::Framework::Debugs {

using Engine::Gui;
using Engine::GuiLayout;
using Engine::Rect;

void DebugMenuBase::Start() {
    SetupDebugMenu();
    // Set only after the items exist, since OnGUI draws nothing before that.
    initialized = true;
}

void DebugMenuBase::SetupDebugMenu() {
    AddLabel("Common Menu");
    AddButton("Close", [this] { SwitchDebugWindow(false); });
    AddButton("FPS表示", [this] {
        SHOW_FPS = !SHOW_FPS;
        SwitchDebugWindow(false);
    });
    AddLine();
}

DebugMenuBase::DebugItem& DebugMenuBase::AddLabel(const std::string& text) {
    // The callback runs on every pass that reaches the item, not on a click. It ends the open row
    // first so that the label starts on a line of its own.
    return debugItems.emplace_back(DebugItem{DebugItem::Label, text, [this, text] {
                                                 EndRow();
                                                 GuiLayout::Label(text, LabelStyle());
                                             }});
}

DebugMenuBase::DebugItem& DebugMenuBase::AddButton(const std::string& buttonName, std::function<void()> callback) {
    return debugItems.emplace_back(DebugItem{DebugItem::Button, buttonName, std::move(callback)});
}

DebugMenuBase::DebugItem& DebugMenuBase::AddLine() {
    return debugItems.emplace_back(DebugItem{DebugItem::Line, "", [this] { EndRow(); }});
}

void DebugMenuBase::AddInputField(const std::string& inputFieldName, std::function<void(const std::string&)> onInput) {
    // The name doubles as the id, so two fields added this way under one name share their text.
    AddInputField(inputFieldName, inputFieldName, std::move(onInput));
}

void DebugMenuBase::AddInputField(const std::string& id, const std::string& inputFieldName,
                                  std::function<void(const std::string&)> onInput) {
    // The field and its button read and write one key, the id, so the
    // handler gets what was typed whatever the field is called.
    debugItems.emplace_back(DebugItem{DebugItem::InputField, inputFieldName, nullptr, id});
    // The text is looked up when the button is pressed, not when it is added. A field that has not
    // been drawn yet has no entry and yields an empty string.
    AddButton(inputFieldName, [this, id, onInput = std::move(onInput)] {
        const auto it = textValues.find(id);
        if (onInput) onInput(it == textValues.end() ? std::string() : it->second);
    });
}

void DebugMenuBase::SwitchDebugWindow(bool isOpen) {
    debugOpened = isOpen;
    // The lookup is repeated on each call until it finds something, then the reference is reused.
    if (!eventSystem) eventSystem = GetGameObject()->GetComponentInChildren<Engine::EventSystem>(true);
    Engine::EventSystem* system = eventSystem.Get();
    if (!system) return;
    // On the menu's own object only the component goes off: the menu must
    // stay up to be closed again.
    if (system->GetGameObject() == GetGameObject()) system->SetEnabled(!isOpen);
    else system->GetGameObject()->SetActive(!isOpen);
}

// ---- Drawing ---------------------------------------------------------------------

const Engine::GuiStyle& DebugMenuBase::ButtonStyle() {
    if (!buttonStyle_) {
        // Copied from the skin on first use and kept, so the font size applies to this menu alone.
        buttonStyle_ = Gui::Skin().button;
        buttonStyle_->fontSize = 12;
    }
    return *buttonStyle_;
}

const Engine::GuiStyle& DebugMenuBase::LabelStyle() {
    if (!labelStyle_) {
        labelStyle_ = Gui::Skin().box;
        labelStyle_->fontSize = 12;
        labelStyle_->alignment = Engine::TextAnchor::MiddleLeft;
        labelStyle_->background = Engine::Color::Black;
    }
    return *labelStyle_;
}

void DebugMenuBase::OnGUI() {
    if (!initialized) return;
    if (debugOpened) {
        DrawMenu();
        return;
    }
    Engine::GuiStyle open = Gui::Skin().button;
    // Clearing all three backgrounds keeps the button invisible when idle, hovered or pressed.
    open.background = open.hoverBackground = open.activeBackground = Engine::Color::Clear;
    if (Gui::Button({5 + buttonOffset.x, 5 + buttonOffset.y, 100, 50}, "", open)) SwitchDebugWindow(true);
    DrawStatistics();
}

void DebugMenuBase::DrawStatistics() {
    const float frame = Engine::Time::UnscaledDeltaTime();
    // Time is added only when the statistics are drawn, so the wait stands still while the menu is
    // open.
    _waitTime += frame;
    if (_waitTime > UpdateTime) {
        _waitTime = 0;
        allocMem = Engine::MemoryStats::HeapInUse();
        // The rate comes from the single frame at the sample, not from an average: a frame of 0.02
        // s shows 50.0 fps. A frame time of zero shows 0.0 instead of dividing by it.
        fps = frame > 0 ? 1.0f / frame : 0.0f;
    }
    const int collections = Engine::MemoryStats::CollectionCount();
    // A changed count is taken as a collection that happened now, so the times are those at which
    // drawing noticed it. Several collections between two passes count as one interval.
    if (collections != lastCollectNum) {
        const float now = Engine::Time::UnscaledTime();
        delta = now - lastCollect;
        lastCollect = now;
        lastCollectNum = collections;
    }
    // Bytes are divided as doubles to keep the fraction: 52428800 bytes read as 50.00MB.
    const std::string text = fmt::format("Mem: {:.2f}MB\nFPS: {:.1f} fps", static_cast<double>(allocMem) / SizeMB, fps);
    Gui::Box({10 + buttonOffset.x, 10 + buttonOffset.y, 100, 40}, text, ButtonStyle());
}

void DebugMenuBase::EndRow() {
    // With no row open this only resets the count, so it may be called at any point between items.
    if (isHorizontal) GuiLayout::EndHorizontal();
    isHorizontal = false;
    elementCount = 0;
}

void DebugMenuBase::DrawMenu() {
    const float screenW = static_cast<float>(Engine::Screen::Width());
    const float screenH = static_cast<float>(Engine::Screen::Height());
    const Rect box{screenW * 0.02f, screenH * 0.02f, screenW * 0.96f, screenH * 0.96f};
    Gui::Box(box, "");
    GuiLayout::BeginArea({box.x + LayoutMergin, box.y + LayoutMergin, box.width - 2 * LayoutMergin, box.height - 2 * LayoutMergin});
    GuiLayout::BeginVertical();
    // On a screen 1000 wide the box is 960 and its inner width 940, so an item is 211 wide and 63
    // tall. Four items take 844, and the rest is left for spacing.
    const float width = std::floor((box.width - 2 * LayoutMergin) * 0.25f * 0.9f);
    const float height = std::floor(width * 0.3f);
    const GuiLayout::Options size = {GuiLayout::Width(width), GuiLayout::Height(height)};
    isHorizontal = false;
    elementCount = 0;

    bool failed = false;
    // Exceptions stop here so that the groups opened above are still closed below.
    try {
        // By index: an item's action may add items.
        for (std::size_t i = 0; i < debugItems.size(); ++i) {
            // Worked on as a copy, so the running callback stays alive even if it changes the
            // list.
            const DebugItem item = debugItems[i];
            if (item.type == DebugItem::Button || item.type == DebugItem::InputField) {
                if (!isHorizontal) {
                    GuiLayout::BeginHorizontal();
                    isHorizontal = true;
                }
                if (item.type == DebugItem::Button) {
                    if (GuiLayout::Button(item.name, ButtonStyle(), size)) item.Run();
                } else {
                    // The first pass creates the entry with empty text; later passes feed the
                    // edited text back in.
                    textValues[item.id] = GuiLayout::TextField(textValues[item.id], size);
                }
                // The fourth item closes the row, and the next button or field opens a new one.
                if (++elementCount >= ButtonColNum) EndRow();
            } else {
                item.Run();
            }
            if (!debugOpened) break;   // closed by the item: nothing more of the panel this pass
        }
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("DebugMenu: an item failed: ") + e.what());
        failed = true;
    } catch (...) {
        Engine::Log::Error("DebugMenu: an item failed");
        failed = true;
    }
    // Groups close from the innermost outwards: a row left partly filled, then the column, then
    // the area.
    EndRow();
    GuiLayout::EndVertical();
    GuiLayout::EndArea();
    // Closing waits until the layout is balanced. It also keeps a failing label or line from
    // running again on each pass.
    if (failed) SwitchDebugWindow(false);
}

}  // namespace Client::Framework::Debugs

#endif  // KANAGRID_DEBUG
