/*
 * Builds tweens that drive a transform's position, rotation or scale. Each function gives the
 * runtime's TweenManager a getter, a setter and a goal, then passes the new handle through Bind,
 * which marks the transform as target and link. KillTweens relies on that mark to find them again.
 * The getters and setters capture the transform by reference, so they must not run after it is
 * gone.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/MathUtil.h"
#include "engine/tween/TweenManager.h"

namespace Engine {

namespace {
// The target is the transform's address, the same key KillTweens searches by; a tween made without
// this step would not be found there.
TweenHandle Bind(TweenHandle handle, Transform& transform) {
    handle.SetTarget(&transform).SetLink(transform);
    return handle;
}
TweenManager& Manager(Transform& transform) {
    return TweenManager::Of(transform.GetRuntime());
}
}  // namespace

TweenHandle TweenPosition(Transform& transform, const glm::vec3& position, float duration) {
    return Bind(Manager(transform).To([&transform] { return transform.Position(); },
                                      [&transform](const glm::vec3& v) { transform.SetPosition(v); },
                                      position, duration),
                transform);
}

// Works relative to the parent, whereas TweenPosition reads and writes the world position.
TweenHandle TweenLocalPosition(Transform& transform, const glm::vec3& localPosition, float duration) {
    return Bind(Manager(transform).To([&transform] { return transform.LocalPosition(); },
                                      [&transform](const glm::vec3& v) { transform.SetLocalPosition(v); },
                                      localPosition, duration),
                transform);
}

TweenHandle TweenScale(Transform& transform, const glm::vec3& localScale, float duration) {
    return Bind(Manager(transform).To([&transform] { return transform.LocalScale(); },
                                      [&transform](const glm::vec3& v) { transform.SetLocalScale(v); },
                                      localScale, duration),
                transform);
}

// Uniform scale: 2 becomes the goal (2, 2, 2).
TweenHandle TweenScale(Transform& transform, float localScale, float duration) {
    return TweenScale(transform, glm::vec3(localScale), duration);
}

TweenHandle TweenRotation(Transform& transform, const glm::vec3& eulerDegrees, float duration,
                          RotateMode mode) {
    auto getter = [&transform] { return transform.Rotation(); };
    auto setter = [&transform](const glm::quat& q) { transform.SetRotation(q); };
    TweenManager& manager = Manager(transform);
    // A quaternion holds an orientation, not a number of turns, so in Shortest mode a goal of (0,
    // 360, 0) is the same as no rotation. The other branch hands over the raw degrees, where that
    // difference is still present.
    return Bind(mode == RotateMode::Shortest
                    ? manager.ToRotation(getter, setter, EulerToQuat(eulerDegrees), duration)
                    : manager.ToEulerAngles(getter, setter, eulerDegrees, duration),
                transform);
}

// Same choice of mode as TweenRotation, but the angles and the value driven are relative to the
// parent.
TweenHandle TweenLocalRotation(Transform& transform, const glm::vec3& localEulerDegrees, float duration,
                               RotateMode mode) {
    auto getter = [&transform] { return transform.LocalRotation(); };
    auto setter = [&transform](const glm::quat& q) { transform.SetLocalRotation(q); };
    TweenManager& manager = Manager(transform);
    return Bind(mode == RotateMode::Shortest
                    ? manager.ToRotation(getter, setter, EulerToQuat(localEulerDegrees), duration)
                    : manager.ToEulerAngles(getter, setter, localEulerDegrees, duration),
                transform);
}

// The punch is an offset and not a goal: a scale of 1 punched by 0.2 swings around 1 and does not
// settle at 1.2.
TweenHandle PunchScale(Transform& transform, const glm::vec3& punch, float duration, int vibrato,
                       float elasticity) {
    return Bind(Manager(transform).Punch([&transform] { return transform.LocalScale(); },
                                         [&transform](const glm::vec3& v) { transform.SetLocalScale(v); },
                                         punch, duration, vibrato, elasticity),
                transform);
}

// Swings the local position, so the punch vector is read in the parent's space, not in world
// space.
TweenHandle PunchPosition(Transform& transform, const glm::vec3& punch, float duration, int vibrato,
                          float elasticity) {
    return Bind(Manager(transform).Punch([&transform] { return transform.LocalPosition(); },
                                         [&transform](const glm::vec3& v) { transform.SetLocalPosition(v); },
                                         punch, duration, vibrato, elasticity),
                transform);
}

int KillTweens(Transform& transform, bool complete) {
    // With no manager in the runtime there is nothing to kill, and the count is 0.
    if (auto* manager = transform.GetRuntime().Services().Find<TweenManager>()) {
        // Colour tweens from TweenColor carry the renderer as their target, not this transform.
        return manager->KillTweensOf(&transform, complete);
    }
    return 0;
}

}  // namespace Engine
