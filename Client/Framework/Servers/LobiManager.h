#pragma once
// A social ranking service whose SDK is not part of this game: only its
// player-name prompt works (the scene's standard input dialog). Nothing in
// the game calls it.

#include <functional>
#include <string>

#include "Client/Framework/Core/Singletons.h"

namespace Client::Framework::Servers {

class LobiManager : public Core::GameSingleton<LobiManager> {
    ENGINE_COMPONENT(LobiManager, "Client.Framework.Servers.LobiManager")

public:
    enum class SaveKey { LobiUserName = 0 };
    static constexpr const char* kNamePrompt = "プレイヤー名を入力してください（後からメニュー画面から変更ができます）";

    void Signup() {}
    void SendScore(const std::string& /*rankingId*/, int /*value*/) {}
    void SendedScoreCallback(const std::string& /*result*/) {}
    void ShowRankingPage() {}
    void UpdateUserName() {}
    void UpdateUserNameCallback(const std::string& /*message*/) {}
    bool IsReady() const { return false; }

    // The input dialog with the prompt and the saved "LobiUserName" (read,
    // never written here); decide: SetName(text); cancel: onUpdatedName is
    // dropped.
    void ShowInputDialog();
    // Keeps the name for this process (not saved).
    void SetName(const std::string& name);

    std::function<void()> onUpdatedName = [] {};   // never called
    std::string tempName;
};

}  // namespace Client::Framework::Servers
