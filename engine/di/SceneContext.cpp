/*
 * Gives a scene its container and injects the scene from it. Compose creates the container below
 * the parent context, or as a root when there is none, and then covers all root objects of the
 * scene rather than just the owner's subtree. Container() throws before that, and destroying the
 * component ends the context.
 */
#include "engine/di/SceneContext.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/ObjectCodecs.h"
#include "engine/di/Context.h"
#include "engine/di/HierarchyInjector.h"

namespace Engine {

namespace Detail {
// Defined in ObjectContext.cpp. The two signatures must change together, or the call below links
// to nothing.
std::vector<InstallerBase*> ContextInstallers(const std::vector<AssetInstaller*>& assets,
                                              const std::vector<Ref<ComponentInstaller>>& components,
                                              const SceneObject& owner);
}

SceneContext::SceneContext() = default;

void SceneContext::Describe(Schema<SceneContext>& schema) {
    schema.Field("AssetInstallers", &SceneContext::AssetInstallers)
        .Field("Installers", &SceneContext::Installers);
}

SceneContext::~SceneContext() = default;

DiContainer& SceneContext::Container() const {
    if (_context == nullptr) {
        throw ContainerError("the scene context of " + GetSceneObject().Name() + " is not composed");
    }
    return _context->Container();
}

void SceneContext::Compose(Context* parent, std::vector<Context*>& composed) {
    if (_context != nullptr) {
        throw ContainerError("the scene context of " + GetSceneObject().Name() + " is composed twice");
    }
    SceneObject& owner = GetSceneObject();
    Scene* scene = owner.GetScene();
    // Checked before _context is assigned, so a failure here leaves the component uncomposed.
    if (scene == nullptr) {
        throw ContainerError("the scene context of " + owner.Name() + " is not in a scene");
    }
    auto container = parent != nullptr ? parent->Container().CreateSubContainer() : DiContainer::Create();
    _context = std::make_unique<Context>(owner.GetRuntime(), Context::Kind::Scene, std::move(container),
                                         parent, &owner, scene);
    // Here _context is already set, so an installer that throws leaves it in place and a later
    // Compose is refused.
    HierarchyInjector::Compose(*_context, scene->RootObjects(), false,
                               Detail::ContextInstallers(AssetInstallers, Installers, owner), composed);
}

void SceneContext::OnDestroyed() {
    if (_context != nullptr) {
        _context->End();
    }
}

}  // namespace Engine
