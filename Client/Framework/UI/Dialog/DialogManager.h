#pragma once
// The scene's queue of standard dialogs (OK, Yes/No, text input), opened one
// at a time in the order asked for. One per scene, with its three dialogs set
// by the scene data (Client/Scenes: AddStandardDialogs).
//
//   ShowOkDialog(title, message, cb)        cb() after the dialog has closed
//   ShowYesNoDialog(title, message, cb)     cb(1) for Yes, cb(0) for No, after
//                                           the close
//   ShowInputDialog(title, default, cb)     cb(1, text) on decide, cb(0, "")
//                                           on cancel, at the press
//
// The Show calls only queue. Each frame, while no standard dialog is
// current, the manager opens the first request. Ok and Yes/No dialogs stay
// current until their close animation has ended; an input dialog only until
// the press, so the next request may open while it still closes. Requests
// still queued when the scene goes are never shown.
//
// Each request is answered once: the first press wins and later presses
// during the close change nothing. A request whose dialog the scene lacks is
// logged and answered neutrally at its frame step (Ok: cb(); Yes/No: cb(0);
// input: cb(0, "")).

#include <deque>
#include <functional>
#include <string>

#include "Client/Framework/Core/Singletons.h"
#include "Client/Framework/UI/Dialog/InputTextDialog.h"
#include "Client/Framework/UI/Dialog/TextDialog.h"
#include "Client/Framework/UI/Dialog/YesNoDialog.h"

namespace Client::Framework::UI::Dialog {

class DialogManager : public Core::SceneSingleton<DialogManager> {
    ENGINE_COMPONENT(DialogManager, "Client.Framework.UI.Dialog.DialogManager")

public:
    using Action = std::function<void()>;
    using SelectedAction = std::function<void(int)>;
    using InputAction = std::function<void(int, const std::string&)>;

    enum class Result { No = 0, Yes = 1 };

    // One queued request; the callback of its kind may be none.
    class DialogWork {
    public:
        enum class DialogType { Ok = 0, YesNo = 1, Input = 2 };

        DialogWork(DialogType type, std::string title, std::string message, Action callBack);
        DialogWork(DialogType type, std::string title, std::string message, SelectedAction selectedCallback);
        DialogWork(DialogType type, std::string title, std::string message, InputAction inputCallback);

        DialogType type;
        std::string title;
        std::string message;   // for Input: the default text
        Action callBack;
        SelectedAction selectedCallback;
        InputAction inputCallback;
    };

    Engine::Ref<TextDialog> okDialog;
    Engine::Ref<YesNoDialog> yesNoDialog;
    Engine::Ref<InputTextDialog> inputDialog;
    std::deque<DialogWork> dialogList;
    Engine::Ref<Observerss::UI::Dialog::IDialog> currentDialog;   // the standard dialog open, or none

    void ShowOkDialog(const std::string& title, const std::string& message, Action onClicked);
    void ShowYesNoDialog(const std::string& title, const std::string& message, SelectedAction onClicked);
    void ShowInputDialog(const std::string& title, const std::string& defaultText, InputAction onClicked);
    // Whether a standard dialog opened by the manager is current; menuCheck
    // changes nothing.
    bool IsActive(bool menuCheck = false) const;

protected:
    // The frame step.
    void Update() override;

private:
    void MakeCurrent(Observerss::UI::Dialog::IDialog* dialog);
    void OpenOk(const DialogWork& work);
    void OpenYesNo(const DialogWork& work);
    void OpenInput(const DialogWork& work);
};

}  // namespace Client::Framework::UI::Dialog
