/*
 * Keeps the loaded meshes and enabled agents of one runtime and drives the agents from a Tick
 * hook. Queries ask each mesh in turn and keep the closest answer; on a tie the mesh added earlier
 * wins. Meshes are held by shared ownership, agents by plain pointer, so an agent has to be
 * removed before it is destroyed.
 */
#include "engine/navigation/NavMeshWorld.h"

#include <algorithm>
#include <limits>

#include "engine/navigation/NavMeshAgent.h"

namespace Engine {

NavMeshWorld::NavMeshWorld(Runtime& runtime) : _runtime(runtime) {
    // The hook captures this, so the object must stay where it is and the destructor must remove
    // the hook.
    _hook = runtime.AddHook(
        FramePhase::Tick, [this] { UpdateAgents(_runtime.GetTime().DeltaTime()); }, AgentHookOrder);
}

NavMeshWorld::~NavMeshWorld() {
    _runtime.RemoveHook(_hook);
}

NavMeshWorld& NavMeshWorld::Of(Runtime& runtime) {
    return runtime.Services().GetOrCreate<NavMeshWorld>(runtime);
}

void NavMeshWorld::Add(std::shared_ptr<const NavMeshData> mesh) {
    // Duplicates are dropped, so one Remove is enough to unload a mesh however often it was added.
    if (mesh != nullptr && std::find(_meshes.begin(), _meshes.end(), mesh) == _meshes.end()) {
        _meshes.push_back(std::move(mesh));
    }
}

void NavMeshWorld::Remove(const NavMeshData* mesh) {
    std::erase_if(_meshes, [mesh](const auto& m) { return m.get() == mesh; });
}

bool NavMeshWorld::Contains(const NavMeshData* mesh) const {
    return mesh != nullptr &&
           std::any_of(_meshes.begin(), _meshes.end(), [mesh](const auto& m) { return m.get() == mesh; });
}

bool NavMeshWorld::SamplePosition(const glm::vec3& point, float maxDistance, NavMeshHit& hit) const {
    bool found = false;
    for (const auto& mesh : _meshes) {
        NavMeshHit candidate;
        // hit is read only once found is set, so the caller's initial value does not matter;
        // without a match it stays unchanged.
        if (mesh->SamplePosition(point, maxDistance, candidate) &&
            (!found || candidate.Distance < hit.Distance)) {
            hit = candidate;
            found = true;
        }
    }
    return found;
}

const std::shared_ptr<const NavMeshData>* NavMeshWorld::FindNearest(const glm::vec3& point,
                                                                    const glm::vec3& halfExtents,
                                                                    dtPolyRef& ref,
                                                                    glm::vec3& nearest) const {
    const std::shared_ptr<const NavMeshData>* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& mesh : _meshes) {
        dtPolyRef candidateRef = 0;
        glm::vec3 candidatePoint(0.0f);
        float distance = 0.0f;
        if (mesh->FindNearest(point, halfExtents, candidateRef, candidatePoint, distance) &&
            distance < bestDistance) {
            // Points into _meshes, so the result holds only until the list next changes; a caller
            // that keeps it should copy the shared pointer. ref is meaningful only together with
            // this mesh.
            best = &mesh;
            bestDistance = distance;
            ref = candidateRef;
            nearest = candidatePoint;
        }
    }
    return best;
}

}  // namespace Engine

namespace Engine {

void NavMeshWorld::AddAgent(NavMeshAgent& agent) {
    if (std::find(_agents.begin(), _agents.end(), &agent) == _agents.end()) {
        _agents.push_back(&agent);
    }
}

void NavMeshWorld::RemoveAgent(NavMeshAgent& agent) {
    std::erase(_agents, &agent);
}

void NavMeshWorld::UpdateAgents(float dt) {
    // By index: an agent never enables or disables others while it moves, but stay safe if one does.
    for (std::size_t i = 0; i < _agents.size(); ++i) {
        _agents[i]->Move(*this, dt);
    }
}

}  // namespace Engine
