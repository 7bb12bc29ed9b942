/*
 * Works out where a character's shape ends up, using sweeps against the collision world and
 * changing nothing in it. The position passes through three stages in order: out of overlaps,
 * along the horizontal move with slides, then up or down. Each stage starts from where the last
 * one ended, and the skin width keeps a gap that the next sweep can start from.
 */
#include "engine/physics/CharacterMotion.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/physics/CollisionWorld.h"

namespace Engine {

namespace {

constexpr int DepenetrationPasses = 4;
constexpr float Tiny = 1.0e-6f;

// Each pass pushes out by the deepest overlap plus half a skin: depth 0.1 with skin 0.02 moves
// 0.11. After four passes the centre is returned even if some overlap is left.
glm::vec3 Depenetrate(CollisionWorld& world, const ColliderRecord& shape, glm::vec3 center, float skin,
                      FunctionRef<bool(const ColliderRecord&)>& ignore) {
    for (int pass = 0; pass < DepenetrationPasses; ++pass) {
        glm::vec3 push(0.0f);
        float deepest = 0.0f;
        world.Penetrations(shape, center, ignore, [&](glm::vec3 direction, float depth) {
            // Follow the deepest contact each pass; the next pass sees what is left.
            if (depth > deepest) {
                deepest = depth;
                push = direction * (depth + skin * 0.5f);
            }
        });
        if (deepest <= 0.0f) {
            break;
        }
        center += push;
    }
    return center;
}

}  // namespace

CharacterMotionResult MoveCharacter(CollisionWorld& world, const ColliderRecord& shape, glm::vec3 center,
                                    glm::vec3 horizontal, float vertical,
                                    const CharacterMotionSettings& settings,
                                    FunctionRef<bool(const ColliderRecord&)> ignore) {
    const float skin = std::max(settings.SkinWidth, 1.0e-4f);
    // The cosine can be compared directly with a unit normal's y. A limit of 45 degrees gives
    // about 0.707, so a normal with y 0.8 is walkable.
    const float walkable = std::cos(glm::radians(std::clamp(settings.SlopeLimitDegrees, 0.0f, 90.0f)));
    CharacterMotionResult result;
    glm::vec3 position = Depenetrate(world, shape, center, skin, ignore);

    // Horizontal: collide and slide.
    glm::vec3 remaining(horizontal.x, 0.0f, horizontal.z);
    for (int slide = 0; slide < settings.MaxSlides; ++slide) {
        const float length = glm::length(remaining);
        if (length < Tiny) {
            break;
        }
        const glm::vec3 direction = remaining / length;
        // Sweep a skin further than the move, so that a surface the move would end against is seen too.
        CollisionWorld::Hit hit;
        if (!world.SweepClosest(shape, position, position + direction * (length + skin), ignore, hit)) {
            position += remaining;
            break;
        }
        // Stop where the gap along the surface normal is the skin width, whatever the angle of approach.
        const float approach = -glm::dot(direction, hit.Normal);
        // With skin 0.02, a head-on hit backs off 0.02 and one with approach 0.5 backs off 0.04.
        // The floor of 0.05 limits this to 0.4 on grazing hits.
        const float backOff = approach > 0.05f ? skin / approach : skin / 0.05f;
        const float travel = std::clamp(hit.Distance - backOff, 0.0f, length);
        position += direction * travel;
        if (travel >= length) {
            break;
        }
        glm::vec3 normal = hit.Normal;
        if (normal.y <= walkable) {
            // A wall: slide along it horizontally, never up it.
            result.HitSides = true;
            normal.y = 0.0f;
            const float across = glm::length(normal);
            // A normal pointing almost straight down leaves no horizontal direction to slide
            // along, so the move ends.
            if (across < Tiny) {
                break;
            }
            normal /= across;
        }
        const glm::vec3 left = direction * (length - travel);
        // Removes the part heading into the surface. On a walkable slope this also climbs: (1, 0,
        // 0) against normal (-0.6, 0.8, 0) becomes (0.64, 0.48, 0).
        remaining = left - normal * glm::dot(left, normal);
    }

    // Vertical: fall, land, and keep to the ground within the skin.
    const float down = std::max(-vertical, 0.0f);
    if (vertical > 0.0f) {
        CollisionWorld::Hit hit;
        const glm::vec3 target = position + glm::vec3(0.0f, vertical, 0.0f);
        if (world.SweepClosest(shape, position, target + glm::vec3(0.0f, skin, 0.0f), ignore, hit)) {
            position.y += std::clamp(hit.Distance - skin, 0.0f, vertical);
        } else {
            position = target;
        }
    }
    if (vertical <= 0.0f) {
        // Probing beyond the fall finds ground just below, which keeps the character down on steps
        // and slopes.
        const float probe = down + 2.0f * skin;
        CollisionWorld::Hit ground;
        if (world.SweepClosest(shape, position, position - glm::vec3(0.0f, probe, 0.0f), ignore, ground)) {
            const float gap = ground.Distance - skin;
            if (ground.Normal.y > walkable) {
                // Walkable ground may pull the shape down further than it fell, or lift it by up
                // to one skin: with skin 0.02, a distance of 0.03 lowers it 0.01 and 0.005 raises
                // it 0.015.
                position.y -= std::max(gap, -skin);
                result.Grounded = true;
            } else {
                // On a steep surface there is no snapping: the shape sinks by its own fall at most
                // and is not grounded.
                position.y -= std::clamp(gap, 0.0f, down);
            }
        } else {
            position.y -= down;
        }
    }
    result.Center = position;
    return result;
}

}  // namespace Engine
