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

namespace NavBench {

namespace {
constexpr int kMaxPath = 256;
constexpr int kMaxCorners = 8;
constexpr float kSearch[3] = {2.0f, 2.0f, 2.0f};
}  // namespace

struct PlainDetourAgents::Agent {
    dtPathCorridor Corridor;
    AgentSettings Settings;
    glm::vec3 Velocity{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool Placed = false;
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
        if (!agent->Corridor.init(kMaxPath)) {
            throw std::bad_alloc();
        }
        agent->Settings = settings;
        const float point[3] = {settings.Position.x, settings.Position.y, settings.Position.z};
        dtPolyRef ref = 0;
        float nearest[3];
        if (dtStatusSucceed(_query->findNearestPoly(point, kSearch, _filter.get(), &ref, nearest)) &&
            ref != 0) {
            agent->Corridor.reset(ref, nearest);
            agent->Placed = true;
        }
        _agents.push_back(std::move(agent));
    }
}

PlainDetourAgents::~PlainDetourAgents() = default;

glm::vec3 PlainDetourAgents::Position(std::size_t agent) const {
    const float* p = _agents.at(agent)->Corridor.getPos();
    return {p[0], p[1], p[2]};
}

void PlainDetourAgents::Frame(float dt) {
    _time += dt;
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
    if (!agent.Placed) {
        return;
    }
    const float point[3] = {target.x, target.y, target.z};
    dtPolyRef endRef = 0;
    float end[3];
    if (dtStatusFailed(_query->findNearestPoly(point, kSearch, _filter.get(), &endRef, end)) || endRef == 0) {
        return;
    }
    std::array<dtPolyRef, kMaxPath> path;
    int count = 0;
    ++_searches;
    if (dtStatusFailed(_query->findPath(agent.Corridor.getFirstPoly(), endRef, agent.Corridor.getPos(), end,
                                        _filter.get(), path.data(), &count, kMaxPath)) ||
        count == 0) {
        return;
    }
    if (path[static_cast<std::size_t>(count - 1)] != endRef) {
        _query->closestPointOnPoly(path[static_cast<std::size_t>(count - 1)], point, end, nullptr);
    }
    agent.Corridor.setCorridor(end, path.data(), count);
    agent.HasPath = true;
}

float PlainDetourAgents::RemainingDistance(const Agent& agent) const {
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
    const glm::vec3 position(agent.Corridor.getPos()[0], agent.Corridor.getPos()[1],
                             agent.Corridor.getPos()[2]);
    glm::vec3 desired(0.0f);
    float limit = 1e30f;
    if (agent.HasPath) {
        float corners[3 * kMaxCorners];
        unsigned char flags[kMaxCorners];
        dtPolyRef refs[kMaxCorners];
        const int count =
            agent.Corridor.findCorners(corners, flags, refs, kMaxCorners, _query.get(), _filter.get());
        float remaining = 0.0f;
        glm::vec3 previous = position;
        for (int i = 0; i < count; ++i) {
            const glm::vec3 corner(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
            remaining += glm::distance(previous, corner);
            previous = corner;
        }
        const float toStop = remaining - settings.StoppingDistance;
        if (toStop > 0.0f && count > 0) {
            const glm::vec3 heading = glm::vec3(corners[0], corners[1], corners[2]) - position;
            const float length = glm::length(heading);
            if (length > 0.0f) {
                desired =
                    heading *
                    (std::min(settings.Speed, std::sqrt(2.0f * settings.Acceleration * toStop)) / length);
            }
            limit = toStop;
        } else {
            limit = 0.0f;
            agent.HasPath = false;
        }
    }
    const glm::vec3 change = desired - agent.Velocity;
    const float changeLength = glm::length(change);
    const float maxChange = settings.Acceleration * dt;
    agent.Velocity += changeLength > maxChange ? change * (maxChange / changeLength) : change;
    glm::vec3 displacement = agent.Velocity * dt;
    const float travel = glm::length(displacement);
    if (travel > limit) {
        displacement *= limit / travel;
    }
    if (travel > 0.0f) {
        const glm::vec3 next = position + displacement;
        const float p[3] = {next.x, next.y, next.z};
        agent.Corridor.movePosition(p, _query.get(), _filter.get());
    }
    // Turn towards the horizontal velocity at up to the angular speed.
    const glm::vec3 heading(agent.Velocity.x, 0.0f, agent.Velocity.z);
    if (settings.AngularSpeed > 0.0f && glm::dot(heading, heading) >= 1e-6f) {
        const glm::quat wanted = glm::quatLookAtLH(glm::normalize(heading), glm::vec3(0.0f, 1.0f, 0.0f));
        const float cosHalf = std::abs(glm::dot(agent.Rotation, wanted));
        const float angle = glm::degrees(2.0f * std::acos(std::min(cosHalf, 1.0f)));
        const float maxTurn = settings.AngularSpeed * dt;
        agent.Rotation = angle <= maxTurn ? wanted : glm::slerp(agent.Rotation, wanted, maxTurn / angle);
    }
}

}  // namespace NavBench
