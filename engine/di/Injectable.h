#pragma once

namespace Engine {

class DiContainer;

// An object that the container can inject knowing only this interface: components found in scenes and
// templates are reached this way. Derive from Injectable<Self> rather than implementing it by hand.
class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void InjectDependencies(DiContainer& container) = 0;

    // Whether a container has injected this object. A component found in a scene that is still not injected
    // once the scene is composed is a configuration error (HierarchyInjector::RequireInjected).
    bool IsInjected() const { return _injected; }

protected:
    void MarkInjected() { _injected = true; }

private:
    bool _injected = false;
};

// Makes Self injectable through IInjectable, by what Self declares (InjectFields, Construct, ...):
//
//     class PlayerFacade : public Engine::Behaviour, public Engine::Injectable<PlayerFacade> {
//     public:
//         void Construct(PlayerView& view, Engine::SignalBus& signalBus);
//     };
template <class Self>
class Injectable : public IInjectable {
public:
    // Lets registries check that a type with an injection method is injected as itself.
    using InjectableSelf = Self;

    void InjectDependencies(DiContainer& container) override;
};

}  // namespace Engine

// The definition of Injectable<Self>::InjectDependencies needs the whole container.
#include "engine/di/DiContainer.h"
