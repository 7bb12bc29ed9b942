#pragma once

namespace Engine {

// A factory of TResult from (TArgs...). Implemented by factory classes that a placeholder factory
// hands its calls to (BindFactory<F>().FromFactory<C>()).
template <class TResult, class... TArgs>
class IFactory {
public:
    virtual ~IFactory() = default;
    virtual TResult Create(TArgs... args) = 0;
};

}  // namespace Engine
