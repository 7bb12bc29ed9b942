/*
 * Polls for targets in a coroutine: a pass clears the last choice, collects nearby colliders into
 * a shared buffer and keeps the closest one that passes the visibility tests. Those run from cheap
 * to costly, so the sphere cast is reached only by candidates inside the cone.
 */
#include "game/combat/detection/EnemyDetector.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "game/foundation/extensions/ColliderExtensions.h"
#include "game/foundation/physics/RaycastUtils.h"

namespace Kelvadon::Game {

namespace {

using Utils::Physic::RaycastUtils;

// The unsigned angle in degrees between two vectors; 0 when either is (nearly) zero.
float AngleDegrees(const glm::vec3& from, const glm::vec3& to) {
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the ratio slightly past 1 or -1, where acos would return NaN.
    const float cosine = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * 57.29578f;
}

}  // namespace

glm::vec3 EnemyDetector::NearestColliderPosition() const {
    const Engine::Collider* collider = _nearestVisible.Get();
    return collider != nullptr ? Utils::Extensions::ColliderExtensions::GetCenter(*collider)
                               : glm::vec3(0.0f);
}

void EnemyDetector::OnStart() {
    _wait = Engine::WaitForSeconds(_updatePeriod);
    StartRoutine(CheckingLoop());
}

Engine::Routine EnemyDetector::CheckingLoop() {
    while (true) {
        Check();
        co_await _wait;
    }
}

void EnemyDetector::Check() {
    // Cleared first, so a pass that finds nothing leaves no target from the previous one.
    _nearestVisible.Reset();
    const Settings& settings = ActiveSettings();
    const int count =
        RaycastUtils::OverlapSphereNonAlloc(GetTransform().Position(), settings.Radius, _layerMask);
    const std::span<Engine::Collider* const> candidates = RaycastUtils::CachedColliders();
    float best = std::numeric_limits<float>::infinity();
    for (int i = 0; i < count; ++i) {
        Engine::Collider* candidate = candidates[static_cast<std::size_t>(i)];
        float distance = 0.0f;
        // IsVisible writes the distance before its first return, so the comparison reads a fresh
        // value; of two equally near candidates the first stays.
        if (IsVisible(*candidate, distance) && distance < best) {
            _nearestVisible = candidate;
            best = distance;
        }
    }
}

bool EnemyDetector::IsVisible(const Engine::Collider& collider, float& distance) const {
    const Settings& settings = ActiveSettings();
    const glm::vec3 centre = Utils::Extensions::ColliderExtensions::GetCenter(collider);
    const glm::vec3 position = GetTransform().Position();
    const glm::vec3 offset = centre - position;
    distance = glm::length(offset);
    // A centre on top of the detector has no direction; the zero vector avoids the division, and
    // AngleDegrees then gives 0.
    const glm::vec3 direction = distance > 1e-5f ? offset / distance : glm::vec3(0.0f);
    if (distance < settings.NotCheckObstacleRadius) {
        return true;
    }
    const float angle = AngleDegrees(glm::vec3(direction.x, 0.0f, direction.z), GetTransform().Forward());
    // The cone extends half the width to either side: at 90, a target 40 degrees off passes and
    // one 50 degrees off is rejected.
    if (angle > settings.ViewAngle * 0.5f) {
        return false;
    }
    // The cast length is the distance to the target's centre, so it does not reach for obstacles
    // far behind the target.
    return RaycastUtils::SphereNonAlloc(position, settings.CastObstacleRadius, direction, distance,
                                        _obstacleLayer) == 0;
}

}  // namespace Kelvadon::Game
