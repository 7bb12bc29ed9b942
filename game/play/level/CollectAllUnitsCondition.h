#pragma once

#include "engine/di/Deps.h"
#include "game/foundation/registries/UnitRegistry.h"
#include "game/play/level/RegistryWinCondition.h"

namespace Kelvadon::Game::Level::WinConditions {

// Met when the last live unit leaves the UnitRegistry (collected).
class CollectAllUnitsCondition final : public RegistryWinCondition<Units::UnitRegistry> {
public:
    using Inject = Engine::Deps<Units::UnitRegistry&>;
    explicit CollectAllUnitsCondition(Units::UnitRegistry& registry) : RegistryWinCondition(registry) {}
};

}  // namespace Kelvadon::Game::Level::WinConditions
