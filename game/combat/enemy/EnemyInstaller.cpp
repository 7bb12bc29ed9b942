/*
 * Checks the parts set on the installer, then registers them in the enemy's container together
 * with the preset's records and the classes that drive the enemy. InstallBindings resolves the
 * required references before it touches the container, so a missing one throws before anything is
 * bound. _patrolPoints is bound without a check, because an empty list is a valid setup.
 */
#include "game/combat/enemy/EnemyInstaller.h"

#include <string>

#include "engine/di/ContainerError.h"
#include "engine/di/DiContainer.h"
#include "game/combat/enemy/EnemyAlertHandler.h"
#include "game/combat/enemy/EnemyReloadingHandler.h"
#include "game/combat/enemy/states/EnemyAttackState.h"
#include "game/combat/enemy/states/EnemyFollowState.h"
#include "game/combat/enemy/states/EnemyIdleState.h"
#include "game/combat/enemy/states/EnemyStatesMachine.h"

namespace Kelvadon::Game::Enemy {

namespace {

// Names both the object and the field, so a wrong setup can be found in the scene: for an object
// named Robot without a view the text is: EnemyInstaller on "Robot": _view is not set.
[[noreturn]] void Missing(const Engine::Component& installer, const char* field) {
    throw Engine::ContainerError("EnemyInstaller on \"" + installer.GetSceneObject().Name() + "\": " + field +
                                 " is not set");
}

// Turns a reference that may be empty into a plain one. Missing does not return, so the
// dereference is reached only when the reference is set.
template <class T>
T& Required(const Engine::Ref<T>& reference, const Engine::Component& installer, const char* field) {
    if (!reference) {
        Missing(installer, field);
    }
    return *reference;
}

}  // namespace

void EnemyInstaller::InstallBindings() {
    if (_preset == nullptr) {
        Missing(*this, "_preset");
    }
    EnemyFacade& facade = Required(_facade, *this, "_facade");
    EnemyView& view = Required(_view, *this, "_view");
    EnemyDetector& detector = Required(_enemyDetector, *this, "_enemyDetector");
    DamageSystem::DamageHandler& damageHandler = Required(_damageHandler, *this, "_damageHandler");

    Engine::DiContainer& container = Container();
    container.Bind<EnemyFacade>().FromInstance(facade).AsSingle();
    container.Bind<IEnemy>().FromInstance(facade).AsSingle();
    container.Bind<EnemyView>().FromInstance(view).AsSingle();
    container.Bind<IEnemyView>().FromInstance(view).AsSingle();
    container.BindInstance(_preset->Common);
    container.BindInstance(_preset->Patrol);
    container.BindInstance(_preset->Follow);
    container.BindInstance(_preset->ShootSettings);
    container.BindInstance(_patrolPoints);
    container.BindInstance(detector);
    container.BindInstance(damageHandler);
    container.BindInterfacesAndSelfTo<States::EnemyStatesMachine>().AsSingle();
    // Single instances matter here: the follow state asks the attack state's CanAttack, and the
    // attack state starts the same reload timer that is ticked.
    container.Bind<States::EnemyIdleState>().AsSingle();
    container.Bind<States::EnemyPatrolState>().AsSingle();
    container.Bind<States::EnemyFollowState>().AsSingle();
    container.Bind<States::EnemyAttackState>().AsSingle();
    container.Bind<EnemyAlertHandler>().AsSingle();
    container.BindInterfacesAndSelfTo<EnemyReloadingHandler>().AsSingle();
}

}  // namespace Kelvadon::Game::Enemy
