#pragma once

#include "engine/async/Task.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/di/Id.h"
#include "engine/di/Injectable.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/di/SignalBus.h"
#include "game/combat/enemy/EnemyRegistry.h"
#include "game/combat/player/PlayerFacade.h"
#include "game/play/level/LevelData.h"

namespace Kelvadon::Game::Level {

// The root component of a level template. When the level starts it places the player's robot at the level's
// starting point; when play begins it starts the attack of every registered hostile.
class LevelFacade : public Engine::Behaviour, public Engine::Injectable<LevelFacade> {
public:
    // Creates the level of a LevelData in a scene (bound to CustomLevelFactory).
    class Factory : public Engine::PlaceholderFactory<Engine::Task<LevelFacade*>, Engine::Scene&,
                                                      Core::LevelSystem::LevelData&> {};

    LevelFacade() = default;

    Core::LevelSystem::LevelData& LevelData() const { return *_levelData; }

    void Construct(Core::LevelSystem::LevelData& data, Player::PlayerFacade& player,
                   Engine::Id<"PlayerStartingPoint", Engine::Transform&> playerStartingPoint,
                   Engine::SignalBus& signalBus, Enemy::EnemyRegistry& enemyRegistry);

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    void OnLevelStarted();

    Core::LevelSystem::LevelData* _levelData = nullptr;
    Engine::Ref<Player::PlayerFacade> _player;
    Engine::Ref<Engine::Transform> _playerStartingPoint;
    Engine::SignalBus* _signalBus = nullptr;
    Enemy::EnemyRegistry* _enemyRegistry = nullptr;
    Engine::Subscription _subscription;
};

}  // namespace Kelvadon::Game::Level
