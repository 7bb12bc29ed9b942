#include "launcher/autoplay/WalkingMap.h"

#include <exception>

#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"

namespace Autoplay {

namespace {

// A water volume is raised this high above its top, higher than the robot can climb or stand under.
constexpr float kBlockHeight = 3.0f;

}  // namespace

std::shared_ptr<const Engine::NavMeshData> WalkingMap::Bake(Engine::Runtime& runtime,
                                                            const Engine::SceneObject& surfaceObject,
                                                            const std::vector<Engine::Bounds>& water) {
    const Engine::NavMeshSurface* surface = surfaceObject.GetComponent<Engine::NavMeshSurface>();
    if (surface == nullptr) {
        return nullptr;
    }
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
    for (const Engine::NavMeshSource* source :
         surfaceObject.GetComponentsInChildren<Engine::NavMeshSource>()) {
        source->AppendTriangles(vertices, triangles);
    }
    // Each water volume as a box of the level's geometry, from its bottom to well above its top.
    std::unique_ptr<Engine::SceneObject> block = Engine::SceneObject::CreateDetached(runtime, "Water");
    Engine::NavMeshSource& blockSource = block->AddComponent<Engine::NavMeshSource>();
    for (const Engine::Bounds& volume : water) {
        const glm::vec3 min = volume.Min();
        const glm::vec3 max = volume.Max() + glm::vec3(0.0f, kBlockHeight, 0.0f);
        block->GetTransform().SetPosition((min + max) * 0.5f);
        blockSource.SetSize(max - min);
        blockSource.AppendTriangles(vertices, triangles);
    }
    Engine::NavMeshBuildSettings settings = surface->Settings();
    settings.AgentRadius += ExtraClearance;
    try {
        return Engine::NavMeshBuilder::Build(vertices, triangles, settings);
    } catch (const std::exception& error) {
        runtime.GetLog().Error("autoplay: no walking map of " + surfaceObject.Name() + ": " + error.what());
        return nullptr;
    }
}

}  // namespace Autoplay
