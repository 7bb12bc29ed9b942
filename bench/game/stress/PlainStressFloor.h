#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "bench/game/stress/GameMirror.h"
#include "engine/physics/LayerCollisionMatrix.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;
class btSequentialImpulseConstraintSolver;
class btSphereShape;
class btCapsuleShape;
class dtNavMesh;
class dtNavMeshQuery;
class dtPathCorridor;
class dtQueryFilter;

namespace StressBench {

// The floor of the stress frame: what a program on plain Bullet and Detour, without our layer, does for the
// same level. It holds the same bodies (told by a GameMirror: statics, bullets, triggers, the character, the
// agents' capsules) in a Bullet world with the same layer filtering, steps it as often as the game's fixed
// step fits the frame, finds trigger entries in the manifolds, keeps the character on the ground with a
// sweep, moves its own agents on Detour path corridors on the game's baked mesh (a path search whenever the
// game gave an agent a destination, corners and a corridor move each frame) and runs the game's target
// detectors' queries at their period (an overlap, then a sphere cast per candidate inside the view cone).
class PlainStressFloor {
public:
    PlainStressFloor(const dtNavMesh& mesh, const Engine::LayerCollisionMatrix& layers, float fixedDelta);
    ~PlainStressFloor();
    PlainStressFloor(const PlainStressFloor&) = delete;
    PlainStressFloor& operator=(const PlainStressFloor&) = delete;

    // Takes what changed in the game's frame, then runs one frame of 1/60 s.
    void Frame(const MirrorFrame& changes);

    std::size_t Bodies() const { return _inWorld; }
    std::size_t Agents() const { return _agents.size(); }
    std::uint64_t TriggerEntries() const { return _entries; }
    std::uint64_t DetectorChecks() const { return _checks; }
    std::uint64_t PathSearches() const { return _searches; }

private:
    struct Body;
    struct Agent;
    struct Detector;
    struct PairKey {
        const btCollisionObject* Low;
        const btCollisionObject* High;
    };

    void Apply(const MirrorFrame& changes);
    void AddBody(const MirrorFrame::Body& entry);
    void AddAgent(const MirrorFrame::Agent& entry);
    void SetDestination(Agent& agent, const glm::vec3& target);
    void MoveAgents(float dt);
    void Step();
    void CollectEntries();
    void KeepCharactersDown(float dt);
    void RunDetectors();
    glm::vec3 AgentPosition(int index) const;

    float _fixedDelta;
    double _time = 0.0;
    double _fixedTime = 0.0;
    std::uint64_t _frame = 0;
    Engine::LayerCollisionMatrix _layers;
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btOverlapFilterCallback> _filter;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::vector<std::unique_ptr<Body>> _bodies;  // by the mirror's key
    std::vector<Body*> _riders;                  // bodies placed where their agent walks
    std::vector<Body*> _characters;
    std::size_t _inWorld = 0;
    std::unique_ptr<dtNavMeshQuery> _query;
    std::unique_ptr<dtQueryFilter> _queryFilter;
    std::vector<std::unique_ptr<Agent>> _agents;
    std::vector<Detector> _detectors;
    std::unique_ptr<btSphereShape> _querySphere;
    std::unique_ptr<btCollisionObject> _queryObject;
    std::vector<PairKey> _previousPairs;
    std::vector<PairKey> _currentPairs;
    std::uint64_t _entries = 0;
    std::uint64_t _checks = 0;
    std::uint64_t _searches = 0;
};

}  // namespace StressBench
