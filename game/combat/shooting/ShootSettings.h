#pragma once

#include <nlohmann/json.hpp>

#include "engine/data/ReadContext.h"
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
        schema.Field("Damage", &ShootSettings::Damage)
            .Field("NumberOfShots", &ShootSettings::NumberOfShots)
            .Field("NumberOfBullets", &ShootSettings::NumberOfBullets)
            .Field("DelayBetweenShots", &ShootSettings::DelayBetweenShots)
            .Field("ReloadingTime", &ShootSettings::ReloadingTime)
            .Field("TimeForAiming", &ShootSettings::TimeForAiming)
            .Field("SpreadAngle", &ShootSettings::SpreadAngle)
            .Field("Speed", &ShootSettings::Speed);
    }
};

}  // namespace Kelvadon::Game::Shooting

namespace Engine {

// A weapon's waits cannot be negative: a negative aiming time or shot delay is reported at its field and
// the field keeps the value it had.
template <>
struct JsonCodec<Kelvadon::Game::Shooting::ShootSettings> {
    using Record = Kelvadon::Game::Shooting::ShootSettings;
    static nlohmann::ordered_json Write(const Record& record);
    static void Read(Record& record, const nlohmann::ordered_json& json, ReadContext& context);
};

}  // namespace Engine
