#pragma once
// One unit icon of the merge table: its frame and unit pictures and its
// drag-and-drop item. A touch on it reports its cell.

#include <functional>
#include <memory>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/ui/drag_drop.h"
#include "engine/ui/image.h"

namespace Client::Game::Containers {

class MergeObjectContainer : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(MergeObjectContainer, "Client.Game.Containers.MergeObjectContainer")

public:
    std::function<void(int)> onTouchEnter = [](int) {};
    int cellIndex = -1;
    Engine::Ref<Engine::Image> frameImage;
    Engine::Ref<Engine::Image> objectImage;
    Engine::Ref<Engine::DragAndDropItem> item;

    using Framework::Core::SystemBehaviour::Initialize;
    void Initialize(int index, std::shared_ptr<Engine::Sprite> charaSprite, std::shared_ptr<Engine::Sprite> frameSprite,
                    std::function<void(int)> onTouch);
    void SetSprite(std::shared_ptr<Engine::Sprite> sprite);
    // Logs "MergeObjectContainer[i] SetColor:" + the alpha; tints the unit picture.
    void SetColor(Engine::Color col);
    void SetDragDrop(bool active);
    void OnTouchEnter();
};

}  // namespace Client::Game::Containers
