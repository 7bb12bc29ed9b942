#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Schema.h"
#include "engine/di/Injectable.h"
#include "game/combat/damage/IDamagePopupService.h"
#include "game/combat/damage/Team.h"

namespace Kelvadon::Game::DamageSystem {

// The health of a damageable object: its current and maximum health, its side and three events. It never
// destroys or disables its object; what death means is up to whoever listens to Dead.
//
// Every operation but Init, ResetHealth and SetMaxHealth keeps 0 <= health <= maximum.
class DamageHandler : public Engine::Behaviour, public Engine::Injectable<DamageHandler> {
public:
    DamageHandler() = default;

    void Construct(IDamagePopupService& damagePopupService);

    // Raised with the new maximum.
    Engine::Event<int> MaxHealthChanged;
    // Raised with the change: new health minus old health (negative for damage).
    Engine::Event<int> HealthChanged;
    // Raised when damage brings health to zero; once per life.
    Engine::Event<> Dead;

    int MaxHealth() const { return _maxHealth; }
    // Stores the maximum and raises MaxHealthChanged; health is left as it is.
    void SetMaxHealth(int value);
    int Health() const { return _health; }
    // Clamps to 0..MaxHealth, stores and raises HealthChanged(new - old).
    void SetHealth(int value);
    Engine::Ref<DamageSystem::Team> Team() const { return _team; }
    bool IsAlive() const { return _health > 0; }

    // Maximum and health become maxHp, without events.
    void Init(int maxHp);
    // Health becomes the maximum, without events.
    void ResetHealth();
    // Refuses damage from the object's own side (absent equals absent) and returns false; otherwise deals
    // it and returns true, also when the damage itself is ignored.
    bool TryDealDamage(int value, Engine::Ref<DamageSystem::Team> team);
    // Ignored below 1 and when already dead; otherwise lowers health (not below 0), raises HealthChanged
    // and then, when health (read again) is 0 or less, Dead.
    void DealDamage(int value);
    // Ignored below 1; otherwise raises health (not above the maximum) and HealthChanged. Never raises Dead.
    void Heal(int value);
    // Deals the largest damage there is (a designer tool).
    void ForceKill();
    // Hands the change to the damage popup service with the handler's side.
    void ShowDamage(int delta, glm::vec3 position);

    static void Describe(Engine::Schema<DamageHandler>& schema) {
        // An object that starts without health is dead before anything hits it.
        schema.Field("_maxHealth", &DamageHandler::_maxHealth, Engine::AtLeast(1))
            .Field("_team", &DamageHandler::_team);
    }

protected:
    void OnCreated() override;

private:
    int _maxHealth = 100;
    Engine::Ref<DamageSystem::Team> _team;
    IDamagePopupService* _damagePopupService = nullptr;
    int _health = 0;
};

}  // namespace Kelvadon::Game::DamageSystem
