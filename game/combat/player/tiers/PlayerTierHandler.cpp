/*
 * Turns the saved unit count into an unlocked tier index and pushes the selected tier's values
 * into the view, the tunables and the detector. Initialize and AddCollectedUnits both refresh the
 * unlocked index first and then call ChangeRobotView, which checks the requested index against it.
 */
#include "game/combat/player/tiers/PlayerTierHandler.h"

#include <cstddef>
#include <limits>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/AssetDatabase.h"
#include "game/combat/player/PlayerTunables.h"
#include "game/combat/player/PlayerView.h"

namespace Kelvadon::Game::Player::Tiers {

TierConfig* PlayerTierHandler::SelectedTier() const {
    const int index = _playerData.SelectedRobotIndex();
    // The saved index may not fit the current tier list; the sign test comes first because a
    // negative int cast to size_t turns huge.
    if (index < 0 || static_cast<std::size_t>(index) >= _settings.Tiers.size()) {
        return nullptr;
    }
    return _settings.Tiers[static_cast<std::size_t>(index)];
}

void PlayerTierHandler::Initialize() {
    if (_settings.Tiers.empty()) {
        _view.GetRuntime().GetLog().Error(
            "PlayerTierHandler.Settings.Tiers is empty: the robot keeps the model placed in the scene and "
            "has no "
            "weapon");
    }
    _indexOfLastUnlockedRobot = GetIndexOfLastUnlockedRobot();
    ChangeRobotView(_playerData.SelectedRobotIndex());
}

int PlayerTierHandler::GetIndexOfLastUnlockedRobot() const {
    // Searches from the top, so the first match is the highest. With thresholds 0, 10, 25 and 12
    // units, 25 fails and 10 passes, giving 1. Null entries are skipped, and an empty list falls
    // through to 0.
    for (int i = static_cast<int>(_settings.Tiers.size()) - 1; i >= 0; --i) {
        const TierConfig* tier = _settings.Tiers[static_cast<std::size_t>(i)];
        if (tier != nullptr && _playerData.CollectedUnits() >= tier->UnitCountForUnlock) {
            return i;
        }
    }
    return 0;
}

void PlayerTierHandler::ChangeRobotView(int index) {
    if (index > _indexOfLastUnlockedRobot || index < 0 ||
        static_cast<std::size_t>(index) >= _settings.Tiers.size()) {
        return;
    }
    TierConfig* tier = _settings.Tiers[static_cast<std::size_t>(index)];
    if (tier == nullptr) {
        return;
    }
    // Stored only after the checks, so a rejected index leaves the profile as it was.
    _playerData.SetSelectedRobotIndex(index);

    Engine::Runtime& runtime = _view.GetRuntime();
    const Engine::SceneObject& prototype =
        Engine::AssetDatabase::Of(runtime).LoadTemplate(tier->RobotView.AssetGuid());
    const auto* model = prototype.GetComponent<Robot::RobotView>();
    if (model == nullptr) {
        runtime.GetLog().Error("tier " + std::to_string(index) + ": the template " +
                               tier->RobotView.AssetGuid() + " of its robot model carries no RobotView");
    } else {
        _view.UpdateRobotView(*model);
    }
    // Applied even if the template had no RobotView: the robot then keeps its previous model but
    // gets this tier's weapon and radius.
    _playerTunables.SetShootSettings(&tier->ShootSettings);
    _playerTunables.SetAttackRadius(tier->AttackRadius);
    _enemyDetector.SetRadius(tier->AttackRadius);
    _view.SetAttackRadius(tier->AttackRadius);
}

void PlayerTierHandler::AddCollectedUnits() {
    const int collected = _playerData.CollectedUnits();
    // Stops at the largest int, since adding 1 there would overflow.
    _playerData.SetCollectedUnits(collected < std::numeric_limits<int>::max() ? collected + 1 : collected);
    const int index = GetIndexOfLastUnlockedRobot();
    if (index != _indexOfLastUnlockedRobot) {
        // Must be updated before ChangeRobotView, which would otherwise reject the new index as
        // still locked.
        _indexOfLastUnlockedRobot = index;
        _playerData.SetSelectedRobotIndex(index);
        ChangeRobotView(index);
    }
}

}  // namespace Kelvadon::Game::Player::Tiers
