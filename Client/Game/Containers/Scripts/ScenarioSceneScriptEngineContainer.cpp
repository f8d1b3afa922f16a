/*
 * Carries out the background, mask, text and touch operations of a scenario script, reading their
 * arguments from the row by column. Objects are switched through one helper that accepts null, so
 * a scene may leave references unset. Text and NeverCallsDone test the same window name and must
 * change together.
 */
#include "Client/Game/Containers/Scripts/ScenarioSceneScriptEngineContainer.h"

#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Scripts/ScriptLint.h"
#include "Client/Framework/Scripts/ScriptText.h"

namespace Client::Game::Containers::Scripts {

using Client::Framework::Scripts::Printable;
using Client::Framework::Scripts::RowTag;
using Client::Framework::Scripts::ScriptLint;

namespace {
void Show(Engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}
}  // namespace

void ScenarioSceneScriptEngineContainer::Initialize() { Show(bgObject.Get(), false); }

void ScenarioSceneScriptEngineContainer::CreateBg(const Row& row) {
    const std::string sprite = R(row, 1);
    const std::string folder = R(row, 2);
    // An empty folder selects the plain background, and the sprite column is then ignored.
    if (folder.empty()) {
        Show(bgObject.Get(), true);
        return;
    }
    // No separator is added, so the folder must bring its own: "bg/" and "room" give the sheet
    // "bg/room". Both names are checked before anything is shown or loaded.
    const std::string sheet = folder + sprite;
    if (!ScriptLint::IsSegment(sprite) || !ScriptLint::IsDataPath(sheet)) {
        Engine::Log::Error(RowTag(row.id) + "CreateBg: refused the sprite [" + Printable(sprite) +
                           "] of the sheet [" + Printable(sheet) + "]");
        return;
    }
    Engine::Image* image = sheetBg.Get();
    if (!image) return;
    Show(image->GetGameObject(), true);
    auto picture = Client::Framework::Core::ResourceManager::Instance()->GetSprite(sheet, sprite);
    // The null still goes to the image below, so the picture of an earlier row does not stay.
    if (!picture) {
        Engine::Log::Error(RowTag(row.id) + "CreateBg: the sheet [" + Printable(sheet) + "] holds no loaded sprite [" +
                           Printable(sprite) + "]");
    }
    image->SetSprite(std::move(picture));
}

void ScenarioSceneScriptEngineContainer::HideBg() {
    Show(bgObject.Get(), false);
    if (Engine::Image* image = sheetBg.Get()) Show(image->GetGameObject(), false);
}

void ScenarioSceneScriptEngineContainer::CreateMaskBg(const Row& row) {
    const float x = F(row, 3), y = F(row, 4), width = F(row, 5), height = F(row, 6);
    if (auto* mask = maskObserver.Get()) {
        Show(mask->GetGameObject(), true);
        mask->SetRect(Engine::Rect{x, y, width, height});
    }
    if (Engine::Transform* arrow = arrowObject.Get()) {
        // For y = 200 and height = 100, e is -1 and the arrow stands at 100, flipped. For y = -200
        // it stands at -100, unflipped. A y of 0 counts as the lower half.
        const float e = y > 0 ? -1.0f : 1.0f;
        Show(arrow->GetGameObject(), true);
        arrow->SetLocalPosition({x, y + e * height, 0.0f});
        arrow->SetLocalScale({1.0f, e, 0.0f});
    }
}

void ScenarioSceneScriptEngineContainer::HideMaskBg() {
    if (Engine::Transform* arrow = arrowObject.Get()) Show(arrow->GetGameObject(), false);
    if (auto* mask = maskObserver.Get()) Show(mask->GetGameObject(), false);
}

void ScenarioSceneScriptEngineContainer::Text(const Row& row, Done done) {
    // For another window done is dropped uncalled, which is the case NeverCallsDone reports.
    if (R(row, 1) == ScenarioWindowName) done();
}

// Hides both backgrounds, the mask and the arrow whether or not the script showed them, then
// switches the touch object off.
void ScenarioSceneScriptEngineContainer::End() {
    DeleteAllObject();
    HideText();
    HideBg();
    HideMaskBg();
    SetTouchable(false);
}

void ScenarioSceneScriptEngineContainer::SetTouchable(bool active) { Show(touchableObject.Get(), active); }

bool ScenarioSceneScriptEngineContainer::NeverCallsDone(const Row& row) {
    if (row.command == "Text") return R(row, 1) != ScenarioWindowName;
    return ScriptEngineContainer::NeverCallsDone(row);
}

}  // namespace Client::Game::Containers::Scripts
