#pragma once

#include "engine/di/ComponentInstaller.h"
#include "engine/di/DiContainer.h"
#include "game/combat/damage/DamageHandler.h"
#include "game/combat/detection/EnemyDetector.h"
#include "game/combat/enemy/EnemyAlertHandler.h"
#include "game/combat/enemy/EnemyReloadingHandler.h"
#include "game/combat/enemy/IEnemy.h"
#include "game/combat/enemy/IEnemyView.h"

namespace Kelvadon::Game::Enemy {

// What the installers of enemy robots and turrets bind alike, in the order both follow (each designer
// reference is checked as it is reached, so a missing one is named in field order): first the facade
// and the view (BindParts), then, after the hostile's own records, its detector and damage handler, its
// state machine and states, the alert handler and the reload timer (BindBehaviour). The machine is bound
// before the reload timer, so it initialises and ticks first.
class HostileInstaller : public Engine::ComponentInstaller {
protected:
    // The facade (the installer's field _facade) as itself and as IEnemy, the view (_view) as itself and
    // as IEnemyView; `single` marks the four instance bindings single.
    template <class TFacade, class TView>
    void BindParts(const Engine::Ref<TFacade>& facadeField, const Engine::Ref<TView>& viewField,
                   bool single) {
        TFacade& facade = Required(facadeField, "_facade");
        TView& view = Required(viewField, "_view");
        Engine::DiContainer& container = Container();
        if (single) {
            container.Bind<TFacade>().FromInstance(facade).AsSingle();
            container.Bind<IEnemy>().FromInstance(facade).AsSingle();
            container.Bind<TView>().FromInstance(view).AsSingle();
            container.Bind<IEnemyView>().FromInstance(view).AsSingle();
        } else {
            container.Bind<TFacade>().FromInstance(facade);
            container.Bind<IEnemy>().FromInstance(facade);
            container.Bind<TView>().FromInstance(view);
            container.Bind<IEnemyView>().FromInstance(view);
        }
    }

    // The detector (_enemyDetector) and the damage handler (_damageHandler) as plain instances; TMachine
    // as itself and its interfaces and each of TStates, single, in the order given; the alert handler; the
    // reload timer as itself and its interface.
    template <class TMachine, class... TStates>
    void BindBehaviour(const Engine::Ref<EnemyDetector>& detectorField,
                       const Engine::Ref<DamageSystem::DamageHandler>& damageHandlerField) {
        EnemyDetector& detector = Required(detectorField, "_enemyDetector");
        DamageSystem::DamageHandler& damageHandler = Required(damageHandlerField, "_damageHandler");
        Engine::DiContainer& container = Container();
        container.BindInstance(detector);
        container.BindInstance(damageHandler);
        container.BindInterfacesAndSelfTo<TMachine>().AsSingle();
        (container.Bind<TStates>().AsSingle(), ...);
        container.Bind<EnemyAlertHandler>().AsSingle();
        container.BindInterfacesAndSelfTo<EnemyReloadingHandler>().AsSingle();
    }
};

}  // namespace Kelvadon::Game::Enemy
