#pragma once

#include "engine/data/TypeRegistry.h"

namespace Kelvadon::Game {

// Registers the combat components and assets under their class names: DamageHandler (with the designer
// tool ForceKill), DamagePopup, EnemyDetector, BulletFacade, WeaponOverheat, RobotView,
// RobotAnimationEventListener (with the animation event Attack), AttackRangeView, AttackSelector,
// HealthBarPresenter, the Team asset, and the hostiles: EnemyFacade, EnemyView, EnemyInstaller and the
// EnemyAIPreset asset, TurretFacade, TurretView, TurretInstaller and the TurretConfig asset.
void RegisterCombatTypes(Engine::TypeRegistry& types);

}  // namespace Kelvadon::Game
