#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/data/Schema.h"
#include "game/services/analytics/ftue/FTUETimeInGame.h"
#include "game/services/currencies/SerializedCurrency.h"

namespace Kelvadon::Game::Player {

// The persisted player profile. There is one per run (the save settings own it) and everyone changes its
// fields directly; it reaches the disk only when the save service writes the whole profile. The fields are
// saved in declaration order, which is also the order of their keys in the save file.
class PlayerData {
public:
    std::int32_t CompletedLevels = 0;
    bool LicenseAccept = false;
    Analytics::FTUE::FTUETimeInGame::Data TimeInGame;
    // The saved amount of each currency: rebuilt at every save, read back only at start-up.
    std::vector<Core::CurrencySystem::SerializedCurrency> Currencies;

    std::int32_t CollectedUnits() const { return _collectedUnits; }
    // Stores the value, then raises CollectedUnitCountChanged (also when the value is unchanged).
    void SetCollectedUnits(std::int32_t value);
    std::int32_t SelectedRobotIndex() const { return _selectedRobotIndex; }
    // Stores the value, then raises SelectedRobotIndexChanged (also when the value is unchanged).
    void SetSelectedRobotIndex(std::int32_t value);

    Engine::Event<> CollectedUnitCountChanged;
    Engine::Event<> SelectedRobotIndexChanged;

    static void Describe(Engine::Schema<PlayerData>& schema);

private:
    std::int32_t _collectedUnits = 0;
    std::int32_t _selectedRobotIndex = 0;
};

}  // namespace Kelvadon::Game::Player
