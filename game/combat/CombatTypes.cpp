/*
 * Enters the combat classes in a type registry under string names, covering damage, detection,
 * shooting, robots, enemies and turrets. Configuration-like classes go in as assets and the others
 * as components, and two components also expose a method by name. The strings leave out the
 * namespace, so a class of the same name elsewhere would ask for the same string.
 */
#include "game/combat/CombatTypes.h"

#include "game/combat/damage/DamageHandler.h"
#include "game/combat/damage/DamagePopup.h"
#include "game/combat/damage/Team.h"
#include "game/combat/detection/EnemyDetector.h"
#include "game/combat/enemy/EnemyAIPreset.h"
#include "game/combat/enemy/EnemyFacade.h"
#include "game/combat/enemy/EnemyInstaller.h"
#include "game/combat/enemy/EnemyView.h"
#include "game/combat/robot/AttackRangeView.h"
#include "game/combat/robot/AttackSelector.h"
#include "game/combat/robot/HealthBarPresenter.h"
#include "game/combat/robot/RobotAnimationEventListener.h"
#include "game/combat/robot/RobotView.h"
#include "game/combat/shooting/BulletFacade.h"
#include "game/combat/shooting/WeaponOverheat.h"
#include "game/combat/turret/TurretConfig.h"
#include "game/combat/turret/TurretFacade.h"
#include "game/combat/turret/TurretInstaller.h"
#include "game/combat/turret/TurretView.h"

namespace Kelvadon::Game {

void RegisterCombatTypes(Engine::TypeRegistry& types) {
    types.AddAsset<DamageSystem::Team>("Team");
    // Method applies to the component added just before it in the chain. The name and the member
    // pointer are separate arguments, so renaming the C++ method does not change the registered
    // name.
    types.AddComponent<DamageSystem::DamageHandler>("DamageHandler")
        .Method("ForceKill", &DamageSystem::DamageHandler::ForceKill);
    types.AddComponent<DamageSystem::DamagePopup>("DamagePopup");
    types.AddComponent<EnemyDetector>("EnemyDetector");
    types.AddComponent<Shooting::BulletFacade>("BulletFacade");
    types.AddComponent<Shooting::WeaponOverheat>("WeaponOverheat");
    types.AddComponent<Robot::RobotView>("RobotView");
    // Attack is registered by name as well, so it can be looked up without the C++ type at hand.
    types.AddComponent<Utils::RobotAnimationEventListener>("RobotAnimationEventListener")
        .Method("Attack", &Utils::RobotAnimationEventListener::Attack);
    types.AddComponent<UI::AttackRangeView>("AttackRangeView");
    types.AddComponent<UI::AttackSelector>("AttackSelector");
    types.AddComponent<UI::HealthBarPresenter>("HealthBarPresenter");
    // Registered with AddAsset, unlike the enemy classes below it, which are components.
    types.AddAsset<Enemy::EnemyAIPreset>("EnemyAIPreset");
    types.AddComponent<Enemy::EnemyFacade>("EnemyFacade");
    types.AddComponent<Enemy::EnemyView>("EnemyView");
    types.AddComponent<Enemy::EnemyInstaller>("EnemyInstaller");
    types.AddAsset<Turret::TurretConfig>("TurretConfig");
    types.AddComponent<Turret::TurretFacade>("TurretFacade");
    types.AddComponent<Turret::TurretView>("TurretView");
    types.AddComponent<Turret::TurretInstaller>("TurretInstaller");
}

}  // namespace Kelvadon::Game
