#pragma once

#include "engine/data/Schema.h"

namespace Kelvadon::Game::Shooting {

// The values of one weapon (held by robot tiers, enemy presets and turret configurations).
struct ShootSettings {
    int Damage = 1;
    int NumberOfShots = 1;
    int NumberOfBullets = 1;
    // Seconds waited after each shot is started.
    float DelayBetweenShots = 1.0f;
    // Seconds of reload after a volley in which a shot was fired.
    float ReloadingTime = 2.0f;
    // Seconds waited before the first shot.
    float TimeForAiming = 1.0f;
    // Largest random horizontal deviation of a bullet, in degrees.
    float SpreadAngle = 0.0f;
    // World units per second.
    float Speed = 1.0f;

    static void Describe(Engine::Schema<ShootSettings>& schema) {
        using Engine::AtLeast, Engine::Above, Engine::Between, Engine::Seconds;
        // A weapon must fire: a volley without shots or a shot without bullets hits nothing, so a level that
        // asks for every hostile destroyed could never be won. The counts are what one volley may put in
        // the air at once (up to 1000 pooled bullets).
        schema.Field("Damage", &ShootSettings::Damage, AtLeast(0))
            .Field("NumberOfShots", &ShootSettings::NumberOfShots, Engine::Count(Between(1, kMaxShots)))
            .Field("NumberOfBullets", &ShootSettings::NumberOfBullets, Engine::Count(Between(1, kMaxBullets)))
            .Field("DelayBetweenShots", &ShootSettings::DelayBetweenShots, Seconds(AtLeast(0.0f)))
            .Field("ReloadingTime", &ShootSettings::ReloadingTime, Seconds(AtLeast(0.0f)))
            .Field("TimeForAiming", &ShootSettings::TimeForAiming, Seconds(AtLeast(0.0f)))
            .Field("SpreadAngle", &ShootSettings::SpreadAngle, Engine::Degrees(Between(0.0f, 180.0f)))
            .Field("Speed", &ShootSettings::Speed, Engine::Speed(Above(0.0f)));
    }

    static constexpr int kMaxShots = 50;
    static constexpr int kMaxBullets = 20;
};

}  // namespace Kelvadon::Game::Shooting
