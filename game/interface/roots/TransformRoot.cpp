/*
 * Resolves the switched object through the transform reference and passes each transition's
 * completion either to an effect or straight back to the caller. The base class's HideInstantly
 * does the deactivating once that completion runs.
 */
#include "game/interface/roots/TransformRoot.h"

#include <utility>

namespace Kelvadon::Core::UI {

bool TransformRoot::IsActive() const {
    return RequireRoot().ActiveSelf();
}

Engine::SceneObject* TransformRoot::Root() const {
    Engine::Transform* transform = _root.Get();
    return transform != nullptr ? &transform->GetSceneObject() : nullptr;
}

void TransformRoot::Reset(Engine::SceneObject& parent) {
    if (!IsValid()) {
        _root = parent.GetTransform();
    }
}

bool TransformRoot::IsValid() const {
    return _root.Get() != nullptr;
}

void TransformRoot::ShowOverride(std::function<void()> onComplete) {
    RequireRoot().SetActive(true);
    if (_activationEffect) {
        _activationEffect->Apply(*_root, std::move(onComplete));
    } else if (onComplete) {
        onComplete();
    }
}

void TransformRoot::HideOverride(std::function<void()> onComplete) {
    // Called only for its exception: it stops an empty _root from being dereferenced below, and
    // makes a missing root fail even when no effect is set.
    RequireRoot();
    if (_deactivationEffect) {
        _deactivationEffect->Apply(*_root, std::move(onComplete));
    } else if (onComplete) {
        onComplete();
    }
}

}  // namespace Kelvadon::Core::UI
