/*
 * Drives two separate achievement displays. The result list takes the unreached records, sorts
 * them by progress, drops repeated keys and makes pooled bars that start hidden and are revealed
 * by delayed calls; the next Play hands those bars back to the pool. The notice works as a queue:
 * step admits one record at a time, and the end of its slide removes the record and frees the way
 * for the next.
 */
#include "Client/Game/Containers/ResultAchievementContainer.h"

#include <algorithm>
#include <set>
#include <string>

#include <fmt/format.h>

#include "Client/Framework/Analytics/FirebaseRemoteConfigManager.h"
#include "Client/Framework/Localizations/LocalizeManager.h"
#include "Client/Framework/Natives/NativeManager.h"
#include "Client/Framework/Pools/ObjectPool.h"
#include "Client/Framework/Servers/CoinManager.h"
#include "Client/Framework/Vender/CoroutineCommon.h"
#include "Client/Game/Containers/AchievementBar.h"
#include "Client/Game/Controllers/AchievementManager.h"
#include "engine/core/log.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"

namespace Client::Game::Containers {

using Controllers::AchievementManager;
using Model::Master::AchievementModel;

namespace {
// The test comes before the division, so a goal of 0 never divides. A count of 3 with a goal of 4
// gives 0.75; the ratio is not capped here.
float Progress(AchievementManager* manager, const AchievementModel& m) {
    if (m.achievedCount <= 0) return 1;
    return static_cast<float>(manager->GetCurrentAchieveCount(m)) / static_cast<float>(m.achievedCount);
}
std::string Comment(const AchievementModel& m) {
    return Client::Framework::Localizations::LocalizeManager::Instance()->GetText(m.comment, m.achievedCount);
}
}  // namespace

void ResultAchievementContainer::Play(std::function<void()> clicked) {
    if (root) root->SetActive(true);
    onClicked = clicked ? std::move(clicked) : std::function<void()>([] {});
    if (coinText) coinText->SetText(std::to_string(Client::Framework::Servers::CoinManager::Instance()->Coins()));
    // Bars of the previous Play go back before new ones are taken; a bar that no longer exists is
    // skipped.
    for (auto& bar : shown)
        if (bar) Client::Framework::Pools::ObjectPool::Instance()->DestroyPool(bar->GetGameObject());
    shown.clear();

    auto* manager = AchievementManager::Instance();
    std::vector<AchievementModel> records = manager->nonAchievementList();
    // Progress is asked for anew in each comparison, so the counts must not change while the sort
    // runs.
    std::stable_sort(records.begin(), records.end(), [&](const AchievementModel& a, const AchievementModel& b) {
        return Progress(manager, a) > Progress(manager, b);
    });
    // n is the number of slots left and also sets each bar's delay below, so it must go down only
    // when a slot is used.
    int n = std::min(static_cast<int>(records.size()), MaxListCount);
    std::set<std::string> seen;
    for (const auto& record : records) {
        if (n <= 0) break;
        const std::string key = manager->GetKey(record);
        // The list is already sorted, so the record kept for a key is its most advanced one. A
        // repeat uses no slot.
        if (!seen.insert(key).second) continue;
        const int count = manager->GetCurrentAchieveCount(record);
        Engine::Log::Info(fmt::format("{} {} = {} / {} : {}", record.comment, key, count, record.achievedCount,
                                      Progress(manager, record)));
        auto* bar = Client::Framework::Pools::ObjectPool::Instance()->CreateGameObject<AchievementBar>(achievementBar);
        if (bar) {
            if (achievementRoot) bar->GetGameObject()->GetTransform()->SetParent(achievementRoot.Get(), false);
            bar->Initialize(Comment(record), count, record.achievedCount);
            bar->GetGameObject()->SetActive(false);
            shown.emplace_back(bar);
            Engine::Ref<AchievementBar> handle(bar);
            // With four records of different keys, n runs 4, 3, 2, 1 and the delays are 0.4, 0.6,
            // 0.8 and 1.0 s.
            Client::Framework::Vender::CoroutineCommon::CallWaitForSeconds(
                bar->GetGameObject(), (MaxListCount - n) * kBarInterval, [handle] {
                    // The bar may be gone by the time the delay ends, hence the checked handle
                    // instead of the raw pointer.
                    if (!handle) return;
                    auto* t = handle->GetGameObject()->GetTransform();
                    handle->GetGameObject()->SetActive(true);
                    // The punch starts from scale 1, whatever scale a pooled bar was left with.
                    t->SetLocalScale({1, 1, 1});
                    Engine::Tweens::PunchScale(t, {1, 1, 1}, 0.2f, 10, 1);
                });
        }
        if (n <= 1) break;
        --n;
    }
}

void ResultAchievementContainer::OnClickNext() {
    if (Client::Framework::Analitics::FirebaseRemoteConfigManager::Instance()->GetInt("button_vibration") == 0)
        Client::Framework::Natives::NativeManager::Instance()->Vibration(Client::Framework::Natives::NativeManager::VibrationType::Short);
    if (auto clicked = onClicked) clicked();
}

void AchievementContainer::OnUpdate() {
    // A record in progress blocks the next one, so this can be called every frame.
    if (step != 0 || achiveList.empty()) return;
    step = 1;
    if (backGround) backGround->SetActive(true);
    if (text) text->SetText("10 GET!  " + Comment(achiveList.front()));
    // Both ways out share this step. The record stays at the front of the queue while it shows and
    // is removed only here.
    auto finish = [this] {
        if (backGround) backGround->SetActive(false);
        if (!achiveList.empty()) achiveList.pop_front();
        step = 0;
    };
    // With nothing to slide, the record is finished within this call and the next one waits for
    // the next call.
    if (!textTransform) {
        finish();
        return;
    }
    // Only x is animated; y keeps its laid-out value. One record takes 0.5 + 1 + 0.5 = 2 s.
    auto p = textTransform->AnchoredPosition();
    textTransform->SetAnchoredPosition({kSlideX, p.y});
    auto s = Engine::Tweens::NewSequence();
    s.Append(Engine::Tweens::AnchorPos(textTransform.Get(), {0, p.y}, 0.5f))
        .AppendInterval(1)
        .Append(Engine::Tweens::AnchorPos(textTransform.Get(), {-kSlideX, p.y}, 0.5f))
        .AppendCallback(finish);
    s.SetTarget(GetGameObject());
    slide = s;
}

}  // namespace Client::Game::Containers
