#pragma once

#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/di/All.h"
#include "engine/di/Deps.h"
#include "engine/di/IFactory.h"
#include "game/foundation/pools/PoolObject.h"

namespace Kelvadon::Utils::Pools {

// Thrown by Spawn<T> when the created object is not a T.
class PoolObjectCastError : public std::bad_cast {
public:
    explicit PoolObjectCastError(std::string message) : _message(std::move(message)) {}
    const char* what() const noexcept override { return _message.c_str(); }

private:
    std::string _message;
};

// Hands out pooled instances by object template: every bound PoolObject::Factory, found by its template's
// name (exact, case-sensitive). Callers pass the template itself; an instance has a name of its own.
class PoolObjectsFactory : public Engine::IFactory<PoolObject*, const PoolObject&, glm::vec3> {
public:
    using Inject = Engine::Deps<Engine::All<PoolObject::Factory>>;
    using Implements = Engine::Interfaces<Engine::IFactory<PoolObject*, const PoolObject&, glm::vec3>>;

    // Two factories with one template name throw std::invalid_argument.
    explicit PoolObjectsFactory(const std::vector<PoolObject::Factory*>& factories);

    // An instance of the template from its pool, placed at the position. A template name without a factory
    // throws std::out_of_range.
    PoolObject* Create(const PoolObject& source, glm::vec3 position) override;

    // Create, taken as the template's own type; throws PoolObjectCastError when the object is not a T.
    template <class T>
    T* Spawn(const T& source, glm::vec3 position) {
        PoolObject* created = Create(source, position);
        T* typed = dynamic_cast<T*>(created);
        if (typed == nullptr) {
            throw PoolObjectCastError("the pool of " + source.GetSceneObject().Name() + " made a " +
                                      std::string(typeid(*created).name()) + ", not a " + typeid(T).name());
        }
        return typed;
    }

private:
    std::map<std::string, PoolObject::Factory*, std::less<>> _factories;
};

}  // namespace Kelvadon::Utils::Pools
