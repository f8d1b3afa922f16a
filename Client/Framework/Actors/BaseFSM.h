#pragma once
// The base of every actor state. A state object holds code and two logging
// switches only: one object per state name serves every actor of the scene
// that is in that state, so it never keeps an actor between calls and all
// per-actor data lives on the actor.

#include <string>
#include <string_view>

namespace Client::Framework::Actors {

class Base3DActor;

class BaseFSM {
public:
    std::string key;        // the name it was registered under (set by the registry)
    bool logging = true;    // gate of Log
    bool stateLog = true;   // whether OnStart writes its line

    BaseFSM() = default;
    BaseFSM(const BaseFSM&) = delete;
    BaseFSM& operator=(const BaseFSM&) = delete;
    virtual ~BaseFSM() = default;

    // The state's own class name ("CubeIdle").
    virtual std::string_view ClassName() const { return "BaseFSM"; }

    // Writes "<uniqId> : <ClassName>" through Log when stateLog is on.
    // Derived states call it first, then do their own work.
    virtual void OnStart(Base3DActor* self);
    virtual void OnUpdate(Base3DActor* /*self*/) {}
    virtual void OnDestroy(Base3DActor* /*self*/) {}
    // To the debug log, when logging is on.
    virtual void Log(const std::string& str);
};

}  // namespace Client::Framework::Actors
