/*
 * Turns the configured list of templates into container bindings, one factory with its own memory
 * pool per entry, then binds the service that finds those factories by name. Entries are checked
 * one at a time, so a bad one throws after those ahead of it have been bound.
 */
#include "game/foundation/pools/PoolInstaller.h"

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/data/AssetDatabase.h"
#include "engine/di/DiContainer.h"
#include "game/foundation/pools/PoolObjectsFactory.h"

namespace Kelvadon::Utils::Pools {

void PoolInstaller::InstallBindings() {
    Engine::AssetDatabase& assets = Engine::AssetDatabase::Of(Engine::Runtime::RequireCurrent());
    for (const PoolObjectInfo& info : _settings->ObjectsInfo()) {
        const std::string& id = info.Template.AssetGuid();
        // Checked before the cast to std::size_t below, which would turn -1 into a huge size.
        if (info.Count < 0) {
            throw std::invalid_argument("PoolInstaller: the pool of template '" + id +
                                        "' has a negative Count (" + std::to_string(info.Count) + ")");
        }
        const Engine::SceneObject& prototype = assets.LoadTemplate(id);
        const PoolObject* source = prototype.GetComponent<PoolObject>();
        if (source == nullptr) {
            throw std::invalid_argument("PoolInstaller: the root of template '" + id + "' (" +
                                        prototype.Name() + ") carries no PoolObject");
        }
        Container()
            .BindFactory<PoolObject::Factory>()
            .WithArguments(std::cref(*source))
            .FromPool<PoolObjectMemoryPool>(Engine::MemoryPoolOptions{}
                                                .WithInitialSize(static_cast<std::size_t>(info.Count))
                                                .FromTemplate(prototype)
                                                .UnderGroup("Pool_" + prototype.Name()));
    }
    // The constructor of this service receives the factories bound in the loop and throws if two
    // templates share a name.
    Container().BindInterfacesAndSelfTo<PoolObjectsFactory>().AsSingle().Eager();
}

}  // namespace Kelvadon::Utils::Pools
