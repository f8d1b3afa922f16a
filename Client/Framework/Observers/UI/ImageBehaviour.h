#pragma once
// The base of the dialogs and of the image animations: a UI element with the
// cached UI image of its object.

#include <memory>
#include <string>

#include "Client/Framework/Observers/RectTransformBehaviour.h"
#include "engine/ui/image.h"

namespace Client::Framework::Observerss::UI {

class ImageBehaviour : public RectTransformBehaviour {
    ENGINE_COMPONENT(ImageBehaviour, "Client.Framework.Observerss.UI.ImageBehaviour")

public:
    // The UI image of the object, cached; null on an object without one.
    Engine::Image* cachedImage();

    void SetImage(std::shared_ptr<Engine::Sprite> sprite);
    // The sprite sprite_name of the loaded sheet sprite_sheet (through the
    // resource manager). Without it the warning
    // "SpriteSheet[<sheet>]もしくはその中の[<name>]がありません" is logged and the
    // image stays as it was.
    void CreateImage(const std::string& sprite_sheet, const std::string& sprite_name);

private:
    Engine::Ref<Engine::Image> _image;
};

}  // namespace Client::Framework::Observerss::UI
