#pragma once
// The base presentation container of scripts: keeps the objects that scripts
// create by key (pooled copies of object templates under objectRoot), places
// and moves them, and forwards messages to scene objects that accept them
// (ScriptMessageTarget). The visual commands are empty hooks here; a
// container that fills one in must call `done` where the base does, or the
// script waits.
//
// Names from scripts are checked first: a template path must pass the data
// path rule (and resolves only to a registered template); a refused row is
// logged and, where it takes `done`, goes on.
//
// A second CreateObject of a key replaces the entry: the earlier object stays
// in the scene, untracked (kept as the scripts may rely on it).

#include <map>
#include <string>

#include "Client/Framework/Scripts/IScriptEngineContainer.h"
#include "engine/core/engine.h"

namespace Client::Game::Containers::Scripts {

class ScriptEngineContainer : public Client::Framework::Scripts::IScriptEngineContainer {
    ENGINE_COMPONENT(ScriptEngineContainer, "Client.Game.Containers.Scripts.ScriptEngineContainer")

public:
    Engine::Ref<Engine::Transform> objectRoot;    // parent of every object a script creates
    Engine::Ref<Engine::Transform> arrowObject;   // the pointer beside the spotlight
    std::map<std::string, Engine::Ref<Engine::GameObject>> objectDict;

    void Initialize() override {}
    void CreateBg(const Row&) override {}
    void HideBg() override {}
    void CreateMaskBg(const Row&) override {}
    void HideMaskBg() override {}
    void TouchArea(const Row&, Done) override {}   // never done
    // arg1 mode, arg2 object, arg3 message (raw): the message to the object;
    // done at once for "Imidiate", else the receiver calls ScriptEngine::Finish().
    void CustumExecute(const Row& row, Done done) override;
    void OpenDialog(const Row&) override {}
    void CloseDialog(const Row& row) override;   // "Close" to the object named arg1
    // R(1) key, R(2) template, then SetObject's arguments; done at once.
    void CreateObject(const Row& row, Done done) override;
    void DeleteObject(const Row& row) override;
    void DeleteAllObject() override;
    // R(1) key, F(3) x, F(4) y, F(5) seconds, R(6) "MovedWait" waits for the move.
    void MoveObject(const Row& row, Done done) override;
    // R(1) key, F(3) x, F(4) y (anchored), F(5) depth (z = -0.1 depth), F(6)
    // size (scale (100 size, |100 size|, 1): a negative size mirrors).
    void SetObject(const Row& row) override;
    void SetSkin(const Row& row) override;
    // R(1) key, R(6) mode: plays nothing; done at once, except never for a
    // present key with "MovedWait" (a container that plays calls it).
    void Animation(const Row& row, Done done) override;
    void AnimationStop(const Row&) override {}
    void AnimationWait(const Row&, Done done) override { done(); }
    void Equipment(const Row&) override {}
    void Text(const Row&, Done) override {}   // never done
    void HideText() override {}
    void End() override { DeleteAllObject(); }
    void SetTouchable(bool) override {}

    bool NeverCallsDone(const Row& row) override;

protected:
    std::string R(const Row& row, int n) const;
    float F(const Row& row, int n) const;
    // The object under key, or null with "[ScriptEngine] <operation>(<key>)がありません".
    Engine::GameObject* Tracked(const std::string& key, std::string_view operation) const;
};

}  // namespace Client::Game::Containers::Scripts
