/*
 * Holds one grid cell's links, search depths and occupants, and derives the walking speed on it
 * from its flags and the allies present. Neighbours are plain pointers that the tile does not
 * delete, while occupants are weak handles whose dead entries stay in the lists until RemoveChara
 * sweeps them.
 */
#include "Client/Game/Controllers/Tile.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace Client::Game::Controllers {

Tile::Tile(int x, int y, int z, int tileId, bool move)
    : id(tileId),
      position{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)},
      isMove(move),
      hasViewTileDict(move) {}

Tile* Tile::GetNextTile(int dir) const { return dir >= 0 && dir < 4 ? nextTile[static_cast<std::size_t>(dir)] : nullptr; }

void Tile::SetNextTile(int dir, Tile* tile) {
    if (dir >= 0 && dir < 4) nextTile[static_cast<std::size_t>(dir)] = tile;
}

int Tile::GetDepth(const std::string& key) const {
    // An absent key and a stored 0 give the same answer; find keeps the query from adding an
    // entry.
    const auto it = depth.find(key);
    return it == depth.end() ? 0 : it->second;
}

void Tile::SetDepth(const std::string& key, int value) {
    const auto [it, added] = depth.insert_or_assign(key, value);
    // Overwriting does not count: writing "route" as 3 and then as 5 raises the counter once.
    if (added) ++depthDictCount;
}

void Tile::AddChara(Engine::Object* actor) {
    if (!actor) return;
    const auto* chara = dynamic_cast<const TileChara*>(actor);
    if (!chara) {
        Engine::Log::Error("Tile::AddChara: " + actor->Name() + " is not a battle character; not added");
        return;
    }
    // The side is asked only now, and the duplicate test below looks only in that side's list.
    auto& list = chara->IsAllyChara() ? charaWhiteList : charaBlackList;
    if (std::find(list.begin(), list.end(), actor) == list.end()) list.emplace_back(actor);
}

void Tile::RemoveChara(Engine::Object* actor) {
    for (auto* list : {&charaWhiteList, &charaBlackList}) {
        // Both lists are searched, so the actor's side is not needed. Handles of destroyed
        // characters go too, even when actor is null.
        list->erase(std::remove_if(list->begin(), list->end(),
                                   [actor](const Engine::Ref<Engine::Object>& r) { return !r || r.Get() == actor; }),
                    list->end());
    }
}

int Tile::LiveCount(const std::vector<Engine::Ref<Engine::Object>>& list) {
    // The list's size would also count destroyed characters not yet swept out.
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const auto& r) { return static_cast<bool>(r); }));
}

float Tile::GetSpeed() const {
    // The cap keeps the index inside the seven rates: 8 allies use entry 6. With FlagDoorNear, 2
    // allies give 0.8 * 0.9 = 0.72. That flag wins when both are set.
    const auto allies = static_cast<std::size_t>(std::min(LiveCount(charaWhiteList), 6));
    if (flag & FlagDoorNear) return 0.8f * decelerationRate[allies];
    if (flag & FlagDoor2Near) return 0.9f * decelerationRate[allies];
    return 1.0f;
}

void Tile::StartFall() {
    isMove = false;
    falling = true;
    if (auto* go = stopObject.Get()) go->SetActive(false);
    if (auto* go = fallObject.Get()) go->SetActive(false);
}

std::string Tile::ToString() const {
    return fmt::format("Tile[{},{}] Id[{}] Depth[{}]", static_cast<int>(position.x), static_cast<int>(position.y), id,
                       GetDepth("Entry"));
}

}  // namespace Client::Game::Controllers
