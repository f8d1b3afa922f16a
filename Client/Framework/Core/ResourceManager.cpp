/*
 * Loads files into a cache keyed by path, using a loader the caller supplies, and spreads the work
 * over frames in a coroutine. The counter progress is shared by all batches: LoadingTask adds a
 * batch's size and takes one off per path, and WaitForLoaded waits for it to reach zero. Lookups
 * read the same cache.
 */
#include "Client/Framework/Core/ResourceManager.h"

namespace Client::Framework::Core {

void ResourceManager::StartLoading(const std::vector<std::string>& file_paths, Loader load) {
    StartTask(LoadingTask(file_paths, std::move(load)));
}

// Takes its arguments by value because the coroutine is suspended between files and may outlive
// the caller's objects.
Engine::Task ResourceManager::LoadingTask(std::vector<std::string> file_paths, Loader load) {
    progress += static_cast<int>(file_paths.size());
    for (const std::string& path : file_paths) {
        if (cache.contains(path)) {
            // A path already cached, or repeated in the batch, costs no frame.
            --progress;
            continue;
        }
        Entry entry = load(path);
        if (entry.value) {
            Engine::Log::Info("[" + path + "] is loaded");
        } else {
            Engine::Log::Warning("[" + path + "] is FAILED");
        }
        // A failed load is cached as well, so a later batch skips that path.
        cache.insert_or_assign(path, std::move(entry));
        // One new asset per frame at most.
        co_await Engine::NextFrame{};
        --progress;
    }
}

void ResourceManager::ResourcesLoaded(std::function<void()> func) { StartTask(WaitForLoaded(std::move(func))); }

Engine::Task ResourceManager::WaitForLoaded(std::function<void()> func) {
    // With nothing pending, func runs without waiting.
    if (progress > 0) co_await Engine::WaitUntil{[this] { return progress <= 0; }};
    if (func) func();
}

std::shared_ptr<Engine::Sprite> ResourceManager::GetSprite(const std::string& file_path,
                                                           const std::string& sprite_name) const {
    auto sheet = GetAll<Engine::Sprite>(file_path);
    if (!sheet) return nullptr;
    for (const auto& sprite : *sheet)
        if (sprite && sprite->name == sprite_name) return sprite;
    return nullptr;
}

std::shared_ptr<const void> ResourceManager::Find(const std::string& file_path, std::type_index kind) const {
    auto it = cache.find(file_path);
    // An entry of another kind counts as not found.
    if (it == cache.end() || it->second.kind != kind) return nullptr;
    return it->second.value;
}

}  // namespace Client::Framework::Core
