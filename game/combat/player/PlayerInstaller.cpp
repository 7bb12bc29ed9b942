/*
 * Fills the container with the parts of the player's robot, each as a single shared instance.
 * Components that the installer references are bound as they are, after passing through Required;
 * the container creates the others itself and also binds them under the interfaces they implement.
 * PlayerFacade's Construct takes several of its arguments from these bindings.
 */
#include "game/combat/player/PlayerInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/combat/player/PlayerInputHandler.h"
#include "game/combat/player/PlayerReloadHandler.h"
#include "game/combat/player/PlayerRotationHandler.h"
#include "game/combat/player/PlayerTargetSelector.h"
#include "game/combat/player/PlayerTunables.h"
#include "game/combat/player/states/PlayerAttackState.h"
#include "game/combat/player/states/PlayerIdleState.h"
#include "game/combat/player/states/PlayerMoveState.h"
#include "game/combat/player/states/PlayerStatesMachine.h"
#include "game/combat/player/tiers/PlayerTierHandler.h"

namespace Kelvadon::Game::Player {

void PlayerInstaller::InstallBindings() {
    Engine::DiContainer& container = Container();
    container.Bind<PlayerView>().FromInstance(Required(_view, "_view")).AsSingle();
    container.Bind<DamageSystem::DamageHandler>()
        .FromInstance(Required(_damageHandler, "_damageHandler"))
        .AsSingle();
    container.Bind<EnemyDetector>().FromInstance(Required(_enemyDetector, "_enemyDetector")).AsSingle();
    container.Bind<Utils::PlayerCameraFocusPoint>()
        .FromInstance(Required(_cameraFocusPoint, "_cameraFocusPoint"))
        .AsSingle();

    container.BindInterfacesAndSelfTo<PlayerTunables>().AsSingle();
    // The states take the machine in their constructors and the machine takes them in Construct: the
    // container makes this cycle from either end (the scene's PlayerFacade asks for the attack state first).
    container.BindInterfacesAndSelfTo<States::PlayerStatesMachine>().AsSingle();
    container.BindInterfacesAndSelfTo<States::PlayerIdleState>().AsSingle();
    container.BindInterfacesAndSelfTo<States::PlayerMoveState>().AsSingle();
    // PlayerFacade stops volleys and reads the reload on this instance, so it has to be the same
    // one that the states machine runs.
    container.BindInterfacesAndSelfTo<States::PlayerAttackState>().AsSingle();
    container.BindInterfacesAndSelfTo<PlayerRotationHandler>().AsSingle();
    container.BindInterfacesAndSelfTo<Tiers::PlayerTierHandler>().AsSingle();
    // The ITickable binding is what gets its Tick run each frame. With a second instance, a block
    // set through PlayerFacade would not reach the handler being ticked.
    container.BindInterfacesAndSelfTo<PlayerInputHandler>().AsSingle();
    container.BindInterfacesAndSelfTo<PlayerTargetSelector>().AsSingle();
    container.BindInterfacesAndSelfTo<PlayerReloadHandler>().AsSingle();
}

}  // namespace Kelvadon::Game::Player
