/*
 * Matches the answers of platform dialogs to the callbacks given when they were shown. The Show
 * calls pass this object's name to the platform and Register files the callback under the returned
 * id. An answer comes back as a message through OnSubmit or OnCancel to Answered, which parses the
 * id, and then to Resolve, which takes the callback out of _delegates and runs it.
 */
#include "Client/Framework/Natives/NativeDialogManager.h"

#include <climits>
#include <optional>

#include "Client/Framework/Servers/ServerNotice.h"
#include "engine/platform/platform_dialogs.h"

namespace Client::Framework::Natives {

namespace {

// Decimal digits only, within the int range.
std::optional<int> ParseId(const std::string& text) {
    // Ten digits are enough for INT_MAX, 2147483647, and keep the sum at or below 9999999999, so
    // the long long cannot overflow.
    if (text.empty() || text.size() > 10) return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    // "2147483648" passes the length and digit tests and is stopped here, before the cast would
    // change its value.
    if (value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

NativeDialogManager::NativeDialogManager() {
    RegisterMessage(Engine::PlatformDialogService::kSubmitMessage, [this](const std::string& id) { OnSubmit(id); });
    RegisterMessage(Engine::PlatformDialogService::kCancelMessage, [this](const std::string& id) { OnCancel(id); });
}

void NativeDialogManager::Initialize() {
    // Every Show call comes through here, so without this guard a second dialog would clear the
    // callbacks still waiting and put the default labels back. Labels of one's own must be set
    // after the first run, which overwrites them.
    if (initalized) return;
    _delegates.clear();
    SetLabel("YES", "NO", "CLOSE");
    initalized = true;
}

void NativeDialogManager::SetLabel(const std::string& decide, const std::string& cancel, const std::string& close) {
    Engine::PlatformDialogs::Get().SetLabel(decide, cancel, close);
}

int NativeDialogManager::ShowSelectDialog(const std::string& msg, Answer del) { return ShowSelectDialog("", msg, std::move(del)); }

int NativeDialogManager::ShowSelectDialog(const std::string& title, const std::string& msg, Answer del) {
    Initialize();
    return Register(Engine::PlatformDialogs::Get().ShowSelect(GetGameObject()->Name(), title, msg), std::move(del));
}

int NativeDialogManager::ShowSubmitDialog(const std::string& msg, Answer del) { return ShowSubmitDialog("", msg, std::move(del)); }

int NativeDialogManager::ShowSubmitDialog(const std::string& title, const std::string& msg, Answer del) {
    Initialize();
    return Register(Engine::PlatformDialogs::Get().ShowSubmit(GetGameObject()->Name(), title, msg), std::move(del));
}

int NativeDialogManager::Register(int id, Answer del) {
    // The old callback must be answered before the new one is stored, since the assignment below
    // would drop it unanswered.
    if (_delegates.count(id)) {
        Engine::Log::Warning("NativeDialogManager: id " + std::to_string(id) + " given again; the earlier dialog answers false");
        Resolve(id, std::to_string(id), false);
    }
    _delegates[id] = std::move(del);
    return id;
}

void NativeDialogManager::Resolve(int id, const std::string& idText, bool result) {
    auto it = _delegates.find(id);
    if (it == _delegates.end()) {
        Engine::Log::Warning("undefined id:" + idText);
        return;
    }
    // Moved out because the erase destroys the stored function.
    Answer answer = std::move(it->second);
    _delegates.erase(it);   // first: the answer may show the next dialog
    if (answer) answer(result);
}

void NativeDialogManager::DissmissDialog(int id) {
    Engine::PlatformDialogs::Get().Dismiss(id);
    Resolve(id, std::to_string(id), false);
}

void NativeDialogManager::Answered(const std::string& idStr, bool result) {
    // The text is passed along with the number so that a warning shows the id as it was received.
    if (const auto id = ParseId(idStr)) Resolve(*id, idStr, result);
    else Engine::Log::Warning("undefined id:" + idStr);
}

void NativeDialogManager::OnSubmit(const std::string& idStr) { Answered(idStr, true); }

void NativeDialogManager::OnCancel(const std::string& idStr) { Answered(idStr, false); }

// Callbacks still waiting are dropped without being run, not answered false.
void NativeDialogManager::OnDestroy() { _delegates.clear(); }

void NativeDialogManager::InstallServerNotice() {
    Servers::ServerNotice::SetPresenter([](const std::string& message, std::function<void()> onAnswered) {
        Instance()->ShowSubmitDialog(message, [onAnswered = std::move(onAnswered)](bool) {
            if (onAnswered) onAnswered();
        });
    });
}

}  // namespace Client::Framework::Natives
