/*
 * Gives objects ids counting up from 1 and a shared life token.
 */
#include "engine/core/object.h"

#include <atomic>

namespace Engine {

namespace {
std::atomic<InstanceId> g_nextId{1};
}

Object::Object() : id_(g_nextId.fetch_add(1)), life_(std::make_shared<Detail::Life>()) {}

// Refs share the token, so they test empty from here on.
Object::~Object() { life_->alive = false; }

}  // namespace Engine
