/*
 * Gives each object an identity: a process-wide id counted up from 1 and a control block of its
 * own.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace Engine {

namespace {
std::int64_t NextInstanceId() {
    static std::atomic<std::int64_t> next{1};
    // Relaxed order is enough, since only uniqueness across threads matters.
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

Object::Object(std::string name)
    : _name(std::move(name)),
      _instanceId(NextInstanceId()),
      _control(std::make_shared<ObjectControlBlock>()) {
    _control->object = this;
}

// Delegating creates a new id and control block instead of sharing the source's.
Object::Object(const Object& other) : Object(other._name) {}

Object::~Object() {
    _control->object = nullptr;
}

}  // namespace Engine
