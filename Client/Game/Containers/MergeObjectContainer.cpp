/*
 * Holds one icon's pictures, cell index and touch callback. Initialize replaces them all together,
 * so an icon from the pool can be filled again for another unit. It leaves the tint and the drag
 * switch as they were; the caller sets those afterwards.
 */
#include "Client/Game/Containers/MergeObjectContainer.h"

#include <fmt/format.h>

namespace Client::Game::Containers {

void MergeObjectContainer::Initialize(int index, std::shared_ptr<Engine::Sprite> charaSprite,
                                      std::shared_ptr<Engine::Sprite> frameSprite, std::function<void(int)> onTouch) {
    cellIndex = index;
    // An empty callback becomes one that does nothing, which also drops the callback of an earlier
    // use.
    onTouchEnter = onTouch ? std::move(onTouch) : [](int) {};
    SetSprite(std::move(charaSprite));
    if (Engine::Image* frame = frameImage.Get()) frame->SetSprite(std::move(frameSprite));
}

void MergeObjectContainer::SetSprite(std::shared_ptr<Engine::Sprite> sprite) {
    if (Engine::Image* image = objectImage.Get()) image->SetSprite(std::move(sprite));
}

void MergeObjectContainer::SetColor(Engine::Color col) {
    Engine::Log::Info(fmt::format("MergeObjectContainer[{}] SetColor:{}", cellIndex, col.a));
    if (Engine::Image* image = objectImage.Get()) image->SetColor(col);
}

void MergeObjectContainer::SetDragDrop(bool active) {
    if (Engine::DragAndDropItem* i = item.Get()) i->SetDraggable(active);
}

void MergeObjectContainer::OnTouchEnter() {
    // The index is read at the touch, so a moved icon reports its new cell.
    if (auto touch = onTouchEnter) touch(cellIndex);
}

}  // namespace Client::Game::Containers
