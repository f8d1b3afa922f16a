#pragma once
// Makes scenery between the camera and the subject (the player)
// see-through. Placed on the camera.
//
// When it starts, layerMask_ takes the bit of each layer named in
// coverLayerNameList_ (a name no layer has is logged and skipped). Each
// frame with a subject, a ray from here to the subject, as long as the
// distance between them, collects every collider on those layers; the
// subject's own object never counts. Each hit object's renderer is listed
// and, with targetAlpha not 0, its material switched to transparent
// blending at that alpha ("_Mode" 2, "RenderType" "Transparent", blend 5/10,
// no depth writes, only "_ALPHABLEND_ON", queue 3000); with targetAlpha 0
// the renderer is disabled instead. A renderer of the previous frame's list
// that is not hit any more gets back what was done to it: its material's
// opaque settings ("_Mode" 0, alpha 1, no tag, blend 1/0, depth writes, no
// keywords, its own queue) or its enabled flag. Renderers destroyed in
// between are skipped.

#include <string>
#include <vector>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/render/renderer.h"

class SCCameraCoverTransparent : public Client::Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(SCCameraCoverTransparent, "SCCameraCoverTransparent")

public:
    Engine::Ref<Engine::Transform> subject_;
    std::vector<std::string> coverLayerNameList_;
    int layerMask_ = 0;
    std::vector<Engine::Ref<Engine::Renderer>> rendererHitsList_;    // this frame's covering renderers
    std::vector<Engine::Ref<Engine::Renderer>> rendererHitsPrevs_;   // the previous frame's
    float targetAlpha = 0.5f;

    void SetSubject(Engine::Transform* subject) { subject_ = subject; }
    void SetAlpha(float alpha) { targetAlpha = alpha; }

protected:
    void Start() override;
    void Update() override;

private:
    // What was done to a covering renderer, so that it is undone even when
    // targetAlpha changed in between.
    struct Covered {
        Engine::Ref<Engine::Renderer> renderer;
        bool faded = false;
        bool hidden = false;
    };
    Covered& Entry(Engine::Renderer* renderer);
    void Cover(Engine::Renderer* renderer);
    void Uncover(Engine::Renderer* renderer);

    std::vector<Covered> covered_;
};
