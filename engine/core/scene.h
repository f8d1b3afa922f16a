#pragma once
// Scenes: named sets of root objects, built by registered builder functions.
//
// Two scenes are loaded at a time: the active scene and the persistent scene
// that holds objects marked to survive scene loads. LoadScene takes effect at
// the scene-load step of the frame: every object of the active scene is
// destroyed and the builder of the new name makes the new one. Loading the
// current name builds it afresh; an unknown name is logged and changes nothing.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    const std::string& Name() const { return name_; }
    std::vector<GameObject*> RootObjects() const;
    std::size_t RootCount() const { return roots_.size(); }

private:
    friend class GameObject;
    friend class Transform;
    friend class World;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

class SceneRegistry {
public:
    using Builder = std::function<void(Scene& scene)>;
    // Registering a name again replaces its builder.
    static void Register(std::string name, Builder builder);
    static bool Has(std::string_view name);
    static const Builder* Find(std::string_view name);
    static void Clear();
};

class SceneLoader {
public:
    // Requests a load at this frame's scene-load step; false (logged) for an
    // unknown name. A later request in the same frame replaces an earlier one.
    static bool LoadScene(std::string_view name);
    static Scene& ActiveScene();
    static Scene& PersistentScene();
    static const std::string& PendingScene();   // "" when none
};

}  // namespace Engine
