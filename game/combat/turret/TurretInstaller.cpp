/*
 * Checks the parts a designer assigned to a turret, then binds them together with the classes that
 * run it. The scene parts and the preset's records are bound as existing instances, while the
 * machine, the states and the handlers are left for the container to create.
 */
#include "game/combat/turret/TurretInstaller.h"

#include <string>

#include "engine/di/ContainerError.h"
#include "engine/di/DiContainer.h"
#include "game/combat/enemy/EnemyAlertHandler.h"
#include "game/combat/enemy/EnemyReloadingHandler.h"
#include "game/combat/turret/states/TurretAttackState.h"
#include "game/combat/turret/states/TurretIdleState.h"
#include "game/combat/turret/states/TurretPatrolState.h"
#include "game/combat/turret/states/TurretStatesMachine.h"

namespace Kelvadon::Game::Turret {

namespace {

[[noreturn]] void Missing(const Engine::Component& installer, const char* field) {
    throw Engine::ContainerError("TurretInstaller on \"" + installer.GetSceneObject().Name() +
                                 "\": " + field + " is not set");
}

// Turns an unset reference into an error that names the scene object and the field, so a wiring
// mistake shows at installation and not at first use.
template <class T>
T& Required(const Engine::Ref<T>& reference, const Engine::Component& installer, const char* field) {
    if (!reference) {
        Missing(installer, field);
    }
    return *reference;
}

}  // namespace

void TurretInstaller::InstallBindings() {
    // The preset is a plain pointer and not a Ref, so it cannot go through Required.
    if (_preset == nullptr) {
        Missing(*this, "_preset");
    }
    // The references are checked before the first Bind, so a missing one leaves no half-filled set
    // of bindings.
    TurretFacade& facade = Required(_facade, *this, "_facade");
    TurretView& view = Required(_view, *this, "_view");
    EnemyDetector& detector = Required(_enemyDetector, *this, "_enemyDetector");
    DamageSystem::DamageHandler& damageHandler = Required(_damageHandler, *this, "_damageHandler");

    Engine::DiContainer& container = Container();
    container.Bind<TurretFacade>().FromInstance(facade);
    container.Bind<Enemy::IEnemy>().FromInstance(facade);
    container.Bind<TurretView>().FromInstance(view);
    container.Bind<Enemy::IEnemyView>().FromInstance(view);
    container.BindInstance(_preset->Common);
    container.BindInstance(_preset->ShootSettings);
    container.BindInstance(detector);
    container.BindInstance(damageHandler);
    // Bound with its interfaces as well, because Initialize, Tick and FixedTick are called through
    // them.
    container.BindInterfacesAndSelfTo<States::TurretStatesMachine>().AsSingle();
    container.Bind<States::TurretIdleState>().AsSingle();
    container.Bind<States::TurretPatrolState>().AsSingle();
    // A single instance matters here: the machine runs it, the patrol state asks it CanAttack and
    // the facade stops its volley.
    container.Bind<States::TurretAttackState>().AsSingle();
    container.Bind<Enemy::EnemyAlertHandler>().AsSingle();
    container.BindInterfacesAndSelfTo<Enemy::EnemyReloadingHandler>().AsSingle();
}

}  // namespace Kelvadon::Game::Turret
