#pragma once
// Platform dialogs that record what they were asked and answer on command
// (tests). The answers go the way the real ones do: to the receiver, on a
// later frame.
//
//   auto& dialogs = Engine::Testing::FakePlatformDialogs::Install();
//   ... code that shows a dialog ...
//   dialogs.Submit(dialogs.shown.back().id);
//   h.Step(2);

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/platform/platform_dialogs.h"

namespace Engine::Testing {

class FakePlatformDialogs final : public PlatformDialogService {
public:
    // Installs a new fake as the service and returns it; it stays valid until
    // another service is installed (the harness puts the log form back).
    static FakePlatformDialogs& Install() {
        auto fake = std::make_unique<FakePlatformDialogs>();
        FakePlatformDialogs& ref = *fake;
        PlatformDialogs::Use(std::move(fake));
        return ref;
    }

    std::vector<PlatformDialog> shown;   // every dialog opened, in order
    std::vector<int> dismissed;          // every Dismiss, open or not

    bool IsOpen(int id) const { return std::find(open_.begin(), open_.end(), id) != open_.end(); }
    // The player's answers: decide or close, and cancel. False, answering
    // nothing, for a dialog that is not open.
    bool Submit(int id) { return Answer(id, true); }
    bool Cancel(int id) { return Answer(id, false); }

protected:
    void Open(const PlatformDialog& dialog) override {
        shown.push_back(dialog);
        open_.push_back(dialog.id);
    }
    void Close(int id) override {
        dismissed.push_back(id);
        std::erase(open_, id);
    }

private:
    bool Answer(int id, bool submitted) {
        if (!IsOpen(id)) return false;
        std::erase(open_, id);
        for (const auto& dialog : shown)
            if (dialog.id == id) PostAnswer(dialog, submitted);
        return true;
    }

    std::vector<int> open_;
};

}  // namespace Engine::Testing
