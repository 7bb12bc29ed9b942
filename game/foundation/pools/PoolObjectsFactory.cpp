/*
 * Maps template names to pooled factories and forwards each creation to the matching one. The map
 * is filled once in the constructor and holds plain pointers, so the factories must outlive this
 * service.
 */
#include "game/foundation/pools/PoolObjectsFactory.h"

#include <stdexcept>

#include "engine/core/SceneObject.h"

namespace Kelvadon::Utils::Pools {

PoolObjectsFactory::PoolObjectsFactory(const std::vector<PoolObject::Factory*>& factories) {
    for (PoolObject::Factory* factory : factories) {
        // emplace keeps the first entry and reports false for a repeated name.
        if (!_factories.emplace(factory->TemplateName, factory).second) {
            throw std::invalid_argument("PoolObjectsFactory: two pools are declared for the template name '" +
                                        factory->TemplateName + "'");
        }
    }
}

PoolObject* PoolObjectsFactory::Create(const PoolObject& source, glm::vec3 position) {
    const std::string& name = source.GetSceneObject().Name();
    auto found = _factories.find(name);
    if (found == _factories.end()) {
        throw std::out_of_range("PoolObjectsFactory: no pool is declared for the template name '" + name +
                                "'");
    }
    return found->second->Create(position);
}

}  // namespace Kelvadon::Utils::Pools
