#pragma once

#include <glm/vec3.hpp>

#include "engine/animation/TrailRenderer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/Schema.h"
#include "engine/di/IMemoryPool.h"
#include "engine/di/PlaceholderFactory.h"

namespace Kelvadon::Game::Units {

// The copy of a collected unit that flies in an arc from where the unit lay to the robot, following the
// robot as it moves, and returns to its pool on arrival. The flight lasts 1 / _speed seconds whatever the
// distance.
class UnitFlyFacade : public Engine::Behaviour {
public:
    // Creates a flying unit from a start position to a transform it follows (bound to the level's pool).
    class Factory : public Engine::PlaceholderFactory<UnitFlyFacade*, glm::vec3, Engine::Transform&> {};

    UnitFlyFacade() = default;

    // Where the flight ends now: the followed transform's world position.
    glm::vec3 EndPosition() const;
    // Flight progress, 0 at the start and 1 on arrival.
    float Progress() const { return _progress; }
    bool IsFlying() const { return _pool != nullptr; }

    // Forgets the pool.
    virtual void OnDespawned();
    // Moves to the start, keeps the start and the end, restarts the progress, clears the trail and keeps the
    // pool.
    virtual void OnSpawned(glm::vec3 startPos, Engine::Transform& endPoint, Engine::IMemoryPool& pool);
    // Returns the flying unit to its pool (nothing when it is not spawned).
    virtual void Dispose();

    static void Describe(Engine::Schema<UnitFlyFacade>& schema) {
        // The flight lasts 1 / _speed seconds; without speed it would never arrive and return to its pool.
        schema.Field("_speed", &UnitFlyFacade::_speed, Engine::Speed(Engine::Above(0.0f)))
            .Field("_arcHeight", &UnitFlyFacade::_arcHeight)
            .Field("_trail", &UnitFlyFacade::_trail);
    }

protected:
    void OnUpdate() override;

private:
    float _speed = 0.0f;
    float _arcHeight = 0.0f;
    Engine::Ref<Engine::TrailRenderer> _trail;

    glm::vec3 _startPosition{0.0f};
    Engine::Ref<Engine::Transform> _endPoint;
    Engine::IMemoryPool* _pool = nullptr;
    float _progress = 0.0f;
    // Where the end stood in the last frame, for an end destroyed during the flight.
    glm::vec3 _lastEnd{0.0f};
};

}  // namespace Kelvadon::Game::Units
