#pragma once

#include <glm/vec3.hpp>

#include "engine/di/ComponentInstaller.h"
#include "engine/di/Deps.h"
#include "engine/di/Injectable.h"
#include "engine/di/MemoryPool.h"
#include "game/combat/damage/DamagePopup.h"
#include "game/combat/damage/DamagePopupManager.h"
#include "game/combat/shooting/BulletFacade.h"
#include "game/combat/shooting/ShootingCommonSettings.h"

namespace Kelvadon::Game {

// The installer of the Game scene's context: the scene itself, the game handler, the registries of live
// hostiles and units, the bullet pools and the damage-popup pool.
class GameInstaller : public Engine::ComponentInstaller, public Engine::Injectable<GameInstaller> {
public:
    class BulletFacadeMemoryPool
        : public Engine::MemoryPool<Shooting::BulletFacade, const Shooting::BulletInfo&> {};
    class DamagePopupMemoryPool
        : public Engine::MemoryPool<DamageSystem::DamagePopup, glm::vec3, glm::vec3, int> {};

    GameInstaller() = default;
    GameInstaller(const GameInstaller& other) : ComponentInstaller(other) {}

    void Construct(const Shooting::ShootingCommonSettings& shootingCommonSettings,
                   const DamageSystem::DamagePopupManager::Settings& damagePopupSettings);

    void InstallBindings() override;

private:
    void InstallBullets();
    void InstallDamagePopups();

    const Shooting::ShootingCommonSettings* _shootingCommonSettings = nullptr;
    const DamageSystem::DamagePopupManager::Settings* _damagePopupSettings = nullptr;
};

}  // namespace Kelvadon::Game
