/*
 * Turns the live state of the game's scenes into a list of differences since the previous look.
 * Observe walks the active objects of all loaded scenes and the persistent one, and each visit
 * compares an agent, collider or detector with the record kept under its address, then appends
 * what changed to the shared _frame. Keys and agent indexes are handed out densely from zero and
 * stay with their object, so a reader can use them as array positions. Skipping a returned frame
 * loses its changes, since the records have already moved on.
 */
#include "bench/game/stress/GameMirror.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Json.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/detection/EnemyDetector.h"

namespace StressBench {

namespace {

using Motion = MirrorFrame::Motion;

// Accepts a mask stored either as a plain number or as a list of layer numbers: the list [0, 3]
// gives 1 | 8 = 9. An empty list gives 0.
std::uint32_t MaskOf(const nlohmann::ordered_json& field) {
    if (field.is_number_unsigned() || field.is_number_integer()) {
        return field.get<std::uint32_t>();
    }
    std::uint32_t bits = 0;
    for (const auto& layer : field) {
        bits |= 1u << layer.get<int>();
    }
    return bits;
}

bool Differs(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return std::abs(d.x) + std::abs(d.y) + std::abs(d.z) > 1e-5f;
}

// Compares components, so a quaternion and its negation count as different although they describe
// the same rotation; the cost is one extra move entry.
bool Differs(const glm::quat& a, const glm::quat& b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z) + std::abs(a.w - b.w) > 1e-5f;
}

}  // namespace

void MirrorFrame::Clear() {
    AgentsAdded.clear();
    Added.clear();
    Removed.clear();
    Moved.clear();
    Destinations.clear();
    DetectorsAdded.clear();
}

GameMirror::GameMirror(Engine::Runtime& runtime) : _runtime(runtime) {}

const MirrorFrame& GameMirror::Observe() {
    _frame.Clear();
    for (auto& [collider, known] : _colliders) {
        known.Seen = false;
    }
    Engine::SceneManager& scenes = _runtime.Scenes();
    for (int i = 0; i < scenes.SceneCount(); ++i) {
        for (Engine::SceneObject* root : scenes.GetSceneAt(i)->RootObjects()) {
            Visit(*root);
        }
    }
    if (Engine::Scene* persistent = scenes.PersistentScene()) {
        for (Engine::SceneObject* root : persistent->RootObjects()) {
            Visit(*root);
        }
    }
    // Colliders whose objects were deactivated (a pooled bullet put back) or destroyed. They keep their key:
    // a pooled one comes back as the same body.
    for (auto& [collider, known] : _colliders) {
        // Still unseen means the walk did not reach the collider this time. It may be destroyed,
        // so the loop reads the record and leaves the pointer alone.
        if (!known.Seen && known.InWorld) {
            _frame.Removed.push_back(known.Key);
            known.InWorld = false;
        }
    }
    return _frame;
}

void GameMirror::Visit(Engine::SceneObject& object) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    for (Engine::NavMeshAgent* agent : object.GetComponents<Engine::NavMeshAgent>()) {
        VisitAgent(*agent);
    }
    for (Engine::Collider* collider : object.GetComponents<Engine::Collider>()) {
        VisitCollider(*collider);
    }
    VisitDetector(object);
    for (Engine::SceneObject* child : object.Children()) {
        Visit(*child);
    }
}

Engine::NavMeshAgent* GameMirror::AgentAbove(Engine::SceneObject& object) const {
    for (Engine::SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        if (auto* agent = at->GetComponent<Engine::NavMeshAgent>();
            agent != nullptr && agent->IsActiveAndEnabled()) {
            return agent;
        }
    }
    return nullptr;
}

// Registers the agent first, because a collider or detector can be visited before its agent has a
// record. The agent must be active and enabled, as those from AgentAbove are; otherwise VisitAgent
// adds nothing and at() throws.
int GameMirror::AgentIndex(Engine::NavMeshAgent& agent) {
    VisitAgent(agent);
    return _agents.at(&agent).Index;
}

void GameMirror::VisitAgent(Engine::NavMeshAgent& agent) {
    if (!agent.IsActiveAndEnabled()) {
        return;
    }
    auto [it, added] = _agents.try_emplace(&agent);
    KnownAgent& known = it->second;
    if (added) {
        // The size already includes the new record, so the first agent gets 0, the second 1.
        known.Index = static_cast<int>(_agents.size()) - 1;
        known.Requests = agent.DestinationRequests();
        _frame.AgentsAdded.push_back({known.Index, agent.GetTransform().Position(), agent.Speed(),
                                      agent.Acceleration(), agent.StoppingDistance()});
        // Requests made before the first look are folded into one destination, and just when the
        // agent still has some way to go.
        if (agent.RemainingDistance() > 0.0f) {
            _frame.Destinations.push_back({known.Index, agent.Destination()});
        }
        return;
    }
    // Yields one entry per request since the last look, all with the current destination: a
    // counter going from 4 to 7 gives three entries with the same point. A second visit in the
    // same look finds the counter caught up and adds nothing.
    for (; known.Requests < agent.DestinationRequests(); ++known.Requests) {
        _frame.Destinations.push_back({known.Index, agent.Destination()});
    }
}

