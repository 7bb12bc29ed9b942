/*
 * Turns the boxes below an object into one navigation mesh and publishes it while the surface is
 * enabled. OnCreated gathers world-space triangles, then either takes the mesh from the cache
 * shared by copies or builds a new one. The result goes into _data, which OnEnabled adds to the
 * NavMeshWorld and OnDisabled takes out. Without data both do nothing, so creation has to come
 * first.
 */
#include "engine/navigation/NavMeshSurface.h"

#include <exception>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Schema.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshWorld.h"

namespace Engine {

namespace {

// Exact comparison, field by field. A setting that affects the bake has to be compared here, or
// copies differing only in it would share a mesh.
bool SameSettings(const NavMeshBuildSettings& a, const NavMeshBuildSettings& b) {
    return a.AgentRadius == b.AgentRadius && a.AgentHeight == b.AgentHeight &&
           a.AgentMaxClimb == b.AgentMaxClimb && a.AgentMaxSlope == b.AgentMaxSlope &&
           a.CellSize == b.CellSize && a.CellHeight == b.CellHeight && a.MinRegionArea == b.MinRegionArea;
}

}  // namespace

void NavMeshSurface::Describe(Schema<NavMeshSurface>& schema) {
    schema.Field("Settings", &NavMeshSurface::_settings);
}

void NavMeshSurface::OnCreated() {
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
    for (const NavMeshSource* source : GetComponentsInChildren<NavMeshSource>()) {
        const glm::vec3 size = source->Size();
        if (!(size.x >= 0.0f && size.y >= 0.0f && size.z >= 0.0f)) {
            GetRuntime().GetLog().Error(
                "NavMeshSurface on '" + GetSceneObject().Name() + "': NavMeshSource on '" +
                source->GetSceneObject().Name() + "' has a negative Size (" + std::to_string(size.x) + ", " +
                std::to_string(size.y) + ", " + std::to_string(size.z) + "); left out of the bake");
            continue;
        }
        source->AppendTriangles(vertices, triangles);
    }
    if (triangles.empty()) {
        GetRuntime().GetLog().Error("NavMeshSurface on '" + GetSceneObject().Name() +
                                    "': no active NavMeshSource in its subtree to bake");
        return;
    }
    BakeCache& cache = *_bakes;
    // A mesh already in the world is in use by another surface. The world lists a mesh once, so
    // sharing it would let the first surface disabled remove it for both.
    if (cache.Data != nullptr && cache.Vertices == vertices && cache.Triangles == triangles &&
        SameSettings(cache.Settings, _settings) &&
        !NavMeshWorld::Of(GetRuntime()).Contains(cache.Data.get())) {
        _data = cache.Data;
        return;
    }
    try {
        _data = NavMeshBuilder::Build(vertices, triangles, _settings);
        ++cache.Bakes;
        // Stored only after Build has returned, so a failed bake leaves the previous cache entry
        // whole.
        cache.Vertices = std::move(vertices);
        cache.Triangles = std::move(triangles);
        cache.Settings = _settings;
        cache.Data = _data;
    } catch (const std::exception& error) {
        GetRuntime().GetLog().Error("NavMeshSurface on '" + GetSceneObject().Name() + "': " + error.what());
    }
}

void NavMeshSurface::OnEnabled() {
    if (_data != nullptr) {
        NavMeshWorld::Of(GetRuntime()).Add(_data);
    }
}

void NavMeshSurface::OnDisabled() {
    if (_data != nullptr) {
        // Find rather than Of, so that disabling does not create a world just to remove from it.
        if (NavMeshWorld* world = GetRuntime().Services().Find<NavMeshWorld>()) {
            world->Remove(_data.get());
        }
    }
}

}  // namespace Engine
