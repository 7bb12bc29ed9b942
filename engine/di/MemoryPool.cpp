/*
 * Does the scene work behind the MemoryPool template: it chooses where a pool's group object lives
 * and makes inactive member copies beneath it.
 */
#include "engine/di/MemoryPool.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/di/Context.h"
#include "engine/di/ContextRegistry.h"
#include "engine/di/DiContainer.h"

namespace Engine::Detail {

SceneObject& MakePoolGroup(DiContainer& container, const SceneObject& source, const std::string& name) {
    Runtime& runtime = source.GetRuntime();
    Context* context = ContextRegistry::Of(runtime).ContextOf(container);
    // The kind is tested as well as the object, because a scene context also carries an object,
    // yet its pools need a root object of the scene.
    if (context != nullptr && context->GetKind() == Context::Kind::Object && context->Object() != nullptr) {
        return context->Object()->CreateChild(name);
    }
    Scene* scene = context != nullptr ? context->GetScene() : nullptr;
    // The project context has no scene, so its pools are grouped in whichever scene is active at
    // this moment, as are those of a container without a context.
    if (scene == nullptr) {
        scene = runtime.Scenes().GetActiveScene();
    }
    if (scene == nullptr) {
        ThrowPoolError("the memory pool \"" + name + "\" has no scene to place its group object in");
    }
    return scene->CreateObject(name);
}

SceneObject& InstantiatePoolMember(DiContainer& container, const SceneObject& source, SceneObject& group) {
    // Idle members are inactive from the start: they receive their first lifecycle calls when spawned.
    return HierarchyInjector::Instantiate(container, source, &group,
                                          [](SceneObject& made) { made.SetActive(false); });
}

void ThrowPoolError(const std::string& message) {
    throw ContainerError(message);
}

}  // namespace Engine::Detail
