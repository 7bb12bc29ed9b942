/*
 * Shows and hides a root by handing the router two actions: one that fires the animator trigger,
 * and the caller's completion. The router decides when each runs, so the trigger may fire well
 * after ShowOverride or HideOverride has returned.
 */
#include "game/interface/roots/AnimatorRoot.h"

#include <utility>

#include "engine/core/NullReferenceError.h"

namespace Kelvadon::Core::UI {

bool AnimatorRoot::IsActive() const {
    return RequireRoot().ActiveInHierarchy();
}

Engine::SceneObject* AnimatorRoot::Root() const {
    if (Engine::SceneObject* sub = _subRoot.Get()) {
        return sub;
    }
    Engine::Animator* animator = _animator.Get();
    return animator != nullptr ? &animator->GetSceneObject() : nullptr;
}

void AnimatorRoot::Reset(Engine::SceneObject& parent) {
    // If only one of the two references is missing, both are still looked up again, so the one
    // already set may be replaced.
    if (IsValid()) {
        return;
    }
    _animator = parent.GetComponentInChildren<Engine::Animator>(true);
    _actionRouter = parent.GetComponentInChildren<IActionLifetimeRouter>(true);
}

bool AnimatorRoot::IsValid() const {
    // The sub-root is optional and does not count here, because Root falls back to the animator's
    // object.
    return _animator.Get() != nullptr && _actionRouter.Get() != nullptr;
}

void AnimatorRoot::ShowOverride(std::function<void()> onComplete) {
    RequireRoot().SetActive(true);
    RequireRouter().Init(FireTrigger(_showTriggerHash), std::move(onComplete));
}

void AnimatorRoot::HideOverride(std::function<void()> onComplete) {
    RequireRouter().Init(FireTrigger(_hideTriggerHash), std::move(onComplete));
}

IActionLifetimeRouter& AnimatorRoot::RequireRouter() const {
    IActionLifetimeRouter* router = _actionRouter.Get();
    if (router == nullptr) {
        throw Engine::NullReferenceError("AnimatorRoot: _actionRouter is not set");
    }
    return *router;
}

std::function<void()> AnimatorRoot::FireTrigger(std::int32_t hash) const {
    Engine::Animator* animator = _animator.Get();
    if (animator == nullptr) {
        throw Engine::NullReferenceError("AnimatorRoot: _animator is not set");
    }
    // Captures a Ref and not the raw pointer because the router may keep this action for later; if
    // the animator no longer resolves then, the action does nothing.
    return [animator = Engine::Ref<Engine::Animator>(animator), hash] {
        if (Engine::Animator* live = animator.Get()) {
            live->SetTrigger(hash);
        }
    };
}

}  // namespace Kelvadon::Core::UI
