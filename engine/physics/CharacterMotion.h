#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/FunctionRef.h"

namespace Engine {

class ColliderRecord;
class CollisionWorld;

struct CharacterMotionSettings {
    float SlopeLimitDegrees = 45.0f;  // steeper surfaces are walls: they block and are not stood on
    float SkinWidth = 0.02f;          // gap kept between the shape and what it touches
    int MaxSlides = 4;                // sweeps per horizontal move
};

struct CharacterMotionResult {
    glm::vec3 Center{0.0f};
    bool Grounded = false;  // standing on a walkable surface after the move
    bool HitSides = false;  // a wall stopped or deflected the horizontal move
};

// Moves a record's shape (a character's capsule) whose centre is at center: first out of any solid it
// overlaps, then horizontally by horizontal with collide-and-slide (walls deflect the motion along them),
// then vertically by vertical (negative: down), stopping on the ground and snapping down to ground within the
// skin width. Solids of the record's own group, triggers, layers that do not meet the record's and records
// ignore rejects are passed through.
CharacterMotionResult MoveCharacter(CollisionWorld& world, const ColliderRecord& shape, glm::vec3 center,
                                    glm::vec3 horizontal, float vertical,
                                    const CharacterMotionSettings& settings,
                                    FunctionRef<bool(const ColliderRecord&)> ignore);

}  // namespace Engine
