/*
 * Keeps a level stocked with units through a countdown that runs from frame to frame. Both the
 * starting batch and the later spawns go through CreateUnit, which joins a random position to the
 * factory, while the registry is only read here, to count.
 */
#include "game/play/units/UnitSpawner.h"

#include "engine/core/Runtime.h"

namespace _wq682::Code::Units {

UnitSpawner::UnitSpawner(
    const Settings& settings, Kelvadon::Game::Units::UnitFacade::Factory& factory,
    Kelvadon::Utils::RandomPositionGenerators::IRandomPositionGenerator& randomPositionGenerator,
    Kelvadon::Game::Units::UnitRegistry& registry)
    : _factory(factory),
      _registry(registry),
      _settings(settings),
      _randomPositionGenerator(randomPositionGenerator) {}

bool UnitSpawner::NeedSpawn() const {
    return _registry.Count() < _settings.MaxUnits;
}

void UnitSpawner::Initialize() {
    SpawnStartingUnits();
    _leftTimeForSpawn = _settings.SpawnPeriod;
}

void UnitSpawner::Tick() {
    _leftTimeForSpawn -= Engine::Runtime::RequireCurrent().GetTime().DeltaTime();
    if (_leftTimeForSpawn > 0.0f) {
        return;
    }
    if (!NeedSpawn()) {
        return;  // the timer keeps falling, so the first free place is filled at once
    }
    // Restarting from the full period drops any overshoot: a timer at -0.2 with a period of 1
    // waits 1 second, not 0.8.
    _leftTimeForSpawn = _settings.SpawnPeriod;
    CreateUnit();
}

void UnitSpawner::SpawnStartingUnits() {
    // The batch ignores MaxUnits; if it exceeds that limit, Tick adds nothing until the count
    // falls below it.
    for (int i = 0; i < _settings.CountStartingUnits; ++i) {
        CreateUnit();
    }
}

Kelvadon::Game::Units::UnitFacade* UnitSpawner::CreateUnit() {
    return _factory.Create(_randomPositionGenerator.GetRandomPosition());
}

}  // namespace _wq682::Code::Units
