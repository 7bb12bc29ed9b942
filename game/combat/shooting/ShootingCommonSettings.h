#pragma once

#include "engine/data/AssetRef.h"
#include "engine/data/Schema.h"
#include "game/combat/shooting/WeaponOverheat.h"

namespace Kelvadon::Game::Shooting {

class BulletFacade;

// The values every weapon shares, bound once by the game settings; no code defaults.
struct ShootingCommonSettings {
    // Seconds a bullet lives before it returns to its pool.
    float BulletLifetime = 0.0f;
    // Object templates of the player's bullets (pool "PlayerBullet") and of enemy and turret bullets
    // (pool "EnemyBullets").
    Engine::TemplateRef<BulletFacade> PlayerBullet;
    Engine::TemplateRef<BulletFacade> EnemyBullet;
    // The look of every reload.
    WeaponOverheat::Settings OverheatSettings;

    static void Describe(Engine::Schema<ShootingCommonSettings>& schema);
};

}  // namespace Kelvadon::Game::Shooting
