/*
 * Plays script rows through the talk dialog, scenario window, touch zone and flip-books, and
 * leaves the remaining work to the scenario base class. Rows that wait for the player hand their
 * done, wrapped by Once, to the dialog or the zone, which runs it later. TouchArea asks ShownSpot
 * where the mask is clear and converts that world rectangle into the space Open expects. End shuts
 * these parts down after the base has ended, and NeverCallsDone reports the rows that no part will
 * finish.
 */
#include "Client/Game/Containers/Scripts/TutorialScriptEngineContainer.h"

#include <memory>

#include "Client/Framework/Scripts/ScriptText.h"
#include "Client/Framework/Scripts/ScriptVar.h"
#include "Client/Game/Containers/Scripts/ScriptCharaContainer.h"
#include "engine/ui/rect_transform.h"

namespace Client::Game::Containers::Scripts {

using Client::Framework::Observerss::MaskObserver;
using Client::Framework::Scripts::Printable;
using Client::Framework::Scripts::RowTag;

namespace {

// Runs done at the first call only: a dialog keeps its close callback after
// it has run.
Client::Framework::Scripts::IScriptEngineContainer::Done Once(
    Client::Framework::Scripts::IScriptEngineContainer::Done done) {
    // Shared, because a std::function may be copied: all copies then see the same pending
    // callback, and a call through one uses it up for the others.
    auto pending = std::make_shared<Client::Framework::Scripts::IScriptEngineContainer::Done>(std::move(done));
    return [pending] {
        // The callback is emptied before it runs, so a nested call made from inside it finds
        // nothing to run.
        if (auto run = std::exchange(*pending, nullptr)) run();
    };
}

}  // namespace

void TutorialScriptEngineContainer::Text(const Row& row, Done done) {
    const std::string window = R(row, 1);
    if (window == TalkWindowName) {
        Parts::StoryTalkContainer* talk = talkContainer.Get();
        if (!talk) {
            Engine::Log::Error(RowTag(row.id) + "Text: the scene has no talk dialog; the script goes on");
            done();
            return;
        }
        talk->Show(Client::Framework::Scripts::ScriptVar::Instance()->ReplaceString(row.text), Once(std::move(done)));
        return;
    }
    // No return here: the scenario window and unknown windows both go on to the base Text, which
    // takes over done.
    if (window == ScenarioWindowName) {
        if (UI::ScenarioContainer* scenario = scenarioContainer.Get())
            scenario->SetText(Client::Framework::Scripts::ScriptVar::Instance()->ReplaceString(row.text));
        else
            Engine::Log::Error(RowTag(row.id) + "Text: the scene has no scenario window");
    }
    ScenarioSceneScriptEngineContainer::Text(row, std::move(done));
}

void TutorialScriptEngineContainer::HideText() {
    if (UI::ScenarioContainer* scenario = scenarioContainer.Get()) scenario->Hide();
    Parts::StoryTalkContainer* talk = talkContainer.Get();
    // A dialog that is hidden or already closing is left alone, so its closing is not started
    // twice.
    if (talk && talk->IsActive() && !talk->IsClosing()) talk->Close();
}

std::optional<Engine::Rect> TutorialScriptEngineContainer::ShownSpot() {
    MaskObserver* mask = maskObserver.Get();
    Engine::RawImage* raw = mask ? mask->image() : nullptr;
    auto* rect = mask ? mask->GetGameObject()->GetTransformAs<Engine::RectTransform>() : nullptr;
    // ActiveInHierarchy also covers a hidden parent: a mask that is not on screen must not move
    // the touch zone.
    if (!raw || !rect || !mask->GetGameObject()->ActiveInHierarchy()) return std::nullopt;
    const Engine::Rect uv = raw->UvRect();
    // Both sizes are divisors below. Written as !(x > 0), the test rejects NaN as well as zero and
    // negative sizes.
    if (!(uv.width > 0) || !(uv.height > 0)) return std::nullopt;
    // The clear square is the texture's middle; a texture point t shows at
    // local x = left + (t - uv.x) / uv.width * width.
    const float lo = (MaskObserver::TextureAllSize - MaskObserver::TextureClearSize) / 2 / MaskObserver::TextureAllSize;
    // For example, lo = 0.4 gives hi = 0.6. With uv.x = 0.25, uv.width = 0.5 and a local rectangle
    // from -50 to 50, these map to -50 + 0.3 * 100 = -20 and -50 + 0.7 * 100 = 20.
    const float hi = 1 - lo;
    const Engine::Rect local = rect->GetRect();
    auto at = [&](float u, float v) {
        return rect->TransformPoint({local.x + (u - uv.x) / uv.width * local.width,
                                     local.y + (v - uv.y) / uv.height * local.height, 0});
    };
    const Engine::Vector3 a = at(lo, lo), b = at(hi, hi);
    // A mirrored transform swaps the corners, so they are sorted to keep width and height from
    // turning negative.
    return Engine::Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

void TutorialScriptEngineContainer::TouchArea(const Row& row, Done done) {
    ScriptTouchArea* area = touchArea.Get();
    if (!area) {
        Engine::Log::Error(RowTag(row.id) + "TouchArea: the scene has no touch zone; the script goes on");
        done();
        return;
    }
    Engine::Rect zone{F(row, 3), F(row, 4), F(row, 5), F(row, 6)};   // centred on (x, y)
    // The row's x and y were stored as the corner, so the rectangle is shifted by half its size:
    // (10, 20, 100, 50) gets its corner at (-40, -5).
    zone.SetCenter({zone.x, zone.y});
    if (const auto spot = ShownSpot()) {
        // Into the zone's parent, from its centre.
        auto* parent = dynamic_cast<Engine::RectTransform*>(area->GetGameObject()->GetTransform()->Parent());
        // Without a RectTransform as parent the spot cannot be converted, and the row's own
        // rectangle stays in use.
        if (parent) {
            const Engine::Vector3 a = parent->InverseTransformPoint({spot->xMin(), spot->yMin(), 0});
            const Engine::Vector3 b = parent->InverseTransformPoint({spot->xMax(), spot->yMax(), 0});
            // Local points are measured from the parent's pivot, but the zone is anchored to its
            // centre. With the pivot at the left edge of a parent 200 wide, the centre is x = 100,
            // so local x = 150 becomes 50.
            const Engine::Vector2 middle = parent->GetRect().center();
            zone = Engine::Rect::MinMaxRect(a.x - middle.x, a.y - middle.y, b.x - middle.x, b.y - middle.y);
        }
    }
    area->Open(zone, Once(std::move(done)));
}

void TutorialScriptEngineContainer::Animation(const Row& row, Done done) {
    if (Engine::GameObject* go = Tracked(R(row, 1), "Animation")) {
        if (auto* chara = go->GetComponent<ScriptCharaContainer>()) {
            chara->Play();
        } else {
            Engine::Log::Warning(RowTag(row.id) + "Animation: [" + Printable(R(row, 1)) + "] has no flip-book");
        }
        if (R(row, 6) == "MovedWait")
            Engine::Log::Warning(RowTag(row.id) + "Animation: a looping flip-book never ends, so \"MovedWait\" goes on at once");
    }
    // The single exit for every case, including a key that is not tracked, so the script goes on
    // whatever was found.
    done();
}

void TutorialScriptEngineContainer::AnimationStop(const Row& row) {
    // A missing key is logged by Tracked; an object without a flip-book is passed over silently.
    if (Engine::GameObject* go = Tracked(R(row, 1), "AnimationStop"))
        if (auto* chara = go->GetComponent<ScriptCharaContainer>()) chara->Stop();
}

void TutorialScriptEngineContainer::End() {
    ScenarioSceneScriptEngineContainer::End();
    // Close drops the waiting callback without running it, so a tap after the end cannot resume
    // the script.
    if (ScriptTouchArea* area = touchArea.Get()) area->Close();
    if (Parts::StoryTalkContainer* talk = talkContainer.Get()) talk->SetActive(false);
}

// Has to follow the overrides above: this class finishes TouchArea and Animation itself, so the
// base class's answer for them no longer holds. For Text, only windows other than the two known
// ones are left waiting.
bool TutorialScriptEngineContainer::NeverCallsDone(const Row& row) {
    if (row.command == "Text") {
        const std::string window = R(row, 1);
        return window != TalkWindowName && window != ScenarioWindowName;
    }
    if (row.command == "TouchArea" || row.command == "Animation") return false;
    return ScenarioSceneScriptEngineContainer::NeverCallsDone(row);
}

}  // namespace Client::Game::Containers::Scripts
