#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

class dtNavMesh;
class dtNavMeshQuery;
class dtPathCorridor;
class dtQueryFilter;

namespace NavBench {

// The floor of the navigation frame: what a program on plain Detour, without our layer, does for the same
// agents. Each agent is a Detour path corridor on the same baked mesh; the fixed steps that fit a frame steer
// them as AgentDriver does (odd agents chase the circling target on every step, even agents patrol to the
// next destination when they arrive, each request a nearest-polygon query and a path search); every frame
// each agent takes its corners, accelerates towards the first one, brakes for its stopping point, moves its
// corridor and turns its heading towards its velocity.
class PlainDetourAgents {
public:
    struct AgentSettings {
        glm::vec3 Position{0.0f};
        float Speed = 3.5f;
        float Acceleration = 8.0f;
        float StoppingDistance = 0.0f;
        float AngularSpeed = 120.0f;
    };

    PlainDetourAgents(const dtNavMesh& mesh, std::vector<AgentSettings> agents,
                      std::vector<glm::vec3> destinations, float fixedDelta);
    ~PlainDetourAgents();
    PlainDetourAgents(const PlainDetourAgents&) = delete;
    PlainDetourAgents& operator=(const PlainDetourAgents&) = delete;

    void Frame(float dt);

    std::size_t Agents() const { return _agents.size(); }
    std::uint64_t PathSearches() const { return _searches; }
    glm::vec3 Position(std::size_t agent) const;

private:
    struct Agent;

    void FixedStep();
    void SetDestination(Agent& agent, const glm::vec3& target);
    float RemainingDistance(const Agent& agent) const;
    void Move(Agent& agent, float dt);

    float _fixedDelta;
    double _time = 0.0;
    double _fixedTime = 0.0;
    float _chaseAngle = 0.0f;
    std::size_t _nextDestination = 0;
    std::unique_ptr<dtNavMeshQuery> _query;
    std::unique_ptr<dtQueryFilter> _filter;
    std::vector<std::unique_ptr<Agent>> _agents;
    std::vector<glm::vec3> _destinations;
    std::uint64_t _searches = 0;
};

}  // namespace NavBench
