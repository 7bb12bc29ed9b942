/*
 * Turns the saved count of completed levels into a level and creates that level in a scene on
 * request. LoadLevelAsync joins a creation already running, adopts a level found in the scene, or
 * starts a new creation through the factory. Overlapping callers share one Creation record, which
 * carries the level or the exception to them. Restarting goes through the loading service as an
 * unload followed by a load.
 */
#include "game/app/levels/LevelManager.h"

#include <cstdint>
#include <limits>

#include "engine/async/Wait.h"
#include "game/app/loading/operations/LoadingLevelOperation.h"
#include "game/app/loading/operations/UnloadingLevelOperation.h"
#include "game/foundation/extensions/SceneExtensions.h"

namespace Kelvadon::Core::LevelSystem {

using Game::Level::LevelFacade;

LevelManager::LevelManager(LevelsConfig& config, LevelFacade::Factory& levelFactory,
                           Game::ResourceProviders::IResourceProvider& resourceProvider,
                           Game::Player::PlayerData& playerData,
                           LoadingService::ILoadingService& loadingService)
    : _config(config),
      _levelFactory(levelFactory),
      _resourceProvider(resourceProvider),
      _playerData(playerData),
      _loadingService(loadingService) {}

// Recomputed from the player data on each call, so UnlockNextLevel changes the current level
// without any further step.
int LevelManager::LevelIndex() const {
    return _config.LevelIndexFor(_playerData.CompletedLevels);
}

int LevelManager::ActualLevel() const {
    return _playerData.CompletedLevels + 1;
}

LevelData& LevelManager::CurrentLevelData() const {
    return _config.GetLevelData(LevelIndex());
}

LevelData* LevelManager::PlayingLevelData() const {
    return _config.PlayingLevelData();
}

void LevelManager::UnlockNextLevel() {
    // The count stops at the largest int instead of wrapping below zero.
    if (_playerData.CompletedLevels < std::numeric_limits<std::int32_t>::max()) {
        _playerData.CompletedLevels += 1;
    }
}

Engine::Task<LevelFacade*> LevelManager::LoadLevelAsync(Engine::Scene& sceneForSpawn) {
    if (_inLoadingProcess) {
        // Another call is creating the scene's level: wait for its outcome, success or failure.
        std::shared_ptr<Creation> creation = _creation;
        // The lambda holds its own reference to the record, so this caller still sees its own
        // outcome after a later load has replaced _creation.
        const auto done = [creation] { return creation->Done; };
        co_await Engine::WaitUntil(done);
        if (creation->Failure) {
            std::rethrow_exception(creation->Failure);
        }
        co_return creation->Level.Get();
    }
    // A level already placed in the scene is used as it is; otherwise this clears _loadedLevel
    // until the creation succeeds.
    _loadedLevel = Utils::Extensions::SceneExtensions::GetRoot<LevelFacade>(sceneForSpawn, true);
    if (_loadedLevel) {
        co_return _loadedLevel.Get();
    }
    // Each attempt gets a fresh record, so an earlier failure is not handed to new callers.
    _creation = std::make_shared<Creation>();
    co_return co_await Create(sceneForSpawn, _creation);
}

Engine::Task<LevelFacade*> LevelManager::Create(Engine::Scene& sceneForSpawn,
                                                std::shared_ptr<Creation> creation) {
    _inLoadingProcess = true;
    Engine::Ref<Engine::Scene> scene = &sceneForSpawn;
    try {
        LevelData& data = CurrentLevelData();
        LevelFacade* level = co_await _levelFactory.Create(*scene, data);
        _loadedLevel = level;
        creation->Level = level;
    } catch (...) {
        // The exception is held back so that the lines below run on failure too; without Done the
        // waiting callers would never resume, and with the flag left set later calls would join a
        // dead attempt.
        creation->Failure = std::current_exception();
    }
    creation->Done = true;
    _inLoadingProcess = false;
    if (creation->Failure) {
        std::rethrow_exception(creation->Failure);
    }
    co_return _loadedLevel.Get();
}

// Returns without waiting for the two steps; the unload must stay first, because loading would
// otherwise find the old level.
void LevelManager::RestartLevel() {
    _loadingService.Execute(
        {std::make_shared<LoadingService::Operations::UnloadingLevelOperation>(*this, _resourceProvider),
         std::make_shared<LoadingService::Operations::LoadingLevelOperation>(*this)},
        LoadingService::LoadingViewType::LoadingScreen);
}

}  // namespace Kelvadon::Core::LevelSystem
