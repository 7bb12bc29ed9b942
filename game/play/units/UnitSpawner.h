#pragma once

#include "engine/data/Schema.h"

namespace _wq682::Code::Units {

// Scatters the level's collectable units. The settings are held by each level's LevelData.
class UnitSpawner {
public:
    struct Settings {
        // Seconds between two spawns.
        float SpawnPeriod = 1.0f;
        // Units created when the spawner initialises.
        int CountStartingUnits = 5;
        // No spawn while the unit registry holds this many or more.
        int MaxUnits = 50;

        static void Describe(Engine::Schema<Settings>& schema) {
            schema.Field("SpawnPeriod", &Settings::SpawnPeriod)
                .Field("CountStartingUnits", &Settings::CountStartingUnits)
                .Field("MaxUnits", &Settings::MaxUnits);
        }
    };
};

}  // namespace _wq682::Code::Units
