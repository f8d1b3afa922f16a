#pragma once
// The platform's own modal dialogs (Engine::PlatformDialogs), answered by
// dialog id. The platform sends its answers as the messages "OnSubmit" and
// "OnCancel" (the id in decimal) to this object, "NativeDialogManager".
//
// Each dialog is answered once: the first of OnSubmit (true), OnCancel
// (false) or DissmissDialog (false) removes its callback; any later answer
// for it, an id never shown, and an id that is not plain decimal digits
// only write the warning "undefined id:" + the id. When the platform hands
// out an id that is still waiting (a platform service replaced meanwhile),
// the old callback is answered false first.

#include <functional>
#include <map>
#include <string>

#include "Client/Framework/Core/Singletons.h"

namespace Client::Framework::Natives {

class NativeDialogManager : public Core::GameSingleton<NativeDialogManager> {
    ENGINE_COMPONENT(NativeDialogManager, "Client.Framework.Natives.NativeDialogManager")

public:
    using Answer = std::function<void(bool)>;

    NativeDialogManager();

    // Once: the button labels "YES", "NO", "CLOSE". The Show calls run it.
    void Initialize() override;
    void SetLabel(const std::string& decide, const std::string& cancel, const std::string& close);

    // Each returns the dialog's id. Select dialogs answer true for decide and
    // false for cancel; submit dialogs true for close.
    int ShowSelectDialog(const std::string& msg, Answer del);
    int ShowSelectDialog(const std::string& title, const std::string& msg, Answer del);
    int ShowSubmitDialog(const std::string& msg, Answer del);
    int ShowSubmitDialog(const std::string& title, const std::string& msg, Answer del);
    // Takes the dialog down and answers its callback false.
    void DissmissDialog(int id);

    void OnSubmit(const std::string& idStr);
    void OnCancel(const std::string& idStr);

    bool IsInitialized() const { return initalized; }
    // The dialogs still waiting for an answer.
    std::size_t PendingCount() const { return _delegates.size(); }

    // Makes the server exchanges' notices submit dialogs (ServerNotice): the
    // answer, either button, runs the notice's onAnswered once.
    static void InstallServerNotice();

protected:
    void OnDestroy() override;

private:
    int Register(int id, Answer del);
    // Runs and removes the callback of a waiting id; warns for any other.
    void Resolve(int id, const std::string& idText, bool result);
    void Answered(const std::string& idStr, bool result);

    std::map<int, Answer> _delegates;
    bool initalized = false;
};

}  // namespace Client::Framework::Natives
