#pragma once

#include <glm/vec3.hpp>

#include "engine/animation/Color32.h"

namespace Engine {

// One live particle as a particle system hands it out and takes it back. Positions and velocities are in
// the system's simulation space. No module changes colour, size or velocity over a particle's life, so
// the colour and size held here are its current ones and its total velocity is its velocity.
struct Particle {
    glm::vec3 Position{0.0f};
    glm::vec3 Velocity{0.0f};
    // Degrees about the axis the particle is viewed along.
    float Rotation = 0.0f;
    float StartLifetime = 0.0f;
    // Seconds left; a particle with none left dies.
    float RemainingLifetime = 0.0f;
    Color32 Color{255, 255, 255, 255};
    glm::vec3 Size{1.0f};

    glm::vec3 TotalVelocity() const { return Velocity; }

    friend bool operator==(const Particle&, const Particle&) = default;
};

}  // namespace Engine
