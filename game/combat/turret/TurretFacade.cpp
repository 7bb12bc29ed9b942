/*
 * Connects a turret's parts to the shared hostile base and adds the turret's own steps at start
 * and death. Construct hands the parts to Bind, and the later hooks reach them through View() and
 * AttackState().
 */
#include "game/combat/turret/TurretFacade.h"

#include "game/combat/enemy/EnemyAlertHandler.h"
#include "game/combat/turret/TurretView.h"
#include "game/combat/turret/states/TurretAttackState.h"
#include "game/combat/turret/states/TurretStatesMachine.h"

namespace Kelvadon::Game::Turret {

TurretFacade::TurretFacade() = default;

TurretFacade::~TurretFacade() = default;

void TurretFacade::Construct(States::TurretStatesMachine& statesMachine, TurretView& view,
                             TurretCommonSettings& commonSettings, DamageSystem::DamageHandler& damageHandler,
                             Enemy::EnemyRegistry& enemyRegistry, EnemyDetector& enemyDetector,
                             Enemy::EnemyAlertHandler& alertHandler, States::TurretAttackState& attackState) {
    Bind(statesMachine, view, commonSettings, damageHandler, enemyRegistry, attackState, enemyDetector,
         alertHandler);
}

void TurretFacade::OnStart() {
    HostileFacade::OnStart();
    // Routes the model's "Attack" event to the attack state, whose Fire releases the bullets. A
    // view without a listener skips the binding.
    if (Utils::RobotAnimationEventListener* listener = View().EventListener()) {
        listener->Init(AttackState());
    }
}

void TurretFacade::OnDead() {
    // The shared death handling runs first, then the view switches to the destroyed look.
    HostileFacade::OnDead();
    View().ShowDestroyedPart();
}

}  // namespace Kelvadon::Game::Turret
