/*
 * Gives a scene object a container of its own. Compose makes a sub-container of the one injecting
 * the hierarchy, wraps it in a Context and passes both the object and its installers to
 * HierarchyInjector. Container() throws until that has happened, and destroying the object ends
 * the context.
 */
#include "engine/di/ObjectContext.h"

#include "engine/core/SceneObject.h"
#include "engine/data/ObjectCodecs.h"
#include "engine/di/Context.h"
#include "engine/di/ContextRegistry.h"
#include "engine/di/HierarchyInjector.h"

namespace Engine {

namespace Detail {

// Joins the two lists into one run order, assets before components. An empty entry in either list
// throws, so the returned pointers are non-null; the list does not own them.
std::vector<InstallerBase*> ContextInstallers(const std::vector<AssetInstaller*>& assets,
                                              const std::vector<Ref<ComponentInstaller>>& components,
                                              const SceneObject& owner) {
    std::vector<InstallerBase*> installers;
    for (AssetInstaller* asset : assets) {
        if (asset == nullptr) {
            throw ContainerError("the context of " + owner.Name() +
                                 " lists an installer asset that does not exist");
        }
        installers.push_back(asset);
    }
    for (const Ref<ComponentInstaller>& component : components) {
        if (!component) {
            throw ContainerError("the context of " + owner.Name() +
                                 " lists an installer component that does not exist");
        }
        installers.push_back(component.Get());
    }
    return installers;
}

}  // namespace Detail

ObjectContext::ObjectContext() = default;

void ObjectContext::Describe(Schema<ObjectContext>& schema) {
    schema.Field("AssetInstallers", &ObjectContext::AssetInstallers)
        .Field("Installers", &ObjectContext::Installers);
}

// Defined here because the header only forward-declares Context, and unique_ptr needs the complete
// type to delete it.
ObjectContext::~ObjectContext() = default;

DiContainer& ObjectContext::Container() const {
    if (_context == nullptr) {
        throw ContainerError("the object context of " + GetSceneObject().Name() + " is not composed");
    }
    return _context->Container();
}

void ObjectContext::Compose(DiContainer& parent, std::vector<Context*>& composed) {
    if (_context != nullptr) {
        throw ContainerError("the object context of " + GetSceneObject().Name() + " is composed twice");
    }
    SceneObject& owner = GetSceneObject();
    Context* above = ContextRegistry::Of(owner.GetRuntime()).ContextOf(parent);
    // Assigned before the installers are gathered, so Container() already answers while they run.
    // If one of them throws, the context stays set and another Compose fails as a second
    // composition.
    _context = std::make_unique<Context>(owner.GetRuntime(), Context::Kind::Object,
                                         parent.CreateSubContainer(), above, &owner, owner.GetScene());
    HierarchyInjector::Compose(*_context, {&owner}, true,
                               Detail::ContextInstallers(AssetInstallers, Installers, owner), composed);
}

void ObjectContext::OnDestroyed() {
    // The context is null when the object is destroyed before being composed. End leaves _context
    // set, so GetContext() still returns it until this component is deleted.
    if (_context != nullptr) {
        _context->End();
    }
}

}  // namespace Engine
