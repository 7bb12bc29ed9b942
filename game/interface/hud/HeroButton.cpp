/*
 * Keeps one tier button in step with the player's data. Init supplies the tier index and the
 * shared player objects, then subscribes to the collected count and the selected robot; either
 * change redraws the whole button through UpdateView. Clicks go the other way, through OnSelect to
 * the player facade, and OnSelect redraws nothing itself.
 */
#include "game/interface/hud/HeroButton.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/di/ConfigurationError.h"

namespace Kelvadon::Game::UI {

void HeroButton::OnCreated() {
    _selectedBool = Engine::Animator::StringToHash("Pick_Trigger");
    _clickSubscription = _button->OnClick().Subscribe([this] { OnSelect(); });
}

void HeroButton::Init(int index, Player::PlayerFacade& facade, Player::PlayerData& data,
                      Player::Tiers::PlayerTierHandler::Settings& tierSettings) {
    _index = index;
    _playerFacade = &facade;
    _data = &data;
    _tierSettings = &tierSettings;
    _collectedSubscription = data.CollectedUnitCountChanged.Subscribe([this] { UpdateView(); });
    _selectedSubscription = data.SelectedRobotIndexChanged.Subscribe([this] { UpdateView(); });
    UpdateView();
}

void HeroButton::OnEnabled() {
    // Until Init has run the data pointers are null, and UpdateView would dereference them.
    if (IsInitialized()) {
        UpdateView();
    }
}

void HeroButton::OnDestroyed() {
    // The handlers capture this, so they are dropped before the button goes away.
    _clickSubscription.Reset();
    _collectedSubscription.Reset();
    _selectedSubscription.Reset();
}

void HeroButton::OnSelect() {
    if (_playerFacade != nullptr) {
        _playerFacade->ChangeRobotView(_index);
    }
}

bool HeroButton::IsSelected() const {
    return _data != nullptr && _index == _data->SelectedRobotIndex();
}

const Player::Tiers::TierConfig& HeroButton::TierConfig() const {
    const auto& tiers = _tierSettings->Tiers;
    if (_index < 0 || static_cast<std::size_t>(_index) >= tiers.size() ||
        tiers[static_cast<std::size_t>(_index)] == nullptr) {
        Engine::ThrowConfigurationError(*this, "shows tier " + std::to_string(_index) +
                                                   ", which the tier settings do not have (" +
                                                   std::to_string(tiers.size()) + " tiers)");
    }
    return *tiers[static_cast<std::size_t>(_index)];
}

void HeroButton::UpdateView() {
    const Player::Tiers::TierConfig& tier = TierConfig();
    _robotIcon->SetSprite(tier.Sprite);
    // Distance past the last unlocked tier. With tier 2 unlocked last, button 3 gets 1 (can
    // unlock), button 4 gets 2 (locked), and buttons up to 2 show neither marker.
    const int d = _index - _playerFacade->IndexOfLastUnlockedRobot();
    _locked->SetActive(d > 1);
    _canUnlock->SetActive(d == 1);
    _animator->SetBool(_selectedBool, IsSelected());
    if (d != 1) {
        return;
    }
    // Progress counts from the previous tier's threshold: thresholds 10 and 30 with 15 units
    // collected give "5/20" and a fill of 0.25.
    const int previous = _tierSettings->Tiers[static_cast<std::size_t>(_index - 1)]->UnitCountForUnlock;
    const int current = tier.UnitCountForUnlock;
    const int collected = _data->CollectedUnits();
    _unlockProgressText->SetText(fmt::format("{0}/{1}", collected - previous, current - previous));
    const float fill = static_cast<float>(collected - previous) / static_cast<float>(current - previous);
    _unlockProgressFill->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
}

}  // namespace Kelvadon::Game::UI
