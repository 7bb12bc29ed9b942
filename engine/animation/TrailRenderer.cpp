/*
 * Records a moving object's trail on a clock of its own, which advances only in the animation
 * step.
 */
#include "engine/animation/TrailRenderer.h"

#include <glm/geometric.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace Engine {

// Points and clock are left out, so a copy starts with an empty trail.
TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : Renderer(other), IAnimationStep(), _time(other._time), _minVertexDistance(other._minVertexDistance) {}

void TrailRenderer::OnEnabled() {
    AnimationSystem::Of(GetRuntime()).Add(*this, AnimationSystem::Stage::Trails);
}

void TrailRenderer::OnDisabled() {
    if (auto* system = GetRuntime().Services().Find<AnimationSystem>()) {
        system->Remove(*this);
    }
}

void TrailRenderer::AnimationStep(float deltaTime) {
    _clock += deltaTime;
    // With a time of 5 and the clock at 12, a point from 6.9 goes and one from 7 stays. Once all
    // have expired, the next test records the position even if the object stands still.
    std::erase_if(_points, [this](const Point& p) { return _clock - p.Time > _time; });
    const glm::vec3 position = GetTransform().Position();
    if (_points.empty() || glm::distance(_points.back().Position, position) >= _minVertexDistance) {
        _points.push_back({position, _clock});
    }
}

}  // namespace Engine
