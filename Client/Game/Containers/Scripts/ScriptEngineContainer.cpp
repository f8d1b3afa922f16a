/*
 * Runs script rows against scene objects. Key, template and number arguments are read through R
 * and F, which pass them through ScriptVar, while message names and target names are taken raw
 * from the row. CreateObject enters an object in objectDict, later rows reach it by key through
 * Tracked, and the two delete commands return it to the pool. Commands that take done decide when
 * the script goes on: at once, at the end of a tween, or not from here. NeverCallsDone has to
 * agree with those decisions.
 */
#include "Client/Game/Containers/Scripts/ScriptEngineContainer.h"

#include <cmath>

#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Pools/ObjectPool.h"
#include "Client/Framework/Scripts/ScriptLint.h"
#include "Client/Framework/Scripts/ScriptMessageTarget.h"
#include "Client/Framework/Scripts/ScriptText.h"
#include "Client/Framework/Scripts/ScriptVar.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/rect_transform.h"

namespace Client::Game::Containers::Scripts {

using Client::Framework::Scripts::Printable;
using Client::Framework::Scripts::RowTag;
using Client::Framework::Scripts::ScriptMessageTarget;
using Client::Framework::Scripts::ScriptVar;

std::string ScriptEngineContainer::R(const Row& row, int n) const {
    return ScriptVar::Instance()->ReplaceString(row.Arg(n));
}

float ScriptEngineContainer::F(const Row& row, int n) const { return ScriptVar::Instance()->FloatParse(row.Arg(n)); }

// A key that was never created and an entry whose reference now gives null are treated alike: both
// are logged and return null, so callers need just one check.
Engine::GameObject* ScriptEngineContainer::Tracked(const std::string& key, std::string_view operation) const {
    auto it = objectDict.find(key);
    if (Engine::GameObject* go = it == objectDict.end() ? nullptr : it->second.Get()) return go;
    Engine::Log::Error("[ScriptEngine] " + std::string(operation) + "(" + Printable(key) + ")がありません");
    return nullptr;
}

void ScriptEngineContainer::CustumExecute(const Row& row, Done done) {
    if (Engine::GameObject* go = ScriptMessageTarget::Find(row.id, "CustumExecute", row.arg2, row.arg3))
        go->SendMessage(row.arg3);
    // The message goes out before done, so the receiver has been sent it by the time the script
    // moves on. A missing target does not change this test.
    if (row.arg1 == "Imidiate") done();
}

void ScriptEngineContainer::CloseDialog(const Row& row) {
    if (Engine::GameObject* go = ScriptMessageTarget::Find(row.id, "CloseDialog", row.arg1, "Close"))
        go->SendMessage("Close");
}

void ScriptEngineContainer::CreateObject(const Row& row, Done done) {
    const std::string key = R(row, 1);
    const std::string path = R(row, 2);
    // The path comes from script text, so the rule is checked before the resource manager or the
    // pool sees it. Each branch, refused or not, falls through to the done at the end.
    if (!Client::Framework::Scripts::ScriptLint::IsDataPath(path)) {
        Engine::Log::Error(RowTag(row.id) + "CreateObject: refused the template [" + Printable(path) + "]");
    } else if (Client::Framework::Core::ResourceManager::Instance()->IsGet(path)) {
        if (Engine::GameObject* go = Client::Framework::Pools::ObjectPool::Instance()->CreateGameObject(path)) {
            // Stored before SetObject runs, because SetObject finds the object again by its key.
            objectDict[key] = go;
            Engine::Transform* t = go->GetTransform();
            t->SetParent(objectRoot.Get(), false);
            // A pooled copy can still carry the placement of its last use, so position, scale and
            // rotation are reset before the row's own values are applied.
            t->SetLocalPosition(Engine::Vector3::Zero());
            t->SetLocalScale(Engine::Vector3::One());
            t->SetRotation(Engine::Quaternion::Identity());
            SetObject(row);
        }
    }
    done();
}

void ScriptEngineContainer::DeleteObject(const Row& row) {
    const std::string key = R(row, 1);
    if (Engine::GameObject* go = Tracked(key, "DeleteObject")) Client::Framework::Pools::ObjectPool::Instance()->DestroyPool(go);
    // Erased even when Tracked gave null, which clears an entry whose object is gone. An unknown
    // key makes this a no-op.
    objectDict.erase(key);
}

void ScriptEngineContainer::DeleteAllObject() {
    auto* pool = Client::Framework::Pools::ObjectPool::Instance();
    for (auto& [key, object] : objectDict)
        if (Engine::GameObject* go = object.Get()) pool->DestroyPool(go);
    // Cleared after the loop, since erasing inside it would invalidate the iterator.
    objectDict.clear();
}

void ScriptEngineContainer::MoveObject(const Row& row, Done done) {
    Engine::GameObject* go = Tracked(R(row, 1), "MoveObject");
    if (!go) {
        done();
        return;
    }
    auto tween = Engine::Tweens::LocalMove(go->GetTransform(), {F(row, 3), F(row, 4), 0.0f}, F(row, 5));
    // Exactly one branch consumes done: the tween's completion for "MovedWait", or the direct call
    // for any other mode, where the move runs on beside the script.
    if (R(row, 6) == "MovedWait") {
        tween.OnComplete(std::move(done));
    } else {
        done();
    }
}

void ScriptEngineContainer::SetObject(const Row& row) {
    Engine::GameObject* go = Tracked(R(row, 1), "SetObject");
    if (!go) return;
    Engine::Transform* t = go->GetTransform();
    const float x = F(row, 3), y = F(row, 4);
    // UI objects are placed relative to their anchors, others by local position. The second case
    // keeps z for now; the depth step below sets it for both.
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(t)) {
        rect->SetAnchoredPosition({x, y});
    } else {
        const Engine::Vector3 p = t->LocalPosition();
        t->SetLocalPosition({x, y, p.z});
    }
    // Size 0.01 gives scale (1, 1, 1) and -0.01 gives (-1, 1, 1): abs keeps y upright, so a
    // negative size flips left to right only.
    const float s = F(row, 6) * 100.0f;
    t->SetLocalScale({s, std::abs(s), 1.0f});
    // Read again because setting the anchored position changes the local x and y, which must
    // survive the write of z. Depth 5 gives z = -0.5.
    const Engine::Vector3 p = t->LocalPosition();
    t->SetLocalPosition({p.x, p.y, F(row, 5) * -0.1f});
}

// The lookup is made for its log line alone: a missing key is reported and nothing else happens.
void ScriptEngineContainer::SetSkin(const Row& row) { Tracked(R(row, 1), "SetSkin"); }

void ScriptEngineContainer::Animation(const Row& row, Done done) {
    const bool present = Tracked(R(row, 1), "Animation") != nullptr;
    if (!present || R(row, 6) != "MovedWait") done();
}

// Must match the hooks of this class: a subclass that starts calling done for one of these
// commands has to override this as well.
bool ScriptEngineContainer::NeverCallsDone(const Row& row) {
    if (row.command == "Text" || row.command == "TouchArea") return true;
    return row.command == "Animation" && R(row, 6) == "MovedWait";
}

}  // namespace Client::Game::Containers::Scripts
