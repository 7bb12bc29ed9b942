/*
 * Answers what opacity and pointer rules apply to an object by walking from it up to the root over
 * the enabled groups. Nothing is cached, so a changed group counts at the next query.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/SceneObject.h"

namespace Engine {

namespace {
// The visitor returns false to end the whole walk, not just the current object's groups.
template <class Visit>
void ForEachEnabledGroup(const SceneObject& object, Visit visit) {
    for (const SceneObject* current = &object; current != nullptr; current = current->Parent()) {
        for (const CanvasGroup* group : current->GetComponents<CanvasGroup>()) {
            if (group->Enabled() && !visit(*group)) {
                return;
            }
        }
    }
}
}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
    // Clamping would let NaN through, since its comparisons are all false.
    if (std::isnan(alpha)) {
        throw std::invalid_argument("CanvasGroup.Alpha: expected a number from 0 to 1, got NaN");
    }
    _alpha = std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::InheritedAlpha(const SceneObject& object) {
    float alpha = 1.0f;
    ForEachEnabledGroup(object, [&](const CanvasGroup& group) {
        // Two nested groups of 0.5 give 0.25.
        alpha *= group.Alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    bool allowed = true;
    ForEachEnabledGroup(object, [&](const CanvasGroup& group) {
        // The first refusing group settles the answer; with no groups it stays true.
        allowed = group.Interactable();
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object) {
    bool allowed = true;
    ForEachEnabledGroup(object, [&](const CanvasGroup& group) {
        allowed = group.BlocksRaycasts();
        return allowed;
    });
    return allowed;
}

}  // namespace Engine
