/*
 * Stores profile values that announce their own change: each setter assigns first and raises its
 * event afterwards, so a handler that reads the profile sees the new value.
 */
#include "game/services/saving/PlayerData.h"

namespace Kelvadon::Game::Player {

void PlayerData::SetCollectedUnits(std::int32_t value) {
    _collectedUnits = value;
    CollectedUnitCountChanged.Raise();
}

void PlayerData::SetSelectedRobotIndex(std::int32_t value) {
    _selectedRobotIndex = value;
    SelectedRobotIndexChanged.Raise();
}

// The quoted names are keys in existing save files; after a rename, the value stored under the old
// key is ignored on load.
void PlayerData::Describe(Engine::Schema<PlayerData>& schema) {
    schema.Field("CompletedLevels", &PlayerData::CompletedLevels)
        .Field("LicenseAccept", &PlayerData::LicenseAccept)
        .Field("TimeInGame", &PlayerData::TimeInGame)
        .Field("Currencies", &PlayerData::Currencies)
        .Field("_collectedUnits", &PlayerData::_collectedUnits)
        .Field("_selectedRobotIndex", &PlayerData::_selectedRobotIndex);
}

}  // namespace Kelvadon::Game::Player
