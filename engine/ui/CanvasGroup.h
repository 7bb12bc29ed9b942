#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/Schema.h"

namespace Engine {

class SceneObject;

// Opacity and pointer rules for an object and everything below it. Groups nest: opacities multiply, and a
// group that is not interactable or does not block pointer events rules its whole subtree. A disabled group
// has no effect.
class CanvasGroup final : public Behaviour {
public:
    CanvasGroup() = default;

    // Opacity 0..1; values outside are clamped.
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    // Whether selectables below the group can be used.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Whether graphics below the group can be hit by the pointer; when false, pointer events pass through.
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

    // Product of the opacities of the enabled groups on the object and its ancestors.
    static float InheritedAlpha(const SceneObject& object);
    // Whether every enabled group on the object and its ancestors is interactable.
    static bool AllowsInteraction(const SceneObject& object);
    // Whether every enabled group on the object and its ancestors blocks pointer events.
    static bool AllowsRaycasts(const SceneObject& object);

    static void Describe(Schema<CanvasGroup>& schema) {
        schema.Field("Alpha", &CanvasGroup::_alpha)
            .Field("Interactable", &CanvasGroup::_interactable)
            .Field("BlocksRaycasts", &CanvasGroup::_blocksRaycasts);
    }

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

}  // namespace Engine
