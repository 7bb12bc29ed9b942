#pragma once

#include "engine/async/Task.h"
#include "engine/core/Scene.h"
#include "game/play/level/LevelData.h"

namespace Kelvadon::Game::Level {
class LevelFacade;
}

namespace Kelvadon::Core::LevelSystem {

// Chooses the level to play, creates it once per Game scene, counts a cleared level and restarts play.
class ILevelManager {
public:
    virtual ~ILevelManager() = default;

    // Completed levels + 1: the level number reported to analytics.
    virtual int ActualLevel() const = 0;
    virtual LevelData& CurrentLevelData() const = 0;
    virtual LevelData* PlayingLevelData() const = 0;
    // Counts one more completed level; saves nothing.
    virtual void UnlockNextLevel() = 0;
    // The level of the current Game scene; null when none is recorded or it was destroyed.
    virtual Game::Level::LevelFacade* LoadedLevel() const = 0;
    virtual void SetLoadedLevel(Game::Level::LevelFacade* level) = 0;
    // The scene's level, created once per scene; every caller of one scene gets the same level.
    virtual Engine::Task<Game::Level::LevelFacade*> LoadLevelAsync(Engine::Scene& sceneForSpawn) = 0;
    // Removes the level with the Game scene and loads both again behind the loading view; returns at once.
    virtual void RestartLevel() = 0;
};

}  // namespace Kelvadon::Core::LevelSystem
