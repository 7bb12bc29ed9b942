/*
 * Describes the shared weapon values to the schema and requires a bullet lifetime above zero. The
 * definition sits here, where BulletFacade is a complete type; the settings header only forward
 * declares it.
 */
#include "game/combat/shooting/ShootingCommonSettings.h"

#include "game/combat/shooting/BulletFacade.h"

namespace Kelvadon::Game::Shooting {

void ShootingCommonSettings::Describe(Engine::Schema<ShootingCommonSettings>& schema) {
    // A bullet that ends on its first frame hits nothing.
    schema
        .Field("BulletLifetime", &ShootingCommonSettings::BulletLifetime,
               Engine::Seconds(Engine::Above(0.0f)))
        .Field("PlayerBullet", &ShootingCommonSettings::PlayerBullet)
        .Field("EnemyBullet", &ShootingCommonSettings::EnemyBullet)
        .Field("OverheatSettings", &ShootingCommonSettings::OverheatSettings);
}

}  // namespace Kelvadon::Game::Shooting
