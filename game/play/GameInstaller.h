#pragma once

#include "engine/di/ComponentInstaller.h"
#include "engine/di/Injectable.h"

namespace Kelvadon::Game {

// The installer of the Game scene's context: the scene itself, the game handler and the registries of live
// hostiles and units.
class GameInstaller : public Engine::ComponentInstaller, public Engine::Injectable<GameInstaller> {
public:
    GameInstaller() = default;
    GameInstaller(const GameInstaller& other) = default;

    void InstallBindings() override;
};

}  // namespace Kelvadon::Game
