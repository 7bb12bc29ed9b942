#pragma once

#include "engine/data/Asset.h"
#include "engine/data/Schema.h"
#include "game/play/level/WinConditionType.h"
#include "game/play/units/UnitSpawner.h"
#include "game/services/resources/LevelComponentReference.h"

namespace Kelvadon::Core::LevelSystem {

// One level (designer asset): its win condition, how it spawns units and the reference to its object
// template, whose root carries a LevelFacade.
class LevelData : public Engine::Asset {
public:
    Game::Level::WinConditions::WinConditionType WinConditionType =
        Game::Level::WinConditions::WinConditionType::KillAll;
    _wq682::Code::Units::UnitSpawner::Settings UnitSpawner;
    Utils::LevelComponentReference Template;

    // Defined where the level's root component is complete, so the reference can check the template's root.
    static void Describe(Engine::Schema<LevelData>& schema);

    // A level is made from its template, so the template must be named (whether it exists and carries a
    // LevelFacade is checked when the reference is read).
    void Validate() const;
};

}  // namespace Kelvadon::Core::LevelSystem
