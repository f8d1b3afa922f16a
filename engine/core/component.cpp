/*
 * Ties each component to the World from construction to destruction and hands its tasks to the
 * World's scheduler with the component as their host. Named messages stay in the component's own
 * map, where a later registration replaces an earlier one.
 */
#include "engine/core/component.h"

#include "engine/core/internal/task_scheduler.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace Engine {

Component::Component() { World::Get().RegisterComponent(this); }

Component::~Component() {
    // A component may outlive the World, and then there is nothing to unregister from. Otherwise
    // its tasks are stopped first, while it is still registered.
    if (World::Exists()) {
        World::Get().Tasks().StopHost(this);
        World::Get().UnregisterComponent(this);
    }
}

Transform* Component::GetTransform() const { return gameObject_ ? gameObject_->GetTransform() : nullptr; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without a game object just the flag changes.
    if (gameObject_) World::Get().RefreshActivation(gameObject_);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->ActiveInHierarchy() && !IsDestroying();
}

TaskHandle Component::StartTask(Task task) {
    if (IsDestroying()) {
        Log::Warning(std::string("StartTask refused: ") + std::string(SimpleName()) + " is being destroyed");
        return {};
    }
    return World::Get().Tasks().Start(this, std::move(task));
}

void Component::StopTask(const TaskHandle& handle) {
    if (handle.State()) World::Get().Tasks().Stop(handle.State());
}

void Component::StopAllTasks() { World::Get().Tasks().StopHost(this); }

void Component::RegisterMessage(std::string name, MessageHandler handler) {
    messages_[std::move(name)] = std::move(handler);
}

bool Component::HandleMessage(std::string_view name, const std::string& argument) {
    auto it = messages_.find(std::string(name));
    // An empty handler counts as not handled, as calling it would throw.
    if (it == messages_.end() || !it->second) return false;
    // Call a copy: the handler may register its own name again while it runs.
    MessageHandler handler = it->second;
    handler(argument);
    return true;
}

}  // namespace Engine
