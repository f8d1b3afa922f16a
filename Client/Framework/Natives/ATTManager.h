#pragma once
// The tracking-consent flow of a scene, over ATTDialog.
//
// Initialize (once per scene; later calls do nothing) makes the flow Idle and
// logs "ATTDialog.GetTrackingStatus() = " + the status. The consent check
// runs only from the step AnaliticsInitialising, once remote configuration is
// initialised (the frame step then goes Idle and runs it); the desktop never
// enters that step.
//
// The check (_CheckRemoteConfig): hides the loading overlay; stops while the
// saved "StartUp" is below the remote "att_wakeup_count"; reads the remote
// "att_type": 0 or below stops, 1 asks the system prompt at once, 2 or more
// first shows customDialog and asks when it closes (without customDialog,
// logged, it asks at once). The prompt's answer is saved under "ATTResult"
// (flushed) and reported as the select-content event "ATT_<kind>_<jp|en>"
// with "yes" for 3 (authorized), else "no"; the answer needs nothing of the
// scene, so one that comes after the scene has gone is still kept.

#include <string_view>

#include "Client/Framework/Core/Singletons.h"
#include "Client/Framework/UI/Dialog/TextDialog.h"

namespace Client::Framework::Native {

class ATTManager : public Core::SceneSingleton<ATTManager> {
    ENGINE_COMPONENT(ATTManager, "Client.Framework.Native.ATTManager")

public:
    enum class Step { None = 0, Idle = 1, AnaliticsInitialising = 2 };
    // The member's name is the remote-configuration key or the save key.
    enum class Key { att_type = 0, att_wakeup_count = 1, ATTResult = 2 };
    static std::string_view Name(Key key);

    Engine::Ref<UI::Dialog::TextDialog> customDialog;   // the explanation shown before the prompt
    Step step = Step::None;
    int attType = 0;

    void Initialize() override;
    void _CheckRemoteConfig();
    void _ShowAttDialog();

protected:
    void Update() override;
};

}  // namespace Client::Framework::Native
