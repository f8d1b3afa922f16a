#include "engine/platform/platform_dialogs.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/world.h"

namespace Engine {

namespace {

// Sends the answer once the frame it was given in is over: a closure posted
// while the queue runs waits for the next frame's drain, so one posted back
// from inside the drain of the same frame goes round once more.
void Deliver(int frame, std::string receiver, const char* message, int id) {
    MainThread::Post([frame, receiver = std::move(receiver), message, id]() mutable {
        if (!World::Exists()) return;
        if (World::Get().FrameIndex() == frame) {
            Deliver(frame, std::move(receiver), message, id);
            return;
        }
        GameObject* target = GameObject::Find(receiver);
        if (!target) {
            Log::Warning("Platform dialog " + std::to_string(id) + ": no object named " + receiver + " to answer");
            return;
        }
        target->SendMessage(message, std::to_string(id));
    });
}

// No dialogs on this platform: each is logged and never answered.
class LogPlatformDialogs final : public PlatformDialogService {
protected:
    void Open(const PlatformDialog& dialog) override {
        Log::Warning("Platform dialog " + std::to_string(dialog.id) + " not shown: no dialog service");
    }
    void Close(int) override {}
};

std::unique_ptr<PlatformDialogService>& Current() {
    static std::unique_ptr<PlatformDialogService> service = std::make_unique<LogPlatformDialogs>();
    return service;
}

}  // namespace

void PlatformDialogService::SetLabel(std::string decide, std::string cancel, std::string close) {
    labels_ = {std::move(decide), std::move(cancel), std::move(close)};
}

int PlatformDialogService::ShowSelect(std::string receiver, std::string title, std::string message) {
    return Show(PlatformDialogKind::Select, std::move(receiver), std::move(title), std::move(message));
}

int PlatformDialogService::ShowSubmit(std::string receiver, std::string title, std::string message) {
    return Show(PlatformDialogKind::Submit, std::move(receiver), std::move(title), std::move(message));
}

int PlatformDialogService::Show(PlatformDialogKind kind, std::string receiver, std::string title, std::string message) {
    PlatformDialog dialog{++lastId_, kind, std::move(receiver), std::move(title), std::move(message), labels_};
    Open(dialog);
    return dialog.id;
}

void PlatformDialogService::Dismiss(int id) { Close(id); }

void PlatformDialogService::PostAnswer(const PlatformDialog& dialog, bool submitted) {
    const int frame = World::Exists() ? World::Get().FrameIndex() : 0;
    Deliver(frame, dialog.receiver, submitted ? kSubmitMessage : kCancelMessage, dialog.id);
}

void PlatformDialogs::Use(std::unique_ptr<PlatformDialogService> service) {
    Current() = service ? std::move(service) : std::make_unique<LogPlatformDialogs>();
}

PlatformDialogService& PlatformDialogs::Get() { return *Current(); }

}  // namespace Engine
