#pragma once
// The process-wide cache of packaged assets loaded by path: object templates,
// sprite sheets, audio clips, text assets.
//
// Loads are requested in batches and spread over frames: the first new path
// of a batch is loaded inside the call, each further new path one frame
// later, and a path already cached costs no frame. `progress` counts every
// requested path whose load has not finished, from the moment of the call;
// callers wait for ResourcesLoaded before they use what they asked for.
//
// A path is cached once, with the kind its first load asked for, and stays
// cached: a path whose load failed is cached as nothing, logged "FAILED" and
// never tried again. Get answers only for the kind the path was loaded as.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "Client/Framework/Core/Singletons.h"
#include "engine/resources/resources.h"

namespace Client::Framework::Core {

class ResourceManager : public GameSingleton<ResourceManager> {
    ENGINE_COMPONENT(ResourceManager, "Client.Framework.Core.ResourceManager")

public:
    // Requested paths whose load has not finished.
    int progress = 0;

    // ---- Loading ------------------------------------------------------------
    void LoadPrefabs(const std::vector<std::string>& file_paths) { Loads<Engine::ObjectTemplate>(file_paths); }
    void LoadSpriteSheets(const std::vector<std::string>& file_paths) { LoadAlls<Engine::Sprite>(file_paths); }
    void LoadAudioClips(const std::vector<std::string>& file_paths) { Loads<Engine::AudioClip>(file_paths); }
    void LoadTextAssets(const std::vector<std::string>& file_paths) { Loads<Engine::TextAsset>(file_paths); }

    // One asset of kind T per path (T: ObjectTemplate, AudioClip, TextAsset,
    // JsonAsset).
    template <class T>
    void Loads(const std::vector<std::string>& file_paths) {
        StartLoading(file_paths, [](const std::string& path) {
            return Entry{typeid(T), Engine::Resources::Load<T>(path)};
        });
    }
    // All assets of kind T under each path, one list per path (T: Sprite).
    // A sheet that exists but holds no sprites counts as loaded.
    template <class T>
    void LoadAlls(const std::vector<std::string>& file_paths) {
        StartLoading(file_paths, [](const std::string& path) {
            auto all = Engine::Resources::LoadAll<T>(path);
            return Entry{typeid(List<T>), all ? std::make_shared<const List<T>>(std::move(*all)) : nullptr};
        });
    }

    // ---- Reading the cache --------------------------------------------------
    // True once the path is cached, also when its load failed.
    bool IsGet(const std::string& file_path) const { return cache.contains(file_path); }
    // Null when the path is not cached, failed, or was loaded as another kind.
    template <class T>
    std::shared_ptr<const T> Get(const std::string& file_path) const {
        return std::static_pointer_cast<const T>(Find(file_path, typeid(T)));
    }
    template <class T>
    std::shared_ptr<const std::vector<std::shared_ptr<T>>> GetAll(const std::string& file_path) const {
        return std::static_pointer_cast<const List<T>>(Find(file_path, typeid(List<T>)));
    }
    // The first sprite of the cached sheet with exactly that name.
    bool IsGetSprite(const std::string& file_path, const std::string& sprite_name) const {
        return GetSprite(file_path, sprite_name) != nullptr;
    }
    std::shared_ptr<Engine::Sprite> GetSprite(const std::string& file_path, const std::string& sprite_name) const;

    // ---- Waiting ------------------------------------------------------------
    bool IsLoading() const { return progress > 0; }
    // Runs func once nothing is pending: before returning when nothing is;
    // otherwise at the first frame's task step at which nothing is.
    void ResourcesLoaded(std::function<void()> func);

private:
    template <class T>
    using List = std::vector<std::shared_ptr<T>>;
    struct Entry {
        std::type_index kind;
        std::shared_ptr<const void> value;   // null: the load failed
    };
    using Loader = std::function<Entry(const std::string&)>;

    void StartLoading(const std::vector<std::string>& file_paths, Loader load);
    Engine::Task LoadingTask(std::vector<std::string> file_paths, Loader load);
    Engine::Task WaitForLoaded(std::function<void()> func);
    std::shared_ptr<const void> Find(const std::string& file_path, std::type_index kind) const;

    std::unordered_map<std::string, Entry> cache;
};

}  // namespace Client::Framework::Core
