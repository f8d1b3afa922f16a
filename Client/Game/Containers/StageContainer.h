#pragma once
// One stage of the battle row: its blocks (pool copies of the block
// templates, one per cell with ground) and its start and goal points. The
// blocks go back to the pool with the stage (ReleaseBlocks), so a stage
// copy taken again starts empty.

#include <memory>
#include <vector>

#include "Client/Framework/Core/SystemBehaviour.h"

namespace Client::Game::Containers {

class StageContainer : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(StageContainer, "Client.Game.Containers.StageContainer")

public:
    static constexpr int Size = 13;
    using Template = std::shared_ptr<const Engine::ObjectTemplate>;

    Engine::Ref<Engine::Transform> startPoint;
    Engine::Ref<Engine::Transform> goalPoint;
    int stageIndex = 0;
    int stageId = 0;
    int stageProress = 0;

    // For every cell with ground g (v mod 100) not 0: a copy of
    // prefabList[g] at local (row - 6, g == 2 ? 0.5 : -0.5, col - 6). A
    // ground value without a template is skipped (logged once).
    void CreateStage(const std::vector<int>& mapData, const std::vector<Template>& prefabList);
    void SetIndex(int index) { stageIndex = index; }
    // Gives every block back to the pool.
    void ReleaseBlocks();
    std::size_t BlockCount() const { return _blocks.size(); }

private:
    std::vector<Engine::Ref<Engine::GameObject>> _blocks;
};

}  // namespace Client::Game::Containers
