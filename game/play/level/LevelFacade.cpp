/*
 * Stores the injected collaborators and acts on them at two later moments. OnStart places the
 * player and subscribes to LevelStarted; when that signal fires, the registered enemies are told
 * to attack. Construct has to run before OnStart, which skips whatever it finds null.
 */
#include "game/play/level/LevelFacade.h"

#include <vector>

#include "game/foundation/signals/LevelStarted.h"

namespace Kelvadon::Game::Level {

void LevelFacade::Construct(Core::LevelSystem::LevelData& data, Player::PlayerFacade& player,
                            Engine::Id<"PlayerStartingPoint", Engine::Transform&> playerStartingPoint,
                            Engine::SignalBus& signalBus, Enemy::EnemyRegistry& enemyRegistry) {
    _levelData = &data;
    _player = &player;
    _playerStartingPoint = &playerStartingPoint.Get();
    _signalBus = &signalBus;
    _enemyRegistry = &enemyRegistry;
}

void LevelFacade::OnStart() {
    if (_player && _playerStartingPoint) {
        _player->SetPosition(_playerStartingPoint->Position());
        _player->SetInitialState();
    }
    if (_signalBus != nullptr) {
        // The callback captures this, so the subscription must end no later than the object;
        // OnDestroyed resets it.
        _subscription = _signalBus->Subscribe<Core::LevelStarted>([this] { OnLevelStarted(); });
    }
}

void LevelFacade::OnDestroyed() {
    _subscription.Reset();
}

// _enemyRegistry needs no null test: this runs only through the subscription, which needs the
// _signalBus that Construct sets together with the registry.
void LevelFacade::OnLevelStarted() {
    // A hostile that starts its attack may change the registry; walk a copy.
    std::vector<Enemy::IEnemy*> enemies;
    for (Enemy::IEnemy* enemy : _enemyRegistry->Obj()) {
        enemies.push_back(enemy);
    }
    for (Enemy::IEnemy* enemy : enemies) {
        enemy->StartAttack();
    }
}

}  // namespace Kelvadon::Game::Level
