#pragma once

#include "engine/data/Schema.h"
#include "engine/di/AssetInstaller.h"
#include "game/combat/damage/DamagePopupManager.h"
#include "game/combat/player/PlayerCommonSettings.h"
#include "game/combat/player/tiers/PlayerTierHandler.h"
#include "game/combat/shooting/ShootingCommonSettings.h"
#include "game/play/GameHandler.h"
#include "game/play/units/UnitCommonSettings.h"

namespace Kelvadon::Core {

// The Game scene's settings asset: binds its records into the container of the context that lists it, each
// only when no record of that type is visible yet.
class GameSettings : public Engine::AssetInstaller {
public:
    // The player's robot settings.
    struct PlayerSettings {
        Game::Player::PlayerCommonSettings Common;
        Game::Player::Tiers::PlayerTierHandler::Settings Tiers;

        static void Describe(Engine::Schema<PlayerSettings>& schema) {
            schema.Field("Common", &PlayerSettings::Common).Field("Tiers", &PlayerSettings::Tiers);
        }
    };

    void InstallBindings() override;

    // The robot tiers the Game scene plays with.
    const Game::Player::Tiers::PlayerTierHandler::Settings& Tiers() const { return _player.Tiers; }

    static void Describe(Engine::Schema<GameSettings>& schema) {
        schema.Field("_game", &GameSettings::_game)
            .Field("_player", &GameSettings::_player)
            .Field("_units", &GameSettings::_units)
            .Field("_shooting", &GameSettings::_shooting)
            .Field("_damagePopups", &GameSettings::_damagePopups);
    }

private:
    Game::GameHandler::Settings _game;
    PlayerSettings _player;
    Game::Units::UnitCommonSettings _units;
    Game::Shooting::ShootingCommonSettings _shooting;
    Game::DamageSystem::DamagePopupManager::Settings _damagePopups;
};

}  // namespace Kelvadon::Core
