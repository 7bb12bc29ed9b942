/*
 * Forwards show and hide requests to the provider held in _root, which does the actual transition.
 * Every call but ChangeType fetches it through RequireProvider, so an empty _root throws instead
 * of being ignored.
 */
#include "game/interface/roots/RootBehavior.h"

#include <utility>

#include "engine/core/NullReferenceError.h"
#include "game/interface/roots/CanvasGroupRoot.h"

namespace Kelvadon::Core::UI {

RootBehavior::RootBehavior() : _root(Engine::ByKind<RootProvider>::Make<CanvasGroupRoot>()) {}

bool RootBehavior::IsActive() const {
    return RequireProvider().IsActive();
}

void RootBehavior::Show(std::function<void()> onComplete) {
    RequireProvider().TryShow(std::move(onComplete));
}

void RootBehavior::Hide(std::function<void()> onComplete) {
    RequireProvider().TryHide(std::move(onComplete));
}

void RootBehavior::HideInstantly() {
    RequireProvider().HideInstantly();
}

void RootBehavior::Show() {
    RequireProvider().TryShow();
}

void RootBehavior::Hide() {
    RequireProvider().TryHide();
}

void RootBehavior::ShowInstantly() {
    RequireProvider().ShowInstantly();
}

void RootBehavior::ChangeType(Engine::ByKind<RootProvider> newRoot) {
    // Checked before the move, so a rejected call leaves the current provider in place.
    if (!newRoot) {
        throw Engine::NullReferenceError("Root is null!");
    }
    // A pointer taken from Root() earlier no longer names the current provider after this.
    _root = std::move(newRoot);
}

void RootBehavior::Reset() {
    RequireProvider().Reset(GetSceneObject());
}

void RootBehavior::OnEnabled() {
    RootProvider& provider = RequireProvider();
    // The repair comes before Show because the transition needs these references; a valid provider
    // keeps those it has.
    if (!provider.IsValid()) {
        provider.Reset(GetSceneObject());
    }
    Show();
}

RootProvider& RootBehavior::RequireProvider() const {
    RootProvider* provider = _root.Get();
    if (provider == nullptr) {
        throw Engine::NullReferenceError("RootBehavior on " + GetSceneObject().Name() + ": _root is not set");
    }
    return *provider;
}

}  // namespace Kelvadon::Core::UI
