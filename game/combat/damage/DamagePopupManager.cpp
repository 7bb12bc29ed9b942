/*
 * Turns a damage report into a popup with random placement and size, unless the side filter drops
 * it.
 */
#include "game/combat/damage/DamagePopupManager.h"

#include "engine/core/Runtime.h"
#include "game/foundation/extensions/VectorExtensions.h"

namespace Kelvadon::Game::DamageSystem {

DamagePopupManager::DamagePopupManager(DamagePopup::Factory& factory, const Settings& settings)
    : _factory(factory), _settings(settings) {}

void DamagePopupManager::ShowDamage(int damage, glm::vec3 position, Engine::Ref<DamageSystem::Team> team) {
    // With the flag off, an absent team matches an unset PlayerTeam and shows nothing.
    if (!_settings.DoShowForPlayer && SameTeam(team, _settings.PlayerTeam)) {
        return;
    }
    const glm::vec3 offset =
        Utils::Extensions::VectorExtensions::AddRandomInRange(position, _settings.SpreadRange);
    const float scale =
        Engine::Runtime::RequireCurrent().GetRandom().Range(_settings.MinScale, _settings.MaxScale);
    // One drawn scale fills all three axes, so the number keeps its proportions.
    _factory.Create(offset, glm::vec3(scale), damage);
}

}  // namespace Kelvadon::Game::DamageSystem
