/*
 * Runs the shared show and hide sequence around the transitions that the derived kinds supply.
 * Show and Hide hand a wrapped continuation to the kind's override, and the kind calls it when its
 * transition ends, which leads back here to OnEnabled or HideInstantly. The instant variants skip
 * the transition but end in the same hooks.
 */
#include "game/interface/roots/RootProvider.h"

#include <utility>

#include "engine/core/NullReferenceError.h"
#include "engine/data/TypeRegistry.h"

namespace Kelvadon::Core::UI {

// A copy makes its own token. Sharing one would keep the original's continuations runnable after
// its destruction, with a dangling `this`.
RootProvider::RootProvider(const RootProvider& /*other*/) : _alive(std::make_shared<char>()) {}

// The token stays: the object at this address lives on, so its pending continuations remain valid.
RootProvider& RootProvider::operator=(const RootProvider& /*other*/) {
    return *this;
}

void RootProvider::Show(std::function<void()> onComplete) {
    ShowOverride(WhileAlive([this, onComplete = std::move(onComplete)]() mutable { OnEnabled(onComplete); }));
}

void RootProvider::Hide(std::function<void()> onComplete) {
    HideOverride(
        WhileAlive([this, onComplete = std::move(onComplete)]() mutable { HideInstantly(onComplete); }));
}

void RootProvider::HideInstantly() {
    HideInstantly(nullptr);
}

void RootProvider::HideInstantly(std::function<void()> onComplete) {
    // With a missing root this throws before OnDisabled, so onComplete does not run.
    RequireRoot().SetActive(false);
    OnDisabled(std::move(onComplete));
}

void RootProvider::ShowInstantly() {
    RequireRoot().SetActive(true);
    OnEnabled(nullptr);
}

void RootProvider::TryShow() {
    TryShow(nullptr);
}

void RootProvider::TryShow(std::function<void()> onComplete) {
    if (!IsActive()) {
        Show(std::move(onComplete));
    }
}

void RootProvider::TryHide() {
    TryHide(nullptr);
}

void RootProvider::TryHide(std::function<void()> onComplete) {
    if (IsActive()) {
        Hide(std::move(onComplete));
    }
}

void RootProvider::Reset(Engine::SceneObject& /*parent*/) {}

bool RootProvider::IsValid() const {
    return true;
}

void RootProvider::OnEnabled(std::function<void()> onComplete) {
    if (onComplete) {
        onComplete();
    }
}

void RootProvider::OnDisabled(std::function<void()> onComplete) {
    if (onComplete) {
        onComplete();
    }
}

Engine::SceneObject& RootProvider::RequireRoot() const {
    Engine::SceneObject* root = Root();
    if (root == nullptr) {
        // typeid(*this) yields the dynamic type, so the message names the concrete kind.
        throw Engine::NullReferenceError(Engine::DemangledName(typeid(*this)) +
                                         ": the root is missing (a required reference is empty)");
    }
    return *root;
}

std::function<void()> RootProvider::WhileAlive(std::function<void()> continuation) const {
    return [alive = std::weak_ptr<char>(_alive), continuation = std::move(continuation)] {
        // The token is tested first because the continuations from Show and Hide capture a raw
        // `this`.
        if (!alive.expired() && continuation) {
            continuation();
        }
    };
}

}  // namespace Kelvadon::Core::UI
