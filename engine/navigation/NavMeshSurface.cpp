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

bool SameSettings(const NavMeshBuildSettings& a, const NavMeshBuildSettings& b) {
    return a.AgentRadius == b.AgentRadius && a.AgentHeight == b.AgentHeight &&
           a.AgentMaxClimb == b.AgentMaxClimb && a.AgentMaxSlope == b.AgentMaxSlope &&
           a.CellSize == b.CellSize && a.CellHeight == b.CellHeight && a.MinRegionArea == b.MinRegionArea;
}

// The recent bakes of a runtime (a runtime service), with the geometry and settings each was baked from.
class NavMeshBakeCache {
public:
    static constexpr std::size_t kKept = 8;

    struct Bake {
        std::vector<glm::vec3> Vertices;
        std::vector<int> Triangles;
        NavMeshBuildSettings Settings;
        std::shared_ptr<const NavMeshData> Data;
    };

    static NavMeshBakeCache& Of(Runtime& runtime) {
        return runtime.Services().GetOrCreate<NavMeshBakeCache>();
    }

    // A bake of this geometry and these settings whose mesh is not loaded, or null.
    std::shared_ptr<const NavMeshData> Find(const std::vector<glm::vec3>& vertices,
                                            const std::vector<int>& triangles,
                                            const NavMeshBuildSettings& settings,
                                            const NavMeshWorld& world) const {
        for (const Bake& bake : _bakes) {
            if (bake.Vertices == vertices && bake.Triangles == triangles &&
                SameSettings(bake.Settings, settings) && !world.Contains(bake.Data.get())) {
                return bake.Data;
            }
        }
        return nullptr;
    }

    void Add(Bake bake) {
        ++_count;
        _bakes.insert(_bakes.begin(), std::move(bake));
        if (_bakes.size() > kKept) {
            _bakes.pop_back();
        }
    }

    int Count() const { return _count; }

private:
    std::vector<Bake> _bakes;
    int _count = 0;
};

}  // namespace

int NavMeshSurface::BakeCount() const {
    return NavMeshBakeCache::Of(GetRuntime()).Count();
}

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
    NavMeshBakeCache& cache = NavMeshBakeCache::Of(GetRuntime());
    if (auto baked = cache.Find(vertices, triangles, _settings, NavMeshWorld::Of(GetRuntime()))) {
        _data = std::move(baked);
        return;
    }
    try {
        _data = NavMeshBuilder::Build(vertices, triangles, _settings);
        cache.Add({std::move(vertices), std::move(triangles), _settings, _data});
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
        if (NavMeshWorld* world = GetRuntime().Services().Find<NavMeshWorld>()) {
            world->Remove(_data.get());
        }
    }
}

}  // namespace Engine
