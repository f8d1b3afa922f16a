/*
 * Starting a fade rewinds its clock; after a 0.25 s fade, -1 runs 0.25 s again, while 0 makes
 * IsFading() false at once.
 */
#include "Client/Framework/Scenes/SceneTransitions/SceneTransition.h"

namespace Client::Framework::Scenes::SceneTransitions {

void SceneTransition::StartFadeIn(float time) {
    if (time >= 0) TargetTime = time;
    CurrentTime = 0;
}

void SceneTransition::StartFadeOut(float time) {
    if (time >= 0) TargetTime = time;
    CurrentTime = 0;
}

}  // namespace Client::Framework::Scenes::SceneTransitions
