/*
 * Decides from remote configuration and the saved start count whether and how to ask for tracking
 * consent. Update waits for the configuration, _CheckRemoteConfig picks the route, and
 * _ShowAttDialog sends the request and records the answer. attType carries the chosen kind from
 * the check to the event name, so it must be set before the prompt is asked.
 */
#include "Client/Framework/Natives/ATTManager.h"

#include <string>

#include "Client/Framework/Analytics/FirebaseAnaliticsManager.h"
#include "Client/Framework/Analytics/FirebaseRemoteConfigManager.h"
#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Core/SharedSaveKeys.h"
#include "Client/Framework/Natives/ATTDialog.h"
#include "Client/Framework/Observers/UI/LoadingContainer.h"

namespace Client::Framework::Native {

using Analitics::FirebaseRemoteConfigManager;
using Core::PlayerPrefsEx;

namespace {

constexpr int kAuthorized = 3;

// "ATT_Direct_jp", "ATT_Custom2_en", "ATT__en" for a kind of neither.
std::string ContentType(int attType) {
    // The number stays in the name so that custom kinds are reported apart: 3 in English gives
    // "ATT_Custom3_en". Every language but Japanese counts as "en".
    const std::string kind = attType == 1 ? "Direct" : attType >= 2 ? "Custom" + std::to_string(attType) : "";
    const std::string lang = Engine::Application::Language() == Engine::SystemLanguage::Japanese ? "jp" : "en";
    return "ATT_" + kind + "_" + lang;
}

}  // namespace

std::string_view ATTManager::Name(Key key) {
    switch (key) {
        case Key::att_type: return "att_type";
        case Key::att_wakeup_count: return "att_wakeup_count";
        case Key::ATTResult: return "ATTResult";
    }
    return {};
}

void ATTManager::Initialize() {
    SceneSingleton<ATTManager>::Initialize();
    // Without this a repeated call would put a waiting AnaliticsInitialising step back to Idle,
    // and the check would never run.
    if (step != Step::None) return;
    step = Step::Idle;
    Engine::Log::Info("ATTDialog.GetTrackingStatus() = " + std::to_string(ATTDialog::GetTrackingStatus()));
}

void ATTManager::Update() {
    if (step != Step::AnaliticsInitialising) return;
    if (!FirebaseRemoteConfigManager::HasInstance() || !FirebaseRemoteConfigManager::Instance()->initailized) return;
    // Leaving the step before the check makes it run once, not on every later frame.
    step = Step::Idle;
    _CheckRemoteConfig();
}

void ATTManager::_CheckRemoteConfig() {
    Observerss::UI::LoadingContainer::Instance()->SetActive(false);
    const auto* config = FirebaseRemoteConfigManager::Instance();
    // A count equal to the threshold passes: with a threshold of 3, a saved 2 stops and 3 goes on.
    // A missing count reads as 0.
    if (PlayerPrefsEx::GetInt(std::string(Core::SharedSaveKey::StartUp), 0) < config->GetInt(std::string(Name(Key::att_wakeup_count)))) return;
    attType = config->GetInt(std::string(Name(Key::att_type)));
    Engine::Log::Info("ATTDialog.att_type = " + std::to_string(attType));
    if (attType <= 0) return;
    if (attType == 1) {
        _ShowAttDialog();
        return;
    }
    UI::Dialog::TextDialog* dialog = customDialog.Get();
    if (!dialog) {
        Engine::Log::Warning("ATTManager: no explanation dialog; the prompt is asked at once");
        _ShowAttDialog();
        return;
    }
    // The dialog may close after this manager is gone; the handle then yields null and no prompt
    // is asked.
    Engine::Ref<ATTManager> self(this);
    dialog->Show([self] {
        if (ATTManager* manager = self.Get()) manager->_ShowAttDialog();
    });
}

void ATTManager::_ShowAttDialog() {
    Engine::Log::Info("ATTDialog._ShowAttDialog");
    // The kind is copied and this is not captured, so the answer does not depend on the manager's
    // lifetime.
    ATTDialog::RequestTrackingDialog([kind = attType](int result) {
        Engine::Log::Info("ATTDialog._ShowAttDialog.Result = " + std::to_string(result));
        PlayerPrefsEx::SetInt(std::string(Name(Key::ATTResult)), result, true);
        Analitics::FirebaseAnaliticsManager::Instance()->SetCustomEvent(ContentType(kind), result == kAuthorized ? "yes" : "no");
    });
}

}  // namespace Client::Framework::Native
