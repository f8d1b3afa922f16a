#pragma once
// Object templates: factories registered by resource path. Making a copy
// runs the factory; the copy's components are awoken together once it is
// built, as a scene's are.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class GameObject;
class Transform;

class ObjectTemplate {
public:
    using Factory = std::function<GameObject*(Transform* parent)>;
    ObjectTemplate(std::string path, Factory factory) : path_(std::move(path)), factory_(std::move(factory)) {}

    const std::string& Path() const { return path_; }
    // A new copy under parent (null: a root of the active scene); null when
    // the factory made nothing.
    GameObject* Instantiate(Transform* parent = nullptr) const;

private:
    std::string path_;
    Factory factory_;
};

class Templates {
public:
    // Registering a path again replaces its factory.
    static void Register(std::string path, ObjectTemplate::Factory factory);
    static std::shared_ptr<const ObjectTemplate> Find(std::string_view path);
    static void Clear();
};

}  // namespace Engine
