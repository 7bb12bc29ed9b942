#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/di/Deps.h"
#include "engine/physics/Collider.h"
#include "game/foundation/physics/PhysicsSettings.h"

namespace Kelvadon::Game::Enemy {

class IEnemy;

// Calls the hostiles around a point to the chase: every hostile whose hit collider lies within the radius,
// except the owner, hears AlertAboutEnemy. Alerts nest (an alerted enemy that starts chasing alerts its
// own neighbours before the outer alert goes on), so each alert keeps its own copy of the query's hits.
class EnemyAlertHandler {
public:
    using Inject = Engine::Deps<Physic::PhysicsSettings&>;
    explicit EnemyAlertHandler(Physic::PhysicsSettings& physicsSettings)
        : _physicsSettings(physicsSettings) {}

    // The hostile that sends the alerts; it is never alerted by itself.
    void SetOwner(IEnemy* enemy) { _owner = enemy; }
    IEnemy* Owner() const { return _owner; }

    void Alert(glm::vec3 position, float radius);

private:
    Physic::PhysicsSettings& _physicsSettings;
    IEnemy* _owner = nullptr;
    // The hits of the alerts under way, the innermost last; kept between alerts so that steady play does
    // not allocate.
    std::vector<Engine::Collider*> _hits;
};

}  // namespace Kelvadon::Game::Enemy
