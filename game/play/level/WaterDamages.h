#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Schema.h"
#include "game/combat/damage/DamageHandler.h"
#include "game/combat/damage/Team.h"

namespace Kelvadon {

// A trigger volume that deals a fixed damage to every damageable object entering it, once per entry;
// members of its own team are spared. Staying in the water or leaving it does nothing. An object whose
// several colliders enter one after another (the robot's controller and its hit capsule) is one entry: it
// counts as in the water until none of its colliders touches the volume's bounds any more.
class WaterDamages : public Engine::Behaviour {
public:
    WaterDamages() = default;

    static void Describe(Engine::Schema<WaterDamages>& schema) {
        schema.Field("_team", &WaterDamages::_team)
            .Field("_damage", &WaterDamages::_damage, Engine::AtLeast(0));
    }

protected:
    void OnTriggerEntered(Engine::Collider& other) override;
    void OnFixedUpdate() override;

private:
    bool IsInside(const Game::DamageSystem::DamageHandler& handler) const;
    // Whether any collider of the handler's object still touches this volume.
    bool StillTouches(const Game::DamageSystem::DamageHandler& handler) const;

    Engine::Ref<Game::DamageSystem::Team> _team;
    int _damage = 0;
    std::vector<Engine::Ref<Game::DamageSystem::DamageHandler>> _inside;
};

}  // namespace Kelvadon
