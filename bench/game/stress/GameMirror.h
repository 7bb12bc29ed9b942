#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Runtime.h"
#include "engine/physics/ColliderGeometry.h"

namespace Engine {
class Collider;
class NavMeshAgent;
class Transform;
}  // namespace Engine

namespace StressBench {

// What changed in one frame of the game, in the terms a program on plain Bullet and Detour would use: bodies
// that joined or left the physics world, bodies that were moved from outside or launched anew (a pooled
// bullet fired again), agents that were given a destination (each request, also one to the same point: each
// plans a path), detectors that joined. The first frame lists
// everything there is.
struct MirrorFrame {
    enum class Motion : std::uint8_t {
        Static,     // stays where it is placed unless moved
        Dynamic,    // a rigidbody the simulation moves
        Character,  // a character controller: kinematic, kept on the ground by a sweep each frame
        OnAgent,    // rides on an agent's object, placed where the agent walks
    };
    struct Body {
        std::uint32_t Key = 0;
        Engine::ScaledGeometry Shape;
        glm::vec3 Center{0.0f};
        glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
        int Layer = 0;
        bool Trigger = false;
        Motion Kind = Motion::Static;
        float Mass = 1.0f;
        bool Gravity = false;
        glm::vec3 Velocity{0.0f};
        int Agent = -1;               // OnAgent: the agent it rides on
        glm::vec3 AgentOffset{0.0f};  // OnAgent: its centre relative to the agent's position
    };
    struct Move {
        std::uint32_t Key = 0;
        glm::vec3 Center{0.0f};
        glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 Velocity{0.0f};
    };
    struct Agent {
        int Index = 0;
        glm::vec3 Position{0.0f};
        float Speed = 0.0f;
        float Acceleration = 0.0f;
        float StoppingDistance = 0.0f;
    };
    struct Destination {
        int Agent = 0;
        glm::vec3 Point{0.0f};
    };
    struct Detector {
        glm::vec3 Position{0.0f};
        glm::vec3 Forward{0.0f, 0.0f, 1.0f};
        int Agent = -1;  // the agent whose object carries it, or -1
        glm::vec3 AgentOffset{0.0f};
        float Radius = 0.0f;
        float ViewAngle = 0.0f;
        float NearRadius = 0.0f;
        float CastRadius = 0.0f;
        std::uint32_t Targets = 0;
        std::uint32_t Obstacles = 0;
        int PeriodFrames = 6;
    };

    std::vector<Agent> AgentsAdded;
    std::vector<Body> Added;
    std::vector<std::uint32_t> Removed;
    std::vector<Move> Moved;
    std::vector<Destination> Destinations;
    std::vector<Detector> DetectorsAdded;

    void Clear();
};

// Watches the game's runtime between frames (never inside the measured work) and tells what changed since
// the last look. It reads the scene objects of every loaded scene: colliders in the physics world, agents,
// the game's target detectors.
class GameMirror {
public:
    explicit GameMirror(Engine::Runtime& runtime);

    // Looks at the runtime now; the frame is valid until the next call.
    const MirrorFrame& Observe();

    int AgentsKnown() const { return static_cast<int>(_agents.size()); }
    std::size_t DetectorsKnown() const { return _detectors.size(); }

private:
    struct Known {
        std::uint32_t Key = 0;
        bool Seen = false;
        bool InWorld = false;
        glm::vec3 Center{0.0f};
        glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 Velocity{0.0f};
        MirrorFrame::Motion Kind = MirrorFrame::Motion::Static;
    };
    struct KnownAgent {
        int Index = 0;
        std::uint64_t Requests = 0;
    };

    void Visit(Engine::SceneObject& object);
    void VisitCollider(Engine::Collider& collider);
    void VisitAgent(Engine::NavMeshAgent& agent);
    void VisitDetector(Engine::SceneObject& object);
    // The agent whose object is `object` or one of its parents, or null.
    Engine::NavMeshAgent* AgentAbove(Engine::SceneObject& object) const;
    int AgentIndex(Engine::NavMeshAgent& agent);

    Engine::Runtime& _runtime;
    MirrorFrame _frame;
    std::unordered_map<const Engine::Collider*, Known> _colliders;
    std::unordered_map<const Engine::NavMeshAgent*, KnownAgent> _agents;
    std::unordered_map<const void*, bool> _detectors;
    std::uint32_t _nextKey = 0;
};

}  // namespace StressBench
