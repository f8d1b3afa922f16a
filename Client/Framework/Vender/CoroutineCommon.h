#pragma once
// Delayed calls on a host object that survives scene loads.
//
// Because the host outlives scenes, an action scheduled in one scene may run
// after that scene is gone: actions that touch scene objects should hold them
// through Engine::Ref, or use the owner-bound form, which skips the action
// once its owner has been destroyed.

#include <functional>

#include "engine/core/engine.h"

namespace Client {

// Runs the delayed calls; nothing of its own.
class CoroutineCommonHost : public Engine::Component {
    ENGINE_COMPONENT(CoroutineCommonHost, "Client.CoroutineCommonHost")
};

}  // namespace Client

namespace Client::Framework::Vender {

class CoroutineCommon {
public:
    // Runs act one frame later (never in the calling frame).
    static void CallWaitForOneFrame(std::function<void()> act);
    // The same, skipped when owner has been destroyed (or is being
    // destroyed) by then, or already was when called.
    static void CallWaitForOneFrame(const Engine::Object* owner, std::function<void()> act);
    // Runs act after seconds of scaled game time; at once, before returning,
    // when seconds is 0 or less.
    static void CallWaitForSeconds(float seconds, std::function<void()> act);
    // The same, skipped when owner has been destroyed (or is being
    // destroyed) by then, or already was when called.
    static void CallWaitForSeconds(const Engine::Object* owner, float seconds, std::function<void()> act);

    static Client::CoroutineCommonHost* Host();
};

}  // namespace Client::Framework::Vender