void GameMirror::VisitCollider(Engine::Collider& collider) {
    auto [it, added] = _colliders.try_emplace(&collider);
    Known& known = it->second;
    known.Seen = true;
    if (added) {
        known.Key = _nextKey++;
    }
    const bool inWorld = collider.IsInWorld();
    if (!inWorld) {
        // Clearing InWorld along with this report keeps the final loop of Observe from having
        // anything left to remove for this collider.
        if (known.InWorld) {
            _frame.Removed.push_back(known.Key);
        }
        known.InWorld = false;
        return;
    }
    const Engine::ObjectPose pose = Engine::PhysicsWorld::PoseOf(collider.GetTransform());
    const Engine::ScaledGeometry shape = Engine::ScaleGeometry(collider.Geometry(), pose.Scale);
    const glm::vec3 center = Engine::WorldCenter(shape, pose);
    Engine::Rigidbody* body = collider.AttachedRigidbody();
    glm::vec3 velocity = body != nullptr ? body->Velocity() : glm::vec3(0.0f);

    if (!known.InWorld) {
        MirrorFrame::Body entry;
        entry.Key = known.Key;
        entry.Shape = shape;
        entry.Center = center;
        entry.Rotation = pose.Rotation;
        entry.Layer = collider.Layer();
        entry.Trigger = collider.IsTrigger();
        entry.Velocity = velocity;
        // The order of the tests matters: a non-kinematic rigidbody wins even below an agent, and
        // a character controller is recognised before the search for an agent. Whatever matches
        // none of them stays Static, including a kinematic body without an agent.
        if (body != nullptr && !body->IsKinematic()) {
            entry.Kind = Motion::Dynamic;
            entry.Mass = body->Mass();
            entry.Gravity = body->UseGravity();
        } else if (dynamic_cast<Engine::CharacterController*>(&collider) != nullptr) {
            entry.Kind = Motion::Character;
        } else if (Engine::NavMeshAgent* agent = AgentAbove(collider.GetSceneObject())) {
            entry.Kind = Motion::OnAgent;
            entry.Agent = AgentIndex(*agent);
            entry.AgentOffset = center - agent->GetTransform().Position();
        }
        _frame.Added.push_back(entry);
        known.InWorld = true;
        known.Kind = entry.Kind;
    } else if (known.Kind == Motion::Dynamic
                   ? Differs(velocity, known.Velocity)
                   : known.Kind != Motion::OnAgent &&
                         (Differs(center, known.Center) || Differs(pose.Rotation, known.Rotation))) {
        // A dynamic body gets here by a change of velocity alone, as its position changes through
        // simulation anyway. A rider on an agent does not get here, since the agent's movement
        // carries it.
        _frame.Moved.push_back({known.Key, center, pose.Rotation, velocity});
    }
    // Stored on each look in the world, whether or not a move was reported, so the next comparison
    // is against the previous look and not the last report.
    known.Center = center;
    known.Rotation = pose.Rotation;
    known.Velocity = velocity;
}

void GameMirror::VisitDetector(Engine::SceneObject& object) {
    for (auto* detector : object.GetComponents<Kelvadon::Game::EnemyDetector>()) {
        // The activity test comes first, so a disabled detector is not recorded and can still be
        // reported once enabled. After that its settings and offset stay as they were read here.
        if (!detector->IsActiveAndEnabled() || !_detectors.try_emplace(detector, true).second) {
            continue;
        }
        const nlohmann::ordered_json fields = Engine::ToJsonValue(*detector);
        const auto& settings = detector->CurrentSettings();
        MirrorFrame::Detector entry;
        entry.Position = detector->GetTransform().Position();
        entry.Forward = detector->GetTransform().Forward();
        if (Engine::NavMeshAgent* agent = AgentAbove(object)) {
            entry.Agent = AgentIndex(*agent);
            entry.AgentOffset = entry.Position - agent->GetTransform().Position();
        }
        entry.Radius = settings.Radius;
        entry.ViewAngle = settings.ViewAngle;
        entry.NearRadius = settings.NotCheckObstacleRadius;
        entry.CastRadius = settings.CastObstacleRadius;
        entry.Targets = MaskOf(fields.at("_layerMask"));
        entry.Obstacles = MaskOf(fields.at("_obstacleLayer"));
        const float period = fields.at("_updatePeriod").get<float>();
        // Converts seconds to frames at 60 per second: 0.1 gives 6. The minimum of 1 keeps a very
        // short period usable as a divisor.
        entry.PeriodFrames = std::max(1, static_cast<int>(std::lround(period * 60.0f)));
        _frame.DetectorsAdded.push_back(entry);
    }
}

}  // namespace StressBench
