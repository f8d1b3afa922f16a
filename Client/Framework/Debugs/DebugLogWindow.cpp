/*
 * Collects log lines in a bounded queue and draws them as one text block during the GUI pass. Log
 * stores lines whether or not the window is showing, so opening it reveals what was gathered while
 * it was hidden.
 */
#ifdef KANAGRID_DEBUG

#include "Client/Framework/Debugs/DebugLogWindow.h"

#include "engine/core/screen.h"

namespace Client::Framework::Debugs {

using Engine::Gui;

void DebugLogWindow::Initialize() {
    SceneSingleton<DebugLogWindow>::Initialize();
    // A copy of the skin's label style, so the changes below stay within this window.
    Engine::GuiStyle s = Gui::Skin().label;
    s.textColor = Engine::Color::White;
    s.fontSize = fontSize;
    s.fontStyle = Engine::FontStyle::Normal;
    style = s;
}

void DebugLogWindow::SetActive(bool active) { _disp = active; }

void DebugLogWindow::Log(const std::string& msg) {
    logMsg.push_back(msg);
    while (logMsg.size() > static_cast<std::size_t>(lineCount)) logMsg.pop_front();
}

void DebugLogWindow::OnGUI() {
    if (!_disp) return;
    // The style is dereferenced further down, so it must be filled before the first drawing.
    if (!style) Initialize();
    const float w = static_cast<float>(Engine::Screen::Width());
    const float h = static_cast<float>(Engine::Screen::Height());
    const Engine::Rect box{w * 0.02f, h * 0.05f, w * 0.96f, h * 0.9f};
    Gui::Box(box, "");
    // These colours are shared GUI state: they are saved here and put back at the end, or later
    // drawing would inherit them.
    const Engine::Color background = Gui::GetBackgroundColor(), content = Gui::GetContentColor();
    Gui::SetBackgroundColor(Engine::Color::Black);
    Gui::SetContentColor(Engine::Color::White);
    // A click only clears the flag; this pass still finishes and restores the colours.
    if (Gui::Button({w * 0.9f, h * 0.03f, w * 0.06f, w * 0.06f}, "X")) SetActive(false);
    std::string text;
    for (const std::string& line : logMsg) text += line + "\n";
    Gui::Label(box, text, *style);
    Gui::SetBackgroundColor(background);
    Gui::SetContentColor(content);
}

}  // namespace Client::Framework::Debugs

#endif  // KANAGRID_DEBUG
