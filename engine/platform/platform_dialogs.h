#pragma once
// Platform dialogs: the phone's own modal dialogs, and what stands in for
// them on the desktop.
//
//   auto& dialogs = Engine::PlatformDialogs::Get();
//   dialogs.SetLabel("YES", "NO", "CLOSE");
//   const int id = dialogs.ShowSelect("NativeDialogManager", "", "Delete the save?");
//   ... the object "NativeDialogManager" later hears "OnSubmit" or "OnCancel"
//       with the text of id ...
//
// A select dialog has a decide and a cancel button, a submit dialog one close
// button; either may have a title ("" for none). Each Show gives its dialog a
// new id: 1, 2, ... for the life of the service. When the player answers, the
// dialog closes and the answer goes as a named message to the object named
// `receiver` (GameObject::Find), on a later frame, never inside the call
// that caused it: "OnSubmit" for decide and close, "OnCancel" for cancel,
// with the id in decimal as the argument. A receiver missing by then gets
// nothing (logged). Each dialog is answered at most once. Dismiss(id) closes
// a dialog without an answer; an id that is not open does nothing. A dialog
// shows the labels set when it was opened.
//
// The service is process-wide. Until one is installed (and after Use(null))
// the log-only form answers: one line per dialog (its id, never its texts),
// and no dialog is ever answered. The executable installs the desktop form;
// tests install Engine::Testing::FakePlatformDialogs, which answers on
// command.

#include <memory>
#include <string>

namespace Engine {

enum class PlatformDialogKind { Select, Submit };

struct PlatformDialogLabels {
    std::string decide = "YES";
    std::string cancel = "NO";
    std::string close = "CLOSE";
};

struct PlatformDialog {
    int id = 0;
    PlatformDialogKind kind = PlatformDialogKind::Submit;
    std::string receiver;   // the object that hears the answer
    std::string title;      // "": none
    std::string message;
    PlatformDialogLabels labels;
};

class PlatformDialogService {
public:
    virtual ~PlatformDialogService() = default;

    void SetLabel(std::string decide, std::string cancel, std::string close);
    const PlatformDialogLabels& Labels() const { return labels_; }

    int ShowSelect(std::string receiver, std::string title, std::string message);
    int ShowSubmit(std::string receiver, std::string title, std::string message);
    void Dismiss(int id);

    static constexpr const char* kSubmitMessage = "OnSubmit";
    static constexpr const char* kCancelMessage = "OnCancel";

protected:
    // Shows the dialog (its id is new).
    virtual void Open(const PlatformDialog& dialog) = 0;
    // Removes an open dialog without an answer; nothing for any other id.
    virtual void Close(int id) = 0;
    // A form calls this once the player answered an open dialog and the form
    // has taken it down: the answer goes to the receiver on a later frame.
    static void PostAnswer(const PlatformDialog& dialog, bool submitted);

private:
    int Show(PlatformDialogKind kind, std::string receiver, std::string title, std::string message);

    PlatformDialogLabels labels_;
    int lastId_ = 0;
};

class PlatformDialogs {
public:
    // Main thread only.
    static void Use(std::unique_ptr<PlatformDialogService> service);
    static PlatformDialogService& Get();
};

// ---------------------------------------------------------------------------
// The desktop form: in-game modals on a canvas of their own ("DesktopDialogs",
// kept across scene loads, above every game canvas, the placeholder ads and
// the store's confirmation). Each dialog is a dark cover over the whole view
// that takes every tap, with a panel in the middle: the title, the message
// wrapped to the panel (both drawn as they stand, no rich text) and the
// buttons. The newest dialog is on top. Escape answers the top one as
// cancel. While any is open, no key and no typed text reaches the game (nor
// its back key): the form takes them out of the frame's input.
//
// The look names sprites of a sheet (Resources::LoadSprites): the panel's
// nine-slice picture and the buttons' (decide and close, cancel). Without a
// sheet, or for a name it lacks, plain colours stand in.
struct DesktopDialogLook {
    std::string spriteSheet;
    std::string panelSprite;
    std::string decideSprite;
    std::string cancelSprite;
};

std::unique_ptr<PlatformDialogService> MakeDesktopPlatformDialogs(DesktopDialogLook look = {});

}  // namespace Engine
