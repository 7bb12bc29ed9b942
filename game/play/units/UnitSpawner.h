#pragma once

#include "engine/data/Schema.h"
#include "engine/di/Deps.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ITickable.h"
#include "game/foundation/random/IRandomPositionGenerator.h"
#include "game/foundation/registries/UnitRegistry.h"
#include "game/play/units/UnitFacade.h"

namespace _wq682::Code::Units {

// Scatters the level's collectable units at random places of its navigation mesh: a first batch when the
// level's container initialises, then one more each spawn period while the level holds fewer than the
// maximum. At most one unit is made per frame; a unit collected from a full level is replaced in the next
// frame. The settings are held by each level's LevelData.
class UnitSpawner : public Engine::IInitializable, public Engine::ITickable {
public:
    struct Settings {
        // Seconds between two spawns.
        float SpawnPeriod = 1.0f;
        // Units created when the spawner initialises.
        int CountStartingUnits = 5;
        // No spawn while the unit registry holds this many or more.
        int MaxUnits = 50;

        static constexpr int kMaxUnits = 200;

        static void Describe(Engine::Schema<Settings>& schema) {
            // A period of 0 spawns a unit every frame while there is room; a maximum of 0 spawns none after
            // the first batch. Every unit is a live object of the level, so both counts stay within what a
            // phone holds.
            using Engine::Between, Engine::Count;
            schema.Field("SpawnPeriod", &Settings::SpawnPeriod, Engine::Seconds(Engine::AtLeast(0.0f)))
                .Field("CountStartingUnits", &Settings::CountStartingUnits, Count(Between(0, kMaxUnits)))
                .Field("MaxUnits", &Settings::MaxUnits, Count(Between(0, kMaxUnits)));
        }
    };

    using Inject = Engine::Deps<const Settings&, Kelvadon::Game::Units::UnitFacade::Factory&,
                                Kelvadon::Utils::RandomPositionGenerators::IRandomPositionGenerator&,
                                Kelvadon::Game::Units::UnitRegistry&>;
    UnitSpawner(const Settings& settings, Kelvadon::Game::Units::UnitFacade::Factory& factory,
                Kelvadon::Utils::RandomPositionGenerators::IRandomPositionGenerator& randomPositionGenerator,
                Kelvadon::Game::Units::UnitRegistry& registry);

    bool NeedSpawn() const;
    // Seconds until the next spawn; below zero while the level is full.
    float LeftTimeForSpawn() const { return _leftTimeForSpawn; }

    void Initialize() override;
    void Tick() override;

private:
    void SpawnStartingUnits();
    Kelvadon::Game::Units::UnitFacade* CreateUnit();

    Kelvadon::Game::Units::UnitFacade::Factory& _factory;
    Kelvadon::Game::Units::UnitRegistry& _registry;
    const Settings& _settings;
    Kelvadon::Utils::RandomPositionGenerators::IRandomPositionGenerator& _randomPositionGenerator;
    float _leftTimeForSpawn = 0.0f;
};

}  // namespace _wq682::Code::Units
