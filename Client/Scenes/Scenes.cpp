/*
 * Holds the table of scenes that can be started by name, and registers the scene builders and the
 * object templates. The listing, the name check and the registration read the same table, so one
 * new row reaches all three.
 */
#include "Client/Scenes/Scenes.h"

#include <algorithm>

#include "Client/Scenes/CollectionTemplates.h"

namespace Client::Scenes {

namespace {

constexpr SceneEntry kSceneList[] = {
    {"BootScene", RegisterBootScene},
    {"MainScene", RegisterMainScene},
    {"StageSelectScene", RegisterStageSelectScene},
#ifdef KANAGRID_DEBUG
    // Demo scenes: debug builds only.
    {"CollisionRouteDemo", RegisterCollisionRouteDemo},
    {"CameraDemo", RegisterCameraDemo},
    {"EffectsDemo", RegisterEffectsDemo},
    {"CharaToolScene", RegisterCharaToolScene},
    {"CubeRoadDemo", RegisterCubeRoadDemo},
    {"BattleDemo", RegisterBattleDemo},
    {"MetaGameDemo", RegisterMetaGameDemo},
    {"MergeBattleDemo", RegisterMergeBattleDemo},
#endif
};

}  // namespace

// The span views a constant that lives as long as the program, so callers may keep it.
std::span<const SceneEntry> SceneList() { return kSceneList; }

// The match is exact and case-sensitive; without KANAGRID_DEBUG the demo names give false.
bool IsSceneName(std::string_view name) {
    return std::any_of(std::begin(kSceneList), std::end(kSceneList), [&](const SceneEntry& e) { return e.name == name; });
}

// Template groups are not in the table: a new one needs its own call here.
void RegisterAll() {
    for (const auto& scene : kSceneList) scene.registerScene();
    RegisterWordBoardTemplates();
    RegisterStandardDialogTemplates();
    RegisterCollectionDialogTemplates();
    RegisterOldWidgetTemplates();
    RegisterSettingsMenuTemplates();
    RegisterResultWidgetTemplates();
    RegisterLoadingTemplates();
    RegisterEffectTemplates();
    RegisterCubeRoadTemplates();
    RegisterPurchaseTemplates();
    RegisterRankingTemplates();
    RegisterGachaTemplates();
    RegisterCollectionTemplates();
    RegisterScriptLayerTemplates();
    RegisterStageSelectTemplates();
    RegisterShopTemplates();
    RegisterBattleTemplates();
    RegisterMergeTemplates();
}

}  // namespace Client::Scenes
