/*
 * Runs a crowd of Detour path corridors through frames of variable length. Frame first catches up
 * on the fixed steps that are due, where targets are chosen and paths planned, then moves each
 * agent once, so a new path is already followed in the frame that planned it. The agents share one
 * query, one filter and one rotating destination index, so the order in which they are visited
 * decides who gets which destination.
 */
#include "bench/navigation/PlainDetourAgents.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <stdexcept>
#include <utility>

#include <glm/geometric.hpp>

#include "bench/support/PlainDetourSteering.h"

namespace NavBench {

namespace {
namespace Steering = BenchSupport::PlainDetourSteering;
using Steering::kMaxCorners;
}  // namespace

struct PlainDetourAgents::Agent {
    dtPathCorridor Corridor;
    AgentSettings Settings;
    glm::vec3 Velocity{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // False when no polygon lay near the start; such an agent keeps its index but is neither
    // planned for nor moved.
    bool Placed = false;
    // Set by a successful plan and cleared by Steer on arrival; a failed plan leaves it alone.
    bool HasPath = false;
};

PlainDetourAgents::PlainDetourAgents(const dtNavMesh& mesh, std::vector<AgentSettings> agents,
                                     std::vector<glm::vec3> destinations, float fixedDelta)
    : _fixedDelta(fixedDelta),
      _query(std::make_unique<dtNavMeshQuery>()),
      _filter(std::make_unique<dtQueryFilter>()),
      _destinations(std::move(destinations)) {
    if (dtStatusFailed(_query->init(&mesh, 4096))) {
        throw std::runtime_error("the plain floor's navigation query did not start");
    }
    if (_destinations.empty()) {
        throw std::invalid_argument("the plain floor needs destinations to patrol");
    }
    for (const AgentSettings& settings : agents) {
        auto agent = std::make_unique<Agent>();
        if (!agent->Corridor.init(Steering::kMaxPath)) {
            throw std::bad_alloc();
        }
        agent->Settings = settings;
        agent->Placed = Steering::Place(agent->Corridor, settings.Position, *_query, *_filter);
        _agents.push_back(std::move(agent));
    }
}

// Defined here because the unique_ptr members need the complete Agent and Detour types to delete
// them.
PlainDetourAgents::~PlainDetourAgents() = default;

glm::vec3 PlainDetourAgents::Position(std::size_t agent) const {
    const float* p = _agents.at(agent)->Corridor.getPos();
    return {p[0], p[1], p[2]};
}

void PlainDetourAgents::Frame(float dt) {
    _time += dt;
    // Unused time carries over: with a fixed delta of 0.02, a first frame of 0.05 runs two steps
    // and leaves 0.01. The delta must be positive or the loop would not end.
    while (_fixedTime + _fixedDelta <= _time) {
        _fixedTime += _fixedDelta;
        FixedStep();
    }
    for (auto& agent : _agents) {
        Move(*agent, dt);
    }
}

void PlainDetourAgents::FixedStep() {
    _chaseAngle += 0.01f;
    const glm::vec3 chased(20.0f * std::cos(_chaseAngle), 0.0f, 20.0f * std::sin(_chaseAngle));
    for (std::size_t i = 0; i < _agents.size(); ++i) {
        Agent& agent = *_agents[i];
        if (i % 2 == 1) {
            SetDestination(agent, chased);
        } else if (RemainingDistance(agent) <= agent.Settings.StoppingDistance) {
            SetDestination(agent, _destinations[_nextDestination]);
            _nextDestination = (_nextDestination + 1) % _destinations.size();
        }
    }
}

void PlainDetourAgents::SetDestination(Agent& agent, const glm::vec3& target) {
    if (agent.Placed && Steering::Plan(agent.Corridor, target, *_query, *_filter, _searches)) {
        agent.HasPath = true;
    }
}

float PlainDetourAgents::RemainingDistance(const Agent& agent) const {
    // Zero counts as arrived, which is how an even agent gets its first destination and the next
    // one after Steer ends its path.
    if (!agent.HasPath) {
        return 0.0f;
    }
    float corners[3 * kMaxCorners];
    unsigned char flags[kMaxCorners];
    dtPolyRef refs[kMaxCorners];
    auto& corridor = const_cast<dtPathCorridor&>(agent.Corridor);  // findCorners changes nothing we keep
    const int count = corridor.findCorners(corners, flags, refs, kMaxCorners, _query.get(), _filter.get());
    float length = 0.0f;
    const float* previous = agent.Corridor.getPos();
    for (int i = 0; i < count; ++i) {
        length += dtVdist(previous, &corners[3 * i]);
        previous = &corners[3 * i];
    }
    // The corner buffer may fill before the target is reached; the rest is then taken as a
    // straight line, a lower bound.
    if (count > 0 && (flags[count - 1] & DT_STRAIGHTPATH_END) == 0) {
        length += dtVdist(previous, agent.Corridor.getTarget());
    }
    return length;
}

void PlainDetourAgents::Move(Agent& agent, float dt) {
    if (!agent.Placed) {
        return;
    }
    const AgentSettings& settings = agent.Settings;
    Steering::Steer(agent.Corridor,
                    Steering::Motion{settings.Speed, settings.Acceleration, settings.StoppingDistance}, dt,
                    *_query, *_filter, agent.Velocity, agent.HasPath);
    // Turn towards the horizontal velocity at up to the angular speed.
    const glm::vec3 heading(agent.Velocity.x, 0.0f, agent.Velocity.z);
    // Below a speed of about 0.001 the direction means nothing and normalizing could divide by
    // zero, so the old rotation stays.
    if (settings.AngularSpeed > 0.0f && glm::dot(heading, heading) >= 1e-6f) {
        const glm::quat wanted = glm::quatLookAtLH(glm::normalize(heading), glm::vec3(0.0f, 1.0f, 0.0f));
        // A quaternion and its negative are the same rotation, hence abs; the min keeps rounding
        // from pushing acos out of its domain.
        const float cosHalf = std::abs(glm::dot(agent.Rotation, wanted));
        const float angle = glm::degrees(2.0f * std::acos(std::min(cosHalf, 1.0f)));
        const float maxTurn = settings.AngularSpeed * dt;
        // At 120 degrees per second and a dt of 0.02 the limit is 2.4 degrees, so a 24 degree turn
        // advances by a tenth.
        agent.Rotation = angle <= maxTurn ? wanted : glm::slerp(agent.Rotation, wanted, maxTurn / angle);
    }
}

}  // namespace NavBench
