/*
 * Fades a canvas group between the two configured opacities, with the tween's end reporting
 * completion. OnEnabled and OnDisabled skip the fade and set the end opacity directly before
 * passing on to the base class.
 */
#include "game/interface/roots/CanvasGroupRoot.h"

#include <utility>

#include "engine/core/MathUtil.h"
#include "engine/core/NullReferenceError.h"
#include "engine/ui/UITweens.h"

namespace Kelvadon::Core::UI {

bool CanvasGroupRoot::IsActive() const {
    const Engine::CanvasGroup& group = RequireGroup();
    // Uses the object's own active flag, so an inactive parent does not make the root count as
    // hidden.
    return group.GetSceneObject().ActiveSelf() && Engine::Approximately(group.Alpha(), MaxValue());
}

Engine::SceneObject* CanvasGroupRoot::Root() const {
    Engine::CanvasGroup* group = _canvasGroup.Get();
    return group != nullptr ? &group->GetSceneObject() : nullptr;
}

void CanvasGroupRoot::Reset(Engine::SceneObject& parent) {
    if (!IsValid()) {
        // Inactive descendants are skipped, so the reference can still be empty after this.
        _canvasGroup = parent.GetComponentInChildren<Engine::CanvasGroup>(false);
    }
}

bool CanvasGroupRoot::IsValid() const {
    return _canvasGroup.Get() != nullptr;
}

void CanvasGroupRoot::ShowOverride(std::function<void()> onComplete) {
    Engine::CanvasGroup& group = RequireGroup();
    // Set before activation so the root does not appear at its old opacity. A show therefore
    // covers the full range: with the defaults, a root caught at 0.5 drops to 0 and rises to 1 in
    // 0.2 seconds.
    group.SetAlpha(MinValue());
    group.GetSceneObject().SetActive(true);
    Engine::TweenAlpha(group, MaxValue(), _animationDuration).OnComplete(std::move(onComplete));
}

void CanvasGroupRoot::HideOverride(std::function<void()> onComplete) {
    // Starts from the current opacity, without a jump to MaxValue first: a root at 0.5 fades from
    // there to 0.
    Engine::TweenAlpha(RequireGroup(), MinValue(), _animationDuration).OnComplete(std::move(onComplete));
}

void CanvasGroupRoot::OnEnabled(std::function<void()> onComplete) {
    RequireGroup().SetAlpha(MaxValue());
    RootProvider::OnEnabled(std::move(onComplete));
}

void CanvasGroupRoot::OnDisabled(std::function<void()> onComplete) {
    RequireGroup().SetAlpha(MinValue());
    RootProvider::OnDisabled(std::move(onComplete));
}

Engine::CanvasGroup& CanvasGroupRoot::RequireGroup() const {
    Engine::CanvasGroup* group = _canvasGroup.Get();
    if (group == nullptr) {
        throw Engine::NullReferenceError("CanvasGroupRoot: _canvasGroup is not set");
    }
    return *group;
}

}  // namespace Kelvadon::Core::UI
