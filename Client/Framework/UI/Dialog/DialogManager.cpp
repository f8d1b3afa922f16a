/*
 * Opens queued dialog requests one after another and passes each answer to the request's callback.
 * The Show calls append to dialogList; Update takes the front entry while currentDialog is empty,
 * and the Open method for its type fills in the dialog, sets its callbacks and shows it.
 * currentDialog is the gate: closures handed to the dialogs reset it, and only then does the next
 * request get its turn. As a weak handle it also reads as empty once its dialog is gone.
 */
#include "Client/Framework/UI/Dialog/DialogManager.h"

#include <memory>

namespace Client::Framework::UI::Dialog {

// The type of the callback picks the constructor, and the other two callbacks stay empty. It must
// therefore agree with the DialogType passed, or the Open method chosen by that type finds no
// callback to call.
DialogManager::DialogWork::DialogWork(DialogType type, std::string title, std::string message, Action callBack)
    : type(type), title(std::move(title)), message(std::move(message)), callBack(std::move(callBack)) {}

DialogManager::DialogWork::DialogWork(DialogType type, std::string title, std::string message,
                                      SelectedAction selectedCallback)
    : type(type), title(std::move(title)), message(std::move(message)), selectedCallback(std::move(selectedCallback)) {}

DialogManager::DialogWork::DialogWork(DialogType type, std::string title, std::string message, InputAction inputCallback)
    : type(type), title(std::move(title)), message(std::move(message)), inputCallback(std::move(inputCallback)) {}

void DialogManager::ShowOkDialog(const std::string& title, const std::string& message, Action onClicked) {
    dialogList.emplace_back(DialogWork::DialogType::Ok, title, message, std::move(onClicked));
}

void DialogManager::ShowYesNoDialog(const std::string& title, const std::string& message, SelectedAction onClicked) {
    dialogList.emplace_back(DialogWork::DialogType::YesNo, title, message, std::move(onClicked));
}

void DialogManager::ShowInputDialog(const std::string& title, const std::string& defaultText, InputAction onClicked) {
    dialogList.emplace_back(DialogWork::DialogType::Input, title, defaultText, std::move(onClicked));
}

bool DialogManager::IsActive(bool) const { return static_cast<bool>(currentDialog); }

void DialogManager::Update() {
    // At most one request is taken per step. One whose dialog is missing leaves currentDialog
    // empty, so its successor follows at the next step.
    if (currentDialog || dialogList.empty()) return;
    // Taken off the queue before it is opened: a callback answered at once inside an Open method
    // may queue further requests, and the pop must not depend on what it did to the list.
    DialogWork work = std::move(dialogList.front());
    dialogList.pop_front();
    switch (work.type) {
        case DialogWork::DialogType::Ok: OpenOk(work); break;
        case DialogWork::DialogType::YesNo: OpenYesNo(work); break;
        case DialogWork::DialogType::Input: OpenInput(work); break;
        default: Engine::Log::Warning("DialogManager: a request of an unknown type is dropped"); break;
    }
}

// In front of its siblings too: the dialog before it may still be closing
// (an input dialog frees the manager at the press).
void DialogManager::MakeCurrent(Observerss::UI::Dialog::IDialog* dialog) {
    currentDialog = dialog;
    dialog->GetTransform()->SetAsLastSibling();
}

// The closures below hold the manager and the dialogs as weak handles: a
// dialog may outlive its manager, or go with its scene mid-close. Each
// request carries one `answered` flag, so only its first press counts.

void DialogManager::OpenOk(const DialogWork& work) {
    TextDialog* dialog = okDialog.Get();
    if (!dialog) {
        Engine::Log::Warning("DialogManager: no OK dialog in this scene; [" + work.title + "] is answered at once");
        if (work.callBack) work.callBack();
        return;
    }
    MakeCurrent(dialog);
    dialog->SetText(work.title, work.message);
    Engine::Ref<DialogManager> self(this);
    // Copied because work is a local of Update and is gone long before the dialog closes.
    Action callBack = work.callBack;
    dialog->Show([self, callBack] {
        // The gate is freed before the callback runs, so inside it IsActive is already false. If
        // the manager has gone, only this reset is skipped and the callback still runs.
        if (DialogManager* m = self.Get()) m->currentDialog.Reset();
        if (callBack) callBack();
    });
}

void DialogManager::OpenYesNo(const DialogWork& work) {
    YesNoDialog* dialog = yesNoDialog.Get();
    if (!dialog) {
        Engine::Log::Warning("DialogManager: no Yes/No dialog in this scene; [" + work.title + "] is answered No");
        if (work.selectedCallback) work.selectedCallback(static_cast<int>(Result::No));
        return;
    }
    MakeCurrent(dialog);
    Engine::Ref<DialogManager> self(this);
    Engine::Ref<YesNoDialog> target(dialog);
    // Held through a shared_ptr so that the Yes and No handlers see one flag; a bool captured by
    // value would give each button its own, and a No pressed while a Yes is closing would count
    // too.
    auto answered = std::make_shared<bool>(false);
    SelectedAction selected = work.selectedCallback;
    // Builds the press handler for one result: the outer call fixes Yes or No, the inner closure
    // is what the button runs.
    auto answer = [self, target, answered, selected](Result result) {
        return [self, target, answered, selected, result] {
            if (*answered) return;
            *answered = true;
            YesNoDialog* d = target.Get();
            if (!d) return;
            // The answer waits in the close callback, which carries its own copies of self,
            // selected and result and so does not depend on the button handlers still being in
            // place.
            d->Hide([self, selected, result] {
                if (DialogManager* m = self.Get()) m->currentDialog.Reset();
                if (selected) selected(static_cast<int>(result));
            });
        };
    };
    // Both handlers are replaced before Show, so a press on the newly shown dialog cannot reach
    // those of the request before it.
    dialog->onClickedYesButton = answer(Result::Yes);
    dialog->onClickedNoButton = answer(Result::No);
    dialog->SetText(work.title, work.message);
    dialog->Show(Action{});
}

void DialogManager::OpenInput(const DialogWork& work) {
    InputTextDialog* dialog = inputDialog.Get();
    if (!dialog) {
        Engine::Log::Warning("DialogManager: no input dialog in this scene; [" + work.title + "] is answered cancelled");
        if (work.inputCallback) work.inputCallback(static_cast<int>(Result::No), "");
        return;
    }
    MakeCurrent(dialog);
    dialog->SetTitle(work.title);
    dialog->SetDefaultText(work.message);
    Engine::Ref<DialogManager> self(this);
    auto answered = std::make_shared<bool>(false);
    InputAction input = work.inputCallback;
    // First press only; currentDialog is freed at the press.
    auto first = [self, answered] {
        // The first press finds false, sets the flag and returns true; later ones return false,
        // and their handler stops before calling input.
        if (*answered) return false;
        *answered = true;
        // The gate has to be freed here because the manager hears nothing of the close:
        // InputTextDialog hides itself with an empty Action after the handler returns.
        if (DialogManager* m = self.Get()) m->currentDialog.Reset();
        return true;
    };
    dialog->onClickedNoButton = [first, input] {
        // first() stands left of the && so that the press is counted and the gate freed even when
        // the request has no callback.
        if (first() && input) input(static_cast<int>(Result::No), "");
    };
    dialog->onClickedDecide = [first, input](const std::string& text) {
        if (first() && input) input(static_cast<int>(Result::Yes), text);
    };
    // Names TextDialog's own Show, which touches neither the default text nor the button handlers
    // set above; the empty Action leaves onClosed as it is.
    dialog->TextDialog::Show(Action{});
}

}  // namespace Client::Framework::UI::Dialog
