#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshSource.h"

namespace NavTest {

// A child of `parent` carrying a source box that spans [min, max] in the parent's local space.
inline Engine::SceneObject& AddBox(Engine::SceneObject& parent, const std::string& name, const glm::vec3& min,
                                   const glm::vec3& max) {
    Engine::SceneObject& box = parent.CreateChild(name);
    box.GetTransform().SetLocalPosition((min + max) * 0.5f);
    box.AddComponent<Engine::NavMeshSource>().SetSize(max - min);
    return box;
}

// A floor 0.2 thick whose top is at height 0, spanning x and z in [-half, half], with a square hole of
// |x| < hole and |z| < hole in the middle (none when hole is 0).
inline void AddFloor(Engine::SceneObject& parent, float half, float hole = 0.0f) {
    if (hole <= 0.0f) {
        AddBox(parent, "Floor", {-half, -0.2f, -half}, {half, 0.0f, half});
        return;
    }
    AddBox(parent, "West", {-half, -0.2f, -half}, {-hole, 0.0f, half});
    AddBox(parent, "East", {hole, -0.2f, -half}, {half, 0.0f, half});
    AddBox(parent, "South", {-hole, -0.2f, -half}, {hole, 0.0f, -hole});
    AddBox(parent, "North", {-hole, -0.2f, hole}, {hole, 0.0f, half});
}

}  // namespace NavTest
