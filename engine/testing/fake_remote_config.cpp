/*
 * Test double for remote configuration that keeps its values in a ConfigValueStore. Defaults,
 * fetched values and activation take effect in the store during the call; only the continuation is
 * delayed, through Continue. It sits in held_ until released, or goes straight to the main-thread
 * queue.
 */
#include "engine/testing/fake_remote_config.h"

#include <fmt/format.h>
#include <memory>

#include "engine/core/main_thread.h"

namespace Engine::Testing {

FakeRemoteConfig* FakeRemoteConfig::Install() {
    auto fake = std::make_unique<FakeRemoteConfig>();
    FakeRemoteConfig* raw = fake.get();
    RemoteConfig::Use(std::move(fake));
    return raw;
}

void FakeRemoteConfig::SetDefaults(ConfigDefaults values, std::function<void()> onDone) {
    calls.push_back("SetDefaults");
    defaults = values;
    store_.SetDefaults(std::move(values));
    if (onDone) Continue(std::move(onDone));
}

void FakeRemoteConfig::Fetch(double cacheExpirySeconds, std::function<void(FetchStatus)> onDone) {
    calls.push_back(fmt::format("Fetch {}", cacheExpirySeconds));
    if (fetchStatus == FetchStatus::Completed && info.lastFetchStatus == LastFetchStatus::Success) store_.SetFetched(serverValues);
    // The status is copied now, so changing fetchStatus while the continuation is held doesn't
    // alter this answer. Without a callback nothing is queued and Held() stays the same.
    if (onDone) Continue([onDone = std::move(onDone), status = fetchStatus] { onDone(status); });
}

void FakeRemoteConfig::Activate(std::function<void(bool)> onDone) {
    calls.push_back("Activate");
    const bool activated = store_.Activate();
    if (onDone) Continue([onDone = std::move(onDone), activated] { onDone(activated); });
}

void FakeRemoteConfig::Continue(std::function<void()> continuation) {
    if (holdContinuations)
        held_.push_back(std::move(continuation));
    else
        MainThread::Post(std::move(continuation));
}

// Releasing only moves the continuation to the main-thread queue; it runs when that queue does.
bool FakeRemoteConfig::ReleaseNext() {
    if (held_.empty()) return false;
    MainThread::Post(std::move(held_.front()));
    held_.pop_front();
    return true;
}

void FakeRemoteConfig::ReleaseAll() {
    while (ReleaseNext()) {
    }
}

}  // namespace Engine::Testing
