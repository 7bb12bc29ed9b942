#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace PhysicsBench {

// One arena for both the engine's physics and plain Bullet: static boxes (ground, walls, obstacles), bullets
// flying level at their start velocity (wrapped round the arena when they leave it), detector points that
// each run one overlap and one sphere cast per frame, and the start points of navigation agents.
struct StressLayout {
    struct Box {
        glm::vec3 Center;
        glm::vec3 Size;
        int Layer;
    };
    struct Bullet {
        glm::vec3 Position;
        glm::vec3 Velocity;
    };

    static constexpr int GroundLayer = 0;
    static constexpr int ObstacleLayer = 1;
    static constexpr int BulletLayer = 2;
    static constexpr int AgentLayer = 3;
    static constexpr float ArenaHalf = 30.0f;
    static constexpr float WrapHalf = 28.0f;
    static constexpr float BulletRadius = 0.1f;
    static constexpr float DetectorRadius = 6.0f;
    static constexpr float CastRadius = 0.3f;
    static constexpr float Step = 0.02f;

    std::vector<Box> Statics;
    std::vector<Bullet> Bullets;
    std::vector<glm::vec3> Detectors;
    std::vector<glm::vec3> AgentStarts;

    static StressLayout Make(int bullets, int detectors, int agents, std::uint32_t seed = 20240611u);

    // Where a bullet at `position` continues: on the opposite side once it has left the wrap square.
    static bool Wrap(glm::vec3& position);
};

}  // namespace PhysicsBench
