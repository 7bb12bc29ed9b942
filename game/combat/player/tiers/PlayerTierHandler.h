#pragma once

#include <vector>

#include "engine/data/Schema.h"
#include "engine/di/Deps.h"
#include "engine/di/IInitializable.h"
#include "game/combat/detection/EnemyDetector.h"
#include "game/combat/player/tiers/TierConfig.h"
#include "game/services/saving/PlayerData.h"

namespace Kelvadon::Game::Player {
class PlayerTunables;
class PlayerView;
}  // namespace Kelvadon::Game::Player

namespace Kelvadon::Game::Player::Tiers {

// Keeps the highest tier the collected units unlock and applies the selected tier to the robot: model,
// weapon, attack radius, detector radius and range ring. A newly unlocked tier is selected at once. The
// selection and the unit count live in the player profile.
class PlayerTierHandler : public Engine::IInitializable {
public:
    struct Settings {
        // In unlock order; the first is the starting robot and always counts as unlocked.
        std::vector<TierConfig*> Tiers;

        static void Describe(Engine::Schema<Settings>& schema) { schema.Field("Tiers", &Settings::Tiers); }
    };

    using Inject = Engine::Deps<PlayerView&, Settings&, PlayerData&, PlayerTunables&, EnemyDetector&>;
    PlayerTierHandler(PlayerView& view, Settings& settings, PlayerData& playerData, PlayerTunables& tunables,
                      EnemyDetector& enemyDetector)
        : _view(view),
          _settings(settings),
          _playerData(playerData),
          _playerTunables(tunables),
          _enemyDetector(enemyDetector) {}

    // Every tier up to this index is unlocked.
    int IndexOfLastUnlockedRobot() const { return _indexOfLastUnlockedRobot; }
    // The tier at the profile's selected index, or null when there is none there.
    TierConfig* SelectedTier() const;

    // Works out the unlocked tiers from the saved unit count and applies the saved selection.
    void Initialize() override;
    // The highest index whose own threshold the collected units reach (0 when none does).
    int GetIndexOfLastUnlockedRobot() const;
    // Selects and applies an unlocked tier; any other index is ignored. Selecting the current tier again
    // replaces its model by a fresh one.
    void ChangeRobotView(int index);
    // One more collected unit; a tier it unlocks is selected at once.
    void AddCollectedUnits();

private:
    PlayerView& _view;
    Settings& _settings;
    PlayerData& _playerData;
    PlayerTunables& _playerTunables;
    EnemyDetector& _enemyDetector;
    int _indexOfLastUnlockedRobot = 0;
};

}  // namespace Kelvadon::Game::Player::Tiers
