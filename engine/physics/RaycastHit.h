#pragma once

#include <glm/vec3.hpp>

namespace Engine {

class Collider;

// One hit of a ray cast or a sphere cast.
struct RaycastHit {
    Engine::Collider* Collider = nullptr;
    // Where the ray or the swept sphere touched the collider, in world space. A sphere cast that starts
    // overlapping a collider reports it at distance 0.
    glm::vec3 Point{0.0f};
    // The collider's surface normal there, pointing back at the caster.
    glm::vec3 Normal{0.0f};
    // How far the ray's origin, or the sphere's centre, travelled until the hit.
    float Distance = 0.0f;
};

}  // namespace Engine
