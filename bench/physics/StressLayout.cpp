/*
 * Builds a repeatable physics scene from a seed and brings bullets that stray too far back in on
 * the other side. Make draws all its random values from one generator in a fixed sequence of
 * loops: obstacles first, then bullets, detectors and agents. Wrap works on a single position and
 * keeps no state.
 */
#include "bench/physics/StressLayout.h"

#include <cmath>
#include <random>

namespace PhysicsBench {

StressLayout StressLayout::Make(int bullets, int detectors, int agents, std::uint32_t seed) {
    std::mt19937 random(seed);
    // Each call advances the shared generator, so adding or moving a draw changes everything
    // generated after it.
    auto range = [&random](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    StressLayout layout;
    const float size = ArenaHalf * 2.0f;
    // With Size as full edge lengths, the ground's top lies at y = 0 (-0.5 + 1.0 / 2).
    layout.Statics.push_back({{0.0f, -0.5f, 0.0f}, {size + 2.0f, 1.0f, size + 2.0f}, GroundLayer});
    layout.Statics.push_back({{0.0f, 1.0f, ArenaHalf + 0.5f}, {size + 2.0f, 2.0f, 1.0f}, ObstacleLayer});
    layout.Statics.push_back({{0.0f, 1.0f, -ArenaHalf - 0.5f}, {size + 2.0f, 2.0f, 1.0f}, ObstacleLayer});
    layout.Statics.push_back({{ArenaHalf + 0.5f, 1.0f, 0.0f}, {1.0f, 2.0f, size}, ObstacleLayer});
    layout.Statics.push_back({{-ArenaHalf - 0.5f, 1.0f, 0.0f}, {1.0f, 2.0f, size}, ObstacleLayer});
    for (int i = 0; i < 40; ++i) {
        const glm::vec3 extent(range(1.0f, 3.0f), 2.0f, range(1.0f, 3.0f));
        layout.Statics.push_back({{range(-25.0f, 25.0f), 1.0f, range(-25.0f, 25.0f)}, extent, ObstacleLayer});
    }
    for (int i = 0; i < bullets; ++i) {
        const float heading = range(0.0f, 6.2831853f);
        const float speed = range(8.0f, 15.0f);
        layout.Bullets.push_back({{range(-WrapHalf, WrapHalf), 1.0f, range(-WrapHalf, WrapHalf)},
                                  {std::cos(heading) * speed, 0.0f, std::sin(heading) * speed}});
    }
    for (int i = 0; i < detectors; ++i) {
        layout.Detectors.push_back({range(-25.0f, 25.0f), 1.0f, range(-25.0f, 25.0f)});
    }
    for (int i = 0; i < agents; ++i) {
        layout.AgentStarts.push_back({range(-25.0f, 25.0f), 0.0f, range(-25.0f, 25.0f)});
    }
    return layout;
}

bool StressLayout::Wrap(glm::vec3& position) {
    bool wrapped = false;
    for (int axis : {0, 2}) {
        if (std::abs(position[axis]) > WrapHalf) {
            // Lands half a unit inside the opposite edge, so 28.3 becomes -27.5 and a bullet still
            // flying the same way does not wrap straight back.
            position[axis] = -std::copysign(WrapHalf - 0.5f, position[axis]);
            wrapped = true;
        }
    }
    return wrapped;
}

}  // namespace PhysicsBench
