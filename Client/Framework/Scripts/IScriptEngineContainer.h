#pragma once
// What the script engine drives: the presentation of a scenario screen. The
// engine hands rows to these operations (in this slot order); an operation
// that takes `done` decides when the script goes on by calling it (at most
// once counts; calls for a row the script has left do nothing).
//
// The game's ScriptEngineContainer (Client/Game/Containers/Scripts) is the
// base every scene's container derives from.

#include <functional>

#include "Client/Framework/Scripts/ScriptCommandMaster.h"
#include "engine/core/component.h"

namespace Client::Framework::Scripts {

class IScriptEngineContainer : public Engine::Component {
public:
    using Row = Game::Model::Master::ScriptCommandModel;
    using Done = std::function<void()>;

    virtual void Initialize() = 0;
    virtual void CreateBg(const Row& row) = 0;
    virtual void HideBg() = 0;
    virtual void CreateMaskBg(const Row& row) = 0;
    virtual void HideMaskBg() = 0;
    virtual void TouchArea(const Row& row, Done done) = 0;
    virtual void CustumExecute(const Row& row, Done done) = 0;
    virtual void OpenDialog(const Row& row) = 0;
    virtual void CloseDialog(const Row& row) = 0;
    virtual void CreateObject(const Row& row, Done done) = 0;
    virtual void DeleteObject(const Row& row) = 0;
    virtual void DeleteAllObject() = 0;
    virtual void MoveObject(const Row& row, Done done) = 0;
    virtual void SetObject(const Row& row) = 0;
    virtual void SetSkin(const Row& row) = 0;
    virtual void Animation(const Row& row, Done done) = 0;
    virtual void AnimationStop(const Row& row) = 0;
    virtual void AnimationWait(const Row& row, Done done) = 0;
    virtual void Equipment(const Row& row) = 0;
    virtual void Text(const Row& row, Done done) = 0;
    virtual void HideText() = 0;
    virtual void End() = 0;
    virtual void SetTouchable(bool active) = 0;

    // For the script checker: true when this container never calls `done`
    // for the row, so the script would wait there until Finish().
    virtual bool NeverCallsDone(const Row& row) = 0;
};

}  // namespace Client::Framework::Scripts
