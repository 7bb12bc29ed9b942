/*
 * Applies damage and healing to a health counter and reports the signed difference to listeners.
 * TryDealDamage filters by side and ForceKill picks the amount, but both go through DealDamage,
 * the one place that raises Dead.
 */
#include "game/combat/damage/DamageHandler.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Kelvadon::Game::DamageSystem {

void DamageHandler::Construct(IDamagePopupService& damagePopupService) {
    _damagePopupService = &damagePopupService;
}

void DamageHandler::OnCreated() {
    _health = _maxHealth;
}

void DamageHandler::SetMaxHealth(int value) {
    _maxHealth = value;
    MaxHealthChanged.Raise(value);
}

void DamageHandler::SetHealth(int value) {
    const int old = _health;
    _health = std::max(0, std::min(value, _maxHealth));
    HealthChanged.Raise(_health - old);
}

void DamageHandler::Init(int maxHp) {
    _maxHealth = maxHp;
    _health = maxHp;
}

void DamageHandler::ResetHealth() {
    _health = _maxHealth;
}

bool DamageHandler::TryDealDamage(int value, Engine::Ref<DamageSystem::Team> team) {
    if (SameTeam(team, _team)) {
        return false;
    }
    DealDamage(value);
    return true;
}

void DamageHandler::DealDamage(int value) {
    // The health test keeps further hits on an object already at zero from raising Dead again.
    if (value < 1 || _health < 1) {
        return;
    }
    const int old = _health;
    // With health 30 and value 50 the difference is -20, so health becomes 0 and listeners get
    // -30, the loss actually taken.
    _health = std::max(0, std::min(old - value, _maxHealth));
    HealthChanged.Raise(_health - old);
    if (_health <= 0) {
        Dead.Raise();
    }
}

void DamageHandler::Heal(int value) {
    if (value < 1) {
        return;
    }
    const int old = _health;
    // Widened to 64 bits because the sum can exceed int before the cap applies; 90 + 25 with
    // maximum 100 gives 100 and reports 10.
    const std::int64_t raised = static_cast<std::int64_t>(old) + value;
    _health = static_cast<int>(std::min<std::int64_t>(_maxHealth, raised));
    HealthChanged.Raise(_health - old);
}

void DamageHandler::ForceKill() {
    DealDamage(std::numeric_limits<int>::max());
}

void DamageHandler::ShowDamage(int delta, glm::vec3 position) {
    // A handler outside any container has no service to show through.
    if (_damagePopupService != nullptr) {
        _damagePopupService->ShowDamage(delta, position, _team);
    }
}

}  // namespace Kelvadon::Game::DamageSystem
