#pragma once
// The base of UI elements (the dialogs and the image animations): the cached
// rect transform, its anchored position and size delta, and a logical scale
// with a mirror flag along x written into its local scale as
// (scale.x x flip, scale.y, scale.z).

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/ui/rect_transform.h"

namespace Client::Framework::Observerss {

class RectTransformBehaviour : public Core::SystemBehaviour {
    ENGINE_COMPONENT(RectTransformBehaviour, "Client.Framework.Observerss.RectTransformBehaviour")

public:
    // The rect transform of the object, cached; null on an object without one.
    Engine::RectTransform* cachedRectTransform();

    Engine::Vector2 position();                    // the anchored position
    void SetPosition(const Engine::Vector2& value);
    Engine::Vector2 size();                        // the size delta
    void SetSize(const Engine::Vector2& value);
    Engine::Vector3 scale() const { return _scale; }
    void SetScale(const Engine::Vector3& value);
    bool flip() const { return _flip < 0; }
    void SetFlip(bool value);

protected:
    float _flip = 1;
    Engine::Vector3 _scale = Engine::Vector3::One();

private:
    void ApplyScale();

    Engine::Ref<Engine::RectTransform> rectTransform;
};

}  // namespace Client::Framework::Observerss
