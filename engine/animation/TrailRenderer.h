#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Renderer.h"

namespace Engine {

// A trail behind a moving object: after every frame's late updates it records its object's world position
// (once the object has moved at least `MinVertexDistance` from the last point) and forgets points older
// than `Time` seconds. Clear() forgets every point, so a pooled object does not streak from where it was.
// Designer fields: those of a renderer, "Time", "MinVertexDistance".
class TrailRenderer final : public Renderer, private IAnimationStep {
public:
    TrailRenderer() = default;

    float Time() const { return _time; }
    void SetTime(float seconds) { _time = seconds; }
    float MinVertexDistance() const { return _minVertexDistance; }
    void SetMinVertexDistance(float distance) { _minVertexDistance = distance; }

    void Clear() { _points.clear(); }
    int PositionCount() const { return static_cast<int>(_points.size()); }
    // Oldest first.
    glm::vec3 GetPosition(int index) const { return _points.at(static_cast<std::size_t>(index)).Position; }

    static void Describe(Schema<TrailRenderer>& schema) {
        schema.Inherit<Renderer>()
            .Field("Time", &TrailRenderer::_time)
            .Field("MinVertexDistance", &TrailRenderer::_minVertexDistance);
    }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct Point {
        glm::vec3 Position;
        double Time;
    };
    void AnimationStep(float deltaTime) override;

    float _time = 5.0f;
    float _minVertexDistance = 0.1f;
    std::vector<Point> _points;
    double _clock = 0.0;
};

}  // namespace Engine
