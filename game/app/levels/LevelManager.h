#pragma once

#include <exception>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "game/app/levels/LevelsConfig.h"
#include "game/app/loading/ILoadingService.h"
#include "game/play/level/ILevelManager.h"
#include "game/play/level/LevelFacade.h"
#include "game/services/resources/IResourceProvider.h"
#include "game/services/saving/PlayerData.h"

namespace Kelvadon::Core::LevelSystem {

// The project-wide level manager. The level follows from the profile's count of completed levels applied to
// the levels configuration. A creation that fails reaches every caller waiting for it, and a later request
// tries again.
class LevelManager : public ILevelManager {
public:
    using Inject = Engine::Deps<LevelsConfig&, Game::Level::LevelFacade::Factory&,
                                Game::ResourceProviders::IResourceProvider&, Game::Player::PlayerData&,
                                LoadingService::ILoadingService&>;
    LevelManager(LevelsConfig& config, Game::Level::LevelFacade::Factory& levelFactory,
                 Game::ResourceProviders::IResourceProvider& resourceProvider,
                 Game::Player::PlayerData& playerData, LoadingService::ILoadingService& loadingService);

    int ActualLevel() const override;
    LevelData& CurrentLevelData() const override;
    LevelData* PlayingLevelData() const override;
    void UnlockNextLevel() override;
    Game::Level::LevelFacade* LoadedLevel() const override { return _loadedLevel.Get(); }
    void SetLoadedLevel(Game::Level::LevelFacade* level) override { _loadedLevel = level; }
    Engine::Task<Game::Level::LevelFacade*> LoadLevelAsync(Engine::Scene& sceneForSpawn) override;
    void RestartLevel() override;

private:
    // One creation of a level, shared by the callers that wait for it.
    struct Creation {
        bool Done = false;
        std::exception_ptr Failure;
        Engine::Ref<Game::Level::LevelFacade> Level;
    };

    int LevelIndex() const;
    Engine::Task<Game::Level::LevelFacade*> Create(Engine::Scene& sceneForSpawn,
                                                   std::shared_ptr<Creation> creation);

    LevelsConfig& _config;
    Game::Level::LevelFacade::Factory& _levelFactory;
    Game::ResourceProviders::IResourceProvider& _resourceProvider;
    Game::Player::PlayerData& _playerData;
    LoadingService::ILoadingService& _loadingService;
    bool _inLoadingProcess = false;
    std::shared_ptr<Creation> _creation;
    Engine::Ref<Game::Level::LevelFacade> _loadedLevel;
};

}  // namespace Kelvadon::Core::LevelSystem
