/*
 * Names the shared weapon values for the schema, in a source file because the bullet templates
 * need the full BulletFacade, whose header itself includes the settings header.
 */
#include "game/combat/shooting/ShootingCommonSettings.h"

#include "game/combat/shooting/BulletFacade.h"

namespace Kelvadon::Game::Shooting {

void ShootingCommonSettings::Describe(Engine::Schema<ShootingCommonSettings>& schema) {
    schema.Field("BulletLifetime", &ShootingCommonSettings::BulletLifetime)
        .Field("PlayerBullet", &ShootingCommonSettings::PlayerBullet)
        .Field("EnemyBullet", &ShootingCommonSettings::EnemyBullet)
        .Field("OverheatSettings", &ShootingCommonSettings::OverheatSettings);
}

}  // namespace Kelvadon::Game::Shooting
