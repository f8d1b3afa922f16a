#pragma once
// Base of the screen covers that hide a scene change.
//
// A transition knows how long its fade lasts (TargetTime) and how far it has
// come (CurrentTime); the scene manager steps it once a frame with OnFadeIn or
// OnFadeOut and takes the fade as complete when the two times are equal.

#include "Client/Framework/Core/SystemBehaviour.h"

namespace Client::Framework::Scenes::SceneTransitions {

class SceneTransition : public Core::SystemBehaviour {
    ENGINE_COMPONENT(SceneTransition, "Client.Framework.Scenes.SceneTransitions.SceneTransition")

public:
    float TargetTime = 0;   // seconds the fade lasts
    float CurrentTime = 0;  // seconds elapsed in the running fade, 0..TargetTime

    // ---- Starting a fade ----------------------------------------------------
    // Restart the elapsed time at 0. A time of 0 or more becomes the new
    // length; a negative time keeps the previous one.
    virtual void StartFadeIn(float time);
    virtual void StartFadeOut(float time);

    // ---- One frame of a fade (nothing in the base) --------------------------
    virtual void OnFadeIn() {}
    virtual void OnFadeOut() {}

    bool IsFading() const { return TargetTime != CurrentTime; }
};

}  // namespace Client::Framework::Scenes::SceneTransitions
