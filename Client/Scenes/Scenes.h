#pragma once
// Scene data: the builders of every scene and the object templates, registered
// by name. The game and the tests call RegisterAll once before loading scenes.
//
// kSceneList (Scenes.cpp) holds every scene that `kanagrid --scene NAME` can start, in the
// order --help lists them. A new scene adds one line there and declares its
// Register function below; demo scenes go inside the KANAGRID_DEBUG block,
// so release builds neither build nor list them. The authoring scene is not
// among them: only the tools executable registers it (CreateQuestionScene.h).

#include <span>
#include <string_view>

namespace Client::Scenes {

void RegisterAll();

struct SceneEntry {
    std::string_view name;
    void (*registerScene)();   // registers the builder of that name
};
// The scenes of this build.
std::span<const SceneEntry> SceneList();
bool IsSceneName(std::string_view name);

// One function per scene or template group (each in its own file).
void RegisterBootScene();
void RegisterMainScene();            // the puzzle scene (MainScene.h)
void RegisterStageSelectScene();     // the stage map and the stand-in "GameScene" (StageSelectScene.h)
void RegisterWordBoardTemplates();   // the letter cell and the cursor frame (WordBoard.h)
void RegisterStandardDialogTemplates();   // the OK, Yes/No and input dialogs (StandardDialogs.h)
void RegisterCollectionDialogTemplates(); // the collection dialog and its buttons (Collection.h)
void RegisterOldWidgetTemplates();        // the widgets of the earlier games (OldWidgets.h)
void RegisterSettingsMenuTemplates();     // the settings menus and the password dialogs (SettingsMenus.h)
void RegisterResultWidgetTemplates();     // the coin, gauge, bars, score and captions (ResultWidgets.h)
void RegisterLoadingTemplates();          // the loading overlay (LoadingOverlay.h)
void RegisterEffectTemplates();           // the tap ring and the explosions (EffectTemplates.h)
void RegisterCubeRoadTemplates();         // the road's cube (CubeRoad.h)
void RegisterPurchaseTemplates();         // the purchase dialog and its rows (PurchaseTemplates.h)
void RegisterStageSelectTemplates();     // the map's page and stage frame (StageSelectScene.h)
void RegisterRankingTemplates();          // the ranking rows and the rank-up notice (RankingTemplates.h)
void RegisterGachaTemplates();            // the gacha screen's widgets and the item cell (GachaTemplates.h)
void RegisterScriptLayerTemplates();      // the scenario parts scripts drive (ScriptLayer.h)
void RegisterShopTemplates();             // the shop, its confirmation, the gift box, the login calendar (ShopTemplates.h)
void RegisterBattleTemplates();           // the battle's stages, blocks, character, projectiles, gauge (BattleTemplates.h)
void RegisterMergeTemplates();            // the merge table's cell, icon and row, the level-up button and light (MergeTemplates.h)
#ifdef KANAGRID_DEBUG
void RegisterCollisionRouteDemo();   // CollisionRouteDemo.h
void RegisterCameraDemo();           // CameraDemo.h
void RegisterEffectsDemo();          // EffectsDemo.h
void RegisterCharaToolScene();       // CharaToolScene.h
void RegisterCubeRoadDemo();         // CubeRoadDemo.h
void RegisterBattleDemo();           // BattleDemo.h
void RegisterMetaGameDemo();         // MetaGameDemo.h
void RegisterMergeBattleDemo();      // MergeBattleDemo.h
#endif

}  // namespace Client::Scenes
