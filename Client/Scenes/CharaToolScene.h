#pragma once
// The debug scene "CharaToolScene": the character asset tools over a model
// set of box-built characters.
//
// Four containers, "Knight", "Archer", "Mage" and "Lancer", hold "Lv1" to
// "Lv3" each: an Animator on the character, a body box directly under it,
// and parts under the named attachments (Bip001/Bip001 Head/HEAD_CONTAINER,
// Bip001/Bip001 L Hand, Bip001/R_hand_container, Bip001/Backpack_container;
// the mage's hats under HEAD_CONTAINER001/hat_root; the knight's horse a
// second box under the character). Every character has a body colour of its
// own. "Output" writes the character table, "TestScreenShot" shoots
// Knight/Lv1 and "AllScreenShot" every character, into the working folder;
// the label shows what was written. The buttons are hidden while shooting.

#ifdef KANAGRID_DEBUG

#include <string>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "Client/Game/Tools/MergeCharaOutPutTool.h"
#include "Client/Game/Tools/ScreenShotTool.h"
#include "engine/math/color.h"

namespace Engine {
class Canvas;
class Text;
}  // namespace Engine

namespace Client::Scenes {

class CharaToolScene : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(CharaToolScene, "Client.Scenes.CharaToolScene")

public:
    static constexpr const char* kContainers[] = {"Knight", "Archer", "Mage", "Lancer"};
    static constexpr int kLevels = 3;
    static inline const Engine::Vector3 kOverviewPosition{0, 6.5f, 16};
    static inline const Engine::Vector3 kOverviewLookAt{0, 0.8f, -2.5f};
    static inline const Engine::Vector3 kShotOffset{0, 0, 3.2f};

    // The body colour of a character (container 0-3, level 1-3).
    static Engine::Color BodyColour(int container, int level);
    static Engine::Vector2 ButtonCentre(const char* label);

    void Build();
    MergeCharaOutPutTool* OutputTool() const { return output.Get(); }
    ScreenShotTool* ShotTool() const { return shots.Get(); }
    Engine::Text* Label() const { return label.Get(); }

    void OnOutput();
    void OnTestScreenShot();
    void OnAllScreenShot();

protected:
    void Update() override;

private:
    void StartShooting();
    void PlaceOverview();

    Engine::Ref<MergeCharaOutPutTool> output;
    Engine::Ref<ScreenShotTool> shots;
    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::Text> label;
    bool wasShooting = false;
};

}  // namespace Client::Scenes

#endif  // KANAGRID_DEBUG
