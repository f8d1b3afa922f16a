#pragma once
// Objects and weak handles.
//
// Every scene object and component is an Object: it has an instance id, a
// name and a life token. The scene owns objects through std::unique_ptr;
// everything else refers to them through Ref<T>, which tests empty once the
// object has been destroyed (at the end of the frame that asked for it).

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Engine {

using InstanceId = std::int64_t;

namespace Detail {
struct Life {
    bool alive = true;
};
}  // namespace Detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    InstanceId GetInstanceID() const { return id_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // True from the Destroy request on (the object still exists until the end
    // of the frame).
    bool IsDestroying() const { return destroying_; }

    const std::shared_ptr<Detail::Life>& LifeToken() const { return life_; }

protected:
    void MarkDestroying() { destroying_ = true; }
    void MarkDead() { life_->alive = false; }

private:
    friend class World;
    friend class GameObject;
    InstanceId id_;
    std::string name_;
    bool destroying_ = false;
    std::shared_ptr<Detail::Life> life_;
};

// Weak handle. Cheap to copy; Get() is one pointer test.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object) life_ = object->LifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<Detail::Life> life_;
};

}  // namespace Engine
