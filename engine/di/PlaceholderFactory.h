#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/di/ContainerError.h"
#include "engine/di/IFactory.h"

namespace Engine {

namespace Detail {
struct FactoryAccess;
}

// A factory type of the container from (TArgs...) to TResult. It has no behaviour of its own: the
// binding (BindFactory<F>()) gives it a creation method, a factory class or a memory pool. Declare one
// type per use and tell bindings of one type apart by identifier:
//
//     class BulletFacade::Factory : public Engine::PlaceholderFactory<BulletFacade*, const BulletInfo&> {};
template <class TResult, class... TArgs>
class PlaceholderFactory : public IFactory<TResult, TArgs...> {
public:
    using Result = TResult;

    TResult Create(TArgs... args) override {
        if (!_source) {
            throw ContainerError("the factory " + _name +
                                 " has no creation source: it must be bound with BindFactory and a source");
        }
        return _source(std::forward<TArgs>(args)...);
    }

private:
    friend struct Detail::FactoryAccess;

    std::function<TResult(TArgs...)> _source;
    std::string _name = "(unbound)";
};

}  // namespace Engine
