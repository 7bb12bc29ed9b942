#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/di/IMemoryPool.h"
#include "engine/di/Injectable.h"
#include "engine/di/PlaceholderFactory.h"
#include "game/foundation/registries/UnitRegistry.h"
#include "game/play/units/UnitFlyFacade.h"

namespace Kelvadon::Game::Units {

// A collectable unit, taken from the level's pool or placed by hand in a level. It is in the UnitRegistry
// while it lies in the level. When the player's robot touches it, it counts itself through the robot, sends
// a flying copy to the robot and leaves the registry: back to its pool, or destroyed when placed by hand.
class UnitFacade : public Engine::Behaviour, public Engine::Injectable<UnitFacade> {
public:
    // Creates a unit at a position (bound to the level's pool).
    class Factory : public Engine::PlaceholderFactory<UnitFacade*, glm::vec3> {};

    UnitFacade() = default;

    void Construct(UnitRegistry& registry, UnitFlyFacade::Factory& unitFly);

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);

    // Forgets the pool.
    virtual void OnDespawned();
    // Keeps the pool, registers the unit and places it.
    virtual void OnSpawned(glm::vec3 position, Engine::IMemoryPool& pool);
    // Takes the unit out of play: out of the registry, then back to its pool or, without one, destroyed.
    virtual void Dispose();

protected:
    void OnStart() override;
    void OnTriggerEntered(Engine::Collider& other) override;

private:
    UnitRegistry* _registry = nullptr;
    UnitFlyFacade::Factory* _unitFly = nullptr;
    Engine::IMemoryPool* _pool = nullptr;
};

}  // namespace Kelvadon::Game::Units
